// The Ravezu controller's frame: its table row, the party's views, the leave
// arrow, the start record and the exit.
#include "puzzles/ravezu/RavezuController.h"

#include <algorithm>
#include <cmath>

#include "actors/CelebrationController.h"
#include "actors/DestinationGroup.h"
#include "actors/EventSequenceItem.h"
#include "actors/EventSequencer.h"
#include "actors/WumbelinController.h"
#include "platform/object/Log.h"
#include "puzzles/ravezu/DururController.h"
#include "puzzles/ravezu/RavezuBeehiveController.h"
#include "shell/DataManager.h"
#include "shell/MainController.h"
#include "shell/SecondaryAudioController.h"

namespace wbn {

using namespace platform;

namespace {

PuzzleFrameTable Table() {
    PuzzleFrameTable t;
    t.module = Module::Ravezu;
    t.introWalkingWumbelins = RavezuController::INTRO_WALKING_WUMBELINS;
    t.smallPartyWalksIn = false;
    t.logIntroEnd = false;  // the intro sequence's end writes it
    t.reportLostInPractice = false;
    return t;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

RavezuController::RavezuController() : PuzzleController(Table()) {
    kDururHeadHits = {"FLEheadhit01", "FLEheadhit02"};
    // Adds FLEhit01 to FLEhit15 after the two head hits, seventeen names in all; TwoDigits
    // supplies the leading zero.
    for (int i = 1; i <= 15; ++i) kDururHeadHits.push_back("FLEhit" + TwoDigits(i));
    _ravezuWalkingSFX = {{"FLEboots1", "FLEboots2"},
                         {"FLEheels1", "FLEheels2"},
                         {"FLErocket1", "FLErocket2"},
                         {"FLEtank1", "FLEtank2"},
                         {"FLEmotorcycle1", "FLEmotorcycle2"}};
}

// ---- Start ----

void RavezuController::OnPartyTaken() {
    _lostWumbelins.clear();
    _mainEventSequencer = EventSequencer::GetNewSequencer();
    if (RavezuBeehiveController* hive = _beeHiveBranch.get())
        hive->state = RavezuBeehiveController::StartStateFor(_wumbelinCount);
    const int level = CurrentLevel();
    if (level < 0 || level > 3) {
        // The intro needs a durur for its first Wumbelin and every chase one for its Wumbelin.
        levelValid_ = false;
        // BeforeReady tests for this through SetUpAbandoned, so no mapping is drawn and no intro
        // runs for such a level.
        AbandonSetUp("Invalid Difficulty: " + std::to_string(level));
    }
}

void RavezuController::SetUpView(WumbelinController& view) {
    view.Draggable(false);
    view.transform()->localScale = {creatureScale, creatureScale, 1};
}

void RavezuController::OnViewPlaced(WumbelinController& view) { SortByHeight(view); }

void RavezuController::OnWalkerArrived(WumbelinController& view) {
    SortByHeight(view);
    // The intro may have ended while it walked: it joins the others.
    if (introDone_ && DraggingAllowed() && _introDestinationGroup && _introDestinationGroup->Contains(&view))
        view.Draggable(true);
}

void RavezuController::OnIntroWalkEnded() {
    // Walking has changed the bodies' heights, so their drawing order is worked out again; a body
    // that is not a Wumbelin is skipped.
    if (DestinationGroup* intro = _introDestinationGroup.get())
        for (MultipartBodyController* body : intro->GetControllersForAll())
            if (auto* wc = dynamic_cast<WumbelinController*>(body)) SortByHeight(*wc);
}

void RavezuController::BeforeReady() {
    if (SetUpAbandoned()) return;
    PreparePuzzle();
    DoIntroSequence();
}

std::vector<std::string> RavezuController::PuzzleStartData() {
    const auto& m = mapping_.mappingStrings;
    // The order is fixed: durur traits 2, 1, 3 and 0, then three seats, then two dots, nine
    // entries in all. WriteMappingTexts files each string under the durur trait it feeds, and it
    // must have run by now, as the strings are read straight by index.
    std::vector<std::string> data = {m[2], m[1], m[3], m[0]};
    for (int slot = 0; slot < BEE_BRANCH_SEATS; ++slot) {
        auto* seat = _ravezuBeeBranchPositions
                         ? dynamic_cast<DururController*>(_ravezuBeeBranchPositions->GetControllerAtIndex(slot))
                         : nullptr;
        const auto record = seat ? seat->DururData() : nullptr;
        // An empty seat writes a dot instead of being left out, so later entries keep their
        // positions. The text counts seats from 1: slot 0 gives DURUR_MATCH1_ and the traits.
        data.push_back(record ? "DURUR_MATCH" + std::to_string(slot + 1) + "_" + record->ToTraceHavenString() : ".");
    }
    data.insert(data.end(), {".", "."});
    return data;
}

void RavezuController::OnPuzzleStarted() {
    if (_wumbelins.empty()) _forceArrowActive = true;
}

// ---- Per frame: the leave arrow ----

bool RavezuController::PuzzleUpdate() {
    // canProceed alone does not light the arrow: a chased Wumbelin, its durur or a waiting
    // Wumbelin holds it back until all three references are empty. _forceArrowActive skips that
    // wait, but not an abandoned set-up.
    const bool on = !SetUpAbandoned() &&
                    (_forceArrowActive || (!_currentWumbelin && !_currentDurur && !_waitingWumbelin && canProceed));
    // Runs every frame, so EnableLeaveArrow is called only when the answer differs from the last
    // one passed on.
    if (on != arrowShown_) {
        arrowShown_ = on;
        EnableLeaveArrow(on);
    }
    return true;
}

// ---- Records ----

PuzzleRecord RavezuController::DururRecord(WBNLogEventType type, const DururController& durur) const {
    PuzzleRecord r = Record(type);
    const auto record = durur.DururData();
    // A durur without data still gives a record, with an empty objectID and an instanceID of 0.
    r.Set("objectID", record ? record->ToTraceHavenString() : "");
    r.Set("instanceID", record ? Durur::CountDururDuplicates(*record, _ravezu) : 0);
    return r;
}

// Matches by address, so another Wumbelin or durur with the same traits stays. Erasing gives up
// the lists' share of ownership, so w and d may dangle afterwards unless the caller holds a share
// too.
void RavezuController::RemoveRecord(const Wumbelin* w, const Durur* d) {
    _wumbelins.erase(std::remove_if(_wumbelins.begin(), _wumbelins.end(),
                                    [w](const std::shared_ptr<Wumbelin>& x) { return x.get() == w; }),
                     _wumbelins.end());
    _ravezu.erase(
        std::remove_if(_ravezu.begin(), _ravezu.end(), [d](const std::shared_ptr<Durur>& x) { return x.get() == d; }),
        _ravezu.end());
}

// ---- Sound ----

SecondaryAudioSource* RavezuController::PlaySound(const std::string& clipName, std::function<void()> callback) {
    return PlaySecondaryAudioResource(BuildAudioPath(clipName), std::move(callback));
}

void RavezuController::PlayWalkingSound(const std::string& clipName) {
    // The previous walking sound is ended first, so sounds started here do not pile up over one
    // another.
    if (SecondaryAudioSource* old = _lastWalkingSrc.get()) old->DestroySource();
    _lastWalkingSrc = PlaySound(clipName);
}

// ---- Leaving ----

void RavezuController::BeginExitSequence() {
    if (MainController* shell = MainController::Instance()) shell->StopNarration();
    // Set before either routine starts, so both can already see the click.
    hasClickedArrow = true;
    PuzzleComplete();
    StartExitRoutine({}, true);
}

void RavezuController::OnArrowWhileLeaving() { StopWumbelinCheer(); }

void RavezuController::PuzzleComplete() { StartCoroutine(RemoveWumbelinsFromTree()); }

void RavezuController::StopWumbelinCheer() {
    if (CelebrationController* c = CelebrationController::Instance()) c->HaltCelebration();
}

EventSequenceItem* RavezuController::GetDelay(float delay) {
    auto* step = EventSequence_TimeDelay::GetNewTimeDelay();
    step->delay = delay;
    return step;
}

PuzzleExitValues RavezuController::ExitValues(const std::vector<int>& lostIds) {
    PuzzleExitValues v;
    v.reason = lostIds.empty() ? WBNLogExitReason::SUCCESSFULLY_MOVED_ALL : WBNLogExitReason::SUCCESSFULLY_MOVED_SOME;
    // Counts the records still in the party, so those taken out by RemoveRecord are not departing.
    // With two of ten removed and their ids in lostIds, this gives 8 departing, 2 ejected and
    // SUCCESSFULLY_MOVED_SOME.
    v.numWumbelinsDeparting = static_cast<int>(_wumbelins.size());
    v.leftBehindCount = 0;
    v.ejectedCount = static_cast<int>(lostIds.size());
    return v;
}

// Uses the losses so far, and gives the same values whether or not the application is quitting.
PuzzleExitValues RavezuController::PracticeEndValues(bool /*appQuit*/) { return ExitValues(_lostWumbelins); }

// ---- Helpers ----

void RavezuController::SortByHeight(WumbelinController& view) {
    // Lower on the screen means drawn in front: y = -123.4 gives 1230, y = 50.9 gives -500. The
    // factor of ten leaves nine free orders between neighbouring whole heights. Truncation goes
    // towards zero, so every y strictly between -1 and 1 shares order 0.
    view.SetSortingOrder(10 * static_cast<int>(std::trunc(-view.transform()->position().y)), false);
}

int RavezuController::CheckForBranchDurur(DururController* durur) const {
    DestinationGroup* branch = _ravezuBeeBranchPositions.get();
    // Gives -1 when the branch group or the durur is missing, so a caller must test the result
    // before using it as a slot.
    return branch && durur ? branch->GetIndexOfController(durur) : -1;
}

DururController* RavezuController::DururOf(const Wumbelin* record) const {
    // The key is the record's address, so a copy of a Wumbelin finds nothing. find also leaves the
    // map unchanged on a miss.
    auto it = _wbnDururMatch.find(record);
    return it == _wbnDururMatch.end() ? nullptr : it->second.get();
}

void RavezuController::Arrive(MultipartBodyController* body) {
    // Raises the arrival event by hand for a body that has no walk to finish, so that listeners
    // carry on as after a real one.
    if (auto* wc = dynamic_cast<WumbelinController*>(body))
        wc->wumbelinTweenComplete.Raise();
    else if (auto* dc = dynamic_cast<DururController*>(body))
        dc->wumbelinTweenComplete.Raise();
}

void RavezuController::WalkToNextSlot(DestinationGroup* group, MultipartBodyController* body) {
    if (!body) return;
    if (!group) {
        Log::Error("A Ravezu slot group is missing; the walk ends where it is");
        // Without this, whoever waits for the body's arrival would wait for ever.
        Arrive(body);
        return;
    }
    // The slot is taken before the walk, since the walk goes to the slot the body holds. When no
    // walk starts, the arrival is raised at once, possibly before this method returns, so
    // listeners must be attached before the call.
    group->AddToNextAvailable(body);
    if (!group->OneWumbelinMoveIntoPosition(body, -1)) Arrive(body);
}

}  // namespace wbn
