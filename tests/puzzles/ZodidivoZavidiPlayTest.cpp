// Zodidivo Zavidi in play: judging on each bridge, crossings and throws back, the order of judging,
// the shared mistakes and the collapse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/SecondaryAudioController.h"
#include "tests/puzzles/ZodidivoZavidiFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::LoggedRecord;
using wbn::testing::ZodidivoZavidiTest;

namespace {

// The log values and clip label expected for one bridge. A creature judged there is logged as
// coming from path, a rejected one as ending in holding, and pegLabel names the frame from which
// both bridge clips start when this side's face makes the first rejection.
struct SideCase {
    std::string name;
    bool upper;
    std::string path, holding, pegLabel;
};

// Joins the scene fixture to gtest's parameter interface, so the TEST_P bodies below run once for
// the upper bridge and once for the lower.
class ZodidivoZavidiSides : public ZodidivoZavidiTest, public ::testing::WithParamInterface<SideCase> {};

// Follows an accepted creature through three moments: the drop itself, the judging one frame
// later, and the end of the crossing. The later checks depend on the frames run between them.
TEST_P(ZodidivoZavidiSides, AnAcceptedCreatureCrossesIntoItsExitGroupAndLightsTheArrow) {
    const SideCase& c = GetParam();
    StartPractice(Module::ZodidivoZavidi, 0, 21u);
    WumbelinController* wc = Creature(c.upper, true);
    ASSERT_TRUE(wc);
    PutOnBridge(wc, c.upper);
    // The drop event does not judge. It closes the zone and locks the creature, and the next frame
    // makes the decision and opens the zone again, while the creature is still crossing.
    EXPECT_FALSE(Zone(c.upper)->DropEnabled());
    EXPECT_FALSE(wc->Draggable());
    RunFrames(1);
    EXPECT_EQ(zz().Crossing(), wc);
    EXPECT_TRUE(Exit(c.upper)->Contains(wc));
    EXPECT_TRUE(Zone(c.upper)->DropEnabled());
    EXPECT_FALSE(Bridge(c.upper)->IsPlaying());  // a crossing never moves the bridge clip
    // The record is written at the judging, before the crossing ends. Both exits are logged as
    // 171, so previousLocation is what tells the two bridges apart.
    const auto accepted = Records(WBNLogEventType::OBJECT_MOVE_ACCEPTED);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].Keys(),
              (std::vector<std::string>{"objectID", "instanceID", "previousLocation", "location", "cohortID"}));
    EXPECT_EQ(accepted[0].Value("previousLocation"), c.path);
    EXPECT_EQ(accepted[0].Value("location"), "171");
    EXPECT_FALSE(hud().arrowEnabled());
    ASSERT_TRUE(RunUntilQuiet());
    EXPECT_EQ(zz().WumbelinsCrossed(), 1);
    EXPECT_TRUE(hud().arrowEnabled());
    const auto ends = Records(WBNLogEventType::ANIMATION_END);
    EXPECT_EQ(ends.back().Keys(), (std::vector<std::string>{"objectID", "instanceID", "location"}));
    EXPECT_EQ(ends.back().Value("location"), "171");
    ASSERT_TRUE(RunUntilStill());
    // RunUntilQuiet() does not look at walking, so the creature may still be on its way to its
    // slot when it returns. The position is compared after RunUntilStill() for that reason.
    const Vector3 slot = Exit(c.upper)->GetSlotPosition(Exit(c.upper)->GetIndexOfController(wc));
    EXPECT_NEAR(wc->transform()->position().x, slot.x, 1.0f);
    EXPECT_NEAR(wc->transform()->position().y, slot.y, 1.0f);
    EXPECT_EQ(wc->CurrentOrientation(), Orient::RIGHT);
}

