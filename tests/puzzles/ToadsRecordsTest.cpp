// Toads drops, lifts, the leave arrow's exit record and report, and the quit records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/UserData.h"
#include "tests/puzzles/ToadsFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::LoggedRecord;
using wbn::testing::ToadsTest;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// One way a drop can be refused. setUp runs after row 4 is painted and a toad is chosen, and it
// gets both the toad pointer and the drop point by reference, so a case may replace either before
// the drag.
struct Refusal {
    std::string name;
    std::function<void(ToadsTest&, ToadController*&, Vector2&)> setUp;
};

// The using-declarations re-expose the fixture's helpers as public, because the case lambdas are
// not members and could not call them otherwise. The lambdas receive a ToadsTest& and cast it
// down, which is valid because each TEST_P body here runs on an object derived from this class.
class ToadsRefusedDrops : public ToadsTest, public ::testing::WithParamInterface<Refusal> {
public:
    using ToadsTest::DragToRow;
    using ToadsTest::RowStart;
    using ToadsTest::toads;
};

TEST_P(ToadsRefusedDrops, SendTheToadBackAndRecordTheStartArea) {
    StartToads(0, 61u);
    PaintStraightRow(4);
    ToadController* toad = ToadOf(ToadsTileType::LILY1);
    Vector2 at = RowStart(4)->transform()->position().xy();
    GetParam().setUp(*this, toad, at);
    // Home and the waiting count are read only after setUp, since a case may have switched to
    // another toad or emptied the waiting list.
    const Vector3 home = toad->transform()->position();
    const std::size_t waiting = toads().WaitingWumbelins().size();
    DragToad(toad, at);
    EXPECT_EQ(toad->transform()->position(), home);
    EXPECT_TRUE(toad->Draggable());
    EXPECT_EQ(toads().WaitingWumbelins().size(), waiting);
    // The last drop is the one under test: in the mover case an earlier drop has already been
    // recorded for the first toad. A refused drop is still logged, with the start area's code 170
    // as its location instead of a row's pad.
    const LoggedRecord drop = Records(WBNLogEventType::DROP_OBJECT).back();
    EXPECT_EQ(drop.Keys(), (std::vector<std::string>{"objectID", "instanceID", "previousLocation", "location"}));
    EXPECT_EQ(drop.Value("location"), "170");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToadsRefusedDrops,
    ::testing::Values(
        Refusal{"on nothing", [](ToadsTest&, ToadController*&, Vector2& at) { at = {0, 0}; }},
        Refusal{"on a row whose first pad has another feature",
                [](ToadsTest& t, ToadController*&, Vector2& at) {
                    // Only row 4 was painted for this toad, so the drop point moves to the start
                    // of row 5.
                    at = static_cast<ToadsRefusedDrops&>(t).RowStart(5)->transform()->position().xy();
                }},
        Refusal{"on a row whose first pad a mover holds",
                [](ToadsTest& t, ToadController*& toad, Vector2&) {
                    // Another toad is dropped there first and holds the pad while its rider climbs on.
                    auto& test = static_cast<ToadsRefusedDrops&>(t);
                    // The first toad is kept before the reference is pointed at another one. That
                    // one becomes the toad whose drop must be refused, while the first one takes
                    // the pad.
                    ToadController* first = toad;
                    for (auto& other : test.toads()._toadControllers)
                        if (other.get() != first) toad = other.get();
                    // Given the type row 4 was painted for, the second toad would fit the pad, so
                    // the refusal can come only from the pad being held.
                    toad->TileType(ToadsTileType::LILY1);
                    test.DragToRow(first, 4);
                }},
        Refusal{"while nobody waits any more",
                [](ToadsTest& t, ToadController*&, Vector2&) {
                    // The accessor gives read-only access, so the const is cast away to empty the
                    // controller's own list. The toad and the drop point stay good, which leaves
                    // the missing rider as the only reason to refuse.
                    auto& waiting = const_cast<std::vector<Ref<WumbelinController>>&>(
                        static_cast<ToadsRefusedDrops&>(t).toads().WaitingWumbelins());
                    waiting.clear();
                }}),
    wbn::testing::CaseName());

