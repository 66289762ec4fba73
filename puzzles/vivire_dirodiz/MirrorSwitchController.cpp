/*
 * Turns clicks and prompts into labelled ranges of the crystal clip. Click owns the position: it
 * flips _isSwitchOn, tells the listeners and then calls Switch or Reset, which only play the sound
 * and the animation. The prompts share _isHighlightOn, so a repeated call does not restart a
 * range.
 */
#include "puzzles/vivire_dirodiz/MirrorSwitchController.h"

#include "actors/SortedEntityAnimationController.h"
#include "puzzles/vivire_dirodiz/MirrorSoundController.h"
#include "shell/DataManager.h"

namespace wbn {

using namespace platform;

void MirrorSwitchController::Play(CrystalFrames range, bool looping) {
    SortedEntityAnimationController* clip = crystalAnimation.get();
    if (!clip) return;
    // A range runs from its label to the same label with "_end", as "start" to "start_end", so the
    // clip needs both.
    const std::string& label = GetLabelString(range);
    if (looping)
        clip->GoToAndPlayLoopCallback(label, label + "_end", true, nullptr, [] { MirrorSoundController::PlayLeverGlow(); });
    else
        clip->GoToAndPlay(label, label + "_end", false);
}

void MirrorSwitchController::PromptToSwitch() {
    if (_isHighlightOn) return;
    _isHighlightOn = true;
    Play(CrystalFrames::PromptToSwitch);
}

void MirrorSwitchController::PromptToReset() {
    if (!_isHighlightOn) return;
    _isHighlightOn = false;
    StartCoroutine(DoPromptToReset());
}

Routine MirrorSwitchController::DoPromptToReset() {
    while (crystalAnimation && crystalAnimation->IsPlaying()) co_await NextFrame();
    Play(CrystalFrames::PromptToReset, true);
}

void MirrorSwitchController::RemoveHighlight() {
    if (!_isHighlightOn) return;
    _isHighlightOn = false;
    Play(CrystalFrames::RemoveHighlight);
}

void MirrorSwitchController::Switch() {
    MirrorSoundController::PlayLeverPull();
    Play(CrystalFrames::Switch);
}

void MirrorSwitchController::Reset() {
    MirrorSoundController::PlayLeverPush();
    Play(CrystalFrames::Reset);
}

void MirrorSwitchController::OnPointerClick(const PointerEventData&) { Click(); }

void MirrorSwitchController::Click() {
    if (!_isEnabled || DataManager::GameIsPaused()) return;
    // Cleared before the event, so that a listener which enables the lever again is not overruled.
    _isEnabled = false;
    _isSwitchOn = !_isSwitchOn;
    OnSwitchClicked.Raise(_isSwitchOn);
    if (_isSwitchOn)
        Switch();
    else
        Reset();
}

}  // namespace wbn
