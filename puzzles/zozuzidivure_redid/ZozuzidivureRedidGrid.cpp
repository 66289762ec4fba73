/*
 * Turns a validated level asset into tile components on the scene's cells and then answers
 * questions about them. Loading goes through the asset's list in order: each record is built by
 * its kind, given its coordinates and entered under its roles, so while loading a switch can only
 * bind what stands before it. The static lookups, spawners and role setters reach the board
 * through one shared pointer that Awake sets and OnDestroy clears. For the start record,
 * SortArrowsForTraceHaven takes a snapshot of the arrows, which GetTraceHavenSolutionString then
 * writes out.
 */
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidGrid.h"

#include <algorithm>
#include <stdexcept>

#include "actors/SortedEntityAnimationController.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidPad.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidTile.h"

namespace wbn {

using namespace platform;
using Colors = ZozuzidivureRedidColors;
using Dir = ZozuzidivureRedidDirection;

namespace {

ZozuzidivureRedidGrid* gSingleton = nullptr;

// Keys filled while loading. LoadGrid enters each with an empty list, so a level without such
// tiles writes WORMHOLES_0 and not the bare key.
const char* const kSolutionLists[] = {"WORMHOLES", "SPARKLING_LIGHTS", "COLORED_TRIGGER_GRIDS"};
// Keys filled by SortArrowsForTraceHaven. The last four must equal an attribute's name followed by
// _ARROWS, since the key is put together that way there.
const char* const kArrowLists[] = {"STATIC_ARROWS", "CHANGING_ARROWS", "HAIR_ARROWS",
                                   "FEET_ARROWS",   "NOSE_ARROWS",     "EYES_ARROWS"};

std::string At(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

}  // namespace

const std::string& ZozuzidivureRedidArrowColorGroup::GetSprite(Dir direction) const {
    switch (direction) {
        case Dir::Down: return down;
        case Dir::Left: return left;
        case Dir::Right: return right;
        default: return up;
    }
}

ZozuzidivureRedidGrid* ZozuzidivureRedidGrid::Instance() { return gSingleton; }

// Must run before LoadGrid: the lookups go through gSingleton, and the role lists and the pool of
// switch colours are set up here and not again on loading. The picture paths are copied into the
// colour groups now, so a path set later does not reach GetArrowSprite.
void ZozuzidivureRedidGrid::Awake() {
    PuzzleGrid::Awake();
    gSingleton = this;
    _animationController = gameObject()->GetComponent<SortedEntityAnimationController>();
    // Each group is filled by position, so the pictures must stand in the order up, down, left,
    // right in which the struct declares them.
    _arrowColorGroups = {
        {Colors::None, {_up, _down, _left, _right}},
        {Colors::Red, {_upRed, _downRed, _leftRed, _rightRed}},
        {Colors::Purple, {_upPurple, _downPurple, _leftPurple, _rightPurple}},
        {Colors::Yellow, {_upYellow, _downYellow, _leftYellow, _rightYellow}},
        {Colors::Green, {_upGreen, _downGreen, _leftGreen, _rightGreen}},
        {Colors::Inactive, {_upInactive, _downInactive, _leftInactive, _rightInactive}},
    };
    roles_.clear();
    _availableSwitchColors = {Colors::Green, Colors::Yellow, Colors::Red, Colors::Purple};
}

void ZozuzidivureRedidGrid::OnDestroy() {
    // If another board has woken in the meantime, the pointer names that one and must stay.
    if (gSingleton == this) gSingleton = nullptr;
    _arrowColorGroups.clear();
}

// ---- Loading ----

void ZozuzidivureRedidGrid::LoadGrid(const ZozuzidivureRedidGridData& data) {
    _solutionAttributes.clear();
    for (const char* key : kSolutionLists) _solutionAttributes[key] = {};
    _directionalTiles.clear();
    loaded_ = true;
    // List order matters: switches look up their targets and the switch they mimic among tiles
    // already made, and a single-tile role keeps the last tile that claims it.
    for (const ZozuzidivureRedidTileData& t : data.Tiles()) LoadTile(t);
}

// Coordinates and roles are set after the tile is made, so the makers below work from the record's
// _x and _y and not from the tile. A throw on the way leaves the earlier tiles in place.
void ZozuzidivureRedidGrid::LoadTile(const ZozuzidivureRedidTileData& t) {
    GameObject* cell = CellAt(t._x, t._y);
    if (!cell) throw std::runtime_error("The board has no cell at " + At(t._x, t._y));
    ZozuzidivureRedidTile* tile = MakeTile(t, cell);
    tile->Coordinates(Vector2(static_cast<float>(t._x), static_cast<float>(t._y)));
    RegisterRoles(t, tile);
}

// Stasis and Abyss tiles also enter their cell number for the start record here; switches do so in
// MakeSwitch.
ZozuzidivureRedidTile* ZozuzidivureRedidGrid::MakeTile(const ZozuzidivureRedidTileData& t, GameObject* cell) {
    const int number = zozuzidivure::Cell(static_cast<float>(t._x), static_cast<float>(t._y));
    switch (t._tileType) {
        case TileTypes::Start: return MakePad(t, cell);
        case TileTypes::Directional: return MakeArrow(t, cell);
        case TileTypes::Switch: return MakeSwitch(t, cell);
        case TileTypes::Stasis:
            _solutionAttributes["SPARKLING_LIGHTS"].push_back(number);
            return cell->AddComponent<ZozuzidivureRedidTileStasis>();
        case TileTypes::Abyss:
            _solutionAttributes["WORMHOLES"].push_back(number);
            return cell->AddComponent<ZozuzidivureRedidTileVoid>();
        case TileTypes::Exit: return MakeLanding(t, cell);
    }
    // Reached for a number outside the kinds, which ReadTile lets through when it is given as a
    // whole number.
    throw std::runtime_error("Unknown tile type " + std::to_string(static_cast<int>(t._tileType)) + " at " +
                             At(t._x, t._y));
}

// The pad's component comes with the template and sits on the spawned child, so TileAt, which asks
// the cell, does not find it. A record without _right gets the Up template.
ZozuzidivureRedidTile* ZozuzidivureRedidGrid::MakePad(const ZozuzidivureRedidTileData& t, GameObject* cell) {
    GameObject* go = Spawn(t._right ? _platformButtonPrefabRight : _platformButtonPrefabUp, cell->transform());
    auto* pad = go ? go->GetComponent<ZozuzidivureRedidTilePlatformButton>() : nullptr;
    if (!pad) throw std::runtime_error("The board has no launch pad template for " + At(t._x, t._y));
    go->transform()->localPosition = {0, 0, 0};
    const std::pair<bool, Dir> flags[] = {{t._up, Dir::Up}, {t._down, Dir::Down}, {t._left, Dir::Left},
                                          {t._right, Dir::Right}};
    // SetDirection answers false when the pad cannot take the direction. The load then stops,
    // instead of leaving a pad that faces another way than the record says.
    for (const auto& [set, d] : flags)
        if (set && !pad->SetDirection(d))
            throw std::runtime_error("The launch pad at " + At(t._x, t._y) + " cannot face " + zozuzidivure::Name(d));
    pad->SetSortingLayerIndex(t._sortingIndex);
    return pad;
}

ZozuzidivureRedidTile* ZozuzidivureRedidGrid::MakeArrow(const ZozuzidivureRedidTileData& t, GameObject* cell) {
    auto* arrow = cell->AddComponent<ZozuzidivureRedidTileDirectional>();
    // AddDirection is told whether this is the arrow's only direction. With two or more, the
    // starting one is set after all are added: flags for Up and Left with an active Left add Up,
    // then Left, and then choose Left.
    const int n = t.DirectionCount();
    // The order in which a turning arrow turns.
    const std::pair<bool, Dir> flags[] = {{t._up, Dir::Up}, {t._right, Dir::Right}, {t._down, Dir::Down},
                                          {t._left, Dir::Left}};
    for (const auto& [set, d] : flags)
        if (set) arrow->AddDirection(d, n == 1);
    if (n >= 2) arrow->SetActiveDirection(t._activeDirection);
    // Kept so that the start record can be written from the arrows as they stand at that moment.
    _directionalTiles.emplace_back(arrow);
    return arrow;
}

// A switch either draws a fresh colour from the pool or mimics an earlier switch, taking over its
// colour and sharing targets with it. Only a fresh colour uses up the pool, so mimicking switches
// do not count against its four colours.
ZozuzidivureRedidTile* ZozuzidivureRedidGrid::MakeSwitch(const ZozuzidivureRedidTileData& t, GameObject* cell) {
    auto* sw = cell->AddComponent<ZozuzidivureRedidTileSwitch>();
    Colors color;
    ZozuzidivureRedidTileSwitch* mimicked = nullptr;
    if (!t.HasMimic()) {
        if (_availableSwitchColors.empty())
            throw std::runtime_error("No switch colour is left for the switch at " + At(t._x, t._y));
        const int i = Random::Range(0, static_cast<int>(_availableSwitchColors.size()));
        color = _availableSwitchColors[static_cast<std::size_t>(i)];
        // Taken out so that no two fresh switches get the same colour. After one draw from four,
        // three colours remain for the next.
        _availableSwitchColors.erase(_availableSwitchColors.begin() + i);
    } else {
        GameObject* other = CellAt(t._mimicX, t._mimicY);
        mimicked = other ? other->GetComponent<ZozuzidivureRedidTileSwitch>() : nullptr;
        if (!mimicked)
            throw std::runtime_error("The switch at " + At(t._x, t._y) + " mimics " + At(t._mimicX, t._mimicY) +
                                     ", where no switch is loaded");
        color = mimicked->GetColor();
    }
    sw->SetColor(color);
    // Targets are bound before the merge below, so the copy taken there holds just this switch's
    // own.
    for (const auto& [x, y] : t.SwitchTargets()) SetupSwitchTarget(*sw, CellAt(x, y), color);
    if (mimicked) {
        // Both come to act on every target of both, each once: this one's own first, then the other's.
        const auto own = sw->GetTargetTiles();
        // With A and B on the earlier switch and C on this one, own holds C. This switch gets A
        // and B, then the earlier one gets C. Without the copy, the second loop would also hand
        // the earlier switch its own A and B again.
        for (const auto& target : mimicked->GetTargetTiles()) sw->AddTargetTile(target.get());
        for (const auto& target : own) mimicked->AddTargetTile(target.get());
    }
    _solutionAttributes["COLORED_TRIGGER_GRIDS"].push_back(zozuzidivure::Cell(static_cast<float>(t._x),
                                                                              static_cast<float>(t._y)));
    return sw;
}

// The component goes on the cell itself, so TileAt finds the landing, while the picture is a child
// object. With no picture path set, the landing is still made, just without a picture.
ZozuzidivureRedidTile* ZozuzidivureRedidGrid::MakeLanding(const ZozuzidivureRedidTileData& t, GameObject* cell) {
    auto* landing = cell->AddComponent<ZozuzidivureRedidTileExit>();
    landing->PuzzleExitType(t._puzzleExitType);
    // A child must see where a bubble lands: the exit's ring, or a waiting area's cushion.
    const std::string& picture = t._puzzleExitType == PuzzleExitTypes::Exit ? _exitLanding : _waitLanding;
    if (!picture.empty()) {
        GameObject* look = GameObject::Create("Landing", cell->transform());
        auto* sprite = look->AddComponent<SpriteRenderer>();
        sprite->sortingLayerName = ZozuzidivureRedidTile::TILE_SORTING_LAYER;
        sprite->SetSprite(picture);
    }
    return landing;
}

// Colours a target and binds it to the switch in one step. Only arrows and stasis tiles can be
// bound; a null cell, an empty one or one with another kind of tile is passed over without an
// error.
void ZozuzidivureRedidGrid::SetupSwitchTarget(ZozuzidivureRedidTileSwitch& switchTile, GameObject* cell,
                                              Colors color) {
    if (!cell) return;
    if (auto* arrow = cell->GetComponent<ZozuzidivureRedidTileDirectional>()) {
        arrow->SetColor(color);
        switchTile.AddTargetTile(arrow);
    } else if (auto* light = cell->GetComponent<ZozuzidivureRedidTileStasis>()) {
        light->SetColor(color);
        switchTile.AddTargetTile(light);
    }
}

// Walks the role values from 0 to DISTRACTOR2, so that member must stay the last and the values
// must have no gaps. One tile may carry several roles. If two tiles claim HERO, the list is
// emptied before the second goes in and only that one remains, whereas two KEY tiles both stay.
void ZozuzidivureRedidGrid::RegisterRoles(const ZozuzidivureRedidTileData& t, ZozuzidivureRedidTile* tile) {
    for (int r = 0; r <= static_cast<int>(ZozuzidivureRedidRole::DISTRACTOR2); ++r) {
        const auto role = static_cast<ZozuzidivureRedidRole>(r);
        if (!HasRole(t, role)) continue;
        auto& list = roles_[role];
        if (!IsListRole(role)) list.clear();
        list.emplace_back(tile);
    }
}

// ---- Lookups ----

GameObject* ZozuzidivureRedidGrid::CellAt(int x, int y) {
    if (!gSingleton || !zozuzidivure::OnBoard(x, y)) return nullptr;
    PuzzleTile* cell = gSingleton->GetTile(x, y);
    return cell ? cell->gameObject() : nullptr;
}

ZozuzidivureRedidTile* ZozuzidivureRedidGrid::TileAt(int x, int y) {
    GameObject* cell = CellAt(x, y);
    return cell ? cell->GetComponent<ZozuzidivureRedidTile>() : nullptr;
}

// Starts one step beyond the given cell, so with a real step the tile on that cell is not the
// answer. From (10, 4) with a step of (1, 0) it tries (11, 4) and (12, 4); the next x, 13, is off
// the board and ends the search.
ZozuzidivureRedidTile* ZozuzidivureRedidGrid::GetNextTileFromCoordInDirection(Vector2 coordinate, Dir direction) {
    const Vector2 step = GetDirection(direction);
    int x = static_cast<int>(coordinate.x) + static_cast<int>(step.x);
    int y = static_cast<int>(coordinate.y) + static_cast<int>(step.y);
    while (true) {
        if (!zozuzidivure::OnBoard(x, y)) {
            Log::Error("Went out of range of the grid, this is not good.");
            return nullptr;
        }
        if (ZozuzidivureRedidTile* tile = TileAt(x, y)) return tile;
        // A zero step would test the same cell for ever.
        if (step.x == 0 && step.y == 0) return nullptr;
        x += static_cast<int>(step.x);
        y += static_cast<int>(step.y);
    }
}

// A colour without a group gives an empty text and no error.
std::string ZozuzidivureRedidGrid::GetArrowSprite(Colors color, Dir direction) {
    if (!gSingleton) return "";
    auto it = gSingleton->_arrowColorGroups.find(color);
    return it == gSingleton->_arrowColorGroups.end() ? "" : it->second.GetSprite(direction);
}

std::string ZozuzidivureRedidGrid::GetWumbelinBodyImage(WumbelinAttributes attribute, int traitIndex) {
    if (traitIndex < 0 || traitIndex > 4) {
        Log::Error("Trait value must be between 0 and 4.");
        return "";
    }
    if (!gSingleton) return "";
    const std::vector<std::string>* list = nullptr;
    switch (attribute) {
        case WumbelinAttributes::HAIR: list = &gSingleton->_wumbelinHair; break;
        case WumbelinAttributes::EYES: list = &gSingleton->_wumbelinEyes; break;
        case WumbelinAttributes::NOSE: list = &gSingleton->_wumbelinNose; break;
        case WumbelinAttributes::FEET: list = &gSingleton->_wumbelinFeet; break;
        default:
            Log::Error("Invalid Attribute " + WumbelinAttributesName(attribute) + " passed to funciton.");
            return "";
    }
    // The check above bounds only the trait. A list set with fewer than five pictures can still be
    // too short, which gives an empty text without an error.
    return traitIndex < static_cast<int>(list->size()) ? (*list)[static_cast<std::size_t>(traitIndex)] : "";
}

// ---- Spawners ----

GameObject* ZozuzidivureRedidGrid::Spawn(const Template& prefab, Transform* parent) {
    if (!prefab) return nullptr;
    // Built whole before anything wakes, as a template from the registry is.
    GameObject* go = nullptr;
    // go is captured by reference and returned right after, so this relies on BuildTogether
    // running the builder before it returns.
    Engine::Require().BuildTogether([&] { go = prefab(parent); });
    return go;
}

GameObject* ZozuzidivureRedidGrid::SpawnDropVortexObject(Transform* parent) {
    return gSingleton ? Spawn(gSingleton->_vortexPrefab, parent) : nullptr;
}
GameObject* ZozuzidivureRedidGrid::SpawnDropStasisObject(Transform* parent) {
    return gSingleton ? Spawn(gSingleton->_stasisPrefab, parent) : nullptr;
}
GameObject* ZozuzidivureRedidGrid::SpawnDropSwitchObject(Transform* parent) {
    return gSingleton ? Spawn(gSingleton->_switchPrefab, parent) : nullptr;
}
// Only Up and Right have a hoop template, the same two ways a launch pad can face.
GameObject* ZozuzidivureRedidGrid::SpawnBubbleHoopObject(Dir direction, Transform* parent) {
    if (!gSingleton) return nullptr;
    if (direction == Dir::Up) return Spawn(gSingleton->_upBubbleHoopPrefab, parent);
    if (direction == Dir::Right) return Spawn(gSingleton->_rightBubbleHoopPrefab, parent);
    return nullptr;
}

// ---- Roles ----

std::vector<ZozuzidivureRedidTile*> ZozuzidivureRedidGrid::RoleTiles(ZozuzidivureRedidRole role) const {
    // References whose tile is gone are left out, so no null reaches the loop in SetRole.
    std::vector<ZozuzidivureRedidTile*> out;
    auto it = roles_.find(role);
    if (it != roles_.end())
        for (const auto& tile : it->second)
            if (tile) out.push_back(tile.get());
    return out;
}

// Has to come after loading, because loading fills the role lists. Each tile of a list role gets
// the same filter; with no KEY tile the loop does nothing.
void ZozuzidivureRedidGrid::SetRole(ZozuzidivureRedidRole role, WumbelinAttributes attribute, int traitIndex) {
    if (!gSingleton) throw std::runtime_error("There is no board to give the role " + RoleName(role) + " to");
    const auto tiles = gSingleton->RoleTiles(role);
    if (tiles.empty() && !IsListRole(role))
        throw std::runtime_error("The level has no tile for the role " + RoleName(role));
    for (ZozuzidivureRedidTile* tile : tiles) tile->AddWumbelinFilter(attribute, traitIndex);
}

// ---- The board's clip and the start record ----

void ZozuzidivureRedidGrid::PlayPowerupAnimation() {
    if (SortedEntityAnimationController* clip = _animationController.get())
        clip->GoToAndPlay(POWER_UP_LABEL, std::string(POWER_UP_LABEL) + "_end", false);
}

// Rebuilds the arrow lists from the arrows as they stand now, so it must run after the trait
// filters are given and before an arrow key is asked for. A later turn of an arrow shows only
// after another call.
void ZozuzidivureRedidGrid::SortArrowsForTraceHaven() {
    _arrowSolutionAttributes.clear();
    for (const char* key : kArrowLists) _arrowSolutionAttributes[key] = {};
    for (const auto& ref : _directionalTiles) {
        const ZozuzidivureRedidTileDirectional* arrow = ref.get();
        if (!arrow) continue;
        const int c = arrow->Cell();
        const std::string letter = arrow->ActiveDirectionString();
        // Tested first, so an arrow with several directions counts as changing even if a trait
        // controls it.
        if (arrow->IsMultidirection()) {
            _arrowSolutionAttributes["CHANGING_ARROWS"][c] = letter;
        } else if (arrow->ControllingWumbelinAttribute() == WumbelinAttributes::NONE) {
            _arrowSolutionAttributes["STATIC_ARROWS"][c] = letter;
        } else {
            const std::string name = WumbelinAttributesName(arrow->ControllingWumbelinAttribute());
            // Trait values count from 0 but are written from 1. An arrow on cell 45 with the
            // letter U, controlled by HAIR with value 2, is entered under HAIR_ARROWS as UHAIR3.
            _arrowSolutionAttributes[name + "_ARROWS"][c] = letter + name + std::to_string(arrow->WumbelinTraitValue() + 1);
        }
    }
}

// Cells 30 and 4 under WORMHOLES give WORMHOLES_4_30. Arrow entries put their text after the cell,
// as in HAIR_ARROWS_45UHAIR3, and need no sorting because their map is ordered by cell. A key in
// neither table comes back unchanged, as an arrow key does before SortArrowsForTraceHaven has run.
std::string ZozuzidivureRedidGrid::GetTraceHavenSolutionString(const std::string& key) const {
    if (auto it = _solutionAttributes.find(key); it != _solutionAttributes.end()) {
        std::vector<int> cells = it->second;
        if (cells.empty()) return key + "_0";
        std::sort(cells.begin(), cells.end());
        std::string out = key;
        for (int c : cells) out += "_" + std::to_string(c);
        return out;
    }
    if (auto it = _arrowSolutionAttributes.find(key); it != _arrowSolutionAttributes.end()) {
        if (it->second.empty()) return key + "_0";
        std::string out = key;
        for (const auto& [cell, text] : it->second) out += "_" + std::to_string(cell) + text;
        return out;
    }
    return key;
}

}  // namespace wbn
