// Toads on the pond: a whole crossing (hop timing, held cells, records), how a mover picks its next
// pad, waiting, leaving at the far side, crabs without a feature, and hops that land late.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/Time.h"
#include "tests/puzzles/ToadsFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::LoggedRecord;
using wbn::testing::ToadsTest;

namespace {

// Counted from 0. Cell codes in the records are 12 * y + x + 1, so this row runs from 49 at column
// 0 to 60 at column 11.
constexpr int kRow = 4;

// One toad is dragged once and watched until it is home again. The function given to RunUntil does
// two jobs: it checks the held cells and notes hop starts each time it is called, and its result
// ends the run.
TEST_F(ToadsTest, AToadCarriesARiderStraightAcrossHoldingOnlyTheCellsItStandsOnAndComesHome) {
    StartToads(0, 11u);
    PaintStraightRow(kRow);
    ToadController* toad = ToadOf(ToadsTileType::LILY1);
    ASSERT_TRUE(toad);
    // Read before the drag moves the toad, so that the end of the trip can be compared with it.
    const Vector3 home = toad->transform()->position();
    WumbelinController* rider = toads().WaitingWumbelins().front().get();
    DragToRow(toad, kRow);
    // The run below ends when the toad is draggable again. If the drag had not taken hold, that
    // would be true at once and no hop would be seen.
    EXPECT_FALSE(toad->Draggable());
    EXPECT_EQ(HeldCells(), (std::set<std::pair<int, int>>{{0, kRow}}));  // its first pad, kept for it

    std::vector<double> hopStarts;
    int hops = toad->MoveCount();
    const bool done = RunUntil([&] {
        // A changed move count marks a new hop. It counts only while the toad is still navigating,
        // so leaving the pond adds no start, and columns 0 to 11 give eleven.
        if (toad->MoveCount() != hops && toad->IsNavigatingGrid()) hopStarts.push_back(Time::time);
        hops = toad->MoveCount();
        // Only the toad's cells are held: its first pad while its rider climbs on, then the one it stands
        // on or hops to, and the one it left until it lands.
        const bool boarding = toad->TimesUsed() == 0;
        for (const auto& [x, y] : HeldCells()) {
            const bool first = boarding && x == 0 && y == kRow;
            const bool current = !boarding && toad->CurrentTile() == GridCell(x, y);
            // CurrentTile already names the landing pad while the hop is in the air. On a hop from
            // column 3 to 4 it is (4, 4), so column 3 may stay held only until the landing.
            const bool left = toad->HopLandingPending() && y == kRow && x == toad->CurrentTile().x - 1;
            EXPECT_TRUE(first || current || left) << "cell " << x << ", " << y << " held";
        }
        return toad->Draggable();
    }, 1500);
    ASSERT_TRUE(done) << "the toad never came home";

    // Eleven hops across row 4; the next hop is due 0.75 to 1.25 loop times after one began.
    ASSERT_EQ(hopStarts.size(), 11u);
    // Starts at 1 because each gap needs the hop before it: eleven starts give ten gaps. The upper
    // bound adds one frame of 1/30 second, since a hop that falls due between two frames begins at
    // the next one; 1e-6 takes up rounding.
    for (std::size_t i = 1; i < hopStarts.size(); ++i) {
        EXPECT_GE(hopStarts[i] - hopStarts[i - 1], 0.75 * toad->AnimationLoopSpeed() - 1e-6);
        EXPECT_LE(hopStarts[i] - hopStarts[i - 1], 1.25 * toad->AnimationLoopSpeed() + 1.0 / 30 + 1e-6);
    }
    // A cell still held here would block later movers, and a mover still active would mean the
    // crossing was not closed.
    EXPECT_TRUE(HeldCells().empty());
    EXPECT_EQ(ToadsTileMovementController::ActiveCount(), 0);
    EXPECT_NEAR(toad->transform()->position().x, home.x, 0.5f);
    EXPECT_NEAR(toad->transform()->position().y, home.y, 0.5f);
    EXPECT_EQ(toad->transform()->localScale.x, 1.0f);  // facing right
    EXPECT_EQ(toad->TimesUsed(), 1);
    EXPECT_TRUE(ExitGroup().Contains(rider));
    EXPECT_FALSE(IntroGroup().Contains(rider));

    // One crossing leaves one boarding, one arrival and one swim back. Boarding is recorded at the
    // first pad, (0, 4), which is code 49.
    const auto hopOn = Records(WBNLogEventType::WUMBELIN_HOP_ON_TOAD);
    ASSERT_EQ(hopOn.size(), 1u);
    EXPECT_EQ(hopOn[0].Keys(), (std::vector<std::string>{"toadObjectID", "toadInstanceID", "location", "lilypadObjectID",
                                                         "objectID", "instanceID", "cohortID"}));
    EXPECT_EQ(hopOn[0].Value("toadObjectID"), "100");
    EXPECT_EQ(hopOn[0].Value("location"), std::to_string(12 * kRow + 1));
    const auto accepted = Records(WBNLogEventType::OBJECT_MOVE_ACCEPTED);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "toadObjectID", "toadInstanceID",
                                                            "previousLocation", "location", "location2"}));
    // The arrival names the last pad, (11, 4), as code 60. Pad codes end at 144, so neither the
    // 171 it leads to nor the 170 of the toad's return below is a pad.
    EXPECT_EQ(accepted[0].Value("previousLocation"), std::to_string(12 * kRow + 12));
    EXPECT_EQ(accepted[0].Value("location"), "171");
    const auto swim = Records(WBNLogEventType::TOAD_SWIM_BACK);
    ASSERT_EQ(swim.size(), 1u);
    EXPECT_EQ(swim[0].data, (std::vector<std::pair<std::string, std::string>>{
                                {"objectID", "100"}, {"instanceID", "1"}, {"previousLocation", "171"}}));
    // Takes the latest record of this type, because earlier animations may have logged their own
    // ends.
    const LoggedRecord home306 = Records(WBNLogEventType::ANIMATION_END).back();
    EXPECT_EQ(home306.data, (std::vector<std::pair<std::string, std::string>>{
                                 {"objectID", "100"}, {"instanceID", "1"}, {"location", "170"}}));
    // Every hop went right, so no change of direction may have been recorded.
    EXPECT_EQ(CountRecords(WBNLogEventType::TOAD_TURN_LEFT) + CountRecords(WBNLogEventType::TOAD_TURN_RIGHT) +
                  CountRecords(WBNLogEventType::TOAD_TURN_180),
              0);
}

