#pragma once
// Toads: the party waits on the near shore of a pond of 12 x 12 pads; twelve
// toads sit on the shore, each following one pad feature (a lily-pad shape, a
// flower shape or a colour). The player drags a toad onto a row's start: when
// the row's first pad carries the toad's feature and is free, the next waiting
// Wumbelin climbs on and the toad hops across on pads of its feature; at the
// far shore the rider joins those who made it. A toad carries one Wumbelin a
// crossing and crosses twice at most. At levels 2 and 3 crabs walk down the
// pond and block pads; from level 1 the fairy's wand swaps pads.
//
// Contracts beyond the frame (PuzzleController.h):
// - The pond is prepared once per visit (ToadsLevelPreparation.cpp); the toads
//   can be dragged once the level has started (at once at level 0, after the
//   fairy's demonstration otherwise).
// - A drop is taken only on a row target whose first pad carries the toad's
//   feature and is free, in a started level, with somebody waiting; the toad
//   then holds that pad and cannot be picked up until it is home again. Any
//   other drop sends the toad back; nothing is counted against the player.
// - The leave arrow is on while somebody stands on the far shore, once the
//   puzzle is over, or when nobody came. Riders still on a toad are left
//   behind; a rider who hops off after the arrow walks off with the others.
// - The exit record and the report agree: the lost are the intro group's
//   members, and everyone else departs.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/util/MathfEx.h"
#include "platform/object/Random.h"
#include "platform/tweens/AnimationCurve.h"
#include "puzzles/frame/PuzzleController.h"
#include "puzzles/toads/ToadsTileType.h"

namespace wbn {

class CrabController;
class EventSequencer;
class EventSequence_Action;
class ToadController;
class ToadsData;
class ToadsDropTarget;
class ToadsTileGrid;
class ToadsTileGridView;
class ToadsTileMovementEntity;
class ToadsTileView;

class ToadsController : public PuzzleController {
public:
    static constexpr int MAX_LILY = 4;
    static constexpr int MAX_FLOWER = 3;
    static constexpr int MAX_COLOR = 5;
    static constexpr int INTRO_WALKING_WUMBELINS = 3;
    static constexpr int TILE_SWAP_COUNT_LVL_1 = 5;
    static constexpr int TILE_SWAP_COUNT_LVL_2 = 7;
    static constexpr int TILE_SWAP_COUNT_LVL_3 = 10;
    static constexpr int LVL_23_WAND_USES = 34;
    static constexpr int LVL_4_WAND_USES = 24;
    static constexpr int CRAB_START_PTS_LVL_2 = 2;
    static constexpr int CRAB_START_PTS_LVL_3 = 3;
    static constexpr int LVL_3_CRAB_START_PTS = CRAB_START_PTS_LVL_2;
    static constexpr int LVL_4_CRAB_START_PTS = CRAB_START_PTS_LVL_3;
    static constexpr float CRAB_ADD_DELAY_LVL_2 = 20.0f;
    static constexpr float CRAB_ADD_DELAY_LVL_3 = 10.0f;
    static constexpr int kDemonstrationWandTurns = 4;
    // Riders at half size: they fit on a toad on a pad and their traits still read.
    static constexpr float kWumbelinScale = 0.5f;
    static constexpr float kWalkUpDistance = 200;  // the walk-up ends this far left of the toad
    static constexpr float kWalkUpSeconds = 1;
    static constexpr float kJumpSpeed = 5;  // a jump on or off takes 1/5 s
    static constexpr float kExitWalkSpacing = 0.5f;

    // ---- Editor-set ----
    std::shared_ptr<ToadsData> _gridDataFile;
    platform::Ref<ToadsTileGridView> _gridView;
    std::vector<platform::Ref<ToadController>> _toadControllers;
    std::vector<platform::Ref<CrabController>> _crabControllers;
    platform::Ref<DestinationGroup> _wbnExitDestinationGroup;
    platform::Ref<DestinationGroup> _wbnOffScreenDestinationGroup;
    platform::Ref<platform::GameObject> _toadJumpToPoint, _toadReturnToShore, _toadJumpToWater;
    platform::AnimationCurve _wbnLerpBounce, _wbnJumpBounce;

    ToadsController();

    // ---- Reached by the other Toads classes (through the instance) ----
    static ToadsController* Instance() { return _instance.get(); }
    static ToadsTileGrid* LilyGrid();
    static ToadsTileGrid* FlowerGrid();
    static ToadsTileGrid* ColorGrid();
    static ToadsTileGrid* LilypadInstanceIDs();
    static const std::map<std::string, int>* CrabInstanceCounts();
    static bool IsWandActive();
    static bool IsLevelStarted();
    static const PartyRecords& PuzzleWumbelins();
    static platform::GameObject* ToadJumpToPoint();
    static platform::GameObject* ToadReturnToShore();
    static platform::GameObject* ToadJumpToWater();

    static int ConvertTwoToOneDimension(int x, int y) { return CellIndex(x, y); }
    static GridCell ConvertOneToTwoDimension(int i) { return {i % kPondSize, i / kPondSize}; }
    static std::string ConvertTwoToLocationString(int x, int y) { return std::to_string(LocationCode(x, y)); }
    // Lily kind + 1, flower kind + 1, colour kind + 1 of the pad ("215").
    static std::string GetLilypadObjectID(int col, int row);
    static ToadsTileView* GetTileView(int x, int y);
    static platform::Vector2 GetTileWorldPosition(int x, int y);
    static platform::Vector2 GetTileWorldPosition(const GridCell& c) { return GetTileWorldPosition(c.x, c.y); }
    static void DismountWumbelin(ToadController* toad, std::function<void()> callbackAfterDismount);
    static void AddCrabToAvailable(CrabController* crab);

