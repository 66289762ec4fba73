#include "platform/ui/TextCase.h"

#include <cstdint>

namespace wbn::platform {

namespace {

// Latin Extended-A pairs its letters by neighbouring code points; in these runs the capital
// comes first (even), in the others second (odd).
bool CapitalIsEven(char32_t c) { return (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177); }
bool InPairs(char32_t c) {
    return (c >= 0x100 && c <= 0x137) || (c >= 0x139 && c <= 0x148) || (c >= 0x14A && c <= 0x177) ||
           (c >= 0x179 && c <= 0x17E);
}
bool IsCapital(char32_t c) { return (c % 2 == 0) == CapitalIsEven(c); }

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void Upper(std::string& out, char32_t c) {
    if (c >= 'a' && c <= 'z') return Append(out, c - 0x20);
    if (c == 0xB5) return Append(out, 0x39C);  // micro sign: Greek capital mu
    if (c == 0xDF) {  // sharp s
        out.append("SS");
        return;
    }
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return Append(out, c - 0x20);
    if (c == 0xFF) return Append(out, 0x178);
    if (c == 0x131) return Append(out, 'I');  // dotless i
    if (c == 0x149) {                         // n preceded by apostrophe
        Append(out, 0x2BC);
        return Append(out, 'N');
    }
    if (c == 0x17F) return Append(out, 'S');  // long s
    if (c != 0x130 && InPairs(c) && !IsCapital(c)) return Append(out, c - 1);
    Append(out, c);
}

void Lower(std::string& out, char32_t c) {
    if (c >= 'A' && c <= 'Z') return Append(out, c + 0x20);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return Append(out, c + 0x20);
    if (c == 0x130) {  // capital I with dot: i and a combining dot above
        Append(out, 'i');
        return Append(out, 0x307);
    }
    if (c == 0x178) return Append(out, 0xFF);
    if (c != 0x131 && InPairs(c) && IsCapital(c)) return Append(out, c + 1);
    Append(out, c);
}

// Walks the text: ASCII and the two-byte sequences of U+0080..U+017F go through `map`; every
// other byte is copied.
template <typename Map>
std::string Convert(std::string_view s, Map map) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(s[i]);
        if (b < 0x80) {
            map(out, b);
            continue;
        }
        if (b >= 0xC2 && b <= 0xC5 && i + 1 < s.size()) {
            const auto n = static_cast<std::uint8_t>(s[i + 1]);
            if ((n & 0xC0) == 0x80) {
                map(out, static_cast<char32_t>(((b & 0x1F) << 6) | (n & 0x3F)));
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

}  // namespace

std::string ToUpperCase(std::string_view utf8) { return Convert(utf8, Upper); }
std::string ToLowerCase(std::string_view utf8) { return Convert(utf8, Lower); }

}  // namespace wbn::platform