// The rider gets off on the far bank, where the toad's hop off the pond lands: it rides the whole
// hop, and nothing records its arrival before then.
TEST_F(ToadsTest, TheRiderGetsOffWhereTheHopOffThePondLands) {
    StartToads(0, 13u);
    PaintStraightRow(kRow);
    ToadController* toad = ToadOf(ToadsTileType::LILY1);
    ASSERT_TRUE(toad);
    WumbelinController* rider = toads().WaitingWumbelins().front().get();
    DragToRow(toad, kRow);
    // TimesUsed stays 0 while the rider boards, so asking for 1 rules out the time before the
    // crossing. Together with the end of navigation it stops the run as the hop off the pond
    // begins, not when it lands.
    ASSERT_TRUE(RunUntil([&] { return toad->TimesUsed() == 1 && !toad->IsNavigatingGrid(); }, 1500))
        << "the toad never left the pond";
    EXPECT_EQ(toad->RidingWumbelin(), rider) << "the rider got off as the hop off the pond began";
    EXPECT_EQ(CountRecords(WBNLogEventType::OBJECT_MOVE_ACCEPTED), 0);
    // Stops at the moment the rider is let go, so the position checked next is the one where it
    // got off.
    ASSERT_TRUE(RunUntil([&] { return toad->RidingWumbelin() == nullptr; }, 300)) << "the rider never got off";
    // The landing point is the centre of the last pad in the row plus the length of the leaving
    // hop. A toad that let its rider go early would be short of it by more than the tolerance of
    // 1.
    const float bank = ToadsController::GetTileWorldPosition(kPondSize - 1, kRow).x + ToadController::kLeaveHopLength;
    EXPECT_NEAR(toad->transform()->position().x, bank, 1.0f) << "the hop off the pond was cut short";
    EXPECT_EQ(CountRecords(WBNLogEventType::OBJECT_MOVE_ACCEPTED), 1);
    // The rider needs more frames to join the exit group after it gets off, hence a wait of its
    // own.
    ASSERT_TRUE(RunUntil([&] { return ExitGroup().Contains(rider); }, 300));
}

