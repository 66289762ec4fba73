/*
 * Carries a puzzle visit from taking the party to reporting its result. Start takes the party and
 * may make the views; PostStart sends the walkers in and writes the start record; Update watches
 * for walkers that stopped early. Leaving goes through the arrow or the exit routine, and both end
 * in ExitPuzzle, while quitting writes its own record. The settings in table_ choose between the
 * variants of these steps, and the flags introEnded_, exited_ and setUpAbandoned_ keep closing
 * steps from running twice when several paths reach them.
 */
#include "puzzles/frame/PuzzleController.h"

#include <algorithm>
#include <memory>

#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "actors/WumbelinController.h"
#include "core/records/PuzzleMode.h"
#include "core/save/UserData.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Log.h"
#include "shell/DataManager.h"
#include "shell/HUDController.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

namespace {

// Can be null, so each caller tests the result and falls back to a default or does nothing.
DataManager* Dm() { return DataManager::Instance(); }

}  // namespace

// ---- 1. Start step ----

void PuzzleController::Start() {
    // Stopping here leaves the arrow unsubscribed and the party untaken; OnDestroy copes because
    // it checks arrowSubscribed_.
    if (!CheckForMainScene()) return;
    MakePuzzleObjects();
    SubscribeToArrow();
    if (DataManager* dm = Dm()) _wumbelins = dm->GetWumbelinsForPuzzle(PRACTICE_WUMBELIN_COUNT, 0);
    // Kept as the size of the party on entry, which the start record and the quit record both use.
    _wumbelinCount = static_cast<int>(_wumbelins.size());
    OnPartyTaken();
    if (table_.viewsInStartStep) MakeViews();
    OnStarted();
}

// The listener holds a bare this, so OnDestroy has to remove it. The flag is set only once a
// listener was added, which tells a valid token from an unused one.
void PuzzleController::SubscribeToArrow() {
    HUDController* hud = HUDController::Instance();
    if (!hud) return;
    hud->EnableArrow(false);
    arrowToken_ = hud->onArrowButton.Add([this] { OnHUDArrow(); });
    arrowSubscribed_ = true;
}

// Without a bounds object or a collider on it, dragging is limited to a fixed rectangle around the
// origin.
Rect PuzzleController::DragRectangle() const {
    const GameObject* bounds = _wumbelinRestrictBounds.get();
    const Collider2D* collider = bounds ? bounds->GetComponent<Collider2D>() : nullptr;
    if (!collider) return Rect(-1024, -768, 2048, 1536);
    return collider->bounds().ToRect();
}

// Makes a view per creature and splits the party: the first ones are placed at their slots, the
// rest become walkers. With 16 creatures and introWalkingWumbelins at 5, firstWalker is 11, so
// indices 0 to 10 are placed and 11 to 15 walk. A party of 3 is small: it is placed whole, or
// walks in whole when smallPartyWalksIn is set.
void PuzzleController::MakeViews() {
    DestinationGroup* intro = _introDestinationGroup.get();
    const Vector3 spawn = _wumbelinSpawnPoint ? _wumbelinSpawnPoint->transform()->position() : transform()->position();
    const int count = static_cast<int>(_wumbelins.size());
    // A party of exactly the walker count counts as small only with walkerCountIsSmall; otherwise
    // firstWalker becomes 0 and all of them walk.
    const bool small = count < table_.introWalkingWumbelins ||
                       (table_.walkerCountIsSmall && count == table_.introWalkingWumbelins);
    const bool placedWhole = !table_.smallPartyWalksIn && small;
    const int firstWalker = placedWhole ? count : std::max(0, count - table_.introWalkingWumbelins);
    for (int i = 0; i < count; ++i) {
        WumbelinController* view = WumbelinController::InstantiateNewController();
        // A failed view is skipped and the loop goes on, so views_ can be shorter than _wumbelins
        // and its indices need not match the party's.
        if (!view) {
            Log::Error("A Wumbelin view could not be made for " + ModuleName(table_.module));
            continue;
        }
        view->transform()->SetParent(transform());
        view->transform()->SetPosition(spawn);
        view->InitWithData(_wumbelins[static_cast<std::size_t>(i)], true);
        if (table_.dragsWumbelins) {
            view->wumbelinPickedUp.Add([this](WumbelinController* w) { OnWumbelinPickedUp(w); });
            view->wumbelinDropped.Add(
                [this](WumbelinController* w, DropTargetController* target) { OnWumbelinDropped(w, target); });
        }
        if (table_.restrictsDrag) view->DragRect(DragRectangle());
        view->transform()->localScale = {viewScale, viewScale, 1};
        views_.push_back(view);
        SetUpView(*view);
        if (intro) {
            // The first creature takes the highest slot in use: with 4 creatures, index 0 goes to
            // slot 3 and index 3 to slot 0.
            if (table_.fillIntroFromLastSlot)
                intro->AddToSlot(view, count - 1 - i);
            else
                intro->AddToNextAvailable(view);
        }
        // The slot was assigned just above, which has to come before snapping the view into it.
        if (i < firstWalker) {
            if (intro) intro->SnapIntoPosition(view);
            OnViewPlaced(*view);
        } else {
            // The empty token and the two false flags are placeholders until WalkIn fills in the
            // walker's listener and drag state.
            walkers_.push_back({view, 0, false, false});
        }
    }
}

