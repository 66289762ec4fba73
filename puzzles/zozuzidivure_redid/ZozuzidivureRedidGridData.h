#pragma once
// A Zozuzidivure Redid level asset: which rule template it is made for and
// its tiles, in the order the board loads them. Assets are JSON files, several
// to a level folder ("ZozuziDivureRedid/Levels/Level1/<name>"), written by
// scripts/make-zozuzidivure-redid-levels:
//
//   { "_solutionAlgorithm": "Template1",
//     "_tiles": [ { "_x": 0, "_y": 4, "_tileType": "Start", "_right": true, "_sortingIndex": 12 },
//                 { "_x": 6, "_y": 4, "_tileType": "Directional", "_up": true, "_key": true }, ... ] }
//
// A tile record names only the fields that differ from their defaults;
// enumerations are written by member name (a number is read too). Reading is
// strict: an unknown field, a field of the wrong kind or a name that is no
// member refuses the whole asset with a message naming it.
//
// Validate checks what the board needs of an asset before a single tile is
// made: every cell on the board, known tile kinds, pads facing Up or Right,
// each switch's targets and mimicked switch loaded before the switch (a later
// one would silently not be bound), the mimicked cell a switch, at most four
// switches taking a colour of their own, and the role tiles the asset's
// template applies. A refused asset never reaches the board.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidTypes.h"

namespace wbn {

struct ZozuzidivureRedidTileData {
    int _x = 0;
    int _y = 0;
    TileTypes _tileType = TileTypes::Start;
    ZozuzidivureRedidDirection _activeDirection = ZozuzidivureRedidDirection::Up;
    bool _up = false, _down = false, _right = false, _left = false;
    bool _key = false, _alt1 = false, _alt2 = false, _switcher = false, _vulnerable = false, _helpful = false,
         _hero = false, _trigger = false, _releaser = false, _pivot = false, _nl = false, _na1 = false,
         _na2 = false, _distractor1 = false, _distractor2 = false;
    int _switchX1 = 0, _switchY1 = 0;
    int _switchX2 = -1, _switchY2 = -1, _switchX3 = -1, _switchY3 = -1;
    int _mimicX = -1, _mimicY = -1;
    int _sortingIndex = -1;
    PuzzleExitTypes _puzzleExitType = PuzzleExitTypes::Exit;

    bool HasMimic() const { return _mimicX != -1 && _mimicY != -1; }
    // The switch's target cells in load order: the first always, the others when both their numbers are set.
    std::vector<std::pair<int, int>> SwitchTargets() const;
    int DirectionCount() const { return _up + _down + _right + _left; }
};

// The role flags, by the name the research log and the templates give them.
enum class ZozuzidivureRedidRole {
    KEY, ALT1, ALT2, SWITCHER, VULNERABLE, HELPER, HERO, TRIGGER, RELEASER, PIVOT, NL, NA1, NA2, DISTRACTOR1,
    DISTRACTOR2
};
bool HasRole(const ZozuzidivureRedidTileData& tile, ZozuzidivureRedidRole role);
std::string RoleName(ZozuzidivureRedidRole role);
// The roles a template applies to its board, in the order they are applied.
const std::vector<ZozuzidivureRedidRole>& RolesOf(ZozuzidivureRedidAlgorithm algorithm);
// KEY and SWITCHER may be given to any number of tiles; each other role needs exactly one tile.
bool IsListRole(ZozuzidivureRedidRole role);

class ZozuzidivureRedidGridData {
public:
    ZozuzidivureRedidAlgorithm _solutionAlgorithm = ZozuzidivureRedidAlgorithm::Template1;
    std::optional<std::vector<ZozuzidivureRedidTileData>> _tiles;
    std::string name;  // the resource path it was read from, for messages

    // Editor helpers: a new record with the defaults at the end (the list made when missing); the last
    // record gone (a missing list becomes an empty one).
    void AddTile();
    void RemoveTile();
    const std::vector<ZozuzidivureRedidTileData>& Tiles() const;

    struct ReadResult {
        std::shared_ptr<ZozuzidivureRedidGridData> asset;
        std::string error;  // why it was refused; empty when read
    };
    [[nodiscard]] static ReadResult FromJson(const nlohmann::json& json, const std::string& source);
    nlohmann::json ToJson() const;
    // Every asset under a level folder, in name order; a file that does not read is named in the log and
    // left out.
    [[nodiscard]] static std::vector<std::shared_ptr<ZozuzidivureRedidGridData>> LoadFolder(const std::string& folder);

    // Empty when the board can load the asset and apply its template's roles; otherwise the first fault.
    [[nodiscard]] std::string Validate() const;
    // The same for an asset loaded in place of a template-3 asset: it must carry the template-3 roles.
    [[nodiscard]] std::string ValidateFor(ZozuzidivureRedidAlgorithm rolesApplied) const;
    // A short description for the log: name, template and tile count.
    std::string Describe() const;
};

}  // namespace wbn
