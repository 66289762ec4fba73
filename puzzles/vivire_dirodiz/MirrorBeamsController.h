#pragma once
// The mirror machine's beams: the face beam that carries a creature's picture
// to its platform (frames 1 to 15), and the big beam of a verdict, three clips
// of 32 frames played together (platform, over, background), whose platform
// clip calls the halfway callback at its frame 25 (the crystal then rises or
// sinks) and the completion callback at its end (the cart then rides).
#include <functional>

#include "platform/object/Object.h"

namespace wbn {

class SortedEntityAnimationController;

class MirrorBeamsController : public platform::Component {
public:
    static constexpr int FACE_BEAM_LAST_FRAME = 15;
    static constexpr int BIG_BEAM_LAST_FRAME = 32;
    static constexpr int BIG_BEAM_HALFWAY_FRAME = 25;

    // Editor-set.
    platform::Ref<SortedEntityAnimationController> _faceBeamAnimation;
    platform::Ref<SortedEntityAnimationController> _platformBeam;
    platform::Ref<SortedEntityAnimationController> _overBeam;
    platform::Ref<SortedEntityAnimationController> _backgroundBeam;

    void PlayFaceBeamAnimation(std::function<void()> callback);
    void PlayBigBeamAnimation(std::function<void()> halfwayCallback, std::function<void()> completeCallback);
};

}  // namespace wbn
