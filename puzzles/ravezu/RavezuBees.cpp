// Ravezu's end: the bees chase every durur off the screen, the level is won,
// and at the leave arrow the party walks on.
#include "actors/CustomAnimationUpdate.h"
#include "actors/DestinationGroup.h"
#include "actors/EventSequenceItem.h"
#include "actors/EventSequencer.h"
#include "actors/WumbelinController.h"
#include "platform/object/Log.h"
#include "puzzles/ravezu/DururController.h"
#include "puzzles/ravezu/RavezuController.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

namespace {

// Wraps a callback as a step of the sequencer's queue, so that it can take its turn between
// delays.
EventSequence_Action* Action(std::function<void()> action) {
    auto* step = EventSequence_Action::GetNewAction();
    step->actionToExecute = std::move(action);
    return step;
}

}  // namespace

// Queues the exit of the durur who are not in the chase: a delay of 2, the platform group's jumps,
// a delay of 0.5, then the cliff group's jumps. The exit flag is set even when there is no
// sequencer to run the steps.
void RavezuController::MoveRavezuOffScreen() {
    _ravezuExitingScreen = true;
    Log::Info("setting ravezuExitingScreen");
    EventSequencer* sequence = _mainEventSequencer.get();
    if (!sequence) return;
    sequence->AddDataToQueue(GetDelay(2));
    sequence->AddDataToQueue(Action([this] { JumpAllOff(_ravezuPlatformPositions); }));
    sequence->AddDataToQueue(GetDelay(0.5f));
    sequence->AddDataToQueue(Action([this] { JumpAllOff(_ravezuCliffPositions); }));
    sequence->StartQueue();
}

// Position -1 picks the platform jump for each durur. When its jump ends the durur is made
// inactive, but it is not taken out of its group here.
void RavezuController::JumpAllOff(const Ref<DestinationGroup>& seats) {
    if (!seats) return;
    for (MultipartBodyController* body : seats->GetControllersForAll()) {
        auto* durur = dynamic_cast<DururController*>(body);
        if (!durur) continue;
        // The jump ends later, when the durur may be gone, so the callback holds a Ref and tests
        // it instead of keeping the raw pointer.
        Ref<DururController> d = durur;
        GetDururJumpSync(-1, durur, [d] {
            if (d) d->gameObject()->SetActive(false);
        });
    }
}

// The last chase skips the tree. The Wumbelin runs toward the queue and joins it after the shift,
// while the durur runs through the two run-from-bees groups one after the other and then sets off
// the common run off the screen.
void RavezuController::DoGroundChaseFinal() {
    WumbelinController* w = _currentWumbelin.get();
    DururController* d = _currentDurur.get();
    if (!w || !d) return;
    for (MultipartBodyController* body :
         {static_cast<MultipartBodyController*>(w), static_cast<MultipartBodyController*>(d)}) {
        body->LastSlot(-1);
        body->Speed(kRunSpeed);
        // Handlers left from earlier walks would fire again at the end of this one, beside those
        // added below.
        body->ClearOnTweenCompleteEvent();
    }
    w->SetSortingLayer("Midground", false);
    w->SetSortingOrder(2, false);
    d->SetSortingLayer("Midground", false);
    d->SetSortingOrder(30, false);
    // This durur does not take a place in the queue, so it has no shift to wait for.
    shiftPending_ = false;
    dururWaitsForShift_ = false;
    w->wumbelinTweenComplete.Add([this] {
        ShiftEndGroups();
        FinishChaseWumbelin();
    });
    WalkToNextSlot(_wbnMoveBeforeTreeGroup.get(), w);
    d->wumbelinTweenComplete.Add([this] {
        DururController* dc = _currentDurur.get();
        if (!dc) return;
        dc->ReturnToDefaultSortLayer();
        dc->ReturnToDefaultSortOrder();
        dc->LastSlot(-1);
        // The handler replaces itself before the second leg starts. Otherwise arriving at the
        // second group would run this step again instead of RavezuAllRunOffScreen.
        dc->ClearOnTweenCompleteEvent();
        dc->wumbelinTweenComplete.Add([this] { RavezuAllRunOffScreen(); });
        WalkToNextSlot(_ravezuRunFromBeesGroup2.get(), dc);
    });
    WalkToNextSlot(_ravezuRunFromBeesGroup1.get(), d);
}