// The counterpart for a refused creature: the mistake is counted and the holding slot assigned in
// the judging frame, while the throw and the walk back take place afterwards.
TEST_P(ZodidivoZavidiSides, ARejectedCreatureIsThrownBackAPegGoesAndItWaitsInTheHoldingArea) {
    const SideCase& c = GetParam();
    StartPractice(Module::ZodidivoZavidi, 0, 22u);
    WumbelinController* wc = Creature(c.upper, false);
    ASSERT_TRUE(wc);
    PutOnBridge(wc, c.upper);
    RunFrames(1);
    EXPECT_EQ(zz().Attempts(), 1);
    EXPECT_TRUE(Holding(c.upper)->Contains(wc));
    // Both bridges lose the peg, the judging face's range on both clips.
    for (bool upper : {true, false}) {
        EXPECT_TRUE(Bridge(upper)->IsPlaying());
        // startFrame() is compared instead of the current frame because the clip is already
        // running. The label must belong to the judging face even on the other bridge: a rejection
        // by the upper face starts both clips at face2_peg1.
        EXPECT_EQ(Bridge(upper)->startFrame(), Bridge(upper)->GetIndexOfFrameName(c.pegLabel));
    }
    const auto rejected = Records(WBNLogEventType::OBJECT_MOVE_REJECTED);
    ASSERT_EQ(rejected.size(), 1u);
    EXPECT_EQ(rejected[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "previousLocation", "location",
                                                            "reason", "cohortID"}));
    EXPECT_EQ(rejected[0].Value("previousLocation"), c.path);
    EXPECT_EQ(rejected[0].Value("location"), c.holding);
    EXPECT_EQ(rejected[0].Value("reason"), Face(c.upper).GetMismatchString(*wc->Data()));
    ASSERT_TRUE(RunUntilQuiet());
    EXPECT_EQ(Records(WBNLogEventType::ANIMATION_END).back().Value("location"), c.holding);
    // Quiet means that the throw is over, not that the creature has arrived. It becomes draggable
    // again once its walk into the holding slot is done.
    EXPECT_FALSE(wc->Draggable());  // still walking back
    ASSERT_TRUE(RunUntilStill());
    EXPECT_TRUE(wc->Draggable());
    const Vector3 slot = Holding(c.upper)->GetSlotPosition(Holding(c.upper)->GetIndexOfController(wc));
    EXPECT_NEAR(wc->transform()->position().x, slot.x, 1.0f);
    EXPECT_NEAR(wc->transform()->position().y, slot.y, 1.0f);
    EXPECT_EQ(zz().WumbelinsCrossed(), 0);
    EXPECT_FALSE(hud().arrowEnabled());
}

INSTANTIATE_TEST_SUITE_P(ZodidivoZavidi, ZodidivoZavidiSides,
                         ::testing::Values(SideCase{"Upper", true, "178", "182", "face2_peg1"},
                                           SideCase{"Lower", false, "179", "183", "face1_peg1"}),
                         wbn::testing::CaseName());

// The lower creature is put down first, so the order of arrival cannot explain why the upper one
// is judged first.
TEST_F(ZodidivoZavidiTest, TheUpperCreatureIsJudgedFirstAndTheLowerWaitsForTheClipsToStop) {
    StartPractice(Module::ZodidivoZavidi, 0, 23u);
    WumbelinController* up = Creature(true, false);
    // The upper creature is excluded because one creature can be refused by the upper face and
    // accepted by the lower, and would then be returned by both calls.
    WumbelinController* low = Creature(false, true, {up});
    ASSERT_TRUE(up && low);
    PutOnBridge(low, false);
    PutOnBridge(up, true);
    RunFrames(1);
    EXPECT_EQ(zz().Attempts(), 1);
    EXPECT_EQ(zz().LowerWaiting(), low);
    // Stops on the first frame in which the lower creature no longer waits. The checks after it
    // therefore describe the moment of its judging: both clips at rest and the creature already
    // crossing.
    ASSERT_TRUE(RunUntil([&] { return !zz().LowerWaiting(); }, 300));
    EXPECT_FALSE(Bridge(true)->IsPlaying());
    EXPECT_FALSE(Bridge(false)->IsPlaying());
    EXPECT_EQ(zz().Crossing(), low);
}

TEST_F(ZodidivoZavidiTest, NobodyIsJudgedWhileAnotherCreatureCrosses) {
    StartPractice(Module::ZodidivoZavidi, 0, 24u);
    WumbelinController* first = Creature(true, true);
    ASSERT_TRUE(first);
    PutOnBridge(first, true);
    RunFrames(1);
    // No exclusion list is needed here: the first creature stopped being draggable when it was
    // dropped, so Creature() skips it.
    WumbelinController* second = Creature(false, true);
    ASSERT_TRUE(second);
    PutOnBridge(second, false);
    // One frame is enough for a judging when nothing stands in the way, so ten frames without one
    // show that the crossing holds it back.
    RunFrames(10);
    EXPECT_EQ(zz().LowerWaiting(), second);
    EXPECT_EQ(zz().Crossing(), first);
    ASSERT_TRUE(RunUntil([&] { return zz().Crossing() == second; }, 300));
    EXPECT_EQ(zz().WumbelinsCrossed(), 1);
}

