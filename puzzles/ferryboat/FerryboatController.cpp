/*
 * Starts the level, gates dragging during the intro, and holds the seat helpers that the drag,
 * ride and departure code calls. MakePuzzleObjects picks the level's boat and with it the seat
 * group. OnStarted locks dragging, and PostStart begins the walk-in and the enter cue, whose
 * endings unlock it; _walkingIn and _introSFXPlaying let one ending wait for the other. Captain
 * animations that may interrupt the welcome reach him through CaptainCutsIn, so the welcome's
 * record is still sent. Seat numbers, slot indices and the order of the seat group's drop targets
 * must agree, since the helpers use one number for all three.
 */
#include "puzzles/ferryboat/FerryboatController.h"

#include <utility>

#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "actors/SortedEntityAnimationController.h"
#include "actors/WumbelinController.h"
#include "core/save/UserData.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "puzzles/ferryboat/BoatConfiguration.h"
#include "puzzles/ferryboat/BoatSpotMarker.h"
#include "shell/DataManager.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

namespace {

PuzzleFrameTable Table() {
    PuzzleFrameTable t;
    t.module = Module::Ferryboat;
    t.introWalkingWumbelins = FerryboatController::INTRO_WALKING_WUMBELINS;
    t.restrictsDrag = false;
    t.logIntroEnd = false;  // the intro ends with the captain's welcome
    t.baseStepFirst = true;
    return t;
}

}  // namespace

FerryboatController::FerryboatController() : PuzzleController(Table()) {}

// ---- Start ----

void FerryboatController::MakePuzzleObjects() {
    // Must be set before ChooseBoat, which uses it as the index into _boatConfigurations.
    _puzzleLevel = CurrentLevel();
    ChooseBoat();
    ListenToCaptain();
}

void FerryboatController::ChooseBoat() {
    // With three boats and level 1, only the boat at index 1 is active. Level 3 matches no index,
    // so all three are hidden and the error below follows.
    for (std::size_t i = 0; i < _boatConfigurations.size(); ++i)
        if (BoatConfiguration* boat = _boatConfigurations[i].get())
            boat->gameObject()->SetActive(static_cast<int>(i) == _puzzleLevel);
    if (_puzzleLevel < 0 || _puzzleLevel >= static_cast<int>(_boatConfigurations.size()) ||
        !_boatConfigurations[static_cast<std::size_t>(_puzzleLevel)]) {
        Log::Error("The Ferryboat has no boat for level " + std::to_string(_puzzleLevel) +
                   ": nobody can sit down");
        return;
    }
    BoatConfiguration* boat = _boatConfigurations[static_cast<std::size_t>(_puzzleLevel)].get();
    // Woken together once built and wired, as when the scene built them.
    if (boat->buildSeats) Engine::Require().BuildTogether(std::exchange(boat->buildSeats, nullptr));
    // Reached only for a level that has a boat. After the early return both references stay empty,
    // so Seats() is null and its callers have to check for it.
    _boatConfiguration = boat;
    _seatsDestinationGroup = _boatConfiguration->destinationGroup;
}

void FerryboatController::ListenToCaptain() {
    CaptainAnimationController* captain = _captain.get();
    if (!captain) return;
    // Kept apart from _captain so that OnDestroy removes the tokens from the captain they were
    // added to, even if _captain has been set to another since.
    listenedCaptain_ = captain;
    captionStartToken_ = captain->onSpokenTextStart.Add([this](const std::string& f) { OnShowCaption(f); });
    captionStopToken_ = captain->onSpokenTextStop.Add([this](const std::string& f) { OnHideCaption(f); });
}

void FerryboatController::SetUpView(WumbelinController& view) { view.SetSortingLayer(DEFAULT_SORTING_LAYER, true); }

void FerryboatController::OnStarted() {
    _walkingIn = true;
    EnableDragging(false);
}

Routine FerryboatController::PostStart() {
    WalkIn();
    if (DestinationGroup* intro = _introDestinationGroup.get())
        for (MultipartBodyController* body : intro->GetControllersForAll())
            body->PlayAnimation(WumbelinAnimations::FRONT34, false);
    SetUpWater();
    co_await EndOfFrame();
    co_await EndOfFrame();
    co_await ModuleControllerBase::PostStart();
    PlayIntroSequence();
    WritePuzzleStart();
    if (_wumbelins.empty()) {
        // Nobody came: nobody can ever sit down, so the arrow lets the player go on.
        Log::Warning("The Ferryboat has no Wumbelins to seat; the leave arrow goes on");
        EnableLeaveArrow(true);
    }
}

void FerryboatController::SetUpWater() {
    // The splash rests on its last frame until DoSplashAnimation plays it from its "splash" label.
    if (SortedEntityAnimationController* splash = _splashAnimation.get())
        if (MovieClip* clip = splash->Clip()) splash->SetFrameAndStop(clip->totalFrames());
    for (SortedEntityAnimationController* ripples : {_ripplesAnimation.get(), _backgroundRipplesAnimations.get()})
        if (ripples) ripples->SetFrameAndPlay(1);
}

std::vector<std::string> FerryboatController::PuzzleStartData() {
    return std::vector<std::string>(START_DATA_COUNT, ".");
}

// ---- Intro ----

void FerryboatController::OnIntroWalkEnded() {
    _walkingIn = false;
    // If the cue is still playing, dragging stays off here and OnIntroDone turns it on.
    if (!_introSFXPlaying) EnableDragging(true);
}

