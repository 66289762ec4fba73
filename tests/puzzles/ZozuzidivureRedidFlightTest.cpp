// Zozuzidivure Redid's flights in the fixed step: the step lengths along and between rows, exact arrivals, the
// bob, two bubbles meeting at right angles, bubbles following each other, a push out of a light, the collided
// hand-off one a step, a completed arrival ending the step, and a bubble with nowhere to go popping as lost.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/puzzles/ZozuzidivureRedidFixture.h"

using namespace wbn;
using namespace wbn::platform;
using namespace wbn::testing;

namespace {

using Controller = ZozuzidivureRedidController;

struct TowardsCase {
    std::string name;
    Vector3 from, to;
    Vector3 expected;
};

TEST(ZozuzidivureRedidMoveTowards, StepsAreThreeAlongARowAndShorterBetweenRowsAndSnapWithinAStep) {
    const std::vector<TowardsCase> cases{
        {"AlongARow", {0, 0, 0}, {90, 0, 0}, {3, 0, 0}},
        {"BetweenRows", {0, 0, 0}, {0, 55, 0}, {0, 1.59f, 0}},
        {"WithinAStepSnaps", {0, 0, 0}, {2.5f, 0, 0}, {2.5f, 0, 0}},
        {"ExactlyAStepSnaps", {0, 0, 0}, {0, 3, 0}, {0, 3, 0}},
        {"AlreadyThere", {7, 7, 0}, {7, 7, 0}, {7, 7, 0}},
        {"Backwards", {90, 0, 0}, {0, 0, 0}, {87, 0, 0}},
    };
    for (const TowardsCase& c : cases) {
        const Vector3 got = Controller::MoveTowards(c.from, c.to, Controller::WUMBELIN_BUBBLE_SPEED);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, 1e-4) << c.name;
    }
    // A snap gives the target itself, so that arrivals can be told by equality.
    const Vector3 target{-270.25f, 365.5f, 0};
    EXPECT_EQ(Controller::MoveTowards({-271, 364, 0}, target, 3), target);
}

// A board of two crossing lanes, a light on the first, and exits at their ends.
const std::string kLanes = R"(
    {"_x": 2, "_y": 11, "_tileType": "Directional", "_up": true, "_alt1": true},
    {"_x": 4, "_y": 11, "_tileType": "Directional", "_up": true, "_alt2": true},
    {"_x": 2, "_y": 12, "_tileType": "Exit"}, {"_x": 4, "_y": 12, "_tileType": "Exit"},
    {"_x": 12, "_y": 4, "_tileType": "Exit"}, {"_x": 6, "_y": 0, "_tileType": "Exit"},
    {"_x": 9, "_y": 0, "_tileType": "Exit"}, {"_x": 9, "_y": 7, "_tileType": "Stasis"},
    {"_x": 12, "_y": 7, "_tileType": "Exit"}, {"_x": 1, "_y": 7, "_tileType": "Exit"})";

class ZozuzidivureRedidFlightTest : public ZozuzidivureRedidTest {
protected:
    void StartLanes(const std::string& extra = "") {
        StartOnBoard(kLanes + extra, "test", {"1111", "2222", "3333", "4444"});
    }
    Vector3 Cell(int x, int y) { return ZozuzidivureRedidGrid::CellAt(x, y)->transform()->position(); }
    int StepsUntil(const std::function<bool()>& done, int max = 2000) {
        for (int i = 0; i < max; ++i) {
            if (done()) return i;
            Step();
        }
        return -1;
    }
};

