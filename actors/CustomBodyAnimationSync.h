#pragma once
// Plays a recorded frame-data animation (CustomWumbelinAnimations.h) on a
// multipart body (a Wumbelin, a durur, any body on MultipartBodyController),
// or on any scene object, in one of two ways:
//
// - Synced to a prop clip: every record becomes a frame command on the prop's
//   clip controller at clip frame begin-label + record frame - 1 (none past the
//   end label), and the prop plays its labelled range once; the range's end
//   ends the animation. Each command places the object, shows the record's
//   subframe on the body's parts, plays its sound, raises its clip event on the
//   prop clip, and removes itself.
// - Stepped: CustomAnimationUpdate steps the records at a fixed rate (15 a
//   second) and glides the object between them; it ends after the last record.
//
// Positions and angles are local to the object's parent: a record's x is added
// to the origin, its y subtracted (the data's y grows downward), the object's z
// stays; its rotation r (degrees, clockwise) becomes the angle -r. Loading with
// offsetByFirstFrame moves the origin so that the first positioned record (or
// record 0, for a kind that aligns by it) lands where the object stands.
//
// A record's subframe stops every part of the body but its shadow (which stays
// on the ground); a body that auto-orients first faces the way the record moved
// it from where it stood before the record.
//
// Contracts beyond the recording itself:
// - The commands of a synced animation belong to that play only: they go when
//   it ends, when the same player starts again or lets its body go, and when
//   the prop turns out to have been sent to another range meanwhile; none of them
//   later moves an object the player no longer plays on.
// - The completion callback of a synced play is kept even when no record fits
//   in the prop's range, so the caller always hears the end.
// - A glide measures its steps from the animation's start (not from game time
//   0), and two steps at one moment glide over the driver's interval, so a
//   stepped animation always ends.
// - A set or animation that the data lacks (or one without records) is named in
//   an error; the play then moves nothing and still ends (its callback comes).
//
// CustomWumbelinAnimationSync and the puzzles' players derive from it and add
// what their body kind needs (its record, its data, its name in the log).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/CustomAnimationSync.h"
#include "platform/object/Math.h"
#include "platform/object/Object.h"

namespace wbn {

class CustomWumbelinAnimations;
class MultipartBodyController;
class WumbelinAnimation;

class CustomBodyAnimationSync : public CustomAnimationSync,
                                public std::enable_shared_from_this<CustomBodyAnimationSync> {
public:
    // Plays on the body and its object; none lets both go.
    void SetSyncedBody(MultipartBodyController* body);
    void SetSyncedObject(platform::GameObject* go) override;
    void ClearSyncedWumbelinController() override;
    void SetAnimationController(EntityAnimationController* animationController) override;
    // The end label is name + "_end" when endName is empty.
    void SetAnimationBeginFrameName(const std::string& name, const std::string& endName) override;
    MultipartBodyController* Body() const;
    // Whether a record faces the body the way it moves (on unless a caller turns it off).
    void SetAutoOrientBody(bool autoOrient) { autoOrient_ = autoOrient; }

    // Takes the animation of the set from the data and prepares the placement.
    void LoadAnimation(std::shared_ptr<const CustomWumbelinAnimations> animationData,
                       const std::string& animationSetName, const std::string& animationName,
                       bool offsetByFirstFrame);
    void SyncAndPlay(std::function<void()> callback) override;
    void SyncAnimationComplete();
    bool ManualAdvance(bool willLerp) override;
    // Stops every part of the body but its shadow on the subframe, facing it first when it auto-orients.
    void UpdateSubframesForBody(int subframeNumber);
    void PlayFrameAudio(const std::string& audioPath) override;
    bool UpdateForLerp() override;
    void FinalizePlacement() override;

    // The animation loaded, none before (or when the data lacked it).
    const WumbelinAnimation* Animation() const { return _frameDataStream.get(); }
    const std::string& BeginFrameName() const { return _animationBeginFrameName; }
    const std::string& EndFrameName() const { return _animationEndFrameName; }
    platform::Vector3 AnimationStartOffset() const { return _animationStartOffset; }
    int FrameOffset() const { return _frameOffset; }
    int ControllersAnimationEndFrame() const { return controllersAnimationEndFrame; }
    // Clip frames that still hold a command of the synced play running now.
    const std::vector<int>& ScheduledFrames() const { return scheduled_; }

protected:
    // `kind` names the animation in log lines ("frame-data animation"); `alignByRecordZero` offsets a
    // load by record 0 whatever it holds, instead of by the first positioned record.
    explicit CustomBodyAnimationSync(std::string kind = "frame-data animation", bool alignByRecordZero = false)
        : kind_(std::move(kind)), alignByRecordZero_(alignByRecordZero) {}
    // What a body kind does once a synced play has ended, before the caller hears it.
    virtual void BodyAnimationComplete() {}

private:
    struct FrameCommand;

    platform::Transform* Controlled() const;
    void RunRecord(std::size_t record, int clipFrame, unsigned play);
    void RemovePendingCommands();
    bool PropStillPlaysOurRange() const;
    void Place(const platform::Vector3& position, float angle);
    platform::Vector3 RecordPosition(std::size_t record) const;
    platform::Vector3 StartOffset(const platform::Vector3& here) const;

    std::string kind_;
    bool alignByRecordZero_ = false;
    std::string _animationBeginFrameName;
    std::string _animationEndFrameName;
    bool _looping = false;
    platform::Ref<EntityAnimationController> _animationController;
    platform::Ref<MultipartBodyController> _bodyToControl;
    bool autoOrient_ = true;
    platform::Ref<platform::GameObject> _objectToControl;
    platform::Vector3 _animationStartOffset{0, 0, 0};
    int _frameOffset = 0;
    std::shared_ptr<const WumbelinAnimation> _frameDataStream;
    std::size_t _currentFrame = 0;
    double lastTime = 0;
    double lastDeltaTime = 0;
    platform::Vector3 lastPosition{0, 0, 0};
    platform::Vector3 lastRotation{0, 0, 0};
    platform::Vector3 nextPosition{0, 0, 0};
    platform::Vector3 nextRotation{0, 0, 0};
    std::function<void()> _callback;
    int controllersAnimationEndFrame = 0;

    unsigned play_ = 0;           // counts synced plays; a command of an older play does nothing
    std::vector<int> scheduled_;  // clip frames holding a command of the current play
    int propStart_ = -1, propEnd_ = -1;  // the range the prop watched when the play began
};

}  // namespace wbn
