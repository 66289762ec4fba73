/*
 * Runs a puzzle in which two stone faces judge creatures by the same criteria with opposite
 * verdict flags. One rule is drawn for the party and given to both faces. Creatures are dragged
 * out of three holding groups, and a drop on a bridge parks the creature in that bridge's waiting
 * pointer and closes its target. The pickup place is remembered between lift and drop for the
 * research record. At the end, those still in the holding groups count as lost, and a collapsed
 * bridge ends the puzzle early.
 */
#include "puzzles/zodidivo_zavidi/ZodidivoZavidiController.h"

#include <cmath>

#include "actors/CelebrationController.h"
#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "actors/WumbelinController.h"
#include "platform/clips/MovieClip.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "puzzles/zodidivo_zavidi/BridgeAnimationController.h"
#include "puzzles/zodidivo_zavidi/ZodidivoZavidiDropTargetController.h"
#include "shell/DataManager.h"
#include "shell/DebugText.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

namespace {

// A free function, because its result is passed to the base constructor, before this class's own
// members exist.
PuzzleFrameTable Table() {
    PuzzleFrameTable t;
    t.module = Module::ZodidivoZavidi;
    t.introWalkingWumbelins = ZodidivoZavidiController::INTRO_WALKING_WUMBELINS;
    return t;
}

}  // namespace

ZodidivoZavidiController::ZodidivoZavidiController() : PuzzleController(Table()) {}

// ---- Setting up ----

void ZodidivoZavidiController::MakePuzzleObjects() {
    // New objects drop the criteria of an earlier party. This has to happen before OnPartyTaken,
    // which only adds attributes and would otherwise pile them up or see them wiped.
    _upperFace = Gatekeeper();
    _lowerFace = Gatekeeper();
}

void ZodidivoZavidiController::OnPartyTaken() {
    rule_ = ZodidivoZavidiRule::Draw(_wumbelins, CurrentLevel());
    _upperFace.Controller(rule_.upperAllergic);
    // The negation makes one face, and not both, the allergic one.
    _lowerFace.Controller(!rule_.upperAllergic);
    for (const WumbelinAttribute& c : rule_.Criteria()) {
        _lowerFace.AddAttribute(c);
        _upperFace.AddAttribute(c);
    }
    // The developer's view of the answer, on the overlay and in the log (for scenario scripts);
    // never shown to a child: both only with developer content.
    DataManager* dm = DataManager::Instance();
    // The return skips everything after it, so setup that must happen for each party belongs above
    // this line.
    if (!dm || !dm->ShowDebugContent) return;
    if (DebugText* overlay = DebugText::Instance()) overlay->SetText(rule_.Describe());
    Log::Info(rule_.Describe());
}

void ZodidivoZavidiController::SetUpView(WumbelinController& view) { view.ReturnToDefaultSortLayer(); }

void ZodidivoZavidiController::SetDepthFromHeight(WumbelinController& view) {
    Vector3 at = view.transform()->position();
    // Depth follows height: y = -5 gives z = -0.5. The absolute value keeps z at or below 0
    // whichever side of the origin the creature is on. It has to be set again after each move,
    // since z doesn't follow y by itself.
    at.z = -std::fabs(at.y / 10);
    view.transform()->SetPosition(at);
}

void ZodidivoZavidiController::OnViewPlaced(WumbelinController& view) { SetDepthFromHeight(view); }

void ZodidivoZavidiController::OnWalkerArrived(WumbelinController& view) { SetDepthFromHeight(view); }

void ZodidivoZavidiController::BeforeReady() {
    // The listener is added only if the upper bridge and its clip both exist.
    if (BridgeAnimationController* upper = _upperBridgeAnimationController.get())
        if (MovieClip* clip = upper->Clip())
            clip->AddEventListener("MoveWumbelinToForeground", [this](const ClipEvent&) { OnMoveWumbelinToForeground(); });
    if (MainController* shell = MainController::Instance()) shell->PlayUI_SFX("EnterEQ");
}

void ZodidivoZavidiController::OnMoveWumbelinToForeground() {
    // The event doesn't say who is crossing, so both bridges are looked at; a null pointer means
    // nobody is crossing there.
    for (auto* crossing : {_upperBridgeWumbelinCrossing.get(), _lowerBridgeWumbelinCrossing.get()})
        if (crossing) crossing->SetSortingLayer(WumbelinController::DRAG_LAYER_NAME, false);
}

// ---- Dragging ----

DestinationGroup* ZodidivoZavidiController::GroupHolding(const WumbelinController* wc) const {
    // The first group that contains the creature wins, and null means it is in none of the three.
    for (DestinationGroup* g : {_introDestinationGroup.get(), _upperBridgeFailureDestinationGroup.get(),
                                _lowerBridgeFailureDestinationGroup.get()})
        if (g && g->Contains(wc)) return g;
    return nullptr;
}