// The bob moves the creature by the sine of the flight's time every step, and the next step takes only the last
// one off again, so the creature rocks round its bubble's way; the way itself is the creature's move less the bob.
TEST_F(ZozuzidivureRedidFlightTest, ABubbleAlongARowMovesThreeAStepAndArrivesAtEveryCell) {
    StartLanes();
    auto f = Fly(View(0), 2, 4, Dir::Right);
    ASSERT_TRUE(f->destination);
    EXPECT_EQ(f->destination->x, 12);
    for (int cell = 3; cell <= 6; ++cell) {
        int steps = 0;
        while (f->coord.x != cell && steps < 100) {
            const float before = At(View(0)).x;
            Step();
            ++steps;
            // Three, a little less while the bob's rocking also pulls the bubble back to its row (more so at the
            // end, where what is left of the way is mostly that).
            if (f->coord.x != cell && steps <= 25) {
                EXPECT_LE(At(View(0)).x - before, 3.0001f) << "cell " << cell << " step " << steps;
                EXPECT_GE(At(View(0)).x - before, 2.85f) << "cell " << cell << " step " << steps;
            }
        }
        EXPECT_GE(steps, 30) << "90 units at 3 a step, the last part snapped";
        EXPECT_LE(steps, 32);
        EXPECT_LE(std::fabs(f->yOscillation), 1.0f);
    }
}

TEST_F(ZozuzidivureRedidFlightTest, ABubbleBetweenRowsMovesShorterStepsAndSnapsOntoTheRow) {
    StartLanes();
    auto f = Fly(View(0), 6, 4, Dir::Up);
    int steps = 0;
    while (f->coord.y == 4 && steps < 200) {
        const float before = At(View(0)).y;
        Step();
        ++steps;
        const float moved = At(View(0)).y - before - f->yOscillation;
        if (f->coord.y == 4 && steps < 25) {
            EXPECT_NEAR(moved, 1.59f, 0.05) << "step " << steps;
        }
    }
    const float rows = Cell(6, 3).y - Cell(6, 4).y;
    EXPECT_GE(steps, static_cast<int>(rows / 1.59f) - 2);
    EXPECT_LE(steps, static_cast<int>(rows / 1.59f) + 3);
    EXPECT_EQ(f->coord.y, 3);
    // Moving between rows sets the creature's depth by the row it leaves.
    EXPECT_FLOAT_EQ(View(0)->transform()->localPosition.z, 3 - 4);
}

TEST_F(ZozuzidivureRedidFlightTest, TwoBubblesClaimingOneCellAtRightAnglesBothFallAndAreHandedOffOneAStep) {
    StartLanes();
    auto right = Fly(View(0), 2, 4, Dir::Right);   // reaches (5, 4) and claims (6, 4) after 90 steps
    auto up = Fly(View(1), 6, 8, Dir::Up);         // reaches (6, 5) and claims (6, 4) later, while the first holds it
    // The step that finds the collision hands the first of the two off at its end; the next one the other.
    ASSERT_GT(StepsUntil([&] { return right->falling; }), 0);
    EXPECT_TRUE(up->falling);
    ASSERT_EQ(zz().WumbelinsCollided().size(), 1u);
    EXPECT_EQ(zz().WumbelinsCollided()[0], up) << "the one already there is handed off first";
    EXPECT_FALSE(right->moving);
    EXPECT_TRUE(up->moving);
    const auto collisions = Records(WBNLogEventType::BUBBLE_COLLISION);
    ASSERT_EQ(collisions.size(), 1u);
    EXPECT_EQ(collisions[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "objectID2", "instanceID2",
                                                              "location", "cohortID", "reason"}));
    EXPECT_EQ(collisions[0].Value("objectID"), "2222") << "the mover is named first";
    EXPECT_EQ(collisions[0].Value("objectID2"), "1111");
    EXPECT_EQ(collisions[0].Value("location"), std::to_string(6 + 13 * 4 + 1));
    EXPECT_EQ(collisions[0].Value("reason"), "Collision_" + std::to_string(6 + 13 * 4 + 1));
    const Vector3 still = At(View(1));
    Step();
    EXPECT_TRUE(zz().WumbelinsCollided().empty());
    EXPECT_FALSE(up->moving);
    EXPECT_EQ(At(View(1)).y, still.y) << "a collided bubble does not fly on";
    // Each falls through the board and is gone; the puzzle has two fewer in play.
    ASSERT_TRUE(RunUntil([&] { return !View(0) && !View(1); }, 300)) << logs().Dump();
    EXPECT_EQ(zz().WumbelinsInPlay(), 2);
    EXPECT_TRUE(zz().FloatingWumbelins().empty());
}

