/*
 * Loads clips by path and plays them on one audio source, found or added in Start. Until Start has
 * run, every playback call does nothing.
 */
#include "shell/MusicController.h"

#include "shell/DataManager.h"
#include "platform/object/Resources.h"
#include "core/save/UserData.h"

namespace wbn {

using namespace platform;

void MusicController::Start() {
    _source = GetComponent<AudioSource>();
    if (!_source) _source = gameObject()->AddComponent<AudioSource>();
}

void MusicController::PlayMusic(const std::string& resourcePath, const std::string& /*bundle*/) {
    auto* dm = DataManager::Instance();
    if (!dm || !dm->CurrentUserData() || !dm->CurrentUserData()->music || !_source) return;
    auto clip = Resources::Load<AudioClip>(resourcePath);
    // A failed load leaves the current clip playing.
    if (!clip) return;
    _source->clip = clip;
    // The volume is copied here, so a change to _volume is heard from the next PlayMusic.
    _source->volume = _volume;
    _source->Play();
}

void MusicController::StopMusic() {
    if (_source) _source->Stop();
}

void MusicController::Pause() {
    if (_source && _source->isPlaying()) _source->Pause();
}

void MusicController::Resume() {
    if (_source) _source->UnPause();
}

}  // namespace wbn
