#include "platform/clips/ClipAsset.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/object/BoundedJson.h"
#include "platform/store/Files.h"
#include "platform/object/Log.h"
#include "platform/object/Resources.h"

namespace wbn::platform {

using Json = nlohmann::ordered_json;

namespace {

const std::string kEmpty;
const std::vector<std::string> kNoEvents;
const std::vector<ClipFrameSound> kNoSounds;
const std::vector<ClipLayerFrame> kNoPlacements;

struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

float Number(const Json& obj, const char* key, float fallback, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return fallback;
    if (!it->is_number()) throw Broken(where + "\"" + key + "\" must be a number");
    return it->get<float>();
}

bool Flag(const Json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return false;
    if (!it->is_boolean()) throw Broken(where + "\"" + key + "\" must be true or false");
    return it->get<bool>();
}

const std::string* Text(const Json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    if (!it->is_string()) throw Broken(where + "\"" + key + "\" must be a text");
    return it->get_ptr<const std::string*>();
}

int FrameOf(const Json& obj, const std::string& where) {
    auto it = obj.find("frame");
    if (it == obj.end() || !it->is_number_integer()) throw Broken(where + "needs a whole \"frame\" number");
    return it->get<int>();
}

const Json& ArrayOrEmpty(const Json& obj, const char* key, const std::string& where) {
    static const Json empty = Json::array();
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return empty;
    if (!it->is_array()) throw Broken(where + "\"" + key + "\" must be a list");
    return *it;
}

}  // namespace

// Builds definitions from JSON; the nested clips of child layers recursively.
class ClipParser {
public:
    explicit ClipParser(std::string path) : path_(std::move(path)) {}

    std::shared_ptr<ClipDefinition> ParseClip(const Json& j, const std::string& name, const std::string& where) {
        if (!j.is_object()) throw Broken(where + "a clip must be a JSON object");
        auto def = std::make_shared<ClipDefinition>();
        def->name = name;
        auto fc = j.find("frameCount");
        if (fc == j.end() || !fc->is_number_integer() || fc->get<long long>() < 1 || fc->get<long long>() > 100000)
            throw Broken(where + "needs a whole \"frameCount\" from 1 to 100000");
        def->frameCount = fc->get<int>();
        def->frameRate = Number(j, "fps", 30, where);
        if (!(def->frameRate > 0)) throw Broken(where + "\"fps\" must be above 0");
        const size_t slots = static_cast<size_t>(def->frameCount) + 1;

        ParseLabels(*def, j, where);
        def->events_.resize(slots);
        def->sounds_.resize(slots);
        def->placements_.resize(slots);

        const Json& events = ArrayOrEmpty(j, "events", where);
        for (size_t i = 0; i < events.size(); ++i) {
            std::string at = where + "event " + std::to_string(i + 1) + ": ";
            if (!events[i].is_object()) throw Broken(at + "must be an object");
            int frame = FrameOf(events[i], at);
            const std::string* evName = Text(events[i], "name", at);
            if (!evName || evName->empty()) throw Broken(at + "needs a \"name\"");
            if (!InRange(*def, frame, at)) continue;
            def->events_[static_cast<size_t>(frame)].push_back(*evName);
        }

        const Json& sounds = ArrayOrEmpty(j, "sounds", where);
        for (size_t i = 0; i < sounds.size(); ++i) {
            std::string at = where + "sound " + std::to_string(i + 1) + ": ";
            if (!sounds[i].is_object()) throw Broken(at + "must be an object");
            int frame = FrameOf(sounds[i], at);
            const std::string* soundPath = Text(sounds[i], "path", at);
            if (!soundPath || soundPath->empty()) throw Broken(at + "needs a \"path\"");
            ClipFrameSound s;
            s.path = *soundPath;
            s.volume = Number(sounds[i], "volume", 1, at);
            s.music = Flag(sounds[i], "music", at);
            if (!InRange(*def, frame, at)) continue;
            def->sounds_[static_cast<size_t>(frame)].push_back(std::move(s));
        }

        if (auto it = j.find("symbols"); it != j.end() && !it->is_null()) {
            if (!it->is_object()) throw Broken(where + "\"symbols\" must map names to picture paths");
            for (auto& [k, v] : it->items()) {
                if (!v.is_string()) throw Broken(where + "symbol \"" + k + "\" must name a picture path");
                def->symbolPictures[k] = v.get<std::string>();
            }
        }

        const Json& layers = ArrayOrEmpty(j, "layers", where);
        for (size_t i = 0; i < layers.size(); ++i)
            ParseLayer(*def, layers[i], static_cast<int>(i), where + "layer " + std::to_string(i + 1) + ": ");

        for (auto& s : def->symbolNames) {
            auto it = def->symbolPictures.find(s);
            def->defaultPictures_.emplace_back(it != def->symbolPictures.end() ? it->second : s);
            def->internedNames_.emplace_back(s);
        }
        return def;
    }

private:
    bool InRange(const ClipDefinition& def, int frame, const std::string& where) {
        if (frame >= 1 && frame <= def.frameCount) return true;
        Log::Warning("Clip \"" + path_ + "\": " + where + "frame " + std::to_string(frame) + " is outside 1.." +
                     std::to_string(def.frameCount) + "; skipped");
        return false;
    }