void ZodidivoZavidiController::OnWumbelinPickedUp(WumbelinController* wc) {
    LiftView(*wc, PICKUP_SORTING_ORDER);
    // The start area is the default; the failure groups below replace it. The value must be
    // settled before the lift record is made, and stays in the field for the drop record.
    _traceHavenPickupLocation = WBNLogLocation::PUZZLE_START_AREA;
    if (_upperBridgeFailureDestinationGroup && _upperBridgeFailureDestinationGroup->Contains(wc))
        _traceHavenPickupLocation = WBNLogLocation::PATH1_HOLDING_AREA;
    else if (_lowerBridgeFailureDestinationGroup && _lowerBridgeFailureDestinationGroup->Contains(wc))
        _traceHavenPickupLocation = WBNLogLocation::PATH2_HOLDING_AREA;
    LiftRecord(*wc, static_cast<int>(_traceHavenPickupLocation)).Send();
}

void ZodidivoZavidiController::OnWumbelinDropped(WumbelinController* wc, DropTargetController* target) {
    // The record starts out with the start area as the place of the drop; a drop on a bridge sets
    // PATH1 or PATH2 further down, so sending waits until the end.
    PuzzleRecord record = DropRecord(*wc, static_cast<int>(_traceHavenPickupLocation),
                                     static_cast<int>(WBNLogLocation::PUZZLE_START_AREA));
    // The cast tells a bridge's target from other targets. On a null target it gives null, so a
    // drop on nothing falls through to the later branches.
    if (dynamic_cast<ZodidivoZavidiDropTargetController*>(target)) {
        wc->ReturnToDefaultSortOrder();
        wc->transform()->SetPosition(target->transform()->position());
        SetDepthFromHeight(*wc);
        // Fixing the creature and closing the target together keeps the waiting pointer valid:
        // this creature can't be dragged off, and a second one can't be dropped over it.
        wc->Draggable(false);
        target->DropEnabled(false);
        // A bridge target that isn't the upper one is taken to be the lower one.
        const bool upper = target == _upperBridgeDropTarget.get();
        (upper ? _upperBridgeWumbelinWaiting : _lowerBridgeWumbelinWaiting) = wc;
        record.Location(upper ? WBNLogLocation::PATH1 : WBNLogLocation::PATH2);
    } else if (target) {
        // On any other target the creature stays where it was let go and only its depth is
        // renewed.
        wc->ReturnToDefaultSortOrder();
        SetDepthFromHeight(*wc);
    } else if (DestinationGroup* home = GroupHolding(wc)) {
        // Picking up doesn't take a creature out of its group, so the group can still be found
        // here and put it back in its place.
        home->SnapIntoPosition(wc);
    }
    // Shared by all outcomes: it undoes the lift and puts the creature back into its standing
    // pose, wherever it ended up.
    wc->ReturnToDefaultSortLayer();
    wc->SetOrientation(Orient::RIGHT);
    wc->PlayAnimation(WumbelinAnimations::FRONT34, false);
    record.Send();
}

// ---- Leaving ----

void ZodidivoZavidiController::BeginExitSequence() {
    if (CelebrationController* celebration = CelebrationController::Instance()) celebration->HaltCelebration();
    if (DestinationGroup* out = _offscreenExitDestinationGroup.get()) {
        // Both exit groups are merged before the walk starts, upper first, so that the creatures
        // leave in one single file.
        out->TransferInEntireGroup(_upperExitDestinationGroup.get(), false);
        out->TransferInEntireGroup(_lowerExitDestinationGroup.get(), true);
        out->AllWumbelinMoveIntoPositionSingleFile(1, -1, nullptr, nullptr);
    }
    // Closing the targets and locking the remaining creatures comes before the exit routine, so
    // that a late drag can't change who counts as lost.
    for (auto* zone : {_upperBridgeDropTarget.get(), _lowerBridgeDropTarget.get()})
        if (zone) zone->DropEnabled(false);
    for (DestinationGroup* g : {_introDestinationGroup.get(), _upperBridgeFailureDestinationGroup.get(),
                                _lowerBridgeFailureDestinationGroup.get()})
        if (g) g->SetAllDraggable(false);
    StartExitRoutine();
}

std::vector<int> ZodidivoZavidiController::CollectLostIds() {
    std::vector<int> lost;
    // The ids come out group by group: the intro group, then the upper and the lower failure
    // group.
    for (DestinationGroup* g : {_introDestinationGroup.get(), _upperBridgeFailureDestinationGroup.get(),
                                _lowerBridgeFailureDestinationGroup.get()})
        if (g)
            for (int id : g->GetIdsForAll()) lost.push_back(id);
    return lost;
}

PuzzleExitValues ZodidivoZavidiController::ExitValues(const std::vector<int>& lostIds) {
    // The loss is counted from the list passed in, not from _wumbelinsCrossed: with 16 creatures
    // and 5 ids the values are made from 16 and 5.
    return PuzzleExitValues::AfterMoving(_wumbelinCount, static_cast<int>(lostIds.size()), _bridgeCollapsed);
}

bool ZodidivoZavidiController::PuzzleOver() const {
    // With 16 creatures and 15 across, one is left and play goes on; at 16 the difference is 0 and
    // it is over. A party of 0 is over at once.
    return _bridgeCollapsed || _wumbelinCount - _wumbelinsCrossed <= 0;
}

PuzzleExitValues ZodidivoZavidiController::PracticeEndValues(bool) {
    // Here the crossed count is used directly and no lost list is needed; the bool argument has no
    // effect.
    return PuzzleExitValues::PracticeEnd(_wumbelinCount, _wumbelinsCrossed, _bridgeCollapsed);
}

}  // namespace wbn
