#pragma once
// The Zozuzidivure Redid board: 13 by 13 cells (row 0 at the top) laid out in
// the scene, onto which a level asset is loaded. It makes the tiles of the
// asset on their cells, binds switches to their targets and colours, keeps
// the role tiles the rule templates give trait filters to, answers the first
// tile beyond a cell in a direction, hands out the arrow and trait pictures,
// and writes the start record's solution texts.
//
// Contracts:
// - One board per scene (Instance()); its static operations act on it and do
//   nothing (or answer none) without one.
// - LoadGrid is given a validated asset (ZozuzidivureRedidGridData::Validate)
//   and runs once per visit; it throws (a set-up failure) for what it still
//   cannot load: a tile kind it does not know, a fifth fresh switch colour, a
//   mimicked switch not yet loaded, a pad facing Down or Left.
// - The lookup passes over empty cells and pads (whose tile sits on a child
//   object); off the board it logs "Went out of range of the grid, this is not
//   good." and answers none.
// - A single-tile role setter throws when the level has no tile of that role;
//   the list roles (KEY, SWITCHER) may have none.
// - Templates ("prefabs") are builders the scene gives; each builds an object
//   under the given parent, and the board wakes it once it is built whole.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "actors/PuzzleGrid.h"
#include "core/records/Wumbelin.h"
#include "platform/object/Object.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidGridData.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidTypes.h"

namespace wbn {

class SortedEntityAnimationController;
class ZozuzidivureRedidTile;
class ZozuzidivureRedidTileDirectional;
class ZozuzidivureRedidTileSwitch;

// The four arrow pictures of one colour.
struct ZozuzidivureRedidArrowColorGroup {
    std::string up, down, left, right;
    // down, left or right for those directions; up for anything else.
    const std::string& GetSprite(ZozuzidivureRedidDirection direction) const;
};

class ZozuzidivureRedidGrid : public PuzzleGrid {
public:
    using Template = std::function<platform::GameObject*(platform::Transform* parent)>;
    static constexpr int WIDTH = zozuzidivure::WIDTH;
    static constexpr int HEIGHT = zozuzidivure::HEIGHT;
    static constexpr const char* POWER_UP_LABEL = "power_up";

    // ---- Editor-set: pictures (resource paths) and templates ----
    std::string _up, _down, _left, _right;
    std::string _upInactive, _downInactive, _leftInactive, _rightInactive;
    std::string _upRed, _downRed, _leftRed, _rightRed;
    std::string _upPurple, _downPurple, _leftPurple, _rightPurple;
    std::string _upYellow, _downYellow, _leftYellow, _rightYellow;
    std::string _upGreen, _downGreen, _leftGreen, _rightGreen;
    std::vector<std::string> _wumbelinEyes, _wumbelinHair, _wumbelinNose, _wumbelinFeet;
    // What a landing tile looks like: the exit, and a waiting area's cushion.
    std::string _exitLanding, _waitLanding;
    Template _vortexPrefab, _stasisPrefab, _switchPrefab;
    Template _platformButtonPrefabUp, _platformButtonPrefabRight;
    Template _upBubbleHoopPrefab, _rightBubbleHoopPrefab;

    static ZozuzidivureRedidGrid* Instance();

    void Awake() override;
    void OnDestroy() override;

    // ---- Loading ----
    void LoadGrid(const ZozuzidivureRedidGridData& data);
    bool Loaded() const { return loaded_; }
    static void SetupSwitchTarget(ZozuzidivureRedidTileSwitch& switchTile, platform::GameObject* cell,
                                  ZozuzidivureRedidColors color);

    // ---- Lookups ----
    static ZozuzidivureRedidTile* GetNextTileFromCoordInDirection(platform::Vector2 coordinate,
                                                                  ZozuzidivureRedidDirection direction);
    static platform::Vector2 GetDirection(ZozuzidivureRedidDirection direction) { return zozuzidivure::Step(direction); }
    static std::string GetArrowSprite(ZozuzidivureRedidColors color, ZozuzidivureRedidDirection direction);
    // None (with an error) for a trait outside 0..4 or an attribute outside HAIR..FEET.
    static std::string GetWumbelinBodyImage(WumbelinAttributes attribute, int traitIndex);
    // The cell object at (x, y); none off the board.
    static platform::GameObject* CellAt(int x, int y);
    static ZozuzidivureRedidTile* TileAt(int x, int y);

    // ---- Spawners: none without a template ----
    static platform::GameObject* SpawnDropVortexObject(platform::Transform* parent);
    static platform::GameObject* SpawnDropStasisObject(platform::Transform* parent);
    static platform::GameObject* SpawnDropSwitchObject(platform::Transform* parent);
    static platform::GameObject* SpawnBubbleHoopObject(ZozuzidivureRedidDirection direction, platform::Transform* parent);
    static platform::GameObject* Spawn(const Template& prefab, platform::Transform* parent);

