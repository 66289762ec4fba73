/*
 * Answers what a clip shows, plays and raises on a frame from tables indexed by frame number, and
 * keeps parsed clip files in one map for the whole process. Load and ReadAhead both fill that map
 * under the same key, assets folder plus resource path, so a clip read ahead is later found by
 * Load without touching the disk. An entry may be null: that is Load's memory of a failure. A
 * separate set of kept paths decides which entries survive ClearContextCache.
 */
#include "platform/clips/ClipAsset.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>

#include "platform/clips/ClipParser.h"
#include "platform/store/Files.h"
#include "platform/object/Log.h"
#include "platform/object/Resources.h"

namespace wbn::platform {

namespace {

// The lookups below return references, so an out-of-range frame needs an empty value that outlives
// the call.
const std::string kEmpty;
const std::vector<std::string> kNoEvents;
const std::vector<ClipFrameSound> kNoSounds;
const std::vector<ClipLayerFrame> kNoPlacements;

}  // namespace

// Frames start at 1, which leaves 0 free to mean that the label is unknown.
int ClipDefinition::FrameOfLabel(std::string_view label) const {
    auto it = labelFrames_.find(std::string(label));
    return it == labelFrames_.end() ? 0 : it->second;
}

// The table holds indexes into labels_, with -1 for frames before the first label. Slot 0 exists
// and stays -1, so frame 0 gives the empty string.
const std::string& ClipDefinition::LabelAt(int frame) const {
    if (frame < 0 || frame >= static_cast<int>(labelAt_.size())) return kEmpty;
    int i = labelAt_[static_cast<size_t>(frame)];
    return i < 0 ? kEmpty : labels_[static_cast<size_t>(i)].first;
}

// Slot 0 is unused, so a clip of 40 frames has 41 slots and frame 40 is the last one in range.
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

// A child clip layer carries symbol -1, which ends here in the empty name.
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

// Warnings are logged even when the parse fails, and `error` is overwritten on every call, success
// included.
std::shared_ptr<ClipAsset> ClipAsset::Parse(const std::string& text, const std::string& path, std::string& error) {
    detail::ClipParse parse = detail::ParseClipText(text, path, detail::ClipJsonReader::Direct);
    for (const std::string& w : parse.warnings) Log::Warning(w);
    error = std::move(parse.error);
    return std::move(parse.asset);
}

namespace {
std::map<std::string, std::shared_ptr<const ClipAsset>>& ContextCache() {
    static std::map<std::string, std::shared_ptr<const ClipAsset>> cache;
    return cache;
}
// The transparent comparison lets ClearContextCache look up a string_view without building a
// string for each cached clip.
std::set<std::string, std::less<>>& Kept() {
    static std::set<std::string, std::less<>> kept;
    return kept;
}
}  // namespace

std::shared_ptr<const ClipAsset> ClipLibrary::Load(const std::string& resourcePath) {
    auto& cache = ContextCache();
    // Keyed by the assets folder too, so that a changed folder (tests) never serves a stale clip.
    const std::string key = Resources::Root() + '\n' + resourcePath;
    // A hit may be a remembered failure: the caller then gets null again, with no second search
    // and no second log line.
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
    // Stored even when null, so a missing or broken clip is reported once and not on every
    // request.
    cache[key] = result;
    return result;
}

// With a budget of 100 and files of 60, 30 and 50 bytes, the first two are read (90), the third
// would make 140, and 2 is returned for the next call to start from.
size_t ClipLibrary::ReadAhead(const std::vector<std::string>& paths, size_t from, size_t byteBudget) {
    auto& cache = ContextCache();
    size_t bytes = 0;
    bool readOne = false;
    for (; from < paths.size(); ++from) {
        const std::string& path = paths[from];
        std::string key = Resources::Root() + '\n' + path;
        // A remembered failure counts as cached too and is not tried again.
        if (cache.count(key)) continue;
        const auto file = Resources::FindFile(path, {".json"});
        std::error_code ec;
        // The error code overload does not throw. On failure its result is a huge number, so `ec`
        // has to be checked before the size is used.
        const size_t size = file ? static_cast<size_t>(std::filesystem::file_size(*file, ec)) : 0;
        if (!file || ec) continue;  // left to Load, which says what is missing
        // Without the readOne condition a file larger than the whole budget would stop every call
        // at the same index, and the caller would never get past it.
        if (readOne && bytes + size > byteBudget) break;
        // Counted before the read, so a file that turns out unreadable or no clip still uses up
        // its share.
        readOne = true;
        bytes += size;
        const std::optional<std::string> text = Files::ReadAllText(*file);
        if (!text) continue;
        detail::ClipParse parse = detail::ParseClipText(*text, path, detail::ClipJsonReader::Direct);
        // A file that is no clip is left to Load as well: only a clip that is asked for is
        // refused in the log.
        if (!parse.asset) continue;
        // Logged only once the clip is accepted; a refused file is parsed again by Load, which
        // logs its warnings then.
        for (const std::string& w : parse.warnings) Log::Warning(w);
        cache.emplace(std::move(key), std::move(parse.asset));
    }
    return from;
}

bool ClipLibrary::IsCached(const std::string& resourcePath) {
    return ContextCache().count(Resources::Root() + '\n' + resourcePath) > 0;
}

std::vector<std::string> ClipLibrary::KeptPaths() { return {Kept().begin(), Kept().end()}; }

void ClipLibrary::ClearContextCache() {
    auto& cache = ContextCache();
    const auto& kept = Kept();
    for (auto it = cache.begin(); it != cache.end();) {
        // The key is the assets folder, a line break, then the resource path.
        const std::string_view key = it->first;
        // This view points into the map's key, so it must not be used after the erase below. Only
        // the path is compared, so a kept clip stays whichever assets folder it was loaded from.
        const std::string_view path = key.substr(key.find('\n') + 1);
        it = kept.count(path) ? std::next(it) : cache.erase(it);
    }
}

void ClipLibrary::KeepThroughClearing(const std::string& resourcePath) { Kept().insert(resourcePath); }

void ClipLibrary::ClearAll() { ContextCache().clear(); }

int ClipLibrary::CachedCount() { return static_cast<int>(ContextCache().size()); }

}  // namespace wbn::platform