TEST_F(ToadsTest, AHopThatLandsAfterTheNextIsDueStillFreesTheCellItLeft) {
    StartToads(0, 12u);
    PaintStraightRow(kRow);
    ToadController* toad = ToadOf(ToadsTileType::LILY1);
    ASSERT_TRUE(toad);
    // The hop curve now takes three loop times to reach 1: every landing comes late.
    toad->_animationPlaybackSpeed = 3 * toad->AnimationLoopSpeed() / 0.4f;
    // The next hop is due after at most 1.25 loop times but the curve needs 3, so each hop has to
    // be finished by something other than its curve reaching the end.
    DragToRow(toad, kRow);
    // Stops as the toad leaves the pond. By then each of the cells it passed must have been given
    // up, although no hop landed in time.
    ASSERT_TRUE(RunUntil([&] { return toad->TimesUsed() == 1 && !toad->IsNavigatingGrid(); }, 1500));
    EXPECT_TRUE(HeldCells().empty());
}

TEST_F(ToadsTest, ASecondCrossingsFirstTurnIsRecordedAgainstTheLastHopOfTheFirst) {
    StartToads(0, 13u);
    // Row 4 across, and from the far side of row 4 nothing; row 6's start goes down then right.
    Paint(ToadsFeature::Lily, [](int x, int y) { return y == kRow || (x == 0 && y >= 6 && y <= 7) || (y == 7) ? 0 : 1; });
    ToadController* toad = ToadOf(ToadsTileType::LILY1);
    ASSERT_TRUE(toad);
    DragToRow(toad, kRow);
    ASSERT_TRUE(RunUntil([&] { return toad->Draggable(); }, 1500));
    // The direction outlives the swim home. The second crossing compares its first hop with this
    // value, which is what makes a turn at its very first pad.
    EXPECT_EQ(toad->LastJumpDirection(), JumpDirection::RIGHT);
    DragToRow(toad, 6);
    // Reaching (1, 7) takes two hops, down from (0, 6) and right from (0, 7), so both turns are on
    // record by now.
    ASSERT_TRUE(RunUntil([&] { return toad->CurrentTile() == GridCell(1, 7); }, 600));
    // RIGHT (last hop of the first crossing) to DOWN is a quarter turn clockwise; DOWN to RIGHT is not.
    const auto right = Records(WBNLogEventType::TOAD_TURN_RIGHT);
    const auto left = Records(WBNLogEventType::TOAD_TURN_LEFT);
    ASSERT_EQ(right.size(), 1u);
    ASSERT_EQ(left.size(), 1u);
    // A turn is recorded at the pad where the hop starts, not where it lands: 73 is (0, 6), and
    // the left turn below is at 85, which is (0, 7).
    EXPECT_EQ(right[0].Value("location"), std::to_string(12 * 6 + 1));
    // The instance number goes up with each crossing; the first one was recorded as 1.
    EXPECT_EQ(right[0].Value("toadInstanceID"), "2");
    EXPECT_EQ(left[0].Value("location"), std::to_string(12 * 7 + 1));
    EXPECT_EQ(left[0].Keys(), (std::vector<std::string>{"toadObjectID", "toadInstanceID", "location", "lilypadObjectID",
                                                        "objectID", "instanceID", "cohortID"}));
}

// One decision at a single pad. Among the open neighbours the lowest stamp wins, and 0 stands for
// a pad not entered yet.
struct Choice {
    std::string name;
    bool crab;
    // Open neighbours (true) and the visit stamps of right, down, up, left.
    bool right, down, up, left;
    int stampRight, stampDown, stampUp, stampLeft;
    JumpDirection expected;
};

class ToadsHopChoices : public ToadsTest, public ::testing::WithParamInterface<Choice> {};

