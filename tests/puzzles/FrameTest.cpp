// The puzzle frame: walk-in and intro end for every party size, the ready record, the leave arrow
// with its exit cue and its exit-once guarantee, the exit and quit records, and the drag records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "core/save/UserData.h"
#include "platform/audio/AudioClip.h"
#include "platform/draw/Camera.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Resources.h"
#include "puzzles/frame/PuzzleController.h"
#include "tests/puzzles/PuzzleFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ExpectExitRecord;
using wbn::testing::LoggedRecord;
using wbn::testing::LoggedRecords;
using wbn::testing::PuzzleTest;

namespace {

// A puzzle with nothing of its own: whoever stands in the intro group when it exits is lost.
class FramePuzzle : public PuzzleController {
public:
    // The scene builder creates the puzzle through its default constructor, so a test passes its
    // settings in through these statics. The table and the view scale must be set before the
    // journey or practice starts; later changes to them do not reach a puzzle already built.
    static inline PuzzleFrameTable nextTable{Module::Toads};
    static inline bool over = false;
    static inline float nextViewScale = 1;

    FramePuzzle() : PuzzleController(nextTable) {}

    // Count how often the frame calls each hook, which lets the tests tell members placed at once
    // from members who walked in, and catch an intro that ends twice.
    int placed = 0, arrived = 0, introEnds = 0;

