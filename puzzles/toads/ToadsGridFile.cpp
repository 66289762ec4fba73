/*
 * Turns a grid collection into JSON text and back, and moves that text to and from persistent
 * storage. FromJson tries QuickRead first; a null from it is no verdict, only the signal to run
 * the general read, which either accepts the text or words the error. The two readers apply the
 * same rules, so a change to ReadCells or ReadGrid needs its twin in QuickCells or QuickGrid. Load
 * and Save turn storage exceptions into an error text for the caller.
 */
#include "puzzles/toads/ToadsGridFile.h"

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/object/BoundedJson.h"
#include "platform/object/FlatJson.h"
#include "shell/DiskStorage.h"

namespace wbn {

using Json = nlohmann::ordered_json;

namespace {

// Paired by index with kFeatures: entry 1 of both is the flower list. Reordering one alone would
// file grids under the wrong feature.
constexpr const char* kListKeys[] = {"_lilyGridCollection", "_flowerGridCollection", "_colorGridCollection"};
constexpr ToadsFeature kFeatures[] = {ToadsFeature::Lily, ToadsFeature::Flower, ToadsFeature::Color};

Json CellsJson(const std::vector<std::int32_t>& cells) { return Json(cells); }

Json GridJson(const ToadsTileGrid& grid) {
    Json g = Json::object();
    g["_tiles"] = CellsJson(grid._tiles);
    // Absent flags are written as null, not left out, because the reader tells the two apart: null
    // gives a grid without flags, while a missing key leaves the zero flags of a new grid.
    g["_crabStartLocations"] = grid._crabStartLocations ? CellsJson(*grid._crabStartLocations) : Json(nullptr);
    return g;
}

// A value for a message: a number as it is, anything else by its kind, never echoed whole.
std::string Describe(const Json& v) {
    if (v.is_number()) return v.dump();
    if (v.is_array()) return "a list";
    if (v.is_object()) return "an object";
    if (v.is_string()) return "a text";
    return v.is_null() ? "null" : v.is_boolean() ? "a flag" : "a value";
}

// A parser's message quotes the text it last read, which can be as long as the file.
std::string Shortened(std::string text) {
    constexpr std::size_t kMax = 160;
    if (text.size() <= kMax) return text;
    // Steps back over UTF-8 continuation bytes so that the cut does not split a character. If a
    // three-byte character fills bytes 158 to 160, end goes from 160 to 158 and the whole
    // character is dropped.
    std::size_t end = kMax;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + "...";
}

// Whole numbers from lo to hi, into `out`; false with the reason otherwise.
bool ReadCells(const Json& j, int lo, int hi, std::vector<std::int32_t>& out, std::string& why) {
    if (!j.is_array()) {
        why = "is not a list of numbers";
        return false;
    }
    out.clear();
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& v = j[i];
        const bool whole = v.is_number_integer() || v.is_number_unsigned();
        // An unsigned number too big for long long turns negative here and so fails the lower
        // bound, which is 0 for both tiles and flags. A number written as 2.0 is not an integer to
        // the JSON library and is refused too.
        const long long n = whole ? v.get<long long>() : 0;
        if (!whole || n < lo || n > hi) {
            why = "holds " + Describe(v) + " at cell " + std::to_string(i) + ", outside " + std::to_string(lo) +
                  " to " + std::to_string(hi);
            return false;
        }
        out.push_back(static_cast<std::int32_t>(n));
    }
    return true;
}

bool ReadGrid(const Json& j, ToadsFeature feature, ToadsTileGrid& grid, std::string& why) {
    if (!j.is_object()) {
        why = "is not a grid object";
        return false;
    }
    const auto tiles = j.find("_tiles");
    if (tiles == j.end() || tiles->is_null()) {
        why = "has no _tiles";
        return false;
    }
    // Both bounds are inclusive, so a feature with 4 kinds accepts the five values 0 to 4.
    if (!ReadCells(*tiles, 0, KindCount(feature), grid._tiles, why)) {
        why = "_tiles " + why;
        return false;
    }
    if (grid._tiles.size() != kPondCells) {
        why = "_tiles holds " + std::to_string(grid._tiles.size()) + " values, not " + std::to_string(kPondCells);
        return false;
    }
    const auto flags = j.find("_crabStartLocations");
    if (flags == j.end()) return true;  // the default of a new grid: 144 zero flags
    if (flags->is_null()) {
        grid._crabStartLocations.reset();
        return true;
    }
    std::vector<std::int32_t> read;
    if (!ReadCells(*flags, 0, 1, read, why)) {
        why = "_crabStartLocations " + why;
        return false;
    }
    grid._crabStartLocations = std::move(read);
    return true;
}

// ---- The quick read: a text the flat reader takes and in which nothing is wrong ----
// It makes the collection the general read makes, without a general JSON value per cell; at the
// first thing it would refuse it gives up, and the general read says what is wrong.

using Flat = platform::FlatJson::Value;

bool QuickCells(const Flat& j, int lo, int hi, std::vector<std::int32_t>& out) {
    if (!j.IsArray()) return false;
    out.clear();
    out.reserve(j.Size());
    bool ok = true;
    // Returning from the lambda ends one element's turn, not the walk. The flag ok carries the
    // first failure through the remaining elements, so nothing more is added after it.
    j.ForEachElement([&](std::size_t, const Flat& v) {
        const long long n = v.IsInteger() ? v.Integer() : 0;
        if (!ok || !v.IsInteger() || n < lo || n > hi) {
            ok = false;
            return;
        }
        out.push_back(static_cast<std::int32_t>(n));
    });
    return ok;
}

bool QuickGrid(const Flat& j, ToadsFeature feature, ToadsTileGrid& grid) {
    if (!j.IsObject()) return false;
    const Flat tiles = j.Find("_tiles");
    if (tiles.Missing() || tiles.IsNull() || !QuickCells(tiles, 0, KindCount(feature), grid._tiles) ||
        grid._tiles.size() != kPondCells)
        return false;
    const Flat flags = j.Find("_crabStartLocations");
    if (flags.Missing()) return true;
    if (flags.IsNull()) {
        grid._crabStartLocations.reset();
        return true;
    }
    std::vector<std::int32_t> read;
    if (!QuickCells(flags, 0, 1, read)) return false;
    grid._crabStartLocations = std::move(read);
    return true;
}

// Gives null both for text the flat reader cannot take and for a grid that breaks a rule; a partly
// filled collection is dropped, never returned.
std::shared_ptr<ToadsTileGridCollection> QuickRead(const std::string& text) {
    platform::FlatJson flat;
    if (!flat.Read(text, platform::kMaxJsonDepth)) return nullptr;
    const Flat root = flat.Root();
    if (!root.IsObject()) return nullptr;
    auto collection = std::make_shared<ToadsTileGridCollection>();
    for (int f = 0; f < 3; ++f) {
        const Flat grids = root.Find(kListKeys[f]);
        if (grids.Missing() || grids.IsNull()) continue;
        if (!grids.IsArray()) return nullptr;
        // emplace makes the list present even when it holds no grids, so [] reads back as an empty
        // list, while null or a missing key leaves no list at all. ToJson writes the same
        // difference.
        auto& list = collection->List(kFeatures[f]).emplace();
        bool ok = true;
        grids.ForEachElement([&](std::size_t, const Flat& g) {
            if (!ok) return;
            auto grid = std::make_shared<ToadsTileGrid>();
            ok = QuickGrid(g, kFeatures[f], *grid);
            list.push_back(std::move(grid));
        });
        if (!ok) return nullptr;
    }
    return collection;
}

}  // namespace

