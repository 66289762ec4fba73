#pragma once
// The window build's sound device: SDL2_mixer. Kept free of SDL headers so that
// the app can include it.
//
// The mixer plays a sound from its whole file decoded at the device's rate (some 170 KB a second
// of sound). A clip keeps its decoded sound while it lives; past a budget of decoded bytes the
// sounds played longest ago are freed (never one that plays or is paused now) and decode again
// when they are played next.
#include <cstddef>
#include <memory>
#include <optional>

#include "platform/audio/AudioDevice.h"

namespace wbn::platform::sdl {

// Opens the sound device. When none opens the log says so (once per run) and a
// silent device is returned instead: the game goes on with the same timing.
std::unique_ptr<AudioDevice> CreateAudioDevice();

// The bytes of decoded sound beyond which the longest unplayed sounds are freed.
inline constexpr std::size_t kDefaultDecodedBudget = std::size_t{24} << 20;

// Installs CreateAudioDevice()'s device as the current one; true when it makes sound.
bool InstallAudioDevice();

// Seconds of sound in a clip's file as this device decodes it for playing (at the device's rate);
// none when `device` is not one of CreateAudioDevice()'s sounding devices or the file does not decode.
// What it decoded is freed again. For checking the game's sound files.
[[nodiscard]] std::optional<double> DecodedLength(AudioDevice& device, AudioClip& clip);
// The bytes of decoded sound `device` keeps now; none when it is not one of CreateAudioDevice()'s
// sounding devices.
[[nodiscard]] std::optional<std::size_t> DecodedBytes(AudioDevice& device);
// Sets the decoded bytes kept (freeing down to it at once); false when `device` is not a sounding one.
bool SetDecodedBudget(AudioDevice& device, std::size_t bytes);
// The largest sample of a clip's file as this device decodes it for playing, as a fraction of full
// scale (1: a sample at full scale); none as for DecodedLength, or when the device does not play
// 16-bit samples. What it decoded is freed again.
[[nodiscard]] std::optional<float> DecodedPeak(AudioDevice& device, AudioClip& clip);

}  // namespace wbn::platform::sdl