// Calls SetNextLocation once by hand, so no frame or hop timing plays a part. With stamps 9, 8, 7
// and 3 for right, down, up and left, the mover goes left from (5, 5) to (4, 5).
TEST_P(ToadsHopChoices, GoToTheNeighbourEnteredLongestAgoTiesByTheMoversOrder) {
    const Choice& c = GetParam();
    StartToads(0, 14u);
    const GridCell at{5, 5};
    const GridCell r{6, 5}, d{5, 6}, u{5, 4}, l{4, 5};
    Paint(ToadsFeature::Lily, [&](int x, int y) {
        const GridCell cell{x, y};
        const bool open = cell == at || (cell == r && c.right) || (cell == d && c.down) || (cell == u && c.up) ||
                          (cell == l && c.left);
        return open ? 0 : 1;
    });
    ToadsTileMovementEntity* mover = nullptr;
    // A crab needs to know which grid it walks on before navigation starts, because it takes its
    // type from the pad it comes up on. A toad has its type from the start.
    if (c.crab) {
        CrabController* crab = toads()._crabControllers[0].get();
        crab->_crabGridType = ToadsTileMovementEntity::CrabGridType::LILY;
        mover = crab;
    } else {
        mover = ToadOf(ToadsTileType::LILY1);
    }
    ASSERT_TRUE(mover);
    mover->transform()->SetPosition(Vector3(ToadsController::GetTileWorldPosition(at)));
    ToadsTileMovementController::StartGridNavigation(mover, at.x, at.y);
    // The painted map opens pads for LILY1 only, so a mover of another type would make the
    // expected step meaningless.
    ASSERT_EQ(mover->TileType(), ToadsTileType::LILY1);
    // Closed neighbours get stamps too. In the case where up is blocked, up has the lowest stamp,
    // 0, yet down with 2 must win over right with 5.
    mover->UpdateLocationVisits(r, c.stampRight);
    mover->UpdateLocationVisits(d, c.stampDown);
    mover->UpdateLocationVisits(u, c.stampUp);
    mover->UpdateLocationVisits(l, c.stampLeft);
    ToadsTileMovementController::SetNextLocation(mover);
    // y grows downwards, so UP leads from (5, 5) to (5, 4). The current tile changes when the hop
    // begins, so no landing is needed before the check.
    const GridCell step = StepOf(c.expected);
    EXPECT_EQ(mover->CurrentTile(), GridCell(at.x + step.x, at.y + step.y));
}

// The first two cases differ only in the mover and show the tie order: a toad tries right first, a
// crab down. With right and left both at 4 and up at 6, the crab goes right.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToadsHopChoices,
    ::testing::Values(Choice{"toad, all open and unvisited", false, true, true, true, true, 0, 0, 0, 0, JumpDirection::RIGHT},
                      Choice{"crab, all open and unvisited", true, true, true, true, true, 0, 0, 0, 0, JumpDirection::DOWN},
                      Choice{"toad, up never entered", false, true, true, true, false, 5, 2, 0, 0, JumpDirection::UP},
                      Choice{"toad, up blocked too", false, true, true, false, false, 5, 2, 0, 0, JumpDirection::DOWN},
                      Choice{"toad, left oldest", false, true, true, true, true, 9, 8, 7, 3, JumpDirection::LEFT},
                      Choice{"crab, right before left on a tie", true, true, false, true, true, 4, 0, 6, 4,
                             JumpDirection::RIGHT},
                      Choice{"crab, up when it is all there is", true, false, false, true, false, 0, 0, 9, 0,
                             JumpDirection::UP}),
    wbn::testing::CaseName());

TEST_F(ToadsTest, AMoverWithNoOpenNeighbourWaitsAndHopsInTheFrameOneOpens) {
    StartToads(0, 15u);
    // Only the toad's own pad has its kind, so all four neighbours are closed.
    Paint(ToadsFeature::Lily, [](int x, int y) { return x == 5 && y == 5 ? 0 : 1; });
    ToadController* toad = ToadOf(ToadsTileType::LILY1);
    toad->transform()->SetPosition(Vector3(ToadsController::GetTileWorldPosition(5, 5)));
    ToadsTileMovementController::StartGridNavigation(toad, 5, 5);
    // Long enough for the hop to fall due, so the toad is waiting for a pad and not for its time.
    RunSeconds(3);
    EXPECT_EQ(toad->CurrentTile(), GridCell(5, 5));
    ToadsController::LilyGrid()->SetValue(5, 6, 0);  // down opens
    // Exactly one frame: an overdue hop must start as soon as a pad opens, without a new waiting
    // time.
    RunFrames(1);
    EXPECT_EQ(toad->CurrentTile(), GridCell(5, 6));
}