    // The frame's record builders, for the tests.
    using PuzzleController::AcceptedRecord;
    using PuzzleController::AnimationEndRecord;
    using PuzzleController::DropRecord;
    using PuzzleController::LiftRecord;
    using PuzzleController::RejectedRecord;

protected:
    void OnViewPlaced(WumbelinController&) override { ++placed; }
    void OnWalkerArrived(WumbelinController&) override { ++arrived; }
    void OnIntroWalkEnded() override { ++introEnds; }
    // The two strings come out in the start record as Data1 and Data2, in this order.
    std::vector<std::string> PuzzleStartData() override { return {"RULE_A", "."}; }
    void BeginExitSequence() override { StartExitRoutine(); }
    std::vector<int> CollectLostIds() override { return _introDestinationGroup->GetIdsForAll(); }
    // Whoever is not lost counts as departing. With a party of four all in the intro group, n is 4
    // and the result is MOVED_SOME with 0 departing and 4 left behind; with nobody lost it is
    // MOVED_ALL.
    PuzzleExitValues ExitValues(const std::vector<int>& lost) override {
        const int n = static_cast<int>(lost.size());
        return {n ? WBNLogExitReason::SUCCESSFULLY_MOVED_SOME : WBNLogExitReason::SUCCESSFULLY_MOVED_ALL,
                WumbelinCount() - n, n, 0};
    }
    bool PuzzleOver() const override { return over; }
    // Fixed values that add up to the practice party of 16 but differ from a quit's 0 and 16, so a
    // test can see which of the two paths wrote the record.
    PuzzleExitValues PracticeEndValues(bool) override {
        return {WBNLogExitReason::RAN_OUT_OF_TURNS_MOVED_SOME, 5, 11, 0};
    }
};

// Builds the least scene the frame needs: a camera, an intro group, a spawn point and drag bounds.
// SetUp registers it under the Toads name, so starting that module runs it.
void BuildFramePuzzle(Scene&) {
    auto* root = GameObject::Create("FramePuzzle");
    auto* cam = GameObject::Create("Module Camera", root->transform())->AddComponent<Camera>();
    cam->depth = 1;
    auto* puzzle = root->AddComponent<FramePuzzle>();
    puzzle->moduleCamera = cam;
    puzzle->viewScale = FramePuzzle::nextViewScale;
    auto* introObj = GameObject::Create("IntroGroup", root->transform());
    auto* intro = introObj->AddComponent<DestinationGroup>();
    for (int i = 0; i < 16; ++i) {
        auto* marker = GameObject::Create("Slot" + std::to_string(i), introObj->transform());
        // Two rows of eight. Slot 9, for example, has column 1 and row 1 and stands at x -700, y
        // -350.
        marker->transform()->SetPosition({-800.0f + 100.0f * (i % 8), -200.0f - 150.0f * (i / 8), 0});
        intro->_slots.push_back({marker, "", 0});
    }
    puzzle->_introDestinationGroup = intro;
    auto* spawn = GameObject::Create("Spawn", root->transform());
    // Lies to the left of the first slot at x -800, so each walker has a real distance to cover.
    spawn->transform()->SetPosition({-1300, -300, 0});
    puzzle->_wumbelinSpawnPoint = spawn;
    auto* bounds = GameObject::Create("Bounds", root->transform());
    bounds->AddComponent<BoxCollider2D>()->size = {1000, 600};
    puzzle->_wumbelinRestrictBounds = bounds;
}

std::vector<Wumbelin> Party(int n) { return Wumbelin::GenerateRandomSetFreeplay(n); }

class FrameTest : public PuzzleTest {
protected:
    // The statics outlive a single test, so they are set back here; otherwise a table changed by
    // one test would still apply in the next.
    void SetUp() override {
        PuzzleTest::SetUp();
        FramePuzzle::nextTable = PuzzleFrameTable{Module::Toads};
        FramePuzzle::over = false;
        FramePuzzle::nextViewScale = 1;
        engine().scenes().Register("Toads", BuildFramePuzzle);
    }
    // Needs a FramePuzzle as the active module, so call it only after StartJourney or
    // StartPractice.
    FramePuzzle& puzzle() { return *dynamic_cast<FramePuzzle*>(shell().ActiveModule()); }
    LoggedRecords Exits() const { return Records(WBNLogEventType::PUZZLE_EXIT); }
    // Exit records the puzzle wrote (the shell's own carry other keys).
    int PuzzleExits() const {
        int n = 0;
        // Tells the records apart by their first key. A quit record with the reason last is not
        // counted here, which is why the quit tests look at Exits() directly.
        for (auto& r : Exits()) n += r.Keys().front() == "reason" ? 1 : 0;
        return n;
    }
};

// ---- Walk-in ----

struct WalkInCase {
    std::string name;
    int party;
};

class FrameWalkIn : public FrameTest, public ::testing::WithParamInterface<WalkInCase> {};

// Up to three members walk in and the others are placed at the start: a party of five has two
// placed and three walking. Placement is checked before any time runs, arrivals after twelve
// seconds.
TEST_P(FrameWalkIn, TheLastMembersWalkInTheRestStandAndTheIntroEndsOnce) {
    const int n = GetParam().party;
    StartJourney(Module::Toads, 0, Party(n));
    const int walkers = std::min(n, 3);
    EXPECT_EQ(puzzle().placed, n - walkers);
    RunSeconds(12);
    EXPECT_EQ(puzzle().arrived, walkers);
    EXPECT_EQ(puzzle().introEnds, 1);
    int introEndRecords = 0;
    // The record of the intro's end carries no data, which sets it apart from a creature's own
    // animation end with its objectID.
    for (auto& r : Records(WBNLogEventType::ANIMATION_END)) introEndRecords += r.data.empty() ? 1 : 0;
    // An empty party still ends its intro, as the hook count above shows, but writes no record of
    // it.
    EXPECT_EQ(introEndRecords, n > 0 ? 1 : 0);
    auto* intro = puzzle()._introDestinationGroup.get();
    for (int i = 0; i < n; ++i) {
        const Vector3 at = puzzle().Views()[static_cast<std::size_t>(i)]->transform()->position();
        // Member i must stand in slot i whether it was placed or walked; the tolerance of one unit
        // allows for a walk that stops slightly off.
        EXPECT_NEAR(at.x, intro->GetSlotPosition(i).x, 1.0f) << i;
        EXPECT_NEAR(at.y, intro->GetSlotPosition(i).y, 1.0f) << i;
    }
}

// The sizes lie on both sides of the limit of three walkers, with nobody at one end and as many
// members as there are slots at the other.
INSTANTIATE_TEST_SUITE_P(Frame, FrameWalkIn,
                         ::testing::Values(WalkInCase{"Empty", 0}, WalkInCase{"One", 1}, WalkInCase{"Two", 2},
                                           WalkInCase{"Three", 3}, WalkInCase{"Five", 5}, WalkInCase{"Full", 16}),
                         wbn::testing::CaseName());

TEST_F(FrameTest, EveryViewIsMadeAtTheScenesCreatureSizeAndKeepsItWhenItTurns) {
    FramePuzzle::nextViewScale = 0.8f;
    StartJourney(Module::Toads, 0, Party(4));
    ASSERT_EQ(puzzle().Views().size(), 4u);
    for (const auto& view : puzzle().Views()) {
        EXPECT_FLOAT_EQ(view->transform()->localScale.y, 0.8f);
        view->SetOrientation(Orient::LEFT);
        // Turning left mirrors the view by negating x, and it must keep the scene's size: -0.8 and
        // not -1.
        EXPECT_FLOAT_EQ(view->transform()->localScale.x, -0.8f);
    }
}

struct PlacedCase {
    std::string name;
    int party;
    bool walkerCountIsSmall;
    int placed;  // members placed at once (the rest walk in)
};

class FramePlacedWhole : public FrameTest, public ::testing::WithParamInterface<PlacedCase> {};

// With smallPartyWalksIn off, a party below three is placed whole; walkerCountIsSmall extends that
// to exactly three. So three members give 0 placed without the flag and 3 with it, while four
// always leave three to walk and one placed.
TEST_P(FramePlacedWhole, ASmallPartyIsPlacedWholeUpToThePuzzlesOwnSize) {
    const PlacedCase& c = GetParam();
    // Set before the start, because the puzzle takes the table when it is constructed.
    FramePuzzle::nextTable.smallPartyWalksIn = false;
    FramePuzzle::nextTable.walkerCountIsSmall = c.walkerCountIsSmall;
    StartJourney(Module::Toads, 0, Party(c.party));
    EXPECT_EQ(puzzle().placed, c.placed);
    RunSeconds(12);
    // The intro must end once even in the cases where nobody walks.
    EXPECT_EQ(puzzle().introEnds, 1);
}

INSTANTIATE_TEST_SUITE_P(Frame, FramePlacedWhole,
                         ::testing::Values(PlacedCase{"TwoOfThreeWalkers", 2, false, 2},
                                           PlacedCase{"ThreeWalkIn", 3, false, 0},
                                           PlacedCase{"ThreeAreSmallToo", 3, true, 3},
                                           PlacedCase{"FourAreNotSmall", 4, true, 1}),
                         wbn::testing::CaseName());

TEST_F(FrameTest, AWalkerCannotBePickedUpBeforeItArrives) {
    StartJourney(Module::Toads, 0, Party(5));
    // With five members the first two are placed and the last three walk, so the last view is a
    // walker and the front one is not.
    WumbelinController* last = puzzle().Views().back().get();
    ASSERT_FALSE(puzzle().IntroWalkEnded());
    EXPECT_FALSE(last->Draggable());
    EXPECT_TRUE(puzzle().Views().front()->Draggable());
    ASSERT_TRUE(RunUntil([&] { return puzzle().IntroWalkEnded(); }, 600));
    EXPECT_TRUE(last->Draggable());
}

TEST_F(FrameTest, AWalkerWhoseWalkIsStoppedStillEndsTheIntro) {
    StartJourney(Module::Toads, 0, Party(4));
    // Stops the walks where they are. Two frames are far too few to reach a slot, so the intro has
    // to end because a walk stopped, not because a walker arrived.
    for (auto& view : puzzle().Views()) view->StopTweening();
    RunFrames(2);
    EXPECT_TRUE(puzzle().IntroWalkEnded());
    EXPECT_EQ(puzzle().introEnds, 1);
}

// ---- The ready record ----

TEST_F(FrameTest, PuzzleStartNamesTheLevelThePartyAndTheRuleInOrder) {
    StartPractice(Module::Toads, 2, 11u);
    const auto starts = Records(WBNLogEventType::PUZZLE_START);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Keys(), (std::vector<std::string>{"highestLevel", "numWumbelinsEntering", "wumbelinsEntering",
                                                          "Data1", "Data2"}));
    // Levels count from zero when a puzzle is started and from one in the record, so level 2 is
    // written as 3.
    EXPECT_EQ(starts[0].Value("highestLevel"), "3");
    EXPECT_EQ(starts[0].Value("numWumbelinsEntering"), "16");
    EXPECT_EQ(starts[0].Value("wumbelinsEntering"), Wumbelin::GetListAsString(puzzle().Wumbelins()));
    EXPECT_EQ(starts[0].Value("Data1"), "RULE_A");
    EXPECT_EQ(starts[0].Value("Data2"), ".");
}