// ---- 2. Post-start routine ----

Routine PuzzleController::PostStart() {
    co_await SetUpBeforeWalkIn();
    if (DestinationGroup* intro = _introDestinationGroup.get())
        for (MultipartBodyController* body : intro->GetControllersForAll())
            body->PlayAnimation(WumbelinAnimations::FRONT34, false);
    WalkIn();
    // BeforeReady runs two frames after the walk-in was started, so walkers may still be under way
    // when it is called.
    co_await EndOfFrame();
    co_await EndOfFrame();
    BeforeReady();
    co_await ModuleControllerBase::PostStart();
    // The visit may have been abandoned during the waits above; then no start record is written
    // and OnPuzzleStarted is not called.
    if (setUpAbandoned_) co_return;
    WritePuzzleStart();
    OnPuzzleStarted();
    if (_wumbelins.empty()) {
        // Nobody came: without creatures nothing in the puzzle can ever light the arrow.
        Log::Warning(ModuleName(table_.module) + " has no Wumbelins to play with; the leave arrow goes on");
        EnableLeaveArrow(true);
    }
}

// Locks the walkers against dragging, listens for each arrival and starts the single file. A
// walker is reported by its listener, by the callback at the end of the file or by TrackWalkers,
// and WalkerArrived counts only the first report.
void PuzzleController::WalkIn() {
    walkInStarted_ = true;
    for (std::size_t k = 0; k < walkers_.size(); ++k) {
        Walker& w = walkers_[k];
        WumbelinController* view = w.view.get();
        if (!view) continue;
        // A walker picked up on its way would be torn between the walk and the finger.
        w.wasDraggable = view->Draggable();
        view->Draggable(false);
        // The listener holds the walker's index, and the token serves twice: WalkerArrived removes
        // the listener with it, and TrackWalkers asks whether it is still attached.
        w.arrival = view->wumbelinTweenComplete.Add([this, k] { WalkerArrived(k); });
    }
    // With nobody to walk, the intro ends on the spot, before the puzzle's start record, and no
    // animation end record is sent.
    if (walkers_.empty()) {
        introEnded_ = true;
        OnIntroWalkEnded();
        return;
    }
    DestinationGroup* intro = _introDestinationGroup.get();
    // Without an intro group there is nowhere to walk, so each walker counts as arrived at once
    // and the last one ends the intro.
    if (!intro) {
        for (std::size_t k = 0; k < walkers_.size(); ++k) WalkerArrived(k);
        return;
    }
    intro->AllWumbelinMoveIntoPositionSingleFile(INTRO_WALK_SPACING, -1, [this] {
        // Walkers that needed no walk (already at their slot) have arrived too.
        for (std::size_t k = 0; k < walkers_.size(); ++k) {
            WumbelinController* view = walkers_[k].view.get();
            if (!walkers_[k].arrived && (!view || !view->Walking())) WalkerArrived(k);
        }
    }, nullptr);
}

void PuzzleController::TrackWalkers() {
    // Before WalkIn has run the walkers have no listeners, so checking them then would count all
    // of them as arrived.
    if (!walkInStarted_ || introEnded_) return;
    for (std::size_t k = 0; k < walkers_.size(); ++k) {
        const Walker& w = walkers_[k];
        if (w.arrived) continue;
        WumbelinController* view = w.view.get();
        // Gone, or its walk was stopped (which drops the arrival listener): it walks in no more.
        if (!view || !view->wumbelinTweenComplete.Has(w.arrival)) WalkerArrived(k);
    }
}

