// Reads a clip file in one pass from its text into the clip: no JSON value in between, member
// names matched where they lie, numbers converted on the way. It takes only what it can read
// exactly as the other readers do, and answers none for anything else (a warning or an error they
// would give, a member it does not know, a null, a member written twice, content after a layer's
// keys, escapes or non-ASCII bytes in a member name, numbers it cannot convert exactly the same
// way), which the flat reader and the general parser then read as they always did.
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clips/ClipBuild.h"
#include "platform/clips/ClipParser.h"
#include "platform/object/BoundedJson.h"
#include "platform/object/JsonQuickReader.h"

namespace wbn::platform::detail {

class ClipDirectReader : JsonCursor {
public:
    explicit ClipDirectReader(std::string_view text) : JsonCursor(text) {}

    std::shared_ptr<ClipDefinition> Read() {
        SkipSpace();
        std::shared_ptr<ClipDefinition> root = Clip(std::string_view(), 1);
        SkipSpace();
        return root && i_ == s_.size() ? root : nullptr;
    }

private:
    bool At(char c) const { return i_ < s_.size() && s_[i_] == c; }

    // {"name": value, ...}: member(name) reads each value.
    template <typename F>
    bool Members(F&& member) {
        if (!Eat('{')) return false;
        SkipSpace();
        if (Eat('}')) return true;
        for (;;) {
            std::string_view name;
            if (!Name(name)) return false;
            SkipSpace();
            if (!Eat(':')) return false;
            SkipSpace();
            if (!member(name)) return false;
            SkipSpace();
            if (Eat('}')) return true;
            if (!Eat(',')) return false;
            SkipSpace();
        }
    }
    // [value, ...]: element() reads each.
    template <typename F>
    bool Elements(F&& element) {
        if (!Eat('[')) return false;
        SkipSpace();
        if (Eat(']')) return true;
        for (;;) {
            if (!element()) return false;
            SkipSpace();
            if (Eat(']')) return true;
            if (!Eat(',')) return false;
            SkipSpace();
        }
    }

