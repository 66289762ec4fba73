/*
 * Reads level assets from JSON, writes them back and checks that the board can load them. FromJson
 * looks only at form (field names, value types, enumeration names) and gives either a whole asset
 * or an error text. Validate then looks at content, walking the tiles in list order as the board
 * does and asking for the roles the rule template needs. Shared tables tie field names to record
 * members, so reading, writing and role queries follow the same rows. LoadFolder does not
 * validate, so that call is left to whoever loads the board.
 */
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidGridData.h"

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <map>

#include "platform/object/Log.h"
#include "platform/object/Resources.h"

namespace wbn {

using nlohmann::json;
using platform::Log;
using Role = ZozuzidivureRedidRole;
using Tile = ZozuzidivureRedidTileData;

namespace {

// Ties a role to its JSON field and to its flag in the tile record. The flag is a pointer to
// member, applied to a given tile as t.*(r.flag).
struct RoleField {
    Role role;
    const char* field;
    bool Tile::*flag;
};

// ReadTile, ToJson and HasRole all work from this table, so a new role is read, written and found
// only once it has a row here. Field and role names can differ: HELPER is stored as _helpful.
constexpr std::array<RoleField, 15> kRoles{{
    {Role::KEY, "_key", &Tile::_key},
    {Role::ALT1, "_alt1", &Tile::_alt1},
    {Role::ALT2, "_alt2", &Tile::_alt2},
    {Role::SWITCHER, "_switcher", &Tile::_switcher},
    {Role::VULNERABLE, "_vulnerable", &Tile::_vulnerable},
    {Role::HELPER, "_helpful", &Tile::_helpful},
    {Role::HERO, "_hero", &Tile::_hero},
    {Role::TRIGGER, "_trigger", &Tile::_trigger},
    {Role::RELEASER, "_releaser", &Tile::_releaser},
    {Role::PIVOT, "_pivot", &Tile::_pivot},
    {Role::NL, "_nl", &Tile::_nl},
    {Role::NA1, "_na1", &Tile::_na1},
    {Role::NA2, "_na2", &Tile::_na2},
    {Role::DISTRACTOR1, "_distractor1", &Tile::_distractor1},
    {Role::DISTRACTOR2, "_distractor2", &Tile::_distractor2},
}};

// RoleName picks an entry by the role's number, so the order here must follow the enumeration.
// kRoles is searched by value and does not depend on its order.
const char* const kRoleNames[] = {"KEY",  "ALT1", "ALT2", "SWITCHER", "VULNERABLE", "HELPER",      "HERO",
                                  "TRIGGER", "RELEASER", "PIVOT", "NL", "NA1", "NA2", "DISTRACTOR1",
                                  "DISTRACTOR2"};

constexpr std::array<std::pair<const char*, bool Tile::*>, 4> kDirectionFlags{
    {{"_up", &Tile::_up}, {"_down", &Tile::_down}, {"_right", &Tile::_right}, {"_left", &Tile::_left}}};

constexpr std::array<std::pair<const char*, int Tile::*>, 11> kIntFields{{
    {"_x", &Tile::_x},
    {"_y", &Tile::_y},
    {"_switchX1", &Tile::_switchX1},
    {"_switchY1", &Tile::_switchY1},
    {"_switchX2", &Tile::_switchX2},
    {"_switchY2", &Tile::_switchY2},
    {"_switchX3", &Tile::_switchX3},
    {"_switchY3", &Tile::_switchY3},
    {"_mimicX", &Tile::_mimicX},
    {"_mimicY", &Tile::_mimicY},
    {"_sortingIndex", &Tile::_sortingIndex},
}};

// An enumeration read by member name or by number.
template <typename E>
bool ReadEnum(const json& v, std::optional<E> (*named)(const std::string&), int count, E& out) {
    // A name goes through the given lookup; a number must lie between 0 and count - 1, so with a
    // count of 4 the number 3 is read and 4 is refused. On failure out keeps its value.
    if (v.is_string()) {
        if (auto e = named(v.get<std::string>())) {
            out = *e;
            return true;
        }
        return false;
    }
    if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() < count) {
        out = static_cast<E>(v.get<int>());
        return true;
    }
    return false;
}

// One tile record; an error text naming the field when it does not read.
std::string ReadTile(const json& j, Tile& t) {
    // Fields that are absent keep the record's defaults. After an error t may be half filled, so
    // the caller must drop it, as FromJson does.
    if (!j.is_object()) return "is not an object";
    for (const auto& [key, v] : j.items()) {
        // Set by whichever table or branch takes the key. A key that none takes refuses the tile,
        // so a misspelt field does not quietly turn into a default.
        bool known = false;
        for (const auto& [name, field] : kIntFields)
            if (key == name) {
                if (!v.is_number_integer()) return "field " + key + " is not a whole number";
                t.*field = v.get<int>();
                known = true;
            }
        for (const auto& [name, flag] : kDirectionFlags)
            if (key == name) {
                if (!v.is_boolean()) return "field " + key + " is not true or false";
                t.*flag = v.get<bool>();
                known = true;
            }
        for (const RoleField& r : kRoles)
            if (key == r.field) {
                if (!v.is_boolean()) return "field " + key + " is not true or false";
                t.*(r.flag) = v.get<bool>();
                known = true;
            }
        // Whole numbers are taken before ReadEnum is asked, so its count of 6 does not come into
        // play; what can fail here is an unknown name or a value that is neither text nor whole
        // number.
        if (key == "_tileType") {
            // A number outside the kinds is kept, so that the board names it when it refuses the asset.
            if (v.is_number_integer())
                t._tileType = static_cast<TileTypes>(v.get<int>());
            else if (!ReadEnum(v, zozuzidivure::TileTypeNamed, 6, t._tileType))
                return "field _tileType names no tile kind";
            known = true;
        } else if (key == "_activeDirection") {
            if (!ReadEnum(v, zozuzidivure::DirectionNamed, 4, t._activeDirection))
                return "field _activeDirection names no direction";
            known = true;
        } else if (key == "_puzzleExitType") {
            if (!ReadEnum(v, zozuzidivure::ExitTypeNamed, 3, t._puzzleExitType))
                return "field _puzzleExitType names no landing kind";
            known = true;
        }
        if (!known) return "has an unknown field " + key;
    }
    return "";
}

std::string At(const Tile& t) { return "(" + std::to_string(t._x) + ", " + std::to_string(t._y) + ")"; }
std::string At(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

}  // namespace

// The first target is listed whatever it holds, the second and third only if neither coordinate is
// -1, so a pair of 3 and -1 is dropped. The board and ValidateFor both take the targets from here
// and so judge the same cells.
std::vector<std::pair<int, int>> ZozuzidivureRedidTileData::SwitchTargets() const {
    std::vector<std::pair<int, int>> out{{_switchX1, _switchY1}};
    if (_switchX2 != -1 && _switchY2 != -1) out.emplace_back(_switchX2, _switchY2);
    if (_switchX3 != -1 && _switchY3 != -1) out.emplace_back(_switchX3, _switchY3);
    return out;
}

bool HasRole(const Tile& tile, Role role) {
    for (const RoleField& r : kRoles)
        if (r.role == role) return tile.*(r.flag);
    return false;
}

// There is no range check, so the role must be a member that has an entry in kRoleNames.
std::string RoleName(Role role) { return kRoleNames[static_cast<int>(role)]; }

// The lists are static, so the returned reference stays valid after the call. An algorithm not
// named in the switch gets the first list.
const std::vector<Role>& RolesOf(ZozuzidivureRedidAlgorithm algorithm) {
    static const std::vector<Role> one{Role::KEY, Role::ALT1, Role::ALT2};
    static const std::vector<Role> two{Role::KEY, Role::ALT1, Role::ALT2, Role::SWITCHER, Role::HELPER,
                                       Role::VULNERABLE};
    static const std::vector<Role> three{Role::HERO, Role::TRIGGER, Role::RELEASER, Role::PIVOT,      Role::NL,
                                         Role::NA1,  Role::NA2,     Role::DISTRACTOR1, Role::DISTRACTOR2};
    switch (algorithm) {
        case ZozuzidivureRedidAlgorithm::Template2a:
        case ZozuzidivureRedidAlgorithm::Template2b: return two;
        case ZozuzidivureRedidAlgorithm::Template3: return three;
        default: return one;
    }
}

// Decides three things at once: whether the board keeps all tiles of a role or just the last,
// whether SetRole accepts a level with none, and whether ValidateFor asks for one.
bool IsListRole(Role role) { return role == Role::KEY || role == Role::SWITCHER; }

// The list is optional, and an absent list is not the same as an empty one: ValidateFor refuses
// the absent one outright.
void ZozuzidivureRedidGridData::AddTile() {
    if (!_tiles) _tiles.emplace();
    _tiles->emplace_back();
}

// With no list yet it makes an empty one, so the asset has a list after this call too. On an empty
// list it does nothing.
void ZozuzidivureRedidGridData::RemoveTile() {
    if (!_tiles) {
        _tiles.emplace();
        return;
    }
    if (!_tiles->empty()) _tiles->pop_back();
}

// Lets callers loop without asking whether there is a list. The difference between absent and
// empty is lost here, so ValidateFor looks at _tiles itself.
const std::vector<Tile>& ZozuzidivureRedidGridData::Tiles() const {
    static const std::vector<Tile> kNone;
    return _tiles ? *_tiles : kNone;
}

// The first thing that does not read gives a null asset and a text that starts with the source
// and, for a tile, its position counted from 0. The source also becomes the asset's name, which
// ValidateFor puts before its own messages. A missing _tiles is accepted here and left for
// ValidateFor to refuse.
ZozuzidivureRedidGridData::ReadResult ZozuzidivureRedidGridData::FromJson(const json& j, const std::string& source) {
    auto refuse = [&source](const std::string& why) { return ReadResult{nullptr, source + ": " + why}; };
    if (!j.is_object()) return refuse("is not a JSON object");
    auto asset = std::make_shared<ZozuzidivureRedidGridData>();
    asset->name = source;
    for (const auto& [key, v] : j.items()) {
        // Skipped whatever its value and not kept, so ToJson does not write it back.
        if (key == "about") continue;
        if (key == "_solutionAlgorithm") {
            if (!ReadEnum(v, zozuzidivure::AlgorithmNamed, 4, asset->_solutionAlgorithm))
                return refuse("_solutionAlgorithm names no rule template");
        } else if (key == "_tiles") {
            if (!v.is_array()) return refuse("_tiles is not a list");
            // Made before the loop, so an empty array still counts as a list.
            asset->_tiles.emplace();
            for (std::size_t i = 0; i < v.size(); ++i) {
                Tile t;
                const std::string why = ReadTile(v[i], t);
                if (!why.empty()) return refuse("tile " + std::to_string(i) + " " + why);
                asset->_tiles->push_back(t);
            }
        } else {
            return refuse("has an unknown field " + key);
        }
    }
    return {asset, ""};
}

// Leaves out numbers, the active direction and the landing kind where they equal a fresh record's,
// since ReadTile keeps the defaults for absent fields. Position and kind are written for each
// tile. An asset without a list is written with an empty one.
json ZozuzidivureRedidGridData::ToJson() const {
    json tiles = json::array();
    const Tile defaults;
    for (const Tile& t : Tiles()) {
        json j = json::object();
        for (const auto& [name, field] : kIntFields)
            if (t.*field != defaults.*field || std::string(name) == "_x" || std::string(name) == "_y")
                j[name] = t.*field;
        j["_tileType"] = zozuzidivure::Name(t._tileType);
        if (t._activeDirection != defaults._activeDirection)
            j["_activeDirection"] = zozuzidivure::Name(t._activeDirection);
        // Flags are written only when true, so a tile reads back the same only while the record's
        // defaults for them are false.
        for (const auto& [name, flag] : kDirectionFlags)
            if (t.*flag) j[name] = true;
        for (const RoleField& r : kRoles)
            if (t.*(r.flag)) j[r.field] = true;
        if (t._puzzleExitType != defaults._puzzleExitType) j["_puzzleExitType"] = zozuzidivure::Name(t._puzzleExitType);
        tiles.push_back(j);
    }
    return json{{"_solutionAlgorithm", zozuzidivure::Name(_solutionAlgorithm)}, {"_tiles", tiles}};
}

// One refused asset does not stop the others: it is logged with its reason and left out. A path
// that gives no text asset is skipped without a message from here.
std::vector<std::shared_ptr<ZozuzidivureRedidGridData>> ZozuzidivureRedidGridData::LoadFolder(
    const std::string& folder) {
    std::vector<std::shared_ptr<ZozuzidivureRedidGridData>> out;
    for (const std::string& path : platform::Resources::ListFolder(folder, {".json"})) {
        auto text = platform::Resources::Load<platform::TextAsset>(path);
        if (!text) continue;
        ReadResult read = FromJson(text->Json(), path);
        if (!read.asset) {
            Log::Error("Level asset refused: " + read.error);
            continue;
        }
        out.push_back(read.asset);
    }
    return out;
}

std::string ZozuzidivureRedidGridData::Validate() const { return ValidateFor(_solutionAlgorithm); }

// Gives the first problem found, or an empty text when there is none. The template is passed in,
// so the same tiles can be checked against the roles of another template than the asset's own.
std::string ZozuzidivureRedidGridData::ValidateFor(ZozuzidivureRedidAlgorithm rolesApplied) const {
    const std::string self = (name.empty() ? std::string("level asset") : name) + ": ";
    if (!_tiles) return self + "has no list of tiles";
    // Each tile is entered at the end of its turn, so this holds just the tiles before the current
    // one. A switch that mimics its own cell is therefore refused.
    std::map<std::pair<int, int>, const Tile*> loaded;
    int freshColours = 0;
    // Is there a tile on (x, y) after `after` in the list?
    auto LaterTileAt = [this](int x, int y, const Tile* after) {
        // The starting tile is recognised by its address, so the caller must pass an element of
        // _tiles and not a copy. It is not compared itself, which lets a switch name its own cell.
        bool past = false;
        for (const Tile& u : *_tiles) {
            if (&u == after) past = true;
            else if (past && u._x == x && u._y == y) return true;
        }
        return false;
    };
    for (const Tile& t : *_tiles) {
        if (!zozuzidivure::OnBoard(t._x, t._y)) return self + "a tile lies off the board at " + At(t);
        // ReadTile keeps any whole number as the kind, so the range is checked here, before the
        // rules for single kinds.
        const int kind = static_cast<int>(t._tileType);
        if (kind < 0 || kind > static_cast<int>(TileTypes::Exit))
            return self + "the tile at " + At(t) + " is of no known kind (" + std::to_string(kind) + ")";
        if (loaded.count({t._x, t._y})) return self + "two tiles lie on " + At(t);
        // Comparing _up with _right catches both set as well as neither set.
        if (t._tileType == TileTypes::Start && (t._down || t._left || t._up == t._right))
            return self + "the launch pad at " + At(t) + " must face Up or Right, and only one of them";
        if (t._tileType == TileTypes::Directional && t.DirectionCount() == 0)
            return self + "the arrow at " + At(t) + " has no direction";
        if (t._tileType == TileTypes::Switch) {
            // A target cell that holds nothing binds nothing (as the switch's own cell); one whose tile comes
            // later would silently not be bound.
            for (const auto& [x, y] : t.SwitchTargets())
                if (!loaded.count({x, y}) && LaterTileAt(x, y, &t))
                    return self + "the switch at " + At(t) + " names the target " + At(x, y) +
                           ", which is not loaded before it";
            // The same demand MakeSwitch makes when it looks for the mimicked switch, found here
            // before any tile is built.
            if (t.HasMimic()) {
                auto it = loaded.find({t._mimicX, t._mimicY});
                if (it == loaded.end() || it->second->_tileType != TileTypes::Switch)
                    return self + "the switch at " + At(t) + " mimics " + At(t._mimicX, t._mimicY) +
                           ", which is not a switch loaded before it";
            } else if (++freshColours > 4) {
                // The board's pool starts with four colours, so the fifth switch without a mimic
                // is refused.
                return self + "more than four switches need a colour of their own";
            }
        }
        loaded[{t._x, t._y}] = &t;
    }
    // SetRole throws for a single-tile role without a tile, so the gap is reported here first. Two
    // tiles with the same single-tile role pass, and the board keeps the later one.
    for (Role role : RolesOf(rolesApplied)) {
        if (IsListRole(role)) continue;
        bool found = false;
        for (const Tile& t : *_tiles) found = found || HasRole(t, role);
        if (!found) return self + "has no tile for the role " + RoleName(role);
    }
    return "";
}

// Counts through Tiles(), so an asset without a list is described as having 0 tiles.
std::string ZozuzidivureRedidGridData::Describe() const {
    return "Level asset " + (name.empty() ? std::string("(unnamed)") : name) + " for " +
           zozuzidivure::Name(_solutionAlgorithm) + " with " + std::to_string(Tiles().size()) + " tiles";
}

}  // namespace wbn
