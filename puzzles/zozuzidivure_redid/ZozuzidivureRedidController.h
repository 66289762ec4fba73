#pragma once
// Zozuzidivure Redid, the last puzzle of the fourth path: the child drops
// Wumbelins on launch pads; each floats in a bubble across a 13 by 13 board,
// one cell at a time in the engine's fixed step, turned by arrows that react
// to its traits, by switches, sparkling lights and voids, to the exit or to a
// waiting area (upper left, lower right) from where it can be launched again.
// A creature is lost only to a void or a collision of two bubbles.
//
// Contracts beyond the frame (PuzzleController.h):
// - Set-up draws one of the level's assets at random, has its rule template
//   draw the role traits from the party and loads it onto the board. An asset
//   that does not fit the party (its template cannot be built) gives way to
//   another of the level, then to the other levels', so a valid party is never
//   refused; only when none fits (or the scene lacks its board) does the set-up
//   fail: "Exception starting ZozuzidivureRedid: " and the reason go to the log,
//   the party goes back to its camp (the frame's AbandonSetUp), no entry cue or
//   music plays, and nothing can be dragged, launched or flown.
// - The leave arrow lights at the first landing at the exit, or once nobody can
//   be launched any more (nobody waits, flies, is being launched or walks to a
//   waiting area), so a child whose creatures were all lost can still go on.
// - The physics step (FixedUpdate) moves the bubbles as the flight rules say
//   (see WumbelinBubble.h and ZozuzidivureRedidFlight.cpp); a bubble whose
//   heading found no tile pops as lost (WUMBELIN_EJECTED, "Lost_" + cell).
// - The frame's party records count look-alikes ("instanceID"); the creature
//   views still counted as left behind are WumbelinViews().
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "puzzles/frame/PuzzleController.h"
#include "puzzles/zozuzidivure_redid/WumbelinAttributePool.h"
#include "puzzles/zozuzidivure_redid/WumbelinBubble.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidRules.h"

namespace wbn {

class CustomWumbelinAnimations;
class MultipartBodyController;
class ZozuzidivureRedidBubbleAnimationController;
class ZozuzidivureRedidGrid;
class ZozuzidivureRedidMachineAnimationController;

class ZozuzidivureRedidController : public PuzzleController {
public:
    using Template = std::function<platform::GameObject*(platform::Transform* parent)>;
    using BubbleRef = std::shared_ptr<WumbelinBubble>;

    static constexpr int INTRO_WALKING_WUMBELINS = 3;
    static constexpr float WUMBELIN_BUBBLE_SPEED = 3.0f;
    static constexpr float VERTICAL_SPEED_SCALE = 0.53f;
    static constexpr float BOB_PERIOD = 0.6f;
    static constexpr int PICKUP_SORTING_ORDER = 1;
    static constexpr float DROP_DROP = 20;  // a creature on a pad stands this far below the pad's centre
    static constexpr const char* ENTER_CUE = "audio/sfx/EnterEQ";
    static constexpr const char* LEVEL_MUSIC = "audio/music/VariziZuveroL{0}a";  // {0}: the level, 1 to 4
    static constexpr const char* FAILURE_PREFIX = "Exception starting ZozuzidivureRedid: ";

    // ---- Editor-set (the scene builder wires them; the intro group and spawn point are the frame's) ----
    platform::Ref<ZozuzidivureRedidMachineAnimationController> _bubbleMachine;
    platform::Ref<DestinationGroup> _upperLeftGroup, _lowerRightGroup, _exitGroup, _offscreenExitGroup;
    platform::Ref<platform::GameObject> _introDragBox, _upperLeftDragBox, _lowerRightDragBox;
    platform::Ref<ZozuzidivureRedidGrid> _grid;
    std::shared_ptr<const CustomWumbelinAnimations> _customVarizizuveroWumbelinAnimations;
    Template _bubblePrefab;
    float wumbelinScale = 1;  // the creatures' size on this board