TEST_F(ZozuzidivureRedidFlightTest, BubblesFollowingEachOtherNeverCollide) {
    StartLanes();
    auto ahead = Fly(View(0), 3, 4, Dir::Right);
    auto behind = Fly(View(1), 2, 4, Dir::Right);
    ASSERT_GE(StepsUntil([&] { return zz().FloatingWumbelins().empty(); }), 0);
    EXPECT_EQ(CountRecords(WBNLogEventType::BUBBLE_COLLISION), 0);
    EXPECT_EQ(CountRecords(WBNLogEventType::OBJECT_MOVE_ACCEPTED), 2);
}

TEST_F(ZozuzidivureRedidFlightTest, ABubbleArrivingBeforeALightPushesTheHeldOneOnAndIsHeldInTurn) {
    StartLanes();
    auto held = Fly(View(0), 6, 7, Dir::Right);
    ASSERT_GT(StepsUntil([&] { return !held->moving; }), 0);
    EXPECT_EQ(held->coord.x, 9) << "held in the light";
    ASSERT_EQ(CountRecords(WBNLogEventType::OBJECT_STUCK), 1);
    auto pusher = Fly(View(1), 2, 7, Dir::Right);
    ASSERT_GT(StepsUntil([&] { return held->moving; }), 0);
    EXPECT_EQ(pusher->coord.x, 8) << "pushed on as the other arrived next to the light";
    EXPECT_EQ(held->direction, Dir::Right);
    const auto released = Records(WBNLogEventType::RELEASE_BUBBLE_FROM_SPARKLE_GRID);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].Value("objectID"), "1111");
    EXPECT_EQ(released[0].Value("location"), std::to_string(9 + 13 * 7 + 1));
    ASSERT_GT(StepsUntil([&] { return !pusher->moving; }), 0);
    EXPECT_EQ(pusher->coord.x, 9) << "and is held there in its turn";
    EXPECT_EQ(CountRecords(WBNLogEventType::OBJECT_STUCK), 2);
}

TEST_F(ZozuzidivureRedidFlightTest, ACompletedArrivalEndsTheStepForTheBubblesBeforeIt) {
    StartLanes();
    auto early = Fly(View(0), 2, 7, Dir::Left);  // first in the list, so visited last
    auto landing = Fly(View(1), 11, 4, Dir::Right);
    int arrivals = 0;
    for (int i = 0; i < 100 && !landing->complete; ++i) {
        const Vector3 was = At(View(0));
        Step();
        if (landing->complete) {
            ++arrivals;
            EXPECT_EQ(At(View(0)), was) << "the step ended at the landing's arrival";
        } else {
            EXPECT_NE(At(View(0)), was);
        }
    }
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(early->moving);
}

TEST_F(ZozuzidivureRedidFlightTest, ABubbleWithNowhereToGoPopsAsLostInsteadOfLeavingTheBoard) {
    // Up from (8, 4) the board holds nothing: the arrow there finds no tile beyond it.
    StartLanes(R"(, {"_x": 8, "_y": 4, "_tileType": "Directional", "_up": true})");
    auto f = Fly(View(0), 5, 4, Dir::Right);
    ASSERT_GT(StepsUntil([&] { return f->coord.x == 8; }), 0);
    EXPECT_FALSE(f->destination) << "the arrow gave no destination";
    Step();
    EXPECT_TRUE(zz().FloatingWumbelins().empty()) << "the flight ended";
    EXPECT_EQ(zz().WumbelinsInPlay(), 3);
    const auto lost = Records(WBNLogEventType::WUMBELIN_EJECTED);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].Value("reason"), "Lost_" + std::to_string(8 + 13 * 4 + 1));
    ASSERT_TRUE(RunUntil([&] { return !View(0); }, 300)) << "its creature is gone once the bubble has popped";
}

}  // namespace