void RavezuController::RavezuAllRunOffScreen() {
    if (DururController* d = _currentDurur.get()) {
        d->ReturnToDefaultSortLayer();
        d->ReturnToDefaultSortOrder();
    }
    DestinationGroup* off = _ravezuRunOffScreenGroup.get();
    // Without the group there is no walk whose end could finish the level, so it is won at once.
    if (!off) {
        LevelSucceed();
        return;
    }
    off->TransferInEntireGroup(_ravezuRunFromBeesGroup1.get(), false);
    off->TransferInEntireGroup(_ravezuChaseEndPosition.get(), false);
    DururController* last = nullptr;
    for (MultipartBodyController* body : off->GetControllersForAll()) {
        body->ClearOnTweenCompleteEvent();
        body->Speed(kRunSpeed);
        // Ends up as the last durur in the group's list; the end of its walk is what completes the
        // level.
        if (auto* d = dynamic_cast<DururController*>(body)) last = d;
    }
    // Started before any wait on a walk, so the leave arrow is released after kFallbackSeconds
    // even if no arrival is reported.
    StartCoroutine(ArrowFallback());
    if (!last) {
        LevelSucceed();
        return;
    }
    last->wumbelinTweenComplete.Add([this, l = Ref<DururController>(last)] {
        if (l) l->ClearOnTweenCompleteEvent();
        _currentWumbelin = nullptr;
        _currentDurur = nullptr;
        LevelSucceed();
    });
    // The last durur is sent first, on its own, to learn whether it really walks. The call for the
    // whole group does not restart it, since a walking durur ignores a second request. If it did
    // not walk, Arrive is called in place of the walk's end.
    const bool lastWalks = off->OneWumbelinMoveIntoPosition(last, -1);
    off->AllWumbelinsMoveIntoPosition();
    if (!lastWalks) Arrive(last);
}

Routine RavezuController::ArrowFallback() {
    co_await Seconds(kFallbackSeconds);
    _forceArrowActive = true;
}

void RavezuController::LevelSucceed() {
    if (MainController* shell = MainController::Instance()) {
        // One lost Wumbelin is enough for the other narration; the level can be left either way.
        // Without a shell just the narration is skipped.
        if (_lostWumbelins.empty())
            shell->PlayNarratorSucceed();
        else
            shell->PlayNarratorLose(Module::Ravezu);
    }
    PlayWumbelinCheer(true);
    canProceed = true;
    _waitingWumbelin = nullptr;
    _currentDurur = nullptr;
    _currentWumbelin = nullptr;
    _forceArrowActive = true;
}

// ---- Leaving ----

Routine RavezuController::RemoveWumbelinsFromTree() {
    // Each pass moves the queue up by one, sends those pushed out to the exit group, and waits a
    // second. The rest of the party in the intro group follows once the queue is empty or absent.
    while (true) {
        DestinationGroup* queue = _wbnChaseEndDestination.get();
        if (!queue || queue->CountFilledSlots() == 0) {
            SendRemainingIntroGroupToExit();
            co_return;
        }
        const std::vector<MultipartBodyController*> left = queue->IncrementAll(-1);
        queue->AllWumbelinsMoveIntoPosition();
        queue->SetAllLastSlots(-1);
        if (DestinationGroup* exit = _wbnExitGroupFromTree.get())
            for (MultipartBodyController* body : left) {
                // Cleared before the exit walk so that handlers from the chase do not run when it
                // ends.
                body->ClearOnTweenCompleteEvent();
                exit->AddToNextAvailable(body);
                exit->SetAllLastSlots(-1);
                exit->OneWumbelinMoveIntoPosition(body, -1);
            }
        co_await Seconds(1);
    }
}

void RavezuController::SendRemainingIntroGroupToExit() {
    DestinationGroup* exit = _wbnExitGroupFromIntro.get();
    DestinationGroup* intro = _introDestinationGroup.get();
    if (!exit || !intro) return;
    exit->TransferInEntireGroup(intro, false);
    exit->SetAllLastSlots(-1);
    exit->AllWumbelinMoveIntoPositionSingleFile(1, -1, nullptr, nullptr);
}

}  // namespace wbn