    void ParseLabels(ClipDefinition& def, const Json& j, const std::string& where) {
        def.labelAt_.assign(static_cast<size_t>(def.frameCount) + 1, -1);
        auto it = j.find("labels");
        if (it == j.end() || it->is_null()) return;
        if (!it->is_object()) throw Broken(where + "\"labels\" must map label names to frames");
        for (auto& [label, frame] : it->items()) {
            std::string at = where + "label \"" + label + "\": ";
            if (!frame.is_number_integer()) throw Broken(at + "the frame must be a whole number");
            int f = frame.get<int>();
            if (label.empty()) throw Broken(where + "a label needs a name");
            if (!InRange(def, f, at)) continue;
            def.labelFrames_.emplace(label, f);
            def.labels_.emplace_back(label, f);
        }
        // The current label of a frame is the last label at or before it; on one frame the first written.
        std::vector<int> firstOnFrame(static_cast<size_t>(def.frameCount) + 1, -1);
        for (size_t i = 0; i < def.labels_.size(); ++i) {
            auto f = static_cast<size_t>(def.labels_[i].second);
            if (firstOnFrame[f] < 0) firstOnFrame[f] = static_cast<int>(i);
        }
        int current = -1;
        for (size_t f = 1; f < firstOnFrame.size(); ++f) {
            if (firstOnFrame[f] >= 0) current = firstOnFrame[f];
            def.labelAt_[f] = current;
        }
    }

    int SymbolIndex(ClipDefinition& def, const std::string& name) {
        auto it = std::find(def.symbolNames.begin(), def.symbolNames.end(), name);
        if (it != def.symbolNames.end()) return static_cast<int>(it - def.symbolNames.begin());
        def.symbolNames.push_back(name);
        return static_cast<int>(def.symbolNames.size()) - 1;
    }

    struct Key {
        int frame = 1;
        bool empty = false;
        bool tween = false;
        int symbol = -1;
        ClipPlacement p;
    };