// The far side differs by mover: column 11 for a toad, row 11 for a crab. With each pad open, a
// mover that looked for neighbours first would stay on the pond.
TEST_F(ToadsTest, MoversAtTheFarSideLeaveOnTheirNextTurnWhateverElseIsOpen) {
    StartToads(2, 16u);
    Paint(ToadsFeature::Lily, [](int, int) { return 0; });  // every pad open to both
    ToadController* toad = ToadOf(ToadsTileType::LILY1);
    CrabController* crab = toads()._crabControllers[0].get();
    crab->_crabGridType = ToadsTileMovementEntity::CrabGridType::LILY;
    toad->transform()->SetPosition(Vector3(ToadsController::GetTileWorldPosition(11, 3)));
    crab->transform()->SetPosition(Vector3(ToadsController::GetTileWorldPosition(6, 11)));
    ToadsTileMovementController::StartGridNavigation(toad, 11, 3);
    ToadsTileMovementController::StartGridNavigation(crab, 6, 11);
    ToadsTileMovementController::SetNextLocation(toad);
    ToadsTileMovementController::SetNextLocation(crab);
    EXPECT_FALSE(toad->IsNavigatingGrid());
    EXPECT_FALSE(crab->IsNavigatingGrid());
    EXPECT_TRUE(HeldCells().empty());
    EXPECT_EQ(crab->startFrame(), crab->GetIndexOfFrameName("exit"));
}

// The toads stand on rows 0 and 1 of column 4, so the crab finds its first free pad at row 2. Rows
// 0 to 2 hold kind 1 and the rest kind 2: a crab that took its feature one pad too late would
// become LILY3 instead of LILY2.
TEST_F(ToadsTest, ACrabComingUpOnAToadsPadWalksStraightDownAndTakesTheFirstFreePadsFeature) {
    StartToads(2, 17u);
    Paint(ToadsFeature::Lily, [](int, int y) { return y < 3 ? 1 : 2; });
    ToadController* toad = ToadOf(ToadsTileType::LILY2);
    ToadController* other = ToadOf(ToadsTileType::LILY3);
    CrabController* crab = toads()._crabControllers[0].get();
    crab->_crabGridType = ToadsTileMovementEntity::CrabGridType::LILY;
    // Cleared so that a type seen later can only come from this walk.
    crab->TileType(ToadsTileType::NONE);
    // Both toads start before the crab, so their pads are already held when it comes up.
    for (auto [mover, y] : {std::pair<ToadsTileMovementEntity*, int>{toad, 0}, {other, 1}}) {
        mover->transform()->SetPosition(Vector3(ToadsController::GetTileWorldPosition(4, y)));
        ToadsTileMovementController::StartGridNavigation(mover, 4, y);
    }
    toad->Draggable(false);
    ToadsTileMovementController::StartGridNavigation(crab, 4, 0);
    EXPECT_EQ(crab->TileType(), ToadsTileType::NONE);
    EXPECT_EQ(crab->ToTraceHavenObjectID(), "000");
    ToadsTileMovementController::SetNextLocation(crab);  // down onto the other toad's pad
    EXPECT_EQ(crab->CurrentTile(), GridCell(4, 1));
    // Finishes the hop without running frames. The pad belongs to the other toad, so landing there
    // gives the crab no feature and does not make it the holder.
    crab->LandPendingHop();
    EXPECT_EQ(crab->TileType(), ToadsTileType::NONE);
    ToadsTileMovementController::SetNextLocation(crab);
    crab->LandPendingHop();  // (4, 2) was free: lily kind 1
    EXPECT_EQ(crab->TileType(), ToadsTileType::LILY2);
    EXPECT_EQ(ToadsTileMovementController::HolderOf({4, 2}), crab);
    // The toads' pads stayed theirs all along.
    EXPECT_EQ(ToadsTileMovementController::HolderOf({4, 0}), toad);
    EXPECT_EQ(ToadsTileMovementController::HolderOf({4, 1}), other);
}

// The crab starts with a type that matches the pad under it, yet the pad is the toad's. Landing on
// the next pad frees the one left behind, and that must not touch a pad held by somebody else.
TEST_F(ToadsTest, ACrabsFirstHopNeverFreesAPadAToadStandsOn) {
    StartToads(2, 18u);
    Paint(ToadsFeature::Lily, [](int, int) { return 0; });
    ToadController* toad = ToadOf(ToadsTileType::LILY1);
    CrabController* crab = toads()._crabControllers[0].get();
    crab->_crabGridType = ToadsTileMovementEntity::CrabGridType::LILY;
    crab->TileType(ToadsTileType::LILY1);  // the feature of an earlier walk
    toad->transform()->SetPosition(Vector3(ToadsController::GetTileWorldPosition(7, 0)));
    ToadsTileMovementController::StartGridNavigation(toad, 7, 0);
    ToadsTileMovementController::StartGridNavigation(crab, 7, 0);
    ToadsTileMovementController::SetNextLocation(crab);
    crab->LandPendingHop();
    EXPECT_EQ(crab->CurrentTile(), GridCell(7, 1));
    EXPECT_TRUE(ToadsTileMovementController::IsGridTileOccupied(7, 0));
    // Being occupied is not enough, since that would also hold if the crab had become the holder.
    EXPECT_EQ(ToadsTileMovementController::HolderOf({7, 0}), toad);
}