void FerryboatController::PlayIntroSequence() {
    if (!SoundEffectsOn()) {
        OnIntroDone();
        return;
    }
    // Set before the cue is requested, so that a callback arriving at once still finds the flag to
    // clear and cannot leave it stuck on.
    _introSFXPlaying = true;
    PlaySecondaryAudioResource(ENTER_CUE, [this] { OnIntroDone(); });
}

void FerryboatController::OnIntroDone() {
    _introSFXPlaying = false;
    // The mirror of OnIntroWalkEnded: while the party still walks, the walk's end turns dragging
    // on. The welcome does not wait for either and does not hold dragging back.
    if (!_walkingIn) EnableDragging(true);
    PlayWelcome();
}

void FerryboatController::PlayWelcome() {
    CaptainAnimationController* captain = _captain.get();
    if (!captain) return;
    DataManager* dm = DataManager::Instance();
    UserData* ud = dm ? dm->CurrentUserData() : nullptr;
    int index = -1;
    // Index 0 is asked for once per launch, and the flag is cleared as it is used. Without a
    // captain the method has already returned, so the flag is still set for a later visit.
    if (ud && ud->ferryboatFirstTimeThisLaunch) {
        index = 0;
        ud->ferryboatFirstTimeThisLaunch = false;
    }
    welcomePlaying_ = true;
    captain->PlayAnimationOfType(AnimationType::INTRO, [this] { WelcomeComplete(); }, index);
}

void FerryboatController::WelcomeComplete() {
    // The captain's callback and CaptainCutsIn can both arrive here for one welcome. The first
    // clears the flag and sends the record; the second does nothing.
    if (!welcomePlaying_) return;
    welcomePlaying_ = false;
    AnimationEndRecord().Send();
}

CaptainAnimationController* FerryboatController::CaptainCutsIn() {
    // The welcome's end never comes once another animation replaces it; its record still must.
    if (welcomePlaying_) WelcomeComplete();
    return _captain.get();
}

// ---- Timeout and captions ----

void FerryboatController::DoTimeout() {
    // His grumble would cut a rejection's or the departure's animation short, and their ends
    // (which give dragging back, or leave) would never come.
    if (_rejectionInProgress || Leaving() || Exited()) return;
    if (CaptainAnimationController* captain = CaptainCutsIn())
        captain->PlayAnimationOfType(AnimationType::WAITING, nullptr);
}

void FerryboatController::OnShowCaption(const std::string& file) {
    if (MainController* shell = MainController::Instance()) shell->CheckForClosedCaptioning(file);
}

void FerryboatController::OnHideCaption(const std::string& file) {
    if (MainController* shell = MainController::Instance()) shell->HideClosedCaptioning(file);
}

// ---- Per frame ----

bool FerryboatController::PuzzleUpdate() {
    // Per frame, not per second: the boat's speed is frame-bound.
    if (_boatIsMoving)
        if (GameObject* boat = _boatContainer.get()) boat->transform()->Translate(Vector3(_boatTravelSpeed, 0, 0));
    return true;
}

// ---- Dragging and seats ----

void FerryboatController::EnableDragging(bool enabled) {
    // Remembered for creatures that the loop misses: one that belongs to none of the three groups,
    // or one whose dragging is restored later, as at the end of the walk back in
    // WalkOffscreenDone.
    draggingOn_ = enabled;
    for (DestinationGroup* g : {_introDestinationGroup.get(), _otherWumbelinsOnDock.get(), Seats()})
        if (g) g->SetAllDraggable(enabled);
}

std::vector<Ref<DropTargetController>> FerryboatController::SeatTargets() const {
    std::vector<Ref<DropTargetController>> out;
    // A target's place in this list is its seat number, so the order of the children under the
    // seat group must match the group's slot indices.
    if (DestinationGroup* seats = Seats())
        for (DropTargetController* t : seats->gameObject()->GetComponentsInChildren<DropTargetController>(true))
            out.push_back(t);
    return out;
}

DropTargetController* FerryboatController::SeatTarget(int seat) const {
    const auto targets = SeatTargets();
    if (seat < 0 || seat >= static_cast<int>(targets.size())) return nullptr;
    return targets[static_cast<std::size_t>(seat)].get();
}

BoatSpotMarker* FerryboatController::SeatMarker(int seat) const {
    DropTargetController* target = SeatTarget(seat);
    return target ? target->GetComponent<BoatSpotMarker>() : nullptr;
}

void FerryboatController::UpdateDropTargetStates() {
    DestinationGroup* seats = Seats();
    const auto targets = SeatTargets();
    // Slot i decides target i. Without a seat group the list is empty, so the body never runs with
    // a null seats.
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (DropTargetController* t = targets[i].get())
            t->DropEnabled(!seats->SlotIsOccupied(static_cast<int>(i)));
}

int FerryboatController::FilledSeats() const {
    DestinationGroup* seats = Seats();
    return seats ? seats->CountFilledSlots() : 0;
}

void FerryboatController::UpdateLeaveArrow() { EnableLeaveArrow(FilledSeats() > 0); }

Vector3 FerryboatController::PointOf(const Ref<GameObject>& point) {
    // A point that is not set in the scene counts as the origin, so a ride still runs but passes
    // through (0, 0, 0).
    return point ? point->transform()->position() : Vector3(0, 0, 0);
}

// ---- Teardown ----

void FerryboatController::OnDestroy() {
    // The caption callbacks capture this controller, so they have to be off the captain's events
    // before it goes away.
    if (CaptainAnimationController* captain = listenedCaptain_.get()) {
        captain->onSpokenTextStart.Remove(captionStartToken_);
        captain->onSpokenTextStop.Remove(captionStopToken_);
    }
    listenedCaptain_.reset();
    StopAllCoroutines();
    PuzzleController::OnDestroy();
}

}  // namespace wbn
