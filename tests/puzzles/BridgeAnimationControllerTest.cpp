// The bridges: peg animations with and without a creature, pegs out of range, the collapse without a
// creature, crossings stepped apart from the clip, and the recorded sets by feet.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/CustomWumbelinAnimations.h"
#include "actors/WumbelinController.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/object/Log.h"
#include "puzzles/zodidivo_zavidi/BridgeAnimationController.h"
#include "tests/puzzles/ZodidivoZavidiFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ZodidivoZavidiTest;

namespace {

// The running puzzle's upper bridge, its sync, and a creature of the party standing on its zone.
class BridgeTest : public ZodidivoZavidiTest {
protected:
    // The puzzle has to be running before its views and zone can be asked for, so StartPractice
    // comes first. The creature is then put on the upper zone, the spot every position in these
    // tests is measured from.
    void SetUp() override {
        ZodidivoZavidiTest::SetUp();
        StartPractice(Module::ZodidivoZavidi, 0, 41u);
        bridge = Bridge(true);
        creature = zz().Views().front().get();
        creature->transform()->SetPosition(Zone(true)->transform()->position());
        done = 0;
    }
    CustomWumbelinAnimationSync& Sync() { return *bridge->_customWumbelinAnimationSync; }
    // Counts calls rather than setting a flag, so a callback fired twice shows up as 2 where the
    // tests expect 1.
    ClipCallback Count() {
        return [this] { ++done; };
    }
    // Gives up after 200 frames and returns false, so a clip that never ends fails the test
    // instead of hanging it.
    bool RunUntilStopped() {
        return RunUntil([this] { return !bridge->AnimationRunning(); }, 200);
    }

