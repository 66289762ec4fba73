#pragma once
// The name entry of the player screens: a one-line text entry for a new
// player's name with start and cancel, "watch the intro", and in the
// expanded-user version (when there is no way back) the practice button. It
// reports the name trimmed of the white space around it; everything between
// (quotes, slashes, emoji, right-to-left letters) is kept as typed.
//
// A press on the entry is followed by a short lock-out (LOCKOUT_FRAMES) during
// which further presses on it are ignored: a child's double tap does not throw
// the caret about. The edit under way is not interrupted by it.
#include <string>

#include "platform/object/Event.h"
#include "platform/object/Object.h"
#include "platform/object/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"

namespace wbn {

// The entry of the name panel: an input field that tells about presses and can ignore them.
class NameInputField : public platform::InputField {
public:
    platform::Event<> pointerPressed;
    bool ignorePresses = false;

    void OnPointerDown(const platform::UiPointerEventData& e) override;
};

class NewGamePanel : public platform::Component {
public:
    static constexpr int LOCKOUT_FRAMES = 24;
    // Code points a name may have: a long name still fits on its toggle.
    static constexpr int NAME_CHARACTER_LIMIT = 20;

    platform::Event<std::string> gameNameEntered;
    platform::Event<> newGameCancelled;
    platform::Event<> viewIntroSelected;
    platform::Event<> practiceUserSelected;

    // Set in the scene builder, which also wires the entry's notices and the buttons; the delete
    // button may be absent.
    platform::Ref<platform::Text> _titleText;
    platform::Ref<platform::Button> _cancelButton;
    platform::Ref<platform::Text> _cancelButtonText;
    platform::Ref<platform::Button> _startButton;
    platform::Ref<platform::Text> _startButtonText;
    platform::Ref<platform::Button> _deleteButton;
    platform::Ref<platform::Text> _deleteButtonText;
    platform::Ref<NameInputField> _inputField;
    platform::Ref<platform::Text> _placeholderTextField;
    platform::Ref<platform::Text> _watchIntroText;
    platform::Ref<platform::GameObject> _expandedUserUI;
    platform::Ref<platform::Button> _practiceButton;
    platform::Ref<platform::Text> _practiceButtonText;

    void Show(bool allowCancel);
    void Hide();
    void OnValueChange(const std::string& newValue);
    static bool nameIsValid(const std::string& name);
    void OnEndEdit(const std::string& /*value*/) {}
    void OnStart();
    void OnCancel();
    void OnPracticeButton() { practiceUserSelected.Raise(); }
    void OnViewIntroButton() { viewIntroSelected.Raise(); }
    void HandleOnPointerDown();
    bool lockedOut() const { return _inputField && _inputField->ignorePresses; }

private:
    platform::Routine LockOut();
    void EndLockOut();
};

}  // namespace wbn
