#pragma once
// The clip sound manager's output on the engine's audio: sounds are AudioClips
// loaded by resource path, each played on an AudioSource of its own under a
// kept object "ClipSounds"; a sound's end is reported when its source has
// stopped (its clip's length in real seconds, or when the manager stops it), and
// its object then goes.
//
// Installed on each engine at start-up:
//   ClipSoundManager::Instance().SetOutput(ClipAudioOutput());
#include "platform/clips/ClipSoundManager.h"

namespace wbn::platform {

ClipSoundOutput ClipAudioOutput();

}  // namespace wbn::platform
