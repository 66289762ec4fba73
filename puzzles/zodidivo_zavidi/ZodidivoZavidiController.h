#pragma once
// Zodidivo Zavidi: two rope bridges over a gorge, each guarded by a stone face.
// Both faces share one hidden rule of trait criteria; one face is allergic to
// them (lets a creature cross only without any of the traits), the other lets
// a creature cross only with at least one. The player drags creatures onto a
// bridge's drop zone: an accepted creature crosses into that bridge's exit
// group; a rejected one is thrown back into the bridge's holding area and a
// peg is lost. The bridges share one mistake counter: the sixth mistake
// collapses both. The leave arrow comes on after the first crossing; whoever
// has not crossed stays behind.
//
// Contracts beyond the frame (PuzzleController.h):
// - One creature waits on each bridge at most (its zone is off while it
//   waits) and one creature crosses at a time, on either bridge. The upper
//   bridge's waiting creature is judged first; the lower one waits until the
//   upper crossing or peg animation has ended and both clips have stopped.
// - Once the sixth mistake is made nobody else is judged: the collapse comes
//   first, as soon as both clips have stopped, and a creature still waiting on
//   a zone then walks back to its slot.
// - After the collapse, and while leaving, nobody can be picked up.
// - The hidden rule goes to the developer text overlay (and the log) only with
//   developer content.
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Object.h"
#include "puzzles/frame/Gatekeeper.h"
#include "puzzles/frame/PuzzleController.h"
#include "puzzles/zodidivo_zavidi/ZodidivoZavidiRule.h"

namespace wbn {

class BridgeAnimationController;

class ZodidivoZavidiController : public PuzzleController {
public:
    static constexpr int INTRO_WALKING_WUMBELINS = 3;
    static constexpr int MAX_ATTEMPTS = 6;
    static constexpr int PICKUP_SORTING_ORDER = 1;
    // Where a creature that crossed the lower bridge walks first, on the far side.
    static constexpr platform::Vector2 LOWER_FAR_SIDE{515, 70};
    static constexpr float CELEBRATE_CHANCE = 0.3f;

    // Editor-set.
    platform::Ref<DestinationGroup> _upperBridgeFailureDestinationGroup;
    platform::Ref<DestinationGroup> _lowerBridgeFailureDestinationGroup;
    platform::Ref<DestinationGroup> _upperExitDestinationGroup;
    platform::Ref<DestinationGroup> _lowerExitDestinationGroup;
    platform::Ref<DestinationGroup> _offscreenExitDestinationGroup;
    platform::Ref<DropTargetController> _upperBridgeDropTarget;
    platform::Ref<DropTargetController> _lowerBridgeDropTarget;
    platform::Ref<BridgeAnimationController> _upperBridgeAnimationController;
    platform::Ref<BridgeAnimationController> _lowerBridgeAnimationController;

    ZodidivoZavidiController();

    // ---- State, for the scene and its tests ----
    const Gatekeeper& UpperFace() const { return _upperFace; }
    const Gatekeeper& LowerFace() const { return _lowerFace; }
    const ZodidivoZavidiRule& Rule() const { return rule_; }
    int Attempts() const { return _attempts; }
    int WumbelinsCrossed() const { return _wumbelinsCrossed; }
    bool BridgeCollapsed() const { return _bridgeCollapsed; }
    bool SuccessPlayed() const { return _successPlayed; }
    WumbelinController* UpperWaiting() const { return _upperBridgeWumbelinWaiting.get(); }
    WumbelinController* LowerWaiting() const { return _lowerBridgeWumbelinWaiting.get(); }
    WumbelinController* Crossing() const;

protected:
    void MakePuzzleObjects() override;
    void OnPartyTaken() override;
    void SetUpView(WumbelinController& view) override;
    void OnViewPlaced(WumbelinController& view) override;
    void OnWalkerArrived(WumbelinController& view) override;
    void BeforeReady() override;
    std::vector<std::string> PuzzleStartData() override { return rule_.StartData(); }
    bool PuzzleUpdate() override;
    bool DraggingAllowed() const override { return !_bridgeCollapsed && !_wumbelinsLeaving; }
    void OnWumbelinPickedUp(WumbelinController* wc) override;
    void OnWumbelinDropped(WumbelinController* wc, DropTargetController* target) override;

    void BeginExitSequence() override;
    std::vector<int> CollectLostIds() override;
    PuzzleExitValues ExitValues(const std::vector<int>& lostIds) override;
    bool PuzzleOver() const override;
    PuzzleExitValues PracticeEndValues(bool appQuit) override;

private:
    // One bridge's half of the puzzle: its face, groups, zone, clip and creatures.
    struct Side;
    Side UpperSide();
    Side LowerSide();

    void Collapse();
    void Judge(const Side& side);
    void Accept(const Side& side, WumbelinController* wc);
    void Reject(const Side& side, WumbelinController* wc);
    void OnCrossingEnded(bool upper, platform::Ref<WumbelinController> wc);
    void OnThrownBack(bool upper, platform::Ref<WumbelinController> wc);
    void WalkIntoExitSlot(WumbelinController* wc, bool upper);
    void OnExitWalkEnded(WumbelinController* wc);
    void Celebrate(bool playSFX, float minPause, float maxPause);
    void OnMoveWumbelinToForeground();
    DestinationGroup* GroupHolding(const WumbelinController* wc) const;
    bool AnyoneCrossing() const;
    bool ClipPlaying(const platform::Ref<BridgeAnimationController>& bridge) const;
    static void SetDepthFromHeight(WumbelinController& view);

    Gatekeeper _upperFace;
    Gatekeeper _lowerFace;
    ZodidivoZavidiRule rule_;
    platform::Ref<WumbelinController> _upperBridgeWumbelinWaiting;
    platform::Ref<WumbelinController> _upperBridgeWumbelinCrossing;
    platform::Ref<WumbelinController> _upperBridgeWumbelinReturning;
    platform::Ref<WumbelinController> _lowerBridgeWumbelinWaiting;
    platform::Ref<WumbelinController> _lowerBridgeWumbelinCrossing;
    platform::Ref<WumbelinController> _lowerBridgeWumbelinReturning;
    int _attempts = 0;
    int _wumbelinsCrossed = 0;
    bool _bridgeCollapsed = false;
    bool _successPlayed = false;
    WBNLogLocation _traceHavenPickupLocation = WBNLogLocation::PUZZLE_START_AREA;
};

}  // namespace wbn
