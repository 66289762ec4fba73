/*
 * Plays random one-shot sounds for the module that is running. BeginForModule picks the module's
 * list and arms a timer; Update plays one random entry when game time reaches the target, then
 * arms the timer again. Each sound gets a child object of its own, which is how StopAll finds the
 * ones to destroy. ListsFromJson builds the kind of list that BeginForModule searches.
 */
#include "shell/AmbientSoundController.h"

#include <nlohmann/json.hpp>

#include "shell/DataManager.h"
#include "core/util/ListEx.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "platform/object/Resources.h"
#include "platform/object/Time.h"
#include "platform/clips/ClipSoundManager.h"
#include "shell/SecondaryAudioController.h"
#include "core/save/UserData.h"

namespace wbn {

using namespace platform;

void AmbientSoundController::Start() {
    // Read once here, so a later change of the master volume does not reach this copy.
    volume = ClipSoundManager::Instance().masterVolume();
    _running = false;
}

void AmbientSoundController::SetNewTargetTime() { _targetTime = Time::time + Random::Range(_minInterval, _maxInterval); }

// The first entry for the module wins. A module without an entry changes nothing, so ending the
// previous module is left to StopModule.
void AmbientSoundController::BeginForModule(Module m) {
    for (const auto& entry : _moduleSounds) {
        if (entry.m != m) continue;
        _soundsForThisModule = entry.sounds;
        _running = true;
        SetNewTargetTime();
        return;
    }
}

void AmbientSoundController::StopModule() {
    _running = false;
    StopAll();
}

void AmbientSoundController::StopAll() {
    for (auto* src : gameObject()->GetComponentsInChildren<SecondaryAudioSource>(true)) Destroy(src->gameObject());
}

void AmbientSoundController::Update() {
    if (!_running || Time::time < _targetTime) return;
    if (!_soundsForThisModule.empty()) PlayAmbient(ListEx::GetRandomElement(_soundsForThisModule));
    SetNewTargetTime();
}

void AmbientSoundController::PlayAmbient(const std::string& name) {
    const std::string path = AMBIENT_FOLDER + name;
    auto clip = Resources::Load<AudioClip>(path);
    if (!clip) {
        Log::Warning("Ambient Sound Clip not found: " + path);
        return;
    }
    auto* dm = DataManager::Instance();
    // Checked for each sound, so switching the music off silences the next one while the timer
    // runs on.
    if (!dm || !dm->CurrentUserData() || !dm->CurrentUserData()->music) return;
    GameObject* go = GameObject::Create(clip->name, transform());
    go->AddComponent<AudioSource>();
    go->AddComponent<SecondaryAudioSource>()->PlayClip(clip, volume, nullptr);
}

std::vector<AmbientSoundController::AmbientModule> AmbientSoundController::ListsFromJson(const nlohmann::json& json) {
    std::vector<AmbientModule> out;
    if (!json.is_object() || !json.contains("modules") || !json["modules"].is_array()) return out;
    for (const auto& e : json["modules"]) {
        if (!e.is_object() || !e.contains("m") || !e.contains("sounds") || !e["sounds"].is_array()) continue;
        std::optional<Module> m;
        if (e["m"].is_string()) m = ModuleFromName(e["m"].get<std::string>());
        // The number is checked before the cast; one out of range leaves m empty and the entry is
        // skipped below.
        if (e["m"].is_number_integer() && IsValidModule(e["m"].get<int>())) m = static_cast<Module>(e["m"].get<int>());
        if (!m) {
            Log::Warning("Ambient sounds: skipping an entry with an unknown module: " + e.dump());
            continue;
        }
        // Items that are not strings are dropped. The list may end up empty, in which case Update
        // only re-arms its timer.
        AmbientModule am{*m, {}};
        for (const auto& s : e["sounds"])
            if (s.is_string()) am.sounds.push_back(s.get<std::string>());
        out.push_back(std::move(am));
    }
    return out;
}

}  // namespace wbn