std::string ToadsGridFile::ToJson(const ToadsTileGridCollection& collection) {
    Json root = Json::object();
    for (int f = 0; f < 3; ++f) {
        const auto& list = collection.List(kFeatures[f]);
        if (!list) {
            root[kListKeys[f]] = nullptr;
            continue;
        }
        Json grids = Json::array();
        // An empty pointer is written as a new default grid, since the reader refuses an entry
        // that is not an object.
        for (const auto& g : *list) grids.push_back(g ? GridJson(*g) : GridJson(ToadsTileGrid()));
        root[kListKeys[f]] = std::move(grids);
    }
    return root.dump();
}

ToadsGridFile::ReadResult ToadsGridFile::FromJson(const std::string& text) {
    ReadResult result;
    if ((result.collection = QuickRead(text))) return result;
    Json root;
    try {
        root = platform::ParseBoundedOrderedJson(text);
    } catch (const std::exception& e) {
        // Worded to follow a prefix: Load and LoadShipped both put the file's or asset's name and
        // "refused: " in front.
        result.error = "it is not JSON (" + Shortened(e.what()) + ")";
        return result;
    }
    if (!root.is_object()) {
        result.error = "it is not a grid collection object";
        return result;
    }
    auto collection = std::make_shared<ToadsTileGridCollection>();
    for (int f = 0; f < 3; ++f) {
        const auto it = root.find(kListKeys[f]);
        if (it == root.end() || it->is_null()) continue;
        if (!it->is_array()) {
            result.error = std::string(kListKeys[f]) + " is not a list of grids";
            return result;
        }
        auto& list = collection->List(kFeatures[f]).emplace();
        for (std::size_t i = 0; i < it->size(); ++i) {
            auto grid = std::make_shared<ToadsTileGrid>();
            std::string why;
            if (!ReadGrid((*it)[i], kFeatures[f], *grid, why)) {
                // The message is built from the inside out. ReadCells says "holds 2 at cell 5,
                // outside 0 to 1", ReadGrid puts "_crabStartLocations" before it, and this line
                // adds "_colorGridCollection grid 2". Grids count from 1, cells from 0.
                result.error = std::string(kListKeys[f]) + " grid " + std::to_string(i + 1) + " " + why;
                return result;
            }
            list.push_back(std::move(grid));
        }
    }
    // Handed over only once all the lists have passed, so a result with an error carries no
    // half-read collection.
    result.collection = std::move(collection);
    return result;
}

std::string ToadsGridFile::Path() { return DiskStorage::BuildPersistantPath(FILE_NAME, VERSION, false); }

ToadsGridFile::ReadResult ToadsGridFile::Load() {
    ReadResult result;
    std::string text;
    try {
        text = DiskStorage::LoadFromPersistantStorage(FILE_NAME, VERSION);
    } catch (const std::exception& e) {
        result.error = "The grid file " + Path() + " cannot be read: " + e.what();
        return result;
    }
    // Empty text is reported here, before parsing, so the message does not complain of bad JSON
    // when there is nothing to parse.
    if (text.empty()) {
        result.error = "The grid file " + Path() + " is missing or empty";
        return result;
    }
    result = FromJson(text);
    if (!result.ok()) result.error = "The grid file " + Path() + " is refused: " + result.error;
    return result;
}

// One optional string serves both outcomes: the saved path when this returns true, the reason when
// it returns false. ToJson runs inside the try, so a failure while building the text is reported
// the same way as a failed write.
bool ToadsGridFile::Save(const ToadsTileGridCollection& collection, std::string* pathOrError) {
    try {
        const std::string path = DiskStorage::SaveToPersistantStorage(ToJson(collection), FILE_NAME, VERSION);
        if (pathOrError) *pathOrError = path;
        return true;
    } catch (const std::exception& e) {
        if (pathOrError) *pathOrError = e.what();
        return false;
    }
}

}  // namespace wbn
