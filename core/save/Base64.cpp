/*
 * Converts bytes to Base64 text and back with the standard alphabet and "=" padding. Encode
 * accepts any bytes, while Decode returns no value when the length or a character does not fit.
 * Both work in groups of 24 bits, three bytes against four digits, and treat a shorter last group
 * separately. Empty input gives an empty string both ways.
 */
#include "core/save/Base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace wbn {

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters. Filling with "="
    // first means the tail code needs to write only its digits.
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    // Going through unsigned char keeps bytes of 128 and up from being sign-extended into the
    // neighbouring bits.
    auto u = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k])); };
    std::size_t i = 0, o = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t v = (u(i) << 16) | (u(i + 1) << 8) | u(i + 2);
        out[o++] = kAlphabet[(v >> 18) & 63];
        out[o++] = kAlphabet[(v >> 12) & 63];
        out[o++] = kAlphabet[(v >> 6) & 63];
        out[o++] = kAlphabet[v & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest > 0) {  // one or two bytes left: two or three digits, then the padding already in place
        // The missing bytes count as zero bits. A lone "A" (65) gives the digits 16 and 16, so the
        // text is "QQ==".
        std::uint32_t v = (u(i) << 16) | (rest == 2 ? u(i + 1) << 8 : 0);
        out[o++] = kAlphabet[(v >> 18) & 63];
        out[o++] = kAlphabet[(v >> 12) & 63];
        if (rest == 2) out[o++] = kAlphabet[(v >> 6) & 63];
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    // The reverse of the alphabet, built on the first call and then shared; -1 marks characters
    // that are no digit, "=" among them.
    static const auto table = [] {
        std::array<signed char, 256> t{};
        t.fill(-1);
        for (int k = 0; k < 64; ++k) t[static_cast<unsigned char>(kAlphabet[k])] = static_cast<signed char>(k);
        return t;
    }();
    // Stored texts have no line breaks; only a text with white space is copied without it.
    std::string clean;
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    if (std::any_of(text.begin(), text.end(), isSpace)) {
        clean.reserve(text.size());
        for (char c : text)
            if (!isSpace(c)) clean += c;
        // From here the view points into the cleaned copy, which is why that string is declared
        // outside this block.
        text = clean;
    }
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    // At most two "=" count as padding. A third stays among the digits and is refused by the table
    // lookup.
    const std::size_t digits = text.size() - padding;
    std::string out(digits * 6 / 8, '\0');
    auto d = [&](std::size_t i) { return table[static_cast<unsigned char>(text[i])]; };
    std::size_t i = 0, o = 0;
    for (; i + 4 <= digits; i += 4) {
        int a = d(i), b = d(i + 1), c = d(i + 2), e = d(i + 3);
        // Digits are 0 to 63, so the combined value is negative only if at least one lookup gave
        // -1.
        if ((a | b | c | e) < 0) return std::nullopt;  // also a "=" before the padding
        std::uint32_t v = (static_cast<std::uint32_t>(a) << 18) | (static_cast<std::uint32_t>(b) << 12) |
                          (static_cast<std::uint32_t>(c) << 6) | static_cast<std::uint32_t>(e);
        out[o++] = static_cast<char>(v >> 16);
        out[o++] = static_cast<char>((v >> 8) & 0xFF);
        out[o++] = static_cast<char>(v & 0xFF);
    }
    // Two or three digits remain when there is padding. For "QQ==" the bits add up to 1040 over 12
    // bits; shifting out the low 4 gives 65, the single byte "A", and those 4 bits are dropped.
    std::uint32_t v = 0;
    int bits = 0;
    for (; i < digits; ++i) {
        int x = d(i);
        if (x < 0) return std::nullopt;
        v = (v << 6) | static_cast<std::uint32_t>(x);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out[o++] = static_cast<char>((v >> bits) & 0xFF);
        }
    }
    return out;
}

}  // namespace wbn
