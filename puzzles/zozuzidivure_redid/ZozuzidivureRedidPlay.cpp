// Zozuzidivure Redid's play: lifting a creature, dropping it on a launch pad (or elsewhere), the
// landings at the exit and the waiting areas, the losses, and the leave arrow's availability.
#include "actors/CelebrationController.h"
#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "actors/WumbelinController.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidAnimations.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidController.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidGrid.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidPad.h"

namespace wbn {

using namespace platform;
using Dir = ZozuzidivureRedidDirection;

namespace {

constexpr float kCelebrationChance = 0.3f;
constexpr float kCelebrationPause = 0.15f;

int Code(WBNLogLocation l) { return static_cast<int>(l); }

}  // namespace

// ---- Lifting ----

void ZozuzidivureRedidController::OnWumbelinPickedUp(WumbelinController* wc) {
    if (SetUpAbandoned()) return;
    LiftView(*wc, PICKUP_SORTING_ORDER);
    SetDragArea(wc);
    // The start area is assumed unless one of the waiting groups holds the creature. The value is
    // kept until the drop, whose record is built from it.
    _traceHavenPickupLocation = Code(WBNLogLocation::PUZZLE_START_AREA);
    if (DestinationGroup* ul = _upperLeftGroup.get(); ul && ul->Contains(wc))
        _traceHavenPickupLocation = Code(WBNLogLocation::WUMBELINS_WAIT_AREA1);
    else if (DestinationGroup* lr = _lowerRightGroup.get(); lr && lr->Contains(wc))
        _traceHavenPickupLocation = Code(WBNLogLocation::WUMBELINS_WAIT_AREA2);
    LiftRecord(*wc, _traceHavenPickupLocation).Send();
}

// Limits dragging to the box of the area the creature stands in. A creature at the exit, a missing
// box or a box without a collider leaves the drag rectangle as it was.
void ZozuzidivureRedidController::SetDragArea(WumbelinController* wc) {
    GameObject* box = nullptr;
    switch (LocationOf(wc)) {
        case WumbelinLocation::Start: box = _introDragBox.get(); break;
        case WumbelinLocation::UpperLeft: box = _upperLeftDragBox.get(); break;
        case WumbelinLocation::LowerRight: box = _lowerRightDragBox.get(); break;
        case WumbelinLocation::Exit: return;
    }
    const Collider2D* area = box ? box->GetComponent<Collider2D>() : nullptr;
    if (area) wc->DragRect(area->bounds().ToRect());
}

// ---- Dropping ----

void ZozuzidivureRedidController::OnWumbelinDropped(WumbelinController* wc, DropTargetController* target) {
    if (SetUpAbandoned()) return;
    // The record is built with the pickup location in both places, which is right for a creature
    // that goes back. LaunchFromPad sets the pad's cell instead and sends the record itself.
    PuzzleRecord drop = DropRecord(*wc, _traceHavenPickupLocation, _traceHavenPickupLocation);
    auto* pad = target ? target->GetComponent<ZozuzidivureRedidTilePlatformButton>() : nullptr;
    // A drop on nothing snaps the creature back into its slot in whichever group still holds it. A
    // target that is no pad, or a pad once the creatures are leaving, only resets its pose.
    if (!target) {
        for (DestinationGroup* g : {_introDestinationGroup.get(), _upperLeftGroup.get(), _lowerRightGroup.get()})
            if (g && g->Contains(wc)) g->SnapIntoPosition(wc);
        wc->SetOrientation(Orient::RIGHT);
        wc->PlayAnimation(WumbelinAnimations::FRONT34, false);
    } else if (pad && !_wumbelinsLeaving) {
        LaunchFromPad(wc, target, drop);
    } else {
        wc->SetOrientation(Orient::RIGHT);
        wc->PlayAnimation(WumbelinAnimations::FRONT34, false);
    }
    wc->ReturnToDefaultSortOrder();
    wc->ReturnToDefaultSortLayer();
    // Keeps it to one record per drop, as a launch has already sent its own.
    if (!drop.sent()) drop.Send();
}

// Order matters here: the target goes off first so nobody else can land on the pad, and it stays
// off until the pad's WumbelinLaunched switches it on.
void ZozuzidivureRedidController::LaunchFromPad(WumbelinController* wc, DropTargetController* target,
                                                PuzzleRecord& drop) {
    auto* pad = target->GetComponent<ZozuzidivureRedidTilePlatformButton>();
    target->DropEnabled(false);
    drop.Location(pad->Cell()).Send();
    wc->transform()->SetPosition(target->transform()->position() - Vector3(0, DROP_DROP, 0));
    wc->Draggable(false);

    const Dir direction = pad->GetDirection();
    const Vector2 at = pad->Coordinates();
    // The flight begins two cells from the pad along its heading, with up meaning a smaller y: a
    // pad at (2, 6) facing Up gives (2, 4), and one at (2, 4) facing Right gives (4, 4). Pads
    // accept no other directions, so two cases are enough.
    BubbleRef wb = MakeFlight(wc, direction == Dir::Right ? Vector2(at.x + 2, at.y) : Vector2(at.x, at.y - 2),
                              direction, at);
    RemoveFromWaitingGroups(wc);
    // The flight joins the list before the pad starts, because a pad without hoop or clip finishes
    // the launch inside the LaunchWumbelin call. Until it has a bubble, SomeoneCanStillBeLaunched
    // and AtRest count it as under way.
    _floatingWumbelins.push_back(wb);
    pad->LaunchWumbelin(wc);
    wc->PlayAnimation(WumbelinAnimations::FRONT34, false);
    if (auto* machine = _bubbleMachine.get()) machine->PlayBubbleAnimation();
}

// A tile at the first coordinate handles the new flight through Triggered. Only when that cell is
// empty is the next tile looked up, starting from the cell behind, and made the destination. If
// neither exists, the destination is not set here.
ZozuzidivureRedidController::BubbleRef ZozuzidivureRedidController::MakeFlight(WumbelinController* wc, Vector2 coord,
                                                                               Dir direction, Vector2 from) {
    auto wb = std::make_shared<WumbelinBubble>();
    wb->wc = wc;
    wb->coord = coord;
    wb->direction = direction;
    if (ZozuzidivureRedidTile* start = ZozuzidivureRedidGrid::TileAt(static_cast<int>(coord.x), static_cast<int>(coord.y)))
        start->Triggered(*wb);
    else if (ZozuzidivureRedidTile* next = ZozuzidivureRedidGrid::GetNextTileFromCoordInDirection(from, direction))
        wb->destination = next->Coordinates();
    return wb;
}

ZozuzidivureRedidController::BubbleRef ZozuzidivureRedidController::BeginFlight(
    WumbelinController* wc, ZozuzidivureRedidBubbleAnimationController* bubble, Vector2 coord, Dir direction) {
    // There is no pad here, so the cell one step behind coord stands in for it as the starting
    // point of the tile search. No clip plays either, which is why WumbelinLaunched is called
    // directly.
    const Vector2 back = zozuzidivure::Step(direction);
    BubbleRef wb = MakeFlight(wc, coord, direction, Vector2(coord.x - back.x, coord.y - back.y));
    RemoveFromWaitingGroups(wc);
    _floatingWumbelins.push_back(wb);
    if (bubble) bubble->AssignWumbelin(wc);
    WumbelinLaunched(wc, bubble);
    return wb;
}

void ZozuzidivureRedidController::RemoveFromWaitingGroups(WumbelinController* wc) {
    for (DestinationGroup* g : {_introDestinationGroup.get(), _lowerRightGroup.get(), _upperLeftGroup.get()})
        if (g && g->Contains(wc)) g->Remove(wc);
}

// ---- Landings ----

void ZozuzidivureRedidController::Land(WumbelinBubble& wb, WumbelinLocation where, WBNLogLocation location,
                                       void (ZozuzidivureRedidController::*then)(WumbelinController*),
                                       bool layerToo) {
    // EndFlight drops the list's reference, which may be the last one, and wb is still read
    // further down. The flight has to be owned by a shared pointer for this, as those from
    // MakeFlight are.
    BubbleRef keep = wb.shared_from_this();
    EndFlight(wb);
    WumbelinController* wc = wb.wc.get();
    if (wc) {
        if (layerToo) wc->ReturnToDefaultSortLayer();
        wc->ReturnToDefaultSortOrder();
        for (auto& [view, place] : _wumbelinLocation)
            if (view.get() == wc) place = where;
        // From here until the follow-up step runs, the creature is neither in flight nor in a
        // group. This list keeps SomeoneCanStillBeLaunched and AtRest aware of it.
        landing_.emplace_back(wc);
    }
    // The follow-up step waits for the pop animation to hand back the creature; with no bubble to
    // pop it runs at once.
    if (auto* bubble = wb.bubble.get())
        bubble->PlayPopAnimation([this, then](WumbelinController* w) {
            if (w) (this->*then)(w);
        });
    else if (wc)
        (this->*then)(wc);
    // Counted at the landing, before the walk to a slot, so PuzzleOver can be true while the last
    // creature is still walking. _successfulWumbelins grows only when the walk ends.
    if (where == WumbelinLocation::Exit) ++_finishedCount;
    if (wc) AcceptedRecord(*wc, zozuzidivure::Cell(wb.coord), Code(location)).Send();
}

void ZozuzidivureRedidController::WumbelinLandedExit(WumbelinBubble& wb) {
    Land(wb, WumbelinLocation::Exit, WBNLogLocation::PUZZLE_EXIT_AREA, &ZozuzidivureRedidController::MoveWumbelinToExit,
         false);
}

void ZozuzidivureRedidController::WumbelinLandedUpperLeft(WumbelinBubble& wb) {
    Land(wb, WumbelinLocation::UpperLeft, WBNLogLocation::WUMBELINS_WAIT_AREA1,
         &ZozuzidivureRedidController::MoveWumbelinToUpperLeftGroup, true);
}

void ZozuzidivureRedidController::WumbelinLandedBottomRight(WumbelinBubble& wb) {
    Land(wb, WumbelinLocation::LowerRight, WBNLogLocation::WUMBELINS_WAIT_AREA2,
         &ZozuzidivureRedidController::MoveWumbelinToLowerRightGroup, true);
}

void ZozuzidivureRedidController::MoveWumbelinToExit(WumbelinController* wc) {
    // Takes the creature off the landing list and clears out entries whose creature is gone.
    std::erase_if(landing_, [wc](const Ref<WumbelinController>& r) { return !r || r.get() == wc; });
    wc->PlayAnimation(WumbelinAnimations::FRONT34, false);
    // The first creature to reach this point turns the leave arrow on, even while others are still
    // in play. Setting arrowOn_ makes UpdateLeaveArrow stop checking.
    EnableLeaveArrow(true);
    arrowOn_ = true;
    DestinationGroup* exit = _exitGroup.get();
    // The walk may outlast the creature, so the callback holds a reference it can test instead of
    // a bare pointer.
    Ref<WumbelinController> ref(wc);
    auto arrived = [this, ref] {
        WumbelinController* w = ref.get();
        if (!w) return;
        w->SetOrientation(Orient::RIGHT);
        // The event is cleared so that a later move, such as the walk-off, does not add the
        // creature to _successfulWumbelins a second time.
        w->ClearOnTweenCompleteEvent();
        _successfulWumbelins.emplace_back(w);
        WumbelinSucceeded();
    };
    if (!exit) {
        arrived();
        return;
    }
    exit->AddToNextAvailable(wc);
    // The callback is added before the move starts so that its end cannot be missed. When the move
    // call answers false, no arrival is waited for and the callback is run directly.
    wc->wumbelinTweenComplete.Add(arrived);
    if (!exit->OneWumbelinMoveIntoPosition(wc, -1)) arrived();
}

// Same pattern as MoveWumbelinToExit, but the creature stays in play. LaunchFromPad made it
// undraggable, and it can be lifted again only on arrival, if DraggingAllowed agrees at that
// moment.
void ZozuzidivureRedidController::MoveToWaitingGroup(WumbelinController* wc, DestinationGroup* group) {
    std::erase_if(landing_, [wc](const Ref<WumbelinController>& r) { return !r || r.get() == wc; });
    wc->PlayAnimation(WumbelinAnimations::FRONT34, false);
    Ref<WumbelinController> ref(wc);
    auto arrived = [this, ref] {
        WumbelinController* w = ref.get();
        if (!w) return;
        w->Draggable(DraggingAllowed());
        w->ClearOnTweenCompleteEvent();
    };
    if (!group) {
        arrived();
        return;
    }
    wc->wumbelinTweenComplete.Add(arrived);
    group->AddToNextAvailable(wc);
    if (!group->OneWumbelinMoveIntoPosition(wc, -1)) arrived();
}

void ZozuzidivureRedidController::MoveWumbelinToUpperLeftGroup(WumbelinController* wc) {
    MoveToWaitingGroup(wc, _upperLeftGroup.get());
}

void ZozuzidivureRedidController::MoveWumbelinToLowerRightGroup(WumbelinController* wc) {
    MoveToWaitingGroup(wc, _lowerRightGroup.get());
}

void ZozuzidivureRedidController::WumbelinSucceeded() {
    // About three arrivals in ten set off a celebration. None starts when as many have succeeded
    // as there are views: with 5 views, the fifth success skips it.
    if (Random::value() >= kCelebrationChance || _successfulWumbelins.size() == _wumbelinViews.size()) return;
    CelebrationController* party = CelebrationController::Instance();
    if (!party) return;
    std::vector<MultipartBodyController*> bodies;
    for (const auto& b : _successfulWumbelins)
        if (b) bodies.push_back(b.get());
    party->DoCelebration(bodies, true, kCelebrationPause, kCelebrationPause);
}

// ---- Losses ----

void ZozuzidivureRedidController::EndFlight(const WumbelinBubble& wb) {
    // The flight and its destination claims go together, so an ended flight no longer holds a
    // cell. This may release the last reference to wb, so callers that use it afterwards keep
    // their own.
    std::erase_if(_floatingWumbelins, [&wb](const BubbleRef& r) { return r.get() == &wb; });
    std::erase_if(_floatingWumbelinDestinations, [&wb](const auto& claim) { return claim.first.get() == &wb; });
}

// The creature counts as ejected from here on, since ejectedCount is the arrivals minus
// _wumbelinsInPlay. The record names the destination cell when there is one, otherwise the current
// cell; cell 24 gives the reason "Fall_24".
void ZozuzidivureRedidController::WumbelinFellIntoVoid(WumbelinBubble& wb) {
    BubbleRef keep = wb.shared_from_this();
    if (auto* bubble = wb.bubble.get()) bubble->PlayVortexAnimation();
    EndFlight(wb);
    --_wumbelinsInPlay;
    const int cell = wb.destination ? zozuzidivure::Cell(*wb.destination) : zozuzidivure::Cell(wb.coord);
    PuzzleRecord r = Record(WBNLogEventType::WUMBELIN_EJECTED);
    if (WumbelinController* wc = wb.wc.get()) r.Creature(*wc);
    r.Location(cell).Reason("Fall_" + std::to_string(cell));
    if (WumbelinController* wc = wb.wc.get()) r.Cohort(*wc);
    r.Send();
}

void ZozuzidivureRedidController::WumbelinFellThroughGrid(WumbelinController* wc) {
    for (const BubbleRef& r : _floatingWumbelins)
        if (r->wc.get() == wc) {
            // r refers to an element of the list that EndFlight erases from, so the flight is
            // copied out first. The loop must also stop here, as its iterators are no longer
            // valid.
            BubbleRef keep = r;
            EndFlight(*keep);
            break;
        }
    if (wc) Destroy(wc->gameObject());
    --_wumbelinsInPlay;
}

// A bubble whose heading found no tile would fly off the board: it pops where it is, lost.
void ZozuzidivureRedidController::WumbelinLostOffBoard(WumbelinBubble& wb) {
    BubbleRef keep = wb.shared_from_this();
    EndFlight(wb);
    // Anyone still holding this flight now sees it as stopped and finished.
    wb.moving = false;
    wb.complete = true;
    --_wumbelinsInPlay;
    const int cell = zozuzidivure::Cell(wb.coord);
    Log::Error("ZozuzidivureRedid: a bubble at cell " + std::to_string(cell) + " has nowhere to go; it is lost");
    // The record takes its data from the creature, so it is sent before the pop animation or the
    // direct call below destroys it.
    PuzzleRecord r = Record(WBNLogEventType::WUMBELIN_EJECTED);
    WumbelinController* wc = wb.wc.get();
    if (wc) r.Creature(*wc);
    r.Location(cell).Reason("Lost_" + std::to_string(cell));
    if (wc) r.Cohort(*wc);
    r.Send();
    if (auto* bubble = wb.bubble.get())
        bubble->PlayPopAnimation([](WumbelinController* w) {
            if (w) Destroy(w->gameObject());
        });
    else if (wc)
        Destroy(wc->gameObject());
}

// ---- The leave arrow ----

bool ZozuzidivureRedidController::SomeoneCanStillBeLaunched() const {
    for (DestinationGroup* g : {_introDestinationGroup.get(), _upperLeftGroup.get(), _lowerRightGroup.get()})
        if (g && g->CountFilledSlots() > 0) return true;
    // A creature that landed at the exit is done, while one on its way to a waiting area can be
    // launched again once it gets there.
    for (const auto& r : landing_)
        if (r && LocationOf(r.get()) != WumbelinLocation::Exit) return true;
    for (const BubbleRef& r : _floatingWumbelins) {
        if (r->falling) continue;
        // Flying, or still being blown into its bubble (the bubble is given at the launch's end).
        if (r->moving || !r->bubble) return true;
    }
    // What remains is falling, or sitting still in a bubble with nobody left to launch. One
    // falling and one held, with all groups empty, therefore gives false, and the leave arrow can
    // come on.
    return false;
}

// Stricter than SomeoneCanStillBeLaunched: a falling creature, an open collision, a landing at the
// exit or a creature still walking also counts as unrest. A bubble held still on the board does
// not.
bool ZozuzidivureRedidController::AtRest() const {
    for (const BubbleRef& r : _floatingWumbelins)
        if (r->moving || !r->bubble || r->falling) return false;
    if (!_wumbelinsCollided.empty()) return false;
    for (const auto& r : landing_)
        if (r) return false;
    for (const auto& view : _wumbelinViews)
        if (WumbelinController* wc = view.get(); wc && wc->Walking()) return false;
    return true;
}

void ZozuzidivureRedidController::UpdateLeaveArrow() {
    // Before the intro walk has ended, or with no creatures at all, having nobody to launch does
    // not mean the puzzle is stuck, so those cases are left out first.
    if (arrowOn_ || SetUpAbandoned() || Exited() || !IntroWalkEnded() || _wumbelins.empty()) return;
    if (SomeoneCanStillBeLaunched()) return;
    // Nobody can come to the exit any more (all lost, or held where nobody can free them).
    EnableLeaveArrow(true);
    arrowOn_ = true;
}

bool ZozuzidivureRedidController::PuzzleUpdate() {
    // The loss methods do not touch the arrow themselves, so the check is repeated on each update.
    UpdateLeaveArrow();
    return true;
}

}  // namespace wbn