    // ---- The wand ----
    static void SwitchGameMode(bool switchedByFairy, bool forceSwitch);
    static int SwapTiles(int x1, int y1, int x2, int y2);
    static void UpdateStuckStatusForAll();
    static void LogStuckChange(ToadsTileMovementEntity* mover, bool isStuck);

    // ---- Instance operations ----
    void SetToadsDraggable(bool flag);
    void LinkTileClick();
    void PlayWumbelinCheer(bool playSFX);
    void StopWumbelinCheer();
    void PrepareLevel();
    void PrepareGridForDisplay(ToadsTileGrid& grid, int gridType);
    void PrepareCrabs(const std::string& gridString);
    void CreateLilypadInstanceIDs();
    void PrepareToads();
    void ReloadGridView();
    void OnToadPickedUp(ToadController* toad);
    void OnToadDropped(ToadController* toad, ToadsDropTarget* target);
    void AddCrabToGrid();
    int CountStuckToads() const;
    int CountAvailableToads() const;
    std::vector<int> CalculateLostWumbelins() const;

    // ---- State, for the scene and its tests ----
    int RemainingWandTurns() const { return _remainingWandTurns; }
    int TotalWandTurns() const { return _totalWandTurns; }
    bool PuzzleIsDone() const { return _puzzleDone; }
    bool HasClickedArrow() const { return hasClickedArrow; }
    const std::vector<int>& ToadPaths() const { return _toadPaths; }
    const std::vector<int>& NonToadPaths() const { return _nonToadPaths; }
    const std::vector<GridCell>& CrabStartLocations() const { return _crabStartLocations; }
    ToadsTileGrid* CrabGrid() const { return _crabGrid; }
    double NextCrabTime() const { return _nextCrabTime; }
    int CrabPathCount() const { return _crabPathCount; }
    int AvailableCrabCount() const;
    const std::vector<platform::Ref<WumbelinController>>& WaitingWumbelins() const { return _wumbelinControllers; }
    DestinationGroup* IntroGroup() const { return _introDestinationGroup.get(); }
    // Removed paths by party size: 12 - ceil(n / 2), n held to 0..16.
    static int RemovedPathCount(int partySize);

protected:
    void MakePuzzleObjects() override;
    void SetUpView(WumbelinController& view) override;
    void OnStarted() override;
    platform::Routine PostStart() override;
    std::vector<std::string> PuzzleStartData() override { return startData_; }
    bool PuzzleUpdate() override;
    void BeginExitSequence() override;
    std::vector<int> CollectLostIds() override { return CalculateLostWumbelins(); }
    PuzzleExitValues ExitValues(const std::vector<int>& lostIds) override;
    bool PuzzleOver() const override;
    PuzzleExitValues PracticeEndValues(bool appQuit) override;
    void OnDestroy() override;

private:
    // Preparation (ToadsLevelPreparation.cpp).
    void ChooseWorkingGrids();
    void FlipWorkingGrids(platform::RandomGenerator& g);
    std::string ChooseCrabGrid(platform::RandomGenerator& g, int removed);
    void TurnCrabGrid(platform::RandomGenerator& g);
    void ClearCrabFlags(platform::RandomGenerator& g, int count);
    void ScrambleType(int tileType);
    void ScrambleSwaps(platform::RandomGenerator& g, int count, const std::vector<ToadsTileGrid*>& grids);
    void StartLevel();
    void OnDemonstrationEnded();
    void WriteDiagnostics(int removed, const std::string& gridString);
    std::vector<std::string> PondData() const;
    ToadsTileGrid* WorkingGrid(ToadsFeature feature) const;

    // Play (ToadsPlay.cpp).
    platform::Routine Board(platform::Ref<ToadController> toad, platform::Ref<WumbelinController> wc, int row);
    platform::Routine Dismount(platform::Ref<ToadController> toad, platform::Ref<WumbelinController> wc,
                               std::function<void()> callbackAfterDismount);
    void DoDismountWumbelin(ToadController* toad, std::function<void()> callbackAfterDismount);
    void LogHopOn(ToadController& toad, WumbelinController& wc, int row);
    void LogStuckAtStart(ToadController& toad, WumbelinController& wc, int row);
    void PuzzleComplete();
    void OnLastWalkerArrived();
    int CrossedCount() const;

    static inline platform::Ref<ToadsController> _instance;

    double _nextCrabTime = 0;
    int _crabPathCount = 0;
    int _totalWandTurns = 0;
    std::vector<GridCell> _crabStartLocations;
    bool _puzzleDone = false;
    std::vector<platform::Ref<CrabController>> _availableCrabs;
    std::vector<platform::Ref<WumbelinController>> _wumbelinControllers;
    int _remainingWandTurns = 0;
    bool _isLevelStarted = false;
    platform::Ref<EventSequencer> _mainEventSequencer;
    bool _isWandModeActive = false;
    std::shared_ptr<ToadsTileGrid> _workingLilyGrid, _workingFlowerGrid, _workingColorGrid;
    ToadsTileGrid* _crabGrid = nullptr;
    std::vector<int> _toadPaths, _nonToadPaths;
    bool hasClickedArrow = false;
    std::map<std::string, int> _crabInstancesCounts;
    std::shared_ptr<ToadsTileGrid> _lilypadInstanceIDs;

    std::vector<std::string> startData_;  // the pond as prepared, for PUZZLE_START
    std::vector<platform::Ref<WumbelinController>> dismounting_;  // riders hopping off
    platform::Ref<EventSequence_Action> exitCuePause_;
    bool exitCueEnded_ = false;
    platform::EventToken lastWalkerToken_ = 0;
    platform::Ref<WumbelinController> lastWalker_;
};

}  // namespace wbn
