#include "core/save/SaveCodec.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <random>
#include <system_error>

namespace wbn {

namespace {

const char kPrefix[] = "Error deserializing JSON. ";

[[noreturn]] void Fail(const std::string& what) { throw SaveDataError(kPrefix + what); }

// ---- UTF-8 ----

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not valid; `bad`
// then gets how many bytes form the maximal invalid subpart (at least 1).
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i, std::size_t& bad) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    bad = 1;
    if (c < 0x80) return 1;
    std::size_t need;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        need = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;  // no encoded surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k < need; ++k) {
        if (i + k >= s.size()) return 0;
        unsigned char d = b(i + k);
        unsigned char l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
        if (d < l || d > h) return 0;
        bad = k + 1;
    }
    return need;
}

bool IsValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t bad;
        std::size_t n = Utf8SequenceLength(s, i, bad);
        if (!n) return false;
        i += n;
    }
    return true;
}

// ---- writer ----

void PutInt32(std::string& out, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    char b[4] = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF), static_cast<char>((u >> 16) & 0xFF),
                 static_cast<char>((u >> 24) & 0xFF)};
    out.append(b, 4);
}

template <typename T, typename U>
void PutBits(std::string& out, T value) {
    U u;
    std::memcpy(&u, &value, sizeof u);
    for (std::size_t k = 0; k < sizeof u; ++k) out += static_cast<char>((u >> (8 * k)) & 0xFF);
}

void PutString(std::string& out, std::string_view s) {
    std::string clean;
    if (!IsValidUtf8(s)) {
        clean = SaveCodec::SanitizeUtf8(s);
        s = clean;
    }
    auto len = static_cast<std::uint32_t>(s.size());
    while (len >= 0x80) {
        out += static_cast<char>((len & 0x7F) | 0x80);
        len >>= 7;
    }
    out += static_cast<char>(len);
    out.append(s.data(), s.size());
}

void WriteNode(std::string& out, const JSONNode& node) {
    switch (node.kind()) {
        case JSONNode::Kind::Array:
            out += '\x01';
            PutInt32(out, static_cast<std::int32_t>(node.Items().size()));
            for (auto& item : node.Items()) WriteNode(out, item);
            return;
        case JSONNode::Kind::Object:
            out += '\x02';
            PutInt32(out, static_cast<std::int32_t>(node.Members().size()));
            for (auto& [key, value] : node.Members()) {
                PutString(out, key);
                WriteNode(out, value);
            }
            return;
        case JSONNode::Kind::Absent:
            // The records never write an absent node; it is stored as the empty text.
            out += '\x03';
            PutString(out, "");
            return;
        case JSONNode::Kind::Scalar:
            break;
    }
    const std::string& t = node.TextOrEmpty();
    ScalarTag tag = SaveCodec::ChooseScalarTag(t);
    out += static_cast<char>(tag);
    switch (tag) {
        case ScalarTag::Int: PutInt32(out, *ParseInt32(t)); break;
        case ScalarTag::Float: {
            float f = 0;
            std::from_chars(t.data(), t.data() + t.size(), f);
            PutBits<float, std::uint32_t>(out, f);
            break;
        }
        case ScalarTag::Double: {
            double d = 0;
            std::from_chars(t.data(), t.data() + t.size(), d);
            PutBits<double, std::uint64_t>(out, d);
            break;
        }
        case ScalarTag::Bool: out += t == "true" ? '\x01' : '\x00'; break;
        case ScalarTag::Text: PutString(out, t); break;
    }
}

// ---- reader ----

std::string NewGuid() {
    static std::mt19937_64 gen{std::random_device{}()};
    std::uint64_t a = gen(), b = gen();
    a = (a & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;  // version 4
    b = (b & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;  // variant 1
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFFF),
                  static_cast<unsigned>(b >> 48), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFULL));
    return buf;
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : s_(bytes) {}

    JSONNode ReadNode(int depth) {
        if (depth > SaveCodec::MAX_DEPTH) Fail("Nesting deeper than " + std::to_string(SaveCodec::MAX_DEPTH) + " levels");
        int tag = Byte();
        switch (tag) {
            case 1: {
                std::int32_t count = Int32();
                JSONNode array = JSONNode::MakeArray();
                array.Reserve(Room(count, 1));
                for (std::int32_t i = 0; i < count; ++i) array.Append(ReadNode(depth + 1));
                return array;
            }
            case 2: {
                std::int32_t count = Int32();
                JSONNode object = JSONNode::MakeObject();
                object.Reserve(Room(count, 2));
                for (std::int32_t i = 0; i < count; ++i) {
                    std::string key = String();
                    if (key.empty()) key = NewGuid();
                    object.Set(std::move(key), ReadNode(depth + 1));
                }
                return object;
            }
            case 3: return JSONNode::MakeScalar(String());
            case 4: return JSONNode::MakeInt(Int32());
            case 5: {
                std::uint64_t u = Bits(8);
                double d;
                std::memcpy(&d, &u, sizeof d);
                return JSONNode::MakeScalar(SaveCodec::FormatDouble(d));
            }
            case 6: return JSONNode::MakeScalar(Byte() != 0 ? "true" : "false");
            case 7: {
                auto u = static_cast<std::uint32_t>(Bits(4));
                float f;
                std::memcpy(&f, &u, sizeof f);
                return JSONNode::MakeScalar(SaveCodec::FormatFloat(f));
            }
            default: Fail("Unknown tag: " + std::to_string(tag));
        }
    }