// The mistakes are counted across both bridges. MakeMistake() tries the upper bridge first and
// turns to the lower when the upper face refuses nobody who can still be dragged.
TEST_F(ZodidivoZavidiTest, SixMistakesOnEitherBridgeCollapseBothOnceTheirClipsHaveStopped) {
    StartPractice(Module::ZodidivoZavidi, 1, 25u);
    // Somebody has to be across before the collapse, otherwise the arrow would stay off at the
    // end.
    WumbelinController* crossed = Cross();
    for (int i = 0; i < 5; ++i) MakeMistake();
    EXPECT_EQ(zz().Attempts(), 5);
    EXPECT_FALSE(zz().BridgeCollapsed());
    // The sixth, and a creature that comes to wait on the other bridge meanwhile.
    WumbelinController* sixth = Creature(true, false);
    if (!sixth) sixth = Creature(false, false);
    ASSERT_TRUE(sixth);
    // Works out which search found the creature. If the upper face refuses it, the first one did;
    // if the upper face accepts it, it came from the fallback and belongs on the lower bridge.
    const bool sixthUpper = !Face(true).CheckWumbelin(*sixth->Data());
    PutOnBridge(sixth, sixthUpper);
    RunFrames(1);
    ASSERT_EQ(zz().Attempts(), 6);
    // Chosen to be acceptable to the other face, so that a judging after the sixth mistake would
    // show up as a second accepted record.
    WumbelinController* late = Creature(!sixthUpper, true, {sixth});
    ASSERT_TRUE(late);
    const int lateSlot = late->LastSlot();
    PutOnBridge(late, !sixthUpper);
    // Taken after the late creature's pick-up and drop, so those records are already counted and
    // the end of the throw is the one record still to come.
    const int recordsBefore = static_cast<int>(Records().size());
    ASSERT_TRUE(RunUntil([&] { return zz().BridgeCollapsed(); }, 300));
    // Nobody was judged after the sixth: the collapse came first.
    EXPECT_EQ(zz().Attempts(), 6);
    // The one accepted record is that of the creature that crossed at the start.
    EXPECT_EQ(CountRecords(WBNLogEventType::OBJECT_MOVE_ACCEPTED), 1);
    EXPECT_FALSE(logs().Contains("peg number 7"));
    EXPECT_EQ(static_cast<int>(Records().size()), recordsBefore + 1);  // only the throw's end
    EXPECT_FALSE(Zone(true)->DropEnabled());
    EXPECT_FALSE(Zone(false)->DropEnabled());
    for (bool upper : {true, false})
        EXPECT_EQ(Bridge(upper)->startFrame(), Bridge(upper)->GetIndexOfFrameName("bridges_collapse"));
    ASSERT_TRUE(RunUntilStill());
    // The late one is back in its slot; nobody can be picked up; the one who crossed lights the arrow.
    EXPECT_EQ(late->LastSlot(), lateSlot);
    for (auto& v : zz().Views()) EXPECT_FALSE(v->Draggable());
    EXPECT_TRUE(Holding(sixthUpper)->Contains(sixth));
    EXPECT_TRUE(hud().arrowEnabled());
    EXPECT_TRUE(crossed);
}

// The same collapse without a crossing first. The three seconds after it leave time for the arrow
// to light if it were going to.
TEST_F(ZodidivoZavidiTest, ACollapseWithNobodyAcrossLeavesTheArrowOff) {
    StartPractice(Module::ZodidivoZavidi, 0, 26u);
    for (int i = 0; i < 6; ++i) MakeMistake();
    ASSERT_TRUE(RunUntil([&] { return zz().BridgeCollapsed(); }, 300));
    RunSeconds(3);
    EXPECT_FALSE(hud().arrowEnabled());
}

TEST_F(ZodidivoZavidiTest, WhenEveryoneHasCrossedTheNarratorCheersOnce) {
    // With a party of three, three calls to Cross() bring everyone over, whichever bridge accepts
    // them.
    std::vector<Wumbelin> party = Wumbelin::GenerateRandomSetFreeplay(3);
    StartJourney(Module::ZodidivoZavidi, 0, party);
    ASSERT_TRUE(RunUntil([&] { return zz().IntroWalkEnded(); }, 600));
    for (int i = 0; i < 3; ++i) Cross();
    RunFrames(2);
    EXPECT_TRUE(zz().SuccessPlayed());
    // The cheer is a one-shot of the shell's audio, named after its clip.
    int cheers = 0;
    // Counts the audio object's children by clip name, so a cheer started twice would give 2 even
    // though SuccessPlayed() would still be true.
    Transform* audio = SecondaryAudioController::Instance()->transform();
    for (int i = 0; i < audio->childCount(); ++i)
        cheers += audio->GetChild(i)->gameObject()->name.find("NARsuccess") != std::string::npos ? 1 : 0;
    EXPECT_EQ(cheers, 1);
}

}  // namespace
