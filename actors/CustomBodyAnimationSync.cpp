/*
 * Places an object from recorded frames, driven either by commands on a prop clip or by outside
 * calls to ManualAdvance and UpdateForLerp. LoadAnimation reads the labels, the prop and the
 * object's present place, so these must be set before it. In a synced play SyncAndPlay schedules
 * the records, RunRecord carries out each one and SyncAnimationComplete cleans up and calls back.
 * In a stepped play the last and next placements and times carry the state from one step to the
 * glide after it. Both ways share the loaded frames, the origin and the drawing and sound methods.
 */
#include "actors/CustomBodyAnimationSync.h"

#include <algorithm>

#include "actors/CustomWumbelinAnimations.h"
#include "actors/EntityAnimationController.h"
#include "actors/MultipartBodyController.h"
#include "core/util/MathfEx.h"
#include "platform/object/Log.h"
#include "platform/object/Time.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

// The command one record puts on the prop clip; its type lets the player tell its own commands from
// those another player put on the same frames.
struct CustomBodyAnimationSync::FrameCommand {
    // Shared ownership keeps the player alive for as long as the command sits on the prop.
    std::shared_ptr<CustomBodyAnimationSync> sync;
    std::size_t record;
    int clipFrame;
    // The value of play_ when the command was made; RunRecord ignores the command once the two
    // differ.
    unsigned play;
    void operator()() const { sync->RunRecord(record, clipFrame, play); }
};

// ---- What is played on ----

void CustomBodyAnimationSync::SetSyncedBody(MultipartBodyController* body) {
    _bodyToControl = body;
    SetSyncedObject(body ? body->gameObject() : nullptr);
}

void CustomBodyAnimationSync::SetSyncedObject(GameObject* go) { _objectToControl = go; }

void CustomBodyAnimationSync::ClearSyncedWumbelinController() {
    // Goes first, so that no command stays on the prop for a body that has been let go.
    RemovePendingCommands();
    _bodyToControl = nullptr;
    _objectToControl = nullptr;
}

void CustomBodyAnimationSync::SetAnimationController(EntityAnimationController* animationController) {
    _animationController = animationController;
}

void CustomBodyAnimationSync::SetAnimationBeginFrameName(const std::string& name, const std::string& endName) {
    _animationBeginFrameName = name;
    // With no end name given, "jump" ends at "jump_end".
    _animationEndFrameName = endName.empty() ? name + "_end" : endName;
}

MultipartBodyController* CustomBodyAnimationSync::Body() const { return _bodyToControl.get(); }

Transform* CustomBodyAnimationSync::Controlled() const {
    auto* go = _objectToControl.get();
    return go ? go->transform() : nullptr;
}

// ---- Loading ----

void CustomBodyAnimationSync::LoadAnimation(std::shared_ptr<const CustomWumbelinAnimations> animationData,
                                            const std::string& animationSetName, const std::string& animationName,
                                            bool offsetByFirstFrame) {
    auto set = animationData ? animationData->GetAnimationSet(animationSetName) : nullptr;
    _frameDataStream = set ? set->GetAnimation(animationName) : nullptr;
    // An animation made without records has nothing to place by.
    if (_frameDataStream && _frameDataStream->Frames().empty()) _frameDataStream = nullptr;
    if (!_frameDataStream)
        Log::Error("The " + kind_ + " \"" + animationName + "\" of the set \"" + animationSetName +
                   "\" is missing; it moves nothing");
    _currentFrame = 0;
    Transform* t = Controlled();
    const Vector3 here = t ? t->localPosition : Vector3::zero();
    // The origin all records are added to. Without the offset it is the object's present place, so
    // a record at x 30 lands 30 to the right of it.
    _animationStartOffset = offsetByFirstFrame ? StartOffset(here) : here;
    controllersAnimationEndFrame = 0;
    _frameOffset = 0;
    if (auto* prop = _animationController.get()) {
        if (_animationBeginFrameName.empty() || _animationEndFrameName.empty())
            Log::Error("BeginFrameName or EndFrameName are not set.  Did you forget to call "
                       "SetAnimationBeginFrameName before calling LoadDataForAnimation?");
        // The labels become clip frame indexes here, so a later change of label or prop needs a
        // new load before SyncAndPlay.
        _frameOffset = prop->GetIndexOfFrameName(_animationBeginFrameName);
        controllersAnimationEndFrame = prop->GetIndexOfFrameName(_animationEndFrameName);
    }
    if (_frameDataStream) {
        nextPosition = RecordPosition(0);
        // 360 - r is the same heading as the -r that RunRecord sets: a record of 90 gives 270 here
        // and -90 there.
        nextRotation = {0, 0, 360 - _frameDataStream->Frames().front().Rotate()};
    } else {
        // With nothing to play, the target is the present placement, so FinalizePlacement leaves
        // the object where this load found it.
        nextPosition = here;
        nextRotation = {0, 0, t ? t->localRotation : 0};
    }
}

