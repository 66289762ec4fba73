#pragma once
// One of the two rope bridges: its clip (the bridge, its stone face and the six
// pegs that hold it) and one frame-data sync that carries a creature with the
// clip. Bridge 1 and face 1 are the lower ones, bridge 2 and face 2 the upper.
//
// - Peg animations: each face loses one peg per mistake; PlayFace1PegAnimation
//   and PlayFace2PegAnimation play "face1_peg"/"face2_peg" + peg to its "_end"
//   label. With a creature on the sync, the creature is thrown back with the
//   clip by one of the face's two recorded failures ("bridge1_failure1/2" or
//   "bridge2_failure1/2" of its feet's set), drawn at random each time.
// - A peg outside 1 to 6 is an error: it is logged and held to 1 to 6, so that
//   the creature is still carried off and onDone still comes.
// - The collapse plays "bridges_collapse" without any creature.
// - A crossing is stepped at 15 frames a second from a sync of its own, apart
//   from the clip, which does not move.
#include <memory>
#include <string>
#include <vector>

#include "actors/EntityAnimationController.h"
#include "actors/SortedEntityAnimationController.h"

namespace wbn {

class CustomWumbelinAnimationSync;
class WumbelinController;

enum class BridgeAnimationFrames : int {
    None = -1,
    Face1_Peg1 = 0,
    Face2_Peg1 = 12,
    Bridges_Collapse = 24,
    Bridges_Collapse_End = 25,
};

enum class WumbelinBridgeAnimations : int {
    Bridge1_Success = 0,
    Bridge1_Failure1 = 1,
    Bridge1_Failure2 = 2,
    Bridge2_Success = 3,
    Bridge2_Failure1 = 4,
    Bridge2_Failure2 = 5,
};

class BridgeAnimationController : public SortedEntityAnimationController {
public:
    static constexpr int PEG_COUNT = 6;
    static constexpr int CROSSING_FPS = 15;

    // Editor-set: the sync whose clip is this bridge's clip.
    std::shared_ptr<CustomWumbelinAnimationSync> _customWumbelinAnimationSync;
    std::vector<std::string> _animationSetNames{"wbn_ZodidivoZavidi_wheels", "wbn_ZodidivoZavidi_propeller",
                                                "wbn_ZodidivoZavidi_spring", "wbn_ZodidivoZavidi_shoes",
                                                "wbn_ZodidivoZavidi_skates"};
    std::vector<std::string> _wumbelinBridgeAnimations{"bridge1_success", "bridge1_failure1", "bridge1_failure2",
                                                       "bridge2_success", "bridge2_failure1", "bridge2_failure2"};
    // Clip labels by BridgeAnimationFrames index: face1_peg1, face1_peg1_end, ..., bridges_collapse_end.
    std::vector<std::string> _animationFrameLabels = DefaultFrameLabels();

    static std::vector<std::string> DefaultFrameLabels();

    // Plays the labelled range from startFrame to endFrame (-1: no end label) once, carrying the
    // synced creature with it when there is one; onDone at the end.
    void PlayAnimation(int startFrame, int endFrame, ClipCallback onDone);
    void PlayFace1PegAnimation(int peg, ClipCallback onDone);
    void PlayFace2PegAnimation(int peg, ClipCallback onDone);
    void PlayBridgesCollapseAnimation(ClipCallback onDone);
    void PlayUpperBridgeWumbelinCrossAnimation(WumbelinController* wc, ClipCallback onDone);
    void PlayLowerBridgeWumbelinCrossAnimation(WumbelinController* wc, ClipCallback onDone);

    void SyncWumbelinToBridge(WumbelinController* wc);
    void ClearSyncedWumbelin();
    // The frame-data set for a feet trait; "" (with an error) for one outside 0 to 4.
    std::string GetAnimationSetFromFoot(int feet) const;
    // Playing, or stopped on its range's last frame with the range's end (and its callback) still
    // to come in this frame's step. The puzzle waits for this, not for the clip alone, so that it
    // never starts a new range (the collapse) over the callback of one that has just ended.
    bool AnimationRunning() const { return IsPlaying() || endFrame() != -1; }
    void SetSyncAnimationName(const std::string& label);
    void GotoFrame(int frame);

private:
    void PlayPegAnimation(int face, int peg, ClipCallback onDone);
    void PlayCrossing(WumbelinController* wc, WumbelinBridgeAnimations animation, ClipCallback onDone);
    std::string LabelAt(int frame) const;
};

}  // namespace wbn
