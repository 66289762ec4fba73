#pragma once
// Plays a prop's whole clip, from its first frame to its last, once or
// looping. Asked for as "frame 0 to the frame count", which in the clip
// player's numbering (frames from 1) is frame 1 to the last frame.
#include "actors/EntityAnimationController.h"

namespace wbn {

inline void PlayWholeClip(EntityAnimationController* prop, bool looping) {
    if (!prop) return;
    platform::MovieClip* clip = prop->Clip();
    if (!clip) return;
    prop->GoToAndPlayByIndex(0, clip->totalFrames(), looping);
}

}  // namespace wbn
