// A rest stop's start: arrivals on the ground and walking in, the overflow into the cubbies,
// entry from the map, the narration and the start records.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RestStopFixture.h"
#include "shell/SecondaryAudioController.h"

namespace wbn::testing {
namespace {

using namespace platform;

TEST_F(RestStopTest, FiveArrivingAtAnEmptyCampTwoStandAndThreeWalkIn) {
    Open({Module::ZirovuzArad, 5, 0});
    ASSERT_EQ(ground().CountFilledSlots(), 5);
    EXPECT_EQ(rest().newArrivalCount, 5);
    EXPECT_EQ(rest().Stragglers(), 3);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(OnGround(i)->Draggable()) << i;
        EXPECT_NEAR(OnGround(i)->transform()->position().x, GroundSpot(i).x, 1) << i;
    }
    // The walk-ins set off one second apart, and may be carried once they are there.
    for (int i = 2; i < 5; ++i) EXPECT_FALSE(OnGround(i)->Draggable()) << i;
    EXPECT_TRUE(OnGround(2)->Walking());
    EXPECT_FALSE(OnGround(3)->Walking());
    RunSeconds(1.05);
    EXPECT_TRUE(OnGround(3)->Walking());
    EXPECT_FALSE(OnGround(4)->Walking());
    EXPECT_TRUE(Records(WBNLogEventType::ANIMATION_END).empty());
    ASSERT_TRUE(RunUntil([&] { return rest().StragglersArrived() == 3; }, 400));
    EXPECT_EQ(Records(WBNLogEventType::ANIMATION_END).size(), 1u);
    for (int i = 2; i < 5; ++i) EXPECT_TRUE(OnGround(i)->Draggable()) << i;
    EXPECT_EQ(campParty().IDs(), GroundIds());
}

TEST_F(RestStopTest, SixteenArrivingAtFourteenWaitingSendTheOlderFourteenIntoTheCubbies) {
    Prepare({Module::ZirovuzArad, 16, 14});
    const std::vector<int> waiting(user().zirovuzAradParty.IDs());
    const std::vector<int> arriving(user().currentParty.IDs());
    Reopen(Module::ZirovuzArad);
    EXPECT_EQ(GroundIds(), arriving);
    EXPECT_EQ(campParty().IDs(), arriving);
    EXPECT_EQ(grid().GetAllWumbelinIds(), waiting);  // the first free cells, column by column
    EXPECT_EQ(grid().GetColumn(2)[3], waiting[13]);
    EXPECT_EQ(rest().Stragglers(), 3);
    EXPECT_EQ(rest().AllWumbelins().size(), 30u);
    // The arrival was saved; the overflow goes with the next save.
    EXPECT_TRUE(user().currentParty.IDs().empty());
}

TEST_F(RestStopTest, EnteredFromTheMapNobodyArrivesAndNothingIsSaid) {
    Prepare({Module::ZirovuzArad, 0, 6});
    Reopen(Module::ZirovuzArad);
    EXPECT_EQ(rest().newArrivalCount, 0);
    EXPECT_EQ(rest().Stragglers(), 0);
    EXPECT_EQ(ground().CountFilledSlots(), 6);
    EXPECT_EQ(rest().GetNarrationPath(), "");
    EXPECT_FALSE(logs().Contains("audio/narrator/NAR"));
    const auto start = Records(WBNLogEventType::PUZZLE_START);
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].Keys(), (std::vector<std::string>{"numCohortsDeparted", "numCohortsEntered",
                                                         "numWumbelinsEntered", "numWumbelinsEntering",
                                                         "wumbelinsEntering"}));
    EXPECT_EQ(*start[0].Get("numWumbelinsEntering"), "0");
    EXPECT_EQ(*start[0].Get("wumbelinsEntering"), "");
}

TEST_F(RestStopTest, AnArrivalIsGreetedAndRecordedAfterTheStartRecord) {
    Open({Module::ZizadAdar, 16, 0});
    // Path 1's level 0: the first greeting of the tree camp, playing now.
    EXPECT_EQ(rest().GetNarrationPath(), "audio/narrator/NARtreeOP1L1");
    bool playing = false;
    for (auto* source : SecondaryAudioController::Instance()->gameObject()->GetComponentsInChildren<SecondaryAudioSource>())
        playing = playing || source->gameObject()->name.find("NARtreeOP1L1") != std::string::npos;
    EXPECT_TRUE(playing);
    const auto start = Records(WBNLogEventType::PUZZLE_START);
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].Keys().front(), "puzzleName");
    EXPECT_EQ(*start[0].Get("puzzleName"), "ZIZAD_ADAR");
    EXPECT_EQ(*start[0].Get("numCohortsEntered"), "1");
    EXPECT_EQ(*start[0].Get("numWumbelinsEntered"), "16");
    EXPECT_EQ(*start[0].Get("numWumbelinsEntering"), "16");
    EXPECT_EQ(*start[0].Get("wumbelinsEntering"), Wumbelin::GetListAsString(rest().newWumbelins));
    // A perfect run earns the path's first town award, logged after the start record.
    const auto awards = Records(WBNLogEventType::ACHIEVEMENT_WUMBELINVILLE_BUILDING);
    ASSERT_EQ(awards.size(), 1u);
    EXPECT_EQ(*awards[0].Get("location"), "176");
}

}  // namespace
}  // namespace wbn::testing

namespace wbn::testing {
namespace {

TEST_F(RestStopTest, OpenedWithoutASavedGameItSaysSoAndStillReportsReady) {
    Reopen(Module::ZizadAdar);  // nobody chose a player
    EXPECT_TRUE(logs().Contains(platform::LogType::Error, "ZizadAdar opened without a saved game")) << logs().Dump();
    EXPECT_TRUE(logs().Contains("Module ZizadAdar ready"));
    EXPECT_EQ(ground().CountFilledSlots(), 0);
    EXPECT_TRUE(Records(WBNLogEventType::PUZZLE_START).empty());
}

}  // namespace
}  // namespace wbn::testing
