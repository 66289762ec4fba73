/*
 * Plays one-shot sounds and reports their end by destroying the object that played them.
 * PlayResource and PlayClip tie the callback to an owner, then MakeOneShot hangs a new object
 * under the controller and its SecondaryAudioSource plays the clip. The completion waits in that
 * source's action and is run from OnDestroy, so a clip's natural end, DestroySource and StopAll
 * share one way out. The static functions reach the controller through Instance(), and the volume
 * they share is set in Start.
 */
#include "shell/SecondaryAudioController.h"

#include "shell/DataManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Log.h"
#include "platform/object/Resources.h"
#include "platform/clips/ClipSoundManager.h"
#include "shell/MainController.h"
#include "shell/ModuleControllerBase.h"
#include "core/save/UserData.h"

namespace wbn {

using namespace platform;

// Any language but English picks the Spanish voice, where the sound has one.
std::string SecondaryAudioController::VoicePath(const std::string& resourceURI) {
    const DataManager* dm = DataManager::Instance();
    const bool spanish = dm && dm->CurrentLanguage() != Language::ENGLISH;
    return spanish ? AudioClip::SpokenPath(resourceURI, "es") : resourceURI;
}

void SecondaryAudioSource::PlayClip(std::shared_ptr<AudioClip> clip, float vol, std::function<void()> callback) {
    action = std::move(callback);
    _clip = clip;
    auto* source = GetComponent<AudioSource>();
    if (!source) source = gameObject()->AddComponent<AudioSource>();
    source->volume = vol;
    source->clip = clip;
    source->Play();
    // A null clip gives a wait of 0, so the object still goes and its completion still comes; a
    // clip of 2.5 seconds waits 2.5.
    timeOut = clip ? static_cast<float>(clip->length) : 0.0f;
    StartCoroutine(EndOfClip());
}

Routine SecondaryAudioSource::EndOfClip() {
    co_await Seconds(timeOut);
    if (_clip) _clip->UnloadAudioData();
    Destroy(gameObject());
}

void SecondaryAudioSource::DestroySource() { Destroy(gameObject()); }

void SecondaryAudioSource::OnDestroy() {
    // Taken out first so that a callback that stops sounds cannot run it twice.
    if (auto a = std::move(action)) {
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly
        // before the callback runs.
        action = nullptr;
        a();
    }
}

void SecondaryAudioController::Start() {
    volume = ClipSoundManager::Instance().masterVolume();
}

std::function<void()> SecondaryAudioController::TieToOwner(std::function<void()> callback, const Component* owner) {
    // An empty callback is passed on unwrapped: a wrapper would test as non-empty and then throw
    // when it called the empty function inside.
    if (!callback) return callback;
    if (!owner) {
        MainController* shell = MainController::Instance();
        owner = shell ? shell->ActiveModule() : nullptr;
    }
    if (!owner) return callback;
    return [life = owner->LifeToken(), owner, cb = std::move(callback)] {
        // The token is tested first because the raw owner pointer may be read only while the owner
        // still exists.
        if (life.expired() || owner->IsDestroying()) return;
        cb();
    };
}

SecondaryAudioSource* SecondaryAudioController::PlayResource(const std::string& resourceURI,
                                                             std::function<void()> callbackOnComplete,
                                                             const std::string& /*bundle*/, const Component* owner) {
    auto clip = Resources::Load<AudioClip>(VoicePath(resourceURI));
    if (!clip) {
        Log::Warning("Clip not found: " + resourceURI);
        if (callbackOnComplete) callbackOnComplete();
        return nullptr;
    }
    // Asked after the missing-clip return, so a sound that cannot play asks for no caption.
    MainController* shell = MainController::Instance();
    const bool captioned = shell && shell->CheckForClosedCaptioning(resourceURI);
    // The caption is the shell's and goes with the sound whoever owned the callback.
    std::function<void()> completion = TieToOwner(std::move(callbackOnComplete), owner);
    if (captioned) {
        completion = [cb = std::move(completion), resourceURI] {
            if (cb) cb();
            if (auto* s = MainController::Instance()) s->HideClosedCaptioning(resourceURI);
        };
    }
    return MakeOneShot(clip, std::move(completion));
}

SecondaryAudioSource* SecondaryAudioController::PlayClip(std::shared_ptr<AudioClip> clip, std::function<void()> callback,
                                                         const Component* owner) {
    return MakeOneShot(std::move(clip), TieToOwner(std::move(callback), owner));
}

SecondaryAudioSource* SecondaryAudioController::MakeOneShot(std::shared_ptr<AudioClip> clip,
                                                            std::function<void()> callback) {
    // StopAll searches below the controller's object, so this parent is what lets it find the
    // one-shot.
    Transform* parent = Instance() ? Instance()->transform() : nullptr;
    GameObject* go = GameObject::Create(clip ? clip->name : std::string("OneShot"), parent);
    go->AddComponent<AudioSource>();
    auto* src = go->AddComponent<SecondaryAudioSource>();
    float vol = volume;
    // Without a player there is no setting to read and the shared volume stands.
    if (auto* dm = DataManager::Instance(); dm && dm->CurrentUserData() && !dm->CurrentUserData()->sfx) vol = 0;
    src->PlayClip(std::move(clip), vol, std::move(callback));
    return src;
}

void SecondaryAudioController::StopAll(bool doCallback) {
    SecondaryAudioController* self = Instance();
    if (!self) return;
    for (auto* src : self->gameObject()->GetComponentsInChildren<SecondaryAudioSource>(true)) {
        if (src->IsDestroying()) continue;
        // Must come before Destroy, since OnDestroy runs whatever action still holds. This drops
        // the caption's removal too, as both sit in one completion; hence the separate call below.
        if (!doCallback) src->RemoveCallback();
        Destroy(src->gameObject());
    }
    if (auto* shell = MainController::Instance()) shell->HideClosedCaptioning("");
}

void SecondaryAudioController::TestPlayback() {
    PlayResource("swf/DovavOzav/audio/AR1BAD3", [] { PlayResource("swf/DovavOzav/audio/ARLIKES4", nullptr); });
    PlayResource("swf/DovavOzav/audio/AR1BAD2", [] { PlayResource("swf/DovavOzav/audio/ARLIKES5", nullptr); });
}

}  // namespace wbn
