#pragma once
// The props of a Dezuvur Azer launch: the catapult (its clip and the
// Wumbelins' recorded hop onto it and launch off it), the five hatches at the
// wall's foot, and the boulder a hatch fires onto the catapult.
//
// Contracts:
// - The recordings come from the sets "wbn_DezUvurAzer_<feet>" ("hopToCatapult",
//   "catapult") of the puzzle's frame-data asset, stepped at 15 frames a second;
//   their callback always comes (a missing recording moves nothing).
// - The catapult's label for launch number `platform` (0, 1, 2 of a series)
//   and boulder type b is catapult3, catapult2, catapult1 + "_boulder" + (b + 1):
//   the first launch of a series flips the front seat (seat 0), the next ones
//   the seats behind it.
// - The boulder's animation state machine takes the floats "FallValue"
//   (platform x 0.5: which seat it lands on) and "LaunchValue" (hatch x 0.25:
//   which hatch it leaves) and the trigger "Launch"; its clip's event
//   "LaunchFinished" at the landing runs the stored callback once. Its picture
//   is the clip's symbol "boulder", swapped to the boulder type's picture.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/EntityAnimationController.h"
#include "actors/SortedEntityAnimationController.h"
#include "platform/object/Object.h"

namespace wbn::platform {
class Animator;
}

namespace wbn {

class CustomWumbelinAnimations;
class WumbelinController;

class MudballCatapultController : public EntityAnimationController {
public:
    static constexpr const char* HOP_ANIMATION_NAME = "hopToCatapult";
    static constexpr const char* CATAPULT_ANIMATION_NAME = "catapult";
    static constexpr int CATAPULT_ONE_INDEX = 0;
    static constexpr int CATAPULT_TWO_INDEX = 3;
    static constexpr int CATAPULT_THREE_INDEX = 6;
    static constexpr int FRAMES_PER_SECOND = 15;

    const std::array<std::string, 5> _animationSetNames{"wbn_DezUvurAzer_wheels", "wbn_DezUvurAzer_propeller",
                                                        "wbn_DezUvurAzer_spring", "wbn_DezUvurAzer_shoes",
                                                        "wbn_DezUvurAzer_skates"};
    const std::array<std::string, 9> _catapultAnimationNames{
        "catapult1_boulder1", "catapult1_boulder2", "catapult1_boulder3", "catapult2_boulder1", "catapult2_boulder2",
        "catapult2_boulder3", "catapult3_boulder1", "catapult3_boulder2", "catapult3_boulder3"};

    // The recordings; none: the puzzle's (its controller's _customAnimations), else the module's.
    std::shared_ptr<const CustomWumbelinAnimations> _customAnimations;

    void InitMovieClip() override;
    // The set for a feet trait (the wheels' set for a trait outside 0..4).
    const std::string& GetAnimationSetFromFoot(int foot) const;
    // The label PlayCatapultAnimation plays.
    const std::string& CatapultLabel(int boulderType, int platform) const;
    void PlayCatapultAnimation(int boulderType, int platform);
    void PlayCrossAnimation(WumbelinController* view, std::function<void()> callback);
    void PlayLaunchAnimation(WumbelinController* view, int boulderType, int platform, std::function<void()> callback);
    // Reads the recordings of the feet sets of `feet` now (the puzzle calls it with its party's
    // feet while it loads), so that the first hop onto the catapult does not read them in its frame;
    // a set nobody's feet play is left unread.
    void ReadRecordingsAhead(const std::vector<int>& feet) const;

private:
    // The recordings played: ours, else the puzzle's, else the module's.
    std::shared_ptr<const CustomWumbelinAnimations> RecordingData() const;
    void PlayRecording(WumbelinController* view, const char* animation, bool offsetByFirstFrame,
                       std::function<void()> callback);
};

class MudballHatchController : public SortedEntityAnimationController {
public:
    static constexpr const char* HATCH_FIRE_SOUND = "swf/DezuvurAzer/audio/NETplateaucannon";
    const std::array<std::string, 5> _frameLabels{"hatch1", "hatch2", "hatch3", "hatch4", "hatch5"};

    void InitMovieClip() override;
    void PlayHatchAnimation(int hatch);
};

class DezuvurAzerBoulderController : public platform::Component {
public:
    static constexpr const char* FALL_ANIMATION_PARAMETER_NAME = "FallValue";
    static constexpr const char* LAUNCH_ANIMATION_PARAMETER_NAME = "LaunchValue";
    static constexpr const char* LAUNCH_TRIGGER_NAME = "Launch";
    static constexpr const char* LAUNCH_FINISHED_EVENT = "LaunchFinished";
    static constexpr const char* BOULDER_SYMBOL = "boulder";
    static constexpr float NUM_LAUNCH_ANIMATIONS = 5.0f;
    static constexpr float NUM_FALL_ANIMATIONS = 3.0f;

    // Editor-set: the three boulders' pictures.
    std::string _boulder1, _boulder2, _boulder3;

    void Start() override;
    void OnDestroy() override;
    void LaunchBoulder(int hatch, int platform, int boulderType, std::function<void()> callback);
    void LaunchFinished();
    platform::Animator* animator() const { return _animator.get(); }

private:
    void Listen();

    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::MovieClip> _clip;
    platform::EventToken finishedToken_ = 0;
    std::function<void()> _callback;
};

}  // namespace wbn
