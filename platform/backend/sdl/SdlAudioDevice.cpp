#include "platform/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/object/Log.h"
#include "platform/object/SharedLibrary.h"

namespace wbn::platform::sdl {

namespace {

bool g_reportedNoDevice = false;

// SDL2_mixer is opened with the sound device rather than by the loader at start: it brings some
// forty libraries of decoders and synthesizers that a headless run or a test never plays through.
struct MixerApi {
#define WBN_MIX_FUNCTION(name) decltype(&::Mix_##name) name = nullptr;
#define WBN_MIX_FUNCTIONS(X)                                                                                       \
    X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(QuerySpec) X(AllocateChannels) X(LoadWAV) X(FreeChunk)          \
    X(PlayChannel) X(HaltChannel) X(Pause) X(Resume) X(Volume) X(GetChunk) X(Playing)
    WBN_MIX_FUNCTIONS(WBN_MIX_FUNCTION)
#undef WBN_MIX_FUNCTION
};

// The opened library's functions (set before any sound device opens); null until then.
const MixerApi* g_mix = nullptr;

// SDL2_mixer, opened once; false (and why) when it or one of its functions cannot be found.
bool OpenMixer(std::string& why) {
    static MixerApi api;
    static std::string failure;
    static const bool opened = [] {
        void* lib = OpenSharedLibrary({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, failure);
        if (!lib) return false;
        std::string missing;
#define WBN_MIX_BIND(name) BindFunction(lib, api.name, "Mix_" #name, missing);
        WBN_MIX_FUNCTIONS(WBN_MIX_BIND)
#undef WBN_MIX_BIND
        if (!missing.empty()) {
            failure = "the installed SDL2_mixer lacks " + missing;
            return false;
        }
        return true;
    }();
    if (opened) g_mix = &api;
    why = failure;
    return opened;
}

// A clip's sound as the mixer decoded it: the whole file in PCM at the device's rate (some 170 KB a
// second). The clip holds it (its deviceData) for as long as the clip lives; the device may free the
// samples before then (chunk back to none) to stay under its budget, and decodes them again when
// the clip is played next.
struct Decoded {
    Mix_Chunk* chunk = nullptr;
    long long playedAt = 0;  // the device's play count when it last started

    ~Decoded() {
        if (chunk) g_mix->FreeChunk(chunk);
    }
};

class SdlAudioDevice : public AudioDevice {
public:
    ~SdlAudioDevice() override {
        if (!open_) return;
        g_mix->HaltChannel(-1);
        g_mix->CloseAudio();
        g_mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string Name() const override { return "SDL2_mixer"; }
    bool IsSilent() const override { return false; }

    int Play(AudioClip& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = Decode(clip);
        if (!chunk) return 0;
        static_cast<Decoded*>(clip.deviceData.get())->playedAt = ++plays_;
        int channel = g_mix->PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 && channels_ < kMaxChannels) {
            // Every channel is busy: make room for more sounds at once.
            channels_ = std::min(channels_ * 2, kMaxChannels);
            g_mix->AllocateChannels(channels_);
            owners_.resize(static_cast<size_t>(channels_), 0);
            channel = g_mix->PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (channel < 0) return 0;
        g_mix->Volume(channel, ToMixVolume(volume));
        int id = next_++;
        if (static_cast<size_t>(channel) >= owners_.size()) owners_.resize(static_cast<size_t>(channel) + 1, 0);
        owners_[static_cast<size_t>(channel)] = id;
        voices_[id] = {channel, chunk};
        Prune();
        return id;
    }

    void Stop(int voice) override {
        if (int ch = Channel(voice); ch >= 0) g_mix->HaltChannel(ch);
        voices_.erase(voice);
    }
    void Pause(int voice) override {
        if (int ch = Channel(voice); ch >= 0) g_mix->Pause(ch);
    }
    void Resume(int voice) override {
        if (int ch = Channel(voice); ch >= 0) g_mix->Resume(ch);
    }
    void SetVolume(int voice, float volume) override {
        if (int ch = Channel(voice); ch >= 0) g_mix->Volume(ch, ToMixVolume(volume));
    }

    void Release(AudioClip& clip) override {
        if (auto* decoded = static_cast<Decoded*>(clip.deviceData.get()); decoded && decoded->chunk)
            ForgetVoices(decoded->chunk);
        clip.deviceData.reset();
    }

    // The bytes of decoded sound the device keeps now.
    std::size_t DecodedBytes() {
        std::size_t total = 0;
        for (auto it = decoded_.begin(); it != decoded_.end();) {
            auto d = it->lock();
            if (!d) {
                it = decoded_.erase(it);
                continue;
            }
            if (d->chunk) total += d->chunk->alen;
            ++it;
        }
        return total;
    }
    void SetDecodedBudget(std::size_t bytes) {
        budget_ = bytes;
        Trim();
    }

    std::optional<double> DecodedLength(AudioClip& clip) {
        Mix_Chunk* chunk = Decode(clip);
        int rate = 0, channels = 0;
        Uint16 format = 0;
        std::optional<double> seconds;
        if (chunk && g_mix->QuerySpec(&rate, &format, &channels) && rate > 0 && channels > 0) {
            const double frameBytes = SDL_AUDIO_BITSIZE(format) / 8.0 * channels;
            seconds = chunk->alen / frameBytes / rate;
        }
        Release(clip);
        return seconds;
    }

    std::optional<float> DecodedPeak(AudioClip& clip) {
        Mix_Chunk* chunk = Decode(clip);
        int rate = 0, channels = 0;
        Uint16 format = 0;
        std::optional<float> peak;
        if (chunk && g_mix->QuerySpec(&rate, &format, &channels) && format == AUDIO_S16SYS) {
            const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
            int top = 0;
            for (Uint32 i = 0; i < chunk->alen / sizeof(Sint16); ++i) top = std::max(top, std::abs(int(samples[i])));
            peak = static_cast<float>(top) / 32768.0f;
        }
        Release(clip);
        return peak;
    }

    bool Open() {
        if (std::string why; !OpenMixer(why)) return Report(why);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Report(SDL_GetError());
        g_mix->Init(MIX_INIT_OGG | MIX_INIT_OPUS);
        if (g_mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            std::string why = SDL_GetError();
            g_mix->Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return Report(why);
        }
        open_ = true;
        channels_ = g_mix->AllocateChannels(kStartChannels);
        owners_.assign(static_cast<size_t>(channels_), 0);
        return true;
    }

private:
    struct Voice {
        int channel;
        Mix_Chunk* chunk;
    };
    static constexpr int kStartChannels = 32;
    static constexpr int kMaxChannels = 256;

    static int ToMixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

    static bool Report(const std::string& why) {
        if (!g_reportedNoDevice) {
            g_reportedNoDevice = true;
            Log::Warning("Audio: no sound device could be opened (" + why + "); the game goes on without sound");
        }
        return false;
    }

    Mix_Chunk* Decode(AudioClip& clip) {
        auto* decoded = static_cast<Decoded*>(clip.deviceData.get());
        if (decoded && decoded->chunk) return decoded->chunk;
        if (!clip.hasFile()) return nullptr;  // known only by its length: silent, timed by its source
        Mix_Chunk* chunk = g_mix->LoadWAV(clip.file.c_str());
        if (!chunk) {
            if (failed_.insert(clip.file).second)
                Log::Error("Audio: cannot decode " + clip.file + ": " + SDL_GetError() + "; it plays silently");
            return nullptr;
        }
        if (!decoded) {
            auto kept = std::make_shared<Decoded>();
            decoded_.push_back(kept);
            decoded = kept.get();
            clip.deviceData = std::move(kept);
        }
        decoded->chunk = chunk;
        decoded->playedAt = ++plays_;
        Trim(chunk);
        return chunk;
    }

    // Over the budget, the decoded sounds played longest ago go first; a sound that plays now (or is
    // paused), and the one about to play (`keep`), are never freed.
    void Trim(const Mix_Chunk* keep = nullptr) {
        if (DecodedBytes() <= budget_) return;
        std::vector<std::shared_ptr<Decoded>> idle;
        for (auto& weak : decoded_)
            if (auto d = weak.lock(); d && d->chunk && d->chunk != keep && !Sounding(d->chunk))
                idle.push_back(std::move(d));
        std::sort(idle.begin(), idle.end(), [](auto& a, auto& b) { return a->playedAt < b->playedAt; });
        std::size_t total = DecodedBytes();
        for (auto& d : idle) {
            if (total <= budget_) break;
            total -= d->chunk->alen;
            ForgetVoices(d->chunk);
            g_mix->FreeChunk(d->chunk);
            d->chunk = nullptr;
        }
    }

    bool Sounding(Mix_Chunk* chunk) const {
        for (int ch = 0; ch < channels_; ++ch)
            if (g_mix->GetChunk(ch) == chunk && g_mix->Playing(ch)) return true;
        return false;
    }

    void ForgetVoices(Mix_Chunk* chunk) {
        for (auto it = voices_.begin(); it != voices_.end();) {
            if (it->second.chunk == chunk) {
                if (int ch = Channel(it->first); ch >= 0) g_mix->HaltChannel(ch);
                it = voices_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // The channel a voice still owns and that still sounds; -1 otherwise.
    int Channel(int voice) const {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return -1;
        int ch = it->second.channel;
        if (static_cast<size_t>(ch) >= owners_.size() || owners_[static_cast<size_t>(ch)] != voice) return -1;
        if (g_mix->GetChunk(ch) != it->second.chunk) return -1;
        return ch;
    }

    // Forgets voices whose channel has gone to another sound.
    void Prune() {
        if (voices_.size() < 512) return;
        for (auto it = voices_.begin(); it != voices_.end();) {
            if (Channel(it->first) < 0)
                it = voices_.erase(it);
            else
                ++it;
        }
    }

    std::map<int, Voice> voices_;
    std::vector<std::weak_ptr<Decoded>> decoded_;  // every clip's decoded sound, while its clip lives
    std::size_t budget_ = kDefaultDecodedBudget;
    long long plays_ = 0;
    std::vector<int> owners_;  // per channel: the voice that last started on it
    std::set<std::string> failed_;
    int channels_ = 0;
    int next_ = 1;
    bool open_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateAudioDevice() {
    auto device = std::make_unique<SdlAudioDevice>();
    if (device->Open()) return device;
    return std::make_unique<SilentAudioDevice>();
}

std::optional<double> DecodedLength(AudioDevice& device, AudioClip& clip) {
    auto* sdl = dynamic_cast<SdlAudioDevice*>(&device);
    if (!sdl) return std::nullopt;
    return sdl->DecodedLength(clip);
}

std::optional<std::size_t> DecodedBytes(AudioDevice& device) {
    auto* sdl = dynamic_cast<SdlAudioDevice*>(&device);
    if (!sdl) return std::nullopt;
    return sdl->DecodedBytes();
}

bool SetDecodedBudget(AudioDevice& device, std::size_t bytes) {
    auto* sdl = dynamic_cast<SdlAudioDevice*>(&device);
    if (sdl) sdl->SetDecodedBudget(bytes);
    return sdl != nullptr;
}

std::optional<float> DecodedPeak(AudioDevice& device, AudioClip& clip) {
    auto* sdl = dynamic_cast<SdlAudioDevice*>(&device);
    if (!sdl) return std::nullopt;
    return sdl->DecodedPeak(clip);
}

bool InstallAudioDevice() {
    auto device = CreateAudioDevice();
    bool sounds = !device->IsSilent();
    AudioDevice::SetCurrent(std::move(device));
    return sounds;
}

}  // namespace wbn::platform::sdl
