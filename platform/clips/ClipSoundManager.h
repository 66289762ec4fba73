#pragma once
// The clip player's sound manager: plays the sounds written on clip frames and
// the one-shots the shell sends through it (interface sounds).
//
// It keeps a master volume, mutes for effects and for music, a limit on the
// sounds active at once per clip (a sound beyond it is refused), and a cache of
// loaded sounds by resource path that module changes clear.
//
// A voice chooser, when one is set, names the file a sound at a resource path
// plays from (the shell picks a spoken line's voice in the player's language);
// the cache and the output see the chosen path.
//
// It plays through an output: two functions, one that loads a sound by
// resource path and one that starts a loaded sound at a volume and reports its
// end. Without an output nothing plays (headless runs); tests install a fake.
//
// Each engine has its own manager, made on first use, like its input and UI
// state (its sounds play on the engine's voices): a new engine starts with the
// default settings, no output, no counts and no cache, and the end of a sound
// of an engine that has gone counts for nobody.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace wbn::platform {

class Engine;

// Who a sound counts against: a clip player's key, or kNoClip for sounds sent from code.
using ClipSoundOwner = std::uint64_t;
// One playing sound, as the manager names it to its output.
using ClipSoundVoice = std::uint64_t;

struct ClipSoundOutput {
    // The sound at a resource path, or none when there is no such sound. Called once per
    // path until the sound cache is cleared.
    std::function<std::shared_ptr<void>(const std::string& path)> load;
    // Starts a loaded sound at `volume` (0..1) as `voice`. `ended` must be called once when the
    // sound has finished or was cut off; false when it could not start (then `ended` is not called).
    std::function<bool(const std::shared_ptr<void>& sound, float volume, ClipSoundVoice voice,
                       std::function<void()> ended)>
        play;
    // Cuts a playing sound short; none lets stopped sounds play out unheard by the manager.
    std::function<void(ClipSoundVoice voice)> stop;
};

class ClipSoundManager {
public:
    static constexpr ClipSoundOwner kNoClip = 0;
    static constexpr int kDefaultMaxActiveSounds = 4;

    // The running engine's manager; without an engine one that plays nothing and forgets
    // what it is told.
    static ClipSoundManager& Instance();

    void SetOutput(ClipSoundOutput output);
    bool HasOutput() const;

    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);  // held within 0..1
    bool effectsMuted() const { return effectsMuted_; }
    void SetEffectsMuted(bool muted) { effectsMuted_ = muted; }
    bool musicMuted() const { return musicMuted_; }
    void SetMusicMuted(bool muted) { musicMuted_ = muted; }
    int maxActiveSounds() const { return maxActiveSounds_; }
    void SetMaxActiveSounds(int limit);  // 1 or more

    // Plays a sound at `volume` x the master volume. False when it does not play: muted, the
    // owner already has the most active sounds, the sound is missing, or there is no output.
    bool PlaySound(const std::string& path, float volume = 1, bool music = false, ClipSoundOwner owner = kNoClip);
    int ActiveSounds(ClipSoundOwner owner) const;
    // Drops the owner's count (its clip is gone); sounds it started still end quietly.
    void ForgetOwner(ClipSoundOwner owner);

    // Stops every playing sound (a puzzle's intro cancelled), or those of one owner (a character
    // who stops his own lines). They count no more at once, so new sounds may play right away.
    void StopAll();
    void StopSounds(ClipSoundOwner owner);

    // The path a sound plays from, given the path written on the clip; none plays it as written.
    using VoiceChooser = std::function<std::string(const std::string& path)>;
    void SetVoiceChooser(VoiceChooser chooser) { voiceChooser_ = std::move(chooser); }

    void ClearSoundCache();
    int CachedSoundCount() const { return static_cast<int>(cache_.size()); }

    // Back to a fresh manager: default volume, mutes and limit, no counts, no cache, no output,
    // no voice chooser.
    void Reset();

    // A key for a new clip player.
    static ClipSoundOwner NewOwner();

    // Per-engine state (EngineLocal): nothing to do each frame.
    Engine* engine = nullptr;
    void Install(Engine& engine, const std::shared_ptr<ClipSoundManager>& self);

private:
    void SoundEnded(ClipSoundVoice voice);
    void Uncount(ClipSoundOwner owner);

    std::weak_ptr<ClipSoundManager> self_;  // what a sound's end reaches, if it is still there
    ClipSoundOutput output_;
    VoiceChooser voiceChooser_;
    float masterVolume_ = 1;
    bool effectsMuted_ = false;
    bool musicMuted_ = false;
    int maxActiveSounds_ = kDefaultMaxActiveSounds;
    std::unordered_map<ClipSoundOwner, int> active_;
    std::unordered_map<std::string, std::shared_ptr<void>> cache_;
    // The sounds playing; one that ends, is stopped or was started before a reset is here no more.
    struct Playing {
        ClipSoundOwner owner;
        bool counted;  // false once its owner is forgotten
    };
    std::unordered_map<ClipSoundVoice, Playing> playing_;
    ClipSoundVoice nextVoice_ = 1;
};

}  // namespace wbn::platform
