// The celebration: jumps one after another in a shuffled order with pauses, voices, halting, and
// creatures gone before their turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/CelebrationController.h"
#include "core/util/ListEx.h"
#include "platform/object/Time.h"
#include "tests/actors/ActorsFixture.h"

namespace wbn {
namespace {

using namespace platform;
using A = WumbelinAnimations;

// Four creatures stand 100 units apart while the celebration drives them. The tests follow it from
// outside: CurrentAnimation() shows who is jumping, and Celebrated() holds the shuffled list until
// the celebration runs out.
class CelebrationTest : public testing::ActorsTest {
protected:
    void SetUp() override {
        ActorsTest::SetUp();
        celebration = GameObject::Create("Celebration")->AddComponent<CelebrationController>();
        // Hair and nose both take the index, so creature i has appearance 125 * i + 5 * i: 0, 130,
        // 260 and 390, four different ones.
        for (int i = 0; i < 4; ++i) party.push_back(MakeCreature(i, 0, i, 0, {100.0f * i, 0, 0}));
        RunFrames(1);
        for (auto* wc : party) {
            wc->IdleAllowed(false);
            wc->PlayAnimation(A::FRONT34, false);  // lets the first animation end, as in a scene
        }
        RunFrames(20);
        // Seeded last, so nothing drawn at random during the frames above can shift the shuffle.
        ListEx::Seed(7);
    }
    std::vector<MultipartBodyController*> Bodies() const { return {party.begin(), party.end()}; }
    // Which creatures are jumping now, by index.
    std::vector<int> Jumping() const {
        // A jump lasts several frames, so the same index comes back on successive calls; callers
        // keep only its first sighting.
        std::vector<int> out;
        for (std::size_t i = 0; i < party.size(); ++i)
            if (party[i] && party[i]->CurrentAnimation() == A::JUMP) out.push_back(static_cast<int>(i));
        return out;
    }
    CelebrationController* celebration = nullptr;
    std::vector<WumbelinController*> party;
};

TEST_F(CelebrationTest, TheControllerIsTheScenesInstance) { EXPECT_EQ(CelebrationController::Instance(), celebration); }

TEST_F(CelebrationTest, EachCreatureJumpsInTurnAfterTheOnesPauseAndTheCallersListStaysAsItWas) {
    auto bodies = Bodies();
    const auto before = bodies;
    // Both pause arguments are 0.3, so the gap between jumps is known in advance.
    celebration->DoCelebration(bodies, true, 0.3f, 0.3f);
    EXPECT_EQ(bodies, before);
    std::vector<int> order;
    const double t0 = Time::time;
    std::vector<double> times;
    // Four jumps need 3 * 0.3 = 0.9 s. The 3 s limit only ends the loop when a jump fails to come,
    // and the size check below then reports it.
    while (order.size() < party.size() && Time::time - t0 < 3) {
        // Looked at before a frame runs, so the jump begun inside DoCelebration is timed at 0.
        for (int i : Jumping())
            if (std::find(order.begin(), order.end(), i) == order.end()) {
                order.push_back(i);
                times.push_back(Time::time - t0);
            }
        RunFrames(1);
    }
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(times[0], 0);  // the first jumps at once
    // A pause can only end on a frame, hence the tolerance of one frame.
    for (std::size_t k = 1; k < times.size(); ++k) EXPECT_NEAR(times[k] - times[k - 1], 0.3, 1.0 / 30 + 1e-6);
    std::vector<int> shuffled(order);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(SoundsPlayed("audio/wbn/Excited"), 4);  // a voice with each jump
    RunSeconds(0.4);
    EXPECT_FALSE(celebration->Celebrated().has_value());  // over after the last pause
}

TEST_F(CelebrationTest, ASeededShuffleGivesTheSameOrderTwice) {
    auto run = [&] {
        ListEx::Seed(99);
        // The list must outlast the call even with pauses of zero, because it is dereferenced
        // straight away.
        celebration->DoCelebration(Bodies(), false, 0, 0);
        std::vector<MultipartBodyController*> order;
        for (auto& r : *celebration->Celebrated()) order.push_back(r.get());
        celebration->HaltCelebration();
        return order;
    };
    EXPECT_EQ(run(), run());
}

TEST_F(CelebrationTest, AnEmptyListEndsAtOnce) {
    // No frame runs before the checks, so the 1 s pauses cannot have been waited.
    celebration->DoCelebration({}, true, 1, 1);
    EXPECT_FALSE(celebration->Celebrated().has_value());
    EXPECT_TRUE(Jumping().empty());
}

TEST_F(CelebrationTest, HaltingStopsTheJumpsToComeAndKeepsTheList) {
    celebration->HaltCelebration();  // none started: nothing happens
    celebration->DoCelebration(Bodies(), true, 0.5f, 0.5f);
    const auto first = Jumping();
    ASSERT_EQ(first.size(), 1u);
    celebration->HaltCelebration();
    std::vector<int> jumped = first;
    // 60 frames are 2 s, while the other jumps were due at 0.5, 1.0 and 1.5 s.
    for (int f = 0; f < 60; ++f) {
        RunFrames(1);
        for (int i : Jumping())
            if (std::find(jumped.begin(), jumped.end(), i) == jumped.end()) jumped.push_back(i);
    }
    EXPECT_EQ(jumped, first);
    // A halted celebration still has its list, unlike one that ran out, so a value here does not
    // mean that it is running.
    EXPECT_TRUE(celebration->Celebrated().has_value());
    EXPECT_EQ(SoundsPlayed("audio/wbn/Excited"), 1);
}

TEST_F(CelebrationTest, ACreatureGoneBeforeItsTurnIsPassedOverWithoutAPause) {
    celebration->DoCelebration(Bodies(), false, 0.2f, 0.2f);
    // The turns follow the shuffled list, not party; order[0] is already jumping, so the two
    // destroyed are the next in line.
    const auto order = *celebration->Celebrated();
    Destroy(order[1]->gameObject());
    Destroy(order[2]->gameObject());
    RunFrames(1);
    const double t0 = Time::time;
    ASSERT_TRUE(RunUntil([&] { return !celebration->Celebrated().has_value(); }, 60));
    // The first pause was running; then only the last creature's pause is waited.
    EXPECT_NEAR(Time::time - t0, 0.2 - 1.0 / 30 + 0.2, 2.0 / 30);
}

TEST_F(CelebrationTest, ANewCelebrationReplacesTheRunningOne) {
    celebration->DoCelebration({party[0], party[1]}, false, 1, 1);
    celebration->DoCelebration({party[2]}, false, 0.1f, 0.1f);
    ASSERT_EQ(celebration->Celebrated()->size(), 1u);
    EXPECT_EQ(party[2]->CurrentAnimation(), A::JUMP);
    // 30 frames are 1 s; the replaced celebration, with two pauses of 1 s, would still be running
    // then.
    ASSERT_TRUE(RunUntil([&] { return !celebration->Celebrated().has_value(); }, 30));
}

}  // namespace
}  // namespace wbn