// Marks one walker as arrived and, with the last one, ends the intro. With three walkers the first
// two calls return at the all_of test and the third goes on to the closing steps.
void PuzzleController::WalkerArrived(std::size_t walker) {
    Walker& w = walkers_[walker];
    if (w.arrived || introEnded_) return;
    w.arrived = true;
    if (WumbelinController* view = w.view.get()) {
        view->wumbelinTweenComplete.Remove(w.arrival);
        // Dragging comes back only for a view that had it before the walk, and only if the puzzle
        // allows dragging at this moment.
        if (w.wasDraggable && DraggingAllowed()) view->Draggable(true);
        OnWalkerArrived(*view);
    }
    if (!std::all_of(walkers_.begin(), walkers_.end(), [](const Walker& x) { return x.arrived; })) return;
    // Set before the calls below, so that an arrival reported while they run returns at the guard
    // above.
    introEnded_ = true;
    // Everyone who walks in has arrived: the walk-in would only walk a creature the player has moved.
    if (DestinationGroup* intro = _introDestinationGroup.get()) intro->StopSingleFile();
    if (table_.logIntroEnd) AnimationEndRecord().Send();
    OnIntroWalkEnded();
}

void PuzzleController::WritePuzzleStart() {
    DataManager* dm = Dm();
    UserData* ud = dm ? dm->CurrentUserData() : nullptr;
    // Without user data this is 0, so the record's "highestLevel" becomes 1.
    const int highest = ud ? ud->visitedModules.HighestLevelForPuzzle(table_.module) : 0;
    PuzzleRecord record = Record(WBNLogEventType::PUZZLE_START);
    record.Set("highestLevel", highest + 1)
        .Set("numWumbelinsEntering", _wumbelinCount)
        .Set("wumbelinsEntering", Wumbelin::GetListAsString(_wumbelins));
    const std::vector<std::string> data = PuzzleStartData();
    // Keys count from 1: two entries become "Data1" and "Data2".
    for (std::size_t i = 0; i < data.size(); ++i) record.Set("Data" + std::to_string(i + 1), data[i]);
    record.Send();
}

// ---- 3. Per-frame step ----

void PuzzleController::Update() {
    TrackWalkers();
    // With baseStepFirst the base step runs each frame and PuzzleUpdate's result is ignored;
    // otherwise a false from PuzzleUpdate holds the base step back for that frame.
    if (table_.baseStepFirst) {
        ModuleControllerBase::Update();
        PuzzleUpdate();
        return;
    }
    if (PuzzleUpdate()) ModuleControllerBase::Update();
}

// ---- 4. and 5. Leaving and the exit ----

void PuzzleController::OnHUDArrow() {
    // A visit that never started has nothing to leave with: its party goes home through the camp.
    if (exited_ || setUpAbandoned_) return;
    // The first press begins the exit sequence; a further press while it runs cuts it short and
    // goes straight to ExitPuzzle.
    if (!_wumbelinsLeaving) {
        _wumbelinsLeaving = true;
        BeginExitSequence();
        return;
    }
    OnArrowWhileLeaving();
    ExitPuzzle();
}

// Gives up the visit and sends the player back to the last camp. The flag stops PostStart before
// its start record and makes OnHUDArrow ignore presses; later calls do nothing, so only the first
// error is logged.
void PuzzleController::AbandonSetUp(const std::string& error) {
    if (setUpAbandoned_) return;
    setUpAbandoned_ = true;
    Log::Error(error);
    EnableLeaveArrow(false);
    if (DataManager* dm = Dm()) dm->ReturnToLastCamp();
}

// Running out of turns decides the reason even when nobody was lost. Without it, a party of 16
// with 3 lost gives SUCCESSFULLY_MOVED_SOME, 13 departing and 3 left behind.
PuzzleExitValues PuzzleExitValues::AfterMoving(int party, int lost, bool ranOut) {
    PuzzleExitValues v;
    v.reason = ranOut     ? WBNLogExitReason::RAN_OUT_OF_TURNS_MOVED_SOME
               : lost > 0 ? WBNLogExitReason::SUCCESSFULLY_MOVED_SOME
                          : WBNLogExitReason::SUCCESSFULLY_MOVED_ALL;
    v.numWumbelinsDeparting = party - lost;
    v.leftBehindCount = lost;
    return v;
}