private:
    // Room to reserve for `count` entries of at least `minBytes` each: never more than the
    // remaining bytes could hold, so that a stored count cannot make us reserve gigabytes.
    std::size_t Room(std::int32_t count, std::size_t minBytes) const {
        if (count <= 0) return 0;
        return std::min(static_cast<std::size_t>(count), (s_.size() - pos_) / minBytes);
    }
    void Need(std::size_t n) const {
        if (s_.size() - pos_ < n) Fail("Unexpected end of data at byte " + std::to_string(pos_));
    }
    int Byte() {
        Need(1);
        return static_cast<unsigned char>(s_[pos_++]);
    }
    std::uint64_t Bits(std::size_t n) {
        Need(n);
        std::uint64_t u = 0;
        for (std::size_t k = 0; k < n; ++k) u |= static_cast<std::uint64_t>(static_cast<unsigned char>(s_[pos_ + k])) << (8 * k);
        pos_ += n;
        return u;
    }
    std::int32_t Int32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Bits(4))); }
    std::string String() {
        std::uint64_t len = 0;
        for (int k = 0;; ++k) {
            if (k == 5) Fail("String length does not fit five bytes at byte " + std::to_string(pos_));
            int b = Byte();
            len |= static_cast<std::uint64_t>(b & 0x7F) << (7 * k);
            if (!(b & 0x80)) break;
        }
        if (len > s_.size() - pos_) Fail("Unexpected end of data at byte " + std::to_string(pos_));
        std::string_view raw = s_.substr(pos_, static_cast<std::size_t>(len));
        pos_ += static_cast<std::size_t>(len);
        return IsValidUtf8(raw) ? std::string(raw) : SaveCodec::SanitizeUtf8(raw);
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

template <typename T>
std::string FormatShortest(T value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

template <typename T>
bool ParsesExactly(const std::string& t, T& value) {
    const char* end = t.data() + t.size();
    auto r = std::from_chars(t.data(), end, value);
    return r.ec == std::errc() && r.ptr == end;
}

}  // namespace

std::string SaveCodec::FormatFloat(float value) { return FormatShortest(value); }
std::string SaveCodec::FormatDouble(double value) { return FormatShortest(value); }

ScalarTag SaveCodec::ChooseScalarTag(const std::string& t) {
    if (auto i = ParseInt32(t); i && std::to_string(*i) == t) return ScalarTag::Int;
    // A text that does not parse counts as 0, whose text "0" is already an integer text;
    // so only a text that parses whole can match its own shortest form.
    if (float f; ParsesExactly(t, f) && FormatFloat(f) == t) return ScalarTag::Float;
    if (double d; ParsesExactly(t, d) && FormatDouble(d) == t) return ScalarTag::Double;
    // The boolean word test keeps exactly the two lower-case words: any other
    // text's boolean value prints as "true" or "false", which differs from it.
    if (t == "true" || t == "false") return ScalarTag::Bool;
    return ScalarTag::Text;
}

std::string SaveCodec::SanitizeUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::size_t bad;
        std::size_t n = Utf8SequenceLength(s, i, bad);
        if (n) {
            out.append(s.data() + i, n);
            i += n;
        } else {
            out += "\xEF\xBF\xBD";
            i += bad;
        }
    }
    return out;
}

std::string SaveCodec::Encode(const JSONNode& root) {
    std::string out;
    out.reserve(16 * 1024);
    WriteNode(out, root);
    return out;
}

JSONNode SaveCodec::Decode(std::string_view bytes) {
    Reader r(bytes);
    return r.ReadNode(0);
}

std::string SaveCodec::EncodeToBase64(const JSONNode& root) { return Base64::Encode(Encode(root)); }

JSONNode SaveCodec::DecodeFromBase64(std::string_view text) {
    auto bytes = Base64::Decode(text);
    if (!bytes) throw SaveDataError("The stored text is not Base64");
    return Decode(*bytes);
}

}  // namespace wbn
