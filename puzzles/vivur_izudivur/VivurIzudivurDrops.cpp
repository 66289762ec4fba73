// Vivur Izudivur's drags: lifting a creature, letting it go on a door (judged
// by the door rules), on the staging area or on nothing; the walk inside an
// admitting door; the fall from a refusing one and the day it costs; and the
// records each step writes.
#include <algorithm>

#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "actors/WumbelinController.h"
#include "actors/WumbelinSoundController.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "puzzles/vivur_izudivur/ClockController.h"
#include "puzzles/vivur_izudivur/DoorAnimationController.h"
#include "puzzles/vivur_izudivur/DoorController.h"
#include "puzzles/vivur_izudivur/SquirrelController.h"
#include "puzzles/vivur_izudivur/VivurIzudivurController.h"
#include "shell/MusicController.h"

namespace wbn {

using namespace platform;

namespace {

constexpr int kStartArea = static_cast<int>(WBNLogLocation::PUZZLE_START_AREA);
constexpr int kBarredDoor = static_cast<int>(WBNLogLocation::BARRED_DOOR);

int LocationOf(const WumbelinController& view) { return static_cast<int>(view.LastKnownLocation()); }

void StopMusic() {
    if (MusicController* music = MusicController::Instance()) music->StopMusic();
}

}  // namespace

// ---- Location keys ----

void VivurIzudivurController::AddLocationKeys(PuzzleRecord& record, int location, const char* key,
                                              const char* barredKey) const {
    // The start area is ruled out first, so its value is never taken for a door's number.
    const bool barred = location != kStartArea &&
                        std::find(_barredDoorNumbers.begin(), _barredDoorNumbers.end(), location) !=
                            _barredDoorNumbers.end();
    if (!barred) {
        record.Set(key, location);
        return;
    }
    // A barred door is reported in two keys. If 7 is in the barred list, "location" gets the
    // general barred-door value and "barredDoor" gets 7; an open door 7 would simply give
    // "location" 7.
    record.Set(key, kBarredDoor).Set(barredKey, location);
}

// ---- Pick-up ----

void VivurIzudivurController::OnWumbelinPickedUp(WumbelinController* view) {
    LiftView(*view, PICKUP_SORTING_ORDER);
    // A creature being looked at in a doorway goes back in before the drag begins.
    if (DoorGridController* doors = _doors.get()) doors->PutAwayAllInspectedWumbelins();
    PuzzleRecord record = Record(WBNLogEventType::LIFT_OBJECT);
    record.Creature(*view).Cohort(*view).Position(*view);
    // The location changes on release, so here it still names the place the creature is lifted
    // from.
    AddLocationKeys(record, LocationOf(*view), "location", "barredDoor");
    record.Send();
}

// ---- Release ----

void VivurIzudivurController::OnWumbelinDropped(WumbelinController* view, DropTargetController* target) {
    PuzzleRecord drop = Record(WBNLogEventType::DROP_OBJECT);
    drop.Creature(*view).Cohort(*view).Position(*view);
    // Must be read first: both the door and the staging branch below overwrite the creature's
    // location.
    AddLocationKeys(drop, LocationOf(*view), "previousLocation", "previousBarredDoor");
    // The target may sit on a child of the door, so the door is looked for among its parents.
    DoorController* door = target ? target->GetComponentInParent<DoorController>() : nullptr;
    if (door) {
        DropOnDoor(view, *door, drop);
        return;
    }
    if (target && target->gameObject()->name == STAGING_AREA_NAME) {
        view->ReturnToDefaultSortLayer();
        if (DestinationGroup* main = _mainDestinationGroup.get()) main->DepthSortOccupants();
        view->PlayAnimation(WumbelinAnimations::FRONT34, false);
        view->SetOrientation(Orient::RIGHT);
        // It no longer lies below a door, so a later fall there must not push it aside.
        RemoveFromUnderDoorsData(view);
        view->LastKnownLocation(WBNLogLocation::PUZZLE_START_AREA);
    } else if (!target) {
        // Let go over nothing, the creature goes home and its location stays, so the record shows
        // the same place before and after.
        view->SendBackHome();
        SettleView(*view);
        view->SetOrientation(Orient::RIGHT);
    }
    // Filled in after the branches, so that a drop on the staging area reports the new place.
    AddLocationKeys(drop, LocationOf(*view), "location", "barredDoor");
    drop.Send();
}

// Puts the creature on the mat, records the drop and then takes one of three ways: barred,
// admitted or refused. The last two run as routines that read the creature and the door from
// _animatingWumbelin and _animatingDoor. There is one such pair, so dragging has to stay off until
// the sequence has emptied it.
void VivurIzudivurController::DropOnDoor(WumbelinController* view, DoorController& door, PuzzleRecord& drop) {
    const Vector2 mat = door.GetDoormatPosition();
    view->transform()->SetPosition({mat.x, mat.y, view->transform()->position().z});
    view->PlayAnimation(WumbelinAnimations::FRONT34, false);
    view->IdleAllowed(false);
    EnableDragging(false);
    _animatingWumbelin = view;
    _animatingDoor = &door;
    RemoveFromUnderDoorsData(view);
    const int location = _doors ? _doors->GetTraceHavenLocationForDoor(door) : 0;
    view->LastKnownLocation(static_cast<WBNLogLocation>(location));
    AddLocationKeys(drop, location, "location", "barredDoor");
    // Sent before the decision, so the drop precedes its outcome in the log. DecisionRecord still
    // reads from the record afterwards.
    drop.Send();

    if (door.DoorIsBarred()) {
        // A barred door takes nobody and costs nothing: the creature waits on its mat.
        view->ReturnToDefaultSortLayer();
        view->ReturnToDefaultSortOrder();
        // Both are emptied before dragging returns; otherwise DropInProgress() would go on
        // reporting a drop.
        _animatingWumbelin.reset();
        _animatingDoor.reset();
        EnableDragging(true);
        return;
    }
    if (_doors && _doors->CanWumbelinEnterDoor(*view, door)) {
        EnableLeaveArrow(true);
        // Leaves the waiting group now, not after the walk. GuestCount counts it from here, and
        // WalkInsideDoor can tell the last creature by the empty group.
        if (DestinationGroup* main = _mainDestinationGroup.get()) main->Remove(view);
        StartCoroutine(AcceptSequence(DecisionRecord(WBNLogEventType::OBJECT_MOVE_ACCEPTED, *view, drop, location)));
        return;
    }
    // The record names the start area, since a refused creature does not stay at the door.
    PuzzleRecord rejected = DecisionRecord(WBNLogEventType::OBJECT_MOVE_REJECTED, *view, drop, kStartArea);
    // The reason is taken right after the check that refused, not after the delay in
    // RejectSequence.
    rejected.Reason(_doors ? _doors->GetTraceHavenMismatchString() : "Mismatch");
    StartCoroutine(RejectSequence(std::move(rejected)));
}

PuzzleRecord VivurIzudivurController::DecisionRecord(WBNLogEventType type, const WumbelinController& view,
                                                     const PuzzleRecord& drop, int location) const {
    PuzzleRecord record = Record(type);
    record.Creature(view);
    const WBNLogData& data = drop.data();
    // The earlier place is copied from the drop because the creature's own location already names
    // the new door. "previousBarredDoor" is there only if it came from a barred door, so a missing
    // key is skipped.
    for (const char* key : {"previousLocation", "previousBarredDoor"})
        if (const std::string* value = data.eventData.Get(key)) record.Set(key, *value);
    record.Location(location).Cohort(view);
    return record;
}

// ---- Admitted: the door opens and the creature walks in ----

Routine VivurIzudivurController::AcceptSequence(PuzzleRecord record) {
    co_await Seconds(DECISION_DELAY);
    record.Send();
    // An admission can settle values of the rule, so the solution is compared and, if changed,
    // written again after the decision.
    LogRefreshSolution();
    DoorController* door = _animatingDoor.get();
    // The door may have gone during the wait.
    if (!door) co_return;
    // A door opened by an earlier guest needs no clip and no sound; the creature walks straight
    // in.
    if (door->doorIsOpen) {
        StartCoroutine(WalkInsideDoor());
        co_return;
    }
    door->ShowInterior();
    if (DoorAnimationController* clip = door->doorAnimation())
        clip->PlayDoorOpen([this] { OnDoorOpenComplete(); });
    else
        OnDoorOpenComplete();
    PlayOneShot(std::string(DOOR_SOUND) + std::to_string(Random::Range(1, 3)));
}

void VivurIzudivurController::OnDoorOpenComplete() {
    DoorController* door = _animatingDoor.get();
    if (!door) return;
    // Remembered on the door: the next guest skips the opening, and WalkInsideDoor checks it when
    // someone enters the door below.
    door->doorIsOpen = true;
    StartCoroutine(WalkInsideDoor());
}

Routine VivurIzudivurController::WalkInsideDoor() {
    // Own references, because the shared pair is emptied before the masks are switched off at the
    // end.
    Ref<WumbelinController> walker = _animatingWumbelin;
    Ref<DoorController> door = _animatingDoor;
    WumbelinController* view = walker.get();
    if (!view || !door) co_return;
    DestinationGroup* main = _mainDestinationGroup.get();
    // The creature left the group when it was dropped, so an empty group means that this is the
    // last one to go in.
    if (!main || main->CountFilledSlots() == 0) WumbelinSoundController::PlaySound(view, WumbelinSound::Hurray);
    // Must come before the slot index and the target position are asked for, as both depend on the
    // creature's place in the door.
    door->AddWumbelinToDoor(view);
    const int slotIndex = door->GetIndexOfWumbelin(view);
    Vector3 start = view->transform()->position();
    const float startingZ = start.z;
    const Vector3 target = door->GetTargetPositionOfWumbelin(view);
    Vector3 end{target.x, target.y, start.z};
    // The walk swings out to the side before it reaches the slot. For a slot at (200, 100) the
    // middle point is (240, 110), or (250, 110) at the hardest level.
    Vector3 mid{end.x + (_puzzleLevel >= HARDEST_LEVEL ? 50.0f : 40.0f), end.y + 10, start.z};
    // Changes the depth of the whole path and of the creature itself, so the tween neither starts
    // at nor drifts back to the old depth.
    const auto takeZ = [&](float z) {
        start.z = mid.z = end.z = z;
        view->transform()->SetPosition(start);
    };
    const bool sideMask = door->HasSideMask();
    if (sideMask) {
        door->MakeSideMaskActive(true);
        takeZ(door->GetSideMaskZ());
    }
    Ref<DoorController> above = _doors ? _doors->GetDoorAbove(*door) : nullptr;
    const bool lowerMask = above && above->doorIsOpen && above->HasLowerMask();
    if (lowerMask) {
        above->MakeLowerMaskActive(true);
        // If both masks are in use, this depth replaces the side mask's, because it is set last.
        takeZ(above->GetLowerMaskZ());
    }
    view->TweenAlongPath({mid, end}, slotIndex, WALK_IN_TIME);
    co_await Seconds(WALK_IN_LAYER_DELAY);
    // Checked again since either may have gone while the routine waited. The switch to the inside
    // layer comes 0.3 seconds into the one-second walk, so the creature starts out drawn in front.
    if (WumbelinController* w = walker.get(); w && door) {
        w->SetSortingLayer(INSIDE_SORTING_LAYER, true);
        w->SetSortingOrder(door->GetSortingOrderOfWumbelin(w) + 1, true);
    }
    // Together with the first wait this makes 1.1 seconds, so the one-second walk has ended before
    // the drop is closed.
    co_await Seconds(WALK_IN_SETTLE_DELAY);
    _animatingWumbelin.reset();
    _animatingDoor.reset();
    // When the party is leaving, BeginExitSequence has switched dragging off, and it must stay
    // off.
    if (!Leaving()) EnableDragging(true);
    // Nobody is waiting any more: the level is won, so the platforms go in, the music stops and
    // the squirrel plays its ending.
    if (main && main->CountFilledSlots() == 0) {
        if (_doors) _doors->RetractAllPlatforms(nullptr);
        StopMusic();
        if (SquirrelController* squirrel = _squirrel.get()) squirrel->PlayCompleteAnimation(_puzzleLevel, true, nullptr);
    }
    if (WumbelinController* w = walker.get()) {
        Vector3 at = w->transform()->position();
        // The mask's depth was for the walk only; the creature gets its old depth back before the
        // masks go off.
        at.z = startingZ;
        w->transform()->SetPosition(at);
    }
    if (sideMask && door) door->MakeSideMaskActive(false);
    if (lowerMask && above) above->MakeLowerMaskActive(false);
}

// ---- Refused: a unit of the day, and the fall ----

Routine VivurIzudivurController::RejectSequence(PuzzleRecord record) {
    Ref<WumbelinController> walker = _animatingWumbelin;
    Ref<DoorController> door = _animatingDoor;
    if (WumbelinController* view = walker.get()) view->ReturnToDefaultSortLayer();
    if (DestinationGroup* main = _mainDestinationGroup.get()) main->DepthSortOccupants();
    co_await Seconds(DECISION_DELAY);
    record.Send();
    // One refusal costs one unit and the day stops at 0. With a day of 8, the eighth refusal ends
    // it.
    _timeOfDay = std::max(0, _timeOfDay - 1);
    if (ClockController* clock = _clock.get()) clock->SetTime(_timeOfDay, true);
    if (_timeOfDay > 0) {
        PlayOneShot(CLOCK_TICK);
    } else {
        // This door keeps its platform for now, because the creature still has to fall from it.
        if (_doors) _doors->RetractAllPlatforms(door.get());
        PlayOneShot(CLOCK_END);
    }
    WumbelinController* view = walker.get();
    if (!door || !view) {
        // With no fall there is no callback either, so the end is called directly; otherwise
        // dragging or the leave arrow would never come on.
        OnRejectSequenceComplete();
        co_return;
    }
    door->PlayWumbelinFallDown(view, [this] { OnRejectSequenceComplete(); });
    MoveAsideUnderDoor(*door, view);
}

// Makes room below the door for the creature that has just been refused. If A, B and C fall in
// turn, A moves to near when B falls and B to far when C falls. When D falls, C takes far and B
// drops out of the slots but stays where it lies.
void VivurIzudivurController::MoveAsideUnderDoor(DoorController& door, WumbelinController* fallen) {
    // Doors of one hallway index share a pile at the hardest level, and doors of one column
    // elsewhere. An index of -1 has no pile, so nothing is moved.
    const int index = _puzzleLevel >= HARDEST_LEVEL ? door.hallwayIndex : door.columnIndex;
    if (index < 0 || index >= static_cast<int>(_underDoorsSpots.size())) return;
    UnderDoorSpots& spots = _underDoorsSpots[static_cast<std::size_t>(index)];
    // A creature that falls again onto its own place is not moved aside.
    if (WumbelinController* under = spots.under.get(); under && under != fallen) {
        const bool hard = _puzzleLevel >= HARDEST_LEVEL;
        const Vector3 at = under->transform()->position();
        Vector3 to;
        if (!spots.near) {
            spots.near = under;
            // From (500, 200) the first move leads to (400, 150), or to (400, 130) at the hardest
            // level. The far place is reached from the same point at (345, 215), or (400, 150).
            to = {at.x - 100, at.y - (hard ? 70.0f : 50.0f), at.z};
        } else {
            spots.far = under;
            to = hard ? Vector3{at.x - 100, at.y - 50, at.z} : Vector3{at.x - 155, at.y + 15, at.z};
        }
        Ref<WumbelinController> mover = under;
        // The handler needs its own token to remove itself, but Add returns the token only after
        // the handler is built. Both therefore share one holder, which is filled on the next line.
        auto token = std::make_shared<EventToken>(0);
        *token = under->wumbelinTweenComplete.Add([this, mover, token] {
            // Removed after its first run, so later tweens of this creature do not sort the group
            // again through this handler.
            if (WumbelinController* w = mover.get()) w->wumbelinTweenComplete.Remove(*token);
            OnWbnTweenDone();
        });
        under->TweenAlongPath({at, to}, -1, -1);
    }
    spots.under = fallen;
}

void VivurIzudivurController::OnRejectSequenceComplete() {
    Ref<DoorController> door = _animatingDoor;
    // Emptied before dragging comes back, so the next drop finds the pair free.
    _animatingWumbelin.reset();
    _animatingDoor.reset();
    if (_timeOfDay > 0) {
        // The platform returns only while there is day left; after the last refusal it stays in
        // like the others.
        if (door) door->ReextendPlatform();
        if (!Leaving()) EnableDragging(true);
    } else {
        // DropOnDoor switched inspection off together with dragging. At the end of the day only
        // inspection returns, so guests can still be looked at but nobody can be moved.
        if (_doors) _doors->SetInspectionEnabled(true);
        StopMusic();
        if (SquirrelController* squirrel = _squirrel.get())
            squirrel->PlayCompleteAnimation(_puzzleLevel, false, nullptr);
        // The day is over: without the arrow a day that ended before any admission would hold
        // the party here for good.
        EnableLeaveArrow(true);
    }
    // Each refusal takes one unit, so a day longer than 3 passes this value once and the narration
    // is not repeated.
    if (_timeOfDay == NARRATION_AT_TIME_LEFT) PlayNarrationPair();
}

// Picks one of two pairs by chance. The second line starts from the first one's end, so the two do
// not overlap.
void VivurIzudivurController::PlayNarrationPair() {
    const bool first = Random::Range(0, 2) == 0;
    const std::string one = std::string(NARRATION_FOLDER) + (first ? "ULEND3" : "ULEND5");
    const std::string two = std::string(NARRATION_FOLDER) + (first ? "ULEND4" : "ULEND6");
    PlaySecondaryAudioResource(one, [this, two] { PlaySecondaryAudioResource(two, nullptr); });
}

void VivurIzudivurController::PlayOneShot(const std::string& path) { PlaySecondaryAudioResource(path, nullptr); }

// ---- The solution record ----

void VivurIzudivurController::LogRefreshSolution() {
    std::map<std::string, std::string> now = BuildSolutionSet();
    // "Data4" is held at its start value because the barred doors do not change in play. The fresh
    // text serves only if no start data was stored.
    now["Data4"] = _solutionAttributes.count("Data4") ? _solutionAttributes["Data4"] : now["Data4"];
    // An admission that settles nothing new writes no record.
    if (now == _solutionAttributes) return;
    PuzzleRecord record = Record(WBNLogEventType::REFRESH_SOLUTION);
    for (const char* key : {"Data1", "Data2", "Data3", "Data4"}) record.Set(key, now[key]);
    record.Send();
    _solutionAttributes = std::move(now);
}

// ---- Leaving ----

void VivurIzudivurController::BeginExitSequence() {
    _exitMusicInProgress = true;
    // A walk or a fall may still be running; those sequences check Leaving() before they switch
    // dragging on again.
    EnableDragging(false);
    StopMusic();
    // Always the cue: with sound effects off it plays unheard and still ends on time.
    PlaySecondaryAudioResource(EXIT_CUE, [this] { ExitPuzzle(); });
}

// Gathers whoever still holds a slot in either group. That includes the fallen and those on a
// barred door's mat, since only an admission frees a slot.
std::vector<int> VivurIzudivurController::CollectLostIds() {
    std::vector<int> lost;
    for (DestinationGroup* g : {_introDestinationGroup.get(), _mainDestinationGroup.get()})
        if (g)
            for (int id : g->GetIdsForAll()) lost.push_back(id);
    return lost;
}

PuzzleExitValues VivurIzudivurController::ExitValues(const std::vector<int>& lostIds) {
    const int lost = static_cast<int>(lostIds.size());
    // The last value is true only if someone stays behind and the day is used up; leaving early
    // with day left does not count as that.
    return PuzzleExitValues::AfterMoving(_wumbelinCount, lost, lost > 0 && _timeOfDay <= 0);
}

// Over when everyone is inside or the day is spent. An empty party counts as over from the start,
// because 0 guests of 0 is enough.
bool VivurIzudivurController::PuzzleOver() const { return GuestCount() >= _wumbelinCount || _timeOfDay <= 0; }

PuzzleExitValues VivurIzudivurController::PracticeEndValues(bool) {
    // The values are the same whether or not the application is quitting.
    return PuzzleExitValues::PracticeEnd(_wumbelinCount, GuestCount(), _timeOfDay <= 0);
}

}  // namespace wbn
