// Vivire Dirodiz at levels 2 and 3: each creature in its own cart, filters stacked between or around those on
// a stack with the research records of every filter that moved, the lever offered once the creature shows on
// the left platform, the next creature moving up with new filters, and level 3's pairs: one pull for two
// tests, the turntable's half turn, the lone last creature, and no leaving while the second test is due.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzles/vivire_dirodiz/MirrorLevel3.h"
#include "puzzles/vivire_dirodiz/MirrorRules.h"
#include "tests/puzzles/VivireDirodizFixture.h"

using namespace wbn;
using namespace wbn::testing;

namespace {

// Plays levels 2 and 3 in the running scene: the tests raise the shards' own pick-up and drop
// events, click the lever, run frames until a condition holds and then read the log records. The
// generated filter set supplies the answers, since its indices also pick the filter shards. Order
// matters: a level must be started before a helper touches it, the stacks are filled before the
// pull, and the lever is pushed back after the ride to bring the next creature and its filters.
class MirrorCartsTest : public VivireDirodizTest {
protected:
    // Level 3 passes this cast too, which lets its tests share the stacking helpers. A level that
    // is no MirrorLevel2 would end in a null dereference.
    MirrorLevel2& level2() { return *dynamic_cast<MirrorLevel2*>(level()); }
    // Null when another level is in play, so the pointer can be asserted before use.
    MirrorLevel3* level3() { return dynamic_cast<MirrorLevel3*>(level()); }
    MirrorShard* Filter(int generated) { return level2().FilterShards()[static_cast<std::size_t>(generated)].get(); }
    // Onto a stack at a place of its current arrangement (its top when none is given).
    void Stack(MirrorShard* shard, MirrorDropTargetController* stack, int place = -1) {
        // The pick-up comes first because the place is worked out afterwards: Count() then reads
        // the stack as the pick-up left it, and that index is the next free place on top.
        shard->shardPickedUp.Raise(shard);
        shard->shardDropped.Raise(shard, Place(stack, place < 0 ? stack->Count() : place));
    }
    // The generated stacks list their filters from the bottom up, so dropping each one on top in
    // turn rebuilds the arrangement that passes.
    void StackTheSolution() {
        for (int i : level2().Generated().LeftStack()) Stack(Filter(i), level()->_leftDropTargets.get());
        for (int i : level2().Generated().RightStack()) Stack(Filter(i), level()->_rightDropTargets.get());
    }
    // A drop without a target sends the filter back to the wall.
    void Lift(MirrorShard* shard) {
        shard->shardPickedUp.Raise(shard);
        shard->shardDropped.Raise(shard, nullptr);
    }
};

TEST_F(MirrorCartsTest, TheGeneratedStacksPassTheCreatureAndTheNextOneMovesUpWithNewFilters) {
    StartAt(2, Party(3));
    // Taken before the ride as a plain string, to be compared with the refresh record once this
    // creature has moved up.
    const std::string second = View(1)->Data()->ToTraceHavenString();
    StackTheSolution();
    RunFrames(1);
    logs().Clear();
    Pull();
    ASSERT_TRUE(RunUntilRideEnds()) << logs().Dump();
    EXPECT_EQ(CountRecords(WBNLogEventType::MIRROR_IMAGE_ACCEPTED), 1);
    const auto pulled = Records(WBNLogEventType::PULL_LEVER);
    ASSERT_EQ(pulled.size(), 1u);
    // Both sides are logged as seen through their filters, so a passing pull shows the generated
    // centre twice.
    EXPECT_EQ(pulled[0].Value("reflection1Left"), pulled[0].Value("reflection1Right"));
    EXPECT_EQ(pulled[0].Value("reflection1Left"), level2().Generated().centre.ToTraceHavenString());
    logs().Clear();
    PushBack();
    ASSERT_TRUE(RunUntil([this] { return CountRecords(WBNLogEventType::REFRESH_WALL) == 1; }, 300));
    const LoggedRecord refresh = Records(WBNLogEventType::REFRESH_WALL)[0];
    // Data7 to Data10 hold two creatures and two images, which leaves six keys, as many as there
    // are filters.
    EXPECT_EQ(refresh.Keys().size(), 10u);
    EXPECT_EQ(refresh.Value("Data7"), "MATCH_WUMBELIN1_" + second);
    EXPECT_EQ(refresh.Value("Data8"), "MATCH_WUMBELIN2_" + View(2)->Data()->ToTraceHavenString());
    // A search fixed at position 0 is a prefix test; the image code itself is newly generated and
    // not known here.
    EXPECT_EQ(refresh.Value("Data9").rfind("MATCH_IMAGE2_", 0), 0u);
    // A dot marks an empty slot: level 2 has no second image.
    EXPECT_EQ(refresh.Value("Data10"), ".");
    EXPECT_EQ(Wall().size(), 6u);
    EXPECT_EQ(level()->_leftDropTargets->Count(), 0);
}

TEST_F(MirrorCartsTest, TheMachineJudgesWhatTheStacksShow) {
    StartAt(2, Party(2));
    StackTheSolution();
    // The left filters without the right ones: the creature's centre against the bare right image.
    for (int i : level2().Generated().RightStack()) Lift(Filter(i));
    // Index a is the first filter of the right side, the one nearest the centre. At place 0 it
    // goes to the bottom of the left stack, under the filters that belong there.
    Stack(Filter(level2().Generated().a), level()->_leftDropTargets.get(), 0);
    RunFrames(1);
    // The generated filters vary, so the misplaced one may or may not spoil the match. The
    // expected verdict is therefore computed from the shards on the stands before the pull, and
    // the machine has to agree with it either way.
    const bool match = mirror::PicturesMatch(
        MirrorLevel::FilterWumbelinList({level()->_leftReflectionShard.get(), level()->_leftDropTargets->Shards()[0],
                                         level()->_leftDropTargets->Shards()[1], level()->_leftDropTargets->Shards()[2]})
            .value_or(Wumbelin()),
        *level()->_rightReflectionShard->Data());
    Pull();
    ASSERT_TRUE(RunUntilRideEnds());
    EXPECT_EQ(CountRecords(WBNLogEventType::MIRROR_IMAGE_REJECTED), match ? 0 : 1);
    EXPECT_EQ(puzzle().LostWumbelins().size(), match ? 0u : 1u);
}

// Location 197 is the left place nearest the centre, 198 the next one outward and 196 the wall.
// Filter a lands on 197; b then takes 197 and pushes a to 198. Lifting b lets a slide back from
// 198 to 197.
TEST_F(MirrorCartsTest, AFilterStackedOnTopPushesTheOthersOutwardAndEveryMoveIsRecorded) {
    StartAt(2, Party(2));
    MirrorDropTargetController* left = level()->_leftDropTargets.get();
    MirrorShard* a = Filter(0);
    MirrorShard* b = Filter(1);
    const std::string codeA = MirrorLevel2::GetTraceHavenFilterDescription(a);
    logs().Clear();
    Stack(a, left);
    Stack(b, left);
    auto moved = Records(WBNLogEventType::FILTER_MOVED);
    // One record for two drops: a landed on an empty stack and displaced nothing.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "location", "previousLocation"}));
    EXPECT_EQ(moved[0].Value("objectID"), codeA);
    EXPECT_EQ(moved[0].Value("location"), "198");
    EXPECT_EQ(moved[0].Value("previousLocation"), "197");
    const auto drops = Records(WBNLogEventType::DROP_FILTER);
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[1].Value("location"), "197") << "the top of a left stack is nearest the centre";
    logs().Clear();
    Lift(b);
    moved = Records(WBNLogEventType::FILTER_MOVED);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].Value("location"), "197");
    EXPECT_EQ(moved[0].Value("previousLocation"), "198");
    const auto lifted = Records(WBNLogEventType::LIFT_FILTER);
    ASSERT_EQ(lifted.size(), 1u);
    EXPECT_EQ(lifted[0].Value("location"), "197");
    EXPECT_EQ(Records(WBNLogEventType::DROP_FILTER)[0].Value("location"), "196") << "back on the wall";
}

