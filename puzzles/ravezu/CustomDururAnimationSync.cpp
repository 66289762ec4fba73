#include "puzzles/ravezu/CustomDururAnimationSync.h"

#include "actors/CustomWumbelinAnimations.h"
#include "actors/EntityAnimationController.h"
#include "core/util/MathfEx.h"
#include "platform/object/Log.h"
#include "platform/object/Time.h"
#include "puzzles/ravezu/DururController.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

void CustomDururAnimationSync::SetSyncedDururController(DururController* wc) {
    _dururToControl = wc;
    SetSyncedObject(wc ? wc->gameObject() : nullptr);
}

void CustomDururAnimationSync::SetSyncedObject(GameObject* go) { _gameObjectToControl = go; }

void CustomDururAnimationSync::ClearSyncedWumbelinController() {
    _dururToControl = nullptr;
    _gameObjectToControl = nullptr;
}

void CustomDururAnimationSync::SetAnimationBeginFrameName(const std::string& name, const std::string& /*endName*/) {
    _animationBeginFrameName = name;
    _animationEndFrameName = name + "_end";
}

void CustomDururAnimationSync::SetAnimationController(EntityAnimationController* animationController) {
    _animationController = animationController;
}

int CustomDururAnimationSync::GetSyncedDururFootValue() const {
    DururController* dc = _dururToControl.get();
    auto data = dc ? dc->DururData() : nullptr;
    return data ? data->feet() : -1;
}

Transform* CustomDururAnimationSync::Controlled() const {
    GameObject* go = _gameObjectToControl.get();
    return go ? go->transform() : nullptr;
}

// ---- Loading ----

void CustomDururAnimationSync::LoadDataForAnimation(std::shared_ptr<const CustomWumbelinAnimations> animationData,
                                                    const std::string& animationSetName,
                                                    const std::string& animationName, bool offsetByFirstFrame) {
    auto set = animationData ? animationData->GetAnimationSet(animationSetName) : nullptr;
    _frameDataStream = set ? set->GetAnimation(animationName) : nullptr;
    if (_frameDataStream && _frameDataStream->Frames().empty()) _frameDataStream = nullptr;
    if (!_frameDataStream)
        Log::Error("The durur's frame-data animation \"" + animationName + "\" of the set \"" + animationSetName +
                   "\" is missing; it moves nothing");
    _currentFrame = 0;
    Transform* t = Controlled();
    const Vector3 here = t ? t->localPosition : Vector3::zero();
    _animationStartOffset = here;
    if (offsetByFirstFrame && _frameDataStream) {
        const auto& first = _frameDataStream->Frames().front();
        _animationStartOffset = {here.x - first.X(), here.y + first.Y(), here.z};
    }
    controllersAnimationEndFrame = 0;
    _frameOffset = 0;
    if (EntityAnimationController* prop = _animationController.get()) {
        _frameOffset = prop->GetIndexOfFrameName(_animationBeginFrameName);
        controllersAnimationEndFrame = prop->GetIndexOfFrameName(_animationEndFrameName);
    }
    if (_frameDataStream) {
        nextPosition = RecordPosition(0);
        nextRotation = {0, 0, 360 - _frameDataStream->Frames().front().Rotate()};
    } else {
        nextPosition = here;
        nextRotation = {0, 0, t ? t->localRotation : 0};
    }
}

Vector3 CustomDururAnimationSync::RecordPosition(std::size_t record) const {
    const auto& f = _frameDataStream->Frames()[record];
    Transform* t = Controlled();
    const float z = t ? t->localPosition.z : _animationStartOffset.z;
    return {_animationStartOffset.x + f.X(), _animationStartOffset.y - f.Y(), z};
}

// ---- Synced to a prop clip ----

