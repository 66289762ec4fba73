#pragma once
// Plays one music clip at a time on its audio source, while the player's music is on.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/object/Object.h"
#include "shell/SingleInstance.h"

namespace wbn {

class MusicController : public SingleInstance<MusicController> {
public:

    void Start() override;

    // Only with a player loaded whose music is on; a missing clip does nothing.
    void PlayMusic(const std::string& resourcePath, const std::string& bundle = "");
    void StopMusic();
    void Pause();
    void Resume();
    platform::AudioSource* GetAudioSource() const { return _source; }

    float _volume = 1;

private:
    platform::AudioSource* _source = nullptr;
};

}  // namespace wbn
