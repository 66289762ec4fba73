// The home town's entry: a party's arrival through the journey flow, its award building,
// the start view, how the party is spread over the views, which houses show, the end
// banner across visits, and what is saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include <nlohmann/json.hpp>

#include "TownFixture.h"
#include "journey/town/DeveloperTown.h"
#include "journey/town/EndGameBanner.h"
#include "journey/town/WumbelinvilleBuildingController.h"
#include "actors/SortedEntityAnimationController.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/tweens/Tween.h"
#include "core/save/UserData.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::TownTest;

namespace {

using Dir = Wumbelinville_Direction;

// Checks what entering the town does to a party on the road, to the awards and to the saved game.
// Each test first puts creatures in town, on the road or both, or sets awards, and then calls
// EnterTown, because the entry acts on the player's data as it stands at that moment. An arriving
// party moves out of currentParty into the town's state, may earn a building, and decides the
// opening view and the fireworks. The tests then read the controller's own fields, the event
// records and the stored game.
float AlphaOf(WumbelinvilleBuildingController* building) {
    return building->gameObject()->GetComponentsInChildren<SpriteRenderer>(true).front()->color.a;
}

// Finds buildings that are not yet earned as well, since hidden ones stay in their view's list.
// The result is null when no view has the id, and the pointer is borrowed from the view.
WumbelinvilleBuildingController* BuildingNumbered(const WumbelinvilleController& t, int id) {
    for (auto& view : t._views)
        for (auto& b : view->_buildings)
            if (b->ID() == id) return b.get();
    return nullptr;
}

TEST_F(TownTest, AFirstPerfectPartyEarnsBuildingOneWhichFadesInOnTheViewThatOpens) {
    OnTheRoad(16);
    WumbelinvilleController& t = EnterTown();

    EXPECT_EQ(town().CountParties(), 1);
    ASSERT_EQ(town().BuildingAwardCount(), 1);
    EXPECT_TRUE(ud().currentParty.IDs().empty());
    // Buildings are numbered in the order they are earned, so this first award is building 1
    // although it comes from path 3.
    WumbelinvilleBuildingController* first = BuildingNumbered(t, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(t._currentView.get(), first->GetComponentInParent<WumbelinvilleDirectionalView>());
    EXPECT_TRUE(first->gameObject()->activeInHierarchy());
    EXPECT_TRUE(town().GetAwardForBuilding(1)->has_been_seen);
    // EnterTown returns while the fade is still running: alpha is below 1 and one fade tween is
    // alive. After 2.1 more seconds it must be complete.
    EXPECT_LT(AlphaOf(first), 1.0f);
    EXPECT_EQ(Tween::Count(first->gameObject(), WumbelinvilleBuildingController::kFadeTween), 1);
    RunSeconds(2.1);
    EXPECT_FLOAT_EQ(AlphaOf(first), 1.0f);
    EXPECT_TRUE(first->_particleSystem->isPlaying());
    // Building 2 exists but its own object is switched off, which activeSelf shows whatever the
    // state of its parents.
    EXPECT_TRUE(BuildingNumbered(t, 2) && !BuildingNumbered(t, 2)->gameObject()->activeSelf());
    EXPECT_TRUE(HousesShown(t).empty());  // one party has no houses yet
    EXPECT_EQ(t.fireworksSize(), FireworksSize::MEDIUM);

    auto appeared = Records(WBNLogEventType::NEW_BUILDING_APPEARS);
    ASSERT_EQ(appeared.size(), 1u);
    // Event fields are logged as strings, so numbers are compared as text here and below.
    EXPECT_EQ(appeared[0]["objectID"], "222");
    EXPECT_EQ(appeared[0]["achievementName"], "CLOCKTOWER");
    EXPECT_EQ(appeared[0]["achievementInstanceID"], "1");
    auto awarded = Records(WBNLogEventType::ACHIEVEMENT_WUMBELINVILLE_BUILDING);
    ASSERT_EQ(awarded.size(), 1u);
    EXPECT_EQ(awarded[0]["location"], "177");
    auto started = Records(WBNLogEventType::PUZZLE_START);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["numCohortsEntered"], "1");
    EXPECT_EQ(started[0]["numWumbelinsEntering"], "16");
    // The travelling party is already empty, so the creatures are looked up through the town's
    // newest party. The ids keep that party's order, which the joined string depends on.
    std::vector<const Wumbelin*> party;
    for (int id : town().GetMostRecentParty()->IDs()) party.push_back(dm().GetWumbelinByID(id));
    EXPECT_EQ(started[0]["wumbelinsEntering"], Wumbelin::GetListAsString(party));

    // The arrival is kept; the seen flag waits for the next save.
    UserData stored = Stored();
    EXPECT_EQ(stored.wumbelinvilleState.CountOccupants(), 16);
    EXPECT_FALSE(stored.wumbelinvilleState.Awards().front().has_been_seen);
}

TEST_F(TownTest, ThePerfectPartysFireworksWaitTenSecondsForTheNewBuildingThenRepeat) {
    OnTheRoad(16);
    WumbelinvilleController& t = EnterTown();
    auto* clip = t._fireworks->_animation.get();
    ASSERT_NE(clip, nullptr);
    // The two runs bracket the wait: nothing plays at 9.5 s, and the show is on at 10.5 s.
    RunSeconds(9.5);
    EXPECT_FALSE(clip->IsPlaying());
    EXPECT_TRUE(t.FireworksPending());
    RunSeconds(1);
    EXPECT_TRUE(clip->IsPlaying());
    EXPECT_EQ(clip->startFrame(), clip->GetIndexOfFrameName("medium"));
    // The medium show lasts 3.2 s; the next one follows 2 to 4 s after it ends.
    ASSERT_TRUE(RunUntil([&] { return t.FireworksPending(); }, 30 * 4));
    EXPECT_FALSE(clip->IsPlaying());
    // Five seconds at 30 frames a second, which leaves room for the longest gap of 4 s.
    ASSERT_TRUE(RunUntil([&] { return clip->IsPlaying(); }, 30 * 5));
}

TEST_F(TownTest, EveryCreatureOfTheNewestPartyStandsInExactlyOneView) {
    // With the arrivals, 48 creatures live in town, yet only the newest 16 get bodies.
    LivingInTown(2);
    OnTheRoad(16);
    WumbelinvilleController& t = EnterTown();
    std::vector<int> counts = CreaturesPerView(t);
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 16);
    ASSERT_EQ(WumbelinvilleController::WumbelinControllers().size(), 16u);
    for (auto& wc : WumbelinvilleController::WumbelinControllers()) {
        // The total of 16 alone would also hold if one creature stood in two views and another in
        // none, so each one's views are counted.
        int holders = 0;
        for (auto& view : t._views) holders += view->_destinationGroup->Contains(wc.get());
        EXPECT_EQ(holders, 1);
        EXPECT_TRUE(ud().wumbelinvilleState.GetMostRecentParty()->Contains(wc->Data()->id()));
        EXPECT_FALSE(wc->IdleAllowed());
    }
}

