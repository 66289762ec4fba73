/*
 * Runs the credits as a moving chain of text boxes. Show clears the old run, adds the first box
 * and starts the music; from then on Update drops the box that has left at the top, adds the next
 * one at the bottom and moves them all. When the chain runs empty, BeginFadeOut closes the panel,
 * either at once or by way of the FadeOut coroutine. Hide is the common end of the run, and
 * _keepingAwake makes sure that the sleep setting is released once.
 */
#include "shell/CreditsController.h"

#include "core/content/Credits.h"
#include "core/save/UserData.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "platform/object/Resources.h"
#include "platform/object/Time.h"
#include "platform/ui/RectTransform.h"
#include "shell/DataManager.h"
#include "shell/MusicController.h"

namespace wbn {

using namespace platform;

float CreditsController::TopOf(const Text* box) {
    const auto* rt = box->gameObject()->GetComponent<RectTransform>();
    return rt ? rt->anchoredPosition().y : 0;
}

// Positions grow upwards, so the height is subtracted: a box with its top at -1700 and a height of
// 300 ends at -2000.
float CreditsController::LowerEdgeOf(const Text* box) { return TopOf(box) - box->preferredHeight(); }

bool CreditsController::IsVisible() const { return gameObject()->activeSelf(); }

void CreditsController::Init() {
    if (auto credits = Resources::Load<Credits>(Credits::RESOURCE_PATH)) _creditsData = credits->ToCreditsString();
    _activeTextBoxes.clear();
    _initialised = true;
}

void CreditsController::Show() {
    gameObject()->SetActive(true);
    if (!_initialised) Init();
    // Clears boxes left from a run that was still going, so that the first page starts alone.
    DestroyBoxes();
    _nextDataIndex = 0;
    AddNextTextBox();
    PlayMusic();
    _canSkip = true;
    Screen::keepAwake = true;
    _keepingAwake = true;
}

void CreditsController::OnDisable() {
    // Only a run that has set keepAwake releases it; a second call finds the flag cleared and does
    // nothing.
    if (!_keepingAwake) return;
    _keepingAwake = false;
    Screen::keepAwake = false;  // the system's own sleep time-out again
}

void CreditsController::Hide() {
    if (MusicController* music = MusicController::Instance()) music->StopMusic();
    DestroyBoxes();
    gameObject()->SetActive(false);
    // Called directly so that the release does not depend on the deactivation above; the flag
    // makes a repeat harmless.
    OnDisable();
}

void CreditsController::OnCloseButton() {
    if (_canSkip) Hide();
}

void CreditsController::AddNextTextBox() {
    if (_nextDataIndex >= static_cast<int>(_creditsData.size()) || !_textContainer) return;
    const TemplateRegistry::Builder* builder = TemplateRegistry::Current().Find(TEXT_BOX_TEMPLATE);
    GameObject* go = builder ? (*builder)(_textContainer->transform()) : nullptr;
    Text* box = go ? go->GetComponent<Text>() : nullptr;
    if (!box) {
        Log::Error(std::string("The template ") + TEXT_BOX_TEMPLATE + " makes no text box");
        if (go) Destroy(go);
        // Otherwise Update would try again, and log the error again, in each frame while an
        // earlier box is still scrolling.
        _nextDataIndex = static_cast<int>(_creditsData.size());  // nothing more can be shown
        return;
    }
    box->text = _creditsData[static_cast<size_t>(_nextDataIndex)];
    RectTransform::Ensure(go)->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, box->preferredHeight());
    _activeTextBoxes.emplace_back(box);
    ++_nextDataIndex;
}

void CreditsController::RemoveTopTextBox() {
    if (_activeTextBoxes.empty()) return;
    if (Text* box = _activeTextBoxes.front().get()) Destroy(box->gameObject());
    _activeTextBoxes.erase(_activeTextBoxes.begin());
}

void CreditsController::DestroyBoxes() {
    while (!_activeTextBoxes.empty()) RemoveTopTextBox();
}

void CreditsController::Update() {
    // At most one box comes or goes per frame.
    bool removed = false;
    if (!_activeTextBoxes.empty()) {
        const Text* top = _activeTextBoxes.front().get();
        // A box whose object is gone counts as having left, so it cannot block the chain.
        if (!top || LowerEdgeOf(top) > 0) {
            RemoveTopTextBox();
            removed = true;
            if (_activeTextBoxes.empty()) BeginFadeOut();
        }
    }
    if (!gameObject()->activeSelf()) return;  // closed at once, with the music off
    if (!removed && !_activeTextBoxes.empty()) {
        const Text* last = _activeTextBoxes.back().get();
        // The next page is added only once the last one has cleared the starting line, so the two
        // do not overlap.
        if (last && LowerEdgeOf(last) > NEW_BOX_Y) AddNextTextBox();
    }
    // Units per second times the frame's time, so the pace does not depend on the frame rate. At
    // 125, the 1700 units up to the top edge take 13.6 s.
    const float step = _speed * static_cast<float>(Time::deltaTime);
    for (auto& box : _activeTextBoxes) {
        if (!box) continue;
        auto* rt = box->gameObject()->GetComponent<RectTransform>();
        if (rt) rt->SetAnchoredPosition(rt->anchoredPosition() + Vector2{0, step});
    }
}

void CreditsController::BeginFadeOut() {
    const DataManager* dm = DataManager::Instance();
    const bool musicOn = dm && dm->CurrentUserData() && dm->CurrentUserData()->music;
    if (!musicOn) {
        Hide();
        return;
    }
    // Turns the close button off during the fade; the next Show turns it on again.
    _canSkip = false;
    StartCoroutine(FadeOut());
}

Routine CreditsController::FadeOut() {
    MusicController* music = MusicController::Instance();
    AudioSource* source = music ? music->GetAudioSource() : nullptr;
    for (int i = 1; i <= FADE_STEPS; ++i) {
        // Step 1 sets 0.9 and step 10 sets 0, with a wait after each, so the panel closes 0.2 s
        // after the music has gone silent.
        if (source) source->volume = 1.0f - static_cast<float>(i) / FADE_STEPS;
        co_await Seconds(FADE_STEP_SECONDS);
    }
    Hide();
}

void CreditsController::PlayMusic() {
    if (MusicController* music = MusicController::Instance()) music->PlayMusic(MUSIC);
}

}  // namespace wbn