    // Both pointers are borrowed from the running puzzle and fetched anew by SetUp for each test.
    BridgeAnimationController* bridge = nullptr;
    WumbelinController* creature = nullptr;
    int done = 0;
};

// peg is the number asked for and playedLabel the range expected after it is held to 1..6, so the
// two differ in the out-of-range cases.
struct PegCase {
    std::string name;
    int face;
    int peg;
    std::string playedLabel;
    bool logsError;
};

class BridgePegs : public BridgeTest, public ::testing::WithParamInterface<PegCase> {};

TEST_P(BridgePegs, ThrowTheCreatureWithThePegRangeAndAlwaysCallBack) {
    const PegCase& c = GetParam();
    bridge->SyncWumbelinToBridge(creature);
    // Read after the sync, so a shift made by syncing is not counted as part of the throw.
    const Vector3 from = creature->transform()->position();
    if (c.face == 1)
        bridge->PlayFace1PegAnimation(c.peg, Count());
    else
        bridge->PlayFace2PegAnimation(c.peg, Count());
    EXPECT_EQ(bridge->startFrame(), bridge->GetIndexOfFrameName(c.playedLabel));
    EXPECT_EQ(bridge->endFrame(), bridge->GetIndexOfFrameName(c.playedLabel + "_end"));
    // Compared with logsError both ways: a peg in range must log nothing, and a held one must be
    // reported by the number asked for. Peg 7 on face 1 plays face1_peg6, yet the message says 7.
    EXPECT_EQ(logs().Contains(LogType::Error, "Cannot play animation, peg number " + std::to_string(c.peg) +
                                                  " not found."),
              c.logsError);
    ASSERT_TRUE(RunUntilStopped());
    EXPECT_EQ(done, 1);
    // Thrown back to the left, towards the holding area.
    EXPECT_LT(creature->transform()->position().x, from.x - 250);
}

INSTANTIATE_TEST_SUITE_P(ZodidivoZavidi, BridgePegs,
                         ::testing::Values(PegCase{"Face1Peg1", 1, 1, "face1_peg1", false},
                                           PegCase{"Face2Peg6", 2, 6, "face2_peg6", false},
                                           PegCase{"PegZeroIsHeldToOne", 2, 0, "face2_peg1", true},
                                           PegCase{"PegSevenIsHeldToSix", 1, 7, "face1_peg6", true}),
                         wbn::testing::CaseName());

TEST_F(BridgeTest, APegAnimationWithoutACreaturePlaysTheClipAlone) {
    bridge->ClearSyncedWumbelin();
    const Vector3 at = creature->transform()->position();
    bridge->PlayFace2PegAnimation(3, Count());
    ASSERT_TRUE(RunUntilStopped());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(creature->transform()->position(), at);
}

TEST_F(BridgeTest, TheCollapsePlaysWithoutTheCreatureSyncedBefore) {
    bridge->SyncWumbelinToBridge(creature);
    const Vector3 at = creature->transform()->position();
    bridge->PlayBridgesCollapseAnimation(Count());
    // Checked before a frame runs: the call itself drops the creature synced above, which is why
    // its position stays exactly the same to the end.
    EXPECT_EQ(Sync().Wumbelin(), nullptr);
    EXPECT_EQ(bridge->startFrame(), bridge->GetIndexOfFrameName("bridges_collapse"));
    ASSERT_TRUE(RunUntilStopped());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(creature->transform()->position(), at);
}

TEST_F(BridgeTest, ACrossingIsSteppedAtFifteenAFrameAndNeverMovesTheClip) {
    const Vector3 from = creature->transform()->position();
    bridge->PlayUpperBridgeWumbelinCrossAnimation(creature, Count());
    EXPECT_FALSE(bridge->AnimationRunning());
    // The upper crossing holds 46 records: 45 steps of 1/15 s.
    RunSeconds(45.0 / 15 - 0.2);
    // 2.8 s in, 0.2 s short of the full 45 / 15 = 3 s, so the callback must still be waiting. The
    // next run reaches 3.2 s, just past the end.
    EXPECT_EQ(done, 0);
    RunSeconds(0.4);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(bridge->AnimationRunning());
    EXPECT_NEAR(creature->transform()->position().x, from.x + 900, 1.0f);
}

TEST_F(BridgeTest, EachFootHasItsSetAndAThrowDrawsEitherOfItsFacesTwoFailures) {
    EXPECT_EQ(bridge->GetAnimationSetFromFoot(4), "wbn_ZodidivoZavidi_skates");
    EXPECT_EQ(bridge->GetAnimationSetFromFoot(0), "wbn_ZodidivoZavidi_wheels");
    EXPECT_EQ(bridge->GetAnimationSetFromFoot(-1), "");
    std::set<std::string> upperThrows, lowerThrows;
    // The failure is drawn anew at each throw, so 24 throws per face give both names time to turn
    // up. The pegs go round 1 to 6 four times. No frame runs in the loop: each throw is started,
    // its name read, and the bridge put back to frame 0.
    for (int i = 0; i < 24; ++i) {
        bridge->SyncWumbelinToBridge(creature);
        bridge->PlayFace2PegAnimation(1 + i % 6, nullptr);
        upperThrows.insert(Sync().Animation()->AnimationName());
        bridge->GotoFrame(0);
        bridge->PlayFace1PegAnimation(1 + i % 6, nullptr);
        lowerThrows.insert(Sync().Animation()->AnimationName());
        bridge->GotoFrame(0);
    }
    // Whole sets are compared, so a name from the other face fails the test as surely as a missing
    // one.
    EXPECT_EQ(upperThrows, (std::set<std::string>{"bridge2_failure1", "bridge2_failure2"}));
    EXPECT_EQ(lowerThrows, (std::set<std::string>{"bridge1_failure1", "bridge1_failure2"}));
}

TEST_F(BridgeTest, EveryRangeTheBridgesPlayIsInBothClipsAndHoldsTheLongestThrow) {
    for (bool upper : {true, false}) {
        BridgeAnimationController* b = Bridge(upper);
        const auto& labels = b->_animationFrameLabels;
        // The labels are read in pairs, a start and then its end, so 26 of them make 13 ranges.
        ASSERT_EQ(labels.size(), 26u);
        for (std::size_t i = 0; i + 1 < labels.size(); i += 2) {
            const int start = b->GetIndexOfFrameName(labels[i]);
            const int end = b->GetIndexOfFrameName(labels[i + 1]);
            EXPECT_GT(start, 0) << labels[i];
            // Both ends count, hence the + 1: a range from frame 10 to frame 44 holds 35 frames. A
            // shorter one would end before the longest throw had played all its records.
            EXPECT_GE(end - start + 1, 35) << labels[i];  // the longest throw back has 35 records
        }
    }
}

}  // namespace
