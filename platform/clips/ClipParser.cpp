/*
 * Turns the JSON text of a clip into a ClipAsset by trying up to three readers in turn: the direct
 * one, the flat one and the general one on nlohmann. The flat and general readers share one
 * parser, written against a small view interface, so a clip means the same whichever of them holds
 * its values. A clip is built top down: frame count, labels, events, sounds and pictures, then
 * each layer with its keys, and a child clip recurses through the same path. Broken content throws
 * and drops the whole attempt, while an entry on a frame outside the clip only warns and is
 * skipped.
 */
#include "platform/clips/ClipParser.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/clips/ClipAsset.h"
#include "platform/clips/ClipBuild.h"
#include "platform/object/BoundedJson.h"
#include "platform/object/FlatJson.h"

namespace wbn::platform {

using detail::ClipBuild;
using detail::ClipKey;

namespace {

using Json = nlohmann::ordered_json;

// Content that is valid JSON but no usable clip. It derives from std::runtime_error so that the
// std::exception handlers at the end of the file take it together with nlohmann's own errors.
struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// nlohmann's value seen as the flat reader's values are.
class DomView {
public:
    // A default view stands for a member that is absent, which is not the same as one written as
    // null. Callers mostly treat both as "not given", but they ask Missing() and IsNull()
    // separately.
    DomView() = default;
    explicit DomView(const Json& j) : j_(&j) {}
    bool Missing() const { return !j_; }
    bool IsNull() const { return j_ && j_->is_null(); }
    bool IsBoolean() const { return j_ && j_->is_boolean(); }
    // nlohmann goes by how the number is written: 3 is an integer and 3.0 is not, so a frame given
    // as 3.0 is refused.
    bool IsInteger() const { return j_ && j_->is_number_integer(); }
    bool IsNumber() const { return j_ && j_->is_number(); }
    bool IsString() const { return j_ && j_->is_string(); }
    bool IsArray() const { return j_ && j_->is_array(); }
    bool IsObject() const { return j_ && j_->is_object(); }
    // The getters from here to Size() dereference j_ unchecked, so a caller first makes sure with
    // the matching Is... test that a value of that kind is there.
    bool Boolean() const { return j_->get<bool>(); }
    std::int64_t Integer() const { return j_->get<std::int64_t>(); }
    float Float() const { return j_->get<float>(); }
    // A view into the string held by the JSON value, not a copy; it is good only while that value
    // lives.
    std::string_view String() const { return *j_->get_ptr<const std::string*>(); }
    size_t Size() const { return j_->size(); }
    // Asking anything but an object gives a missing view instead of nlohmann's exception, so
    // callers need just one test for "not there".
    DomView Find(const char* key) const {
        if (!IsObject()) return {};
        auto it = j_->find(key);
        return it == j_->end() ? DomView() : DomView(*it);
    }
    template <typename F>
    void ForEachElement(F&& f) const {
        for (size_t i = 0; i < j_->size(); ++i) f(i, DomView((*j_)[i]));
    }
    template <typename F>
    void ForEachMember(F&& f) const {
        // ordered_json keeps members in the order they were written, so labels reach labels_ in
        // file order.
        for (auto& [k, v] : j_->items()) f(std::string_view(k), DomView(v));
    }

private:
    const Json* j_ = nullptr;
};

// Where in a file an entry lies ("layer 2: key 3: "), put into words only when needed.
struct Place {
    // Points at the caller's Place, which must outlive this one. Places are therefore passed down
    // the call chain by reference and not stored.
    const Place* parent = nullptr;
    const char* what = nullptr;  // none for the file's top
    size_t number = 0;           // counted from 1, unless the entry goes by a name
    bool named = false;
    std::string_view name;

