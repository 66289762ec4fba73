#pragma once
// A stone tile of the Ruvaz Uzuz board: a scene grid tile that shows the top of a
// stone and can rise as a column when the party leaves. It shows what the power
// graph makes of its stone: a glyph lit or unlit, connector marks toward its
// children lit or unlit, and a highlight that glows when the stone is powered,
// marks an empty creature stone, marks always-on stones, shows hover while a
// creature is dragged over it and flashes when a drop is refused. Its number is
// the stone's location in research records. A drop target on the same object
// (RuvazUzuzTileDropTarget) takes dropped creatures.
//
// Contracts:
// - The highlight is an animator of bools "empty", "glow", "hover", "selected"
//   and triggers "reject", "idle"; RuvazUzuzHighlight shows one picture for them
//   (a refusal flash over hover over lit over empty).
// - Connector marks start hidden; a link shows the one of its direction, and
//   lighting touches only the shown ones.
// - The column rises by `riseHeight` over `riseSeconds` once the tile's own
//   animator takes the trigger "rise"; what stands on the tile rises with it.
#include <string>

#include "actors/DropTargetController.h"
#include "actors/PuzzleGrid.h"
#include "platform/draw/Animator.h"
#include "platform/draw/SpriteRenderer.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzSymbols.h"

namespace wbn {

enum class RuvazUzuzColumnTypes { One = 0, Two = 1, Three = 2, NUM_COLUMN_TYPES = 3 };

class RuvazUzuzTile : public PuzzleTile {
public:
    static constexpr const char* RISE_ANIMATION_NAME = "rise";
    static constexpr const char* kEmpty = "empty";
    static constexpr const char* kGlow = "glow";
    static constexpr const char* kHover = "hover";
    static constexpr const char* kSelected = "selected";
    static constexpr const char* kReject = "reject";
    static constexpr const char* kIdle = "idle";

    // Editor-set.
    platform::Ref<platform::Animator> _highlight;
    platform::Ref<platform::SpriteRenderer> _glyph;
    platform::Ref<platform::SpriteRenderer> _diagonalLeft;
    platform::Ref<platform::SpriteRenderer> _horizontal;
    platform::Ref<platform::SpriteRenderer> _diagonalRight;
    platform::Ref<platform::SpriteRenderer> _shaft;  // the column below a risen top, hidden until then
    int _traceHavenID = 0;
    float riseHeight = 90;
    float riseSeconds = 0.8f;
    // A risen column and what it carries sort at this order among the stones left standing.
    int risenSortingOrder = 4;

    void Start() override;

    int TraceHavenID() const { return _traceHavenID; }
    // The number padded with "0" to 3 characters ("007"); longer numbers as they are.
    std::string TraceHavenIDString() const;

    // ---- The stone top ----
    void SetGlyph(RuvazUzuzSymbols glyph, bool active);
    void RemoveGlyph();
    RuvazUzuzSymbols GlyphSymbol() const { return _glyphSymbol; }
    void ActivateTile(bool container);
    // As a container, the empty look shows while no creature stands on the stone.
    void DeactivateTile(bool container, bool wumbelinStands);
    void ActivateContainerTile() { ActivateTile(true); }
    void DeactivateContainerTile(bool wumbelinStands) { DeactivateTile(true, wumbelinStands); }
    void ShowConnection(RuvazUzuzConnection connection);
    void ActivateConnections() { LightConnections(true); }
    void DeactivateConnections() { LightConnections(false); }

    // ---- The highlight ----
    void PlayEmptyAnimation() { SetHighlight(kEmpty, true); }
    void StopEmptyAnimation() { SetHighlight(kEmpty, false); }
    void PlayTileGlowAnimation() { SetHighlight(kGlow, true); }
    void StopTileGlowAnimation() { SetHighlight(kGlow, false); }
    void PlayTileHoverAnimation() { SetHighlight(kHover, true); }
    void StopTileHoverAnimation() { SetHighlight(kHover, false); }
    void PlayAlwaysOnAnimation() { SetHighlight(kSelected, true); }
    void PlayTileRejectAnimation();
    void PlayTileIdleAnimation();

    // ---- The column ----
    void SwitchToColumnSprite();
    void RaiseColumn();
    bool Raised() const { return raised_; }
    RuvazUzuzColumnTypes ColumnType() const { return _type; }

private:
    void SetHighlight(const char* flag, bool on);
    void LightConnections(bool lit);
    void OnColumnState(const std::string& state);
    void SetRise(float height);

    platform::Ref<platform::Animator> _columnAnimator;
    RuvazUzuzColumnTypes _type = RuvazUzuzColumnTypes::One;
    std::string _tileSprite;
    std::string _columnSprite;
    platform::Ref<platform::SpriteRenderer> _renderer;
    RuvazUzuzSymbols _glyphSymbol = RuvazUzuzSymbols::Invalid;
    platform::Vector3 restPosition_;
    bool raised_ = false;
};

// The drop target of a tile: hover follows the creature dragged over it; the
// solid look is never used.
class RuvazUzuzTileDropTarget : public DropTargetController {
public:
    void Awake() override;
    void SolidOn() override {}
    void SolidOff() override {}
    void Show() override;
    void Hide() override;
    RuvazUzuzTile* Tile() const { return _tile.get(); }

private:
    platform::Ref<RuvazUzuzTile> _tile;
};

// The highlight's look: one picture for the flags of its animator.
class RuvazUzuzHighlight : public platform::Component {
public:
    std::string litPicture, emptyPicture, hoverPicture, rejectPicture;
    static constexpr double kRejectSeconds = 0.6;

    void Awake() override;
    void OnDestroy() override;
    // The picture the flags ask for now ("" for none).
    std::string Chosen() const;

private:
    void Refresh();

    platform::Ref<platform::Animator> animator_;
    platform::Ref<platform::SpriteRenderer> renderer_;
    platform::EventToken parameterToken_ = 0, stateToken_ = 0;
};

}  // namespace wbn
