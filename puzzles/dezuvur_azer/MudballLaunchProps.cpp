/*
 * Animates what happens around a shot at the wall: Wumbelins are moved by recordings while the
 * catapult's own clip plays, a hatch opens with a sound, and a boulder flies through an animation
 * state machine. Callers chain the steps through completion callbacks, and a missing view or
 * animator runs the callback at once, so the chain does not hang. The boulder keeps its callback
 * until its clip reports the landing, so it has to be listening to the clip before the launch is
 * triggered.
 */
#include "puzzles/dezuvur_azer/MudballLaunchProps.h"

#include <algorithm>

#include "actors/CustomAnimationUpdate.h"
#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/CustomWumbelinAnimations.h"
#include "actors/WumbelinController.h"
#include "core/records/Wumbelin.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/clips/MovieClip.h"
#include "platform/draw/Animator.h"
#include "platform/object/Log.h"
#include "puzzles/dezuvur_azer/DezuvurAzerController.h"
#include "shell/ModuleControllerBase.h"
#include "shell/SecondaryAudioController.h"

namespace wbn {

using namespace platform;

// ---- The catapult ----

void MudballCatapultController::InitMovieClip() {
    EntityAnimationController::InitMovieClip();
    if (MovieClip* clip = Clip()) clip->Stop();
}

// An index outside the array falls back to element 0, so the reference is valid for any trait. It
// points into the member array, and ReadRecordingsAhead relies on that when it compares addresses.
const std::string& MudballCatapultController::GetAnimationSetFromFoot(int foot) const {
    if (foot < 0 || foot >= static_cast<int>(_animationSetNames.size())) return _animationSetNames[0];
    return _animationSetNames[static_cast<std::size_t>(foot)];
}

// The names lie in groups of three per catapult, and launch numbers count the groups backwards.
// Platform 0 with type 1 gives 6 + 1 = 7, "catapult3_boulder2". Clamping both inputs keeps the
// index within 0..8.
const std::string& MudballCatapultController::CatapultLabel(int boulderType, int platform) const {
    const int base = platform <= 0 ? CATAPULT_THREE_INDEX : platform == 1 ? CATAPULT_TWO_INDEX : CATAPULT_ONE_INDEX;
    const int type = boulderType < 0 ? 0 : boulderType > 2 ? 2 : boulderType;
    return _catapultAnimationNames[static_cast<std::size_t>(base + type)];
}

void MudballCatapultController::PlayCatapultAnimation(int boulderType, int platform) {
    const std::string& label = CatapultLabel(boulderType, platform);
    GoToAndPlay(label, label + "_end", false);
}

void MudballCatapultController::PlayRecording(WumbelinController* view, const char* animation, bool offsetByFirstFrame,
                                              std::function<void()> callback) {
    if (!view) {
        if (callback) callback();
        return;
    }
    auto sync = CustomWumbelinAnimationSync::Create();
    sync->SetSyncedWumbelinController(view);
    // A view without data plays the set for foot 0, the wheels.
    const int foot = view->Data() ? view->Data()->GetTraitValue(WumbelinAttributes::FEET) : 0;
    sync->LoadDataForAnimation(GetAnimationSetFromFoot(foot), animation, offsetByFirstFrame, RecordingData());
    CustomAnimationUpdate::StartCustomAnimationUpdateObject(sync, FRAMES_PER_SECOND, std::move(callback));
}

// The first source that is set wins. The shared pointer returned keeps the recordings alive while
// the caller uses them.
std::shared_ptr<const CustomWumbelinAnimations> MudballCatapultController::RecordingData() const {
    std::shared_ptr<const CustomWumbelinAnimations> data = _customAnimations;
    if (!data)
        if (DezuvurAzerController* puzzle = DezuvurAzerController::Instance()) data = puzzle->_customAnimations;
    if (!data) data = ModuleControllerBase::CustomAnimationData;
    return data;
}

void MudballCatapultController::ReadRecordingsAhead(const std::vector<int>& feet) const {
    const auto data = RecordingData();
    if (!data) return;
    std::vector<const std::string*> read;
    for (int foot : feet) {
        // Equal sets have equal addresses here, so comparing pointers is enough to read each set
        // once. Feet 0, 7 and 2 read the wheels' set once, because 7 falls back to it, and then
        // the spring's.
        const std::string* set = &GetAnimationSetFromFoot(foot);
        if (std::find(read.begin(), read.end(), set) != read.end()) continue;
        read.push_back(set);
        (void)data->GetAnimationSet(*set);
    }
}

void MudballCatapultController::PlayCrossAnimation(WumbelinController* view, std::function<void()> callback) {
    PlayRecording(view, HOP_ANIMATION_NAME, false, std::move(callback));
}

// The callback follows the recording, not the catapult's clip. With no view it runs at once while
// the clip still plays.
void MudballCatapultController::PlayLaunchAnimation(WumbelinController* view, int boulderType, int platform,
                                                    std::function<void()> callback) {
    PlayCatapultAnimation(boulderType, platform);
    PlayRecording(view, CATAPULT_ANIMATION_NAME, true, std::move(callback));
}

// ---- The hatches ----

void MudballHatchController::InitMovieClip() {
    EntityAnimationController::InitMovieClip();
    if (MovieClip* clip = Clip()) clip->Stop();
}

void MudballHatchController::PlayHatchAnimation(int hatch) {
    if (hatch < 0 || hatch >= static_cast<int>(_frameLabels.size())) {
        Log::Error("Dezuvur Azer has no hatch " + std::to_string(hatch));
        return;
    }
    const std::string& label = _frameLabels[static_cast<std::size_t>(hatch)];
    GoToAndPlay(label, label + "_end", false);
    SecondaryAudioController::PlayResource(HATCH_FIRE_SOUND, nullptr, "", this);
}

// ---- The boulder ----

void DezuvurAzerBoulderController::Start() {
    _animator = gameObject()->GetComponent<Animator>();
    Listen();
}

// Called at Start and again before each launch, so a clip that was not there at Start is still
// picked up. A clip already listened to gets no second listener.
void DezuvurAzerBoulderController::Listen() {
    auto* player = gameObject()->GetComponent<ClipPlayer>();
    MovieClip* clip = player ? player->clip() : nullptr;
    if (!clip || _clip.get() == clip) return;
    _clip = clip;
    finishedToken_ = clip->AddEventListener(LAUNCH_FINISHED_EVENT, [this](const ClipEvent&) { LaunchFinished(); });
}

// The listener captures this component, so it must come off the clip before the component goes.
void DezuvurAzerBoulderController::OnDestroy() {
    if (MovieClip* clip = _clip.get()) clip->RemoveEventListener(LAUNCH_FINISHED_EVENT, finishedToken_);
    _clip = nullptr;
}

void DezuvurAzerBoulderController::LaunchBoulder(int hatch, int platform, int boulderType,
                                                 std::function<void()> callback) {
    if (!_animator) _animator = gameObject()->GetComponent<Animator>();
    Listen();
    if (Animator* a = _animator.get()) {
        // Both floats are set before the trigger, so the state machine has them when the launch
        // starts. Platform 1 and hatch 3 give 0.5 and 0.75.
        a->SetFloat(FALL_ANIMATION_PARAMETER_NAME, static_cast<float>(platform) * 0.5f);
        a->SetFloat(LAUNCH_ANIMATION_PARAMETER_NAME, static_cast<float>(hatch) * 0.25f);
    }
    // A type outside 0..2 leaves the symbol's picture as it is.
    const std::string* picture = boulderType == 0   ? &_boulder1
                                 : boulderType == 1 ? &_boulder2
                                 : boulderType == 2 ? &_boulder3
                                                    : nullptr;
    if (picture && _clip) _clip->SwapSymbol(BOULDER_SYMBOL, *picture);
    // Stored before the trigger, because without an animator LaunchFinished runs right below and
    // takes it.
    _callback = std::move(callback);
    if (Animator* a = _animator.get())
        a->SetTrigger(LAUNCH_TRIGGER_NAME);
    else
        LaunchFinished();  // no animation to wait for: the launch goes on
}

void DezuvurAzerBoulderController::LaunchFinished() {
    // The callback is moved out and the member cleared before the call, so a callback that starts
    // another launch can store its own without losing it, and a repeated event finds nothing to
    // run.
    std::function<void()> done = std::move(_callback);
    _callback = nullptr;
    if (done) done();
}

}  // namespace wbn