    void ParseLayer(ClipDefinition& def, const Json& lj, int index, const std::string& where) {
        if (!lj.is_object()) throw Broken(where + "must be an object");
        ClipDefinition::Layer layer;
        if (const std::string* n = Text(lj, "name", where)) layer.name = *n;
        int defaultSymbol = -1;
        if (auto c = lj.find("clip"); c != lj.end() && !c->is_null()) {
            if (layer.name.empty()) throw Broken(where + "a child clip needs a \"name\"");
            for (auto& other : def.children)
                if (other->name == layer.name) throw Broken(where + "a second child clip named \"" + layer.name + "\"");
            def.children.push_back(ParseClip(*c, layer.name, where + "clip \"" + layer.name + "\": "));
            layer.child = static_cast<int>(def.children.size()) - 1;
        } else if (const std::string* sym = Text(lj, "symbol", where)) {
            if (sym->empty()) throw Broken(where + "\"symbol\" must not be empty");
            defaultSymbol = SymbolIndex(def, *sym);
        }
        def.layers.push_back(layer);

        // Keys, each completed from the one before it.
        std::vector<Key> keys;
        const Json& kj = ArrayOrEmpty(lj, "keys", where);
        Key prev;
        prev.symbol = defaultSymbol;
        for (size_t i = 0; i < kj.size(); ++i) {
            std::string at = where + "key " + std::to_string(i + 1) + ": ";
            if (!kj[i].is_object()) throw Broken(at + "must be an object");
            Key k = prev;
            k.frame = FrameOf(kj[i], at);
            k.empty = Flag(kj[i], "empty", at);
            k.tween = Flag(kj[i], "tween", at);
            k.p.position.x = Number(kj[i], "x", prev.p.position.x, at);
            k.p.position.y = Number(kj[i], "y", prev.p.position.y, at);
            k.p.rotation = Number(kj[i], "rotation", prev.p.rotation, at);
            k.p.scale.x = Number(kj[i], "scaleX", prev.p.scale.x, at);
            k.p.scale.y = Number(kj[i], "scaleY", prev.p.scale.y, at);
            k.p.alpha = Number(kj[i], "alpha", prev.p.alpha, at);
            if (layer.child < 0)
                if (const std::string* sym = Text(kj[i], "symbol", at)) k.symbol = SymbolIndex(def, *sym);
            if (layer.child < 0 && !k.empty && k.symbol < 0) throw Broken(at + "shows no symbol");
            if (!InRange(def, k.frame, at)) continue;
            if (!keys.empty() && k.frame <= keys.back().frame)
                throw Broken(at + "frame " + std::to_string(k.frame) + " does not follow the key before it");
            keys.push_back(k);
            prev = k;
        }
        if (kj.empty()) {
            if (layer.child < 0 && defaultSymbol < 0) throw Broken(where + "shows neither a symbol nor a clip");
            Key whole;
            whole.symbol = defaultSymbol;
            keys.push_back(whole);
        }

        for (size_t i = 0; i < keys.size(); ++i) {
            const Key& k = keys[i];
            if (k.empty) continue;
            const Key* next = i + 1 < keys.size() ? &keys[i + 1] : nullptr;
            const int last = next ? next->frame - 1 : def.frameCount;
            const bool blend = k.tween && next && !next->empty;
            for (int f = k.frame; f <= last; ++f) {
                ClipLayerFrame lf;
                lf.layer = index;
                lf.symbol = layer.child < 0 ? k.symbol : -1;
                lf.child = layer.child;
                lf.placement = k.p;
                if (blend) {
                    float t = static_cast<float>(f - k.frame) / static_cast<float>(next->frame - k.frame);
                    const ClipPlacement& a = k.p;
                    const ClipPlacement& b = next->p;
                    lf.placement.position = Vector2::Lerp(a.position, b.position, t);
                    lf.placement.rotation = Mathf::LerpUnclamped(a.rotation, b.rotation, t);
                    lf.placement.scale = Vector2::Lerp(a.scale, b.scale, t);
                    lf.placement.alpha = Mathf::LerpUnclamped(a.alpha, b.alpha, t);
                }
                def.placements_[static_cast<size_t>(f)].push_back(lf);
            }
        }
    }

