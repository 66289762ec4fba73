#pragma once
// The player-management flow the HUD opens with game time stopped: choose a
// saved game, start a new one under a new name, delete one, start the
// practice-only player, or ask for the intro. It runs over a stack of modes
// (the current one last): LOAD shows the name list with cancel, SAVE the name
// entry with cancel; their _REQUIRED forms offer no cancel, so such a flow only
// ends by choosing, creating or practising. Cancel goes back one mode, and out
// of the flow (userCancelled) from its first one.
//
// It changes the player list and the current player through the game-state
// service and reports the outcome by its events; it never hides itself: the
// listener of the outcome closes it and decides what to load.
//
// Deleting a saved game takes two answers, the second with its buttons the other
// way round, so that no single stray tap (nor two on one spot) deletes a
// child's journey. A name already listed, or the practice-only player's own
// name, is refused on screen and changes nothing.
#include <functional>
#include <string>
#include <vector>

#include "platform/object/Event.h"
#include "platform/object/Object.h"

namespace wbn {

class ChooseGamePanel;
class DataManager;
class DialogBoxController;
class NewGamePanel;

enum class UserManagementMode : int { LOAD = 0, LOAD_REQUIRED = 1, SAVE = 2, SAVE_REQUIRED = 3 };

const char* UserManagementModeName(UserManagementMode mode);

class UserManagementController : public platform::Component {
public:
    platform::Event<> newUserCreated;
    platform::Event<> userSelected;
    platform::Event<> userCancelled;
    platform::Event<std::string> userDeleted;
    platform::Event<> viewIntro;
    platform::Event<> practiceUserSelected;

    // Set in the scene builder.
    platform::Ref<NewGamePanel> _newGamePanel;

    void Awake() override;
    void OnDestroy() override;

    void Show(UserManagementMode mode);
    void SetMode(UserManagementMode mode);
    void Hide();

    ChooseGamePanel* chooseGamePanel() const { return _chooseGamePanel.get(); }
    NewGamePanel* newGamePanel() const { return _newGamePanel.get(); }
    const std::vector<UserManagementMode>& modeStack() const { return _modeStack; }
    bool haveDeletedCurrentUser() const { return _haveDeletedCurrentUser; }
    // The confirmation or message dialog this flow has open, or none.
    DialogBoxController* openDialog() const;

    // The panels' events.
    void OnNameEntered(const std::string& newName);
    void OnCancel();
    void OnNameSelected(const std::string& name);
    void OnNewGameSelected();
    void OnNameDeleteRequest(const std::string& name);
    // The first answer: yes (0) asks once more, the other way round.
    void OnNameDeleteConfirm(int buttonIndex);
    // The second answer: yes is button 1 here.
    void OnNameDeleteFinalConfirm(int buttonIndex);
    // Any button of the taken-name message.
    void OnMessageDismiss(int buttonIndex);
    void OnViewIntro();
    void OnPracticeUserSelected();

    static constexpr int FINAL_YES = 1;

private:
    void MakeChooseGamePanel();
    void OpenDialog(const std::string& text, const std::vector<std::string>& buttons, void (UserManagementController::*onAnswer)(int));
    void CloseDialog();
    void DeletePendingName();
    void Click();

    platform::Ref<ChooseGamePanel> _chooseGamePanel;
    platform::Ref<DataManager> _dm;
    std::string _pendingNameToDelete;
    platform::Ref<DialogBoxController> _dialogBox;
    platform::EventToken _dialogToken = 0;
    bool _haveDeletedCurrentUser = false;
    std::vector<UserManagementMode> _modeStack;
};

// What an opener of the flow does on each of its outcomes; an empty handler ignores that one.
struct UserManagementHandlers {
    std::function<void()> newUserCreated;
    std::function<void()> userSelected;
    std::function<void()> userCancelled;
    std::function<void(const std::string&)> userDeleted;
    std::function<void()> viewIntro;
    std::function<void()> practiceUserSelected;
};

// An opener's hold on the flow: its handlers stay subscribed until Unsubscribe (or until this
// goes), which removes all six and forgets the flow; nothing happens when no flow is held.
class UserManagementSubscription {
public:
    UserManagementSubscription() = default;
    UserManagementSubscription(const UserManagementSubscription&) = delete;
    UserManagementSubscription& operator=(const UserManagementSubscription&) = delete;
    ~UserManagementSubscription() { Unsubscribe(); }

    void Subscribe(UserManagementController* flow, UserManagementHandlers handlers);
    void Unsubscribe();
    UserManagementController* flow() const { return flow_.get(); }

private:
    platform::Ref<UserManagementController> flow_;
    platform::EventToken tokens_[6] = {0, 0, 0, 0, 0, 0};
};

}  // namespace wbn