    // Takes a list index from 0 and keeps it from 1, as messages count: index 1 is reported as
    // "layer 2".
    Place In(const char* kind, size_t index) const { return {this, kind, index + 1, false, {}}; }
    Place In(const char* kind, std::string_view entry) const { return {this, kind, 0, true, entry}; }
    // Builds the outer places first by recursion, which ends at the top because that has no
    // `what`. For a clip named door in the second layer it gives: layer 2: clip "door": with a
    // trailing space, ready for the message to follow.
    std::string Text() const {
        if (!what) return {};
        std::string s = parent ? parent->Text() : std::string();
        s += what;
        if (named)
            s.append("\"").append(name).append("\"");
        else
            s += std::to_string(number);
        s += ": ";
        return s;
    }
};

// A member's value (a missing view when absent) as a number, a flag.
template <typename View>
float NumberOf(const View& v, const char* key, float fallback, const Place& at) {
    // Null counts as not given. For a key's member the fallback is the value of the key before it,
    // so null there means "unchanged", not zero.
    if (v.Missing() || v.IsNull()) return fallback;
    if (!v.IsNumber()) throw Broken(at.Text() + "\"" + key + "\" must be a number");
    return v.Float();
}

// Looks the member up itself. Keys call NumberOf directly, as KeyMembers has already found their
// values.
template <typename View>
float Number(const View& obj, const char* key, float fallback, const Place& at) {
    return NumberOf(obj.Find(key), key, fallback, at);
}

template <typename View>
bool FlagOf(const View& v, const char* key, const Place& at) {
    if (v.Missing() || v.IsNull()) return false;
    if (!v.IsBoolean()) throw Broken(at.Text() + "\"" + key + "\" must be true or false");
    return v.Boolean();
}

template <typename View>
bool Flag(const View& obj, const char* key, const Place& at) {
    return FlagOf(obj.Find(key), key, at);
}

// A text member; false when absent or null.
template <typename View>
bool TextOf(const View& v, const char* key, const Place& at, std::string_view& out) {
    // False leaves `out` untouched. An empty text still returns true, so callers that need a name
    // or path test for empty themselves.
    if (v.Missing() || v.IsNull()) return false;
    if (!v.IsString()) throw Broken(at.Text() + "\"" + key + "\" must be a text");
    out = v.String();
    return true;
}

template <typename View>
bool Text(const View& obj, const char* key, const Place& at, std::string_view& out) {
    return TextOf(obj.Find(key), key, at, out);
}

template <typename View>
int FrameValue(const View& v, const Place& at) {
    // A missing or null view is not an integer either, so this one test also makes the frame
    // compulsory.
    if (!v.IsInteger()) throw Broken(at.Text() + "needs a whole \"frame\" number");
    return static_cast<int>(v.Integer());
}

template <typename View>
int FrameOf(const View& obj, const Place& at) {
    return FrameValue(obj.Find("frame"), at);
}

// A key's members, found in one pass over it (a key has up to ten, and a clip thousands of keys).
template <typename View>
struct KeyMembers {
    enum Slot { Frame, Empty, Tween, X, Y, Rotation, ScaleX, ScaleY, Alpha, Symbol, Count };
    // Slots start as missing views, so a member the key does not write reads as absent.
    View slot[Count];

