#pragma once
// A silent sound device for tests that remembers every voice it was asked for,
// stopped ones too (the game's silent device forgets a voice once it stops).
// Install it with AudioDevice::SetCurrent for the life of a test.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

namespace wbn::testing {

class RecordingAudioDevice : public platform::SilentAudioDevice {
public:
    // What the silent device knows of a playing voice, kept after it stops.
    struct Voice : SilentAudioDevice::Voice {
        bool stopped = false;
    };
    int Play(platform::AudioClip& clip, float volume, bool loop) override {
        const int id = SilentAudioDevice::Play(clip, volume, loop);
        Voice v;
        static_cast<SilentAudioDevice::Voice&>(v) = *SilentAudioDevice::FindVoice(id);
        voices_.push_back(std::move(v));
        return id;
    }
    void Stop(int voice) override {
        SilentAudioDevice::Stop(voice);
        if (auto* v = Find(voice)) v->stopped = true;
    }
    void Pause(int voice) override {
        SilentAudioDevice::Pause(voice);
        if (auto* v = Find(voice)) v->paused = true;
    }
    void Resume(int voice) override {
        SilentAudioDevice::Resume(voice);
        if (auto* v = Find(voice)) v->paused = false;
    }
    void SetVolume(int voice, float volume) override {
        SilentAudioDevice::SetVolume(voice, volume);
        if (auto* v = Find(voice)) v->volume = volume;
    }
    void Release(platform::AudioClip& clip) override {
        for (auto& v : voices_)
            if (SilentAudioDevice::FindVoice(v.id) && v.clip == (clip.path.empty() ? clip.name : clip.path))
                v.stopped = true;
        SilentAudioDevice::Release(clip);
    }
    // Every voice started, in order.
    const std::vector<Voice>& voices() const { return voices_; }
    const Voice* FindVoice(int id) const {
        for (auto& v : voices_)
            if (v.id == id) return &v;
        return nullptr;
    }

private:
    Voice* Find(int id) {
        for (auto& v : voices_)
            if (v.id == id) return &v;
        return nullptr;
    }
    std::vector<Voice> voices_;
};

// Installs a recording device for its own life, then puts the previous one back.
class ScopedRecordingDevice {
public:
    ScopedRecordingDevice() {
        auto d = std::make_unique<RecordingAudioDevice>();
        device_ = d.get();
        previous_ = platform::AudioDevice::SetCurrent(std::move(d));
    }
    ~ScopedRecordingDevice() { platform::AudioDevice::SetCurrent(std::move(previous_)); }
    ScopedRecordingDevice(const ScopedRecordingDevice&) = delete;
    ScopedRecordingDevice& operator=(const ScopedRecordingDevice&) = delete;
    RecordingAudioDevice& operator*() const { return *device_; }
    RecordingAudioDevice* operator->() const { return device_; }

private:
    RecordingAudioDevice* device_ = nullptr;
    std::unique_ptr<platform::AudioDevice> previous_;
};

}  // namespace wbn::testing
