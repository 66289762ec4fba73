#pragma once
// The tiles of the Zozuzidivure Redid board: what a bubble does when it
// reaches the tile it was heading for. The board adds them to its cells while
// it loads a level; the physics step calls Triggered on arrival, and the drop
// handler calls it for a tile on the cell where a new bubble starts.
//
// - Arrow: follows its active direction when it has no trait filter or the
//   creature has the trait; otherwise the bubble keeps its way. A turn builds
//   TURN_LEFT or TURN_RIGHT (clockwise as seen on the board); an arrow of
//   several directions that no switch controls then turns on to its next
//   direction (Up, Right, Down, Left among those it has).
// - Switch: turns every target arrow of several directions on by one and
//   releases every target light; the bubble keeps its way.
// - Sparkling light: holds the bubble (one at a time; a later one replaces the
//   one it remembers) until a switch of its colour releases it or another
//   bubble pushes it on.
// - Void: the bubble is lost. Landing tile: the flight ends at the exit or a
//   waiting area.
// A lookup that finds no tile beyond leaves the bubble without a destination
// (it pops as lost); shipped levels never do this.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/records/Wumbelin.h"
#include "platform/object/Math.h"
#include "platform/object/Object.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidTypes.h"

namespace wbn {

class SortedEntityAnimationController;
struct WumbelinBubble;

namespace platform {
class SpriteRenderer;
}

class ZozuzidivureRedidTile : public platform::Component {
public:
    static constexpr const char* TILE_SORTING_LAYER = "Midground";

    platform::Vector2 Coordinates() const { return _coordinates; }
    void Coordinates(platform::Vector2 c) { _coordinates = c; }
    int Cell() const { return zozuzidivure::Cell(_coordinates); }

    virtual void Triggered(WumbelinBubble& wb) = 0;
    virtual void AddWumbelinFilter(WumbelinAttributes /*attribute*/, int /*traitValue*/) {}

protected:
    // The coordinates of the first tile beyond this one in a direction; none when the board has none.
    std::optional<platform::Vector2> NextFrom(ZozuzidivureRedidDirection direction) const;

    platform::Vector2 _coordinates{0, 0};
};

class ZozuzidivureRedidTileDirectional : public ZozuzidivureRedidTile {
public:
    static constexpr const char* WUMBELIN_BODY_PART_SORTING_LAYER = "Midground";
    static constexpr const char* DIRECTIONAL_CHANGE_SOUND_1 = "swf/ZozuzidivureRedid/audio/MAZdiverter1";
    static constexpr const char* DIRECTIONAL_CHANGE_SOUND_2 = "swf/ZozuzidivureRedid/audio/MAZdiverter2";
    static constexpr const char* DIRECTIONAL_CHANGE_SOUND_3 = "swf/ZozuzidivureRedid/audio/MAZdiverter3";
    static constexpr float FILTER_SCALE = 1.25f;
    // The trait picture floats this far above the arrow's centre, so that the arrow stays in view.
    static constexpr float kTraitRise = 62;

    struct Direction {
        ZozuzidivureRedidDirection arrowDirection;
        platform::Ref<platform::SpriteRenderer> renderer;
    };

    void AddDirection(ZozuzidivureRedidDirection direction, bool setActiveDirection);
    void SetActiveDirection(ZozuzidivureRedidDirection direction);
    void SetColor(ZozuzidivureRedidColors color);
    void ToggleDirection(WumbelinBubble* wb);
    void Triggered(WumbelinBubble& wb) override;
    void AddWumbelinFilter(WumbelinAttributes attribute, int traitValue) override;

    bool IsMultidirection() const { return _directions.size() > 1; }
    std::string ActiveDirectionString() const { return zozuzidivure::Letter(_activeDirection); }
    ZozuzidivureRedidDirection ActiveDirection() const { return _activeDirection; }
    const std::vector<Direction>& Directions() const { return _directions; }
    WumbelinAttributes ControllingWumbelinAttribute() const { return _wumbelinAttributeFilter; }
    int WumbelinTraitValue() const { return _wumbelinTraitValue; }
    ZozuzidivureRedidColors Color() const { return _color; }
    bool SwitchControlled() const { return _switchControlled; }
    void SwitchControlled(bool controlled) { _switchControlled = controlled; }
    // Does this arrow turn the creature (no filter, or the creature has the trait)?
    bool Follows(const Wumbelin& w) const;

private:
    void RecordTurn(const WumbelinBubble& wb, platform::Vector2 from, platform::Vector2 to) const;

