/*
 * Passes button taps outward as events and changes its look only when told to. A tap raises
 * legendLevelChanged or legendModeChanged; the pressable buttons and the mark move when the owner
 * answers with SetToJourneyMode or SetToPracticeMode. Destroy has to run before the legend goes,
 * since the subscriptions capture it.
 */
#include "journey/map/MapLegendController.h"

#include "journey/map/LegendButton.h"
#include "platform/draw/SpriteRenderer.h"
#include "shell/DataManager.h"

namespace wbn {

using namespace platform;

namespace {

void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void Pressable(const Ref<LegendButton>& button, bool on) {
    if (button) button->IsActive(on);
}

}  // namespace

void MapLegendController::Awake() {
    _container = GetComponentInChildren<SpriteRenderer>(true);
    for (auto& button : _levelButtons)
        if (button) Subscribe(button.get(), true);
    DataManager* dm = DataManager::Instance();
    // Read once at wake-up. For a practice-only player SetToPracticeMode still makes the journey
    // button pressable, but its taps have no listener here.
    if (dm && !dm->IsPracticeOnlyUser()) {
        if (_journeyModeButton) Subscribe(_journeyModeButton.get(), false);
        if (_practiceModeButton) Subscribe(_practiceModeButton.get(), false);
    }
}

void MapLegendController::Subscribe(LegendButton* button, bool levelButton) {
    const EventToken token = button->legendButtonEvent.Add([this, levelButton](int index) {
        if (levelButton)
            OnLevelButton(index);
        else
            OnModeButton(index);
    });
    // Kept so that Destroy can hand each token back to the event that issued it.
    _subscriptions.push_back({button, token});
}

void MapLegendController::Destroy() {
    for (auto& s : _subscriptions)
        if (s.button) s.button->legendButtonEvent.Remove(s.token);
    _subscriptions.clear();
}

void MapLegendController::ShowLanguage(Language language) {
    Show(_legendText_en, language == Language::ENGLISH);
    Show(_legendText_es, language == Language::SPANISH);
}

void MapLegendController::SetToJourneyMode(Language language) {
    if (_container) _container->sprite = language == Language::SPANISH ? _journeySprite_sp : _journeySprite;
    ShowLanguage(language);
    Pressable(_journeyModeButton, false);
    Pressable(_practiceModeButton, true);
    for (auto& button : _levelButtons) Pressable(button, false);
    for (auto& indicator : _levelIndicators) Show(indicator, false);
}

void MapLegendController::SetToPracticeMode(int levelIndex, Language language) {
    if (_container) _container->sprite = language == Language::SPANISH ? _practiceSprite_sp : _practiceSprite;
    ShowLanguage(language);
    Pressable(_practiceModeButton, false);
    Pressable(_journeyModeButton, true);
    // At level 2 of four, buttons 0, 1 and 3 can be pressed and only mark 2 shows. An index
    // outside the list leaves every level button pressable and no mark shown.
    for (size_t i = 0; i < _levelButtons.size(); ++i) Pressable(_levelButtons[i], static_cast<int>(i) != levelIndex);
    for (size_t i = 0; i < _levelIndicators.size(); ++i) Show(_levelIndicators[i], static_cast<int>(i) == levelIndex);
}

void MapLegendController::OnLevelButton(int levelIndex) { legendLevelChanged.Raise(levelIndex); }

void MapLegendController::OnModeButton(int modeIndex) {
    // Any index other than 0 means practice.
    legendModeChanged.Raise(modeIndex != 0 ? PuzzleMode::PRACTICE : PuzzleMode::JOURNEY);
}

}  // namespace wbn
