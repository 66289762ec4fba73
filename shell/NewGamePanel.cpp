/*
 * Runs the name entry from opening to result. Show resets the lock-out, buttons and texts; typing
 * enables or disables start; OnStart and OnCancel clear the entry and raise an event, leaving it
 * to the listener to hide the panel. An accepted press starts a routine that blocks further
 * presses for a while.
 */
#include "shell/NewGamePanel.h"

#include "core/content/GameStringKeys.h"
#include "core/util/TextUtil.h"
#include "platform/ui/TextCase.h"
#include "shell/DataManager.h"
#include "shell/UiBuild.h"

namespace wbn {

using namespace platform;
using shellui::GameText;
using shellui::GameTextUpper;
using shellui::SetLabel;
using shellui::SetUsable;

void NameInputField::OnPointerDown(const UiPointerEventData& e) {
    // A blocked press raises no pointerPressed either, so repeated taps cannot prolong the
    // lock-out.
    if (ignorePresses) return;
    InputField::OnPointerDown(e);
    pointerPressed.Raise();
}

void NewGamePanel::Show(bool allowCancel) {
    gameObject()->SetActive(true);
    EndLockOut();
    // A name still in the entry (the screens were closed while a child typed) can be used at once.
    SetUsable(_startButton.get(), _inputField && nameIsValid(_inputField->text()));
    SetUsable(_cancelButton.get(), allowCancel);
    SetLabel(_titleText.get(), GameTextUpper(GameStringKeys::Game_Name_Title));
    SetLabel(_cancelButtonText.get(), GameTextUpper(GameStringKeys::Cancel_Btn));
    SetLabel(_startButtonText.get(), GameTextUpper(GameStringKeys::Start_Btn));
    SetLabel(_deleteButtonText.get(), GameTextUpper(GameStringKeys::Delete_Btn));
    SetUsable(_deleteButton.get(), false);
    SetLabel(_placeholderTextField.get(), GameText(GameStringKeys::Enter_Name));
    SetLabel(_watchIntroText.get(), GameTextUpper(GameStringKeys::Watch_Intro));
    const DataManager* dm = DataManager::Instance();
    // The practice choice needs both the expanded version and no way to cancel.
    const bool expanded = !allowCancel && dm && dm->isExpandedUserVersion;
    if (_expandedUserUI) _expandedUserUI->SetActive(expanded);
    if (expanded) SetLabel(_practiceButtonText.get(), GameTextUpper(GameStringKeys::Mode_Practice));
    // Ready for typing straight away.
    if (_inputField) _inputField->Select();
}

void NewGamePanel::Hide() {
    gameObject()->SetActive(false);
    // Without this the entry would stay deaf to presses, as LockOut can no longer reset the flag.
    EndLockOut();  // its routine ended with the panel
}

void NewGamePanel::EndLockOut() {
    if (_inputField) _inputField->ignorePresses = false;
}

void NewGamePanel::OnValueChange(const std::string& newValue) { SetUsable(_startButton.get(), nameIsValid(newValue)); }

// A name of spaces alone trims to nothing and is refused; " Ann " passes.
bool NewGamePanel::nameIsValid(const std::string& name) { return !TrimWhiteSpace(name).empty(); }

void NewGamePanel::OnStart() {
    // With no listener the typed name stays in the entry instead of being lost.
    if (gameNameEntered.Empty() || !_inputField) return;
    const std::string name = TrimWhiteSpace(_inputField->text());
    gameNameEntered.Raise(name);
    _inputField->SetText("");
}

void NewGamePanel::OnCancel() {
    if (_inputField) _inputField->SetText("");
    newGameCancelled.Raise();
}

void NewGamePanel::HandleOnPointerDown() {
    if (!_inputField || _inputField->ignorePresses) return;
    StartCoroutine(LockOut());
}

Routine NewGamePanel::LockOut() {
    _inputField->ignorePresses = true;
    for (int i = 0; i < LOCKOUT_FRAMES; ++i) co_await NextFrame();
    // The entry is checked again because it may have gone during the wait.
    if (_inputField) _inputField->ignorePresses = false;
}

}  // namespace wbn
