#pragma once
// Internal to BoundedJson.cpp: a quick reader for well-formed JSON that is within the nesting
// limit, several times faster than the general parser on the game's assets (clips, layouts,
// recordings), which are read while a module loads.
//
// Contract: when it answers true, `out` is exactly what nlohmann's parser makes of the text (the
// same values, number kinds and key order, the last of two equal keys winning in the first one's
// place). It answers false for anything it does not read itself: broken text, nesting deeper than
// the limit, a byte-order mark, \u escapes, numbers out of range; the caller then hands the text
// to the general parser, which reads it or says what is wrong, as it always did.
#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace wbn::platform::detail {

// The length of the well-formed UTF-8 sequence of two bytes or more that starts at `at`; 0 when
// the bytes there are not one (an overlong form, a surrogate, a cut or stray byte).
inline size_t Utf8SequenceLength(std::string_view s, size_t at) {
    const unsigned char lead = static_cast<unsigned char>(s[at]);
    size_t more = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (at + more >= s.size()) return 0;
    for (size_t k = 1; k <= more; ++k) {
        const unsigned char b = static_cast<unsigned char>(s[at + k]);
        if (k == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) return 0;
    }
    return more + 1;
}

// The character a one-letter JSON escape stands for; 0 for \u and anything else, which are left
// to the general parser.
inline char JsonUnescaped(char c) {
    switch (c) {
        case '"': return '"';
        case '\\': return '\\';
        case '/': return '/';
        case 'b': return '\b';
        case 'f': return '\f';
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        default: return 0;
    }
}

// A JSON number as it was scanned: its digits as one whole number and the power of ten that scales
// them, so that most numbers need no second look at their text.
struct JsonNumberScan {
    bool integer = true;    // neither fraction nor exponent
    bool negative = false;
    bool exact = false;     // at most 19 digits and a modest exponent: mantissa and exponent hold the value
    int digits = 0;         // digits written, the whole part's and the fraction's
    std::uint64_t mantissa = 0;
    int exponent = 0;

    // An integer of at most 18 digits (which always fits the signed range), read on the way.
    bool SmallInteger(std::int64_t& out) const {
        if (!integer || !exact || digits > 18) return false;
        const auto v = static_cast<std::int64_t>(mantissa);
        out = negative ? -v : v;
        return true;
    }
    // The double the text stands for, when the way there is exact: a mantissa of at most 2^53 and a
    // power of ten of at most 22 are both exact doubles, and one product or quotient of them rounds
    // correctly, so it is the double from_chars reads. False for any other number.
    bool ExactDouble(double& out) const {
        static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        if (!exact || mantissa > (std::uint64_t{1} << 53) || exponent < -22 || exponent > 22) return false;
        const auto m = static_cast<double>(mantissa);
        const double v = exponent < 0 ? m / kPowersOfTen[-exponent] : m * kPowersOfTen[exponent];
        out = negative ? -v : v;
        return true;
    }
};

// Steps `at` over the JSON number that starts there (sign, whole part, fraction, exponent); false
// when the text there is no well-formed number.
inline bool ScanJsonNumber(std::string_view s, size_t& at, JsonNumberScan& n) {
    const char* p = s.data() + at;
    const char* const end = s.data() + s.size();
    auto digit = [&] { return p < end && static_cast<unsigned char>(*p - '0') < 10; };
    auto take = [&] {  // one digit of the mantissa
        if (++n.digits <= 19) n.mantissa = n.mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        ++p;
    };
    n = {};
    if (p < end && *p == '-') {
        n.negative = true;
        ++p;
    }
    if (p < end && *p == '0') {
        take();
    } else {
        if (!digit()) return false;
        while (digit()) take();
    }
    if (p < end && *p == '.') {
        n.integer = false;
        ++p;
        if (!digit()) return false;
        while (digit()) {
            take();
            --n.exponent;
        }
    }
    bool exponentFits = true;
    if (p < end && (*p == 'e' || *p == 'E')) {
        n.integer = false;
        ++p;
        bool down = false;
        if (p < end && (*p == '+' || *p == '-')) down = *p++ == '-';
        if (!digit()) return false;
        int e = 0;
        while (digit()) {
            if (e < 10000) e = e * 10 + (*p - '0');
            else exponentFits = false;
            ++p;
        }
        n.exponent += down ? -e : e;
    }
    n.exact = n.digits <= 19 && exponentFits;
    at = static_cast<size_t>(p - s.data());
    return true;
}

