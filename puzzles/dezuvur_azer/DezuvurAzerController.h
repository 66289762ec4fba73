#pragma once
// Dezuvur Azer: a mud machine fires balls at a wall of tiles. Every tile
// stands for one combination of the ball's colour, shape and (levels 2 and 3)
// fill colour, laid out in a hidden order along the wall's rows, columns and
// panels; a ball lands on the tile of its own combination and its splat stays
// there. The first ball on a tile with dots launches that many Wumbelins from
// the catapult onto the wall: a hatch fires a boulder onto the catapult, which
// flings the creature up. Every ball costs one unit of mud; the puzzle is won
// when the whole party stands on the wall and lost when the mud runs out first.
//
// Contracts beyond the frame (PuzzleController.h):
// - The party waits at the foot of the wall and is never dragged; the catapult
//   is refilled three at a time (over the pre-jump step and the hop), first
//   when the machine is full, then after each launch series.
// - A refill is done when every walk of it has ended or been called off (a walk
//   that needs no steps ends at once), so it cannot stall, and the launch arrow
//   always comes back.
// - The launch arrow is on only while a ball is ready on the machine, the mud
//   lasts, no launch is owed or under way and the party is not leaving.
// - A dotted tile launches once, only Wumbelins that stand on their catapult
//   seat; launches it earns beyond them are kept for the next refill (and
//   dropped only when nobody is left to launch).
// - A ball's record is HIT_DOTS_TILE whenever it launches, even on a tile that a
//   ball hit before the dots appeared; HIT_REPEAT_TILE for any other tile hit
//   before; else HIT_EMPTY_TILE with the near-miss reason.
// - The HUD's leave arrow comes on after the first launch series, and when the
//   mud runs out (so a player who never launched is not stuck), and for a party
//   of nobody once the puzzle is ready.
// - Attribute changes are logged only once the wall is ready (PUZZLE_START).
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Object.h"
#include "platform/object/Routine.h"
#include "puzzles/dezuvur_azer/DezuvurAzerConfig.h"
#include "puzzles/dezuvur_azer/DezuvurAzerTypes.h"
#include "puzzles/frame/PuzzleController.h"

namespace wbn {

class CustomWumbelinAnimations;
class DezuvurAzerBoulderController;
class DezuvurAzerGridController;
class DezuvurAzerTile;
class DestinationGroup;
class MudballCatapultController;
class MudballClipController;
class MudballHatchController;
class MudballMachineController;
class MultipartBodyController;

// How a ball's landing is logged.
struct DezuvurAzerHit {
    WBNLogEventType code = WBNLogEventType::HIT_EMPTY_TILE;
    std::string reason;  // HIT_EMPTY_TILE only
    int dots = 0;        // HIT_DOTS_TILE only
    bool launches = false;
};

class DezuvurAzerController : public PuzzleController {
public:
    static constexpr int INTRO_WALKING_WUMBELINS = 3;
    static constexpr int MAX_CATAPULT_WUMBELINS = 3;
    static constexpr int HARD_MODE = dezuvur::HARD_MODE;
    static constexpr float CELEBRATE_CHANCE = 0.3f;
    static constexpr const char* LAUNCH_SFX = "swf/DezuvurAzer/audio/NEThit_roll_ascend";
    static constexpr const char* WALL_SORTING_LAYER = "Background";
    static constexpr int MACHINE_LOCATION = 195;  // MUDBALL_MACHINE

    // Editor-set.
    DezuvurAzerConfigData _dezuvurAzerConfigData;
    std::shared_ptr<const CustomWumbelinAnimations> _customAnimations;
    platform::Ref<MudballMachineController> _mudballMachineController;
    platform::Ref<MudballClipController> _mudballClipController;
    platform::Ref<DezuvurAzerGridController> _gridController;
    platform::Ref<MudballCatapultController> _catapultController;
    platform::Ref<MudballHatchController> _hatchController;
    platform::Ref<DezuvurAzerBoulderController> _boulderController;
    platform::Ref<DestinationGroup> _preJumpGroup;
    platform::Ref<DestinationGroup> _catapultGroup;
    platform::Ref<DestinationGroup> _wallGroup;
    platform::Ref<DestinationGroup> _exitGroup;
    float _wumbelinScale = 1.0f;  // the creatures' size in this scene

    DezuvurAzerController();
    void Awake() override;
    void OnDestroy() override;
    static DezuvurAzerController* Instance() { return _instance; }
    static bool IsHardMode();

    // ---- Called by the machine ----
    static void BallColorChanged(DezuvurAzerColors color);
    static void ShapeChanged(DezuvurAzerShapes shape);
    static void ShapeColorChanged(DezuvurAzerColors color);
    static void ArrowButtonPressed(DezuvurAzerColors color, DezuvurAzerShapes shape, DezuvurAzerColors fillColor);
    static void MudballFormed();
    static void MudEmpty();
    static void FormMudball();
    static void MoveWumbelinsOntoCatapultOnInstance();
    void MoveWumbelinsOntoCatapult();
    void OnMudContainerFilled() { MoveWumbelinsOntoCatapult(); }