    explicit KeyMembers(const View& key) {
        key.ForEachMember([&](std::string_view name, const View& v) {
            const int i = SlotOf(name);
            // Unknown names are passed over without a message.
            if (i >= 0) slot[i] = v;
        });
    }
    // Told apart by length and first letter, as a key's names are matched thousands of times a file.
    static int SlotOf(std::string_view name) {
        // Length and first letter only pick the candidate; the whole word is still compared, so
        // "fruit" does not pass for "frame".
        auto is = [&](std::string_view want, Slot slot) { return name == want ? int{slot} : -1; };
        switch (name.size()) {
            case 1: return name[0] == 'x' ? X : name[0] == 'y' ? Y : -1;
            case 5:
                switch (name[0]) {
                    case 'f': return is("frame", Frame);
                    case 'e': return is("empty", Empty);
                    case 't': return is("tween", Tween);
                    case 'a': return is("alpha", Alpha);
                    default: return -1;
                }
            case 6:
                // The second letter parts "symbol" from the two scales. "scaleY" goes on to the
                // next line, matches "scale" and is settled by its sixth letter; "scaleZ" gives
                // -1.
                if (name[0] == 's' && name[1] == 'y') return is("symbol", Symbol);
                return name.substr(0, 5) != "scale" ? -1 : name[5] == 'X' ? ScaleX : name[5] == 'Y' ? ScaleY : -1;
            case 8: return is("rotation", Rotation);
            default: return -1;
        }
    }
};

// A list member; none (an empty view's elements) when absent or null.
template <typename View>
View ListOrNone(const View& obj, const char* key, const Place& at) {
    const View v = obj.Find(key);
    // The empty view returned here is missing, so it must be tested before Size() or
    // ForEachElement is called on it.
    if (v.Missing() || v.IsNull()) return {};
    if (!v.IsArray()) throw Broken(at.Text() + "\"" + key + "\" must be a list");
    return v;
}

template <typename View, typename F>
void ForEachListed(const View& list, F&& f) {
    // Without this test an absent list would be dereferenced through a null pointer in DomView.
    if (!list.Missing()) list.ForEachElement(f);
}

}  // namespace

// Builds a definition from any View that offers DomView's methods. Rules changed here change for
// the flat and the general reader at once; ClipDirectReader has its own copy of them and must be
// kept in step.
template <typename View>
class ClipParser {
public:
    explicit ClipParser(const std::string& path, std::vector<std::string>& warnings)
        : path_(path), warnings_(warnings) {}

    std::shared_ptr<ClipDefinition> ParseClip(const View& j, std::string_view name, const Place& at) {
        if (!j.IsObject()) throw Broken(at.Text() + "a clip must be a JSON object");
        auto def = std::make_shared<ClipDefinition>();
        def->name = name;
        const View fc = j.Find("frameCount");
        // The range is tested on the 64-bit value, before it is narrowed to int below, so a huge
        // count cannot wrap into the range.
        if (!fc.IsInteger() || fc.Integer() < 1 || fc.Integer() > 100000)
            throw Broken(at.Text() + "needs a whole \"frameCount\" from 1 to 100000");
        def->frameCount = static_cast<int>(fc.Integer());
        def->frameRate = Number(j, "fps", 30, at);
        // Written as a negation so that a value that does not compare as above 0 is refused too; 0
        // and negative rates fail here.
        if (!(def->frameRate > 0)) throw Broken(at.Text() + "\"fps\" must be above 0");
        // Must follow the frame count and come before events and sounds, which index the per-frame
        // lists by frame number.
        ClipBuild::SizeFrames(*def);
        ParseLabels(*def, j, at);
        ParseEvents(*def, j, at);
        ParseSounds(*def, j, at);
        ParseSymbols(*def, j, at);

        const View layers = ListOrNone(j, "layers", at);
        // Most layers show on most frames: each frame's list is made once, not grown layer by layer.
        ClipBuild::ReserveLayers(*def, layers.Missing() ? 0 : layers.Size());
        // ParseLayer appends exactly one layer for each element or throws, so `i` is also the
        // layer's index in def.layers.
        ForEachListed(layers, [&](size_t i, const View& layer) {
            ParseLayer(*def, layer, static_cast<int>(i), at.In("layer ", i));
        });
        // Comes last because layers and their keys add symbols as they are read, and each symbol
        // needs its picture and name.
        ClipBuild::Finish(*def);
        return def;
    }

private:
    // False tells the caller to drop the entry and go on. With 10 frames, a third event on frame
    // 12 warns "event 3: frame 12 is outside 1..10; skipped". Entries are checked for their other
    // faults first, so a broken one throws even when its frame is out of range.
    bool InRange(const ClipDefinition& def, int frame, const Place& at) {
        if (frame >= 1 && frame <= def.frameCount) return true;
        warnings_.push_back("Clip \"" + path_ + "\": " + at.Text() + "frame " + std::to_string(frame) +
                            " is outside 1.." + std::to_string(def.frameCount) + "; skipped");
        return false;
    }

