#pragma once
// The window build's sound device: SDL2_mixer. Kept free of SDL headers so that
// the app can include it.
#include <memory>
#include <optional>

#include "platform/audio/AudioDevice.h"

namespace wbn::platform::sdl {

// Opens the sound device. When none opens the log says so (once per run) and a
// silent device is returned instead: the game goes on with the same timing.
std::unique_ptr<AudioDevice> CreateAudioDevice();

// Installs CreateAudioDevice()'s device as the current one; true when it makes sound.
bool InstallAudioDevice();

// Seconds of sound in a clip's file as this device decodes it for playing (at the device's rate);
// none when `device` is not one of CreateAudioDevice()'s sounding devices or the file does not decode.
// What it decoded is freed again. For checking the game's sound files.
[[nodiscard]] std::optional<double> DecodedLength(AudioDevice& device, AudioClip& clip);
// The largest sample of a clip's file as this device decodes it for playing, as a fraction of full
// scale (1: a sample at full scale); none as for DecodedLength, or when the device does not play
// 16-bit samples. What it decoded is freed again.
[[nodiscard]] std::optional<float> DecodedPeak(AudioDevice& device, AudioClip& clip);

}  // namespace wbn::platform::sdl