    // ---- Called by the props ----
    static void MudballHitWall();
    void BoulderLanded();
    void WumbelinLanded();
    void LaunchWumbelins(int launchAmount, int hatch);

    // How a ball (its id) landing on the tile is logged; the grid answers the near-miss question.
    static DezuvurAzerHit JudgeHit(const DezuvurAzerTile& tile, const std::string& ballID,
                                   const DezuvurAzerGridController& grid);

    // ---- State, for the scene and its tests ----
    const DezuvurAzerConfig& Config() const { return _currentMudballConfig; }
    bool Finished() const { return _finished; }
    bool MudIsEmpty() const { return _mudEmpty; }
    bool Initialized() const { return _isInitialized; }
    bool Launching() const { return _wumbelinsLaunching; }
    int WumbelinsToLaunch() const { return _wumbelinsToLaunch; }
    int WumbelinsLaunched() const { return _wumbelinsLaunched; }
    int Hatch() const { return _hatch; }
    int BoulderType() const { return _boulderType; }
    bool BallReady() const { return ballReady_; }
    bool RefillUnderWay() const { return !refill_.empty(); }
    DezuvurAzerTile* TileInFlight() const { return _mudballTile.get(); }
    const std::vector<std::string>& FiredMudballIDs() const { return _firedMudballIDs; }
    const std::vector<platform::Ref<MultipartBodyController>>& SuccessfulWumbelins() const {
        return _successfulWumbelins;
    }
    // Stands on its catapult seat, ready to be launched.
    bool Seated(const MultipartBodyController* body) const;
    int CountMatchingMudballs(const std::string& ballID) const;

protected:
    void OnPartyTaken() override;
    void SetUpView(WumbelinController& view) override;
    void OnStarted() override;
    platform::Routine PostStart() override;
    std::vector<std::string> PuzzleStartData() override;
    bool PuzzleUpdate() override;

    void BeginExitSequence() override;
    void OnArrowWhileLeaving() override;
    std::vector<int> CollectLostIds() override;
    PuzzleExitValues ExitValues(const std::vector<int>& lostIds) override;
    bool PuzzleOver() const override;
    PuzzleExitValues PracticeEndValues(bool appQuit) override;

private:
    // One Wumbelin on its way onto the catapult.
    struct RefillWalk {
        enum class Stage { ToPreJump, Hopping, ToSeat };
        platform::Ref<WumbelinController> view;
        platform::EventToken token = 0;
        Stage stage = Stage::ToPreJump;
    };

    // ---- Set-up and records ----
    void PuzzleInitComplete();
    void AttributeChanged(MudballAttributes attribute, int value);
    void SendCatapultRecord();

    // ---- The catapult's refill ----
    bool StandsOnItsStep(const WumbelinController& view) const;
    void AtPreJump(std::size_t walk);
    void HopEnded(platform::Ref<WumbelinController> view);
    void AtSeat(platform::Ref<WumbelinController> view);
    void Seat(std::size_t walk);
    void TrackRefill();
    RefillWalk* FindWalk(const WumbelinController* view);
    void WumbelinMovedOntoCatapult();

    // ---- Firing and landing ----
    void Fire(DezuvurAzerColors color, DezuvurAzerShapes shape, DezuvurAzerColors fillColor);
    void HitWall();
    void EnableLaunchArrowIfAllowed(bool highlight = false);

    // ---- Launches ----
    void StartLaunchIfReady();
    void OnLanded(platform::Ref<WumbelinController> view);
    void WumbelinSucceeded();
    void EndLaunchSeries();
    bool AnyoneLeftToLaunch() const;
    WumbelinController* FirstOnCatapult() const;

    // ---- Win and lose ----
    void CheckWin();
    void CheckLose();
    int OnTheWall() const;
    int Departing() const;

    static inline DezuvurAzerController* _instance = nullptr;

    std::vector<platform::Ref<MultipartBodyController>> _successfulWumbelins;
    bool _finished = false;
    bool _mudEmpty = false;
    DezuvurAzerConfig _currentMudballConfig;
    platform::Ref<DezuvurAzerTile> _mudballTile;
    int _boulderType = 0;
    int _hatch = 0;
    int _wumbelinsToLaunch = 0;
    int _wumbelinsLaunched = 0;
    bool _wumbelinsLaunching = false;
    int _wumbelinsMoving = 0;
    int _wumbelinsMoved = 0;
    std::vector<std::string> _firedMudballIDs;
    bool _isInitialized = false;

    bool ballReady_ = false;  // a formed ball stands on the machine, not yet fired
    std::vector<RefillWalk> refill_;
    std::vector<platform::Ref<MultipartBodyController>> seated_;
    platform::Ref<WumbelinController> launched_;  // the one on its way up
    int launchPlatform_ = 0;                      // the seat it was launched from
    platform::EventToken initToken_ = 0;
};

}  // namespace wbn
