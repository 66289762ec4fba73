/*
 * Keeps the books on playing sounds and leaves loading and playback to the installed output.
 * PlaySound records a voice and counts it against its owner, and SoundEnded undoes both. The
 * record in playing_ decides whether an end still matters, so a late or repeated report changes
 * nothing.
 */
#include "platform/clips/ClipSoundManager.h"

#include <algorithm>
#include <vector>

#include "platform/object/EngineLocal.h"
#include "platform/object/Log.h"

namespace wbn::platform {

ClipSoundManager& ClipSoundManager::Instance() {
    if (auto* m = EngineLocal<ClipSoundManager>::Get()) return *m;
    static ClipSoundManager nowhere;
    nowhere.Reset();
    return nowhere;
}

void ClipSoundManager::Install(Engine&, const std::shared_ptr<ClipSoundManager>& self) { self_ = self; }

ClipSoundOwner ClipSoundManager::NewOwner() {
    // Shared by all engines and starting at 1, so no player's key equals kNoClip.
    static ClipSoundOwner next = 0;
    return ++next;
}

void ClipSoundManager::SetOutput(ClipSoundOutput output) {
    output_ = std::move(output);
    cache_.clear();  // what the old output loaded means nothing to the new one
}

bool ClipSoundManager::HasOutput() const { return output_.load && output_.play; }

void ClipSoundManager::SetMasterVolume(float volume) { masterVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void ClipSoundManager::SetMaxActiveSounds(int limit) { maxActiveSounds_ = std::max(1, limit); }

bool ClipSoundManager::PlaySound(const std::string& written, float volume, bool music, ClipSoundOwner owner) {
    if (music ? musicMuted_ : effectsMuted_) return false;
    if (!HasOutput() || written.empty()) return false;
    // Sounds sent under kNoClip share one count, so at the default limit of 4 a fifth at once is
    // refused.
    if (ActiveSounds(owner) >= maxActiveSounds_) return false;
    const std::string path = voiceChooser_ ? voiceChooser_(written) : written;

    std::shared_ptr<void> sound;
    if (auto it = cache_.find(path); it != cache_.end()) {
        sound = it->second;
    } else {
        sound = output_.load(path);
        if (!sound) Log::Warning("Clip sound not found: " + path);
        cache_[path] = sound;  // a missing sound is reported once until the cache is cleared
    }
    if (!sound) return false;

    const ClipSoundVoice voice = nextVoice_++;
    // Booked before play is called, so an output that reports the end from inside play finds the
    // record to remove.
    ++active_[owner];
    playing_[voice] = {owner, true};
    auto ended = [self = self_, voice] {
        if (auto manager = self.lock()) manager->SoundEnded(voice);
    };
    const float v = std::clamp(volume, 0.0f, 1.0f) * masterVolume_;
    if (!output_.play(sound, v, voice, ended)) {
        SoundEnded(voice);
        return false;
    }
    return true;
}

void ClipSoundManager::Uncount(ClipSoundOwner owner) {
    auto it = active_.find(owner);
    if (it != active_.end() && --it->second <= 0) active_.erase(it);
}

void ClipSoundManager::SoundEnded(ClipSoundVoice voice) {
    auto it = playing_.find(voice);
    if (it == playing_.end()) return;  // reported twice, stopped already, or from before a reset
    // An owner forgotten and then used again has a fresh count, which the end of an older sound
    // must not lower.
    if (it->second.counted) Uncount(it->second.owner);
    playing_.erase(it);
}

int ClipSoundManager::ActiveSounds(ClipSoundOwner owner) const {
    auto it = active_.find(owner);
    return it == active_.end() ? 0 : it->second;
}

void ClipSoundManager::ForgetOwner(ClipSoundOwner owner) {
    if (owner == kNoClip) return;
    active_.erase(owner);
    // The records stay, so StopSounds and StopAll can still cut these voices.
    for (auto& [voice, p] : playing_)
        if (p.owner == owner) p.counted = false;
}

void ClipSoundManager::StopAll() {
    // Emptied before any stop call: an output may report the end from inside stop, and that must
    // not change the map being walked.
    auto voices = std::move(playing_);
    playing_.clear();
    active_.clear();
    if (output_.stop)
        for (auto& [voice, p] : voices) output_.stop(voice);
}

void ClipSoundManager::StopSounds(ClipSoundOwner owner) {
    // Collected first because SoundEnded erases from playing_, which would break the loop over it.
    std::vector<ClipSoundVoice> stopped;
    for (auto& [voice, p] : playing_)
        if (p.owner == owner) stopped.push_back(voice);
    for (ClipSoundVoice voice : stopped) {
        SoundEnded(voice);
        if (output_.stop) output_.stop(voice);
    }
}

void ClipSoundManager::ClearSoundCache() { cache_.clear(); }

// Leaves nextVoice_ running: if voices 1 to 3 were started before, the next is 4, so a late end
// cannot match a new sound. Playing sounds are forgotten, not stopped.
void ClipSoundManager::Reset() {
    output_ = {};
    voiceChooser_ = nullptr;
    masterVolume_ = 1;
    effectsMuted_ = false;
    musicMuted_ = false;
    maxActiveSounds_ = kDefaultMaxActiveSounds;
    active_.clear();
    playing_.clear();
    cache_.clear();
}

}  // namespace wbn::platform
