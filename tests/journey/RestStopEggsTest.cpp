// A rest stop's easter eggs and their records, the camp's egg achievement, and the ground
// spots' glow.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RestStopFixture.h"
#include "actors/EasterEggBase.h"
#include "core/save/SaveStore.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "journey/reststop/RestStopDropTargetController.h"
#include "shell/HUDController.h"

namespace wbn::testing {
namespace {

using namespace platform;

// Each test opens a camp through the fixture, calls the eggs or ground spots directly rather than
// through the pointer, and then reads the effects back. Eggs are checked through the captured log,
// the player's data and the save store; glows through the active state and alpha of their objects.
// Wherever records are counted, the log is cleared just before the step under test, so a count of
// one covers that step alone and not the opening of the camp.
TEST_F(RestStopTest, EggsAreNumberedByCampInTheirRecords) {
    for (Module camp : {Module::ZirovuzArad, Module::ZizadAdar}) {
        Open({camp, 0, 0});
        logs().Clear();
        rest()._easterEggs[0]->OnTap();
        const auto begun = Records(WBNLogEventType::EASTER_EGG_START);
        const auto ended = Records(WBNLogEventType::EASTER_EGG_END);
        ASSERT_EQ(begun.size(), 1u) << ModuleName(camp);
        ASSERT_EQ(ended.size(), 1u) << ModuleName(camp);
        // Index 0 is taken in both camps, yet the expected IDs are "01" and "10", so a number
        // derived from the list index alone would fail one of the two rounds.
        const bool first = camp == Module::ZirovuzArad;
        const std::vector<std::pair<std::string, std::string>> expected{{"objectID", first ? "01" : "10"},
                                                                        {"location", first ? "175" : "176"}};
        // The data is a vector of pairs, so this also fixes the order: objectID must come before
        // location.
        EXPECT_EQ(begun[0].data, expected);
        EXPECT_EQ(ended[0].data, expected);
    }
}

TEST_F(RestStopTest, FindingTheLastEggEarnsTheCampsAchievementOnce) {
    Open({Module::ZizadAdar, 0, 0});
    auto& eggs = rest()._easterEggs;
    ASSERT_GE(eggs.size(), 2u);
    // Completes every egg but the last: with three eggs, i runs over 0 and 1. The size check above
    // ensures that at least one is completed here, so the following EXPECT_FALSE tests a partly
    // finished camp.
    for (size_t i = 0; i + 1 < eggs.size(); ++i) rest().OnEasterEggCompleted(eggs[i]->id);
    EXPECT_FALSE(user().earnedAchievements.IsAchievementEarned("ZIZAD_ADAR_EASTER_EGGS"));
    logs().Clear();
    rest().OnEasterEggCompleted(eggs.back()->id);
    EXPECT_TRUE(user().earnedAchievements.IsAchievementEarned("ZIZAD_ADAR_EASTER_EGGS"));
    const auto achievement = Records(WBNLogEventType::ACHIEVEMENT_OTHER);
    ASSERT_EQ(achievement.size(), 1u);
    EXPECT_EQ(achievement[0].Keys(), (std::vector<std::string>{"achievementCount", "objectID", "location",
                                                               "achievementName", "instanceID"}));
    EXPECT_EQ(*achievement[0].Get("objectID"), "3");
    EXPECT_EQ(*achievement[0].Get("location"), "176");
    EXPECT_EQ(*achievement[0].Get("instanceID"), "1");
    EXPECT_EQ(*achievement[0].Get("achievementCount"), std::to_string(user().GetAchievementCount()));
    EXPECT_FALSE(achievement[0].Get("achievementName")->empty());
    EXPECT_EQ(Records(WBNLogEventType::EASTER_EGG_END).size(), 1u);  // after the achievement
    // Saved at once: a fresh read of the store has it.
    UserData stored;
    // Reading into a new UserData matters: user() is the live object and would show the
    // achievement even if nothing had been written.
    ASSERT_EQ(SaveStore::ReadRecord(KeyValueStore::Current(), SaveStore::UserKey(DataManager::PRACTICE_ONLY_USERNAME),
                                    "test", stored),
              SaveStore::ReadOutcome::Read);
    EXPECT_TRUE(stored.earnedAchievements.IsAchievementEarned("ZIZAD_ADAR_EASTER_EGGS"));

    logs().Clear();
    // Completing the same egg again still logs its end, but it neither earns the achievement twice
    // nor raises the found count above the number of eggs.
    rest().OnEasterEggCompleted(eggs.back()->id);
    EXPECT_TRUE(Records(WBNLogEventType::ACHIEVEMENT_OTHER).empty());
    EXPECT_EQ(Records(WBNLogEventType::EASTER_EGG_END).size(), 1u);
    EXPECT_EQ(user().zizadAdarState.GetFoundEasterEggCount(), static_cast<int>(eggs.size()));
}

TEST_F(RestStopTest, AFreeGroundSpotGlowsWhileACreatureHoversOverIt) {
    Open({Module::ZirovuzArad, 0, 1});
    auto targets = ground().gameObject()->GetComponentsInChildren<RestStopDropTargetController>(true);
    RestStopDropTargetController& taken = *targets[0];
    RestStopDropTargetController& free = *targets[1];
    ASSERT_NE(free.Glow(), nullptr);
    EXPECT_FALSE(free.Glow()->gameObject()->activeSelf());
    free.Show();
    EXPECT_TRUE(free.Glow()->gameObject()->activeSelf());
    RunFrames(3);
    // The alpha is read only after three frames, so the glow may start transparent when it is
    // switched on.
    EXPECT_GT(free.Glow()->GetComponent<SpriteRenderer>()->color.a, 0);
    free.Hide();
    EXPECT_FALSE(free.Glow()->gameObject()->activeSelf());
    taken.Show();  // a taken spot takes no drops, so it does not glow
    EXPECT_FALSE(taken.Glow()->gameObject()->activeSelf());
}

}  // namespace
}  // namespace wbn::testing