TEST_F(TownTest, AnEntryWithNoPartySavesNothingAndLightsNoFireworks) {
    LivingInTown(1);
    // The award is marked as seen because an unseen one would light the medium fireworks even with
    // nobody arriving.
    Awards(1, true);
    // Saved first so that the store holds this exact state. The raw text is then compared before
    // and after the entry, and any changed field would show.
    dm().SaveCurrentUserData();
    const std::string before = KeyValueStore::Current().GetString(SaveStore::UserKey("Tess"));
    WumbelinvilleController& t = EnterTown();
    EXPECT_EQ(t.newArrivalCount, 0);
    EXPECT_EQ(t.fireworksSize(), FireworksSize::NONE);
    EXPECT_FALSE(t._fireworks->gameObject()->activeSelf());
    EXPECT_FALSE(t.FireworksPending());
    EXPECT_EQ(KeyValueStore::Current().GetString(SaveStore::UserKey("Tess")), before);
    EXPECT_EQ(WumbelinvilleController::WumbelinControllers().size(), 16u);  // the newest party still shows
}

#ifndef NDEBUG  // the developer's town start exists in debug builds only
TEST_F(TownTest, TheDevelopersFullTownStartFillsTheTownAndItsArrivalEarnsTheLastBuilding) {
    ASSERT_TRUE(PrepareDeveloperTown(dm(), {16, true}));
    WumbelinvilleController& t = EnterTown();
    // The developer's start replaces the fixture's player "Tess", so town() reads the new current
    // player's state from here on.
    EXPECT_EQ(dm().CurrentUserName(), DataManager::PRACTICE_ONLY_USERNAME);
    EXPECT_EQ(dm().CurrentPuzzleMode(), PuzzleMode::JOURNEY);
    EXPECT_EQ(town().CountOccupants(), dm().MAX_WUMBELINS);
    EXPECT_EQ(town().BuildingAwardCount(), 16);
    EXPECT_EQ(t.newArrivalCount, 16);
    EXPECT_NE(t._banner, nullptr);
    // The last award is building 16, and the town opens on the view that holds it, as it does for
    // the first building.
    EXPECT_EQ(t._currentView.get(), BuildingNumbered(t, 16)->GetComponentInParent<WumbelinvilleDirectionalView>());
    EXPECT_EQ(HousesShown(t).size(), 23u);
}
#endif

