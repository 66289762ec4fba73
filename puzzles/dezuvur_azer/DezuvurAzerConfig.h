#pragma once
// The Dezuvur Azer configuration asset: per party size (1 to 16), the mud units
// the machine holds (one per ball) and how many tiles of the wall get 3, 2 and
// 1 dots. It is a data file ("DezuvurAzer/DezuvurAzerConfigData", that is
// assets/DezuvurAzer/DezuvurAzerConfigData.json):
//
//   { "_data": [ { "_attempts": 10, "_3dotTiles": 0, "_2dotTiles": 0, "_1dotTiles": 2 }, ... ] }
//
// with one row per party size in order (row 0 for one Wumbelin).
//
// Contracts:
// - Every row serves every level, so its dotted tiles together must fit the
//   smaller (large-tile) wall of 25 tiles, each a distinct tile. Read checks
//   that: a row asking for more, or holding a negative or missing number, is
//   named in an error and its counts are cut down to what fits (the 1-dot
//   tiles first, then the 2-dot ones), so the wall can always be dotted.
// - A missing or unreadable asset, or a missing row, is named in an error;
//   such rows hold no mud and no dots (the machine reports empty at once and
//   the player may leave).
// - Row(partySize) answers for 1 to 16; anything else (an empty party) gets an
//   empty row, never an index outside the asset.
#include <array>
#include <string>

namespace wbn {

struct DezuvurAzerConfig {
    int _attempts = 0;
    int _3dotTiles = 0;
    int _2dotTiles = 0;
    int _1dotTiles = 0;

    int DottedTiles() const { return _3dotTiles + _2dotTiles + _1dotTiles; }
    int Dots() const { return 3 * _3dotTiles + 2 * _2dotTiles + _1dotTiles; }
};

class DezuvurAzerConfigData {
public:
    static constexpr int MAX_WUMBELINS = 16;
    static constexpr const char* RESOURCE_PATH = "DezuvurAzer/DezuvurAzerConfigData";

    std::array<DezuvurAzerConfig, MAX_WUMBELINS> _data{};

    // Reads the asset at the resource path, with the checks above.
    static DezuvurAzerConfigData Load(const std::string& resourcePath = RESOURCE_PATH);
    // The same from JSON text; `source` names it in the log.
    static DezuvurAzerConfigData Parse(const std::string& text, const std::string& source);

    const DezuvurAzerConfig& Row(int partySize) const;
};

}  // namespace wbn
