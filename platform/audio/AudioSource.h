#pragma once
// A sound player on a scene object. It plays its clip on the current audio
// device and keeps the clip's timing itself, in real (unscaled) seconds: a
// sound goes on while the game's time scale is 0, and the timing is the same
// whether or not anything is heard. Many sources play at once.
//
// Completion of a one-shot, as the game waits for it, is a wait of the clip's
// length in game time (Seconds(clip->length)); `isPlaying` says whether the
// sound itself still runs.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/object/Object.h"

namespace wbn::platform {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;   // 0..1; changes reach a playing sound within the frame
    bool loop = false;  // may change while playing
    bool mute = false;

    // Plays the clip from its beginning (restarting it when it plays).
    void Play();
    void Stop();
    // Holds the sound where it is; UnPause goes on from there.
    void Pause();
    void UnPause();
    void Resume() { UnPause(); }

    // The clip is sounding: started, not stopped, not paused, not past its end (unless looping).
    bool isPlaying() const;
    bool isPaused() const { return state_ == State::Paused; }
    // Seconds into the clip.
    double time() const;
    // The device voice, 0 when none plays.
    int voice() const { return voice_; }

    void OnDisable() override;
    void OnDestroy() override;

    // The engine's audio step: ends finished sounds and passes volume changes on.
    void Tick();

private:
    enum class State { Stopped, Playing, Paused };
    double Position() const;
    float EffectiveVolume() const;
    void StartVoice();
    void StopVoice();

    State state_ = State::Stopped;
    double startedAt_ = 0;  // unscaled time at which the clip's position was 0
    double pausedAt_ = 0;   // position held while paused
    int voice_ = 0;
    bool voiceLoops_ = false;
    float appliedVolume_ = -1;
    std::shared_ptr<AudioClip> playing_;  // the clip the voice plays
};

}  // namespace wbn::platform
