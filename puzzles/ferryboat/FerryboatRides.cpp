// The Ferryboat's rejections: the captain's reject and eject, the seat's throw,
// and the creature's ride back to the dock: onto the dock, into the water and
// round by the shore, or into the water and out again on the captain's line.
#include "actors/DestinationGroup.h"
#include "actors/SortedEntityAnimationController.h"
#include "actors/WumbelinController.h"
#include "actors/WumbelinSoundController.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "platform/tweens/Tween.h"
#include "puzzles/ferryboat/BoatConfiguration.h"
#include "puzzles/ferryboat/FerryboatController.h"

namespace wbn {

using namespace platform;

namespace {

const char* RideName(ferryboat::IncorrectSequenceType ride) {
    // Completes the log line in PlayIncorrectSequence, as in "the WATER ride"; the fallback gives
    // "a ride".
    switch (ride) {
        case ferryboat::IncorrectSequenceType::WATER: return "the WATER";
        case ferryboat::IncorrectSequenceType::DOCK: return "the DOCK";
        case ferryboat::IncorrectSequenceType::FISHING: return "the FISHING";
    }
    return "a";
}

TweenOptions Timed(float seconds, EaseType ease, std::function<void()> onComplete) {
    TweenOptions o;
    o.time = seconds;
    o.ease = ease;
    o.onComplete = std::move(onComplete);
    return o;
}

}  // namespace

// ---- The choice of ride ----

void FerryboatController::PlayIncorrectSequence() {
    // Set before the captain is asked for anything. From here DoTimeout stays quiet and
    // BeginExitSequence puts off the departure until IncorrectSequenceComplete clears it.
    _rejectionInProgress = true;
    DestinationGroup* intro = _introDestinationGroup.get();
    // Without an intro group no slot counts as taken, so both water rides remain possible.
    auto taken = [intro](int slot) { return intro && intro->SlotIsOccupied(slot); };
    // A ride can land if its own slot or the shared one is free. With 18 and 19 taken and 17 free,
    // the water ride is ruled out and fishing is still allowed.
    const bool waterCanLand = !(taken(WATER_LANDING_SLOT) && taken(SHARED_LANDING_SLOT));
    const bool fishingCanLand = !(taken(FISHING_LANDING_SLOT) && taken(SHARED_LANDING_SLOT));
    _currentIncorrectSequenceType =
        ferryboat::ChooseRide([] { return Random::Range(0, 10); }, waterCanLand, fishingCanLand);
    Log::Info("The Ferryboat's captain throws a creature off seat " + std::to_string(_incorrectSeatIndex) + ": " +
              RideName(_currentIncorrectSequenceType) + " ride");
    if (CaptainAnimationController* captain = CaptainCutsIn())
        captain->PlayAnimationOfType(AnimationType::REJECT, [this] { OnRejectDone(); });
    else
        OnRejectDone();
}

void FerryboatController::OnRejectDone() {
    // The reject and the eject are two animations in a row. The throw hangs on the eject's first
    // callback, and without a captain it follows at once.
    if (CaptainAnimationController* captain = _captain.get())
        captain->PlayEjectAnimation([this] { DoWumbelinEject(); }, nullptr);
    else
        DoWumbelinEject();
}

void FerryboatController::DoWumbelinEject() {
    WumbelinController* wc = _incorrectWumbelin.get();
    DestinationGroup* seats = Seats();
    // An eject moment with nobody (left) in the seat to throw.
    if (!wc || !_rejectionInProgress || !seats || !seats->Contains(wc)) return;
    if (BoatConfiguration* boat = _boatConfiguration.get())
        boat->PlayEjectAnimation(_incorrectSeatIndex, _currentIncorrectSequenceType == IncorrectSequenceType::WATER);
    // From here until it joins the intro group again, the creature is in no group. EnableDragging
    // does not reach it, and CollectLostIds has to add it by way of _incorrectWumbelin.
    seats->Remove(wc);
    // If the thrown creature was the only one aboard, the arrow goes off now rather than at the
    // end of the ride.
    UpdateLeaveArrow();
    FlyUp();
}

void FerryboatController::FlyUp() {
    WumbelinController* wc = _incorrectWumbelin.get();
    if (!wc) return;
    wc->ShowSingleFrame(WumbelinAnimations::FLY);
    wc->SetSortingLayer(WumbelinController::DRAG_LAYER_NAME, false);
    const Vector3 at = wc->transform()->position();
    // From (200, 300) the fishing ride ends its climb at (1200, 1836) after 1.25 seconds; the
    // other two go straight up to (200, 1836) in 1 second.
    if (_currentIncorrectSequenceType == IncorrectSequenceType::FISHING) {
        wc->transform()->localRotation = FISHING_TILT;
        Tween::MoveTo(wc->gameObject(), at + Vector3(FISHING_FLY_RIGHT, FLY_UP_HEIGHT, 0),
                      Timed(FISHING_FLY_UP_TIME, EaseType::EaseOutExpo, [this] { FlyUpDone(); }));
    } else {
        Tween::MoveTo(wc->gameObject(), at + Vector3(0, FLY_UP_HEIGHT, 0),
                      Timed(FLY_UP_TIME, EaseType::EaseOutExpo, [this] { FlyUpDone(); }));
    }
}

void FerryboatController::FlyUpDone() {
    // The ride was fixed before the throw, so this only branches to the second half that matches
    // the way the creature flew up.
    switch (_currentIncorrectSequenceType) {
        case IncorrectSequenceType::WATER: FallIntoWater(); return;
        case IncorrectSequenceType::DOCK: FallOntoDock(); return;
        case IncorrectSequenceType::FISHING: DoFishingSequence(); return;
    }
}

// ---- Landing slots ----

int FerryboatController::CustomOrder(int slot) const {
    const DestinationGroup* intro = _introDestinationGroup.get();
    const DestinationGroup::Slot* s = intro ? intro->SlotAtIndex(slot) : nullptr;
    // A slot that does not exist, including -1, gives order 0.
    return s ? s->customSortOrder : 0;
}

int FerryboatController::LandingSlot(int first) const {
    DestinationGroup* intro = _introDestinationGroup.get();
    // A result of -1 means that there is no intro group or no open slot in it. JoinIntroSlot and
    // FallIntoWaterDone then fall back on AddToNextAvailable.
    if (!intro) return -1;
    if (!intro->SlotIsOccupied(first)) return first;
    if (!intro->SlotIsOccupied(SHARED_LANDING_SLOT)) return SHARED_LANDING_SLOT;
    // Both were free when the ride was chosen, and nobody moves during a ride; a scene with fewer
    // slots still lands the creature somewhere free rather than on someone.
    const std::vector<int> open = intro->GetOpenSlotIndices();
    return open.empty() ? -1 : open[static_cast<std::size_t>(Random::Range(0, static_cast<int>(open.size())))];
}

void FerryboatController::JoinIntroSlot(WumbelinController& wc, int slot) {
    DestinationGroup* intro = _introDestinationGroup.get();
    if (!intro) return;
    if (slot < 0)
        intro->AddToNextAvailable(&wc);
    else
        intro->AddToSlot(&wc, slot);
    wc.ReturnToDefaultSortLayer();
    // The index is read back from the group, because with a negative slot the group itself picked
    // the place.
    wc.SetSortingOrder(CustomOrder(intro->GetIndexOfController(&wc)), true);
}

// ---- DOCK: onto the dock ----

void FerryboatController::FallOntoDock() {
    WumbelinController* wc = _incorrectWumbelin.get();
    DestinationGroup* intro = _introDestinationGroup.get();
    if (!wc || !intro) return;
    // The slot is claimed before the fall, since both the sorting order and the point to fall to
    // come from it.
    intro->AddToRandomAvailable(wc);
    wc->ReturnToDefaultSortLayer();
    const int slot = intro->GetIndexOfController(wc);
    wc->SetSortingOrder(CustomOrder(slot), true);
    const Vector3 marker = intro->GetSlotPosition(slot);
    // Starts the fall straight above the slot: for a marker at y 100 the creature drops from 1636.
    // It keeps its own z until the tween moves it to the marker.
    wc->transform()->SetPosition(Vector3(marker.x, marker.y + FLY_UP_HEIGHT, wc->transform()->position().z));
    Tween::MoveTo(wc->gameObject(), marker, Timed(FALL_TIME, EaseType::EaseInExpo, [this] { FallOntoDockComplete(); }));
}

// The dock ride and the fishing ride share this ending, as both creatures arrive in an intro slot
// through the air.
void FerryboatController::FallOntoDockComplete() { StartCoroutine(SitOnButt()); }

Routine FerryboatController::SitOnButt() {
    // Held as a reference of its own and checked again after the wait, because the creature may be
    // gone by then.
    Ref<WumbelinController> wc = _incorrectWumbelin;
    DepthSortAllWumbelinsOnDock();
    if (WumbelinController* w = wc.get()) {
        // Undoes the hang of the fishing ride; after a dock ride there was no tilt to undo.
        w->transform()->localRotation = 0;
        w->PlayAnimation(WumbelinAnimations::FALL_ON_BUTT, false);
        WumbelinSoundController::PlaySound(w, WumbelinSound::Ouch);
    }
    co_await Seconds(SIT_ON_BUTT_TIME);
    if (WumbelinController* w = wc.get()) w->PlayAnimation(WumbelinAnimations::FRONT34, false);
    // Has to come before IncorrectSequenceComplete, which turns dragging off again when a
    // departure is waiting. The other way round, the creatures could be dragged while the boat
    // leaves.
    EnableDragging(true);
    IncorrectSequenceComplete();
    if (WumbelinController* w = wc.get()) w->IdleAllowed(true);
    _incorrectWumbelin.reset();
}

// ---- WATER: into the water, out by the shore ----

void FerryboatController::FallIntoWater() {
    WumbelinController* wc = _incorrectWumbelin.get();
    if (!wc) return;
    // Without a splash object the creature falls back to the spot it had flown up to.
    const Vector3 splash = _splashAnimation ? _splashAnimation->transform()->position() : wc->transform()->position();
    wc->transform()->SetPosition(Vector3(splash.x, splash.y + FLY_UP_HEIGHT, wc->transform()->position().z));
    // Flipped in y so that it dives head first; FallIntoWaterDone turns it upright again.
    wc->transform()->localScale = Vector3(1, -1, 1);
    Tween::MoveTo(wc->gameObject(), splash, Timed(FALL_TIME, EaseType::EaseInExpo, [this] { FallIntoWaterDone(); }));
}

void FerryboatController::FallIntoWaterDone() {
    WumbelinController* wc = _incorrectWumbelin.get();
    if (!wc) return;
    // The creature waits at the spawn point while the splash plays, and OnSplashDone then puts it
    // on the shore.
    wc->transform()->SetPosition(PointOf(_wumbelinSpawnPoint));
    if (DestinationGroup* intro = _introDestinationGroup.get()) {
        // The landing slot is claimed already at the splash, well before the creature walks to it,
        // so that it counts as standing on the dock from now on.
        const int slot = LandingSlot(WATER_LANDING_SLOT);
        if (slot < 0)
            intro->AddToNextAvailable(wc);
        else
            intro->AddToSlot(wc, slot);
    }
    DoSplashAnimation();
    if (CaptainAnimationController* captain = CaptainCutsIn())
        captain->PlayAnimationOfType(AnimationType::SPLASH, nullptr);
    wc->transform()->localScale = Vector3(1, 1, 1);
}

void FerryboatController::DoSplashAnimation() {
    if (SortedEntityAnimationController* splash = _splashAnimation.get())
        splash->GoToAndPlay("splash", "splash_end", false, [this] { OnSplashDone(); });
    else
        OnSplashDone();
}

void FerryboatController::OnSplashDone() {
    WumbelinController* wc = _incorrectWumbelin.get();
    if (!wc) return;
    wc->transform()->SetPosition(PointOf(_shorePoint));
    WalkOffscreen();
}

void FerryboatController::WalkOffscreen() {
    WumbelinController* wc = _incorrectWumbelin.get();
    if (!wc) return;
    // Subscribed before the walk starts, so that its end cannot be missed.
    walkBackToken_ = wc->wumbelinTweenComplete.Add([this] { WalkOffscreenDone(); });
    wc->TweenAlongPath({PointOf(_shorePoint), PointOf(_exitPoint)}, -1, -1);
}

void FerryboatController::WalkOffscreenDone() {
    WumbelinController* wc = _incorrectWumbelin.get();
    if (!wc) return;
    // The walk into the dock slot ends with the same event. Left in place, this handler would run
    // a second time and start the return over again.
    wc->wumbelinTweenComplete.Remove(walkBackToken_);
    wc->transform()->SetPosition(PointOf(_wumbelinSpawnPoint));
    wc->ReturnToDefaultSortLayer();
    Ref<WumbelinController> walker = wc;
    if (DestinationGroup* intro = _introDestinationGroup.get()) {
        // Not picked up on its way: a creature let go on a seat would walk on to its dock slot.
        walkBackToken_ = wc->wumbelinTweenComplete.Add([this, walker] {
            if (WumbelinController* w = walker.get()) {
                w->wumbelinTweenComplete.Remove(walkBackToken_);
                // Takes the current setting rather than true, because a departure may have turned
                // dragging off while the creature was walking.
                w->Draggable(draggingOn_);
            }
        });
        // If the move did not start, no end is to be expected, so the handler is taken off again.
        if (!intro->OneWumbelinMoveIntoPosition(wc, -1)) wc->wumbelinTweenComplete.Remove(walkBackToken_);
    }
    EnableDragging(true);
    // The creature is already in the intro group, so EnableDragging has just made it draggable
    // too. This takes that back for as long as it walks, and the handler above restores it.
    if (wc->Walking()) wc->Draggable(false);
    IncorrectSequenceComplete();
    wc->IdleAllowed(true);
    _incorrectWumbelin.reset();
}

// ---- FISHING: flung into the water, fished out by the captain ----

void FerryboatController::DoFishingSequence() {
    WumbelinController* wc = _incorrectWumbelin.get();
    if (!wc) return;
    // Hangs the creature as if on the line and puts it where the captain's pull begins. SitOnButt
    // sets the rotation back to 0.
    wc->transform()->localRotation = FISHING_HANG;
    wc->transform()->SetPosition(PointOf(_fishingStartPoint));
    if (CaptainAnimationController* captain = CaptainCutsIn())
        captain->PlayFishOutAnimation([this] { BeginWumbelinFishOut(); }, nullptr);
    else
        BeginWumbelinFishOut();
}

void FerryboatController::BeginWumbelinFishOut() {
    WumbelinController* wc = _incorrectWumbelin.get();
    DestinationGroup* intro = _introDestinationGroup.get();
    // A fling moment with nobody (left) on the line.
    if (!wc || !_rejectionInProgress || (intro && intro->Contains(wc))) return;
    // Joins its slot first, because the flight path below ends at the position of the slot it was
    // given.
    JoinIntroSlot(*wc, LandingSlot(FISHING_LANDING_SLOT));
    // Without an intro group the flight ends at the middle point instead.
    const Vector3 slot = intro ? intro->GetSlotPosition(intro->GetIndexOfController(wc)) : PointOf(_fishingMidPoint);
    Tween::MoveAlongPath(wc->gameObject(), {PointOf(_fishingStartPoint), PointOf(_fishingMidPoint), slot},
                         Timed(FISH_OUT_FLIGHT_TIME, EaseType::EaseInCirc, [this] { FallOntoDockComplete(); }));
}

// ---- The end of a rejection ----

void FerryboatController::IncorrectSequenceComplete() {
    // Cleared first, because BeginExitSequence returns at once while a rejection is running.
    _rejectionInProgress = false;
    // In the usual case nobody has pressed the arrow, and play goes on with the dragging that the
    // caller has just turned back on.
    if (!Leaving()) return;
    if (FilledSeats() == 0 && !Exited()) {
        // The arrow was pressed while the thrown creature still filled the boat's only seat; with
        // nobody left aboard the boat would sail empty and leave the whole party behind.
        Log::Info("The Ferryboat's departure is called off: the ejection left the boat empty");
        // Takes back the press, so that the puzzle continues; the arrow stays off until somebody
        // is seated again.
        _wumbelinsLeaving = false;
        UpdateLeaveArrow();
        return;
    }
    EnableDragging(false);
    // Carries out the departure that was put off when the arrow was pressed during the ride. The
    // thrown creature is in the intro group by now if there is one, so it is counted among those
    // left behind.
    BeginExitSequence();
}

}  // namespace wbn