TEST_F(FrameTest, AFirstVisitAtLevelZeroIsHighestLevelOne) {
    StartJourney(Module::Toads, 0, Party(2));
    EXPECT_EQ(Records(WBNLogEventType::PUZZLE_START).at(0).Value("highestLevel"), "1");
}

// ---- Leaving ----

TEST_F(FrameTest, WithSoundEffectsOffTheExitCueIsATwoSecondWait) {
    StartPractice(Module::Toads, 0, 1u);
    dm().SetSFX(false);
    PressLeaveArrow();
    // The two waits bracket the two seconds: nothing at 1.9, one exit by 2.1.
    RunSeconds(1.9);
    EXPECT_EQ(PuzzleExits(), 0);
    RunSeconds(0.2);
    EXPECT_EQ(PuzzleExits(), 1);
}

TEST_F(FrameTest, WithSoundEffectsOnTheExitWaitsForTheCueToEnd) {
    StartPractice(Module::Toads, 0, 1u);
    auto cue = Resources::Load<AudioClip>(PuzzleController::EXIT_CUE);
    // Stops the test here if the clip does not load, since its length is read below.
    ASSERT_TRUE(cue);
    PressLeaveArrow();
    RunSeconds(cue->length - 0.1);
    EXPECT_EQ(PuzzleExits(), 0);
    RunSeconds(0.2);
    EXPECT_EQ(PuzzleExits(), 1);
}