    void ParseEvents(ClipDefinition& def, const View& j, const Place& where) {
        ForEachListed(ListOrNone(j, "events", where), [&](size_t i, const View& e) {
            const Place at = where.In("event ", i);
            if (!e.IsObject()) throw Broken(at.Text() + "must be an object");
            const int frame = FrameOf(e, at);
            std::string_view name;
            if (!Text(e, "name", at, name) || name.empty()) throw Broken(at.Text() + "needs a \"name\"");
            if (!InRange(def, frame, at)) return;
            // The list is indexed by the frame number itself, from 1, and only the range check
            // above keeps that index valid. Events on the same frame keep their file order.
            def.events_[static_cast<size_t>(frame)].emplace_back(name);
        });
    }

    void ParseSounds(ClipDefinition& def, const View& j, const Place& where) {
        ForEachListed(ListOrNone(j, "sounds", where), [&](size_t i, const View& s) {
            const Place at = where.In("sound ", i);
            if (!s.IsObject()) throw Broken(at.Text() + "must be an object");
            const int frame = FrameOf(s, at);
            std::string_view soundPath;
            if (!Text(s, "path", at, soundPath) || soundPath.empty()) throw Broken(at.Text() + "needs a \"path\"");
            ClipFrameSound sound;
            sound.path = soundPath;
            // Volume is 1 and music false when not given.
            sound.volume = Number(s, "volume", 1, at);
            sound.music = Flag(s, "music", at);
            if (!InRange(def, frame, at)) return;
            def.sounds_[static_cast<size_t>(frame)].push_back(std::move(sound));
        });
    }

    void ParseSymbols(ClipDefinition& def, const View& j, const Place& at) {
        const View symbols = j.Find("symbols");
        if (symbols.Missing() || symbols.IsNull()) return;
        if (!symbols.IsObject()) throw Broken(at.Text() + "\"symbols\" must map names to picture paths");
        symbols.ForEachMember([&](std::string_view k, const View& v) {
            if (!v.IsString()) throw Broken(at.Text() + "symbol \"" + std::string(k) + "\" must name a picture path");
            // Pictures are kept by name here and not tied to symbol indices, since the layers that
            // add the symbols are read later.
            def.symbolPictures[std::string(k)] = std::string(v.String());
        });
    }

    void ParseLabels(ClipDefinition& def, const View& j, const Place& where) {
        const View labels = j.Find("labels");
        if (labels.Missing() || labels.IsNull()) return;
        if (!labels.IsObject()) throw Broken(where.Text() + "\"labels\" must map label names to frames");
        labels.ForEachMember([&](std::string_view label, const View& frame) {
            const Place at = where.In("label ", label);
            if (!frame.IsInteger()) throw Broken(at.Text() + "the frame must be a whole number");
            const int f = static_cast<int>(frame.Integer());
            // Uses the outer place, as a label without a name has nothing to be called by in the
            // message.
            if (label.empty()) throw Broken(where.Text() + "a label needs a name");
            if (!InRange(def, f, at)) return;
            def.labelFrames_.emplace(label, f);
            def.labels_.emplace_back(label, f);
        });
        ClipBuild::IndexLabels(def);
    }

    static int SymbolIndex(ClipDefinition& def, std::string_view name, int likely = -1) {
        return ClipBuild::SymbolIndex(def, name, likely);
    }
    using Key = ClipKey;

