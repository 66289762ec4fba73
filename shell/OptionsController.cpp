/*
 * Connects the options panel to the current player's record: settings go out through the
 * DataManager, and stored values come back into the toggles. SetParent has to run first, since it
 * fills _dm and _map, and handlers that need either one do nothing while it is null. Changing
 * player and quitting open a HUD screen, subscribe to its outcome and let go of the subscription
 * when an answer closes it or in OnDestroy. The developer entries change the player's record
 * directly, and those that affect the map then ask it to redraw.
 */
#include "shell/OptionsController.h"

#include "core/content/GameStringKeys.h"
#include "core/records/WBNLogData.h"
#include "core/save/UserData.h"
#include "platform/object/Log.h"
#include "platform/object/Time.h"
#include "shell/DataManager.h"
#include "shell/DeveloperPlayer.h"
#include "shell/DialogBoxController.h"
#include "shell/HUDController.h"
#include "shell/MainController.h"
#include "shell/MapPanelHost.h"
#include "shell/UiBuild.h"

namespace wbn {

using namespace platform;
using shellui::GameText;
using shellui::GameTextUpper;

namespace {

// Null both without a manager and without a current player, so callers need only one test before
// they touch the record.
UserData* Player(const DataManager* dm) { return dm ? dm->CurrentUserData() : nullptr; }

// Sets the tick without raising the toggle's change event; otherwise showing a stored value would
// run the handler that stores it.
void SetOn(Toggle* t, bool on) {
    if (t) t->SetIsOnWithoutNotify(on);
}

// Looks at the object's own flag only, not at its parents.
bool Shown(const GameObject* go) { return go && go->activeSelf(); }

}  // namespace

void OptionsController::SetParent(MapPanelHost* map) {
    _map = map;
    _dm = DataManager::Instance();
    const UserData* ud = Player(_dm.get());
    if (ud) {
        SetOn(_sfxToggle.get(), ud->sfx);
        SetOn(_musicToggle.get(), ud->music);
    }
    const bool debug = _dm && _dm->ShowDebugContent;
    if (_developerElements) _developerElements->SetActive(debug);
    if (ud) {
        SetOn(_englishToggle.get(), ud->language == Language::ENGLISH);
        SetOn(_spanishToggle.get(), ud->language == Language::SPANISH);
        SetOn(_captionsToggle.get(), ud->captions);
        // Restores the caption lock for a player whose stored language is Spanish, who gets here
        // without passing through OnLanguageToggle.
        shellui::SetUsable(_captionsToggle.get(), ud->language == Language::ENGLISH);
    }
    SetOn(_debugToggle.get(), debug);
    if (_languageElements) _languageElements->SetActive(_showLanguageElements);
    // While the quit button is off, UpdateScreenText leaves its label alone.
    if (_quitButton) _quitButton->gameObject()->SetActive(false);
    UpdatePathLevels();
}

// The panel is switched on first because UpdateScreenText returns at once while it is inactive;
// the other order would open it with old labels.
void OptionsController::Show() {
    gameObject()->SetActive(true);
    UpdateScreenText();
}

void OptionsController::Hide() { gameObject()->SetActive(false); }

// The panel's own flag: it stays true when only a parent is hidden.
bool OptionsController::IsVisible() const { return gameObject()->activeSelf(); }

void OptionsController::SetLabelOf(Selectable* widget, const std::string& text) {
    if (widget) shellui::SetLabel(widget->GetComponentInChildren<Text>(true), text);
}

// Skipped while the panel cannot be seen. Nothing is lost by that, because Show calls it again and
// the labels then take the language of that moment.
void OptionsController::UpdateScreenText() {
    if (!gameObject()->activeInHierarchy()) return;
    shellui::SetLabel(_titleText.get(), GameTextUpper(GameStringKeys::Options_Title));
    SetLabelOf(_userButton.get(), GameTextUpper(GameStringKeys::Change_User));
    if (_quitButton && Shown(_quitButton->gameObject()))
        SetLabelOf(_quitButton.get(), GameTextUpper(GameStringKeys::Quit_Btn));
    if (_creditsButtons && Shown(_creditsButtons->gameObject()))
        SetLabelOf(_creditsButtons.get(), GameTextUpper(GameStringKeys::Credits));
    SetLabelOf(_sfxToggle.get(), GameText(GameStringKeys::Options_SFX));
    SetLabelOf(_musicToggle.get(), GameText(GameStringKeys::Options_Music));
    // The labels of this group are set only while it is switched on, which SetParent decides from
    // _showLanguageElements.
    if (Shown(_languageElements.get())) {
        SetLabelOf(_englishToggle.get(), GameText(GameStringKeys::Options_Lang_English));
        SetLabelOf(_spanishToggle.get(), GameText(GameStringKeys::Options_Lang_Spanish));
        SetLabelOf(_captionsToggle.get(), GameText(GameStringKeys::Options_Captions));
    }
}

// ---- Settings ----

void OptionsController::OnSFXToggle(bool value) {
    if (_dm) _dm->SetSFX(value);
}

void OptionsController::OnMusicToggle(bool value) {
    if (_dm) _dm->SetMusic(value);
}

void OptionsController::OnCaptionsToggle(bool value) {
    if (_dm) _dm->SetCaptions(value);
}

void OptionsController::OnDebugToggle(bool value) {
    if (_dm) _dm->SetDebugStatus(value);
}

// Applies a language press in one go: log, record, toggles, captions, save, labels, event. A null
// `clicked`, or a missing English toggle, counts as Spanish.
void OptionsController::OnLanguageToggle(const GameObject* clicked) {
    UserData* ud = Player(_dm.get());
    if (!ud) return;
    MainController* shell = MainController::Instance();
    const bool english = _englishToggle && clicked == _englishToggle->gameObject();
    const Language before = ud->language;
    const Language after = english ? Language::ENGLISH : Language::SPANISH;
    // Logged only on a real change, because the previous language is worked out as the opposite of
    // the new one. With Spanish stored and English pressed, `english` is true and the entry reads
    // SPANISH to ENGLISH; without the test, pressing English twice would log the same change
    // again.
    if (before != after && shell)
        shell->TraceHavenLog(WBNLogData(WBNLogEventType::CHANGE_LANGUAGE,
                                        {{"previousLanguage", english ? "SPANISH" : "ENGLISH"},
                                         {"currentLanguage", english ? "ENGLISH" : "SPANISH"}}));
    // Must come before SaveCurrentUserData below, or the saved record would keep the old language.
    ud->language = after;
    // Both toggles are set even when the language stays the same, so exactly one of them is ticked
    // whatever the press did to them.
    SetOn(_englishToggle.get(), english);
    SetOn(_spanishToggle.get(), !english);
    // Spanish always plays with captions; English starts without them and lets the player choose.
    OnCaptionsToggle(!english);
    // Only the tick is brought in line here; the value itself has already gone out through
    // OnCaptionsToggle.
    SetOn(_captionsToggle.get(), !english);
    shellui::SetUsable(_captionsToggle.get(), english);
    _dm->SaveCurrentUserData();
    UpdateScreenText();
    // Raised last, so listeners find the record saved and this panel already relabelled.
    languageChanged.Raise();
}

// ---- Change player, dismiss, quit ----

void OptionsController::LoadModule(Module m) {
    if (MainController* shell = MainController::Instance()) shell->LoadModule(m);
}

// Saves the present player before another one can be chosen, then opens the player screens and
// follows their outcome. Without a HUD it stops after the save.
void OptionsController::OnChangeUser() {
    if (_dm) _dm->SaveCurrentUserData();
    HUDController* hud = HUDController::Instance();
    if (!hud) return;
    // Shared ending of the outcomes that leave the screens: hide them, then drop the subscription.
    // The HUD is looked up again because this runs later than OnChangeUser itself.
    auto close = [this] {
        if (HUDController* h = HUDController::Instance()) h->HideUserManagement();
        CleanUpUserManagement();
    };
    // A new player goes to the isle, and a chosen one to the start-up module the manager names, or
    // the isle without a manager. Cancelling only closes. Watching the intro does not call
    // `close`, so the subscription is still held afterwards.
    _umc.Subscribe(hud->ShowUserManagement(UserManagementMode::LOAD),
                   {.newUserCreated = [this, close] { close(); LoadModule(Module::WumbelinIsle); },
                    .userSelected =
                        [this, close] {
                            close();
                            LoadModule(_dm ? _dm->GetStartupModuleForCurrentUser() : Module::WumbelinIsle);
                        },
                    .userCancelled = close,
                    .userDeleted = nullptr,
                    .viewIntro =
                        [this] {
                            // Set before PlayIntro, so the module to follow is already known when
                            // the intro starts.
                            if (_dm) _dm->moduleAfterIntro = Module::Map;
                            if (MainController* shell = MainController::Instance()) shell->PlayIntro();
                        },
                    .practiceUserSelected =
                        [this, close] {
                            close();
                            // The mode is switched before the map is loaded, so the map comes up
                            // in practice.
                            if (_dm) _dm->CurrentPuzzleMode(PuzzleMode::PRACTICE);
                            LoadModule(Module::Map);
                        }});
}

void OptionsController::OnDismiss() {
    if (MainController* shell = MainController::Instance()) shell->PlayUIClick();
    Hide();
}

void OptionsController::OnQuitButton() {
    HUDController* hud = HUDController::Instance();
    if (!hud) return;
    // The order of the two answers matters: OnQuitConfirm receives the button's index, 0 for Yes
    // and 1 for No.
    _dialog = hud->ShowDialog(GameText(GameStringKeys::Quit_Confirm),
                              {GameText(GameStringKeys::Yes_Btn), GameText(GameStringKeys::No_Btn)});
    if (DialogBoxController* d = _dialog.get())
        _dialogToken = d->dialogBoxButtonEvent.Add([this](int i) { OnQuitConfirm(i); });
}

// Detaches from the dialog before hiding it, so later presses there no longer reach this panel.
// Clearing _dialog also leaves OnDestroy nothing to remove. Index 0 quits, and any other index
// just closes the question.
void OptionsController::OnQuitConfirm(int buttonIndex) {
    if (DialogBoxController* d = _dialog.get()) d->dialogBoxButtonEvent.Remove(_dialogToken);
    _dialogToken = 0;
    _dialog.reset();
    if (HUDController* hud = HUDController::Instance()) hud->HideDialog();
    if (buttonIndex == 0) Application::Quit();
}

void OptionsController::OnCredits() {
    if (_map) _map->OnCredits();
}

// Both the player screens and the dialog may still hold callbacks that capture `this`, so they are
// removed before the panel goes away.
void OptionsController::OnDestroy() {
    CleanUpUserManagement();
    if (DialogBoxController* d = _dialog.get()) d->dialogBoxButtonEvent.Remove(_dialogToken);
}

// ---- Developer entries ----

void OptionsController::VisitAll() {
    if (!_map) return;
    _map->CheatVisitAll();
    _map->UpdateButtonStates();
}

// Registers the new creatures with the player and returns their ids; the caller still has to put
// them in a party. It is const for the panel only, as the player's record does change.
std::vector<int> OptionsController::MakeCreatures() const {
    UserData* ud = Player(_dm.get());
    if (!ud) return {};
    const std::vector<int> ids = NewRegisteredParty(*ud, FILL_COUNT).IDs();
    // Reports a short fill: 0 ids give the first warning, 10 of 16 give the second with "Only 10",
    // and a full 16 give none.
    if (ids.empty())
        Log::Warning("No creature can be added: every appearance is already taken twice");
    else if (ids.size() < static_cast<size_t>(FILL_COUNT))
        Log::Warning("Only " + std::to_string(ids.size()) + " creatures were added: the other appearances are taken");
    return ids;
}

// Adds to the party already standing in the camp, through a reference into the record. Any module
// other than ZizadAdar means the ZirovuzArad camp.
void OptionsController::AddSixteen(Module whichCampsite) {
    UserData* ud = Player(_dm.get());
    if (!ud) return;
    TravelParty& party = whichCampsite == Module::ZizadAdar ? ud->zizadAdarParty : ud->zirovuzAradParty;
    for (int id : MakeCreatures()) party.AddToParty(id);
    if (_map) _map->UpdateButtonStates();
}

// Unlike the camps, the town receives the creatures as a new party of its own, and only if it has
// members, so running out of appearances leaves the town's state as it was.
void OptionsController::AddSixteenWumbelinville() {
    UserData* ud = Player(_dm.get());
    if (!ud) return;
    TravelParty party;
    for (int id : MakeCreatures()) party.AddToParty(id);
    if (party.CountParty() > 0) ud->wumbelinvilleState.AddNewParty(party);
    if (_map) _map->UpdateButtonStates();
}

void OptionsController::ShowLog() {
    if (_map) _map->OnLogButton();
}

// The panel's own numbers are refreshed before levelsChanged is raised for the listeners outside.
void OptionsController::ChangePathLevel(int path) {
    UserData* ud = Player(_dm.get());
    if (!ud) return;
    ud->pathLevels.CheatIncrementPathLevel(path);
    UpdatePathLevels();
    levelsChanged.Raise();
}

// An indicator's place in the list is its path number, so the first one shows path 0. Hidden or
// missing indicators are passed over.
void OptionsController::UpdatePathLevels() {
    const UserData* ud = Player(_dm.get());
    if (!ud) return;
    for (size_t i = 0; i < _levelIndicators.size(); ++i) {
        Text* t = _levelIndicators[i].get();
        if (t && t->gameObject()->activeSelf())
            t->text = std::to_string(ud->pathLevels.GetLevelForPath(static_cast<int>(i)));
    }
}

void OptionsController::OnResetUserDataTapped() {
    if (_dm) _dm->ResetCurrentUserData();
    if (_map) _map->UpdateButtonStates();
}

void OptionsController::OnPrintUserDataTapped() {
    if (_dm) _dm->PrintCurrentUserData();
}

void OptionsController::LogGameSessionStart() {
    MainController* shell = MainController::Instance();
    if (!shell || !_dm) return;
    const bool practice = _dm->CurrentPuzzleMode() == PuzzleMode::PRACTICE;
    shell->TraceHavenLog(WBNLogEventType::GAME_SESSION_START, {{"practiceMode", practice ? "1" : "0"}});
}

}  // namespace wbn
