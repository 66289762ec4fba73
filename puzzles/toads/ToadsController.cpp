/*
 * Runs the toad puzzle from set-up to exit and decides when it is over. PostStart locks the toads,
 * prepares the level and writes the start record; PuzzleUpdate then lights the leave arrow and
 * sends crabs while the level is running. BeginExitSequence queues the walk-out, a wait for the
 * exit cue and the final exit. Static accessors give the toads, crabs and sounds access to the
 * current instance, with empty fallbacks when there is none. The end tests work by counting
 * creatures in the exit groups, on stuck toads and in mid-dismount.
 */
#include "puzzles/toads/ToadsController.h"

#include <algorithm>

#include "actors/CelebrationController.h"
#include "actors/DestinationGroup.h"
#include "actors/EventSequencer.h"
#include "actors/WumbelinController.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Log.h"
#include "puzzles/toads/CrabController.h"
#include "puzzles/toads/ToadController.h"
#include "puzzles/toads/ToadsFairyModeController.h"
#include "puzzles/toads/ToadsTileGrid.h"
#include "puzzles/toads/ToadsTileGridView.h"
#include "puzzles/toads/ToadsTileMovementController.h"

namespace wbn {

using namespace platform;

namespace {

PuzzleFrameTable ToadsTable() {
    PuzzleFrameTable t;
    t.module = Module::Toads;
    t.introWalkingWumbelins = ToadsController::INTRO_WALKING_WUMBELINS;
    t.dragsWumbelins = false;  // the player drags toads, never the creatures
    t.restrictsDrag = false;
    t.logIntroEnd = false;  // only at level 0, written here
    t.reportLostInPractice = false;
    t.quitOrder = ExitKeyOrder::ReasonBeforeEjected;
    t.practiceEndOrder = ExitKeyOrder::ReasonBeforeEjected;
    return t;
}

// A static empty party lets PuzzleWumbelins return a reference even when no controller exists.
const PartyRecords& NoParty() {
    static const PartyRecords none;
    return none;
}

}  // namespace

// The table is built before any member of this class is initialized, so it can depend only on
// constants.
ToadsController::ToadsController() : PuzzleController(ToadsTable()) {}

// ---- Static accessors ----

ToadsTileGrid* ToadsController::LilyGrid() { return Instance() ? Instance()->_workingLilyGrid.get() : nullptr; }
ToadsTileGrid* ToadsController::FlowerGrid() { return Instance() ? Instance()->_workingFlowerGrid.get() : nullptr; }
ToadsTileGrid* ToadsController::ColorGrid() { return Instance() ? Instance()->_workingColorGrid.get() : nullptr; }
ToadsTileGrid* ToadsController::LilypadInstanceIDs() {
    return Instance() ? Instance()->_lilypadInstanceIDs.get() : nullptr;
}
// The pointer leads into the controller itself, so it must not be kept beyond the controller's
// life.
const std::map<std::string, int>* ToadsController::CrabInstanceCounts() {
    return Instance() ? &Instance()->_crabInstancesCounts : nullptr;
}
bool ToadsController::IsWandActive() { return Instance() && Instance()->_isWandModeActive; }
bool ToadsController::IsLevelStarted() { return Instance() && Instance()->_isLevelStarted; }
const PartyRecords& ToadsController::PuzzleWumbelins() { return Instance() ? Instance()->_wumbelins : NoParty(); }
GameObject* ToadsController::ToadJumpToPoint() { return Instance() ? Instance()->_toadJumpToPoint.get() : nullptr; }
GameObject* ToadsController::ToadReturnToShore() { return Instance() ? Instance()->_toadReturnToShore.get() : nullptr; }
GameObject* ToadsController::ToadJumpToWater() { return Instance() ? Instance()->_toadJumpToWater.get() : nullptr; }

// Joins one number per grid in the order lily, flower, color, each being the tile value plus one.
// Values 2, 0 and 1 give "312"; a cell outside the pond gives "000", and a missing grid puts 0 in
// its place.
std::string ToadsController::GetLilypadObjectID(int col, int row) {
    std::string id;
    for (ToadsTileGrid* grid : {LilyGrid(), FlowerGrid(), ColorGrid()})
        id += std::to_string(grid && InPond(col, row) ? grid->Value(col, row) + 1 : 0);
    return id;
}

ToadsTileView* ToadsController::GetTileView(int x, int y) {
    ToadsTileGridView* view = Instance() ? Instance()->_gridView.get() : nullptr;
    return view ? view->Tile(x, y) : nullptr;
}

// Without a grid view this gives the origin, which a caller cannot tell from a real tile position.
Vector2 ToadsController::GetTileWorldPosition(int x, int y) {
    ToadsTileGridView* view = Instance() ? Instance()->_gridView.get() : nullptr;
    return view ? view->GetTileWorldPosition(x, y) : Vector2{0, 0};
}

// Keeps one path for every two creatures, rounded up, and returns how many of the tile types are
// left over. A party of 5 keeps (5 + 1) / 2 = 3 paths and a party of 16 keeps 8; larger parties
// are treated as 16.
int ToadsController::RemovedPathCount(int partySize) {
    const int n = std::clamp(partySize, 0, 16);
    return kTileTypeCount - (n + 1) / 2;
}

int ToadsController::AvailableCrabCount() const {
    // References whose crab is gone still sit in the list, so its size could be too high.
    return static_cast<int>(std::count_if(_availableCrabs.begin(), _availableCrabs.end(),
                                          [](const Ref<CrabController>& c) { return c.get() != nullptr; }));
}

// ---- Start ----

void ToadsController::MakePuzzleObjects() {
    // Until this is set, the static accessors return their fallbacks.
    _instance = this;
    _mainEventSequencer = EventSequencer::GetNewSequencer();
}

void ToadsController::SetUpView(WumbelinController& view) {
    view.transform()->localScale = {kWumbelinScale, kWumbelinScale, kWumbelinScale};
    view.SetOrientation(Orient::RIGHT);
    view.Draggable(false);
    // Nobody drags a creature here: its hit area would only keep the pointer from the pads and
    // toads under it.
    for (Collider2D* area : view.gameObject()->GetComponents<Collider2D>()) area->SetEnabled(false);
    _wumbelinControllers.push_back(&view);
}

// The last three walk in all at once, in the start step.
void ToadsController::OnStarted() {
    DestinationGroup* intro = _introDestinationGroup.get();
    const int count = static_cast<int>(Views().size());
    // With 8 views the walkers are 5, 6 and 7; with only 2 the lower bound of 0 lets both walk.
    const int firstWalker = std::max(0, count - INTRO_WALKING_WUMBELINS);
    for (int i = firstWalker; i < count; ++i) {
        WumbelinController* view = Views()[static_cast<std::size_t>(i)].get();
        if (!view || !intro) continue;
        // Only level 0 records the end of the intro, and the last walker's arrival stands for the
        // whole group.
        if (i == count - 1 && CurrentLevel() == 0) {
            lastWalker_ = view;
            // Subscribed before the move starts, so an arrival cannot come too early to be heard.
            lastWalkerToken_ = view->wumbelinTweenComplete.Add([this] { OnLastWalkerArrived(); });
        }
        // A walker that could not be sent off would give no arrival, so the record is written at
        // once.
        if (!intro->OneWumbelinMoveIntoPosition(view, -1) && lastWalker_.get() == view) OnLastWalkerArrived();
    }
}

void ToadsController::OnLastWalkerArrived() {
    // Unsubscribing keeps later walks of the same creature from writing the record again.
    if (WumbelinController* view = lastWalker_.get()) view->wumbelinTweenComplete.Remove(lastWalkerToken_);
    lastWalker_.reset();
    AnimationEndRecord().Send();
}

Routine ToadsController::PostStart() {
    // The lock comes before the first wait, so no toad can be picked up while the level is being
    // prepared.
    SetToadsDraggable(false);
    LinkTileClick();
    PrepareLevel();
    ToadsTileMovementController::PrepareMovementController();
    _crabInstancesCounts.clear();
    co_await EndOfFrame();
    co_await EndOfFrame();
    // The start record is written only after the base class has finished its own start.
    co_await ModuleControllerBase::PostStart();
    WritePuzzleStart();
}

void ToadsController::SetToadsDraggable(bool flag) {
    for (auto& toad : _toadControllers)
        if (ToadController* t = toad.get()) t->Draggable(flag);
}

// The coordinates are captured by value, so each pad reports its own cell. Every call adds another
// handler, which is why this belongs in the one-time start.
void ToadsController::LinkTileClick() {
    for (int y = 0; y < kPondSize; ++y)
        for (int x = 0; x < kPondSize; ++x)
            if (ToadsTileView* view = GetTileView(x, y))
                view->onClick.Add([x, y] { ToadsFairyModeController::OnTileClick(x, y, false); });
}

// ---- Per frame ----

bool ToadsController::PuzzleUpdate() {
    DestinationGroup* exit = _wbnExitDestinationGroup.get();
    const bool someoneAcross = exit && exit->CountFilledSlots() > 0;
    // Nobody came: nothing could ever light the arrow, so it is on and the player can go on.
    EnableLeaveArrow(someoneAcross || _puzzleDone || _wumbelins.empty());
    // PuzzleComplete clears this flag, so no further crab is sent from here once the walk-out has
    // begun.
    if (_isLevelStarted) AddCrabToGrid();
    return true;
}

// ---- Cheering ----

void ToadsController::PlayWumbelinCheer(bool playSFX) {
    CelebrationController* c = CelebrationController::Instance();
    DestinationGroup* exit = _wbnExitDestinationGroup.get();
    if (c && exit) c->DoCelebration(exit->GetControllersForAll(), playSFX, 0.15f, 0.4f);
}

void ToadsController::StopWumbelinCheer() {
    if (CelebrationController* c = CelebrationController::Instance()) c->HaltCelebration();
}

// ---- Leaving ----

void ToadsController::BeginExitSequence() {
    // Also keeps the leave arrow on in PuzzleUpdate and lets PuzzleOver go on counting after
    // _isLevelStarted is cleared.
    _puzzleDone = true;
    hasClickedArrow = true;
    EventSequencer* sequencer = _mainEventSequencer.get();
    // Without a sequencer there is nothing to wait on, so the puzzle exits at once, with no cue,
    // walk-out or cheer.
    if (!sequencer) {
        ExitPuzzle();
        return;
    }
    auto* walkOut = EventSequence_Action::GetNewAction();
    walkOut->actionToExecute = [this] {
        // The cue may end before or after the queue reaches the pause. Its callback therefore sets
        // a flag for a pause still to come and also continues one that is already waiting.
        PlaySecondaryAudioResource(EXIT_CUE, [this] {
            exitCueEnded_ = true;
            if (EventSequence_Action* pause = exitCuePause_.get()) pause->ContinueExecution();
        });
        PuzzleComplete();
        PlayWumbelinCheer(true);
    };
    sequencer->AddDataToQueue(walkOut);
    if (SoundEffectsOn()) {
        auto* pause = EventSequence_Action::GetNewAction();
        pause->gameObject()->name = "PauseUntilSoundIsDone";
        // The queue stays on this step until ContinueExecution is called, either here because the
        // cue has already ended or later from the cue's callback.
        pause->autoContinue = false;
        pause->actionToExecute = [this, pause] {
            if (exitCueEnded_)
                pause->ContinueExecution();
            else
                exitCuePause_ = pause;
        };
        sequencer->AddDataToQueue(pause);
    } else {
        // With sound effects off the wait is a fixed time instead of depending on the cue's end.
        auto* delay = EventSequence_TimeDelay::GetNewTimeDelay();
        delay->delay = EXIT_CUE_SILENT_WAIT;
        sequencer->AddDataToQueue(delay);
    }
    auto* done = EventSequence_Action::GetNewAction();
    done->gameObject()->name = "CallPuzzleDoneInDataManager";
    // Queued last, so the puzzle is not left before the cue or the delay is over.
    done->actionToExecute = [this] { ExitPuzzle(); };
    sequencer->AddDataToQueue(done);
    sequencer->StartQueue();
}

void ToadsController::PuzzleComplete() {
    // Cleared before the group check, so the level stops even when there is no group to walk out.
    _isLevelStarted = false;
    DestinationGroup* exit = _wbnExitDestinationGroup.get();
    DestinationGroup* off = _wbnOffScreenDestinationGroup.get();
    if (!exit || !off) return;
    // The creatures change groups before they walk. CrossedCount adds up both groups, so those
    // already across still count on their way off screen.
    off->TransferInEntireGroup(exit, false);
    off->AllWumbelinMoveIntoPositionSingleFile(kExitWalkSpacing, -1, nullptr, nullptr);
}

std::vector<int> ToadsController::CalculateLostWumbelins() const {
    DestinationGroup* intro = _introDestinationGroup.get();
    // Whoever still holds a place in the intro group never set out and counts as lost; without
    // that group the list is empty.
    return intro ? intro->GetIdsForAll() : std::vector<int>{};
}

// Whoever is not left behind (in the intro group) departs: those who walked off, those on the
// far shore and a rider still hopping off.
PuzzleExitValues ToadsController::ExitValues(const std::vector<int>& lostIds) {
    return PuzzleExitValues::AfterMoving(_wumbelinCount, static_cast<int>(lostIds.size()), false);
}

// ---- Quitting ----

int ToadsController::CrossedCount() const {
    int d = 0;
    for (DestinationGroup* g : {_wbnExitDestinationGroup.get(), _wbnOffScreenDestinationGroup.get()})
        if (g) d += g->CountFilledSlots();
    // A rider in mid-dismount is counted here because it has left its toad but may not yet fill a
    // place on the far shore. Emptied references add nothing.
    for (const auto& rider : dismounting_) d += rider ? 1 : 0;
    return d;
}

int ToadsController::CountStuckToads() const {
    int stuck = 0;
    for (const auto& ref : _toadControllers) {
        ToadController* toad = ref.get();
        // Toads that are not crossing or carry nobody are passed over, since they hold up no
        // creature.
        if (!ToadsTileMovementController::IsCrossing(toad) || !toad->RidingWumbelin()) continue;
        if (toad->AmIStuck()) ++stuck;  // one rider each: the creatures that cannot cross
    }
    return stuck;
}

int ToadsController::CountAvailableToads() const {
    // A toad that swam away is inactive and drops out here, while one that came home is draggable
    // again and counts.
    return static_cast<int>(std::count_if(_toadControllers.begin(), _toadControllers.end(), [](const auto& ref) {
        ToadController* t = ref.get();
        return t && t->gameObject()->activeInHierarchy() && t->Draggable();
    }));
}

// Every creature has crossed or cannot cross any more (riders of stuck toads once the wand
// cannot help, everyone else once no toad is left to carry them). Before the level has started
// (the fairy still shows the wand) no toad can be moved yet, and nothing is over.
bool ToadsController::PuzzleOver() const {
    if (!_isLevelStarted && !_puzzleDone) return false;
    const int n = _wumbelinCount;
    const int d = CrossedCount();
    int a = 0;
    // Stuck riders count as finished only when no wand turn is left, or at level 0 whatever the
    // turns. With 6 creatures, 4 across and 2 on stuck toads, 2 + 4 equals 6 and the puzzle is
    // over.
    if (_remainingWandTurns == 0 || CurrentLevel() == 0) a = CountStuckToads();
    if (CountAvailableToads() == 0) a = n - d;
    return a + d == n;
}

PuzzleExitValues ToadsController::PracticeEndValues(bool appQuit) {
    const int n = _wumbelinCount;
    const int d = CrossedCount();
    PuzzleExitValues v;
    v.numWumbelinsDeparting = d;
    v.leftBehindCount = n - d;
    // Success is tested first, so an empty party, with 0 of 0 across, counts as all moved. With 4
    // of 6 across, 2 are left behind and the reason is SUCCESSFULLY_MOVED_SOME.
    v.reason = d == n   ? WBNLogExitReason::SUCCESSFULLY_MOVED_ALL
               : d <= 0 ? WBNLogExitReason::RAN_OUT_OF_TURNS_MOVED_NONE
                        : WBNLogExitReason::SUCCESSFULLY_MOVED_SOME;
    // Quitting the game replaces only the reason; the counts stay as they were worked out.
    if (appQuit) v.reason = WBNLogExitReason::QUIT_GAME;
    return v;
}

void ToadsController::OnDestroy() {
    // If another controller has already taken over the static reference, destroying this one must
    // leave it in place.
    if (_instance.get() == this) _instance.reset();
    PuzzleController::OnDestroy();
}

}  // namespace wbn