void CustomDururAnimationSync::SyncAndPlay(std::function<void()> callback) {
    EntityAnimationController* prop = _animationController.get();
    if (!prop) {
        Log::Error("A synced durur animation has no prop clip to play with; it ends at once");
        if (callback) callback();
        return;
    }
    auto self = shared_from_this();
    const std::size_t count = _frameDataStream ? _frameDataStream->Frames().size() : 0;
    for (std::size_t k = 0; k < count; ++k) {
        const int w = _frameDataStream->Frames()[k].Frame() + _frameOffset - 1;
        if (controllersAnimationEndFrame != 0 && w > controllersAnimationEndFrame) break;
        prop->AddFrameCommand([self, k, w] { self->RunRecord(k, w); }, w);
    }
    prop->GoToAndPlay(_animationBeginFrameName, _animationEndFrameName, _looping, std::move(callback));
}

void CustomDururAnimationSync::RunRecord(std::size_t record, int clipFrame) {
    if (!_frameDataStream || record >= _frameDataStream->Frames().size()) return;
    const auto& f = _frameDataStream->Frames()[record];
    if (Transform* t = Controlled()) {
        lastPosition = t->localPosition;
        t->localPosition = RecordPosition(record);
        t->localRotation = -f.Rotate();
    }
    UpdateSubframesForDururBody(f.Subframe());
    PlayFrameAudio(f.Audio());
    if (EntityAnimationController* prop = _animationController.get()) prop->RemoveFrameCommand(clipFrame);
}

// ---- Stepped ----

bool CustomDururAnimationSync::ManualAdvance(bool willLerp) {
    const std::size_t count = _frameDataStream ? _frameDataStream->Frames().size() : 0;
    if (_currentFrame >= count) return true;
    // The first step measures from the animation's start, not from game time 0.
    if (_currentFrame == 0) lastTime = Time::time;
    const auto& r = _frameDataStream->Frames()[_currentFrame];
    FinalizePlacement();
    lastDeltaTime = Time::time - lastTime;
    lastTime = Time::time;
    const Vector3 target = RecordPosition(_currentFrame);
    const Vector3 targetRotation{0, 0, 360 - r.Rotate()};
    if (Transform* t = Controlled()) {
        lastPosition = t->localPosition;
        lastRotation = {0, 0, t->localRotation};
        nextPosition = target;
        nextRotation = targetRotation;
        if (!willLerp) FinalizePlacement();
    }
    UpdateSubframesForDururBody(r.Subframe());
    PlayFrameAudio(r.Audio());
    ++_currentFrame;
    return _currentFrame >= count;
}

bool CustomDururAnimationSync::UpdateForLerp() {
    // Two steps at one moment (no time between them) glide over the recording's own step, the
    // driver's interval: a glide over "minus the largest float" would never arrive.
    const double interval = lastDeltaTime > 0 ? lastDeltaTime : stepSeconds_;
    const float t = static_cast<float>((Time::time - lastTime) / interval);
    const float held = Mathf::Clamp01(t);
    if (Transform* tr = Controlled()) {
        tr->localPosition = Vector3::Lerp(lastPosition, nextPosition, held);
        tr->localRotation = MathfEx::Clerp(lastRotation.z, nextRotation.z, held);
    }
    return t >= 1;
}

void CustomDururAnimationSync::FinalizePlacement() {
    if (Transform* t = Controlled()) {
        t->localPosition = nextPosition;
        t->localRotation = nextRotation.z;
    }
}

// ---- The body and sound ----

void CustomDururAnimationSync::UpdateSubframesForDururBody(int subframeNumber) {
    DururController* dc = _dururToControl.get();
    if (!dc) return;
    // Measured against the durur's place before the step: a glided step has not moved it yet, so it faces
    // right, as the Wumbelin's player does (a hop back keeps it looking forward).
    dc->SetOrientation(dc->transform()->localPosition.x - lastPosition.x >= 0 ? Orient::RIGHT : Orient::LEFT);
    for (EntityAnimationController* part :
         {dc->BodyController(), dc->EyesController(), dc->NoseController(), dc->HairController(),
          dc->FootBackController(), dc->FootFrontController(), dc->NoseBehindController()})
        if (part) part->SetFrameAndStop(subframeNumber);
}

void CustomDururAnimationSync::PlayFrameAudio(const std::string& audioPath) {
    if (audioPath.empty()) return;
    if (MainController* shell = MainController::Instance()) shell->PlaySWFAudio(audioPath);
}

}  // namespace wbn
