#pragma once
// Rizud Ezer Arira: four paths lead from the start area into four caves, and
// four trolls guard them, a left and a right one (the horizontal pair) and an
// upper and a lower one (the vertical pair). Every path passes one troll of
// each pair, and each troll holds a gatekeeper of the hidden rule
// (RizudEzerAriraRule). The player drops creatures on the starts of the paths;
// they are judged one at a time in drop order. A creature both trolls of its
// path pass walks into the path's cave; otherwise the refusing troll rolls it
// back to the path's holding area, from where it may try again. Rejections are
// counted across all paths: from the level's warning threshold on, rocks
// trickle down after each one; at the failure threshold the caves collapse and
// whoever is not in a cave stays behind. The leave arrow comes on when a
// creature reaches a cave; the first press walks the caves' creatures out
// while one troll says goodbye, whose end (or a second press) exits.
//
// Contracts beyond the frame (PuzzleController.h):
// - A path holds one waiting creature at most (its start is off while it
//   waits) and one creature is judged at a time, from its dequeue until its
//   accept walk ends or its rejection is counted; a rejection is counted only
//   when the troll hands the creature back at a holding area, and only then is
//   the next one judged.
// - The collapse comes in the first frame with the failure count reached,
//   before any judging; from then on nothing is judged, dropped or dragged
//   outside the caves, and the base frame step no longer runs.
// - A troll reacts only to the creature it judges (CaveTrollAnimationController).
// - Creatures can be picked up only after both troll intros; an empty party
//   gets the leave arrow and no cheer.
// - The hidden rule goes to the developer overlay (and the log) only with
//   developer content.
// - Every frame each creature's depth follows its place: z = x / -10 + |y| / -5.
#include <array>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/object/Object.h"
#include "puzzles/frame/PuzzleController.h"
#include "puzzles/rizud_ezer_arira/RizudEzerAriraRule.h"

namespace wbn {

class CaveInAnimationController;
class CaveTrollAnimationController;
class CaveTrollController;
class CavesDropTargetController;

class RizudEzerAriraController : public PuzzleController {
public:
    static constexpr int INTRO_WALKING_WUMBELINS = 2;
    static constexpr int PICKUP_SORTING_ORDER = 100;
    static constexpr int COLLAPSE_SORTING_ORDER = 101;
    static constexpr int CAVE_SORTING_OFFSET = -15;
    static constexpr float CELEBRATE_CHANCE = 0.3f;
    static constexpr int HOLDING_SCATTER = 41;  // a returning creature stands up to this far off its point

    static RizudEzerAriraController* Instance() { return instance_.get(); }

    // Editor-set.
    platform::Ref<DestinationGroup> _upperRightCaveDestinationGroup, _upperLeftCaveDestinationGroup,
        _lowerRightCaveDestinationGroup, _lowerLeftCaveDestinationGroup;
    platform::Ref<DestinationGroup> _upperRightExitDestinationGroup, _upperLeftExitDestinationGroup,
        _lowerRightExitDestinationGroup, _lowerLeftExitDestinationGroup;
    platform::Ref<CavesDropTargetController> _leftUpperPathDropTarget, _leftLowerPathDropTarget,
        _rightUpperPathDropTarget, _rightLowerPathDropTarget;
    platform::Ref<CaveTrollController> _leftTrollController, _rightTrollController, _upperTrollController,
        _lowerTrollController;
    platform::Ref<CaveInAnimationController> _caveInAnimationController;
    platform::Vector3 _lowerLeftRejectPoint, _upperLeftRejectPoint, _upperRightRejectPoint, _lowerRightRejectPoint;
    // Where refused creatures stand at each holding area, in the order they are taken, so that
    // they never pile up on one spot; with every place taken (or none set) a creature stands by
    // the reject point.
    std::vector<platform::Vector3> _lowerLeftHoldingPlaces, _upperLeftHoldingPlaces, _upperRightHoldingPlaces,
        _lowerRightHoldingPlaces;
    std::array<int, 4> warningThreshold{12, 14, 16, 18};
    std::array<int, 4> failureThreshold{16, 18, 20, 22};

    RizudEzerAriraController();

    // ---- What the trolls call at the end of a reject ride (each counts a rejection) ----
    void MoveWumbelinToUpperLeftRejectPoint(WumbelinController* wc);
    void MoveWumbelinToLowerLeftRejectPoint(WumbelinController* wc);
    void MoveWumbelinToUpperRightRejectPoint(WumbelinController* wc);
    void MoveWumbelinToLowerRightRejectPoint(WumbelinController* wc);
    void MoveWumbelinBackToStart(WumbelinController* wc);

