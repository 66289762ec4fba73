/*
 * Finds a sound's length and format from its headers, without decoding it, and builds clips from
 * that. A load tries the sound file first: a small file is read whole, a larger one through a
 * stream, and the same WAV and Ogg readers walk either, since both byte sources offer size() and
 * ReadAt(). Where the file is missing or cannot be read, the length table answers instead, and the
 * clip then has a length but no file. The readers report failure by their return value and an
 * optional reason, and what they had filled in until then is dropped.
 */
#include "platform/audio/AudioClip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioDevice.h"
#include "platform/object/BoundedJson.h"
#include "platform/store/Files.h"
#include "platform/object/Log.h"

namespace wbn::platform {

namespace fs = std::filesystem;

namespace {

// Little-endian whatever the machine: 44 AC 00 00 in hex gives 44100. The top byte is widened to
// unsigned before its shift, because 0x80 or more shifted by 24 would not fit a signed int.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Builds the value from the last byte down to the first. Eight FF bytes come out as -1, which Ogg
// uses as the position of a page on which no packet ends.
int64_t I64(const unsigned char* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return static_cast<int64_t>(v);
}

// Always returns false, so a reader can store its reason and leave in one statement. A null
// `error` is allowed and drops the reason.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// The bytes of a sound file, read at a position: the whole file in memory where it is small (every
// sound the game has; a handful of system calls in place of two for each Ogg page), else the
// file itself.
class MemoryBytes {
public:
    MemoryBytes(const unsigned char* bytes, long long size) : bytes_(bytes), size_(size) {}
    long long size() const { return size_; }
    // All or nothing: a range that is not wholly inside the file copies no byte, so a truncated
    // file ends a reader's walk here.
    bool ReadAt(long long pos, void* out, long long n) const {
        if (pos < 0 || n < 0 || pos + n > size_) return false;
        std::memcpy(out, bytes_ + pos, static_cast<size_t>(n));
        return true;
    }

private:
    const unsigned char* bytes_;
    long long size_;
};

// A whole file of fewer than `limit` bytes, read in one go into room kept from one call to the next
// (a piece of music is tens of kilobytes, and fresh room costs a page fault for every 4 KB of it);
// none when it cannot be read or is larger. The room is the calling thread's, good until its next call.
const unsigned char* ReadSmallFile(const std::string& file, size_t limit, long long& size) {
    // The room only grows, and each thread has its own, so two threads reading at once do not
    // overwrite each other's bytes.
    thread_local std::unique_ptr<unsigned char[]> room;
    thread_local size_t roomSize = 0;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    const unsigned char* bytes = nullptr;
    // Only regular files qualify, since a pipe or a device does not tell its length here. A file
    // of exactly `limit` bytes is already too large and is left to the stream.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 && static_cast<size_t>(st.st_size) < limit) {
        const size_t want = static_cast<size_t>(st.st_size);
        // The extra byte is what the read loop asks for beyond the stated size. The floor of 64 KB
        // lets one allocation serve the smaller files that follow.
        if (roomSize < want + 1) {
            roomSize = std::max<size_t>(want + 1, 64 * 1024);
            room = std::make_unique_for_overwrite<unsigned char[]>(roomSize);
        }
        size_t got = 0;
        // One byte more than the file says it has: a file that grew is read from the file instead.
        while (got <= want) {
            // For a file of 10 bytes this asks for 11: the first read gives 10, the next gives 0
            // and ends the loop. Had the file grown, `got` would reach 11 and the result stays
            // null. An interrupted read is simply tried again.
            const ssize_t n = ::read(fd, room.get() + got, want + 1 - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        if (got <= want) {
            bytes = room.get();
            size = static_cast<long long>(got);
        }
    }
    ::close(fd);
    return bytes;
}

class FileBytes {
public:
    FileBytes(std::ifstream& in, long long size) : in_(in), size_(size) {}
    long long size() const { return size_; }
    bool ReadAt(long long pos, void* out, long long n) const {
        // A read past the end leaves the stream in a failed state in which later seeks and reads
        // do nothing, so the state is cleared before each one. A short read returns false, as in
        // MemoryBytes.
        in_.clear();
        in_.seekg(pos);
        return static_cast<bool>(in_.read(static_cast<char*>(out), n));
    }

private:
    std::ifstream& in_;
    long long size_;
};

// Walks the chunks after the 12-byte RIFF header, skipping unknown ones, until the sound data. The
// format chunk has to come first, because its block size turns the data's byte count into frames.
template <typename Bytes>
bool ReadWav(const Bytes& in, AudioFileInfo& info, std::string* error) {
    const long long fileSize = in.size();
    unsigned char h[12];
    if (!in.ReadAt(0, h, 12) || std::memcmp(h, "RIFF", 4) || std::memcmp(h + 8, "WAVE", 4))
        return Fail(error, "not a RIFF/WAVE file");
    bool haveFmt = false;
    int blockAlign = 0;
    long long pos = 12;
    while (pos + 8 <= fileSize) {
        unsigned char ch[8];
        if (!in.ReadAt(pos, ch, 8)) break;
        // Held in 64 bits, so that adding a chunk size near 4 GB to the position cannot wrap
        // round.
        long long size = U32(ch + 4);
        long long body = pos + 8;
        if (!std::memcmp(ch, "fmt ", 4)) {
            unsigned char f[16];
            if (size < 16 || !in.ReadAt(body, f, 16)) return Fail(error, "its format chunk is too short");
            info.channels = U16(f + 2);
            info.sampleRate = static_cast<int>(U32(f + 4));
            blockAlign = U16(f + 12);
            haveFmt = true;
        } else if (!std::memcmp(ch, "data", 4)) {
            if (!haveFmt) return Fail(error, "its data comes before its format");
            if (info.channels <= 0 || info.sampleRate <= 0 || blockAlign <= 0)
                return Fail(error, "its format chunk holds no usable sample format");
            // A size that runs past the end (a file cut short, or a streaming header) counts what is there.
            long long available = fileSize - body;
            if (size > available) size = available;
            info.format = "wav";
            // A block is one sample for every channel. With 4-byte blocks at 44100 Hz, 176400
            // bytes are 44100 frames, or 1 second; a partial block at the end is not counted.
            info.frames = size / blockAlign;
            info.length = static_cast<double>(info.frames) / info.sampleRate;
            return true;
        }
        // RIFF chunks start on even offsets, and the padding byte is not part of the stated size:
        // a 5-byte chunk whose body is at 20 is followed by the next header at 26.
        pos = body + size + (size & 1);
    }
    return Fail(error, haveFmt ? "it has no sound data" : "it has no format chunk");
}

// The stream header of an Ogg file's first page; false (with the reason) when it is neither
// Vorbis nor Opus.
bool ReadOggHeader(const unsigned char* id, long long n, AudioFileInfo& info, bool& opus, int& preSkip,
                   std::string* error) {
    // The length checks cover every byte read below: the Vorbis sample rate ends at byte 15, and
    // an Opus header has at least 19 bytes. For Vorbis, `opus` and `preSkip` keep the caller's
    // values.
    if (n >= 16 && id[0] == 1 && !std::memcmp(id + 1, "vorbis", 6)) {
        info.format = "ogg-vorbis";
        info.channels = id[11];
        info.sampleRate = static_cast<int>(U32(id + 12));
    } else if (n >= 19 && !std::memcmp(id, "OpusHead", 8)) {
        opus = true;
        info.format = "ogg-opus";
        info.channels = id[9];
        preSkip = U16(id + 10);
        info.sampleRate = 48000;  // Opus positions always count at 48 kHz
    } else {
        return Fail(error, "its first Ogg stream is neither Vorbis nor Opus");
    }
    if (info.channels <= 0 || info.sampleRate <= 0) return Fail(error, "its stream header holds no sample format");
    return true;
}

// Hops from page to page without touching the sound data. A page's granule position counts the
// samples finished by its end, so the last one seen in the first stream gives the total.
template <typename Bytes>
bool ReadOgg(const Bytes& in, AudioFileInfo& info, std::string* error) {
    const long long fileSize = in.size();
    long long pos = 0;
    bool first = true;
    uint32_t serial = 0;
    bool opus = false;
    int preSkip = 0;
    int64_t lastGranule = -1;
    while (pos + 27 <= fileSize) {
        unsigned char h[27];
        if (!in.ReadAt(pos, h, 27)) break;
        if (std::memcmp(h, "OggS", 4)) {
            if (first) return Fail(error, "not an Ogg file");
            break;  // damage after a good start: keep what was found
        }
        // The segment table holds one byte per segment, and their sum is the body's size: entries
        // of 255, 255 and 10 make a body of 520 bytes.
        int segments = h[26];
        unsigned char table[255];
        if (!in.ReadAt(pos + 27, table, segments)) break;
        long long bodySize = 0;
        for (int i = 0; i < segments; ++i) bodySize += table[i];
        long long body = pos + 27 + segments;
        // A page cut off by the end of the file is not counted, so the length stops at the last
        // complete page.
        if (body + bodySize > fileSize) break;
        // The serial number tells streams apart. Pages of another stream in the same file count
        // positions of their own and must not change this length.
        uint32_t pageSerial = U32(h + 14);
        int64_t granule = I64(h + 6);
        if (first) {
            unsigned char id[19] = {};
            long long n = bodySize < 19 ? bodySize : 19;
            if (!in.ReadAt(body, id, n)) n = 0;
            if (!ReadOggHeader(id, n, info, opus, preSkip, error)) return false;
            serial = pageSerial;
            first = false;
        } else if (pageSerial == serial && granule >= 0) {
            lastGranule = granule;
        }
        pos = body + bodySize;
    }
    if (first) return Fail(error, "not an Ogg file");
    if (lastGranule < 0) return Fail(error, "it holds no sound pages");
    // Opus positions include the samples a decoder discards at the start. A last position of 48312
    // with a skip of 312 leaves 48000 frames, 1 second at 48 kHz. A skip larger than the position
    // gives 0, not a negative length.
    long long frames = opus ? lastGranule - preSkip : lastGranule;
    if (frames < 0) frames = 0;
    info.frames = frames;
    info.length = static_cast<double>(frames) / info.sampleRate;
    return true;
}

template <typename Bytes>
std::optional<AudioFileInfo> ReadSound(const Bytes& in, std::string* error) {
    unsigned char magic[4] = {};
    // A file shorter than 4 bytes may have filled part of the buffer; zeroing it makes sure it
    // matches neither kind.
    if (!in.ReadAt(0, magic, 4)) std::memset(magic, 0, 4);
    AudioFileInfo info;
    bool ok = false;
    if (!std::memcmp(magic, "RIFF", 4))
        ok = ReadWav(in, info, error);
    else if (!std::memcmp(magic, "OggS", 4))
        ok = ReadOgg(in, info, error);
    else
        Fail(error, "it is neither a WAV nor an Ogg file");
    if (!ok) return std::nullopt;
    return info;
}

// Files up to this size are read whole, in one go.
constexpr size_t kWholeFile = 1 << 20;

// The table as last read, with the path and time stamp it came from, by which a later call knows
// whether it is still current.
struct LengthTable {
    std::string file;
    fs::file_time_type stamp{};
    std::map<std::string, double> lengths;
};

}  // namespace

std::optional<AudioFileInfo> AudioClip::ReadFileInfo(const std::string& file, std::string* error) {
    long long size = 0;
    // The bytes stay good only until this thread's next ReadSmallFile, so they are used up here
    // and only plain values are returned.
    if (const unsigned char* bytes = ReadSmallFile(file, kWholeFile, size)) return ReadSound(MemoryBytes(bytes, size), error);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Fail(error, "it cannot be opened");
        return std::nullopt;
    }
    std::error_code ec;
    size = static_cast<long long>(fs::file_size(file, ec));
    // With a size of 0 the readers find no chunk or page to walk, so an unknown size ends as a
    // failed read.
    if (ec) size = 0;
    return ReadSound(FileBytes(in, size), error);
}

std::optional<double> AudioClip::TableLength(const std::string& resourcePath) {
    static LengthTable table;
    auto file = Resources::FindFile(kLengthTable, {".json"});
    if (!file) return std::nullopt;
    std::error_code ec;
    auto stamp = fs::last_write_time(*file, ec);
    if (table.file != *file || table.stamp != stamp) {
        // Path and stamp are stored before parsing. A broken table therefore stays empty and is
        // reported once, not at every lookup, until the file changes.
        table = LengthTable{*file, stamp, {}};
        auto text = Files::ReadAllText(*file);
        // A file that cannot be read counts as empty text and goes through the same check as
        // broken JSON.
        nlohmann::json j = TryParseBoundedJson(text ? *text : std::string());
        if (j.is_discarded() || !j.is_object() || !j.contains("lengths") || !j["lengths"].is_object()) {
            Log::Error("Sound length table " + *file + " is not an object with \"lengths\"; it is not used");
        } else {
            for (auto& [key, value] : j["lengths"].items()) {
                // One bad entry is skipped and the rest are kept. A length of 0 is accepted.
                if (!value.is_number() || value.get<double>() < 0) {
                    Log::Warning("Sound length table: the length of \"" + key + "\" is not a number of seconds");
                    continue;
                }
                table.lengths[key] = value.get<double>();
            }
        }
    }
    auto it = table.lengths.find(resourcePath);
    if (it == table.lengths.end()) return std::nullopt;
    return it->second;
}

std::string AudioClip::SpokenPath(const std::string& resourcePath, const std::string& language) {
    if (language.empty()) return resourcePath;
    const auto slash = resourcePath.find_last_of('/');
    // The folder keeps its trailing slash, so a path without a folder works too: "ding" in "es"
    // becomes "es/ding".
    const std::string folder = slash == std::string::npos ? "" : resourcePath.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
    std::string voice = folder + language + "/" + name;
    // Only a sound file makes the voice count; a length listed for it in the table does not.
    return Resources::FindFile(voice, {kExtensions[0], kExtensions[1]}) ? voice : resourcePath;
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& resourcePath) {
    auto clip = std::make_shared<AudioClip>();
    auto slash = resourcePath.find_last_of('/');
    clip->name = slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);

    if (auto file = Resources::FindFile(resourcePath, {kExtensions[0], kExtensions[1]})) {
        std::string why;
        if (auto info = ReadFileInfo(*file, &why)) {
            clip->file = *file;
            clip->length = info->length;
            clip->channels = info->channels;
            clip->frequency = info->sampleRate;
            clip->samples = info->frames;
            return clip;
        }
        // Not the end of the load: after this report the table may still supply a length.
        Log::Error("Sound file " + *file + " cannot be read: " + why);
    }
    if (auto length = TableLength(resourcePath)) {
        clip->length = *length;
        return clip;
    }
    return nullptr;
}

// The device goes first, so that it can stop the voices using the data before the clip lets go of
// it.
void AudioClip::UnloadAudioData() {
    AudioDevice::Current().Release(*this);
    deviceData.reset();
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, double lengthSeconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->path = name;
    // A negative length becomes 0, so positions and ends computed from it stay in range.
    clip->length = lengthSeconds < 0 ? 0 : lengthSeconds;
    return clip;
}

}  // namespace wbn::platform
