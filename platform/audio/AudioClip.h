#pragma once
// A sound asset, loaded by resource path ("swf/DovavOzav/audio/AR1BAD3" is
// assets/swf/DovavOzav/audio/AR1BAD3.ogg or .wav).
//
// Its length is known even where no sound is heard: read from the file's
// headers, or, for sounds that have no file yet, from a sound length table
// assets/audio/lengths.json (the game ships none: every sound it plays has its
// file; a developer may write one for sounds still to be made):
//
//   { "lengths": { "<resource path>": <seconds>, ... } }
//
// Keys are resource paths as the game asks for them (no extension); values are
// lengths in seconds (a number >= 0). Any other top-level key is ignored, so
// the file can carry a note about itself. A file on disk wins over the table,
// and the table keeps only what has no file yet.
//
// Spoken sounds have a voice per language. The sound at a resource path is the
// game's first language (English); its voice in another language sits in a
// folder named by the language beside it: the Spanish voice of
// "audio/narrator/NARsuccess1" is "audio/narrator/es/NARsuccess1". SpokenPath
// picks it where it has a file; a sound without one (a creature's babble, an
// effect) is the same in every language. The voices are made by
// scripts/make-voices from the caption table.
#include <memory>
#include <optional>
#include <string>

#include "platform/object/Resources.h"

namespace wbn::platform {

// What the headers of a sound file say.
struct AudioFileInfo {
    std::string format;  // "wav", "ogg-vorbis" or "ogg-opus"
    int channels = 0;
    int sampleRate = 0;
    long long frames = 0;  // samples per channel
    double length = 0;     // seconds
};

class AudioClip : public Asset {
public:
    std::string name;  // the last part of the resource path
    double length = 0;  // seconds
    int channels = 0;
    int frequency = 0;
    long long samples = 0;  // per channel; 0 when only the length is known
    std::string file;       // the sound file; empty for a sound known only by its length

    // Data the audio device decoded for playing (the device makes it on first play).
    std::shared_ptr<void> deviceData;
    // Frees the decoded sound; the clip stays usable and decodes again when played.
    void UnloadAudioData();
    bool hasFile() const { return !file.empty(); }

    [[nodiscard]] static std::shared_ptr<AudioClip> LoadAsset(const std::string& resourcePath);
    // A clip of a given length without a file (generated sounds, tests).
    static std::shared_ptr<AudioClip> Create(const std::string& name, double lengthSeconds);

    // The sound file extensions tried, in order.
    static constexpr const char* kExtensions[] = {".ogg", ".wav"};
    // The resource path of the sound length table.
    static constexpr const char* kLengthTable = "audio/lengths";

    // Reads the headers of a WAV or Ogg (Vorbis or Opus) file; none, with the reason in `error`,
    // when the file is not a sound file this can read.
    [[nodiscard]] static std::optional<AudioFileInfo> ReadFileInfo(const std::string& file,
                                                                   std::string* error = nullptr);
    // The length of a sound from the length table, when it has one.
    static std::optional<double> TableLength(const std::string& resourcePath);
    // The resource path of the sound's voice in `language` ("es"): "dir/es/name" when that has a
    // file, else the path itself (also for an empty language).
    static std::string SpokenPath(const std::string& resourcePath, const std::string& language);
};

}  // namespace wbn::platform
