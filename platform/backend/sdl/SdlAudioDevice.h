#pragma once
// The window build's sound device: SDL2_mixer. Kept free of SDL headers so that
// the app can include it.
#include <memory>

#include "platform/audio/AudioDevice.h"

namespace wbn::platform::sdl {

// Opens the sound device. When none opens the log says so (once per run) and a
// silent device is returned instead: the game goes on with the same timing.
std::unique_ptr<AudioDevice> CreateAudioDevice();

// Installs CreateAudioDevice()'s device as the current one; true when it makes sound.
bool InstallAudioDevice();

}  // namespace wbn::platform::sdl
