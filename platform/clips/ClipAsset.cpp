#include "platform/clips/ClipAsset.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "platform/clips/ClipParser.h"
#include "platform/store/Files.h"
#include "platform/object/Log.h"
#include "platform/object/Resources.h"

namespace wbn::platform {

namespace {

const std::string kEmpty;
const std::vector<std::string> kNoEvents;
const std::vector<ClipFrameSound> kNoSounds;
const std::vector<ClipLayerFrame> kNoPlacements;

}  // namespace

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
    detail::ClipParse parse = detail::ParseClipText(text, path, detail::ClipJsonReader::Flat);
    for (const std::string& w : parse.warnings) Log::Warning(w);
    error = std::move(parse.error);
    return std::move(parse.asset);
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