// A reading position in a JSON text and its smallest steps, shared by the quick readers.
class JsonCursor {
protected:
    explicit JsonCursor(std::string_view text) : s_(text) {}

    void SkipSpace() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
    }
    bool Eat(char c) {
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    bool Word(std::string_view w) {
        if (s_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }

    std::string_view s_;
    size_t i_ = 0;
};

template <typename Json>
class JsonQuickReader : JsonCursor {
public:
    JsonQuickReader(std::string_view text, int maxDepth) : JsonCursor(text), maxDepth_(maxDepth) {}

    bool Read(Json& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        return i_ == s_.size();
    }

private:

    bool Value(Json& out, int depth) {
        if (i_ >= s_.size()) return false;
        switch (s_[i_]) {
            case '{': return Object(out, depth + 1);
            case '[': return Array(out, depth + 1);
            case '"': {
                std::string text;
                if (!String(text)) return false;
                out = std::move(text);
                return true;
            }
            case 't': out = true; return Word("true");
            case 'f': out = false; return Word("false");
            case 'n': out = nullptr; return Word("null");
            default: return Number(out);
        }
    }

    bool Object(Json& out, int depth) {
        if (depth > maxDepth_) return false;
        ++i_;
        out = Json::object();
        SkipSpace();
        if (Eat('}')) return true;
        for (;;) {
            SkipSpace();
            std::string key;
            if (i_ >= s_.size() || s_[i_] != '"' || !String(key)) return false;
            SkipSpace();
            if (!Eat(':')) return false;
            SkipSpace();
            Json& slot = out[std::move(key)];
            if (!Value(slot, depth)) return false;
            SkipSpace();
            if (Eat('}')) return true;
            if (!Eat(',')) return false;
        }
    }

    bool Array(Json& out, int depth) {
        if (depth > maxDepth_) return false;
        ++i_;
        out = Json::array();
        SkipSpace();
        if (Eat(']')) return true;
        for (;;) {
            SkipSpace();
            Json element;
            if (!Value(element, depth)) return false;
            out.push_back(std::move(element));
            SkipSpace();
            if (Eat(']')) return true;
            if (!Eat(',')) return false;
        }
    }

    // A string at `"`, its escapes undone; false on a control character, a \u escape or a byte
    // sequence that is not UTF-8.
    bool String(std::string& out) {
        ++i_;
        size_t run = i_;
        for (;;) {
            if (i_ >= s_.size()) return false;
            const unsigned char c = static_cast<unsigned char>(s_[i_]);
            if (c == '"') {
                out.append(s_.data() + run, i_ - run);
                ++i_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                out.append(s_.data() + run, i_ - run);
                if (++i_ >= s_.size()) return false;
                const char e = Unescaped(s_[i_]);
                if (!e) return false;
                out.push_back(e);
                run = ++i_;
            } else if (c >= 0x80) {
                if (!Utf8(c)) return false;
            } else {
                ++i_;
            }
        }
    }
    static char Unescaped(char c) { return detail::JsonUnescaped(c); }
    // One well-formed UTF-8 sequence starting with `lead` at i_, stepped over.
    bool Utf8(unsigned char) {
        const size_t n = Utf8SequenceLength(s_, i_);
        i_ += n;
        return n > 0;
    }

    // A number as the general parser keeps it: without fraction or exponent a signed (when
    // negative) or unsigned integer, else a double.
    bool Number(Json& out) {
        const size_t start = i_;
        detail::JsonNumberScan n;
        if (!detail::ScanJsonNumber(s_, i_, n)) return false;
        const char* first = s_.data() + start;
        const char* last = s_.data() + i_;
        if (std::int64_t small = 0; n.SmallInteger(small)) {
            if (n.negative)
                out = small;
            else
                out = static_cast<std::uint64_t>(small);
        } else if (n.integer && n.negative) {
            std::int64_t v = 0;
            if (std::from_chars(first, last, v).ec != std::errc()) return false;
            out = v;
        } else if (n.integer) {
            std::uint64_t v = 0;
            if (std::from_chars(first, last, v).ec != std::errc()) return false;
            out = v;
        } else {
            double v = 0;
            if (!n.ExactDouble(v) && std::from_chars(first, last, v).ec != std::errc()) return false;
            out = v;
        }
        return true;
    }
    int maxDepth_;
};

}  // namespace wbn::platform::detail