    ZozuzidivureRedidController();
    static ZozuzidivureRedidController* Instance();
    // Where the set-up finds a level folder's assets (the shipped ones; tests give their own).
    static ZozuzidivureRedidRules::AssetLoader& AssetSource();
    static const PartyRecords& NoParty();

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    // ---- What tiles, pads and clips call ----
    PuzzleRecord TileRecord(WBNLogEventType type) const { return Record(type); }
    void PlayTileSound(const std::string& path);
    platform::GameObject* SpawnBubblePrefab(platform::Transform* parent);
    std::shared_ptr<const CustomWumbelinAnimations> GetCustomWumbelinAnimationSet() const;
    static void WumbelinLaunched(WumbelinController* wc, ZozuzidivureRedidBubbleAnimationController* bubble);
    static void WumbelinCollided(WumbelinBubble& wb);
    void WumbelinLandedExit(WumbelinBubble& wb);
    void WumbelinLandedUpperLeft(WumbelinBubble& wb);
    void WumbelinLandedBottomRight(WumbelinBubble& wb);
    void WumbelinFellIntoVoid(WumbelinBubble& wb);
    void WumbelinFellThroughGrid(WumbelinController* wc);
    void MoveWumbelinToExit(WumbelinController* wc);
    void MoveWumbelinToUpperLeftGroup(WumbelinController* wc);
    void MoveWumbelinToLowerRightGroup(WumbelinController* wc);

    // A flight begun where a pad's launch would begin it, without the pad's animation (the drop handler's
    // record, then WumbelinLaunched at once): for flights a test or a benchmark sets up.
    BubbleRef BeginFlight(WumbelinController* wc, ZozuzidivureRedidBubbleAnimationController* bubble,
                          platform::Vector2 coord, ZozuzidivureRedidDirection direction);

    // ---- The flight rules ----
    static platform::Vector3 MoveTowards(platform::Vector3 current, platform::Vector3 target, float maxDistanceDelta);
    void CheckWumbelinCollision(WumbelinBubble& currentWumbelinBubble, platform::Vector2 nextDestination);

    // ---- State, for the scene and its tests ----
    const std::vector<BubbleRef>& FloatingWumbelins() const { return _floatingWumbelins; }
    const std::vector<BubbleRef>& WumbelinsCollided() const { return _wumbelinsCollided; }
    // The cell a record claims; none when it claims none.
    std::optional<platform::Vector2> ClaimOf(const WumbelinBubble& wb) const;
    const std::vector<platform::Ref<WumbelinController>>& WumbelinViews() const { return _wumbelinViews; }
    const std::vector<platform::Ref<MultipartBodyController>>& SuccessfulWumbelins() const {
        return _successfulWumbelins;
    }
    // Where a creature waits; Start for one not known.
    WumbelinLocation LocationOf(const WumbelinController* wc) const;
    const WumbelinAttributePool& Pool() const { return _wumbelinAttributePool; }
    const ZozuzidivureRedidRules& Rules() const { return rules_; }
    const ZozuzidivureRedidGridData* LoadedAsset() const { return loadedAsset_.get(); }
    const ZozuzidivureRedidGridData* DrawnAsset() const { return drawnAsset_.get(); }
    bool Finished() const { return _finished; }
    int FinishedCount() const { return _finishedCount; }
    int WumbelinsInPlay() const { return _wumbelinsInPlay; }
    bool ArrowOn() const { return arrowOn_; }
    // Could anyone still be launched (waiting, flying, being launched or walking to a waiting area)?
    bool SomeoneCanStillBeLaunched() const;
    // Nothing under way: no bubble flies, forms or falls, nobody lands, walks or is carried off.
    bool AtRest() const;
    static std::string MusicFor(int level) {
        std::string path = LEVEL_MUSIC;
        return path.replace(path.find("{0}"), 3, std::to_string(level + 1));
    }

protected:
    void SetUpView(WumbelinController& view) override;
    void OnStarted() override;
    platform::Routine SetUpBeforeWalkIn() override;
    void BeforeReady() override;
    std::vector<std::string> PuzzleStartData() override;
    bool PuzzleUpdate() override;
    bool DraggingAllowed() const override { return !SetUpAbandoned() && !_wumbelinsLeaving; }
    void OnWumbelinPickedUp(WumbelinController* wc) override;
    void OnWumbelinDropped(WumbelinController* wc, DropTargetController* target) override;

