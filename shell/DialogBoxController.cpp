/*
 * Fills a message dialog and its row of buttons, and reports a press as the button's index. The
 * help box builds on this: SetHelpData stores the pages and shows one, and the back and next
 * handlers move the page index and show again, each time through SetText. Replaying the narration
 * pauses the music, which resumes when the narration ends or CleanUp runs.
 */
#include "shell/DialogBoxController.h"

#include <algorithm>

#include "shell/DataManager.h"
#include "core/content/GameStringKeys.h"
#include "platform/object/Log.h"
#include "platform/ui/EventSystem.h"
#include "shell/MusicController.h"
#include "shell/SecondaryAudioController.h"

namespace wbn {

using namespace platform;

namespace {
void SetButtonText(Button* b, const std::string& text) {
    if (!b) return;
    if (auto* t = b->gameObject()->GetComponentInChildren<Text>(true)) t->text = text;
}
}  // namespace

void DialogBoxController::SetText(const std::string& mainText, const std::vector<std::string>& buttonText) {
    if (_messageText) _messageText->text = mainText;
    // All are hidden first, so a message with fewer answers than the last one leaves no old button
    // on screen.
    for (auto& b : _buttons)
        if (b) b->gameObject()->SetActive(false);
    if (buttonText.size() > _buttons.size())
        Log::Warning("Dialog: " + std::to_string(buttonText.size()) + " button texts for " +
                     std::to_string(_buttons.size()) + " buttons; the rest are left out");
    for (size_t i = 0; i < buttonText.size() && i < _buttons.size(); ++i) {
        // An empty slot uses up its text instead of passing it to the next button, so a button's
        // index stays the index of its text.
        if (!_buttons[i]) continue;
        _buttons[i]->gameObject()->SetActive(true);
        SetButtonText(_buttons[i].get(), buttonText[i]);
    }
    LayOutButtons(std::min(buttonText.size(), _buttons.size()));
}

// The shown buttons keep the slots' spacing and stand centred on the row the slots make, so that a
// lone answer is in the middle rather than in the first slot.
void DialogBoxController::LayOutButtons(size_t shown) {
    // Taken only once, before any button has been moved. Reading the positions again later would
    // take the centred places for the slots, and the row would shrink together.
    if (slotX_.empty())
        for (const auto& b : _buttons) slotX_.push_back(b ? b->transform()->localPosition.x : 0);
    // A single slot gives no spacing, and the division below would be by zero.
    if (slotX_.size() < 2 || shown == 0) return;
    const float step = (slotX_.back() - slotX_.front()) / static_cast<float>(slotX_.size() - 1);
    const float middle = (slotX_.front() + slotX_.back()) / 2;
    for (size_t i = 0; i < shown; ++i) {
        if (!_buttons[i]) continue;
        Vector3 at = _buttons[i]->transform()->localPosition;
        // With slots at -200, 0 and 200, step is 200 and middle 0: one button stands at 0, two at
        // -100 and 100, three on the slots themselves.
        at.x = middle + (static_cast<float>(i) - static_cast<float>(shown - 1) / 2) * step;
        _buttons[i]->transform()->localPosition = at;
    }
}

void DialogBoxController::OnButtonClicked() {
    EventSystem* es = EventSystem::current();
    GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
    Button* b = selected ? selected->GetComponent<Button>() : nullptr;
    // With nothing selected, or a selected object that has no Button, no event is raised at all.
    if (b) OnButtonClicked(b);
}

void DialogBoxController::OnButtonClicked(Button* button) {
    if (!button) return;
    int index = -1;
    for (size_t i = 0; i < _buttons.size(); ++i)
        if (_buttons[i].get() == button) index = static_cast<int>(i);
    // The index counts slots, so it matches the order of the texts given to SetText, and listeners
    // can tell the answers apart by it.
    dialogBoxButtonEvent.Raise(index);
}

void HelpBoxController::SetHelpData(const std::vector<std::string>& helpData, int startingPageIndex,
                                    const std::vector<std::string>& generalButtonText,
                                    const std::string& backButtonText, const std::string& nextButtonText,
                                    const std::string& replayNarration, const std::string& replayNarrationBundleName) {
    if (_replayButton) _replayButton->gameObject()->SetActive(!replayNarration.empty());
    _replayNarration = replayNarration;
    _replayNarrationBundleName = replayNarrationBundleName;
    _helpData = helpData;
    // A start page beyond the pages shows the last one rather than nothing.
    if (startingPageIndex >= static_cast<int>(helpData.size())) startingPageIndex = static_cast<int>(helpData.size()) - 1;
    // Of 3 pages, a start of 5 becomes 2. Without pages the line above gives -1, which becomes 0
    // here, as does a negative start.
    _currentPageIndex = std::max(0, startingPageIndex);
    _generalButtonText = generalButtonText;
    DataManager* dm = DataManager::Instance();
    SetButtonText(_replayButton.get(), dm ? dm->GetGameString(GameStringKeys::Replay_Narration) : "");
    SetButtonText(_backButton.get(), backButtonText);
    SetButtonText(_nextButton.get(), nextButtonText);
    ShowCurrentPage();
}

void HelpBoxController::ShowCurrentPage() {
    const int pages = static_cast<int>(_helpData.size());
    // Without pages the text is blank, and both page buttons are hidden below.
    const std::string page =
        _currentPageIndex >= 0 && _currentPageIndex < pages ? _helpData[static_cast<size_t>(_currentPageIndex)] : "";
    SetText(page, _generalButtonText);
    // Of 3 pages, the first shows only next, the second both and the last only back.
    if (_backButton) _backButton->gameObject()->SetActive(_currentPageIndex - 1 >= 0);
    if (_nextButton) _nextButton->gameObject()->SetActive(_currentPageIndex + 1 < pages);
}

void RestAreaBoxController::SetHeader(const std::string& text) {
    if (_headerText) _headerText->text = text;
}

void HelpBoxController::SetHeader(const std::string& text) {
    if (_headerText) _headerText->text = text;
}

void HelpBoxController::SetLevel(const std::string& text) {
    if (_levelText) _levelText->text = text;
}

void HelpBoxController::OnBackButton() {
    if (_currentPageIndex <= 0) return;
    --_currentPageIndex;
    ShowCurrentPage();
    // Raised after the index and the text have changed, so a listener finds the new page in place.
    // A press on the first page raises nothing.
    helpPageChanged.Raise(_currentPageIndex);
}

void HelpBoxController::OnNextButton() {
    if (_currentPageIndex + 1 >= static_cast<int>(_helpData.size())) return;
    ++_currentPageIndex;
    ShowCurrentPage();
    helpPageChanged.Raise(_currentPageIndex);
}

void HelpBoxController::OnReplayButton() {
    if (_narrationBundleIsLoading) return;
    // A press during a replay stops it and starts the narration from the beginning, so two never
    // overlap.
    if (SecondaryAudioSource* playing = _narrationSource.get()) {
        playing->DestroySource();
        _narrationSource.reset();
    }
    if (auto* music = MusicController::Instance()) music->Pause();
    _narrationSource = SecondaryAudioController::PlayResource(_replayNarration, [this] { OnReplayDone(); });
}

void HelpBoxController::OnReplayDone() {
    Log::Info("OnReplayDone");
    if (auto* music = MusicController::Instance()) music->Resume();
}

void HelpBoxController::CleanUp() {
    // Ends a narration that is still playing, so it does not outlast the box, and gives the music
    // back without waiting for OnReplayDone.
    if (SecondaryAudioSource* playing = _narrationSource.get()) playing->DestroySource();
    _narrationSource.reset();
    if (auto* music = MusicController::Instance()) music->Resume();
}

}  // namespace wbn