    // The layer's content: its child clip, or its symbol (-1 when it names none).
    int ParseLayerContent(ClipDefinition& def, const View& lj, ClipDefinition::Layer& layer, const Place& at) {
        std::string_view name;
        if (Text(lj, "name", at, name)) layer.name = name;
        const View c = lj.Find("clip");
        // A clip takes precedence: the function returns before "symbol" is looked at, and -1 tells
        // ParseKeys there is no default symbol.
        if (!c.Missing() && !c.IsNull()) {
            if (layer.name.empty()) throw Broken(at.Text() + "a child clip needs a \"name\"");
            // Names must be unique among the children of one clip only; a nested clip has its own
            // list and may use the name again.
            for (auto& other : def.children)
                if (other->name == layer.name) throw Broken(at.Text() + "a second child clip named \"" + layer.name + "\"");
            def.children.push_back(ParseClip(c, layer.name, at.In("clip ", std::string_view(layer.name))));
            // Taken after the push, so the first child gets index 0; a layer.child below 0 means
            // the layer shows symbols.
            layer.child = static_cast<int>(def.children.size()) - 1;
            return -1;
        }
        std::string_view sym;
        if (!Text(lj, "symbol", at, sym)) return -1;
        if (sym.empty()) throw Broken(at.Text() + "\"symbol\" must not be empty");
        return SymbolIndex(def, sym);
    }

    // Keys, each completed from the one before it.
    std::vector<Key> ParseKeys(ClipDefinition& def, const View& lj, const ClipDefinition::Layer& layer,
                               int defaultSymbol, const Place& where) {
        std::vector<Key> keys;
        const View kj = ListOrNone(lj, "keys", where);
        // The first key is completed from the default placement and the layer's own symbol.
        Key prev;
        prev.symbol = defaultSymbol;
        if (!kj.Missing()) keys.reserve(kj.Size());
        ForEachListed(kj, [&](size_t i, const View& kv) {
            const Place at = where.In("key ", i);
            if (!kv.IsObject()) throw Broken(at.Text() + "must be an object");
            const KeyMembers<View> m(kv);
            using M = KeyMembers<View>;
            // Placement and symbol carry over, but empty and tween are reset by FlagOf when not
            // written. After {frame 1, x 10, tween true}, the key {frame 5, y 4} has x 10, y 4 and
            // no tween.
            Key k = prev;
            k.frame = FrameValue(m.slot[M::Frame], at);
            k.empty = FlagOf(m.slot[M::Empty], "empty", at);
            k.tween = FlagOf(m.slot[M::Tween], "tween", at);
            k.p.position.x = NumberOf(m.slot[M::X], "x", prev.p.position.x, at);
            k.p.position.y = NumberOf(m.slot[M::Y], "y", prev.p.position.y, at);
            k.p.rotation = NumberOf(m.slot[M::Rotation], "rotation", prev.p.rotation, at);
            k.p.scale.x = NumberOf(m.slot[M::ScaleX], "scaleX", prev.p.scale.x, at);
            k.p.scale.y = NumberOf(m.slot[M::ScaleY], "scaleY", prev.p.scale.y, at);
            k.p.alpha = NumberOf(m.slot[M::Alpha], "alpha", prev.p.alpha, at);
            std::string_view sym;
            // On a child clip's layer the key's symbol is not even read, so its type does not
            // matter there. Passing the previous symbol lets a repeated name be found at the first
            // look.
            if (layer.child < 0 && TextOf(m.slot[M::Symbol], "symbol", at, sym))
                k.symbol = SymbolIndex(def, sym, prev.symbol);
            // An empty key may go without a symbol, as it shows nothing.
            if (layer.child < 0 && !k.empty && k.symbol < 0) throw Broken(at.Text() + "shows no symbol");
            // Returns before `prev` is set, so a skipped key leaves no trace in the ones after it.
            // With 10 frames and keys on 5, 12 and 8, the key on 12 is skipped, and the one on 8
            // is ordered after 5 and completed from it.
            if (!InRange(def, k.frame, at)) return;
            // Frames must rise strictly; two keys on one frame are refused as well.
            if (!keys.empty() && k.frame <= keys.back().frame)
                throw Broken(at.Text() + "frame " + std::to_string(k.frame) + " does not follow the key before it");
            keys.push_back(k);
            prev = k;
        });
        // Asks the list as written, not `keys`: a layer whose keys were all skipped does not get
        // the whole-clip key.
        if (kj.Missing() || kj.Size() == 0) {
            if (layer.child < 0 && defaultSymbol < 0) throw Broken(where.Text() + "shows neither a symbol nor a clip");
            // A default key starts at frame 1 and is neither empty nor tweened, so the layer's
            // content shows from the start at its default placement.
            Key whole;
            whole.symbol = defaultSymbol;
            keys.push_back(whole);
        }
        return keys;
    }

