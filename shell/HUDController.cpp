/*
 * Shows and hides the in-game buttons and overlays, and stops and restarts game time around them.
 * Awake starts with everything hidden; ShowHUD then picks a layout, gives it the stored button
 * flags and takes the next achievement from the queue. A flag change is stored first and then
 * passed to the active layout, if there is one. The popup's completion event fetches the next
 * achievement, so the queue drains one at a time. The dialog and the help box each keep the time
 * scale they found on opening, and that decides whether closing them restarts the game.
 */
#include "shell/HUDController.h"

#include "actors/CanvasGroupFader.h"
#include "core/content/GameStringKeys.h"
#include "core/content/Names.h"
#include "core/records/WBNLogData.h"
#include "core/records/Wumbelin.h"
#include "core/save/UserData.h"
#include "platform/object/Log.h"
#include "platform/object/Time.h"
#include "platform/ui/Button.h"
#include "shell/AchievementPopup.h"
#include "shell/ClosedCaptioningController.h"
#include "shell/DataManager.h"
#include "shell/DialogBoxController.h"
#include "shell/MainController.h"
#include "shell/UserManagementController.h"

namespace wbn {

using namespace platform;

namespace {
// The name of the child that lights up round a button while it may be pressed.
constexpr const char* kGlow = "Glow";

// Takes either the button itself or a container with the button inside, as the scene builds both
// kinds. A null button (one the layout lacks) is ignored, and so is a missing glow, which the
// scene gives only to the arrow.
void SetPressable(GameObject* button, bool on) {
    if (!button) return;
    if (auto* b = button->GetComponentInChildren<Button>(true)) b->SetInteractable(on);
    if (Transform* glow = button->transform()->Find(kGlow)) glow->gameObject()->SetActive(on);
}

// Needs a CanvasGroupFader on the object or below it. The scene puts one on the map and arrow
// containers only, so for other buttons this does nothing.
void Blink(GameObject* button, bool start) {
    if (!button) return;
    auto* fader = button->GetComponentInChildren<CanvasGroupFader>(true);
    if (!fader) return;
    if (start)
        fader->StartFadeLoop(false);
    else
        fader->StopFadeLoop();
}

// Stops game time for an overlay and reports it, so that a run's log shows when the game held still.
void StopTime(float& previousTimescale, const char* what) {
    // The old scale must be read before the next line zeroes it. It goes into the overlay's own
    // field, so nested overlays do not overwrite each other's value.
    previousTimescale = Time::timeScale;
    Time::timeScale = 0;
    Log::Info(std::string("Game time stopped: ") + what + " open");
}

// Lets game time run again only when this overlay stopped it, not over another overlay.
void ResumeTime(float previousTimescale, const char* what) {
    // The saved scale is only a test; time resumes at 1. Example: help opens at scale 1 and saves
    // 1, then a dialog opens over it and saves 0. Closing the dialog finds 0 and leaves the game
    // stopped; closing the help box finds 1 and restarts it.
    if (Time::timeScale != 0 || previousTimescale == 0) return;
    Time::timeScale = 1;
    Log::Info(std::string("Game time runs again: ") + what + " closed");
}
}  // namespace

// ---- Button layouts ----

void HUDButtonGroup::ShowHelp(bool show) {
    if (_helpButton) _helpButton->SetActive(show);
}
void HUDButtonGroup::EnableHelp(bool enabled) {
    // activeSelf reads the button's own switch, so a button hidden by ShowHelp(false) is skipped
    // even when its layout is on.
    if (_helpButton && _helpButton->activeSelf()) SetPressable(_helpButton.get(), enabled);
}
void HUDButtonGroup::EnableMap(bool enabled) { SetPressable(_mapButton.get(), enabled); }
void HUDButtonGroup::EnableArrow(bool enabled) { SetPressable(_arrowButton.get(), enabled); }
void HUDButtonGroup::BlinkArrow(bool start) { Blink(_arrowButton.get(), start); }
void HUDButtonGroup::BlinkMap(bool start) { Blink(_mapButton.get(), start); }
void HUDButtonGroup::ShowSkip(bool show) {
    if (_skipButton) _skipButton->SetActive(show);
}

// ---- The HUD ----

void HUDController::Awake() {
    SingleInstance::Awake();
    // Without the main controller the HUD cannot run, so it removes itself and loads the main
    // scene instead. The return keeps the set-up below from running on an object already marked
    // for destruction.
    if (!MainController::Instance()) {
        Destroy(gameObject());
        SceneManager::LoadScene(MainController::MAIN_SCENE, LoadSceneMode::Single);
        return;
    }
    HideHUD();
    HideActiveWumbelinName();
    HideDialog();
    HideRestAreaBox();
    HideHelp();
    HideClosedCaptioning();
    HideUserManagement();
    HideAchievementPopup();
    // Subscribed after the hiding calls above, so an event raised by one of them would not reach
    // the HUD. Both handlers capture this.
    if (_achievementPopup) _achievementPopup->achievementPopupComplete.Add([this] { AchievementPopupComplete(); });
    if (_helpBox) _helpBox->helpPageChanged.Add([this](int page) { HelpPageChanged(page); });
}

// ShowHelp has to come before EnableHelp, which skips a help button that is not shown. Blinking is
// not a remembered flag: a layout always starts with it stopped, and the caller must ask for it
// again.
void HUDController::ApplyFlags(HUDButtonGroup* g, bool showSkip) {
    g->ShowHelp(_helpVisible);
    g->EnableHelp(_helpEnabled);
    g->EnableMap(_mapEnabled);
    g->EnableArrow(_arrowEnabled);
    g->BlinkArrow(false);
    g->BlinkMap(false);
    g->ShowSkip(showSkip);
}

void HUDController::ShowHUD(HUD_TYPE type, bool showSkip) {
    if (_buttonRoot) _buttonRoot->SetActive(true);
    // Cleared first, so that a type no layout has leaves all groups hidden and no active one; the
    // flag calls then only store their values.
    _activeButtonGroup.reset();
    for (auto& g : _buttonGroups) {
        if (!g) continue;
        if (g->type == type) {
            g->gameObject()->SetActive(true);
            _activeButtonGroup = g;
            ApplyFlags(g.get(), showSkip);
        } else {
            g->gameObject()->SetActive(false);
        }
    }
    // An achievement queued while the HUD was hidden comes now.
    ProcessNextAchievementInQueue();
}

void HUDController::HideHUD() {
    HideAchievementPopup();
    // The overlays (dialogs, captions) live beside the button layer and stay usable.
    if (_buttonRoot) _buttonRoot->SetActive(false);
    // With no active layout, flag changes made while the HUD is hidden are kept for the next
    // ShowHUD, but a request to blink is lost.
    _activeButtonGroup.reset();
}

bool HUDController::IsShown() const { return _buttonRoot && _buttonRoot->activeSelf(); }

void HUDController::ShowHelp(bool show) {
    _helpVisible = show;
    if (auto* g = _activeButtonGroup.get()) g->ShowHelp(show);
}
void HUDController::EnableHelp(bool enabled) {
    _helpEnabled = enabled;
    if (auto* g = _activeButtonGroup.get()) g->EnableHelp(enabled);
}
void HUDController::EnableMap(bool enabled) {
    _mapEnabled = enabled;
    if (auto* g = _activeButtonGroup.get()) g->EnableMap(enabled);
}
void HUDController::EnableArrow(bool enabled) {
    _arrowEnabled = enabled;
    if (auto* g = _activeButtonGroup.get()) g->EnableArrow(enabled);
    if (!enabled) BlinkArrow(false);
}
void HUDController::BlinkArrow(bool start) {
    // A start request while the arrow is switched off is turned into a stop, which is harmless
    // when nothing blinks.
    if (auto* g = _activeButtonGroup.get()) g->BlinkArrow(start && _arrowEnabled);
}
void HUDController::BlinkMap(bool start) {
    if (auto* g = _activeButtonGroup.get()) g->BlinkMap(start && _mapEnabled);
}

// ---- The name tag ----

void HUDController::ShowActiveWumbelinName(int wumbelinID) {
    DataManager* dm = DataManager::Instance();
    // An unknown data manager becomes a null creature, which the overload below turns away.
    ShowActiveWumbelinName(dm ? dm->GetWumbelinByID(wumbelinID) : nullptr);
}

void HUDController::ShowActiveWumbelinName(const Wumbelin* w) {
    DataManager* dm = DataManager::Instance();
    // When a condition fails the tag is left as it was, not hidden; that takes
    // HideActiveWumbelinName.
    if (!w || !dm || !dm->CurrentUserData() || dm->CurrentPuzzleMode() != PuzzleMode::JOURNEY || !IsShown()) return;
    if (!_activeWumbelinName) return;
    _activeWumbelinName->gameObject()->SetActive(true);
    if (auto* label = _activeWumbelinName->gameObject()->GetComponentInChildren<Text>(true))
        label->text = dm->names ? dm->names->GetNameByIndex(w->name_id()) : "";
}

void HUDController::HideActiveWumbelinName() {
    if (_activeWumbelinName) _activeWumbelinName->gameObject()->SetActive(false);
}

// ---- Dialogs and the help box ----

DialogBoxController* HUDController::ShowDialog(const std::string& message, const std::vector<std::string>& buttonText) {
    DialogBoxController* d = _dialogBox.get();
    // Null tells the caller that no dialog was opened; game time is then left alone.
    if (!d) return nullptr;
    d->gameObject()->SetActive(true);
    d->SetText(message, buttonText);
    StopTime(d->previousTimescale, "dialog");
    return d;
}

void HUDController::HideDialog() {
    DialogBoxController* d = _dialogBox.get();
    if (!d) return;
    // Tested before the box is switched off: only an open dialog may restart time. Hiding a closed
    // one, as Awake does, must not touch a stop made by something else.
    if (d->gameObject()->activeSelf()) ResumeTime(d->previousTimescale, "dialog");
    d->gameObject()->SetActive(false);
}

RestAreaBoxController* HUDController::ShowRestAreaBox(const std::string& message,
                                                      const std::vector<std::string>& buttonText) {
    RestAreaBoxController* box = _restAreaBox.get();
    if (!box) return nullptr;
    // Unlike the dialog and the help box, this one leaves game time running.
    box->gameObject()->SetActive(true);
    box->SetText(message, buttonText);
    return box;
}

void HUDController::HideRestAreaBox() {
    if (_restAreaBox) _restAreaBox->gameObject()->SetActive(false);
}

HelpBoxController* HUDController::ShowHelp(const std::string& header, const std::vector<std::string>& helpData,
                                           int startingIndex, const std::vector<std::string>& buttonText,
                                           bool showLevel, const std::string& replayNarration,
                                           const std::string& replayNarrationBundleName) {
    HelpBoxController* h = _helpBox.get();
    if (!h) return nullptr;
    h->gameObject()->SetActive(true);
    DataManager* dm = DataManager::Instance();
    const std::string back = dm ? dm->GetGameString(GameStringKeys::Last_Hint) : "";
    const std::string next = dm ? dm->GetGameString(GameStringKeys::Next_Hint) : "";
    h->SetHelpData(helpData, startingIndex, buttonText, back, next, replayNarration, replayNarrationBundleName);
    h->SetHeader(header);
    // Stays empty when no level is wanted or there is no data manager. It is still passed on, so
    // that the level from an earlier showing does not remain.
    std::string level;
    if (showLevel && dm) level = dm->GetGameStringUpper(GameStringKeys::LevelKey(dm->CurrentPuzzleLevel()));
    h->SetLevel(level);
    StopTime(h->previousTimescale, "help");
    return h;
}

void HUDController::HideHelp() {
    HelpBoxController* h = _helpBox.get();
    if (!h) return;
    if (h->gameObject()->activeSelf()) ResumeTime(h->previousTimescale, "help");
    // Runs even when the box is already closed, so CleanUp has to cope with repeated calls and
    // with a box that was never opened.
    h->CleanUp();
    h->gameObject()->SetActive(false);
}

bool HUDController::IsHelpVisible() const { return _helpBox && _helpBox->gameObject()->activeSelf(); }

void HUDController::HelpPageChanged(int newPageIndex) {
    DataManager* dm = DataManager::Instance();
    MainController* shell = MainController::Instance();
    // The page is remembered per module and puzzle level, and only when a player is loaded and the
    // shell exists.
    if (dm && dm->CurrentUserData() && shell)
        dm->CurrentUserData()->lastViewedHints.SetLastHintIndex(shell->CurrentLoadedModule(), dm->CurrentPuzzleLevel(),
                                                                newPageIndex);
    // The stored index counts from 0 and the logged page from 1: index 0 is reported as page "1".
    const std::string page = std::to_string(newPageIndex + 1);
    if (shell) {
        shell->PlayUIClick();
        shell->TraceHavenLog(WBNLogData(WBNLogEventType::SELECT_HELP, {{"page", page}}));
    }
    Log::Info("PAGE CHANGED EVENT " + page);
}

// ---- Achievements ----

void HUDController::ShowAchievementPopup(const Achievement& a) {
    AchievementPopup* popup = _achievementPopup.get();
    // The popup counts as free only when it is off the screen. If any of the three tests fails,
    // the achievement joins the end of the queue.
    if (popup && IsShown() && !popup->IsOnscreen()) {
        DataManager* dm = DataManager::Instance();
        popup->Show(a, dm ? dm->CurrentLanguage() : Language::ENGLISH);
        return;
    }
    _achievementQueue.push_back(a);
}

void HUDController::ProcessNextAchievementInQueue() {
    if (_achievementQueue.empty()) return;
    // Copied out, because pop_front destroys the element that front() refers to. One call takes
    // one entry; the rest follow as each popup completes.
    Achievement next = _achievementQueue.front();
    _achievementQueue.pop_front();
    ShowAchievementPopup(next);
}

void HUDController::AchievementPopupComplete() { ProcessNextAchievementInQueue(); }

void HUDController::HideAchievementPopup() {
    AchievementPopup* popup = _achievementPopup.get();
    if (!popup) return;
    // A popup still on the screen is put back in the queue and told to hide. One already off the
    // screen has nothing to save and is just switched off.
    if (popup->gameObject()->activeSelf() && popup->IsOnscreen()) {
        // Cut short by a module change: it shows again, first, once the HUD is back.
        if (popup->Showing()) _achievementQueue.push_front(*popup->Showing());
        popup->Hide();
    } else if (!popup->IsOnscreen()) {
        popup->gameObject()->SetActive(false);
    }
}

// ---- Player screens ----

UserManagementController* HUDController::ShowUserManagement(UserManagementMode mode) {
    UserManagementController* um = _userManagement.get();
    Time::timeScale = 0;
    Log::Info("Game time stopped: player screens open");
    if (um) um->Show(mode);
    return um;
}

void HUDController::HideUserManagement() {
    // Only a full stop is undone, so a call while the game is running changes neither the clock
    // nor the log.
    if (Time::timeScale == 0) {
        Time::timeScale = 1;
        Log::Info("Game time runs again: player screens closed");
    }
    if (_userManagement) _userManagement->Hide();
}

// ---- Captions ----

void HUDController::ShowClosedCaptioningWithString(const std::string& text) {
    // The line's visibility and its text are separate: hiding the line leaves the text in place,
    // and showing a new string switches the line on again.
    if (_captionLine) _captionLine->SetActive(true);
    if (_closedCaptioning) _closedCaptioning->DisplayString(text);
}

void HUDController::HideClosedCaptioning() {
    if (_captionLine) _captionLine->SetActive(false);
}

void HUDController::MoveCaptioningToTop() {
    if (_closedCaptioning) _closedCaptioning->DisplayOnTop();
}

void HUDController::ReturnCaptioningToBack() {
    if (_closedCaptioning) _closedCaptioning->ReturnToDefaultSortOrder();
}

// Checks the whole parent chain, so a caption line that is on under a switched-off layer counts as
// not shown. IsShown, by contrast, looks only at the button root's own switch.
bool HUDController::CaptionShown() const { return _captionLine && _captionLine->activeInHierarchy(); }

// ---- Resources ----

const TemplateRegistry::Builder* HUDController::GetResourceByName(const std::string& resourcePath) const {
    const TemplateRegistry::Builder* builder = TemplateRegistry::Current().Find(resourcePath);
    if (!builder) Log::Warning("No object template at " + resourcePath);
    return builder;
}

}  // namespace wbn
