#pragma once
// The frame every puzzle stands on: the root controller of a puzzle's module
// scene. It does what all puzzles share, once, and calls the puzzle's own
// hooks at fixed points; a puzzle derives from it, fills in a PuzzleFrameTable
// and writes only its rule, its flow and its records.
//
// What the frame does (in this order):
// 1. Start step: CheckForMainScene (nothing more without the shell);
//    MakePuzzleObjects(); the HUD's leave arrow off and OnHUDArrow subscribed;
//    the party from DataManager.GetWumbelinsForPuzzle(16, 0); OnPartyTaken();
//    the creature views (when table.viewsInStartStep): one per record, made
//    from "Main/WumbelinController", a child of this object at the spawn point,
//    initialised, pick-up and drop subscribed (table.dragsWumbelins), the drag
//    rectangle set from the collider on _wumbelinRestrictBounds
//    (table.restrictsDrag), scaled by viewScale, SetUpView(view), added to the
//    intro group; all but
//    the last table.introWalkingWumbelins members snap into their slots
//    (OnViewPlaced(view)), the walkers stay at the spawn point; OnStarted().
// 2. Post-start routine: SetUpBeforeWalkIn() (awaited); FRONT34 once on the
//    intro group; the walk-in (single file, 1 s apart, walking speed); two
//    ends of frame; BeforeReady(); the base routine (ready report, inactivity
//    timer); the PUZZLE_START record with PuzzleStartData() as "Data1"...;
//    OnPuzzleStarted() (neither after AbandonSetUp: the visit never started).
//    Walkers cannot be picked up until they have arrived; each arrival calls
//    OnWalkerArrived(view); after the last, the ANIMATION_END record without
//    keys (table.logIntroEnd) and OnIntroWalkEnded(), and the walk-in goes no
//    further through the intro group (it would walk a creature the player has
//    since moved back to its slot). A party of fewer members than
//    table.introWalkingWumbelins walks in whole (or, with
//    table.smallPartyWalksIn false, is placed whole and nobody walks, as is
//    a party of just that many with table.walkerCountIsSmall); an empty
//    party makes no views and gets the leave arrow once ready, so the player
//    can go on.
// 3. Per-frame step: PuzzleUpdate(), then the base step (ready routine, the
//    inactivity timer) unless PuzzleUpdate() returned false for this frame;
//    table.baseStepFirst runs the base step first and always.
// 4. Leave arrow (OnHUDArrow): the first press sets the leaving flag and calls
//    BeginExitSequence(); a press while leaving calls OnArrowWhileLeaving() and
//    exits at once. BeginExitSequence ends in ExitPuzzle(), usually through
//    StartExitRoutine(walkOut): walk-out, the exit cue ("audio/sfx/ExitEQ", or
//    2 s with sound effects off), exit.
// 5. ExitPuzzle() runs once per visit, whoever calls it and however often: it
//    stops the exit routine, takes CollectLostIds(), writes the exit record
//    ("reason", "numWumbelinsDeparting", "leftBehindCount", "ejectedCount" from
//    ExitValues(lost)) and reports DataManager.PuzzleDone (without the ids in
//    practice mode when table.reportLostInPractice is false).
// 6. LogLocationQuit(appQuit), from the shell (map button, quitting): in
//    journey mode or while !PuzzleOver(), the quit record ("0", the party less
//    QuitEjectedCount(), QuitEjectedCount(), "QUIT_TO_MAP" or "QUIT_GAME", in
//    table.quitOrder); in practice mode once PuzzleOver(), the record
//    PracticeEndValues(appQuit) gives, in table.practiceEndOrder.
// 7. Teardown: the arrow subscription goes; routines die with the component.
//
// Records: Record(type) starts a PuzzleRecord bound to the party (for
// "instanceID"); LiftRecord, DropRecord, AcceptedRecord, RejectedRecord and
// AnimationEndRecord start the frame's drag records in the frame's key order,
// to amend and Send(). A puzzle whose records insert keys in another order
// builds them with Record(type).
//
// A puzzle must not override Start, Update or LogLocationQuit (they are
// final); it may override PostStart for a different order of the same steps,
// built from MakeViews(), WalkIn() and WritePuzzleStart(), and OnDestroy,
// calling this one.
//
// A puzzle in brief (Zodidivo Zavidi is the worked example):
//
//   class FerryboatController : public PuzzleController {
//   public:
//       FerryboatController() : PuzzleController(Table()) {}  // its PuzzleFrameTable row
//   protected:
//       void OnPartyTaken() override;            // the rule, drawn from _wumbelins
//       bool PuzzleUpdate() override;            // its own per-frame work
//       void OnWumbelinDropped(WumbelinController*, DropTargetController*) override;
//       void BeginExitSequence() override { /* its walk-out */ StartExitRoutine(WalkOut()); }
//       std::vector<int> CollectLostIds() override;
//       PuzzleExitValues ExitValues(const std::vector<int>& lostIds) override;
//       bool PuzzleOver() const override;
//       PuzzleExitValues PracticeEndValues(bool appQuit) override;
//   };
//
// Its scene builder makes the controller on the scene's root object with the
// module camera (MakePuzzleRoot) and builds its layout, which wires
// _introDestinationGroup, _wumbelinSpawnPoint and _wumbelinRestrictBounds
// (BuildPuzzleLayout; both in PuzzleScene.h), as ZodidivoZavidiScenes.cpp
// does. Scenario scripts for it go in tests/puzzles/fixtures/ (see
// run-scripts.sh there), started with --module.
#include <memory>
#include <string>
#include <vector>

