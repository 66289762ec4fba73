#pragma once
// Zeru'r Aved: the party waits on a temple ledge; before the lion's gate lies a
// floor of sixteen numbered tiles over an abyss, and above it one or two rows of
// five hieroglyphs show, in part or not at all, the order in which the traits of
// one attribute per row follow one another on the tiles. The player drags
// creatures onto tiles one at a time. A creature dropped on a tile not its own
// falls through the floor, pops up on a free tile of its own and costs one peg
// of the gate; with the pegs gone (level + 4 of them) the gate crashes and
// nobody more can be placed. A creature dropped into the abyss falls, comes back
// down from above and sits up, at no cost. The leave arrow makes the lion lift
// its paw: the creatures on the first three tiles walk out, and everyone still
// waiting on the ledge is left behind.
//
// Contracts beyond the frame (PuzzleController.h):
// - Each creature view carries a PossibleTiles with the run of tiles of its group
//   (ZerurAvedRule.h): the runs split the tiles 0..n-1, so a waiting creature
//   always has a free tile of its own and a pop-up always finds one.
// - A drop onto a tile or the abyss makes every waiting creature undraggable; a
//   right tile gives dragging back at once, a wrong-tile or abyss sequence at its
//   end (a wrong tile not after the last peg). While a sequence runs a drop can
//   start no second one: it is taken as a drop on nothing. Each wrong tile costs
//   exactly one peg, the abyss none.
// - The leave arrow comes on when the first creature stands on a tile (by either
//   path); a wrong tile never ends the puzzle as solved: the success narration and
//   celebration follow only a right tile that empties the ledge.
// - Leaving, the creatures on the first three tiles walk out once the lion has
//   lifted its paw and any fall under way has landed (so none walks out from the
//   tile it is falling through); once leaving, dragging never comes back.
// - The developer overlay and, with developer content, the log give the rule and
//   each creature's tiles (for scenario scripts); the shipped game shows neither.
#include <map>
#include <string>
#include <vector>

#include "platform/object/Object.h"
#include "platform/object/Routine.h"
#include "puzzles/frame/PuzzleController.h"
#include "puzzles/zerur_aved/ZerurAvedRule.h"

namespace wbn {

class GateAnimationController;
class HieroglyphRowController;
class LionAnimationController;
class SortedEntityAnimationController;
class TileAnimationController;
class TileMarker;

class ZerurAvedController : public PuzzleController {
public:
    static constexpr int INTRO_WALKING_WUMBELINS = 3;
    static constexpr int PICKUP_SORTING_ORDER = 100;
    static constexpr int BASE_PEG_COUNT = 4;  // pegs at level 0; one more per level
    static constexpr int EXIT_WALKERS = 3;    // the tiles whose creatures walk out
    static constexpr const char* ABYSS_TARGET_NAME = "TheAbyss";
    static constexpr const char* ROAR = "swf/ZerurAved/audio/SORroar";
    static constexpr const char* MUSIC_PATH = "audio/music/ZerurAvedL";
    static constexpr float EXIT_WALK_SPACING = 1.5f;
    static constexpr float EXIT_WALK_TIME = 5;
    static constexpr float POP_UP_DELAY = 0.5f;
    static constexpr float GATE_DELAY = 0.5f;
    static constexpr float CRASH_DELAY = 0.1f;
    static constexpr float CELEBRATE_DELAY = 0.5f;
    static constexpr float ABYSS_DROP = 1000;
    static constexpr float ABYSS_DROP_TIME = 0.5f;
    static constexpr float ABYSS_RESET_DELAY = 0.8f;
    static constexpr float SIT_ON_BUTT_TIME = 1.5f;

    // Editor-set (besides the frame's intro group, spawn point and drag bounds).
    platform::Ref<DestinationGroup> _exitDestinationGroup;
    platform::Ref<DestinationGroup> _tileDestinationGroup;
    platform::Ref<SortedEntityAnimationController> _fireAnimation;
    platform::Ref<TileAnimationController> _tilesAnimation;
    platform::Ref<GateAnimationController> _gateAnimation;
    platform::Ref<LionAnimationController> _lionAnimation;
    platform::Ref<HieroglyphRowController> _hieroglyphRowTop;
    platform::Ref<HieroglyphRowController> _hieroglyphRowBottom;
    float wumbelinScale = 1;

    ZerurAvedController();

