/*
 * Plays clip sounds through three callbacks, load, play and stop, that share one list of voices
 * per engine. Play adds a voice, stop only silences its source, and Step, run each frame, removes
 * voices that no longer play and calls their end callbacks. Because removal happens in Step alone,
 * a stopped sound and one that ran out are reported the same way.
 */
#include "platform/clips/ClipAudioOutput.h"

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Engine.h"
#include "platform/object/EngineLocal.h"
#include "platform/object/Resources.h"

namespace wbn::platform {

namespace {

// The sounds playing in one engine; checked once a frame after the audio step.
struct ClipVoices {
    Engine* engine = nullptr;
    Ref<GameObject> holder;
    struct Voice {
        ClipSoundVoice id;
        Ref<AudioSource> source;
        std::function<void()> ended;
    };
    std::vector<Voice> voices;

    // The lambda holds a shared pointer to this object, so the voices live as long as the system
    // that steps them.
    void Install(Engine& e, const std::shared_ptr<ClipVoices>& self) {
        e.AddSystem(FramePhase::LateSystems, [self] { self->Step(); }, 100);
    }

    void Step() {
        // The callbacks wait until the loop is over: one that starts a sound appends to `voices`,
        // which could invalidate the iterator.
        std::vector<std::function<void()>> done;
        for (auto it = voices.begin(); it != voices.end();) {
            // A source that no longer exists counts as ended, so its callback still runs.
            AudioSource* s = it->source.get();
            if (s && s->isPlaying()) {
                ++it;
                continue;
            }
            if (s) Destroy(s->gameObject());
            done.push_back(std::move(it->ended));
            it = voices.erase(it);
        }
        for (auto& f : done) f();  // may start new sounds
    }
};

}  // namespace

ClipSoundOutput ClipAudioOutput() {
    ClipSoundOutput out;
    out.load = [](const std::string& path) -> std::shared_ptr<void> { return Resources::Load<AudioClip>(path); };
    // When this returns false no voice was added, and `ended` will not be called.
    out.play = [](const std::shared_ptr<void>& sound, float volume, ClipSoundVoice id, std::function<void()> ended) {
        auto* v = EngineLocal<ClipVoices>::Get();
        if (!v || !sound) return false;
        // Made with the first sound, and again if the object has gone since.
        if (!v->holder) {
            GameObject* h = GameObject::Create("ClipSounds");
            DontDestroyOnLoad(h);
            v->holder = h;
        }
        // The cast is unchecked: `sound` must be what `load` above returned.
        auto clip = std::static_pointer_cast<AudioClip>(sound);
        GameObject* go = GameObject::Create(clip->name, v->holder->transform());
        auto* source = go->AddComponent<AudioSource>();
        source->clip = clip;
        source->volume = volume;
        source->Play();
        v->voices.push_back({id, source, std::move(ended)});
        return true;
    };
    // The source stops now; the audio step lets its object go and reports the end.
    out.stop = [](ClipSoundVoice id) {
        auto* v = EngineLocal<ClipVoices>::Peek();
        if (!v) return;
        for (auto& voice : v->voices)
            if (voice.id == id)
                if (AudioSource* s = voice.source.get()) s->Stop();
    };
    return out;
}

}  // namespace wbn::platform
