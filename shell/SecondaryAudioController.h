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
#include "shell/SingleInstance.h"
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

class SecondaryAudioController : public SingleInstance<SecondaryAudioController> {
public:
    static inline float volume = 1;

    void Start() override;

    // The completion callback belongs to `owner` (none: the active module, when there is one):
    // once its owner is destroyed, or going, the callback is dropped, so that a sound ending
    // while its module is being unloaded never calls into the module. A missing clip calls
    // the callback at once.
    static SecondaryAudioSource* PlayResource(const std::string& resourceURI, std::function<void()> callbackOnComplete,
                                              const std::string& bundle = "",
                                              const platform::Component* owner = nullptr);
    static SecondaryAudioSource* PlayClip(std::shared_ptr<platform::AudioClip> clip, std::function<void()> callback,
                                          const platform::Component* owner = nullptr);
    // The file a sound plays from: its voice in the player's language, where it has one. Clip
    // sounds (a character's spoken lines) choose their voice the same way.
    static std::string VoicePath(const std::string& resourceURI);
    // Every one-shot goes; their completions run only when doCallback. The caption goes too.
    static void StopAll(bool doCallback);
    // Developer check with no caller in the game: two chains of two sounds each.
    void TestPlayback();

private:
    static std::function<void()> TieToOwner(std::function<void()> callback, const platform::Component* owner);
    static SecondaryAudioSource* MakeOneShot(std::shared_ptr<platform::AudioClip> clip, std::function<void()> callback);

private:
};

}  // namespace wbn
