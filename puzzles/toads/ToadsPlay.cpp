// Toads in play: toads picked up and dropped, creatures boarding and leaving
// them, and the crabs coming up.
#include <algorithm>

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "core/records/Wumbelin.h"
#include "platform/object/Random.h"
#include "platform/object/Time.h"
#include "puzzles/toads/CrabController.h"
#include "puzzles/toads/ToadController.h"
#include "puzzles/toads/ToadsController.h"
#include "puzzles/toads/ToadsDropTarget.h"
#include "puzzles/toads/ToadsFairyModeController.h"
#include "puzzles/toads/ToadsTileMovementController.h"

namespace wbn {

using namespace platform;

namespace {

// Compared with a draw from 0 to 99 by a strict "greater than", so 81 to 99 pass: 19 times in 100.
constexpr int kCheerSoundAbove = 80;

const Vector3 kRight{1, 0, 0};
const Vector3 kUp{0, 1, 0};

Vector3 PointPosition(const Ref<GameObject>& point, Vector3 fallback) {
    return point ? point->transform()->position() : fallback;
}

// A creature's walk-up or jump: each frame it stands at the straight-line blend from `from` to `to`
// at progress t, plus `axis` times the curve at `curveRate` x t; t grows by `speed` x the frame's
// duration, and the move ends on the first frame with t >= 1.
struct BounceMove {
    Vector3 from, to, axis;
    // Held by reference, so the curve must outlive the move, which spans many frames.
    const AnimationCurve& curve;
    // The walk-up uses a rate of 3, so its curve is read from 0 to 3 during one move; the jumps
    // read theirs from 0 to 1. A speed of 1 / seconds makes the move last that many seconds.
    float curveRate, speed;
    float t = 0;

