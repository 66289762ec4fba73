#include "shell/HUDController.h"

#include "shell/DataManager.h"
#include "core/content/GameStringKeys.h"
#include "platform/object/Engine.h"
#include "platform/object/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextCase.h"
#include "shell/ClosedCaptioningController.h"
#include "shell/DialogBoxController.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

namespace {
void SetPressable(GameObject* button, bool on) {
    if (!button) return;
    if (auto* b = button->GetComponentInChildren<Button>(true)) b->SetInteractable(on);
}
}  // namespace

void HUDButtonGroup::ShowHelp(bool show) {
    if (_helpButton) _helpButton->SetActive(show);
}
void HUDButtonGroup::EnableHelp(bool enabled) {
    if (_helpButton && _helpButton->activeSelf()) SetPressable(_helpButton.get(), enabled);
}
void HUDButtonGroup::EnableMap(bool enabled) { SetPressable(_mapButton.get(), enabled); }
void HUDButtonGroup::EnableArrow(bool enabled) { SetPressable(_arrowButton.get(), enabled); }
void HUDButtonGroup::ShowSkip(bool show) {
    if (_skipButton) _skipButton->SetActive(show);
}

void HUDController::Awake() {
    _instance = this;
    if (!MainController::Instance()) {
        Destroy(gameObject());
        SceneManager::LoadScene(MainController::MAIN_SCENE, LoadSceneMode::Single);
        return;
    }
    HideHUD();
    HideDialog();
    HideHelp();
    HideClosedCaptioning();
    HideUserManagement();
}

void HUDController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void HUDController::ApplyFlags(HUDButtonGroup* g, bool showSkip) {
    g->ShowHelp(_helpVisible);
    g->EnableHelp(_helpEnabled);
    g->EnableMap(_mapEnabled);
    g->EnableArrow(_arrowEnabled);
    g->ShowSkip(showSkip);
}

void HUDController::ShowHUD(HUD_TYPE type, bool showSkip) {
    if (_buttonRoot) _buttonRoot->SetActive(true);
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
}

void HUDController::HideHUD() {
    // The overlays (dialogs, captions) live beside the button layer and stay usable.
    if (_buttonRoot) _buttonRoot->SetActive(false);
    _activeButtonGroup.reset();
}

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
}

DialogBoxController* HUDController::ShowDialog(const std::string& message, const std::vector<std::string>& buttonText) {
    DialogBoxController* d = _dialogBox.get();
    if (!d) return nullptr;
    d->gameObject()->SetActive(true);
    d->SetText(message, buttonText);
    d->previousTimescale = Time::timeScale;
    Time::timeScale = 0;
    return d;
}

void HUDController::HideDialog() {
    DialogBoxController* d = _dialogBox.get();
    if (!d) return;
    // Time runs again only when this dialog stopped it, not over another overlay.
    if (Time::timeScale == 0 && d->previousTimescale != 0) Time::timeScale = 1;
    d->gameObject()->SetActive(false);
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
    std::string level;
    if (showLevel && dm) {
        level = ToUpperCase(dm->GetGameString(GameStringKeys::LevelKey(dm->CurrentPuzzleLevel())));
    }
    h->SetLevel(level);
    h->previousTimescale = Time::timeScale;
    Time::timeScale = 0;
    return h;
}

void HUDController::HideHelp() {
    HelpBoxController* h = _helpBox.get();
    if (!h) return;
    if (Time::timeScale == 0 && h->previousTimescale != 0) Time::timeScale = 1;
    h->CleanUp();
    h->gameObject()->SetActive(false);
}

bool HUDController::IsHelpVisible() const { return _helpBox && _helpBox->gameObject()->activeSelf(); }

void HUDController::HideUserManagement() {
    if (Time::timeScale == 0) Time::timeScale = 1;
    if (_userManagement) _userManagement->SetActive(false);
}

void HUDController::ShowClosedCaptioningWithString(const std::string& text) {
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

bool HUDController::IsShown() const { return _buttonRoot && _buttonRoot->activeSelf(); }

bool HUDController::CaptionShown() const { return _captionLine && _captionLine->activeInHierarchy(); }

}  // namespace wbn