TEST_F(MirrorCartsTest, TheLeverWaitsUntilTheCreatureShowsOnTheLeftPlatform) {
    // Started without the fixture's StartAt, whose five seconds of settling would let the creature
    // arrive before the first check.
    StartJourney(Module::VivireDirodiz, 2, Party(2));
    ASSERT_FALSE(level2().LeftImageShown()) << "the first creature is still riding in";
    Stack(Filter(0), level()->_leftDropTargets.get());
    EXPECT_FALSE(lever().IsEnabled()) << "a pull now would test nobody's picture";
    // No further drop is made, so it is the creature's arrival that enables the lever.
    ASSERT_TRUE(RunUntil([this] { return level2().LeftImageShown(); }, 300));
    EXPECT_TRUE(lever().IsEnabled());
    EXPECT_TRUE(lever().IsHighlightOn());
}

// ---- Level 3 ----

TEST_F(MirrorCartsTest, OnePullTestsBothCreaturesOfAPairThroughOneArrangement) {
    StartAt(3, Party(4));
    ASSERT_NE(level3(), nullptr);
    // Copied by value before the pull, because it is compared after the ride, when the turntable
    // has moved on.
    const Wumbelin secondImage = *level3()->SecondImage();
    StackTheSolution();
    RunFrames(1);
    logs().Clear();
    Pull();
    ASSERT_TRUE(RunUntil([this] { return CountRecords(WBNLogEventType::MIRROR_IMAGE_ACCEPTED) == 2; }, 900))
        << logs().Dump();
    ASSERT_TRUE(RunUntilRideEnds());
    const auto pulled = Records(WBNLogEventType::PULL_LEVER);
    ASSERT_EQ(pulled.size(), 1u) << "the second test needs no pull";
    EXPECT_EQ(pulled[0].Keys(),
              (std::vector<std::string>{"reflection1Left", "reflection1Right", "reflection2Left", "reflection2Right"}));
    // The single pull record already carries the second creature's result, although that test runs
    // later.
    EXPECT_EQ(pulled[0].Value("reflection2Left"), pulled[0].Value("reflection2Right"));
    EXPECT_TRUE(mirror::PicturesMatch(*MirrorLevel::RightReflectionShard()->Data(), secondImage))
        << "holder 0 faces the machine with the second image";
    const auto ends = Records(WBNLogEventType::ANIMATION_END);
    ASSERT_EQ(ends.size(), 1u) << "only the second ride writes it";
    EXPECT_EQ(ends[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "location", "objectID2", "instanceID2",
                                                        "location2"}));
    EXPECT_TRUE(lever().IsEnabled()) << "the lever asks to be pushed back after the pair";
    PushBack();
    ASSERT_TRUE(RunUntil([this] { return CountRecords(WBNLogEventType::REFRESH_WALL) == 1; }, 600));
    // Two of the four creatures remain, so the level is back at the first run of a full pair and
    // the refresh names a second image again.
    EXPECT_TRUE(level3()->IsFirstRun());
    EXPECT_EQ(Records(WBNLogEventType::REFRESH_WALL)[0].Value("Data10").rfind("MATCH_IMAGE2_", 0), 0u);
}