// The first press starts the cue and the second exits without waiting for it. A third press and
// the wait afterwards check that neither more presses nor the cue's end can write another exit or
// load the map again.
TEST_F(FrameTest, ASecondPressExitsAtOnceAndTheCueEndingLaterExitsNoMore) {
    StartPractice(Module::Toads, 0, 1u);
    PressLeaveArrow();
    RunFrames(3);
    PressLeaveArrow();
    EXPECT_EQ(PuzzleExits(), 1);
    PressLeaveArrow();
    RunSeconds(4);
    EXPECT_EQ(PuzzleExits(), 1);
    EXPECT_EQ(logs().Count("Loading module Map"), 1);
}

TEST_F(FrameTest, TheExitRecordsReasonFirstAndReportsTheLostToTheirCamp) {
    StartJourney(Module::Toads, 0, Party(4));
    // Read before leaving, while the intro group still holds its members, so they can be compared
    // with the camp afterwards.
    const std::vector<int> ids = puzzle()._introDestinationGroup->GetIdsForAll();
    PressLeaveArrow();
    PressLeaveArrow();
    const auto exits = Exits();
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].Keys(),
              (std::vector<std::string>{"reason", "numWumbelinsDeparting", "leftBehindCount", "ejectedCount"}));
    EXPECT_EQ(exits[0].Value("reason"), "SUCCESSFULLY_MOVED_SOME");
    EXPECT_EQ(exits[0].Value("leftBehindCount"), "4");
    // The lost members move over: the travelling party is left empty and creatorParty holds the
    // same ids in the same order.
    EXPECT_EQ(dm().CurrentUserData()->currentParty.CountParty(), 0);
    EXPECT_EQ(dm().CurrentUserData()->creatorParty.IDs(), ids);
    EXPECT_TRUE(logs().Contains("Loading module MapInterstitial"));
}