// Counts those who passed, where AfterMoving counts the lost. A party of 16 that ran out with 0
// passed gives RAN_OUT_OF_TURNS_MOVED_NONE, 0 departing and 16 left behind.
PuzzleExitValues PuzzleExitValues::PracticeEnd(int party, int passed, bool ranOut) {
    PuzzleExitValues v;
    v.reason = !ranOut       ? WBNLogExitReason::SUCCESSFULLY_MOVED_ALL
               : passed == 0 ? WBNLogExitReason::RAN_OUT_OF_TURNS_MOVED_NONE
                             : WBNLogExitReason::RAN_OUT_OF_TURNS_MOVED_SOME;
    v.numWumbelinsDeparting = passed;
    v.leftBehindCount = party - passed;
    return v;
}

void PuzzleController::EnableLeaveArrow(bool enabled) {
    if (HUDController* hud = HUDController::Instance()) hud->EnableArrow(enabled);
}

// Sound counts as on when there is no user data to say otherwise.
bool PuzzleController::SoundEffectsOn() const {
    DataManager* dm = Dm();
    UserData* ud = dm ? dm->CurrentUserData() : nullptr;
    return !ud || ud->sfx;
}

bool PuzzleController::PracticeMode() const {
    DataManager* dm = Dm();
    return dm && dm->CurrentPuzzleMode() == PuzzleMode::PRACTICE;
}

int PuzzleController::CurrentLevel() const {
    DataManager* dm = Dm();
    return dm ? dm->CurrentPuzzleLevel() : 0;
}

// Started under the name EXIT_ROUTINE, by which ExitPuzzle stops it when the arrow cuts the exit
// short.
void PuzzleController::StartExitRoutine(Routine walkOut, bool exitCue) {
    StartCoroutine(EXIT_ROUTINE, ExitRoutine(std::move(walkOut), exitCue));
}

// Takes walkOut by value, so the coroutine's own frame keeps it alive across the waits; a
// reference could dangle once StartExitRoutine returns.
Routine PuzzleController::ExitRoutine(Routine walkOut, bool exitCue) {
    co_await walkOut;
    if (exitCue) co_await ExitCue();
    ExitPuzzle();
}

Routine PuzzleController::ExitCue() {
    if (!SoundEffectsOn()) {
        co_await Seconds(EXIT_CUE_SILENT_WAIT);
        co_return;
    }
    // Named functions, not lambdas made inside the awaited expressions: the compiler destroys
    // such temporaries of a coroutine twice.
    auto ended = std::make_shared<bool>(false);
    // The callback shares ownership of the flag, so it can still write to it if this coroutine is
    // stopped before the sound ends.
    std::function<void()> onEnd = [ended] { *ended = true; };
    std::function<bool()> heard = [ended] { return *ended; };
    PlaySecondaryAudioResource(EXIT_CUE, std::move(onEnd));
    co_await Until(std::move(heard));
}

// Both the arrow and the exit routine arrive here, and exited_ lets only the first one record and
// report. The lost ids are collected once, so the exit record and the report rest on the same
// list.
void PuzzleController::ExitPuzzle() {
    if (exited_) return;
    exited_ = true;
    StopCoroutine(EXIT_ROUTINE);
    const std::vector<int> lost = CollectLostIds();
    SendExitRecord(ExitValues(lost), ExitKeyOrder::ReasonFirst);
    Report(lost);
}

void PuzzleController::Report(const std::vector<int>& lostIds) {
    DataManager* dm = Dm();
    if (!dm) return;
    // In practice the result goes in without the lost ids, unless the puzzle's table asks for
    // them.
    if (PracticeMode() && !table_.reportLostInPractice)
        dm->PuzzleDone();
    else
        dm->PuzzleDone(lostIds);
}

