/*
 * Holds the one device that sounds play on and implements the device that plays nothing. The
 * silent device keeps a list of voices, which Play adds to and Stop and Release take from. It has
 * no clock, so a voice that is not looping also stays listed until its owner stops it.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"

namespace wbn::platform {

namespace {
// Created on first use, so a device exists however early the first caller comes.
std::unique_ptr<AudioDevice>& CurrentSlot() {
    static std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
    return device;
}
}  // namespace

AudioDevice& AudioDevice::Current() { return *CurrentSlot(); }

std::unique_ptr<AudioDevice> AudioDevice::SetCurrent(std::unique_ptr<AudioDevice> device) {
    auto old = std::move(CurrentSlot());
    // The slot is refilled at once, because Current() dereferences it unchecked. The old device
    // lives on in the returned pointer; dropping that destroys it.
    CurrentSlot() = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
    return old;
}

int SilentAudioDevice::Play(AudioClip& clip, float volume, bool loop) {
    Voice v;
    // Numbers start at 1 and are not reused after a stop, so 0 can mean no voice and an old number
    // finds nothing.
    v.id = next_++;
    v.clip = clip.path.empty() ? clip.name : clip.path;
    v.volume = volume;
    v.loop = loop;
    live_.push_back(std::move(v));
    return live_.back().id;
}

// The pointer leads into the vector and is good only until a voice is added or removed.
SilentAudioDevice::Voice* SilentAudioDevice::Find(int id) {
    for (auto& v : live_)
        if (v.id == id) return &v;
    return nullptr;
}

const SilentAudioDevice::Voice* SilentAudioDevice::FindVoice(int id) const {
    for (auto& v : live_)
        if (v.id == id) return &v;
    return nullptr;
}

void SilentAudioDevice::Stop(int voice) {
    live_.erase(std::remove_if(live_.begin(), live_.end(), [voice](const Voice& v) { return v.id == voice; }),
                live_.end());
}
void SilentAudioDevice::Pause(int voice) {
    if (auto* v = Find(voice)) v->paused = true;
}
void SilentAudioDevice::Resume(int voice) {
    if (auto* v = Find(voice)) v->paused = false;
}
void SilentAudioDevice::SetVolume(int voice, float volume) {
    if (auto* v = Find(voice)) v->volume = volume;
}
void SilentAudioDevice::Release(AudioClip& clip) {
    const std::string key = clip.path.empty() ? clip.name : clip.path;
    // Voices are matched by path or name, not by object, so two clips sharing a key are stopped
    // together.
    live_.erase(std::remove_if(live_.begin(), live_.end(), [&key](const Voice& v) { return v.clip == key; }),
                live_.end());
    clip.deviceData.reset();
}

}  // namespace wbn::platform