TEST_F(FrameTest, AnEmptyPartyGetsTheLeaveArrowAndLeavesWithNobodyLost) {
    StartJourney(Module::Toads, 0, {});
    // With nobody to walk in, the arrow is on right from the start, without running a frame. The
    // next test shows the opposite for a party that still has to walk.
    EXPECT_TRUE(hud().arrowEnabled());
    PressLeaveArrow();
    PressLeaveArrow();
    ASSERT_EQ(Exits().size(), 1u);
    EXPECT_EQ(Exits()[0].Value("reason"), "SUCCESSFULLY_MOVED_ALL");
    EXPECT_EQ(Exits()[0].Value("leftBehindCount"), "0");
}

TEST_F(FrameTest, TheArrowIsOffWhileThePuzzleStarts) {
    StartJourney(Module::Toads, 0, Party(3));
    EXPECT_FALSE(hud().arrowEnabled());
}

// ---- Quitting ----

struct QuitCase {
    std::string name;
    bool practice;
    bool over;
    bool appQuit;
    // Sets the key order of a quit record; the record of a finished practice ignores it and puts
    // the reason first.
    ExitKeyOrder quitOrder;
    std::vector<std::string> keys;
    std::string reason;
    std::string departing, leftBehind;
};

class FrameQuit : public FrameTest, public ::testing::WithParamInterface<QuitCase> {};

const std::vector<std::string> kReasonLast{"numWumbelinsDeparting", "leftBehindCount", "ejectedCount", "reason"};
const std::vector<std::string> kReasonFirst{"reason", "numWumbelinsDeparting", "leftBehindCount", "ejectedCount"};
const std::vector<std::string> kReasonBeforeEjected{"numWumbelinsDeparting", "leftBehindCount", "reason",
                                                    "ejectedCount"};

// Two conditions decide the record. Only a practice that is over reports PracticeEndValues, and it
// does so for the map button and for closing the app alike. A journey, or a practice still going
// on, writes a quit with nobody departing and all 16 left behind.
TEST_P(FrameQuit, WritesTheQuitRecordOrHowThePracticeEnded) {
    const QuitCase& c = GetParam();
    FramePuzzle::nextTable.quitOrder = c.quitOrder;
    FramePuzzle::over = c.over;
    if (c.practice)
        StartPractice(Module::Toads, 0, 2u);
    else
        StartJourney(Module::Toads, 0, Party(16));
    // Drops what the start has logged, so that the single exit record expected below can only come
    // from the quit.
    logs().Clear();
    puzzle().LogLocationQuit(c.appQuit);
    const auto exits = Exits();
    ASSERT_EQ(exits.size(), 1u);
    ExpectExitRecord(exits[0], c.keys, c.reason, c.departing, c.leftBehind);
}

INSTANTIATE_TEST_SUITE_P(
    Frame, FrameQuit,
    ::testing::Values(
        QuitCase{"JourneyMapButton", false, false, false, ExitKeyOrder::ReasonLast, kReasonLast, "QUIT_TO_MAP", "0",
                 "16"},
        QuitCase{"JourneyOverStillQuits", false, true, false, ExitKeyOrder::ReasonLast, kReasonLast, "QUIT_TO_MAP",
                 "0", "16"},
        QuitCase{"JourneyAppQuit", false, false, true, ExitKeyOrder::ReasonLast, kReasonLast, "QUIT_GAME", "0", "16"},
        QuitCase{"PracticeNotOver", true, false, false, ExitKeyOrder::ReasonLast, kReasonLast, "QUIT_TO_MAP", "0",
                 "16"},
        QuitCase{"PracticeOverRecordsHowItEnded", true, true, false, ExitKeyOrder::ReasonLast, kReasonFirst,
                 "RAN_OUT_OF_TURNS_MOVED_SOME", "5", "11"},
        QuitCase{"PracticeOverAppQuitStillRecordsHowItEnded", true, true, true, ExitKeyOrder::ReasonLast,
                 kReasonFirst, "RAN_OUT_OF_TURNS_MOVED_SOME", "5", "11"},
        QuitCase{"ReasonBeforeEjectedOrder", false, false, true, ExitKeyOrder::ReasonBeforeEjected,
                 kReasonBeforeEjected, "QUIT_GAME", "0", "16"}),
    wbn::testing::CaseName());