// One row of the table: the state of the town before the entry and the fireworks expected after
// it.
struct FireworksCase {
    const char* name;
    int living;    // parties of 16 already in town
    int arriving;  // 0: none on the road
    int unseen;    // awards not yet seen (after `living` seen ones... none here)
    FireworksSize size;
};

class EntryFireworks : public TownTest, public ::testing::WithParamInterface<FireworksCase> {};

TEST_P(EntryFireworks, TheFireworksFollowWhoArrivedWhatIsNewAndHowFullTheTownIs) {
    const FireworksCase& c = GetParam();
    LivingInTown(c.living);
    Awards(c.unseen, false);
    // With 0 arriving the road is left untouched, so the entry finds no party at all rather than
    // an empty one.
    if (c.arriving > 0) OnTheRoad(c.arriving, 1);
    WumbelinvilleController& t = EnterTown();
    EXPECT_EQ(t.fireworksSize(), c.size);
    EXPECT_EQ(t._fireworks->gameObject()->activeSelf(), c.size != FireworksSize::NONE);
}

// The rows show which reason wins. A full town gives BIG even when nobody arrives; otherwise an
// unseen building or a party of 16 gives MEDIUM, a smaller party SMALL, and no reason at all NONE.
// Five arrivals alone are SMALL, but MEDIUM beside an unseen building. Nine parties of 16 are 144
// creatures, and 6 more bring the town to 150, which counts as full.
INSTANTIATE_TEST_SUITE_P(Town, EntryFireworks,
                         ::testing::Values(FireworksCase{"nobody arrives", 1, 0, 0, FireworksSize::NONE},
                                           FireworksCase{"five arrive", 1, 5, 0, FireworksSize::SMALL},
                                           FireworksCase{"sixteen arrive", 1, 16, 0, FireworksSize::MEDIUM},
                                           FireworksCase{"a building waits to be seen", 1, 0, 1, FireworksSize::MEDIUM},
                                           FireworksCase{"five arrive by an unseen building", 1, 5, 1,
                                                         FireworksSize::MEDIUM},
                                           FireworksCase{"the town is full", 10, 0, 0, FireworksSize::BIG},
                                           FireworksCase{"the town fills up", 9, 6, 0, FireworksSize::BIG}),
                         wbn::testing::CaseName());

}  // namespace