    // A member name of plain printable ASCII, as every name the game writes is.
    bool Name(std::string_view& out) {
        if (!Eat('"')) return false;
        const size_t start = i_;
        while (i_ < s_.size() && kPlain[static_cast<unsigned char>(s_[i_])]) ++i_;
        if (!Eat('"')) return false;  // the end of the text, or a byte no name of ours has
        out = s_.substr(start, i_ - 1 - start);
        return true;
    }
    // The bytes a text holds as they stand: printable ASCII but for the quote and the backslash.
    static constexpr auto kPlain = [] {
        std::array<bool, 256> plain{};
        for (int c = 0x20; c < 0x80; ++c) plain[static_cast<size_t>(c)] = c != '"' && c != '\\';
        return plain;
    }();
    // A text value: a view of the file, or its escapes undone into scratch_ (valid until the next
    // text). False on a control character, a \u escape or bytes that are not UTF-8.
    bool Text(std::string_view& out) {
        if (!Eat('"')) return false;
        const size_t start = i_;
        while (i_ < s_.size()) {
            while (i_ < s_.size() && kPlain[static_cast<unsigned char>(s_[i_])]) ++i_;
            if (i_ >= s_.size()) break;
            const unsigned char c = static_cast<unsigned char>(s_[i_]);
            if (c == '"') {
                out = s_.substr(start, i_ - start);
                ++i_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') return Unescaped(start, out);
            if (!Character(c)) return false;
        }
        return false;
    }
    bool Character(unsigned char c) {
        if (c < 0x80) {
            ++i_;
            return true;
        }
        const size_t length = Utf8SequenceLength(s_, i_);
        i_ += length;
        return length > 0;
    }
    bool Unescaped(size_t start, std::string_view& out) {
        scratch_.assign(s_.data() + start, i_ - start);
        while (i_ < s_.size()) {
            const unsigned char c = static_cast<unsigned char>(s_[i_]);
            if (c == '"') {
                out = scratch_;
                ++i_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                if (++i_ >= s_.size()) return false;
                const char e = JsonUnescaped(s_[i_++]);
                if (!e) return false;
                scratch_.push_back(e);
                continue;
            }
            const size_t from = i_;
            if (!Character(c)) return false;
            scratch_.append(s_.data() + from, i_ - from);
        }
        return false;
    }

    // A whole number written without fraction or exponent, of at most 18 digits.
    bool Integer(std::int64_t& out) {
        JsonNumberScan n;
        return ScanJsonNumber(s_, i_, n) && n.SmallInteger(out);
    }
    bool Whole(int& out) {
        std::int64_t v = 0;
        if (!Integer(v)) return false;
        out = static_cast<int>(v);  // as the other readers narrow it
        return true;
    }
    // A number as a float, by way of the double the text stands for, as the other readers convert it.
    // The usual number (at most 15 digits, a point or none, no exponent) is read in one step:
    // its digits and its power of ten are exact doubles, and their quotient rounds correctly.
    [[gnu::always_inline]] bool Float(float& out) {
        static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const char* p = s_.data() + i_;
        const char* const end = s_.data() + s_.size();
        const bool negative = p < end && *p == '-';
        const char* const first = p += negative;
        std::uint64_t digits = 0;
        int count = 0, point = -1;  // digits before the point, when there is one
        for (; p < end; ++p) {
            const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
            if (d < 10) {
                digits = digits * 10 + d;
                ++count;
            } else if (*p == '.' && point < 0) {
                point = count;
            } else {
                break;
            }
        }
        const int whole = point < 0 ? count : point;
        const bool usual = count > 0 && count <= 15 && whole > 0 && point != count && (whole == 1 || *first != '0') &&
                           (p == end || (*p != 'e' && *p != 'E'));
        if (!usual) return AnyFloat(out);
        i_ = static_cast<size_t>(p - s_.data());
        if (point < 0) {
            const auto v = static_cast<std::int64_t>(digits);
            out = static_cast<float>(negative ? -v : v);
        } else {
            const double v = static_cast<double>(digits) / kPowersOfTen[count - point];
            out = static_cast<float>(negative ? -v : v);
        }
        return true;
    }
    bool AnyFloat(float& out) {
        const size_t start = i_;
        JsonNumberScan n;
        if (!ScanJsonNumber(s_, i_, n)) return false;
        if (std::int64_t whole = 0; n.SmallInteger(whole)) {
            out = static_cast<float>(whole);
            return true;
        }
        if (n.integer) return false;  // 19 digits or more: an integer the others read their own way
        double v = 0;
        if (!n.ExactDouble(v) && std::from_chars(s_.data() + start, s_.data() + i_, v).ec != std::errc()) return false;
        out = static_cast<float>(v);
        return true;
    }
    bool Boolean(bool& out) {
        if (At('t')) {
            out = true;
            return Word("true");
        }
        out = false;
        return At('f') && Word("false");
    }

    // Each member at most once: `seen` has a bit per member read.
    static bool Once(unsigned& seen, unsigned bit) {
        if (seen & bit) return false;
        seen |= bit;
        return true;
    }

    std::shared_ptr<ClipDefinition> Clip(std::string_view name, int depth);
    bool Labels(ClipDefinition& def);
    bool Events(ClipDefinition& def);
    bool Sounds(ClipDefinition& def);
    bool Symbols(ClipDefinition& def);
    bool Layer(ClipDefinition& def, std::vector<std::vector<ClipKey>>& keysOf, int depth);
    bool Keys(ClipDefinition& def, int child, int defaultSymbol, std::vector<ClipKey>& keys);
    bool Key(ClipDefinition& def, int child, ClipKey& k);
    bool KeyMember(ClipDefinition& def, int child, int likely, unsigned member, ClipKey& k);

    std::string scratch_;
};

// A clip's members; the frame count first of those that need it. `depth` is the clip object's
// nesting, and its deepest values (a key's members) lie four further in.
std::shared_ptr<ClipDefinition> ClipDirectReader::Clip(std::string_view name, int depth) {
    if (depth + 4 > kMaxJsonDepth) return nullptr;
    auto def = std::make_shared<ClipDefinition>();
    def->name = name;
    enum : unsigned {
        kFrameCount = 1,
        kFps = 2,
        kLabels = 4,
        kEvents = 8,
        kSounds = 16,
        kSymbols = 32,
        kLayers = 64,
        kAbout = 128
    };
    unsigned seen = 0;
    std::vector<std::vector<ClipKey>> keysOf;  // per layer
    const bool read = Members([&](std::string_view member) {
        if (member == "frameCount") {
            std::int64_t frames = 0;
            if (!Once(seen, kFrameCount) || !Integer(frames) || frames < 1 || frames > 100000) return false;
            def->frameCount = static_cast<int>(frames);
            ClipBuild::SizeFrames(*def);
            return true;
        }
        if (member == "fps") return Once(seen, kFps) && Float(def->frameRate) && def->frameRate > 0;
        if (member == "about") {
            std::string_view about;
            return Once(seen, kAbout) && Text(about);
        }
        if (member == "symbols") return Once(seen, kSymbols) && Symbols(*def);
        if (!(seen & kFrameCount)) return false;  // frames are checked against it as they are read
        if (member == "labels") return Once(seen, kLabels) && Labels(*def);
        if (member == "events") return Once(seen, kEvents) && Events(*def);
        if (member == "sounds") return Once(seen, kSounds) && Sounds(*def);
        if (member == "layers") return Once(seen, kLayers) && Elements([&] { return Layer(*def, keysOf, depth + 2); });
        return false;
    });
    if (!read || !(seen & kFrameCount)) return nullptr;
    ClipBuild::IndexLabels(*def);
    ClipBuild::ReserveLayers(*def, keysOf.size());
    for (size_t i = 0; i < keysOf.size(); ++i)
        ClipBuild::AddLayerFrames(*def, static_cast<int>(i), def->layers[i].child, keysOf[i]);
    ClipBuild::Finish(*def);
    return def;
}

bool ClipDirectReader::Labels(ClipDefinition& def) {
    return Members([&](std::string_view label) {
        int frame = 0;
        if (!Whole(frame) || label.empty() || frame < 1 || frame > def.frameCount) return false;
        if (!def.labelFrames_.emplace(label, frame).second) return false;
        def.labels_.emplace_back(label, frame);
        return true;
    });
}

bool ClipDirectReader::Events(ClipDefinition& def) {
    return Elements([&] {
        unsigned seen = 0;
        int frame = 0;
        std::string name;
        const bool read = Members([&](std::string_view member) {
            std::string_view text;
            if (member == "frame") return Once(seen, 1) && Whole(frame);
            if (member != "name" || !Once(seen, 2) || !Text(text)) return false;
            name = text;
            return true;
        });
        if (!read || seen != 3 || name.empty() || frame < 1 || frame > def.frameCount) return false;
        def.events_[static_cast<size_t>(frame)].push_back(std::move(name));
        return true;
    });
}

bool ClipDirectReader::Sounds(ClipDefinition& def) {
    return Elements([&] {
        unsigned seen = 0;
        int frame = 0;
        ClipFrameSound sound;
        const bool read = Members([&](std::string_view member) {
            if (member == "frame") return Once(seen, 1) && Whole(frame);
            if (member == "volume") return Once(seen, 4) && Float(sound.volume);
            if (member == "music") return Once(seen, 8) && Boolean(sound.music);
            std::string_view path;
            if (member != "path" || !Once(seen, 2) || !Text(path)) return false;
            sound.path = path;
            return true;
        });
        if (!read || (seen & 3) != 3 || sound.path.empty() || frame < 1 || frame > def.frameCount) return false;
        def.sounds_[static_cast<size_t>(frame)].push_back(std::move(sound));
        return true;
    });
}

bool ClipDirectReader::Symbols(ClipDefinition& def) {
    return Members([&](std::string_view symbol) {
        std::string_view picture;
        return Text(picture) && def.symbolPictures.emplace(symbol, picture).second;
    });
}

// A layer shows a symbol or a named child clip, said before its keys.
bool ClipDirectReader::Layer(ClipDefinition& def, std::vector<std::vector<ClipKey>>& keysOf, int depth) {
    enum : unsigned { kName = 1, kSymbol = 2, kClip = 4, kKeys = 8 };
    unsigned seen = 0;
    ClipDefinition::Layer layer;
    int defaultSymbol = -1;
    std::vector<ClipKey> keys;
    const bool read = Members([&](std::string_view member) {
        if (member == "keys") return Once(seen, kKeys) && Keys(def, layer.child, defaultSymbol, keys);
        if (seen & kKeys) return false;
        std::string_view text;
        if (member == "name") {
            if (!Once(seen, kName) || !Text(text)) return false;
            layer.name = text;
            return true;
        }
        if (member == "symbol") {
            if (seen & kClip || !Once(seen, kSymbol) || !Text(text) || text.empty()) return false;
            defaultSymbol = ClipBuild::SymbolIndex(def, text);
            return true;
        }
        if (member != "clip" || seen & kSymbol || !Once(seen, kClip) || layer.name.empty()) return false;
        for (const auto& other : def.children)
            if (other->name == layer.name) return false;
        std::shared_ptr<ClipDefinition> child = Clip(layer.name, depth + 1);
        if (!child) return false;
        def.children.push_back(std::move(child));
        layer.child = static_cast<int>(def.children.size()) - 1;
        return true;
    });
    if (!read) return false;
    if (keys.empty()) {
        if (layer.child < 0 && defaultSymbol < 0) return false;
        ClipKey whole;
        whole.symbol = defaultSymbol;
        keys.push_back(whole);
    }
    def.layers.push_back(std::move(layer));
    keysOf.push_back(std::move(keys));
    return true;
}

bool ClipDirectReader::Keys(ClipDefinition& def, int child, int defaultSymbol, std::vector<ClipKey>& keys) {
    ClipKey prev;
    prev.symbol = defaultSymbol;
    return Elements([&] {
        ClipKey k = prev;
        k.empty = k.tween = false;  // each key says so itself
        k.frame = 0;
        if (!Key(def, child, k)) return false;
        if (child < 0 && !k.empty && k.symbol < 0) return false;
        if (k.frame < 1 || k.frame > def.frameCount || (!keys.empty() && k.frame <= keys.back().frame)) return false;
        keys.push_back(k);
        prev = k;
        return true;
    });
}

// The members a key may have, as bits of the set read.
enum KeyMemberBit : unsigned {
    kX = 1 << 0,
    kY = 1 << 1,
    kFrame = 1 << 2,
    kTween = 1 << 3,
    kEmpty = 1 << 4,
    kAlpha = 1 << 5,
    kScaleX = 1 << 6,
    kScaleY = 1 << 7,
    kSymbol = 1 << 8,
    kRotation = 1 << 9,
};

// Whether the bytes at p are `name` and its closing quote (compared as a few words, the length
// being known).
template <size_t N>
static bool NameAt(const char* p, const char* end, const char (&name)[N]) {
    return static_cast<size_t>(end - p) >= N && std::memcmp(p, name, N - 1) == 0 && p[N - 1] == '"';
}

// The key member whose name starts at p (past its opening quote), stepping p past its closing
// quote; 0 for any other name, which no key of ours has.
static unsigned KeyMemberAt(const char*& p, const char* end) {
    auto is = [&]<size_t N>(const char(&name)[N], unsigned bit) {
        if (!NameAt(p, end, name)) return 0u;
        p += N;
        return bit;
    };
    if (p >= end) return 0;
    switch (*p) {
        case 'x': return is("x", kX);
        case 'y': return is("y", kY);
        case 'f': return is("frame", kFrame);
        case 't': return is("tween", kTween);
        case 'e': return is("empty", kEmpty);
        case 'a': return is("alpha", kAlpha);
        case 'r': return is("rotation", kRotation);
        case 's':
            if (unsigned bit = is("symbol", kSymbol)) return bit;
            if (unsigned bit = is("scaleX", kScaleX)) return bit;
            return is("scaleY", kScaleY);
        default: return 0;
    }
}

// A key: the bulk of every clip file, so its members are found with a cursor of its own, kept in
// a register between them, and known by their first letter and a compare of their whole name.
bool ClipDirectReader::Key(ClipDefinition& def, int child, ClipKey& k) {
    const char* p = s_.data() + i_;
    const char* const end = s_.data() + s_.size();
    auto space = [&] {
        for (; p < end; ++p) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c > ' ' || (c != ' ' && c != '\n' && c != '\r' && c != '\t')) return;
        }
    };
    auto eat = [&](char c) {
        if (p >= end || *p != c) return false;
        ++p;
        return true;
    };
    if (!eat('{')) return false;
    space();
    unsigned seen = 0;
    const int likely = k.symbol;
    if (!eat('}')) {
        for (;;) {
            if (!eat('"')) return false;
            const unsigned member = KeyMemberAt(p, end);
            if (!member || (seen & member)) return false;  // a member no key has, or one written twice
            seen |= member;
            if (!eat(':')) {  // spaces are looked for only where the byte is not the one that comes next
                space();
                if (!eat(':')) return false;
            }
            space();
            i_ = static_cast<size_t>(p - s_.data());  // the value is read by the reader's own cursor
            if (!KeyMember(def, child, likely, member, k)) return false;
            p = s_.data() + i_;
            if (p < end && *p != ',' && *p != '}') space();
            if (eat('}')) break;
            if (!eat(',')) return false;
            space();
        }
    }
    i_ = static_cast<size_t>(p - s_.data());
    return seen & kFrame;
}

bool ClipDirectReader::KeyMember(ClipDefinition& def, int child, int likely, unsigned member, ClipKey& k) {
    switch (member) {
        case kX: return Float(k.p.position.x);
        case kY: return Float(k.p.position.y);
        case kFrame: return Whole(k.frame);
        case kTween: return Boolean(k.tween);
        case kEmpty: return Boolean(k.empty);
        case kAlpha: return Float(k.p.alpha);
        case kScaleX: return Float(k.p.scale.x);
        case kScaleY: return Float(k.p.scale.y);
        case kRotation: return Float(k.p.rotation);
        default: {
            std::string_view symbol;
            if (!Text(symbol)) return false;
            // A child clip's layer shows its clip whatever its keys name.
            if (child < 0) k.symbol = ClipBuild::SymbolIndex(def, symbol, likely);
            return true;
        }
    }
}

std::shared_ptr<ClipDefinition> ReadClipDirect(std::string_view text) { return ClipDirectReader(text).Read(); }

}  // namespace wbn::platform::detail