    std::vector<Direction> _directions;
    ZozuzidivureRedidDirection _activeDirection = ZozuzidivureRedidDirection::Up;
    ZozuzidivureRedidColors _color = ZozuzidivureRedidColors::None;
    WumbelinAttributes _wumbelinAttributeFilter = WumbelinAttributes::NONE;
    int _wumbelinTraitValue = -1;
    bool _switchControlled = false;
};

// A tile that shows a prop made from one of the board's templates, its clip driven by a clip controller.
class ZozuzidivureRedidPropTile : public ZozuzidivureRedidTile {
public:
    SortedEntityAnimationController* Animation() const { return _animationController.get(); }

protected:
    // Makes the prop a child of the tile, the template's own position kept as an offset from the cell.
    void AdoptProp(platform::GameObject* prop);

    platform::Ref<platform::GameObject> _propObject;
    platform::Ref<SortedEntityAnimationController> _animationController;
    bool _initialized = false;
};

class ZozuzidivureRedidTileStasis;

class ZozuzidivureRedidTileSwitch : public ZozuzidivureRedidPropTile {
public:
    enum class AnimationClips { Neutral = 0, Activate = 1, Active = 2, Deactivate = 3 };
    static constexpr const char* SWITCH_SOUND = "swf/ZozuzidivureRedid/audio/MAZsizzleDiverter";
    static const char* const _colorNames[4];
    static const char* const _clipLabels[4];

    void Awake() override;
    void Update() override;
    ZozuzidivureRedidColors GetColor() const { return _switchColor; }
    void SetColor(ZozuzidivureRedidColors color);
    const std::vector<platform::Ref<ZozuzidivureRedidTile>>& GetTargetTiles() const { return _directionalTiles; }
    void AddTargetTile(ZozuzidivureRedidTile* tile);
    void PlayNeutralAnimation();
    void PlayActiveateAnimation();
    void PlayDeactivateAnimation();
    void Triggered(WumbelinBubble& wb) override;

private:
    std::string Label(AnimationClips clip) const;

    ZozuzidivureRedidColors _switchColor = ZozuzidivureRedidColors::Green;
    std::vector<platform::Ref<ZozuzidivureRedidTile>> _directionalTiles;
};

class ZozuzidivureRedidTileStasis : public ZozuzidivureRedidPropTile {
public:
    static constexpr const char* STASIS_SOUND = "swf/ZozuzidivureRedid/audio/MAZglitter";
    static const char* const _clipLabels[4];

    void Awake() override;
    void Update() override;
    ZozuzidivureRedidColors GetColor() const { return _stasisColor; }
    void SetColor(ZozuzidivureRedidColors color);
    void Release();
    void Triggered(WumbelinBubble& wb) override;
    // The bubble it holds now: remembered, standing still on this light; none otherwise.
    std::shared_ptr<WumbelinBubble> HeldBubble() const;

private:
    ZozuzidivureRedidColors _stasisColor = ZozuzidivureRedidColors::Green;
    // Weakly: a flight that ends elsewhere leaves nothing behind for a later release.
    std::weak_ptr<WumbelinBubble> _trappedWumbelinBubble;
};

class ZozuzidivureRedidTileVoid : public ZozuzidivureRedidPropTile {
public:
    void Awake() override;
    void Update() override;
    void Triggered(WumbelinBubble& wb) override;
};

class ZozuzidivureRedidTileExit : public ZozuzidivureRedidTile {
public:
    PuzzleExitTypes PuzzleExitType() const { return _puzzleExit; }
    void PuzzleExitType(PuzzleExitTypes type) { _puzzleExit = type; }
    void Triggered(WumbelinBubble& wb) override;

private:
    PuzzleExitTypes _puzzleExit = PuzzleExitTypes::Exit;
};

}  // namespace wbn
