#pragma once
// The player-management flow the HUD opens with game time stopped. Until the
// player screens themselves are built it is an empty stand-in: it keeps the
// modes it was shown in and shows and hides its object, and raises nothing.
#include <string>
#include <vector>

#include "platform/object/Event.h"
#include "platform/object/Object.h"

namespace wbn {

enum class UserManagementMode : int { LOAD = 0, LOAD_REQUIRED = 1, SAVE = 2, SAVE_REQUIRED = 3 };

class UserManagementController : public platform::Component {
public:
    platform::Event<> newUserCreated;
    platform::Event<> userSelected;
    platform::Event<> userCancelled;
    platform::Event<std::string> userDeleted;
    platform::Event<> viewIntro;
    platform::Event<> practiceUserSelected;

    void Show(UserManagementMode mode);
    void SetMode(UserManagementMode mode);
    void Hide();
    const std::vector<UserManagementMode>& modeStack() const { return _modeStack; }

private:
    std::vector<UserManagementMode> _modeStack;
};

}  // namespace wbn
