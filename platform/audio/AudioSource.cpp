/*
 * Plays clips by the unscaled clock: a source stores the time at which its clip stood at 0 and
 * derives position and end from that, while the device voice merely follows. Starting a voice also
 * enters the source in the engine's list, whose step after LateUpdate calls Tick to end finished
 * sounds, wrap loops and pass on volume.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/object/Engine.h"
#include "platform/object/EngineLocal.h"
#include "platform/object/Time.h"

namespace wbn::platform {

namespace {

// Frame times are sums of fractions; a clip that ends on a frame boundary ends in that frame.
constexpr double kEpsilon = 1e-6;

// The sources that play, stepped once a frame after LateUpdate.
struct AudioSystem {
    Engine* engine = nullptr;
    std::vector<Ref<AudioSource>> sources;

    void Install(Engine& e, const std::shared_ptr<AudioSystem>& self) {
        e.AddSystem(FramePhase::LateSystems, [self] { self->Step(); });
    }
    void Add(AudioSource* s) {
        for (auto& r : sources)
            if (r.get() == s) return;
        sources.emplace_back(s);
    }
    void Step() {
        // Walks a copy, so that a source joining the list during a Tick cannot disturb the loop.
        auto list = sources;
        for (auto& r : list)
            if (AudioSource* s = r.get()) s->Tick();
        // Drops destroyed sources and those without a voice. A paused source keeps its voice and
        // its place; one the device cannot sound leaves, yet isPlaying() and time() still answer
        // from the clock.
        sources.erase(std::remove_if(sources.begin(), sources.end(),
                                     [](const Ref<AudioSource>& r) { return !r || r->voice() == 0; }),
                      sources.end());
    }
};

}  // namespace

double AudioSource::Position() const {
    switch (state_) {
        case State::Playing: return Time::unscaledTime - startedAt_;
        case State::Paused: return pausedAt_;
        default: return 0;
    }
}

float AudioSource::EffectiveVolume() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

double AudioSource::time() const {
    double pos = Position();
    double len = playing_ ? playing_->length : 0;
    if (len <= 0) return 0;
    // A 2-second loop at position 5 reports 1.
    if (loop) return std::fmod(pos, len);
    return std::min(pos, len);
}

bool AudioSource::isPlaying() const {
    if (state_ != State::Playing || !playing_) return false;
    // A one-shot reads as finished as soon as its time is up, even before Tick has stopped it. A
    // loop of length 0 never counts as playing.
    return loop ? playing_->length > 0 : Position() + kEpsilon < playing_->length;
}

void AudioSource::StartVoice() {
    // A restart must end the old voice first, or its number would be lost and it could no longer
    // be stopped.
    StopVoice();
    if (!playing_) return;
    appliedVolume_ = EffectiveVolume();
    voiceLoops_ = loop;
    voice_ = AudioDevice::Current().Play(*playing_, appliedVolume_, loop);
    // A voice of 0 means the device cannot sound this clip; the timing still runs.
    if (auto* sys = EngineLocal<AudioSystem>::Get()) sys->Add(this);
}

void AudioSource::StopVoice() {
    if (voice_) AudioDevice::Current().Stop(voice_);
    voice_ = 0;
}

void AudioSource::Play() {
    if (!clip) {
        Stop();
        return;
    }
    // Kept apart from `clip`, so assigning another clip does not affect the running sound until
    // the next Play().
    playing_ = clip;
    state_ = State::Playing;
    startedAt_ = Time::unscaledTime;
    StartVoice();
}

void AudioSource::Stop() {
    StopVoice();
    state_ = State::Stopped;
    pausedAt_ = 0;
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    // Must come before the state changes, since Position() goes by the state and would return the
    // old held value.
    pausedAt_ = Position();
    state_ = State::Paused;
    if (voice_) AudioDevice::Current().Pause(voice_);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    // Moves the start so that the pause does not count: held at 3 and resumed at clock 10, the
    // start becomes 7 and the position is 3 again.
    startedAt_ = Time::unscaledTime - pausedAt_;
    state_ = State::Playing;
    if (voice_) AudioDevice::Current().Resume(voice_);
}

void AudioSource::Tick() {
    // In a loop the start moves on by whole lengths: with length 2 and position 5 it moves by 4,
    // leaving 1. If `loop` is then turned off, the sound ends with the current pass.
    if (state_ != State::Playing || !playing_) return;
    double len = playing_->length;
    double pos = Position();
    if (!loop) {
        if (pos + kEpsilon >= len) {
            Stop();
            return;
        }
    } else if (len > 0 && pos + kEpsilon >= len) {
        // Keep the position within the clip; a voice started without looping starts again.
        startedAt_ += std::floor((pos + kEpsilon) / len) * len;
        if (!voiceLoops_) StartVoice();
    }
    float v = EffectiveVolume();
    // The device is called only when the volume really changed; muting arrives here as a volume of
    // 0.
    if (voice_ && v != appliedVolume_) {
        AudioDevice::Current().SetVolume(voice_, v);
        appliedVolume_ = v;
    }
}

// Disabling stops the sound rather than pausing it, so the position is lost.
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace wbn::platform