#include "core/records/Module.h"
#include "core/records/WBNLogData.h"
#include "platform/object/Event.h"
#include "platform/object/Math.h"
#include "platform/object/Object.h"
#include "platform/object/Routine.h"
#include "puzzles/frame/PuzzleRecord.h"
#include "shell/ModuleControllerBase.h"

namespace wbn {

class DestinationGroup;
class DropTargetController;
class WumbelinController;

// The order of the four keys of a PUZZLE_EXIT record.
enum class ExitKeyOrder {
    ReasonFirst,          // reason, departing, left behind, ejected (every exit record)
    ReasonLast,           // departing, left behind, ejected, reason (most quit records)
    ReasonBeforeEjected,  // departing, left behind, reason, ejected (Toads)
};

// What a puzzle tells the frame about itself: its rows of the frame's tables.
struct PuzzleFrameTable {
    Module module = Module::Map;     // for "highestLevel"
    int introWalkingWumbelins = 3;   // INTRO_WALKING_WUMBELINS: the last members walk in
    bool smallPartyWalksIn = true;   // false: a party smaller than that is placed whole
    bool walkerCountIsSmall = false;  // with smallPartyWalksIn false: a party of just that many is placed whole too
    bool viewsInStartStep = true;    // false: the puzzle calls MakeViews() itself
    bool fillIntroFromLastSlot = false;  // the first member takes the intro group's last slot
    bool dragsWumbelins = true;      // OnWumbelinPickedUp / OnWumbelinDropped subscribed
    bool restrictsDrag = true;       // drag rectangle from _wumbelinRestrictBounds' collider
    bool logIntroEnd = true;         // ANIMATION_END without keys when the last walker arrives
    bool baseStepFirst = false;      // the base per-frame step runs before PuzzleUpdate, always
    bool reportLostInPractice = true;  // false: PuzzleDone() without ids in practice mode
    ExitKeyOrder quitOrder = ExitKeyOrder::ReasonLast;
    ExitKeyOrder practiceEndOrder = ExitKeyOrder::ReasonFirst;
};

// The four values of a PUZZLE_EXIT record.
struct PuzzleExitValues {
    WBNLogExitReason reason = WBNLogExitReason::SUCCESSFULLY_MOVED_ALL;
    int numWumbelinsDeparting = 0;
    int leftBehindCount = 0;
    int ejectedCount = 0;

    // For a puzzle that lets creatures across until its tries run out (the bridges fall, the
    // caves cave in), or with ranOut false for one that never runs out. Its exit with `lost` of
    // the `party` left behind: ran out (moved some), else moved some or all.
    static PuzzleExitValues AfterMoving(int party, int lost, bool ranOut);
    // Its practice end with `passed` of the `party` through: ran out (moved none or some), else
    // moved all.
    static PuzzleExitValues PracticeEnd(int party, int passed, bool ranOut);
};

class PuzzleController : public ModuleControllerBase {
public:
    static constexpr int PRACTICE_WUMBELIN_COUNT = 16;
    static constexpr float INTRO_WALK_SPACING = 1.0f;  // seconds between walkers setting off
    static constexpr float EXIT_CUE_SILENT_WAIT = 2.0f;
    static constexpr const char* EXIT_CUE = "audio/sfx/ExitEQ";
    static constexpr const char* EXIT_ROUTINE = "Exit";

    // Editor-set: the scene builder wires them.
    platform::Ref<DestinationGroup> _introDestinationGroup;
    platform::Ref<platform::GameObject> _wumbelinSpawnPoint;
    platform::Ref<platform::GameObject> _wumbelinRestrictBounds;
    // The creatures' size in this scene (the layout's "wumbelinScale"; 1: as drawn): a scene with
    // little room draws its crowd smaller so every trait still shows. Set on each view before
    // SetUpView, which may change it.
    float viewScale = 1;

    explicit PuzzleController(PuzzleFrameTable table) : table_(table) {}

    void Start() final;
    void Update() final;
    void OnDestroy() override;
    platform::Routine PostStart() override;
    void LogLocationQuit(bool appQuit) final;

    // The HUD's leave arrow.
    void OnHUDArrow();

