/*
 * Quotes text for JSON, splits it at a separator and trims white space. Quoting and trimming walk
 * the text one UTF-8 sequence at a time and step over a single byte where none is well formed, so
 * both loops end on any input. DecodeAt reads its bytes without checking them, so it must follow a
 * successful Utf8SequenceLength.
 */
#include "core/util/TextUtil.h"

#include <cstdio>

namespace wbn {

namespace {

// Length of the well-formed UTF-8 sequence at s[i], or 0 when the bytes there are not one.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    // The bound is tested before the byte is read, so a sequence cut off by the end of the text
    // gives 0.
    const auto cont = [&](std::size_t k) { return k < s.size() && (byte(k) & 0xC0) == 0x80; };
    if (b0 < 0x80) return 1;
    // Lead bytes 0x80 to 0xC1 match no branch and end at the final return 0: they are continuation
    // bytes, or could only start an overlong form.
    if (b0 >= 0xC2 && b0 <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (!cont(i + 1) || !cont(i + 2)) return 0;
        const unsigned char b1 = byte(i + 1);
        if (b0 == 0xE0 && b1 < 0xA0) return 0;  // overlong
        if (b0 == 0xED && b1 > 0x9F) return 0;  // surrogate halves
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
        const unsigned char b1 = byte(i + 1);
        if (b0 == 0xF0 && b1 < 0x90) return 0;  // overlong
        if (b0 == 0xF4 && b1 > 0x8F) return 0;  // beyond U+10FFFF
        return 4;
    }
    return 0;
}

// The code point of a well-formed sequence of length n at s[i].
char32_t DecodeAt(std::string_view s, std::size_t i, std::size_t n) {
    // Going through unsigned char keeps a byte above 0x7F from being sign-extended. The bytes C2
    // A0 give (0x02 << 6) | 0x20 = 0xA0, the no-break space.
    const auto b = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k])); };
    switch (n) {
        case 1: return b(0);
        case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        default: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    }
}

// Unicode's White_Space property.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

}  // namespace

std::string JsonQuote(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const std::size_t n = Utf8SequenceLength(s, i);
            // Only one byte is given up at a time. For E2 82 followed by a quote, both bytes are
            // replaced in turn and the quote is still seen and escaped.
            if (n == 0) {
                out += "\xEF\xBF\xBD";
                i += 1;
            } else {
                out.append(s.substr(i, n));
                i += n;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
    return out;
}

std::vector<std::string> SplitText(const std::string& text, char sep) {
    // Starting with one part means neighbouring or trailing separators give empty parts: "a,,b"
    // splits into "a", "" and "b".
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == sep)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::string TrimWhiteSpace(std::string_view text) {
    // While begin equals the size, no text has been found. For " a b " begin stops at 1 and end
    // moves on to 4, which leaves "a b".
    std::size_t begin = text.size(), end = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = Utf8SequenceLength(text, i);
        const std::size_t step = n == 0 ? 1 : n;
        if (n == 0 || !IsWhiteSpace(DecodeAt(text, i, n))) {
            if (begin == text.size()) begin = i;
            end = i + step;
        }
        i += step;
    }
    if (begin == text.size()) return "";
    return std::string(text.substr(begin, end - begin));
}

}  // namespace wbn
