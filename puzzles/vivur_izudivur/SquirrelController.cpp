/*
 * Plays the host's spoken clips and passes their speech on as captions. Each play method first
 * enables one clip's player and disables the other's, then runs a labelled range through Play,
 * which hands the callback to the clip; where there is nothing to play the callback runs at once,
 * so whoever waits for it goes on. Start attaches the caption handlers to both clips and OnDestroy
 * takes them off. MainController may be absent, and captions are then skipped.
 */
#include "puzzles/vivur_izudivur/SquirrelController.h"

#include "platform/clips/ClipPlayer.h"
#include "platform/object/Random.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

std::string SquirrelController::IntroLabel(int level, int step) {
    return "open" + std::to_string(level + 1) + "p" + std::to_string(step);
}

// ---- Captions ----

void SquirrelController::Start() {
    Listen(_intro);
    Listen(_game);
}

void SquirrelController::Listen(const Ref<SortedEntityAnimationController>& clip) {
    SortedEntityAnimationController* c = clip.get();
    if (!c) return;
    // The clip is stored with its two tokens so that OnDestroy detaches from the object it
    // attached to, even if the editor field points elsewhere by then. The handlers capture this,
    // so they must not outlive the component.
    Listening& l = listening_[c == _intro.get() ? 0 : 1];
    l.clip = clip;
    l.start = c->onSpokenTextStart.Add([this](const std::string& f) { OnShowCaption(f); });
    l.stop = c->onSpokenTextStop.Add([this](const std::string& f) { OnHideCaption(f); });
}

void SquirrelController::OnDestroy() {
    for (Listening& l : listening_)
        if (SortedEntityAnimationController* c = l.clip.get()) {
            c->onSpokenTextStart.Remove(l.start);
            c->onSpokenTextStop.Remove(l.stop);
        }
}

void SquirrelController::OnShowCaption(const std::string& filename) {
    if (MainController* shell = MainController::Instance()) shell->CheckForClosedCaptioning(filename);
}

void SquirrelController::OnHideCaption(const std::string& filename) {
    if (MainController* shell = MainController::Instance()) shell->HideClosedCaptioning(filename);
}

// ---- Clips ----

void SquirrelController::Show(SortedEntityAnimationController* clip, bool shown) {
    if (!clip) return;
    if (auto* player = clip->GetComponent<ClipPlayer>()) player->SetEnabled(shown);
}

bool SquirrelController::Shown(const SortedEntityAnimationController* clip) {
    const auto* player = clip ? clip->GetComponent<ClipPlayer>() : nullptr;
    return player && player->enabled();
}

void SquirrelController::Play(SortedEntityAnimationController* clip, const std::string& label, ClipCallback callback) {
    if (!clip) {
        if (callback) callback();
        return;
    }
    clip->GoToAndPlay(label, label + "_end", false, std::move(callback));
}

void SquirrelController::PlayIntroAnimation(int level, int step, ClipCallback callback) {
    Show(_intro.get(), step == 1);
    Show(_game.get(), step == 2);
    // Level 0, step 1 plays from "open1p1" to "open1p1_end".
    Play(step == 1 ? _intro.get() : _game.get(), IntroLabel(level, step), std::move(callback));
}

void SquirrelController::StopAndExitScreen() {
    for (SortedEntityAnimationController* clip : {_intro.get(), _game.get()}) {
        if (!clip || !Shown(clip)) continue;
        // Frame 0 shows nothing; stopping there forgets the range and its end.
        clip->SetFrameAndStop(0);
    }
}

void SquirrelController::PlayCompleteAnimation(int level, bool success, ClipCallback callback) {
    Show(_intro.get(), false);
    Show(_game.get(), true);
    if (success) {
        if (level >= HARDEST_LEVEL) {
            if (callback) callback();
            return;
        }
        Play(_game.get(), "success" + std::to_string(Random::Range(1, 4)), std::move(callback));
        return;
    }
    // The upper bound of Range is left out, so 0 to 2 picks one of the three labels; the hardest
    // level then replaces the pick.
    std::string label = FAILURE_LABELS[Random::Range(0, 3)];
    if (level == HARDEST_LEVEL) {
        label = "failure2";
        if (SortedEntityAnimationController* game = _game.get()) {
            game->_sortingLayerName = BELOW_LAYER;
            game->_orderInLayer = BELOW_ORDER;
            game->UpdateLayerSorting();
        }
    }
    Play(_game.get(), label, std::move(callback));
}

std::string SquirrelController::PlayingLabel() const {
    for (const SortedEntityAnimationController* c : {_game.get(), _intro.get()}) {
        // A start below 1 or an end of -1 counts as no range, so a clip halted on frame 0 by
        // StopAndExitScreen is passed over although its player is still enabled.
        if (!c || !Shown(c) || c->startFrame() < 1 || c->endFrame() == -1) continue;
        auto* player = c->GetComponent<ClipPlayer>();
        MovieClip* clip = player ? player->clip() : nullptr;
        if (!clip) continue;
        // The name is found by comparing start frames, so of two labels on one frame the first in
        // the list is returned.
        for (const auto& [name, frame] : clip->definition().labels())
            if (frame == c->startFrame()) return name;
    }
    return "";
}

}  // namespace wbn
