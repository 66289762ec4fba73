#pragma once
// Small sound files made by the audio tests: PCM WAV, and Ogg streams whose
// headers and page positions are right (the packets hold no real sound).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/store/Files.h"

namespace wbn::testing::audio {

inline void PutU32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
inline void PutU16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}
inline void PutU64(std::string& s, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// 16-bit PCM; `extraChunk` puts a LIST chunk of odd size before the data.
inline std::string Wav(int channels, int rate, int frames, bool extraChunk = false) {
    std::string fmt;
    PutU16(fmt, 1);
    PutU16(fmt, static_cast<std::uint16_t>(channels));
    PutU32(fmt, static_cast<std::uint32_t>(rate));
    PutU32(fmt, static_cast<std::uint32_t>(rate * channels * 2));
    PutU16(fmt, static_cast<std::uint16_t>(channels * 2));
    PutU16(fmt, 16);
    std::string body = "WAVE";
    body += "fmt ";
    PutU32(body, static_cast<std::uint32_t>(fmt.size()));
    body += fmt;
    if (extraChunk) {
        body += "LIST";
        PutU32(body, 5);
        body += "INFOx";
        body.push_back('\0');  // pad byte of an odd-sized chunk
    }
    body += "data";
    PutU32(body, static_cast<std::uint32_t>(frames * channels * 2));
    body += std::string(static_cast<size_t>(frames * channels * 2), '\0');
    std::string out = "RIFF";
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
}

inline std::string OggPage(std::uint8_t type, std::int64_t granule, std::uint32_t serial, std::uint32_t seq,
                           const std::string& packet) {
    std::string p = "OggS";
    p.push_back('\0');
    p.push_back(static_cast<char>(type));
    PutU64(p, static_cast<std::uint64_t>(granule));
    PutU32(p, serial);
    PutU32(p, seq);
    PutU32(p, 0);  // checksum: not looked at when reading lengths
    std::vector<std::uint8_t> lacing;
    size_t left = packet.size();
    while (left >= 255) {
        lacing.push_back(255);
        left -= 255;
    }
    lacing.push_back(static_cast<std::uint8_t>(left));
    p.push_back(static_cast<char>(lacing.size()));
    for (auto l : lacing) p.push_back(static_cast<char>(l));
    return p + packet;
}

// A Vorbis stream that ends at `frames` samples per channel.
inline std::string OggVorbis(int channels, int rate, std::int64_t frames) {
    std::string id;
    id.push_back(1);
    id += "vorbis";
    PutU32(id, 0);
    id.push_back(static_cast<char>(channels));
    PutU32(id, static_cast<std::uint32_t>(rate));
    PutU32(id, 0);
    PutU32(id, 128000);
    PutU32(id, 0);
    id.push_back(static_cast<char>(0xB8));
    id.push_back(1);
    const std::uint32_t serial = 0x1234;
    std::string out = OggPage(0x02, 0, serial, 0, id);
    out += OggPage(0, 0, serial, 1, std::string(40, 'h'));           // comment and setup headers
    out += OggPage(0, frames / 2, serial, 2, std::string(600, 'd'));  // sound
    out += OggPage(0, -1, serial, 3, std::string(300, 'd'));          // a page on which no packet ends
    out += OggPage(0x04, frames, serial, 4, std::string(100, 'd'));
    return out;
}

// An Opus stream of `frames` samples at 48 kHz after its pre-skip.
inline std::string OggOpus(int channels, std::int64_t frames, int preSkip = 312) {
    std::string head = "OpusHead";
    head.push_back(1);
    head.push_back(static_cast<char>(channels));
    PutU16(head, static_cast<std::uint16_t>(preSkip));
    PutU32(head, 44100);
    PutU16(head, 0);
    head.push_back(0);
    const std::uint32_t serial = 77;
    std::string out = OggPage(0x02, 0, serial, 0, head);
    out += OggPage(0, 0, serial, 1, "OpusTags" + std::string(20, 't'));
    out += OggPage(0x04, frames + preSkip, serial, 2, std::string(500, 'd'));
    return out;
}

}  // namespace wbn::testing::audio