// Only the place of the reason varies with the order: before the counts, between "leftBehindCount"
// and "ejectedCount", or at the end.
void PuzzleController::SendExitRecord(const PuzzleExitValues& v, ExitKeyOrder order) const {
    PuzzleRecord record = Record(WBNLogEventType::PUZZLE_EXIT);
    const std::string reason = WBNLogExitReasonName(v.reason);
    if (order == ExitKeyOrder::ReasonFirst) record.Reason(reason);
    record.Set("numWumbelinsDeparting", v.numWumbelinsDeparting).Set("leftBehindCount", v.leftBehindCount);
    if (order == ExitKeyOrder::ReasonBeforeEjected) record.Reason(reason);
    record.Set("ejectedCount", v.ejectedCount);
    if (order == ExitKeyOrder::ReasonLast) record.Reason(reason);
    record.Send();
}

// ---- 6. Quitting ----

void PuzzleController::LogLocationQuit(bool appQuit) {
    ModuleControllerBase::LogLocationQuit(appQuit);
    // A practice that is already over is recorded with its result, not as a quit.
    if (PracticeMode() && PuzzleOver()) {
        SendExitRecord(PracticeEndValues(appQuit), table_.practiceEndOrder);
        return;
    }
    PuzzleExitValues quit;
    quit.reason = appQuit ? WBNLogExitReason::QUIT_GAME : WBNLogExitReason::QUIT_TO_MAP;
    quit.ejectedCount = QuitEjectedCount();
    // Everyone not ejected counts as left behind: a party of 16 with 2 ejected gives 14.
    quit.leftBehindCount = _wumbelinCount - quit.ejectedCount;
    SendExitRecord(quit, table_.quitOrder);
}

// ---- 7. Teardown ----

void PuzzleController::OnDestroy() {
    // The HUD is looked up afresh because it may be gone by teardown, in which case there is
    // nothing to unsubscribe from.
    if (arrowSubscribed_)
        if (HUDController* hud = HUDController::Instance()) hud->onArrowButton.Remove(arrowToken_);
    arrowSubscribed_ = false;
    ModuleControllerBase::OnDestroy();
}

// ---- Looks and records ----

void PuzzleController::LiftView(WumbelinController& view, int sortingOrder) {
    view.SetSortingLayer(WumbelinController::DRAG_LAYER_NAME, false);
    view.SetSortingOrder(sortingOrder, false);
    view.PlayAnimation(WumbelinAnimations::DANGLE, true);
}

// Undoes LiftView: layer and order go back to the view's defaults, and the standing pose replaces
// the dangling one.
void PuzzleController::SettleView(WumbelinController& view) {
    view.ReturnToDefaultSortLayer();
    view.ReturnToDefaultSortOrder();
    view.PlayAnimation(WumbelinAnimations::FRONT34, false);
}

// Like the other record makers below, returns the record unsent, so the caller can add fields and
// has to send it.
PuzzleRecord PuzzleController::LiftRecord(const WumbelinController& view, int location) const {
    PuzzleRecord r = Record(WBNLogEventType::LIFT_OBJECT);
    r.Creature(view).Location(location).Cohort(view).Position(view);
    return r;
}

PuzzleRecord PuzzleController::DropRecord(const WumbelinController& view, int previousLocation, int location) const {
    PuzzleRecord r = Record(WBNLogEventType::DROP_OBJECT);
    r.Creature(view).PreviousLocation(previousLocation).Location(location).Cohort(view).Position(view);
    return r;
}

// Leaves out the view's position, which the lift and drop records carry.
PuzzleRecord PuzzleController::AcceptedRecord(const WumbelinController& view, int previousLocation,
                                              int location) const {
    PuzzleRecord r = Record(WBNLogEventType::OBJECT_MOVE_ACCEPTED);
    r.Creature(view).PreviousLocation(previousLocation).Location(location).Cohort(view);
    return r;
}

PuzzleRecord PuzzleController::RejectedRecord(const WumbelinController& view, int previousLocation, int location,
                                              const std::string& reason) const {
    PuzzleRecord r = Record(WBNLogEventType::OBJECT_MOVE_REJECTED);
    r.Creature(view).PreviousLocation(previousLocation).Location(location).Cohort(view).Reason(reason);
    return r;
}

PuzzleRecord PuzzleController::AnimationEndRecord(const WumbelinController& view, int location) const {
    PuzzleRecord r = Record(WBNLogEventType::ANIMATION_END);
    r.Creature(view).Location(location);
    return r;
}

}  // namespace wbn