TEST_F(ToadsTest, ADropBeforeTheFairyIsDoneIsRefused) {
    StartPractice(Module::Toads, 1, 62u);
    ASSERT_FALSE(ToadsController::IsLevelStarted());
    ToadController* toad = toads()._toadControllers[0].get();
    // Toads cannot be dragged until the demonstration ends, so the drag is forced here to get as
    // far as the drop itself.
    toad->Draggable(true);
    // The row's first pad is given a value derived from the toad's own type, so that a mismatched
    // pad is not what refuses the drop.
    ToadsController::LilyGrid()->SetValue(0, 4, static_cast<int>(toad->TileType()) % 4);
    DragToRow(toad, 4);
    EXPECT_EQ(Records(WBNLogEventType::DROP_OBJECT).back().Value("location"), "170");
}

TEST_F(ToadsTest, LiftingAndATakenDropRecordTheToadAndTheRowsFirstPad) {
    StartToads(0, 63u);
    PaintStraightRow(7);
    ToadController* toad = ToadOf(ToadsTileType::LILY1);
    DragToRow(toad, 7);
    EXPECT_EQ(Records(WBNLogEventType::LIFT_OBJECT).back().data,
              (Pairs{{"objectID", "100"}, {"instanceID", "1"}, {"location", "170"}}));
    // Location codes count pads row by row from 1, so the first pad of row 7 is 12 * 7 + 0 + 1 =
    // 85. Pairs is an ordered list, so the comparison also fixes the order of the record's fields.
    EXPECT_EQ(Records(WBNLogEventType::DROP_OBJECT).back().data,
              (Pairs{{"objectID", "100"}, {"instanceID", "1"}, {"previousLocation", "170"}, {"location", "85"}}));
    EXPECT_EQ(toad->transform()->position(), RowStart(7)->transform()->position());
    // It cannot be carried off again while its rider climbs on.
    const int lifts = CountRecords(WBNLogEventType::LIFT_OBJECT);
    toad->OnPointerDown({});
    EXPECT_FALSE(toad->Dragging());
    EXPECT_EQ(CountRecords(WBNLogEventType::LIFT_OBJECT), lifts);
}

TEST_F(ToadsTest, ARowStartBlinksUnderADraggedToadOnlyWhenTheToadMayStartThere) {
    StartToads(0, 64u);
    PaintStraightRow(2);
    ToadController* toad = ToadOf(ToadsTileType::LILY1);
    Camera* cam = shell().ModuleCamera();
    auto over = [&](int row) {
        PointerEventData e;
        const Vector3 at = RowStart(row)->transform()->position();
        // The pointer is placed below the pad by the drag height offset, because a dragged toad is
        // held that much above the pointer. Aimed at the pad itself, the toad would be too high.
        e.screenPosition = cam->WorldToScreenPoint({at.x, at.y - ToadController::kGameDragHeightOffset, 0}).xy();
        toad->OnPointerDrag(e);
    };
    toad->OnPointerDown({});
    over(3);
    // Row 3 was not painted for this toad. It still becomes the current drop target, so being a
    // target and blinking are separate conditions.
    EXPECT_EQ(toad->CurrentDropTarget(), RowStart(3));
    EXPECT_FALSE(RowStart(3)->GetComponent<Animator>()->GetBool(DropTargetController::kBlinking));
    over(2);
    EXPECT_TRUE(RowStart(2)->GetComponent<Animator>()->GetBool(DropTargetController::kBlinking));
    toad->OnPointerUp({});
    EXPECT_FALSE(RowStart(2)->GetComponent<Animator>()->GetBool(DropTargetController::kBlinking));
}

TEST_F(ToadsTest, APartyOfOneCrossesAndTheArrowEndsThePuzzleWithNobodyLost) {
    StartJourney(Module::Toads, 0, Wumbelin::GenerateRandomSetFreeplay(1));
    PaintStraightRow(4);
    ToadController* toad = ToadOf(ToadsTileType::LILY1);
    DragToRow(toad, 4);
    ASSERT_TRUE(RunUntil([this] { return ExitGroup().CountFilledSlots() == 1; }, 900));
    RunFrames(1);
    EXPECT_TRUE(hud().arrowEnabled());
    PressLeaveArrow();
    ASSERT_TRUE(RunUntil([this] { return toads().Exited(); }, 600));
    // With a party of one nobody is left behind, which is what turns the reason into MOVED_ALL
    // instead of MOVED_SOME.
    EXPECT_EQ(Records(WBNLogEventType::PUZZLE_EXIT).back().data,
              (Pairs{{"reason", "SUCCESSFULLY_MOVED_ALL"}, {"numWumbelinsDeparting", "1"}, {"leftBehindCount", "0"},
                     {"ejectedCount", "0"}}));
    EXPECT_EQ(OffScreenGroup().CountFilledSlots(), 1);
}