TEST_F(MirrorCartsTest, TheLeaveArrowWaitsForThePairsSecondTest) {
    StartAt(3, Party(4));
    StackTheSolution();
    RunFrames(1);
    Pull();
    // Catches the gap between the two tests: the puzzle is idle, yet a run is pending.
    // RunUntilRideEnds checks both conditions for the same reason, as idleness alone would end the
    // wait here.
    ASSERT_TRUE(RunUntil([this] { return level()->RunPending() && !puzzle().IsPuzzleBusy(); }, 600));
    RunFrames(2);
    EXPECT_FALSE(Arrow()) << "the first crossed, but the second test is still due";
    PressLeaveArrow();
    EXPECT_FALSE(puzzle().HasClickedArrow());
    ASSERT_TRUE(RunUntil([this] { return CountRecords(WBNLogEventType::MIRROR_IMAGE_ACCEPTED) == 2; }, 900));
    ASSERT_TRUE(RunUntilRideEnds());
    RunFrames(2);
    EXPECT_TRUE(Arrow());
    // The early press must not have been stored and carried out after the second test.
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 0);
}

TEST_F(MirrorCartsTest, AStoppedLevelStartsNoSecondTest) {
    StartAt(3, Party(2));
    StackTheSolution();
    RunFrames(1);
    Pull();
    ASSERT_TRUE(RunUntil([this] { return level()->RunPending(); }, 600));
    level()->StopRuns();
    // Long enough for a second test to show itself if the stop had not cancelled it.
    RunSeconds(8);
    EXPECT_EQ(CountRecords(WBNLogEventType::MIRROR_IMAGE_ACCEPTED), 1);
    EXPECT_FALSE(puzzle().IsPuzzleBusy());
    EXPECT_FALSE(level()->RunPending());
}

TEST_F(MirrorCartsTest, TheLastOfAnOddPartyIsTestedAloneAgainstTheFirstImage) {
    StartAt(3, Party(3));
    StackTheSolution();
    RunFrames(1);
    Pull();
    // Either verdict counts, since this part only needs the pair to be finished.
    ASSERT_TRUE(RunUntil([this] { return CountRecords(WBNLogEventType::MIRROR_IMAGE_ACCEPTED) +
                                                 CountRecords(WBNLogEventType::MIRROR_IMAGE_REJECTED) == 2; }, 900));
    ASSERT_TRUE(RunUntilRideEnds());
    logs().Clear();
    PushBack();
    ASSERT_TRUE(RunUntil([this] { return CountRecords(WBNLogEventType::REFRESH_WALL) == 1; }, 600));
    const LoggedRecord refresh = Records(WBNLogEventType::REFRESH_WALL)[0];
    // With one creature left, both the second creature's slot and the second image's slot are
    // empty.
    EXPECT_EQ(refresh.Value("Data8"), ".");
    EXPECT_EQ(refresh.Value("Data10"), ".");
    EXPECT_FALSE(level3()->IsFirstRun());
    EXPECT_FALSE(level3()->ShouldShowSecond());
    ASSERT_TRUE(RunUntil([this] { return level2().LeftImageShown(); }, 300));
    // The refresh brought a new filter set, so the solution is read and stacked afresh, once the
    // creature is on the platform.
    StackTheSolution();
    RunFrames(1);
    logs().Clear();
    Pull();
    ASSERT_TRUE(RunUntilRideEnds(900));
    // Extra time after the ride, so that an unwanted second test would still be counted below.
    RunSeconds(4);
    EXPECT_EQ(CountRecords(WBNLogEventType::MIRROR_IMAGE_ACCEPTED), 1);
    const auto ends = Records(WBNLogEventType::ANIMATION_END);
    ASSERT_EQ(ends.size(), 1u);
    // A lone ride writes no keys ending in 2, unlike the record of a pair.
    EXPECT_EQ(ends[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "location"}));
    EXPECT_TRUE(puzzle().IsPuzzleFinished());
    EXPECT_FALSE(lever().IsEnabled());
}

}  // namespace