// ---- Drag records ----

struct DragRecordCase {
    std::string name;
    WBNLogEventType type;
    std::vector<std::string> keys;
};

class FrameDragRecords : public FrameTest, public ::testing::WithParamInterface<DragRecordCase> {};

// The instanceID is the number of members that look like the creature, itself included. Member 0
// gives 1; member 1 gives 2 because its clone was added at the end of the party.
TEST_P(FrameDragRecords, HaveTheFramesKeysInOrderAndCountLookAlikes) {
    std::vector<Wumbelin> party = Party(3);
    party.push_back(party[1].Clone());  // a look-alike of the second
    StartJourney(Module::Toads, 0, party);
    logs().Clear();
    FramePuzzle& p = puzzle();
    for (int i : {0, 1}) {
        const WumbelinController& view = *p.Views()[static_cast<std::size_t>(i)];
        // The default branch serves ANIMATION_END, so a new record type in the case list needs its
        // own branch here or it would send the wrong record.
        switch (GetParam().type) {
            case WBNLogEventType::LIFT_OBJECT: p.LiftRecord(view, 170).Send(); break;
            case WBNLogEventType::DROP_OBJECT: p.DropRecord(view, 170, 178).Send(); break;
            case WBNLogEventType::OBJECT_MOVE_ACCEPTED: p.AcceptedRecord(view, 178, 171).Send(); break;
            case WBNLogEventType::OBJECT_MOVE_REJECTED: p.RejectedRecord(view, 178, 182, "Mismatch").Send(); break;
            default: p.AnimationEndRecord(view, 171).Send(); break;
        }
    }
    const auto records = Records(GetParam().type);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Keys(), GetParam().keys);
    EXPECT_EQ(records[0].Value("objectID"), p.Wumbelins()[0]->ToTraceHavenString());
    EXPECT_EQ(records[0].Value("instanceID"), "1");
    EXPECT_EQ(records[1].Value("instanceID"), "2");
}

// Only a lift and a drop carry the creature's position, and only a rejection carries a reason. The
// animation end has no cohortID.
INSTANTIATE_TEST_SUITE_P(
    Frame, FrameDragRecords,
    ::testing::Values(
        DragRecordCase{"Lift", WBNLogEventType::LIFT_OBJECT,
                       {"objectID", "instanceID", "location", "cohortID", "Wumbelin_X", "Wumbelin_Y"}},
        DragRecordCase{"Drop", WBNLogEventType::DROP_OBJECT,
                       {"objectID", "instanceID", "previousLocation", "location", "cohortID", "Wumbelin_X",
                        "Wumbelin_Y"}},
        DragRecordCase{"Accepted", WBNLogEventType::OBJECT_MOVE_ACCEPTED,
                       {"objectID", "instanceID", "previousLocation", "location", "cohortID"}},
        DragRecordCase{"Rejected", WBNLogEventType::OBJECT_MOVE_REJECTED,
                       {"objectID", "instanceID", "previousLocation", "location", "cohortID", "reason"}},
        DragRecordCase{"AnimationEnd", WBNLogEventType::ANIMATION_END, {"objectID", "instanceID", "location"}}),
    wbn::testing::CaseName());

TEST_F(FrameTest, APositionIsWrittenAsWholeNumbersCutTowardZero) {
    StartJourney(Module::Toads, 0, Party(1));
    logs().Clear();
    WumbelinController& view = *puzzle().Views()[0];
    // No frame runs between this and the record, so the creature's walk cannot move it away.
    // Cutting gives -12 and 7, where rounding down would give -13 and rounding to the nearest
    // would give 8.
    view.transform()->SetPosition({-12.9f, 7.6f, 0});
    puzzle().LiftRecord(view, 170).Send();
    const auto lift = Records(WBNLogEventType::LIFT_OBJECT).at(0);
    EXPECT_EQ(lift.Value("Wumbelin_X"), "-12");
    EXPECT_EQ(lift.Value("Wumbelin_Y"), "7");
}

}  // namespace
