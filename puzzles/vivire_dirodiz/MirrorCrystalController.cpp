/*
 * Blurs the two compared pictures in and out and plays the crystal's moves. Both blurs are
 * coroutines that redraw the pictures once a frame; blurring out hides them when it ends. Each
 * move goes through Move, which builds the frame data for its name and counts the move until its
 * callback comes, so that Moving also holds for overlapping moves. The state changes when a rise
 * or a sinking starts, not when it ends, and ReturnCrystal picks its move by that state.
 */
#include "puzzles/vivire_dirodiz/MirrorCrystalController.h"

#include "actors/CustomAnimationUpdate.h"
#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/EntityAnimationController.h"
#include "platform/object/Time.h"
#include "puzzles/vivire_dirodiz/MirrorShard.h"
#include "puzzles/vivire_dirodiz/MirrorSpriteController.h"
#include "puzzles/vivire_dirodiz/VivireDirodizController.h"

namespace wbn {

using namespace platform;

void MirrorCrystalController::DrawBoth(float blur) {
    for (MirrorSpriteController* picture : {_leftWumbelin.get(), _rightWumbelin.get()})
        if (picture) {
            picture->blurAmount = blur;
            picture->UpdateDeformers(true);
        }
}

void MirrorCrystalController::UpdateCrystalReflection(const Wumbelin& left, const Wumbelin& right) {
    // The picture gets a copy of its own, so the caller's creature need not outlive the call.
    if (MirrorSpriteController* picture = _leftWumbelin.get()) picture->InitWithData(std::make_shared<Wumbelin>(left), true);
    if (MirrorSpriteController* picture = _rightWumbelin.get())
        picture->InitWithData(std::make_shared<Wumbelin>(right), true);
    StartCoroutine(BlurIn());
    SetReflectionsVisible(true);
}

Routine MirrorCrystalController::BlurIn() {
    float blur = MirrorShard::BLUR_START;
    while (blur >= 0) {
        DrawBoth(blur);
        blur -= MirrorShard::BLUR_RATE * static_cast<float>(Time::deltaTime);
        co_await NextFrame();
    }
    // The last step takes the blur below zero and ends the loop, so the fully sharp picture is
    // drawn here on its own.
    DrawBoth(0);
}

Routine MirrorCrystalController::BlurOut(std::function<void()> onComplete) {
    float blur = 0;
    while (blur <= MirrorShard::BLUR_START) {
        DrawBoth(blur);
        blur += MirrorShard::BLUR_RATE * static_cast<float>(Time::deltaTime);
        co_await NextFrame();
    }
    // The steps rarely land on the full blur, so it is drawn once before the callback runs.
    DrawBoth(MirrorShard::BLUR_START);
    if (onComplete) onComplete();
}

void MirrorCrystalController::ResetCrystalReflection() {
    StartCoroutine(BlurOut([this] { SetReflectionsVisible(false); }));
}

void MirrorCrystalController::SetReflectionsVisible(bool visible) {
    for (MirrorSpriteController* picture : {_leftWumbelin.get(), _rightWumbelin.get()})
        if (picture) picture->gameObject()->SetActive(visible);
}

std::shared_ptr<CustomWumbelinAnimationSync> MirrorCrystalController::BuildCrystalSync(const std::string& name) {
    auto sync = CustomWumbelinAnimationSync::Create();
    if (EntityAnimationController* clip = _crystalAnimation.get()) sync->SetSyncedObject(clip->gameObject());
    std::shared_ptr<const CustomWumbelinAnimations> data = _animations;
    // The crystal's own animations come first, then the puzzle's; with neither, null is passed on
    // to the sync.
    if (!data)
        if (VivireDirodizController* puzzle = VivireDirodizController::Instance()) data = puzzle->CustomMirrorAnimations();
    sync->LoadDataForAnimation(kAnimationSetName, name, true, data);
    return sync;
}

void MirrorCrystalController::Move(const char* name, std::function<void()> onComplete) {
    ++moves_;
    CustomAnimationUpdate::StartCustomAnimationUpdateObject(BuildCrystalSync(name), kMoveFps,
                                                            [this, done = std::move(onComplete)] {
                                                                // The count drops before the callback runs, so a
                                                                // callback that asks Moving no longer finds this
                                                                // move counted.
                                                                --moves_;
                                                                if (done) done();
                                                            });
}

// The way down from the raised place also serves as the entrance; the state is left as it is,
// Center at the start.
void MirrorCrystalController::PlayFirstDrop() { Move(kUpToCenter, nullptr); }

void MirrorCrystalController::RaiseCrystal() {
    _crystalState = CrystalState::Up;
    Move(kCenterToUp, nullptr);
}

void MirrorCrystalController::LowerCrystal() {
    _crystalState = CrystalState::Down;
    Move(kCenterToDown, nullptr);
}

void MirrorCrystalController::ReturnCrystal(std::function<void()> onComplete) {
    if (_crystalState == CrystalState::Down)
        Move(kDownToCenter, std::move(onComplete));
    else if (_crystalState == CrystalState::Up)
        Move(kUpToCenter, std::move(onComplete));
}

void MirrorCrystalController::PlayCrystalSparkle() {
    if (EntityAnimationController* clip = _crystalAnimation.get())
        clip->GoToAndPlay(kGemSparkle, std::string(kGemSparkle) + "_end", false);
}

}  // namespace wbn