    void BeginExitSequence() override;
    void OnArrowWhileLeaving() override;
    std::vector<int> CollectLostIds() override;
    PuzzleExitValues ExitValues(const std::vector<int>& lostIds) override;
    bool PuzzleOver() const override;
    PuzzleExitValues PracticeEndValues(bool appQuit) override;
    int QuitEjectedCount() const override { return _arrivalCount - _wumbelinsInPlay; }

private:
    // ---- Set-up ----
    bool SetupLevel();
    std::vector<std::shared_ptr<ZozuzidivureRedidGridData>> Candidates() const;
    void PlayLevelMusic();
    void StopEverything();

    // ---- Drags and launches ----
    void SetDragArea(WumbelinController* wc);
    void LaunchFromPad(WumbelinController* wc, DropTargetController* target, PuzzleRecord& drop);
    // The flight record of a creature starting at `coord`: the start cell's tile sets its destination, else the
    // first tile beyond `from` in its direction.
    BubbleRef MakeFlight(WumbelinController* wc, platform::Vector2 coord, ZozuzidivureRedidDirection direction,
                         platform::Vector2 from);
    void RemoveFromWaitingGroups(WumbelinController* wc);
    void Land(WumbelinBubble& wb, WumbelinLocation where, WBNLogLocation location,
              void (ZozuzidivureRedidController::*then)(WumbelinController*), bool layerToo);
    void MoveToWaitingGroup(WumbelinController* wc, DestinationGroup* group);
    void WumbelinSucceeded();
    void WumbelinLostOffBoard(WumbelinBubble& wb);
    void EndFlight(const WumbelinBubble& wb);
    void UpdateLeaveArrow();

    // ---- The physics step ----
    void FinishCheck();
    // False when the rest of this step is to wait for the next one.
    bool FlyOne(const BubbleRef& wb);
    bool HandOffCollided();
    void DepthOfWaitingCreatures();
    void Claim(const WumbelinBubble& wb, platform::Vector2 cell);
    bool Claimed(platform::Vector2 cell) const;
    platform::Vector3 CellPosition(platform::Vector2 coord) const;

    static ZozuzidivureRedidController* _instance;

    // The creatures still counted as left behind, with their records (a lost creature's view is gone).
    std::vector<platform::Ref<WumbelinController>> _wumbelinViews;
    std::vector<std::shared_ptr<Wumbelin>> _wumbelinViewRecords;
    // Creatures still in play: the party less those lost to a void, a collision or a lost heading
    // (the frame's _wumbelinCount stays the party's size).
    int _wumbelinsInPlay = 0;
    std::vector<platform::Ref<MultipartBodyController>> _successfulWumbelins;
    WumbelinAttributePool _wumbelinAttributePool;
    std::vector<BubbleRef> _floatingWumbelins;
    std::vector<BubbleRef> _wumbelinsCollided;
    std::vector<std::pair<BubbleRef, platform::Vector2>> _floatingWumbelinDestinations;
    std::vector<std::pair<platform::Ref<WumbelinController>, WumbelinLocation>> _wumbelinLocation;
    bool _finished = false;
    int _arrivalCount = 0;
    int _finishedCount = 0;
    int _traceHavenPickupLocation = static_cast<int>(WBNLogLocation::PUZZLE_START_AREA);
    ZozuzidivureRedidRules rules_;
    std::shared_ptr<const ZozuzidivureRedidGridData> drawnAsset_, loadedAsset_;
    bool arrowOn_ = false;
    // Creatures landed and not yet in their group (the exit's or a waiting area's).
    std::vector<platform::Ref<WumbelinController>> landing_;
};

}  // namespace wbn