TEST_F(ToadsTest, ARiderStillCrossingWhenTheArrowIsPressedIsLeftBehindAndTheRecordAgrees) {
    StartToads(0, 65u);
    ToadController* second = OneAcrossAndASecondToad();
    ASSERT_TRUE(second);
    DragToRow(second, 6);
    // Column 3 is well past the row start and far from the last column, 11, so the rider is
    // certainly still on the toad's back when the arrow is pressed.
    ASSERT_TRUE(RunUntil([&] { return second->CurrentTile().x >= 3; }, 600));
    WumbelinController* rider = second->RidingWumbelin();
    ASSERT_TRUE(rider);
    PressLeaveArrow();
    // The second press cuts the leaving sequence short, so the exit is asserted without running a
    // single frame.
    PressLeaveArrow();  // at once
    ASSERT_TRUE(toads().Exited());
    const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    ASSERT_EQ(exits.size(), 1u);
    // The party is 16: the one already across departs, and the rider in mid-pond counts with those
    // still waiting, which makes 15.
    EXPECT_EQ(exits[0].data, (Pairs{{"reason", "SUCCESSFULLY_MOVED_SOME"}, {"numWumbelinsDeparting", "1"},
                                    {"leftBehindCount", "15"}, {"ejectedCount", "0"}}));
    EXPECT_TRUE(IntroGroup().Contains(rider));
    RunSeconds(3);  // the sequence's own end exits no second time
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 1);
}

TEST_F(ToadsTest, ARiderHoppingOffWhenTheArrowIsPressedDepartsAndWalksOffWithTheOthers) {
    StartToads(0, 66u);
    ToadController* second = OneAcrossAndASecondToad();
    ASSERT_TRUE(second);
    // The rider is fetched before the drag, while it is still at the front of the waiting list;
    // the toad takes it from there.
    WumbelinController* rider = toads().WaitingWumbelins().front().get();
    DragToRow(second, 6);
    // The moment the rider leaves the toad's back, the arrow.
    ASSERT_TRUE(RunUntil([&] { return second->TimesUsed() == 1 && !second->RidingWumbelin(); }, 900));
    // This pins down the gap being tested: the rider has left the toad but has no slot on the far
    // shore yet. It must still count as crossed, giving 2 departing and 14 left of 16.
    ASSERT_FALSE(ExitGroup().Contains(rider));
    PressLeaveArrow();
    ASSERT_TRUE(RunUntil([this] { return toads().Exited(); }, 600));
    EXPECT_EQ(Records(WBNLogEventType::PUZZLE_EXIT).back().data,
              (Pairs{{"reason", "SUCCESSFULLY_MOVED_SOME"}, {"numWumbelinsDeparting", "2"}, {"leftBehindCount", "14"},
                     {"ejectedCount", "0"}}));
    EXPECT_TRUE(OffScreenGroup().Contains(rider));
    EXPECT_FALSE(IntroGroup().Contains(rider));
}

// One way of leaving through the shell instead of the arrow. The four flags choose how the puzzle
// is brought to its state before the quit is logged. With everyoneCrossed just one creature
// crosses, and then the toads are locked so that no one else can.
struct Quit {
    std::string name;
    bool journey;
    bool everyoneCrossed;
    bool appQuit;
    bool afterArrow;
    // Order matters in this comparison: the quit record puts the counts before the reason, while
    // the arrow's exit record starts with the reason.
    Pairs expected;
};

class ToadsQuits : public ToadsTest, public ::testing::WithParamInterface<Quit> {};

