#pragma once
// Where sounds are heard. The game's sources keep their own timing (a clip's
// length in real seconds), so a device only has to make the sound: the
// headless device, and the window build's fallback when no sound device
// opens, make none and the game runs on with the same timing.
#include <memory>
#include <string>
#include <vector>

namespace wbn::platform {

class AudioClip;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string Name() const = 0;
    // True when nothing is heard (timing only).
    virtual bool IsSilent() const = 0;

    // Starts the clip from its beginning on a voice of its own. Returns the voice (> 0), or 0
    // when this clip cannot be heard (the source still runs its timing).
    virtual int Play(AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // Frees what the device decoded for this clip (stopping its voices).
    virtual void Release(AudioClip& clip) = 0;

    // The device the game plays on: silent until a backend installs another.
    static AudioDevice& Current();
    // Installs a device; none installs a silent one. Returns the previous device.
    static std::unique_ptr<AudioDevice> SetCurrent(std::unique_ptr<AudioDevice> device);
};

// Plays nothing. It knows the voices that play now and forgets a voice once it stops: it is
// also the window build's device when no sound device opens, through runs of many thousands
// of sounds.
class SilentAudioDevice : public AudioDevice {
public:
    struct Voice {
        int id = 0;
        std::string clip;  // the clip's resource path, or its name
        float volume = 1;
        bool loop = false;
        bool paused = false;
    };

    std::string Name() const override { return "silent"; }
    bool IsSilent() const override { return true; }
    int Play(AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    void Release(AudioClip& clip) override;

    // A voice that plays now; none once it has stopped.
    const Voice* FindVoice(int id) const;
    int ActiveVoiceCount() const { return static_cast<int>(live_.size()); }

private:
    Voice* Find(int id);
    std::vector<Voice> live_;
    int next_ = 1;
};

}  // namespace wbn::platform
