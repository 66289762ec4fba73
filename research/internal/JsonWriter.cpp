/*
 * Turns JSON values, texts and numbers into compact JSON text, appending to one string that is
 * passed down through the calls. AppendValue picks the form by the kind of value held and recurses
 * through arrays and AppendObject, so each level of nesting uses stack. Texts and object keys both
 * go through AppendString, which copies plain runs and escapes the rest. JsonObjectWriter builds a
 * single object over the same string routine: its constructor opens the brace, the Field calls add
 * to it, and Finish closes it and moves the text out.
 */
#include "research/internal/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace wbn::TraceHavenSDK::Internal {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendUnit(std::string& out, unsigned unit) {
    const char esc[6] = {'\\', 'u', kHex[(unit >> 12) & 15], kHex[(unit >> 8) & 15], kHex[(unit >> 4) & 15],
                         kHex[unit & 15]};
    // The array has no terminating zero, so the length has to be given.
    out.append(esc, 6);
}

void AppendCodePoint(std::string& out, char32_t cp) {
    if (cp > 0xFFFF) {
        // The 20 bits left after the subtraction are split ten and ten. For U+1F600 that leaves
        // 0xF600: the upper part 0x3D gives D83D and the lower part 0x200 gives DE00.
        cp -= 0x10000;
        AppendUnit(out, 0xD800 + static_cast<unsigned>(cp >> 10));
        AppendUnit(out, 0xDC00 + static_cast<unsigned>(cp & 0x3FF));
    } else {
        AppendUnit(out, static_cast<unsigned>(cp));
    }
}

// One UTF-8 sequence at text[i]: its code point and length; U+FFFD and length 1 for a byte that starts
// no valid sequence (overlong forms and UTF-16 halves included).
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view text, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    std::size_t len = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
    // A continuation byte (0x80 to 0xBF) in first place has length 0 and is refused here. The size
    // check must come before the loop, which reads text[i + k] without one.
    if (len == 0 || b0 > 0xF4 || i + len > text.size()) return {0xFFFD, 1};
    // Keeps the payload bits of the first byte: five, four or three for lengths 2, 3 and 4. For E2
    // 82 AC it keeps 2, and the loop then makes 0x82 and finally 0x20AC.
    char32_t cp = b0 & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        // Length 1 skips just the first byte, so a plain character after a broken sequence is
        // looked at again and not swallowed.
        if ((b & 0xC0) != 0x80) return {0xFFFD, 1};
        cp = (cp << 6) | (b & 0x3F);
    }
    // The smallest code point that needs each length, indexed by the length itself. C1 BF decodes
    // to 0x7F, below the 0x80 for two bytes, and is refused.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0xFFFD, 1};
    return {cp, len};
}

// The escape of a character below 128, or none when it stands as it is.
const char* ShortEscape(unsigned char c) {
    switch (c) {
        case '"': return "\\\"";
        case '\\': return "\\\\";
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        case '\b': return "\\b";
        case '\f': return "\\f";
        // Other control characters, such as 0x01, also end here; AppendString then writes them
        // with AppendUnit.
        default: return nullptr;
    }
}

}  // namespace

void JsonWriter::AppendString(std::string& out, std::string_view text, Escaping escaping) {
    out.push_back('"');
    std::size_t i = 0;
    while (i < text.size()) {
        // Runs of characters that need nothing are copied at once.
        std::size_t run = i;
        while (run < text.size()) {
            const auto c = static_cast<unsigned char>(text[run]);
            // The cast to unsigned above matters: with a signed char, bytes from 128 on would be
            // negative and fail the test against 32. Under Standard those bytes count as plain and
            // are copied undecoded, so the DecodeUtf8 branch below runs for Ascii only.
            const bool plain = c >= 32 && c != '"' && c != '\\' && (c < 127 || escaping == Escaping::Standard);
            if (!plain) break;
            ++run;
        }
        out.append(text.data() + i, run - i);
        i = run;
        if (i >= text.size()) break;
        const auto c = static_cast<unsigned char>(text[i]);
        if (const char* esc = ShortEscape(c)) {
            out += esc;
            ++i;
        } else if (c < 128) {
            AppendUnit(out, c);
            ++i;
        } else {
            auto [cp, len] = DecodeUtf8(text, i);
            AppendCodePoint(out, cp);
            i += len;
        }
    }
    out.push_back('"');
}