TEST_P(ToadsQuits, WriteTheQuitRecordOrHowThePuzzleEnded) {
    const Quit& q = GetParam();
    if (q.journey)
        StartJourney(Module::Toads, 0, Wumbelin::GenerateRandomSetFreeplay(2));
    else
        StartPractice(Module::Toads, 0, 67u);
    if (q.everyoneCrossed) {
        // Nobody waits any more and no toad can be dragged: whoever crossed is all who will.
        PaintStraightRow(4);
        ToadController* toad = ToadOf(ToadsTileType::LILY1);
        DragToRow(toad, 4);
        ASSERT_TRUE(RunUntil([this] { return ExitGroup().CountFilledSlots() == 1; }, 900));
        // A puzzle counts as over only when no toad can be moved any more, so they are all locked
        // once the one rider has reached the shore.
        for (auto& t : toads()._toadControllers) t->Draggable(false);
    }
    if (q.afterArrow) {
        PressLeaveArrow();
        // Two frames start the walk-off but do not finish it, so the quit falls in the middle of
        // the leaving sequence.
        RunFrames(2);
    }
    ModuleControllerBase* module = shell().ActiveModule();
    module->LogLocationQuit(q.appQuit);
    EXPECT_EQ(Records(WBNLogEventType::PUZZLE_EXIT).back().data, q.expected);
}

// In a journey the quit counts nobody as departing, even with one creature across, so both of the
// 2 are left behind. In practice a finished puzzle reports 1 departing and 15 left with its
// outcome as the reason. Quitting the game keeps those counts but overrides the reason with
// QUIT_GAME.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToadsQuits,
    ::testing::Values(
        Quit{"journey, to the map", true, false, false, false,
             {{"numWumbelinsDeparting", "0"}, {"leftBehindCount", "2"}, {"reason", "QUIT_TO_MAP"}, {"ejectedCount", "0"}}},
        Quit{"journey, all that can have crossed", true, true, false, false,
             {{"numWumbelinsDeparting", "0"}, {"leftBehindCount", "2"}, {"reason", "QUIT_TO_MAP"}, {"ejectedCount", "0"}}},
        Quit{"practice, creatures still able to cross", false, false, false, false,
             {{"numWumbelinsDeparting", "0"}, {"leftBehindCount", "16"}, {"reason", "QUIT_TO_MAP"}, {"ejectedCount", "0"}}},
        Quit{"practice, quitting the game", false, false, true, false,
             {{"numWumbelinsDeparting", "0"}, {"leftBehindCount", "16"}, {"reason", "QUIT_GAME"}, {"ejectedCount", "0"}}},
        Quit{"practice, over", false, true, false, false,
             {{"numWumbelinsDeparting", "1"}, {"leftBehindCount", "15"}, {"reason", "SUCCESSFULLY_MOVED_SOME"},
              {"ejectedCount", "0"}}},
        Quit{"practice, over, quitting the game", false, true, true, false,
             {{"numWumbelinsDeparting", "1"}, {"leftBehindCount", "15"}, {"reason", "QUIT_GAME"}, {"ejectedCount", "0"}}},
        // The crossed walk off after the arrow: they still count as crossed.
        Quit{"practice, over, after the arrow", false, true, false, true,
             {{"numWumbelinsDeparting", "1"}, {"leftBehindCount", "15"}, {"reason", "SUCCESSFULLY_MOVED_SOME"},
              {"ejectedCount", "0"}}}),
    wbn::testing::CaseName());

// Before the fairy has shown the wand, no toad can be moved yet: nothing is over, so leaving is a quit.
TEST_F(ToadsTest, LeavingWhileTheFairyStillShowsTheWandIsAQuitToTheMap) {
    StartPractice(Module::Toads, 1, 68u);
    ASSERT_FALSE(ToadsController::IsLevelStarted()) << "the fairy was already done";
    shell().ActiveModule()->LogLocationQuit(false);
    EXPECT_EQ(Records(WBNLogEventType::PUZZLE_EXIT).back().data,
              (Pairs{{"numWumbelinsDeparting", "0"}, {"leftBehindCount", "16"}, {"reason", "QUIT_TO_MAP"},
                     {"ejectedCount", "0"}}));
}

TEST_F(ToadsTest, InAJourneyTheReportSendsTheLeftBehindBackToTheirCamp) {
    StartJourney(Module::Toads, 0, Wumbelin::GenerateRandomSetFreeplay(3));
    // The ids are noted before the arrow is pressed, because afterwards the party no longer holds
    // these creatures. Nobody has crossed, so all three are left behind.
    const std::vector<int> ids = IntroGroup().GetIdsForAll();
    PressLeaveArrow();
    PressLeaveArrow();
    ASSERT_TRUE(toads().Exited());
    // The user data is checked a few frames after the exit, to give the report time to move the
    // lost.
    RunFrames(3);
    // The lost went back to the previous camp's party.
    for (int id : ids) EXPECT_FALSE(dm().CurrentUserData()->currentParty.Contains(id)) << id;
}

}  // namespace
