// The Ferryboat's drags: lifting a creature from the dock or a seat, letting it
// go on a seat (judged by the seat rule), on the dock or on nothing, the
// captain's comments on good seatings and the dock's bookkeeping.
#include <vector>

#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "actors/WumbelinController.h"
#include "journey/reststop/RestStopDropTargetController.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Random.h"
#include "puzzles/ferryboat/BoatSpotMarker.h"
#include "puzzles/ferryboat/FerryboatController.h"

namespace wbn {

using namespace platform;

namespace {

constexpr const char* kDropTargetLayer = "DropTarget";

}  // namespace

// ---- Pick-up ----

void FerryboatController::OnWumbelinPickedUp(WumbelinController* wc) {
    PuzzleRecord record = Record(WBNLogEventType::LIFT_OBJECT);
    record.Creature(*wc).Cohort(*wc).Position(*wc);
    // The default for a creature lifted off the dock; a seat's own location replaces it below.
    // OnWumbelinDropped and SitDown later log this value as the place the creature came from.
    _traceHavenPickupLocation = static_cast<int>(WBNLogLocation::PUZZLE_START_AREA);
    if (DestinationGroup* seats = Seats(); seats && seats->Contains(wc)) {
        // The seat has to be looked up before Remove, because afterwards the group no longer knows
        // the creature's index.
        if (BoatSpotMarker* seat = SeatMarker(seats->GetIndexOfController(wc)))
            _traceHavenPickupLocation = seat->traceHavenLocationID;
        seats->Remove(wc);
        // The emptied seat takes drops again, and the arrow goes off if this was the last creature
        // aboard.
        UpdateDropTargetStates();
        UpdateLeaveArrow();
    }
    LiftView(*wc, PICKUP_SORTING_ORDER);
    record.Location(_traceHavenPickupLocation).Send();
}

// ---- Release ----

void FerryboatController::OnWumbelinDropped(WumbelinController* wc, DropTargetController* target) {
    PuzzleRecord record = Record(WBNLogEventType::DROP_OBJECT);
    record.Creature(*wc).Cohort(*wc).Position(*wc).PreviousLocation(_traceHavenPickupLocation);
    // Set only when a creature gives up a place on the dock, since only then may a slot have
    // opened for those standing in the second dock group.
    bool leftDockGroup = false;
    if (target) {
        // The creature leaves its dock group only when it was let go on a target. Without one it
        // keeps its membership, and ReturnUnplaced uses that to find its way back.
        DestinationGroup* intro = _introDestinationGroup.get();
        DestinationGroup* dock = _otherWumbelinsOnDock.get();
        if (intro && intro->Contains(wc)) {
            intro->Remove(wc);
            leftDockGroup = true;
        } else if (dock && dock->Contains(wc)) {
            dock->Remove(wc);
            leftDockGroup = true;
        }
        if (BoatSpotMarker* seat = target->GetComponent<BoatSpotMarker>())
            SitDown(wc, *seat, record);
        else if (target->gameObject()->name == DOCK_TARGET_NAME)
            PutOnDock(wc);
    } else {
        ReturnUnplaced(wc);
    }
    // Runs after the creature has been placed, so it counts a newly filled seat, including one
    // whose creature is about to be thrown off.
    UpdateLeaveArrow();
    if (leftDockGroup) MoveUnsortedWumbelinsToDestinationGroup();
    DepthSortAllWumbelinsOnDock();
    // SitDown sends this record itself with the seat's location, so only releases that did not
    // seat the creature are logged here as the start area.
    if (!record.sent()) record.Location(WBNLogLocation::PUZZLE_START_AREA).Send();
    // Cleared last, because SitDown still needs the old value for its accepted or rejected record.
    _traceHavenPickupLocation = 0;
}

void FerryboatController::SitDown(WumbelinController* wc, BoatSpotMarker& seat, PuzzleRecord& drop) {
    DestinationGroup* seats = Seats();
    if (!seats) return;
    // The creature takes the slot before it is judged. A rejected one therefore fills the seat
    // until DoWumbelinEject removes it, and FilledSeats counts it meanwhile.
    seats->AddToSlot(wc, seat.index);
    seats->SnapIntoPosition(wc);
    wc->SetSortingLayer(SEATED_SORTING_LAYER, false);
    EnableDragging(false);
    wc->SetOrientation(Orient::RIGHT);
    wc->PlayAnimation(WumbelinAnimations::FRONT34, false);
    // Sent before the verdict, so that the drop comes ahead of the accepted or rejected record in
    // the log.
    drop.Location(seat.traceHavenLocationID).Send();

    const std::vector<int> mismatches = ferryboat::MismatchingNeighbours(*wc->Data(), NeighboursOf(seat));
    if (mismatches.empty()) {
        // Closes the seat to further drops. OverOccupiedSeat reads the same state to tell that a
        // creature was let go over a taken seat.
        if (DropTargetController* target = seat.GetComponent<DropTargetController>()) target->DropEnabled(false);
        PlayCorrectSequence();
        AcceptedRecord(*wc, _traceHavenPickupLocation, seat.traceHavenLocationID).Send();
        return;
    }
    // Both fields must be set before PlayIncorrectSequence, which logs the seat; without a captain
    // it goes straight on to the throw, which needs the creature too.
    _incorrectWumbelin = wc;
    _incorrectSeatIndex = seat.index;
    PlayIncorrectSequence();
    // Makes the captain comment on the next good seating, however many silent ones were still due.
    _numCorrectBeforeNextResponse = 0;
    wc->IdleAllowed(false);
    RejectedRecord(*wc, _traceHavenPickupLocation, static_cast<int>(WBNLogLocation::PUZZLE_START_AREA),
                   ferryboat::MismatchReason(mismatches))
        .Send();
}

std::vector<ferryboat::Neighbour> FerryboatController::NeighboursOf(const BoatSpotMarker& seat) const {
    std::vector<ferryboat::Neighbour> out;
    DestinationGroup* seats = Seats();
    // An empty neighbouring seat is still listed, with null creature data. If the boat has no
    // marker for the number, the number itself stands in for the location.
    for (int n : seat.adjacentIndices) {
        BoatSpotMarker* marker = SeatMarker(n);
        auto* seated = seats ? dynamic_cast<WumbelinController*>(seats->GetControllerAtIndex(n)) : nullptr;
        out.push_back({seated ? seated->Data().get() : nullptr, marker ? marker->traceHavenLocationID : n});
    }
    return out;
}

void FerryboatController::PutOnDock(WumbelinController* wc) {
    if (DestinationGroup* dock = _otherWumbelinsOnDock.get()) dock->AddToNextAvailable(wc);
    wc->ReturnToDefaultSortLayer();
    wc->SetOrientation(Orient::RIGHT);
    wc->PlayAnimation(WumbelinAnimations::FRONT34, false);
}

void FerryboatController::ReturnUnplaced(WumbelinController* wc) {
    if (OverOccupiedSeat(*wc))
        if (CaptainAnimationController* captain = CaptainCutsIn())
            captain->PlayAnimationOfType(AnimationType::TWO_IN_ONE, nullptr);
    DestinationGroup* intro = _introDestinationGroup.get();
    DestinationGroup* dock = _otherWumbelinsOnDock.get();
    // Three cases by membership: a creature of the party snaps back to its slot, one from the
    // second dock group is sent home, and one lifted from a seat, which is in neither group, gets
    // a new place.
    if (intro && intro->Contains(wc)) {
        intro->SnapIntoPosition(wc);
        wc->ReturnToDefaultSortOrder();
    } else if (dock && dock->Contains(wc)) {
        wc->SendBackHome();
        wc->ReturnToDefaultSortOrder();
    } else if (intro) {
        // Lifted from a seat: back onto the dock, in any free place of the party's.
        intro->AddToRandomAvailable(wc);
        intro->SnapIntoPosition(wc);
    }
    wc->ReturnToDefaultSortLayer();
    wc->SetOrientation(Orient::RIGHT);
    wc->PlayAnimation(WumbelinAnimations::FRONT34, false);
}

bool FerryboatController::OverOccupiedSeat(const WumbelinController& wc) const {
    Collider2D* hit =
        Physics2D::OverlapPoint(wc.transform()->position().xy(), LayerMask::GetMask({kDropTargetLayer}));
    // With nothing under the creature, or something that is not such a drop target, the answer is
    // false and the captain stays silent.
    auto* seat = hit ? hit->GetComponent<RestStopDropTargetController>() : nullptr;
    return seat && !seat->DropEnabled();
}

// ---- The captain's comments ----

void FerryboatController::PlayCorrectSequence() {
    if (_numCorrectBeforeNextResponse <= 0) {
        if (CaptainAnimationController* captain = CaptainCutsIn())
            captain->PlayAnimationOfType(FilledSeats() == 1 ? AnimationType::ACCEPT_FIRST : AnimationType::ACCEPT,
                                         nullptr);
        // The upper bound is exclusive, so this draws 3 or 4. After a 3, the next three good
        // seatings count down 3, 2, 1 to 0 in silence and the fourth gets a comment.
        _numCorrectBeforeNextResponse = Random::Range(3, 5);
    } else {
        --_numCorrectBeforeNextResponse;
    }
    EnableDragging(true);
}

// ---- The dock ----

void FerryboatController::MoveUnsortedWumbelinsToDestinationGroup() {
    DestinationGroup* intro = _introDestinationGroup.get();
    DestinationGroup* dock = _otherWumbelinsOnDock.get();
    if (!intro || !dock) return;
    for (MultipartBodyController* body : dock->GetControllersForAll()) {
        const auto [slot, distance] = intro->FindNearestEmptySlot(body->gameObject());
        // Only the nearest empty slot is tried. At the default limit of 50, a creature 49 units
        // away moves into the party's group, while one exactly 50 away stays where it is.
        if (slot < 0 || distance >= _acceptableDistanceFromSlot) continue;
        dock->Remove(body);
        intro->AddToSlot(body, slot);
        body->SetSortingOrder(CustomOrder(slot), true);
    }
    DepthSortAllWumbelinsOnDock();
}

void FerryboatController::DepthSortAllWumbelinsOnDock() {
    std::vector<MultipartBodyController*> bodies;
    // Both groups go into one list so that creatures standing near each other are ordered
    // together, whichever group holds them.
    for (DestinationGroup* g : {_introDestinationGroup.get(), _otherWumbelinsOnDock.get()})
        if (g)
            for (MultipartBodyController* b : g->GetControllersForAll()) bodies.push_back(b);
    DestinationGroup::DepthSort(bodies);
}

}  // namespace wbn
