#pragma once
// One-shot sounds by resource path (narration, voices, puzzle sounds). Each
// one-shot is a child object that waits for its clip's length of game time,
// then frees the clip and removes itself; its completion callback runs when
// its object goes. With sound effects off it still plays, at volume 0, so that
// every completion comes at the clip's end. A spoken one-shot is heard in the
// player's language: in Spanish where the sound has a Spanish voice
// (AudioClip::SpokenPath); its caption is keyed by the path asked for.
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/object/Object.h"
#include "platform/object/Routine.h"

namespace wbn {

class SecondaryAudioSource : public platform::Component {
public:
    std::function<void()> action;  // completion, run when the one-shot's object is destroyed
    float timeOut = 0;             // the clip's length

    void PlayClip(std::shared_ptr<platform::AudioClip> clip, float volume, std::function<void()> callback);
    // Removes the one-shot now; its completion then runs.
    void DestroySource();
    void RemoveCallback() { action = nullptr; }
    void OnDestroy() override;

private:
    platform::Routine EndOfClip();
    std::shared_ptr<platform::AudioClip> _clip;
};

class SecondaryAudioController : public platform::Component {
public:
    static SecondaryAudioController* Instance() { return _instance; }
    static inline float volume = 1;

    void Start() override;
    void OnDestroy() override;

    static SecondaryAudioSource* PlayResource(const std::string& resourceURI, std::function<void()> callbackOnComplete,
                                              const std::string& bundle = "");
    static SecondaryAudioSource* PlayClip(std::shared_ptr<platform::AudioClip> clip, std::function<void()> callback);
    // Every one-shot goes; their completions run only when doCallback. The caption goes too.
    static void StopAll(bool doCallback);
    // Developer check with no caller in the game: two chains of two sounds each.
    void TestPlayback();

private:
    static inline SecondaryAudioController* _instance = nullptr;
};

}  // namespace wbn