    // Places the creature for the present progress; true once the move is done.
    bool Place(Transform& creature) const {
        // Clamped so that a late frame does not overshoot: t going from 0.95 to 1.05 is placed at
        // 1, and the unclamped t then reports the end.
        const float p = std::min(t, 1.0f);
        creature.SetPosition(Vector3::Lerp(from, to, p) + axis * curve.Evaluate(curveRate * p));
        return t >= 1;
    }
    void Advance() { t += speed * static_cast<float>(Time::deltaTime); }
};

}  // namespace

// ---- Picking up and dropping a toad ----

void ToadsController::OnToadPickedUp(ToadController* toad) {
    // The use now beginning is not counted yet, hence the + 1 here and on dropping; the records
    // written after boarding take TimesUsed() as it stands.
    Record(WBNLogEventType::LIFT_OBJECT)
        .Set("objectID", toad->ToTraceHavenObjectID())
        .Set("instanceID", toad->TimesUsed() + 1)
        .Location(WBNLogLocation::PUZZLE_START_AREA)
        .Send();
}

// Either sends the toad home or commits it to a row of column 0 with the first waiting creature.
// Exactly one record is sent each way: a refused drop keeps the start area as its location, an
// accepted one gets the pad's code.
void ToadsController::OnToadDropped(ToadController* toad, ToadsDropTarget* target) {
    PuzzleRecord record = Record(WBNLogEventType::DROP_OBJECT);
    record.Set("objectID", toad->ToTraceHavenObjectID())
        .Set("instanceID", toad->TimesUsed() + 1)
        .PreviousLocation(WBNLogLocation::PUZZLE_START_AREA)
        .Location(WBNLogLocation::PUZZLE_START_AREA);
    const int row = ToadsDropTargetController::GetDropTargetIndex(target);
    // The row is tested before the pad is asked about it, and a waiting creature is required
    // because front() is called on that list below.
    const bool taken = target && row >= 0 && ToadsTileMovementController::CanOccupyTile(toad->TileType(), 0, row) &&
                       _isLevelStarted && !_wumbelinControllers.empty();
    if (!taken) {
        toad->SendBackHome();
        record.Send();
        return;
    }
    toad->transform()->SetPosition(target->transform()->position());
    // The toad holds its first pad from now on: no second toad is dropped on it and no crab
    // steps there while its rider climbs on, and it cannot be carried off again meanwhile.
    toad->Draggable(false);
    ToadsTileMovementController::ClaimTile({0, row}, toad);
    Ref<WumbelinController> wc = _wumbelinControllers.front();
    // Removed before boarding begins, since boarding takes many frames and another toad dropped
    // meanwhile must get the next creature.
    _wumbelinControllers.erase(_wumbelinControllers.begin());
    record.Location(LocationCode(0, row)).Send();
    StartCoroutine(Board(toad, wc, row));
}

// Walk-up, climbing on, the start of the crossing.
Routine ToadsController::Board(Ref<ToadController> toadRef, Ref<WumbelinController> wcRef, int row) {
    // Both objects may be destroyed while the coroutine waits, so the pointers are fetched again
    // after each co_await and the boarding ends if either is gone. Code added after a wait must do
    // the same.
    ToadController* toad = toadRef.get();
    WumbelinController* wc = wcRef.get();
    if (!toad || !wc) co_return;
    // The goal is read once, which works because the toad was made undraggable on its pad before
    // this started.
    BounceMove walk{wc->transform()->position(), toad->transform()->position() - kRight * kWalkUpDistance, kRight,
                    _wbnLerpBounce, 3, 1 / kWalkUpSeconds};
    wc->PlayAnimation(WumbelinAnimations::WALK_PROFILE, true);
    // Places first, then waits, then advances, so the creature stands at t = 0 in the first frame
    // and at the very end when the loop leaves.
    while (!walk.Place(*wc->transform())) {
        co_await NextFrame();
        if (!(toad = toadRef.get()) || !(wc = wcRef.get())) co_return;
        walk.Advance();
    }
    toad->SetRidingWumbelin(wc);
    BounceMove jump{wc->transform()->position(),
                    PointPosition(toad->_wbnLandingPointRight, toad->transform()->position()), kUp, _wbnJumpBounce, 1,
                    kJumpSpeed};
    wc->PlayAnimation(WumbelinAnimations::JUMP, false);
    while (!jump.Place(*wc->transform())) {
        co_await NextFrame();
        if (!(toad = toadRef.get()) || !(wc = wcRef.get())) co_return;
        jump.Advance();
    }
    wc->PlayAnimation(WumbelinAnimations::FRONT34, false);
    // The crossing starts once the rider has landed. The stuck check comes after it, as it asks
    // about the state the start of navigation leaves.
    ToadsTileMovementController::StartGridNavigation(toad, 0, row);
    LogHopOn(*toad, *wc, row);
    if (toad->AmIStuck()) LogStuckAtStart(*toad, *wc, row);
}

void ToadsController::LogHopOn(ToadController& toad, WumbelinController& wc, int row) {
    Record(WBNLogEventType::WUMBELIN_HOP_ON_TOAD)
        .Set("toadObjectID", toad.ToTraceHavenObjectID())
        .Set("toadInstanceID", toad.TimesUsed())
        .Location(LocationCode(0, row))
        .Set("lilypadObjectID", GetLilypadObjectID(0, row))
        .Creature(wc)
        .Cohort(wc)
        .Send();
}

// Here objectID names the toad, so the creature's details go under their own wumbelin keys. The
// creature must have data, because the pointer is dereferenced unchecked.
void ToadsController::LogStuckAtStart(ToadController& toad, WumbelinController& wc, int row) {
    const Wumbelin& w = *wc.Data();
    Record(WBNLogEventType::OBJECT_STUCK)
        .Set("objectID", toad.ToTraceHavenObjectID())
        .PreviousLocation(WBNLogLocation::PUZZLE_START_AREA)
        .Location(LocationCode(0, row))
        .Set("instanceID", toad.TimesUsed())
        .Set("wumbelinObjectID", w.ToTraceHavenString())
        .Set("wumbelinInstanceID", Wumbelin::CountDuplicates(w, _wumbelins))
        .Set("wumbelinCohortID", w.GetCohortID())
        .Set("lilypadObjectID", GetLilypadObjectID(0, row))
        .Send();
}

// ---- Getting off at the far shore ----

void ToadsController::DismountWumbelin(ToadController* toad, std::function<void()> callbackAfterDismount) {
    // Without a controller there is nobody to animate the jump, so the callback runs at once and
    // the caller can carry on.
    if (ToadsController* c = Instance())
        c->DoDismountWumbelin(toad, std::move(callbackAfterDismount));
    else if (callbackAfterDismount)
        callbackAfterDismount();
}

void ToadsController::DoDismountWumbelin(ToadController* toad, std::function<void()> callbackAfterDismount) {
    WumbelinController* wc = toad ? toad->RidingWumbelin() : nullptr;
    if (!wc) {
        if (callbackAfterDismount) callbackAfterDismount();
        return;
    }
    // Detached before the jump starts, so a second call for this toad finds no rider and just runs
    // its callback.
    toad->RemoveRidingWumbelin();
    const int code = LocationCode(toad->CurrentTile());
    Record(WBNLogEventType::OBJECT_MOVE_ACCEPTED)
        .Creature(*wc)
        .Set("toadObjectID", toad->ToTraceHavenObjectID())
        .Set("toadInstanceID", toad->TimesUsed())
        .PreviousLocation(code)
        .Location(WBNLogLocation::PUZZLE_EXIT_AREA)
        .Set("location2", code)
        .Send();
    // While in the air the creature belongs neither to the toad nor to a destination group; this
    // list keeps track of it until it lands.
    dismounting_.push_back(wc);
    StartCoroutine(Dismount(toad, wc, std::move(callbackAfterDismount)));
}

Routine ToadsController::Dismount(Ref<ToadController> toad, Ref<WumbelinController> wcRef,
                                  std::function<void()> callbackAfterDismount) {
    WumbelinController* wc = wcRef.get();
    if (!wc) co_return;
    const Vector3 start = wc->transform()->position();
    // The landing point is read once, so the toad may move or vanish during the jump. Without a
    // toad or a jump-off point the creature hops on the spot.
    BounceMove jump{start, toad ? PointPosition(toad->_wbnJumpOffPoint, start) : start, kUp, _wbnJumpBounce, 1,
                    kJumpSpeed};
    wc->PlayAnimation(WumbelinAnimations::JUMP, false);
    while (!jump.Place(*wc->transform())) {
        co_await NextFrame();
        if (!(wc = wcRef.get())) co_return;
        jump.Advance();
    }
    // Taken off the list before the callback, so that code run from there no longer finds this
    // creature among those still jumping.
    dismounting_.erase(std::remove(dismounting_.begin(), dismounting_.end(), wcRef), dismounting_.end());
    if (callbackAfterDismount) callbackAfterDismount();
    PlayWumbelinCheer(Random::Range(0, 100) > kCheerSoundAbove);
    // Leaves the waiting group before it is given a place in another one.
    if (DestinationGroup* intro = _introDestinationGroup.get()) intro->Remove(wc);
    // Once the others are on their way out, a latecomer goes with them.
    DestinationGroup* group = _puzzleDone ? _wbnOffScreenDestinationGroup.get() : _wbnExitDestinationGroup.get();
    if (!group) co_return;
    group->AddToNextAvailable(wc);
    group->OneWumbelinMoveIntoPosition(wc, -1);
}

// ---- Crabs ----

void ToadsController::AddCrabToAvailable(CrabController* crab) {
    // Joins at the back while AddCrabToGrid takes from the front, so returning crabs wait their
    // turn.
    if (ToadsController* c = Instance()) c->_availableCrabs.push_back(crab);
}

// Brings up at most one crab per call, when one is due and movement is allowed. If no crab is
// available the due time stays as it is, so the next crab to return can come up on the following
// call.
void ToadsController::AddCrabToGrid() {
    const int level = CurrentLevel();
    if (level != 2 && level != 3) return;
    if (Time::time <= _nextCrabTime || !ToadsFairyModeController::CanMove()) return;
    // Drops references to destroyed crabs, so the front one can be used below without a null
    // check.
    _availableCrabs.erase(std::remove_if(_availableCrabs.begin(), _availableCrabs.end(),
                                         [](const Ref<CrabController>& c) { return !c; }),
                          _availableCrabs.end());
    if (_availableCrabs.empty() || _crabStartLocations.empty()) return;
    Ref<CrabController> crabRef = _availableCrabs.front();
    _availableCrabs.erase(_availableCrabs.begin());
    const int points = level == 3 ? CRAB_START_PTS_LVL_3 : CRAB_START_PTS_LVL_2;
    // Authored grids leave as many entry cells as the level cycles through; fewer still cycle.
    int k = _crabPathCount % points;
    // With 3 points but 2 entry cells, path counts 0 to 5 give cells 0, 1, 0, 0, 1, 0. The
    // emptiness check above also prevents a division by zero here.
    if (k >= static_cast<int>(_crabStartLocations.size())) k %= static_cast<int>(_crabStartLocations.size());
    const GridCell entry = _crabStartLocations[static_cast<std::size_t>(k)];
    ++_crabPathCount;
    CrabController* crab = crabRef.get();
    const Vector2 at = GetTileWorldPosition(entry);
    crab->transform()->SetPosition({at.x, at.y, 0});
    // Navigation and the record wait until the crab has emerged. The callback holds a Ref and a
    // copy of the cell, because the crab may be gone by then and the locals will be.
    crab->PlayEmerge([this, crabRef, entry] {
        CrabController* c = crabRef.get();
        if (!c) return;
        ToadsTileMovementController::StartGridNavigation(c, entry.x, 0);
        const std::string id = c->ToTraceHavenObjectID();
        // Counted per object ID, so the first crab with a given ID gets 1.
        c->instanceID = ++_crabInstancesCounts[id];
        Record(WBNLogEventType::CRAB_START)
            .Set("objectID", id)
            .Set("instanceID", c->instanceID)
            .Location(entry.x + 1)
            .Set("lilypadObjectID", GetLilypadObjectID(entry.x, 0))
            .Set("activeObjects", ToadsTileMovementController::ActiveCount())
            .Send();
    });
    const float delay = level == 3 ? CRAB_ADD_DELAY_LVL_3 : CRAB_ADD_DELAY_LVL_2;
    // Counted from the start of this crab's emerging, not from its end, with up to two seconds
    // either way.
    _nextCrabTime = Time::time + delay + Random::Range(-2.0f, 2.0f);
}

}  // namespace wbn
