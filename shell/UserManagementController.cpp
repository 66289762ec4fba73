/*
 * Drives the player screens by turning panel events into changes of the player list and into
 * outcome events for whoever opened the flow. Show starts a fresh mode stack, and SetMode pushes a
 * mode and shows the one panel that belongs to it. Questions go through a single dialog slot,
 * whose token tells whether this flow has a dialog open. Deleting a name passes through two such
 * dialogs before any data is touched. The subscription class at the end ties an opener's handlers
 * to the six outcome events and takes them off together.
 */
#include "shell/UserManagementController.h"

#include "core/content/GameStringKeys.h"
#include "core/util/TextUtil.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "shell/ChooseGamePanel.h"
#include "shell/DataManager.h"
#include "shell/DialogBoxController.h"
#include "shell/HUDController.h"
#include "shell/MainController.h"
#include "shell/NewGamePanel.h"

namespace wbn {

using namespace platform;

const char* UserManagementModeName(UserManagementMode mode) {
    switch (mode) {
        case UserManagementMode::LOAD: return "LOAD";
        case UserManagementMode::LOAD_REQUIRED: return "LOAD_REQUIRED";
        case UserManagementMode::SAVE: return "SAVE";
        case UserManagementMode::SAVE_REQUIRED: return "SAVE_REQUIRED";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "?";
}

void UserManagementController::Awake() {
    if (NewGamePanel* entry = _newGamePanel.get()) {
        entry->gameNameEntered.Add([this](const std::string& name) { OnNameEntered(name); });
        entry->newGameCancelled.Add([this] { OnCancel(); });
        entry->viewIntroSelected.Add([this] { OnViewIntro(); });
        entry->practiceUserSelected.Add([this] { OnPracticeUserSelected(); });
    }
    _dm = DataManager::Instance();
    // The name list is built only with the game-state service present; MakeChooseGamePanel uses
    // _dm without checking it.
    if (!_dm) return;
    MakeChooseGamePanel();
}

void UserManagementController::MakeChooseGamePanel() {
    std::string path = ChooseGamePanel::TEMPLATE;
    if (_dm->isExpandedUserVersion) path += ChooseGamePanel::LARGE_SUFFIX;
    const HUDController* hud = HUDController::Instance();
    // The HUD is asked first when there is one; otherwise the template registry is searched
    // directly.
    const TemplateRegistry::Builder* builder = hud ? hud->GetResourceByName(path) : TemplateRegistry::Current().Find(path);
    GameObject* go = builder ? (*builder)(transform()) : nullptr;
    _chooseGamePanel = go ? go->GetComponent<ChooseGamePanel>() : nullptr;
    ChooseGamePanel* list = _chooseGamePanel.get();
    if (!list) {
        Log::Error("The template " + path + " makes no name list");
        return;
    }
    list->gameNameSelected.Add([this](const std::string& name) { OnNameSelected(name); });
    list->newGameSelected.Add([this] { OnNewGameSelected(); });
    list->chooseGameCancelled.Add([this] { OnCancel(); });
    list->gameNameDeleted.Add([this](const std::string& name) { OnNameDeleteRequest(name); });
    list->viewIntroSelected.Add([this] { OnViewIntro(); });
    list->practiceUserSelected.Add([this] { OnPracticeUserSelected(); });
    // Starts hidden; SetMode shows it when a list mode is entered.
    list->Hide();
}

// The dialog's handler captures this object, so it must be removed before the object goes.
void UserManagementController::OnDestroy() { CloseDialog(); }

void UserManagementController::Show(UserManagementMode mode) {
    // Modes left from an earlier opening would otherwise give Cancel somewhere to go back to.
    _modeStack.clear();
    _haveDeletedCurrentUser = false;
    gameObject()->SetActive(true);
    SetMode(mode);
}

void UserManagementController::SetMode(UserManagementMode mode) {
    // Always pushes, so a caller returning to a mode must first pop that mode's old entry, as
    // OnCancel does.
    _modeStack.push_back(mode);
    Log::Info(std::string("Player screens: ") + UserManagementModeName(mode));
    const bool list = mode == UserManagementMode::LOAD || mode == UserManagementMode::LOAD_REQUIRED;
    if (list) {
        // The second argument is true only for plain LOAD, the list mode that offers cancel.
        if (_chooseGamePanel && _dm) _chooseGamePanel->Show(_dm->GetUserNames(), mode == UserManagementMode::LOAD);
        if (_newGamePanel) _newGamePanel->Hide();
    } else {
        if (_newGamePanel) _newGamePanel->Show(mode == UserManagementMode::SAVE);
        if (_chooseGamePanel) _chooseGamePanel->Hide();
    }
}

void UserManagementController::Hide() {
    // A question of this flow must not outlive it (a module change closes the screens).
    CloseDialog();
    if (_chooseGamePanel) _chooseGamePanel->Hide();
    if (_newGamePanel) _newGamePanel->Hide();
    gameObject()->SetActive(false);
}

// A zero token means no dialog of this flow, even if _dialogBox still refers to one.
DialogBoxController* UserManagementController::openDialog() const { return _dialogToken ? _dialogBox.get() : nullptr; }

void UserManagementController::OpenDialog(const std::string& text, const std::vector<std::string>& buttons,
                                          void (UserManagementController::*onAnswer)(int)) {
    // Releases the previous question first, as there is one token and one box to hold.
    CloseDialog();
    HUDController* hud = HUDController::Instance();
    _dialogBox = hud ? hud->ShowDialog(text, buttons) : nullptr;
    if (DialogBoxController* d = _dialogBox.get())
        _dialogToken = d->dialogBoxButtonEvent.Add([this, onAnswer](int i) { (this->*onAnswer)(i); });
}

void UserManagementController::CloseDialog() {
    // Without a token the dialog on screen is not this flow's, so it is left alone.
    if (!_dialogToken) return;
    if (DialogBoxController* d = _dialogBox.get()) d->dialogBoxButtonEvent.Remove(_dialogToken);
    _dialogToken = 0;
    if (HUDController* hud = HUDController::Instance()) hud->HideDialog();
}

void UserManagementController::Click() {
    if (MainController* shell = MainController::Instance()) shell->PlayUIClick();
}

void UserManagementController::OnNameEntered(const std::string& newName) {
    // A blank name, or one of spaces alone, creates nothing and shows no message; only the click
    // sounds.
    if (_dm && !TrimWhiteSpace(newName).empty()) {
        // The practice-only player's name is refused too: choosing practice would delete that game.
        const bool taken = newName == DataManager::PRACTICE_ONLY_USERNAME || !_dm->AddNewUsername(newName);
        if (!taken) {
            newUserCreated.Raise();
        } else {
            Log::Info("The name " + JsonQuote(newName) + " is taken; nothing was changed");
            OpenDialog(newName + "\n\n" + _dm->GetGameStringUpper(GameStringKeys::Duplicate_Game_Name),
                       {_dm->GetGameStringUpper(GameStringKeys::OK_Btn)}, &UserManagementController::OnMessageDismiss);
        }
    }
    Click();
}

void UserManagementController::OnMessageDismiss(int) {
    CloseDialog();
    Click();
}

// Drops the current mode and re-enters the one below. From [LOAD, SAVE] the first pop leaves
// [LOAD], the second empties the stack, and SetMode pushes LOAD again, giving [LOAD]. From [LOAD]
// alone the stack empties and userCancelled is raised.
void UserManagementController::OnCancel() {
    if (!_modeStack.empty()) _modeStack.pop_back();
    if (_modeStack.empty()) {
        userCancelled.Raise();
    } else {
        const UserManagementMode top = _modeStack.back();
        _modeStack.pop_back();
        SetMode(top);
    }
    Click();
}

void UserManagementController::OnNameSelected(const std::string& name) {
    if (_dm) {
        _dm->SetCurrentUser(name, false);
        userSelected.Raise();
    }
    Click();
}

void UserManagementController::OnNewGameSelected() {
    // Pushed above the list's mode, so Cancel on the name entry returns to the list, even to one
    // that is itself LOAD_REQUIRED.
    SetMode(UserManagementMode::SAVE);
    Click();
}

void UserManagementController::OnNameDeleteRequest(const std::string& name) {
    // Kept in a member because the answers arrive later and carry only a button index.
    _pendingNameToDelete = name;
    if (_dm)
        OpenDialog(name + "\n\n" + _dm->GetGameStringUpper(GameStringKeys::Delete_Confirmation),
                   {_dm->GetGameStringUpper(GameStringKeys::Yes_Btn), _dm->GetGameStringUpper(GameStringKeys::No_Btn)},
                   &UserManagementController::OnNameDeleteConfirm);
    Click();
}

void UserManagementController::OnNameDeleteConfirm(int buttonIndex) {
    // Closes the answered question before the next one opens. Yes is button 0 here, but the second
    // dialog lists No first, so there a repeat of button 0 declines.
    CloseDialog();
    if (buttonIndex == 0 && _dm)
        OpenDialog(_pendingNameToDelete + "\n\n" + _dm->GetGameStringUpper(GameStringKeys::Delete_Confirmation_Again),
                   {_dm->GetGameStringUpper(GameStringKeys::No_Btn), _dm->GetGameStringUpper(GameStringKeys::Yes_Btn)},
                   &UserManagementController::OnNameDeleteFinalConfirm);
    Click();
}

void UserManagementController::OnNameDeleteFinalConfirm(int buttonIndex) {
    CloseDialog();
    if (buttonIndex == FINAL_YES) DeletePendingName();
    Click();
}

void UserManagementController::DeletePendingName() {
    if (!_dm) return;
    // A copy, so a listener of userDeleted that starts another request cannot change the name in
    // use here.
    const std::string name = _pendingNameToDelete;
    if (_dm->CurrentUserData() && name == _dm->CurrentUserName()) {
        _haveDeletedCurrentUser = true;
        // With the current player deleted there is no game to go back to, so the current mode
        // loses its cancel: [LOAD] becomes [LOAD_REQUIRED], and the list below is shown again
        // without it.
        if (!_modeStack.empty()) _modeStack.back() = UserManagementMode::LOAD_REQUIRED;
    }
    _dm->DeleteUserData(name);
    userDeleted.Raise(name);
    if (ChooseGamePanel* list = _chooseGamePanel.get()) {
        // Hidden and shown again to take the shortened list of names.
        list->Hide();
        list->Show(_dm->GetUserNames(), !_modeStack.empty() && _modeStack.back() == UserManagementMode::LOAD);
    }
}

void UserManagementController::OnViewIntro() {
    viewIntro.Raise();
    Click();
}

void UserManagementController::OnPracticeUserSelected() {
    if (_dm) {
        // Any earlier practice game goes first, so each practice starts anew and the name is free
        // to add. The event is raised only if adding succeeds.
        _dm->DeleteUserData(DataManager::PRACTICE_ONLY_USERNAME);
        if (_dm->AddNewUsername(DataManager::PRACTICE_ONLY_USERNAME)) practiceUserSelected.Raise();
    }
    Click();
}

// ---- An opener's subscription ----

void UserManagementSubscription::Subscribe(UserManagementController* flow, UserManagementHandlers h) {
    // Drops any earlier subscription, so subscribing twice does not leave old handlers attached
    // with their tokens lost.
    Unsubscribe();
    flow_ = flow;
    if (!flow) return;
    // Calling an empty std::function throws, so each handler is wrapped in a check; an outcome
    // without a handler then does nothing.
    auto plain = [](std::function<void()> f) { return [f] { if (f) f(); }; };
    // Each token's index must match its event in Unsubscribe, which removes them by the same
    // positions.
    tokens_[0] = flow->newUserCreated.Add(plain(std::move(h.newUserCreated)));
    tokens_[1] = flow->userSelected.Add(plain(std::move(h.userSelected)));
    tokens_[2] = flow->userCancelled.Add(plain(std::move(h.userCancelled)));
    tokens_[3] = flow->userDeleted.Add([f = std::move(h.userDeleted)](const std::string& name) {
        if (f) f(name);
    });
    tokens_[4] = flow->viewIntro.Add(plain(std::move(h.viewIntro)));
    tokens_[5] = flow->practiceUserSelected.Add(plain(std::move(h.practiceUserSelected)));
}

void UserManagementSubscription::Unsubscribe() {
    // If the flow has already been destroyed there is nothing to remove from, and only the local
    // state is reset.
    if (UserManagementController* flow = flow_.get()) {
        flow->newUserCreated.Remove(tokens_[0]);
        flow->userSelected.Remove(tokens_[1]);
        flow->userCancelled.Remove(tokens_[2]);
        flow->userDeleted.Remove(tokens_[3]);
        flow->viewIntro.Remove(tokens_[4]);
        flow->practiceUserSelected.Remove(tokens_[5]);
    }
    // Forgetting the flow makes a repeated call harmless, such as the destructor's after an
    // explicit Unsubscribe.
    flow_.reset();
    for (auto& t : tokens_) t = 0;
}

}  // namespace wbn