void JsonWriter::AppendDouble(std::string& out, double value) {
    // This test has to come first, because to_chars would write "inf" or "nan".
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buf[32];
    // Fifteen digits hide binary rounding noise: 0.1 + 0.2 is written 0.3. It also means that a
    // double needing 16 or 17 digits does not read back exactly.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    bool pointOrExponent = false;
    for (char* p = buf; p != res.ptr; ++p) {
        if (*p == 'e') *p = 'E';
        if (*p == '.' || *p == 'E') pointOrExponent = true;
    }
    out.append(buf, res.ptr);
    // Keeps a whole number recognizable as a double: 100 becomes 100.0, while 1E+15 already has
    // its exponent and stays as it is.
    if (!pointOrExponent) out += ".0";
}

void JsonWriter::AppendValue(std::string& out, const JsonValue& value, Escaping escaping) {
    struct Visitor {
        std::string& out;
        Escaping escaping;
        void operator()(std::monostate) const { out += "null"; }
        void operator()(bool b) const { out += b ? "true" : "false"; }
        void operator()(long long n) const {
            // The longest 64-bit integer takes 20 characters, sign included, so to_chars cannot
            // run out of room here.
            char buf[24];
            out.append(buf, std::to_chars(buf, buf + sizeof buf, n).ptr);
        }
        void operator()(unsigned long long n) const {
            char buf[24];
            out.append(buf, std::to_chars(buf, buf + sizeof buf, n).ptr);
        }
        void operator()(double d) const { AppendDouble(out, d); }
        void operator()(JsonValue::Character c) const {
            // A lone byte is one character of its own (as Latin-1), never half of a UTF-8 sequence.
            const auto b = static_cast<unsigned char>(c.value);
            if (b < 128) {
                AppendString(out, std::string_view(&c.value, 1), escaping);
            } else {
                out.push_back('"');
                AppendUnit(out, b);
                out.push_back('"');
            }
        }
        void operator()(const std::string& s) const { AppendString(out, s, escaping); }
        void operator()(const JsonArray& a) const {
            out.push_back('[');
            for (std::size_t k = 0; k < a.size(); ++k) {
                if (k) out.push_back(',');
                AppendValue(out, a[k], escaping);
            }
            out.push_back(']');
        }
        void operator()(const JsonObject& o) const { AppendObject(out, o, escaping); }
    };
    std::visit(Visitor{out, escaping}, value.storage());
}

void JsonWriter::AppendObject(std::string& out, const JsonObject& object, Escaping escaping) {
    out.push_back('{');
    bool first = true;
    // Members come out in the order entries() yields them; nothing is sorted or merged here.
    for (auto& [key, v] : object.entries()) {
        if (!first) out.push_back(',');
        first = false;
        AppendString(out, key, escaping);
        out.push_back(':');
        AppendValue(out, v, escaping);
    }
    out.push_back('}');
}

std::string JsonWriter::Write(const JsonValue& value, Escaping escaping) {
    std::string out;
    AppendValue(out, value, escaping);
    return out;
}

std::string JsonWriter::Quote(std::string_view text, Escaping escaping) {
    std::string out;
    AppendString(out, text, escaping);
    return out;
}

// Writes the comma, the key and the colon, so exactly one value must follow each call. Repeated
// names are not detected.
void JsonObjectWriter::Name(std::string_view name) {
    if (!first_) out_.push_back(',');
    first_ = false;
    JsonWriter::AppendString(out_, name, escaping_);
    out_.push_back(':');
}

JsonObjectWriter& JsonObjectWriter::Field(std::string_view name, std::string_view text) {
    Name(name);
    JsonWriter::AppendString(out_, text, escaping_);
    return *this;
}

JsonObjectWriter& JsonObjectWriter::Field(std::string_view name, long long number) {
    Name(name);
    out_ += std::to_string(number);
    return *this;
}

JsonObjectWriter& JsonObjectWriter::Field(std::string_view name, bool flag) {
    Name(name);
    out_ += flag ? "true" : "false";
    return *this;
}

std::string JsonObjectWriter::Finish() {
    out_.push_back('}');
    // out_ is a member, so without the move it would be copied. With no fields added the result is
    // {}.
    return std::move(out_);
}

}  // namespace wbn::TraceHavenSDK::Internal
