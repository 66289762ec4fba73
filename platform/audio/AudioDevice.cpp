#include "platform/audio/AudioDevice.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"

namespace wbn::platform {

namespace {
std::unique_ptr<AudioDevice>& CurrentSlot() {
    static std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
    return device;
}
}  // namespace

AudioDevice& AudioDevice::Current() { return *CurrentSlot(); }

std::unique_ptr<AudioDevice> AudioDevice::SetCurrent(std::unique_ptr<AudioDevice> device) {
    auto old = std::move(CurrentSlot());
    CurrentSlot() = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
    return old;
}

int SilentAudioDevice::Play(AudioClip& clip, float volume, bool loop) {
    Voice v;
    v.id = next_++;
    v.clip = clip.path.empty() ? clip.name : clip.path;
    v.volume = volume;
    v.loop = loop;
    // A long run plays many thousands of sounds: forget finished voices now and then.
    if (voices_.size() >= 4096)
        voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& x) { return x.stopped; }),
                      voices_.end());
    voices_.push_back(v);
    return v.id;
}

SilentAudioDevice::Voice* SilentAudioDevice::Find(int id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const SilentAudioDevice::Voice* SilentAudioDevice::FindVoice(int id) const {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void SilentAudioDevice::Stop(int voice) {
    if (auto* v = Find(voice)) v->stopped = true;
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
    std::string key = clip.path.empty() ? clip.name : clip.path;
    for (auto& v : voices_)
        if (v.clip == key) v.stopped = true;
    clip.deviceData.reset();
}

int SilentAudioDevice::ActiveVoiceCount() const {
    int n = 0;
    for (auto& v : voices_)
        if (!v.stopped) ++n;
    return n;
}

}  // namespace wbn::platform