    // ---- Intro callbacks ----
    void OnFirstIntroComplete();
    void OnIntroComplete();

    // ---- State, for the scene and its tests ----
    const RizudEzerAriraRule& Rule() const { return rule_; }
    int Attempts() const { return _attempts; }
    int WumbelinsPassed() const { return _wumbelinsPassed; }
    bool CaveCollapsed() const { return _caveCollapsed; }
    bool SuccessPlayed() const { return _wumbelinSuccessPlayed; }
    bool IntrosPlayed() const { return introsPlayed_; }
    WumbelinController* Moving() const { return _wumbelinMoving.get(); }
    std::vector<CavesDropTargetController*> Waiting() const;
    const std::vector<platform::Ref<WumbelinController>>& Successful() const { return _successfulWumbelins; }
    // The trolls in the order upper, lower, right, left.
    std::vector<CaveTrollAnimationController*> CaveTrolls() const;
    // "TROLL1" (left), "TROLL2" (upper), "TROLL3" (lower), "TROLL4" (right); "" for another.
    std::string GetTrollID(const CaveTrollAnimationController* troll) const;
    // The path location of a target (PATH1 for any target but the three others).
    WBNLogLocation PathLocation(const CavesDropTargetController* target) const;
    // The level as an index of the threshold tables.
    int LevelIndex() const;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

protected:
    void MakePuzzleObjects() override;
    void SetUpView(WumbelinController& view) override;
    void OnWalkerArrived(WumbelinController& view) override;
    platform::Routine SetUpBeforeWalkIn() override;
    std::vector<std::string> PuzzleStartData() override { return rule_.StartData(); }
    void OnPuzzleStarted() override;
    bool PuzzleUpdate() override;
    bool DraggingAllowed() const override { return introsPlayed_ && !_caveCollapsed; }
    void OnWumbelinPickedUp(WumbelinController* wc) override;
    void OnWumbelinDropped(WumbelinController* wc, DropTargetController* target) override;

    void BeginExitSequence() override;
    void OnArrowWhileLeaving() override;
    std::vector<int> CollectLostIds() override;
    PuzzleExitValues ExitValues(const std::vector<int>& lostIds) override;
    bool PuzzleOver() const override;
    PuzzleExitValues PracticeEndValues(bool appQuit) override;

private:
    CaveTrollAnimationController* TrollOf(const platform::Ref<CaveTrollController>& troll) const;
    std::vector<CavesDropTargetController*> Targets() const;
    void DrawRule();
    void Collapse();
    // True when both trolls pass the creature.
    bool Judge(CavesDropTargetController* target);
    void Accept(CavesDropTargetController* target, WumbelinController* wc, WBNLogLocation path);
    void Arm(CaveTrollAnimationController* troll, WumbelinController* wc, WBNLogLocation path, bool reject,
             const std::string& ride);
    void OnAcceptWalkEnded(platform::Ref<WumbelinController> wc, platform::Ref<DestinationGroup> cave);
    void WumbelinSucceeded();
    void Celebrate(bool playSFX, float minPause, float maxPause);
    void CountRejection(WumbelinController* wc);
    void SendToRejectPoint(WumbelinController* wc, const platform::Vector3& point,
                           const std::vector<platform::Vector3>& places, WBNLogLocation holding);
    // The first of the places that no other creature stands at or walks to, now the creature's;
    // none when all are taken.
    const platform::Vector3* TakeHoldingPlace(WumbelinController* wc, const std::vector<platform::Vector3>& places);
    void WarningCheck();
    void WumbelinLeaveScene();
    void PlayOutroDialog();

    static platform::Ref<RizudEzerAriraController> instance_;

    RizudEzerAriraRule rule_;
    std::vector<platform::Ref<WumbelinController>> _successfulWumbelins;
    int _wumbelinsPassed = 0;
    platform::Ref<WumbelinController> _wumbelinMoving;
    std::deque<platform::Ref<CavesDropTargetController>> _wumbelinsWaiting;
    // The holding place each refused creature was last sent to.
    std::vector<std::pair<platform::Ref<WumbelinController>, platform::Vector3>> holdingPlaces_;
    int _attempts = 0;
    bool _wumbelinSuccessPlayed = false;
    bool _caveCollapsed = false;
    bool introsPlayed_ = false;
};

}  // namespace wbn