    // ---- State, for the scene and its tests ----
    const ZerurAvedRule& Rule() const { return _rule; }
    int PuzzleLevel() const { return _puzzleLevel; }
    int RowsOfHieroglyphs() const { return _rule.Rows(); }
    int MaxMistakes() const { return _maxMistakes; }
    int MistakeCount() const { return _mistakeCount; }
    bool GateCrashed() const { return _mistakeCount >= _maxMistakes; }
    bool ExitAnimationInProgress() const { return _exitAnimationInProgress; }
    bool SequenceRunning() const { return _sequenceRunning; }
    WumbelinController* AnimatingWumbelin() const { return _animatingWumbelin.get(); }
    int PopUpSlotIndex() const { return _popUpSlotIndex; }
    const std::map<std::string, std::string>& SolutionAttributes() const { return _solutionAttributes; }
    // The tile's marker by tile index; none for a tile the floor lacks.
    TileMarker* Tile(int index) const;
    // The tiles a creature owns (its PossibleTiles); empty for none.
    std::vector<int> TilesOf(const WumbelinController& wc) const;

    // ---- The puzzle's operations ----
    void EnableDragging(bool enable);
    std::string GetMismatchStringForTile(const TileMarker& tile, const WumbelinController& wc) const;

protected:
    void SetUpView(WumbelinController& view) override;
    void OnStarted() override;
    platform::Routine SetUpBeforeWalkIn() override;
    std::vector<std::string> PuzzleStartData() override { return _rule.StartData(); }
    bool DraggingAllowed() const override;
    void OnWumbelinPickedUp(WumbelinController* wc) override;
    void OnWumbelinDropped(WumbelinController* wc, DropTargetController* target) override;

    void BeginExitSequence() override;
    std::vector<int> CollectLostIds() override;
    PuzzleExitValues ExitValues(const std::vector<int>& lostIds) override;
    bool PuzzleOver() const override;
    PuzzleExitValues PracticeEndValues(bool appQuit) override;

private:
    // ---- Setting up ----
    void RandomlySelectPartsAndTypes();
    void AssignPossibleSpotsToWumbelins();
    void ShowHieroglyphs();
    void IntroSFXComplete();

    // ---- Drops ----
    PuzzleRecord StartDropRecord(const WumbelinController& wc) const;
    void DropOnTile(WumbelinController* wc, TileMarker& tile, DropTargetController* target, PuzzleRecord& drop);
    void RightTile(WumbelinController* wc, TileMarker& tile, DropTargetController* target);
    void WrongTile(WumbelinController* wc, TileMarker& tile);
    void DropInAbyss(WumbelinController* wc, PuzzleRecord& drop);
    void DropElsewhere(WumbelinController* wc, PuzzleRecord& drop);
    void DropOnNothing(WumbelinController* wc, PuzzleRecord& drop);
    void StandOnTile(WumbelinController& wc, const TileMarker& tile);
    void EnableArrowForFirstOnTiles();
    int WaitingCount() const;
    platform::Routine OneWumbelinCelebrate(platform::Ref<WumbelinController> wc, platform::Ref<TileMarker> tile);

    // ---- The wrong-tile sequence ----
    void FallThroughAnimationComplete();
    platform::Routine DoPopUpAnimation();
    void PopUpAnimationComplete();
    platform::Routine DoGateAnimation();
    void GateAnimationComplete();
    platform::Routine DoGateCrash();
    void GateCrashComplete();
    void EndSequence();

    // ---- The abyss sequence ----
    void DropIntoAbyss();
    void AbyssDropAnimationComplete();
    platform::Routine DoDropResetAnimation();
    void DropResetAnimationComplete();
    platform::Routine SitOnButt();

    // ---- Leaving ----
    platform::Routine WalkOut();
    void LionEndSequenceComplete();

    ZerurAvedRule _rule;
    int _puzzleLevel = 0;
    int _maxMistakes = BASE_PEG_COUNT;
    int _mistakeCount = 0;
    bool _exitAnimationInProgress = false;
    bool _sequenceRunning = false;
    bool _lionDone = false;
    platform::Ref<WumbelinController> _animatingWumbelin;
    int _popUpSlotIndex = -1;
    platform::Ref<TileMarker> _popUpTileMarker;
    std::map<std::string, std::string> _solutionAttributes;
};

}  // namespace wbn