    void ParseLayer(ClipDefinition& def, const View& lj, int index, const Place& at) {
        if (!lj.IsObject()) throw Broken(at.Text() + "must be an object");
        ClipDefinition::Layer layer;
        // Fills in the layer's name and child, so it has to run before the layer is copied into
        // def.layers.
        const int defaultSymbol = ParseLayerContent(def, lj, layer, at);
        def.layers.push_back(layer);
        ClipBuild::AddLayerFrames(def, index, layer.child, ParseKeys(def, lj, layer, defaultSymbol, at));
    }

    // Both members are references to the caller's objects, so the parser must not outlive them;
    // Build uses it within a single call.
    const std::string& path_;
    std::vector<std::string>& warnings_;
};

namespace detail {

namespace {

template <typename View>
std::shared_ptr<ClipAsset> Build(const View& root, const std::string& path, std::vector<std::string>& warnings) {
    ClipParser<View> parser(path, warnings);
    auto asset = std::make_shared<ClipAsset>();
    asset->path = path;
    // The root has no name and an unnamed Place, so messages start at the first entry below it.
    // The temporary Place lives until ParseClip returns, which covers every Place that points to
    // it.
    asset->root = parser.ParseClip(root, std::string_view(), Place{});
    return asset;
}

// The last resort, and the only reader whose errors reach the caller. Syntax errors get a prefix
// of their own, while content errors already say where they lie.
ClipParse ParseGeneral(const std::string& text, const std::string& path) {
    ClipParse out;
    out.decidedBy = ClipJsonReader::General;
    Json j;
    try {
        j = ParseBoundedOrderedJson(text);
    } catch (const std::exception& e) {
        out.error = std::string("not valid JSON: ") + e.what();
        return out;
    }
    try {
        // Warnings go straight into `out`, so those given before a broken entry are returned along
        // with the error. `j` is declared outside the try block and outlives the views into it.
        out.asset = Build(DomView(j), path, out.warnings);
    } catch (const std::exception& e) {  // a broken entry, a number too large for its field and the like
        out.error = e.what();
    }
    return out;
}

}  // namespace

// `from` names the first reader to try; a reader that cannot settle the text hands on to the next,
// and decidedBy records which one did. Starting at Flat or General skips the readers before it.
ClipParse ParseClipText(const std::string& text, const std::string& path, ClipJsonReader from) {
    if (from == ClipJsonReader::Direct) {
        ClipParse out;
        out.decidedBy = ClipJsonReader::Direct;
        try {
            // Null means the direct reader declined, not that the clip is broken. It also declines
            // wherever a warning would be due, so a result from here has none.
            if (std::shared_ptr<ClipDefinition> root = ReadClipDirect(text)) {
                out.asset = std::make_shared<ClipAsset>();
                out.asset->path = path;
                out.asset->root = std::move(root);
                return out;
            }
        } catch (const std::exception&) {  // out of memory: the slower readers say what they can
        }
        from = ClipJsonReader::Flat;
    }
    if (from == ClipJsonReader::Flat) {
        ClipParse out;
        out.decidedBy = ClipJsonReader::Flat;
        FlatJson flat;
        try {
            // A failed read leaves the asset null, which sends the text on to the general parser.
            if (flat.Read(text, kMaxJsonDepth)) out.asset = Build(flat.Root(), path, out.warnings);
        } catch (const std::exception&) {
            out.asset = nullptr;
        }
        // When the flat attempt fails, its warnings are dropped with this local `out`. The general
        // parser collects them afresh, so none appears twice.
        if (out.asset) return out;
    }
    return ParseGeneral(text, path);
}

}  // namespace detail
}  // namespace wbn::platform
