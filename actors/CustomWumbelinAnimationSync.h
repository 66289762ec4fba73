#pragma once
// Plays a recorded frame-data animation (CustomWumbelinAnimations.h) on a
// Wumbelin, or on any scene object, in one of two ways:
//
// - Synced to a prop clip: every record becomes a frame command on the prop's
//   clip controller at clip frame begin-label + record frame - 1 (none past the
//   end label), and the prop plays its labelled range once; the range's end
//   ends the animation. Each command places the object, shows the record's
//   subframe on the creature's six parts, plays its sound, raises its clip
//   event on the prop clip, and removes itself.
// - Stepped: CustomAnimationUpdate steps the records at a fixed rate (15 a
//   second) and glides the object between them; it ends after the last record.
//
// Positions and angles are local to the object's parent: a record's x is added
// to the origin, its y subtracted (the data's y grows downward), the object's z
// stays; its rotation r (degrees, clockwise) becomes the angle -r. Loading with
// offsetByFirstFrame moves the origin so that the first positioned record lands
// where the object stands.
//
// Contracts beyond the recording itself:
// - The commands of a synced animation belong to that play only: they go when
//   it ends, when the same player starts again or lets its creature go, and when
//   the prop turns out to have been sent to another range meanwhile; none of them
//   later moves an object the player no longer plays on.
// - The completion callback of a synced play is kept even when no record fits
//   in the prop's range, so the caller always hears the end.
// - A glide measures its steps from the animation's start (not from game time
//   0), and two steps at one moment glide over the driver's interval, so a
//   stepped animation always ends.
// - A set or animation that the data lacks is named in an error; the play then
//   moves nothing and still ends (its callback comes).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/CustomAnimationSync.h"
#include "platform/object/Math.h"
#include "platform/object/Object.h"

namespace wbn {

class CustomWumbelinAnimations;
class WumbelinAnimation;
class WumbelinController;

class CustomWumbelinAnimationSync : public CustomAnimationSync,
                                    public std::enable_shared_from_this<CustomWumbelinAnimationSync> {
public:
    static std::shared_ptr<CustomWumbelinAnimationSync> Create() {
        return std::make_shared<CustomWumbelinAnimationSync>();
    }

    void SetSyncedWumbelinController(WumbelinController* wc);
    void SetSyncedObject(platform::GameObject* go) override;
    void ClearSyncedWumbelinController() override;
    void SetAutoOrientWumbelin(bool autoOrient) { _autoOrientWumbelin = autoOrient; }
    void SetAnimationController(EntityAnimationController* animationController) override;
    // The end label is name + "_end" when endName is empty.
    void SetAnimationBeginFrameName(const std::string& name, const std::string& endName) override;
    WumbelinController* Wumbelin() const;
    // The feet trait of the creature's record; -1 without a creature.
    int GetSyncedWumbelinFootValue() const;

    // Takes the animation of the set from the data (the module's shared asset when none is given)
    // and prepares the placement.
    void LoadDataForAnimation(const std::string& animationSetName, const std::string& animationName,
                              bool offsetByFirstFrame, std::shared_ptr<const CustomWumbelinAnimations> animationData);
    void SyncAndPlay(std::function<void()> callback) override;
    void SyncAnimationComplete();
    bool ManualAdvance(bool willLerp) override;
    void UpdateSubframesForWumbelinBody(int subframeNumber);
    void PlayFrameAudio(const std::string& audioPath) override;
    bool UpdateForLerp() override;
    void FinalizePlacement() override;

    // The animation loaded, none before (or when the data lacked it).
    const WumbelinAnimation* Animation() const { return _frameDataStream.get(); }
    platform::Vector3 AnimationStartOffset() const { return _animationStartOffset; }
    int FrameOffset() const { return _frameOffset; }
    int ControllersAnimationEndFrame() const { return controllersAnimationEndFrame; }
    // Clip frames that still hold a command of the synced play running now.
    const std::vector<int>& ScheduledFrames() const { return scheduled_; }

private:
    struct FrameCommand;

    platform::Transform* Controlled() const;
    void RunRecord(std::size_t record, int clipFrame, unsigned play);
    void RemovePendingCommands();
    bool PropStillPlaysOurRange() const;
    void Place(const platform::Vector3& position, float angle);
    platform::Vector3 RecordPosition(std::size_t record) const;

    std::string _animationBeginFrameName;
    std::string _animationEndFrameName;
    bool _looping = false;
    platform::Ref<EntityAnimationController> _animationController;
    platform::Ref<WumbelinController> _wumbelinToControl;
    bool _autoOrientWumbelin = true;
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