    const PuzzleFrameTable& table() const { return table_; }
    const PartyRecords& Wumbelins() const { return _wumbelins; }
    int WumbelinCount() const { return _wumbelinCount; }
    // The views in party order; an entry reads as none once its view is gone.
    const std::vector<platform::Ref<WumbelinController>>& Views() const { return views_; }
    bool Leaving() const { return _wumbelinsLeaving; }
    bool Exited() const { return exited_; }
    bool IntroWalkEnded() const { return introEnded_; }
    // The world rectangle of the collider on _wumbelinRestrictBounds; the whole frame without one.
    platform::Rect DragRectangle() const;

protected:
    // ---- The puzzle's own steps (each default does nothing) ----
    virtual void MakePuzzleObjects() {}
    virtual void OnPartyTaken() {}
    virtual void SetUpView(WumbelinController& /*view*/) {}
    virtual void OnViewPlaced(WumbelinController& /*view*/) {}
    virtual void OnStarted() {}
    virtual platform::Routine SetUpBeforeWalkIn() { return {}; }
    virtual void OnWalkerArrived(WumbelinController& /*view*/) {}
    virtual void OnIntroWalkEnded() {}
    virtual void BeforeReady() {}
    // "Data1", "Data2", ... of PUZZLE_START, in order ("." for an empty entry).
    virtual std::vector<std::string> PuzzleStartData() { return {}; }
    // Right after the PUZZLE_START record, at the end of the post-start routine.
    virtual void OnPuzzleStarted() {}
    // The puzzle's per-frame work; false keeps the base step from running this frame.
    virtual bool PuzzleUpdate() { return true; }
    // May an arriving walker be picked up? (False once the puzzle has stopped all dragging.)
    virtual bool DraggingAllowed() const { return true; }
    virtual void OnWumbelinPickedUp(WumbelinController* /*view*/) {}
    virtual void OnWumbelinDropped(WumbelinController* /*view*/, DropTargetController* /*target*/) {}

    // ---- The puzzle's end (each must be given) ----
    // The first press of the leave arrow; must lead to ExitPuzzle().
    virtual void BeginExitSequence() = 0;
    virtual void OnArrowWhileLeaving() {}
    virtual std::vector<int> CollectLostIds() = 0;
    virtual PuzzleExitValues ExitValues(const std::vector<int>& lostIds) = 0;
    // Practice mode: has the puzzle ended on its own (so a quit records how)?
    virtual bool PuzzleOver() const = 0;
    virtual PuzzleExitValues PracticeEndValues(bool appQuit) = 0;
    virtual int QuitEjectedCount() const { return 0; }

    // ---- Frame services ----
    void MakeViews();
    void WalkIn();
    void WritePuzzleStart();
    void EnableLeaveArrow(bool enabled);
    // The puzzle could not set itself up: the error goes to the log, no PUZZLE_START is written, the
    // leave arrow stays off and the party goes back to its last camp through
    // DataManager.ReturnToLastCamp (after the player's OK), never as a finished run. The module
    // still reports ready, so that the loading screen makes way for the message.
    void AbandonSetUp(const std::string& error);
    bool SetUpAbandoned() const { return setUpAbandoned_; }
    // Runs `walkOut` (may be none), then the exit cue when `exitCue`, then ExitPuzzle.
    void StartExitRoutine(platform::Routine walkOut = {}, bool exitCue = true);
    // Awaitable: the exit cue to its end, or 2 s with sound effects off.
    platform::Routine ExitCue();
    void ExitPuzzle();
    bool SoundEffectsOn() const;
    bool PracticeMode() const;
    int CurrentLevel() const;

    // Pick-up and settling looks: the drag layer "Foreground" at that order (not as default)
    // with DANGLE looping; back to the default layer and order with FRONT34 once.
    static void LiftView(WumbelinController& view, int sortingOrder);
    static void SettleView(WumbelinController& view);

    PuzzleRecord Record(WBNLogEventType type) const { return PuzzleRecord(type, _wumbelins); }
    PuzzleRecord LiftRecord(const WumbelinController& view, int location) const;
    PuzzleRecord DropRecord(const WumbelinController& view, int previousLocation, int location) const;
    PuzzleRecord AcceptedRecord(const WumbelinController& view, int previousLocation, int location) const;
    PuzzleRecord RejectedRecord(const WumbelinController& view, int previousLocation, int location,
                                const std::string& reason) const;
    PuzzleRecord AnimationEndRecord() const { return Record(WBNLogEventType::ANIMATION_END); }
    PuzzleRecord AnimationEndRecord(const WumbelinController& view, int location) const;

    PartyRecords _wumbelins;
    int _wumbelinCount = 0;
    bool _wumbelinsLeaving = false;

private:
    void SubscribeToArrow();
    void TrackWalkers();
    void WalkerArrived(std::size_t walker);
    platform::Routine ExitRoutine(platform::Routine walkOut, bool exitCue);
    void SendExitRecord(const PuzzleExitValues& values, ExitKeyOrder order) const;
    void Report(const std::vector<int>& lostIds);

    struct Walker {
        platform::Ref<WumbelinController> view;
        platform::EventToken arrival = 0;
        bool arrived = false;
        bool wasDraggable = false;
    };

    PuzzleFrameTable table_;
    std::vector<platform::Ref<WumbelinController>> views_;
    std::vector<Walker> walkers_;
    bool walkInStarted_ = false;
    bool introEnded_ = false;
    bool exited_ = false;
    bool setUpAbandoned_ = false;
    platform::EventToken arrowToken_ = 0;
    bool arrowSubscribed_ = false;
};

}  // namespace wbn