    std::string path_;
};

int ClipDefinition::FrameOfLabel(std::string_view label) const {
    auto it = labelFrames_.find(std::string(label));
    return it == labelFrames_.end() ? 0 : it->second;
}

const std::string& ClipDefinition::LabelAt(int frame) const {
    if (frame < 0 || frame >= static_cast<int>(labelAt_.size())) return kEmpty;
    int i = labelAt_[static_cast<size_t>(frame)];
    return i < 0 ? kEmpty : labels_[static_cast<size_t>(i)].first;
}

const std::vector<std::string>& ClipDefinition::EventsAt(int frame) const {
    if (frame < 1 || frame >= static_cast<int>(events_.size())) return kNoEvents;
    return events_[static_cast<size_t>(frame)];
}

const std::vector<ClipFrameSound>& ClipDefinition::SoundsAt(int frame) const {
    if (frame < 1 || frame >= static_cast<int>(sounds_.size())) return kNoSounds;
    return sounds_[static_cast<size_t>(frame)];
}

const std::vector<ClipLayerFrame>& ClipDefinition::PlacementsAt(int frame) const {
    if (frame < 1 || frame >= static_cast<int>(placements_.size())) return kNoPlacements;
    return placements_[static_cast<size_t>(frame)];
}

const InternedString& ClipDefinition::DefaultPicture(int symbol) const {
    static const InternedString kNone;
    if (symbol < 0 || symbol >= static_cast<int>(defaultPictures_.size())) return kNone;
    return defaultPictures_[static_cast<size_t>(symbol)];
}

const InternedString& ClipDefinition::SymbolName(int symbol) const {
    static const InternedString kNone;
    if (symbol < 0 || symbol >= static_cast<int>(internedNames_.size())) return kNone;
    return internedNames_[static_cast<size_t>(symbol)];
}

std::shared_ptr<ClipAsset> ClipAsset::Parse(const std::string& text, const std::string& path, std::string& error) {
    Json j;
    try {
        j = ParseBoundedOrderedJson(text);
    } catch (const std::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
        return nullptr;
    }
    try {
        ClipParser parser(path);
        auto asset = std::make_shared<ClipAsset>();
        asset->path = path;
        asset->root = parser.ParseClip(j, std::string(), std::string());
        return asset;
    } catch (const Broken& e) {
        error = e.what();
    } catch (const std::exception& e) {  // a number too large for its field and the like
        error = e.what();
    }
    return nullptr;
}

namespace {
std::map<std::string, std::shared_ptr<const ClipAsset>>& ContextCache() {
    static std::map<std::string, std::shared_ptr<const ClipAsset>> cache;
    return cache;
}
std::set<std::string, std::less<>>& Kept() {
    static std::set<std::string, std::less<>> kept;
    return kept;
}
}  // namespace

std::shared_ptr<const ClipAsset> ClipLibrary::Load(const std::string& resourcePath) {
    auto& cache = ContextCache();
    // Keyed by the assets folder too, so that a changed folder (tests) never serves a stale clip.
    const std::string key = Resources::Root() + '\n' + resourcePath;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<const ClipAsset> result;
    auto file = Resources::FindFile(resourcePath, {".json"});
    std::optional<std::string> text;
    if (file) text = Files::ReadAllText(*file);
    if (!text) {
        Log::Warning("Clips: no clip at \"" + resourcePath + "\"");
    } else {
        std::string error;
        result = ClipAsset::Parse(*text, resourcePath, error);
        if (!result) Log::Error("Clips: clip \"" + resourcePath + "\" cannot be used: " + error);
    }
    cache[key] = result;
    return result;
}

void ClipLibrary::ClearContextCache() {
    auto& cache = ContextCache();
    const auto& kept = Kept();
    for (auto it = cache.begin(); it != cache.end();) {
        // The key is the assets folder, a line break, then the resource path.
        const std::string_view key = it->first;
        const std::string_view path = key.substr(key.find('\n') + 1);
        it = kept.count(path) ? std::next(it) : cache.erase(it);
    }
}

void ClipLibrary::KeepThroughClearing(const std::string& resourcePath) { Kept().insert(resourcePath); }

void ClipLibrary::ClearAll() { ContextCache().clear(); }

int ClipLibrary::CachedCount() { return static_cast<int>(ContextCache().size()); }

}  // namespace wbn::platform