// Solves RecordPosition backwards for the origin. An object at (100, 50) and a first record of
// (30, -20) give the origin (70, 30), and the record then lands at 70 + 30 = 100 and 30 + 20 = 50.
// When no record has a position, the object's own place is the origin.
Vector3 CustomBodyAnimationSync::StartOffset(const Vector3& here) const {
    if (!_frameDataStream) return here;
    for (const auto& f : _frameDataStream->Frames()) {
        if (!alignByRecordZero_ && !f.HasPosition()) continue;
        return {here.x - f.X(), here.y + f.Y(), here.z};
    }
    return here;
}

Vector3 CustomBodyAnimationSync::RecordPosition(std::size_t record) const {
    const auto& f = _frameDataStream->Frames()[record];
    Transform* t = Controlled();
    // Depth is read from the object at each record, so a change of z during the play is kept; the
    // origin's z serves only when there is no object.
    const float z = t ? t->localPosition.z : _animationStartOffset.z;
    return {_animationStartOffset.x + f.X(), _animationStartOffset.y - f.Y(), z};
}

void CustomBodyAnimationSync::Place(const Vector3& position, float angle) {
    if (Transform* t = Controlled()) {
        t->localPosition = position;
        t->localRotation = angle;
    }
}

// ---- Synced to a prop clip ----

void CustomBodyAnimationSync::SyncAndPlay(std::function<void()> callback) {
    RemovePendingCommands();
    // Makes commands of earlier plays stale, even one that could not be taken off the prop.
    ++play_;
    _callback = std::move(callback);
    EntityAnimationController* prop = _animationController.get();
    if (!prop) {
        Log::Error("A synced " + kind_ + " has no prop clip to play with; it ends at once");
        SyncAnimationComplete();
        return;
    }
    auto self = shared_from_this();
    const std::size_t count = _frameDataStream ? _frameDataStream->Frames().size() : 0;
    for (std::size_t k = 0; k < count; ++k) {
        // Record frames count from 1: with the begin label at clip frame 40, record frame 1 falls
        // on 40 and record frame 5 on 44.
        const int f = _frameDataStream->Frames()[k].Frame() + _frameOffset - 1;
        // The first record past the end label ends the scheduling, which relies on records being
        // in rising frame order. An end index of 0 sets no limit.
        if (controllersAnimationEndFrame != 0 && f > controllersAnimationEndFrame) break;
        prop->AddFrameCommand(FrameCommand{self, k, f, play_}, f);
        if (std::find(scheduled_.begin(), scheduled_.end(), f) == scheduled_.end()) scheduled_.push_back(f);
    }
    // The range's first frame is entered within the call: its command must not take the range for
    // another one while it is being set up.
    propStart_ = propEnd_ = -2;
    prop->GoToAndPlay(_animationBeginFrameName, _animationEndFrameName, _looping,
                      [self] { self->SyncAnimationComplete(); });
    // Read only after the prop has taken the range; from here on, a different start or end means
    // it was sent elsewhere.
    propStart_ = prop->startFrame();
    propEnd_ = prop->endFrame();
}

bool CustomBodyAnimationSync::PropStillPlaysOurRange() const {
    auto* prop = _animationController.get();
    if (!prop) return false;
    // -2 marks the time inside GoToAndPlay, when the prop's range cannot be compared yet.
    if (propStart_ == -2) return true;  // being set up
    return prop->startFrame() == propStart_ && prop->endFrame() == propEnd_;
}

void CustomBodyAnimationSync::RunRecord(std::size_t record, int clipFrame, unsigned play) {
    if (play != play_ || !_frameDataStream || record >= _frameDataStream->Frames().size()) return;
    if (!PropStillPlaysOurRange()) {
        // The prop was sent elsewhere: this play has been stopped, and its commands go with it.
        RemovePendingCommands();
        return;
    }
    const auto& f = _frameDataStream->Frames()[record];
    if (Transform* t = Controlled()) {
        // Kept before the move, because UpdateSubframesForBody compares the new x with it to
        // choose the facing.
        lastPosition = t->localPosition;
        Place(RecordPosition(record), -f.Rotate());
    }
    UpdateSubframesForBody(f.Subframe());
    PlayFrameAudio(f.Audio());
    if (!f.Act().empty())
        if (auto* prop = _animationController.get())
            if (MovieClip* clip = prop->Clip()) clip->DispatchEvent(f.Act());
    if (auto* prop = _animationController.get()) prop->RemoveFrameCommand(clipFrame);
    scheduled_.erase(std::remove(scheduled_.begin(), scheduled_.end(), clipFrame), scheduled_.end());
}