TEST_F(ToadsTest, NoMoverStartsAHopWhileTheWandHoldsAPickedPad) {
    StartToads(1, 19u);
    PaintStraightRow(kRow);
    ToadController* toad = ToadOf(ToadsTileType::LILY1);
    toad->transform()->SetPosition(Vector3(ToadsController::GetTileWorldPosition(3, kRow)));
    ToadsTileMovementController::StartGridNavigation(toad, 3, kRow);
    // The same call switches the mode on here and off again below.
    ToadsController::SwitchGameMode(false, false);
    // The picked pad is far from row 4, so it is the pick itself that stops the toad and not a
    // change on its way.
    ToadsFairyModeController::OnTileClick(9, 9, false);
    // Without this the three seconds that follow would prove nothing about the wand.
    ASSERT_FALSE(ToadsFairyModeController::CanMove());
    RunSeconds(3);
    EXPECT_EQ(toad->CurrentTile(), GridCell(3, kRow));
    ToadsController::SwitchGameMode(false, false);  // off: the pick is dropped, and the hop long due comes
    RunFrames(1);
    EXPECT_EQ(toad->CurrentTile(), GridCell(4, kRow));
}

// The lily function gives the value of each cell; 0 is the kind the tested toad can use.
struct Stuck {
    std::string name;
    bool rider;
    std::function<int(int, int)> lily;
    bool stuck;
};

class ToadsStuckTest : public ToadsTest, public ::testing::WithParamInterface<Stuck> {};

// The exit line depends on the rider: with one the toad must reach column 11, without one row 11.
// The same open row 2 is therefore a way out for the first case and a dead end for the third.
TEST_P(ToadsStuckTest, AsksWhetherAWayAlongTheFeatureReachesTheExitLine) {
    const Stuck& s = GetParam();
    StartToads(0, 20u);
    Paint(ToadsFeature::Lily, s.lily);
    ToadController* toad = ToadOf(ToadsTileType::LILY1);
    ToadController* blocker = ToadOf(ToadsTileType::LILY2);
    ToadsTileMovementController::StartGridNavigation(toad, 2, 2);
    // The search must look at the pads' kinds and not at who holds them, as a held pad will be
    // free again. In the first case the only way leads through this one.
    ToadsTileMovementController::StartGridNavigation(blocker, 3, 2);  // holds a pad on the way
    if (s.rider) toad->SetRidingWumbelin(toads().WaitingWumbelins().front().get());
    EXPECT_EQ(toad->AmIStuck(), s.stuck);
    // The answer is also kept in the field, so it is read after the call that sets it.
    EXPECT_EQ(toad->lastStuckStatus, s.stuck);
}

// In the broken row the toad can get from (2, 2) as far as column 7, but (8, 2) is closed and no
// other row is open.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToadsStuckTest,
    ::testing::Values(Stuck{"rider, row across (held pads pass)", true, [](int, int y) { return y == 2 ? 0 : 1; }, false},
                      Stuck{"rider, row broken", true, [](int x, int y) { return y == 2 && x != 8 ? 0 : 1; }, true},
                      Stuck{"no rider, row across but no way down", false, [](int, int y) { return y == 2 ? 0 : 1; }, true},
                      Stuck{"no rider, column down", false, [](int x, int y) { return x == 2 && y >= 2 ? 0 : 1; }, false},
                      Stuck{"rider, the way goes up and round", true, [](int x, int y) {
                          // The way runs from (2, 2) up to (2, 0) and then along row 0 to column
                          // 11, so a search that went only right or down would wrongly report a
                          // stuck toad.
                          return (y == 2 && x <= 2) || (x == 2 && y <= 2) || (y == 0) ? 0 : 1;
                      }, false}),
    wbn::testing::CaseName());

}  // namespace
