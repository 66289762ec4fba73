/*
 * Turns JSON text into a fixed table of mud and dot counts by party size, and answers look-ups in
 * it. Load fetches the text and hands it to Parse, which passes each row to ReadRow; there the
 * counts are checked and the dotted tiles cut to what the wall holds. Bad data is logged instead
 * of ending the load, and leaves zeros or reduced counts behind, so Row can answer for whatever
 * party size it is given.
 */
#include "puzzles/dezuvur_azer/DezuvurAzerConfig.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/object/Log.h"
#include "platform/object/Resources.h"
#include "puzzles/dezuvur_azer/DezuvurAzerTypes.h"

namespace wbn {

using namespace platform;

namespace {

// Rows count from 0 and parties from 1, so row 0 is named as a party of 1.
std::string RowName(const std::string& source, int row) {
    return source + " row " + std::to_string(row) + " (a party of " + std::to_string(row + 1) + ")";
}

// One count of a row: a non-negative whole number, else 0 and false.
bool ReadCount(const nlohmann::json& row, const char* key, int& out) {
    const auto it = row.find(key);
    // The range is checked as long long before narrowing to int, so an oversized number is refused
    // instead of wrapping. The cap also keeps the sum in DottedTiles far from overflow. A value
    // written as 2.0 is refused, since JSON parsing makes it a float.
    if (it == row.end() || !it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 1000000) {
        out = 0;
        return false;
    }
    out = it->get<int>();
    return true;
}

// Cuts the dot counts down to the wall's tiles: 1-dot tiles go first, 3-dot tiles last.
void FitToWall(DezuvurAzerConfig& c) {
    // Needs a positive excess: a negative one would make the cut negative and add tiles. With 3,
    // 10 and 20 tiles of 1, 2 and 3 dots and a wall of 25, the excess is 8: 3 and then 5 are cut,
    // leaving 0, 5 and 20.
    int excess = c.DottedTiles() - dezuvur::kLargeWallTiles;
    for (int* count : {&c._1dotTiles, &c._2dotTiles, &c._3dotTiles}) {
        const int cut = std::min(excess, *count);
        *count -= cut;
        excess -= cut;
    }
}

DezuvurAzerConfig ReadRow(const nlohmann::json& row, const std::string& name) {
    DezuvurAzerConfig c;
    if (!row.is_object()) {
        Log::Error(name + " is not an object: it holds no mud and no dots");
        return c;
    }
    bool good = ReadCount(row, "_attempts", c._attempts);
    // ReadCount stands left of && so that it still runs after an earlier failure; the other way
    // round, one bad count would leave the later ones unread at 0.
    good = ReadCount(row, "_3dotTiles", c._3dotTiles) && good;
    good = ReadCount(row, "_2dotTiles", c._2dotTiles) && good;
    good = ReadCount(row, "_1dotTiles", c._1dotTiles) && good;
    if (!good)
        Log::Error(name +
                   " needs whole numbers of 0 or more for \"_attempts\", \"_3dotTiles\", \"_2dotTiles\" "
                   "and \"_1dotTiles\"; what is missing counts as 0");
    if (c.DottedTiles() > dezuvur::kLargeWallTiles) {
        Log::Error(name + " asks for " + std::to_string(c.DottedTiles()) + " dotted tiles, more than the " +
                   std::to_string(dezuvur::kLargeWallTiles) +
                   " tiles of the easy wall; it gets fewer 1- and 2-dot tiles");
        FitToWall(c);
    }
    return c;
}

}  // namespace

DezuvurAzerConfigData DezuvurAzerConfigData::Load(const std::string& resourcePath) {
    auto asset = Resources::Load<TextAsset>(resourcePath);
    if (!asset) {
        Log::Error("The Dezuvur Azer configuration " + resourcePath + " is missing: the machine holds no mud");
        return {};
    }
    return Parse(asset->text, resourcePath);
}

DezuvurAzerConfigData DezuvurAzerConfigData::Parse(const std::string& text, const std::string& source) {
    DezuvurAzerConfigData data;
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // ends in the error branch below.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    const auto rows = json.is_object() ? json.find("_data") : json.end();
    if (!json.is_object() || rows == json.end() || !rows->is_array()) {
        Log::Error("The Dezuvur Azer configuration " + source + " holds no \"_data\" list: the machine holds no mud");
        return data;
    }
    const int count = static_cast<int>(rows->size());
    if (count != MAX_WUMBELINS)
        Log::Error("The Dezuvur Azer configuration " + source + " has " + std::to_string(count) + " rows, not " +
                   std::to_string(MAX_WUMBELINS) + "; parties without a row get no mud");
    // Surplus rows are ignored and absent ones keep their zeros: with 3 rows, parties of 4 to 16
    // hold nothing.
    for (int i = 0; i < std::min(count, MAX_WUMBELINS); ++i)
        data._data[static_cast<std::size_t>(i)] = ReadRow((*rows)[static_cast<std::size_t>(i)], RowName(source, i));
    return data;
}

const DezuvurAzerConfig& DezuvurAzerConfigData::Row(int partySize) const {
    // Static, because the caller gets a reference that must outlive this call.
    static const DezuvurAzerConfig kEmpty;
    if (partySize < 1 || partySize > MAX_WUMBELINS) return kEmpty;
    return _data[static_cast<std::size_t>(partySize - 1)];
}

}  // namespace wbn