    // ---- Roles ----
    static void SetRole(ZozuzidivureRedidRole role, WumbelinAttributes attribute, int traitIndex);
    static void SetKey(WumbelinAttributes a, int t) { SetRole(ZozuzidivureRedidRole::KEY, a, t); }
    static void SetSwitcher(WumbelinAttributes a, int t) { SetRole(ZozuzidivureRedidRole::SWITCHER, a, t); }
    static void SetAlt1(WumbelinAttributes a, int t) { SetRole(ZozuzidivureRedidRole::ALT1, a, t); }
    static void SetAlt2(WumbelinAttributes a, int t) { SetRole(ZozuzidivureRedidRole::ALT2, a, t); }
    static void SetHelper(WumbelinAttributes a, int t) { SetRole(ZozuzidivureRedidRole::HELPER, a, t); }
    static void SetVulnerable(WumbelinAttributes a, int t) { SetRole(ZozuzidivureRedidRole::VULNERABLE, a, t); }
    static void SetHero(WumbelinAttributes a, int t) { SetRole(ZozuzidivureRedidRole::HERO, a, t); }
    static void SetTrigger(WumbelinAttributes a, int t) { SetRole(ZozuzidivureRedidRole::TRIGGER, a, t); }
    static void SetReleaser(WumbelinAttributes a, int t) { SetRole(ZozuzidivureRedidRole::RELEASER, a, t); }
    static void SetPivot(WumbelinAttributes a, int t) { SetRole(ZozuzidivureRedidRole::PIVOT, a, t); }
    static void SetNL(WumbelinAttributes a, int t) { SetRole(ZozuzidivureRedidRole::NL, a, t); }
    static void SetNA1(WumbelinAttributes a, int t) { SetRole(ZozuzidivureRedidRole::NA1, a, t); }
    static void SetNA2(WumbelinAttributes a, int t) { SetRole(ZozuzidivureRedidRole::NA2, a, t); }
    static void SetDistractor1(WumbelinAttributes a, int t) { SetRole(ZozuzidivureRedidRole::DISTRACTOR1, a, t); }
    static void SetDistractor2(WumbelinAttributes a, int t) { SetRole(ZozuzidivureRedidRole::DISTRACTOR2, a, t); }
    // The tiles of a role in load order (one for a single-tile role, or none).
    std::vector<ZozuzidivureRedidTile*> RoleTiles(ZozuzidivureRedidRole role) const;

    // ---- The board's own clip and the start record ----
    void PlayPowerupAnimation();
    void SortArrowsForTraceHaven();
    std::string GetTraceHavenSolutionString(const std::string& key) const;
    const std::vector<platform::Ref<ZozuzidivureRedidTileDirectional>>& DirectionalTiles() const {
        return _directionalTiles;
    }
    const std::vector<ZozuzidivureRedidColors>& AvailableSwitchColors() const { return _availableSwitchColors; }

private:
    void LoadTile(const ZozuzidivureRedidTileData& t);
    ZozuzidivureRedidTile* MakeTile(const ZozuzidivureRedidTileData& t, platform::GameObject* cell);
    ZozuzidivureRedidTile* MakePad(const ZozuzidivureRedidTileData& t, platform::GameObject* cell);
    ZozuzidivureRedidTile* MakeArrow(const ZozuzidivureRedidTileData& t, platform::GameObject* cell);
    ZozuzidivureRedidTile* MakeSwitch(const ZozuzidivureRedidTileData& t, platform::GameObject* cell);
    ZozuzidivureRedidTile* MakeLanding(const ZozuzidivureRedidTileData& t, platform::GameObject* cell);
    void RegisterRoles(const ZozuzidivureRedidTileData& t, ZozuzidivureRedidTile* tile);

    platform::Ref<SortedEntityAnimationController> _animationController;
    std::map<ZozuzidivureRedidColors, ZozuzidivureRedidArrowColorGroup> _arrowColorGroups;
    std::vector<ZozuzidivureRedidColors> _availableSwitchColors;
    // Role tiles in load order; a single-tile role keeps its last.
    std::map<ZozuzidivureRedidRole, std::vector<platform::Ref<ZozuzidivureRedidTile>>> roles_;
    std::map<std::string, std::vector<int>> _solutionAttributes;
    std::vector<platform::Ref<ZozuzidivureRedidTileDirectional>> _directionalTiles;
    std::map<std::string, std::map<int, std::string>> _arrowSolutionAttributes;
    bool loaded_ = false;
};

}  // namespace wbn