void CustomBodyAnimationSync::RemovePendingCommands() {
    auto* prop = _animationController.get();
    for (int f : scheduled_) {
        // Without a prop there is nothing to take off, but the list is still emptied below.
        if (!prop) break;
        auto& commands = prop->FrameCommandDictionary();
        auto it = commands.find(f);
        if (it == commands.end()) continue;
        // Only our own: another player may have put its command on this frame since.
        const auto* mine = it->second.target<FrameCommand>();
        // The type alone is not enough: another player of this same class may own the command.
        if (mine && mine->sync.get() == this) prop->RemoveFrameCommand(f);
    }
    scheduled_.clear();
}

// Commands go first, then the body kind's own ending, then the caller's callback. The callback is
// moved out and the member cleared before the call, so a callback that starts a new play on this
// player does not lose the one it has just set.
void CustomBodyAnimationSync::SyncAnimationComplete() {
    RemovePendingCommands();
    BodyAnimationComplete();
    if (auto callback = std::move(_callback)) {
        _callback = nullptr;
        callback();
    }
}

// ---- Stepped ----

bool CustomBodyAnimationSync::ManualAdvance(bool willLerp) {
    const std::size_t count = _frameDataStream ? _frameDataStream->Frames().size() : 0;
    // No records, or all of them taken: the stepping is done and nothing moves.
    if (_currentFrame >= count) return true;
    // The first step measures from the animation's start, not from game time 0.
    if (_currentFrame == 0) lastTime = Time::time;
    const auto& f = _frameDataStream->Frames()[_currentFrame];
    // Lands the object on the previous step's target, so a glide cut short by a late frame does
    // not shift the start of the next one. On the first step that target is the one LoadAnimation
    // prepared.
    FinalizePlacement();
    // The time between the last two steps becomes the length of the coming glide. On the first
    // step it is 0, and UpdateForLerp uses the driver's interval instead.
    lastDeltaTime = Time::time - lastTime;
    lastTime = Time::time;
    if (Transform* t = Controlled()) {
        lastPosition = t->localPosition;
        lastRotation = {0, 0, t->localRotation};
        nextPosition = RecordPosition(_currentFrame);
        nextRotation = {0, 0, 360 - f.Rotate()};
        // A step without a glide lands at once; its target stays the next step's starting place.
        if (!willLerp) FinalizePlacement();
    }
    UpdateSubframesForBody(f.Subframe());
    PlayFrameAudio(f.Audio());
    ++_currentFrame;
    // True already on the step that takes the last record; its glide is still to come.
    return _currentFrame >= count;
}

bool CustomBodyAnimationSync::UpdateForLerp() {
    // Two steps at one moment glide over the driver's interval instead of never.
    const double interval = lastDeltaTime > 0 ? lastDeltaTime : stepSeconds_;
    // With steps at 2.0 and 2.1 seconds the glide lasts 0.1, so at 2.15 t is 0.5 and the object is
    // halfway. The placement uses the clamped value so it cannot overshoot, while the unclamped t
    // reports the arrival.
    const float t = static_cast<float>((Time::time - lastTime) / interval);
    const float held = Mathf::Clamp01(t);
    if (Transform* tr = Controlled()) {
        tr->localPosition = Vector3::Lerp(lastPosition, nextPosition, held);
        tr->localRotation = MathfEx::Clerp(lastRotation.z, nextRotation.z, held);
    }
    return t >= 1;
}

void CustomBodyAnimationSync::FinalizePlacement() { Place(nextPosition, nextRotation.z); }

// ---- Drawing and sound ----

void CustomBodyAnimationSync::UpdateSubframesForBody(int subframeNumber) {
    MultipartBodyController* body = _bodyToControl.get();
    // A plain scene object has no parts to draw; only its placement is played.
    if (!body) return;
    if (autoOrient_)
        body->SetOrientation(body->transform()->localPosition.x < lastPosition.x ? Orient::LEFT : Orient::RIGHT);
    for (EntityAnimationController* part :
         {body->BodyController(), body->EyesController(), body->NoseController(), body->HairController(),
          body->FeetController(), body->FootBackController(), body->FootFrontController(), body->NoseBehindController()})
        if (part) part->SetFrameAndStop(subframeNumber);
}

void CustomBodyAnimationSync::PlayFrameAudio(const std::string& audioPath) {
    if (audioPath.empty()) return;
    if (auto* shell = MainController::Instance()) shell->PlaySWFAudio(audioPath);
}

}  // namespace wbn
