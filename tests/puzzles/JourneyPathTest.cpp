// The map's four paths played end to end: each path's three puzzles in turn, the map transitions skipped by a
// press, every step saved, and the arrival at the path's end (a rest stop, or the town by the road).
#include <string>
#include <vector>

#include "journey/reststop/RestStopController.h"
#include "journey/town/EndGameBanner.h"
#include "journey/town/WumbelinvilleController.h"
#include "journey/transitions/RoadController.h"
#include "platform/object/Random.h"
#include "puzzles/dezuvur_azer/DezuvurAzerController.h"
#include "puzzles/ferryboat/FerryboatController.h"
#include "puzzles/ravezu/RavezuController.h"
#include "puzzles/rizud_ezer_arira/RizudEzerAriraController.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzController.h"
#include "puzzles/dovav_ozav/DovavOzavController.h"
#include "puzzles/vivire_dirodiz/VivireDirodizController.h"
#include "puzzles/vivur_izudivur/VivurIzudivurController.h"
#include "puzzles/zerur_aved/ZerurAvedController.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidController.h"
#include "shell/DeveloperPlayer.h"
#include "tests/puzzles/JourneyPathFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::JourneyPathTest;

namespace {

constexpr int kPartySize = 6;

TEST_F(JourneyPathTest, APartyPlaysThroughThePathsPuzzlesAndArrivesAtTheRestStopWithEveryStepSaved) {
    Random::InitState(7u);
    StartJourney(Module::ZodidivoZavidi, 0, Wumbelin::GenerateRandomSetFreeplay(kPartySize));
    ASSERT_EQ(Travelling().size(), static_cast<std::size_t>(kPartySize));
    std::vector<int> leftHome;

    // The bridges: two cross, the others go home.
    std::vector<int> travellers = CrossOneBridge();
    for (int id : CrossOneBridge()) travellers.push_back(id);
    travellers = Sorted(travellers);
    ASSERT_EQ(travellers.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(Leave("SUCCESSFULLY_MOVED_SOME", travellers, leftHome));
    ExpectSavedAfter(0, travellers, leftHome);

    // The caves get exactly who crossed; one goes in, the other goes home from here.
    ASSERT_TRUE(TravelTo(Module::RizudEzerArira)) << logs().Dump();
    EXPECT_EQ(Saved().currentIndexInPath, 1);
    ASSERT_TRUE(Active<RizudEzerAriraController>());
    EXPECT_EQ(IdsOf(Active<RizudEzerAriraController>()->Views()), travellers);
    travellers = AdmitOneIntoACave();
    ASSERT_EQ(travellers.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(Leave("SUCCESSFULLY_MOVED_SOME", travellers, leftHome));
    ExpectSavedAfter(1, travellers, leftHome);

    // The pizza stand gets them too and feeds them.
    ASSERT_TRUE(TravelTo(Module::DovavOzav)) << logs().Dump();
    EXPECT_EQ(Saved().currentIndexInPath, 2);
    ASSERT_TRUE(Active<DovavOzavController>());
    EXPECT_EQ(IdsOf(Active<DovavOzavController>()->Views()), travellers);
    ASSERT_NO_FATAL_FAILURE(DeliverTheFirstWish());
    ASSERT_NO_FATAL_FAILURE(Leave("SUCCESSFULLY_MOVED_ALL", travellers, leftHome));
    ExpectSavedAfter(2, travellers, leftHome);

    // The rest stop: the path's end, where the travellers arrive and stay.
    ASSERT_NO_FATAL_FAILURE(ArriveAt(Module::ZirovuzArad, 0, travellers, leftHome));
    EXPECT_EQ(leftHome.size() + travellers.size(), static_cast<std::size_t>(kPartySize)) << "nobody is lost";
}

TEST_F(JourneyPathTest, APartyLeavesTheFirstRestStopPlaysThroughPathOneAndArrivesAtTheSecondWithEveryStepSaved) {
    Random::InitState(11u);
    ListEx::Seed(11u);
    const std::vector<int> party = ReachTheRestStop(Module::ZirovuzArad);
    ASSERT_EQ(party.size(), 16u) << logs().Dump();
    ASSERT_NO_FATAL_FAILURE(SetOff(true, 1));
    EXPECT_EQ(Travelling(), party);
    std::vector<int> leftHome;

    // The ferry sails with one creature; the dock goes back to the camp.
    ASSERT_TRUE(TravelTo(Module::Ferryboat)) << logs().Dump();
    EXPECT_EQ(Saved().currentIndexInPath, 0);
    ASSERT_TRUE(Active<FerryboatController>());
    EXPECT_EQ(IdsOf(Active<FerryboatController>()->Views()), party);
    std::vector<int> travellers = SeatOne();
    ASSERT_NO_FATAL_FAILURE(Leave("SUCCESSFULLY_MOVED_SOME", travellers, leftHome));
    ExpectSavedAfter(0, travellers, leftHome, 1);

    // The pond gets the ferry's passenger, and a toad takes it over.
    ASSERT_TRUE(TravelTo(Module::Toads)) << logs().Dump();
    EXPECT_EQ(Saved().currentIndexInPath, 1);
    EXPECT_EQ(IdsOf(toads().Views()), travellers);
    EXPECT_EQ(RideOneAcross(), travellers);
    ASSERT_NO_FATAL_FAILURE(Leave("SUCCESSFULLY_MOVED_ALL", travellers, leftHome));
    ExpectSavedAfter(1, travellers, leftHome, 1);

    // The stones get the rider; on its own powered stone it is saved.
    ASSERT_TRUE(TravelTo(Module::RuvazUzuz)) << logs().Dump();
    EXPECT_EQ(Saved().currentIndexInPath, 2);
    ASSERT_TRUE(Active<RuvazUzuzController>());
    EXPECT_EQ(IdsOf(Active<RuvazUzuzController>()->Views()), travellers);
    EXPECT_EQ(PowerOneStone(), travellers);
    ASSERT_NO_FATAL_FAILURE(Leave("SUCCESSFULLY_MOVED_ALL", travellers, leftHome));
    ExpectSavedAfter(2, travellers, leftHome, 1);

    // The second rest stop: the path's end, where the travellers arrive and stay.
    ASSERT_NO_FATAL_FAILURE(ArriveAt(Module::ZizadAdar, 1, travellers, leftHome));
    EXPECT_EQ(leftHome.size() + travellers.size(), party.size()) << "nobody is lost";
}

TEST_F(JourneyPathTest, APartyTakesTheLowerPathFromTheFirstRestStopThroughPathTwoToTheSecondWithEveryStepSaved) {
    Random::InitState(13u);
    ListEx::Seed(13u);
    const std::vector<int> party = ReachTheRestStop(Module::ZirovuzArad);
    ASSERT_EQ(party.size(), 16u) << logs().Dump();
    ASSERT_NO_FATAL_FAILURE(SetOff(false, 2));
    EXPECT_EQ(Travelling(), party);
    std::vector<int> leftHome;

    // The forest: the bees chase the dururs away, and the whole party goes on.
    ASSERT_TRUE(TravelTo(Module::Ravezu)) << logs().Dump();
    EXPECT_EQ(Saved().currentIndexInPath, 0);
    std::vector<int> travellers = StirTheHive();
    EXPECT_EQ(travellers, party);
    ASSERT_NO_FATAL_FAILURE(Leave("SUCCESSFULLY_MOVED_ALL", travellers, leftHome));
    ExpectSavedAfter(0, travellers, leftHome, 2);

    // The hotel takes one guest; the rest go back to the camp.
    ASSERT_TRUE(TravelTo(Module::VivurIzudivur)) << logs().Dump();
    EXPECT_EQ(Saved().currentIndexInPath, 1);
    ASSERT_TRUE(Active<VivurIzudivurController>());
    EXPECT_EQ(IdsOf(Active<VivurIzudivurController>()->Views()), travellers);
    travellers = LodgeOne();
    ASSERT_EQ(travellers.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(Leave("SUCCESSFULLY_MOVED_SOME", travellers, leftHome));
    ExpectSavedAfter(1, travellers, leftHome, 2);

    // The wall: the guest is flung up onto it by the first dotted tile hit.
    ASSERT_TRUE(TravelTo(Module::DezuvurAzer)) << logs().Dump();
    EXPECT_EQ(Saved().currentIndexInPath, 2);
    ASSERT_TRUE(Active<DezuvurAzerController>());
    EXPECT_EQ(IdsOf(Active<DezuvurAzerController>()->Views()), travellers);
    EXPECT_EQ(HitEveryDotTile(), travellers);
    ASSERT_NO_FATAL_FAILURE(Leave("SUCCESSFULLY_MOVED_ALL", travellers, leftHome));
    ExpectSavedAfter(2, travellers, leftHome, 2);

    ASSERT_NO_FATAL_FAILURE(ArriveAt(Module::ZizadAdar, 2, travellers, leftHome));
    EXPECT_EQ(leftHome.size() + travellers.size(), party.size()) << "nobody is lost";
}

// The town already holds every party but the last and fifteen awards, all seen: the party that takes
// the fourth path whole earns the sixteenth and fills the town.
TEST_F(JourneyPathTest, APartyOfSixteenTakesTheFourthPathAndTheRoadIntoTheTownWhichItFillsWithTheLastAward) {
    Random::InitState(17u);
    ListEx::Seed(17u);
    const std::vector<int> party = ReachTheRestStop(Module::ZizadAdar);
    ASSERT_EQ(party.size(), 16u) << logs().Dump();
    UserData& ud = *dm().CurrentUserData();
    WumbelinvilleState& town = ud.wumbelinvilleState;
    for (int room = dm().MAX_WUMBELINS - 16; room > 0; room -= 16)
        town.AddNewParty(NewRegisteredParty(ud, std::min(room, 16)));
    // (The party's own arrival at the camp earned its path's first award already.)
    for (int path = 0; path < PathLevels::NUM_PATHS; ++path)
        for (int level = 0; level <= PathLevels::MAX_LEVEL; ++level)
            if (path != 3 || level != 0) town.AwardEarned(path, level, &ud);
    ASSERT_EQ(town.BuildingAwardCount(), 15);
    for (int b = 1; b <= town.BuildingAwardCount(); ++b) town.GetAwardForBuilding(b)->has_been_seen = true;
    const int before = town.CountOccupants();
    ASSERT_NO_FATAL_FAILURE(SetOff(true, 3));
    EXPECT_EQ(Travelling(), party);
    std::vector<int> leftHome;

    // The temple floor: every creature on a tile of its own.
    ASSERT_TRUE(TravelTo(Module::ZerurAved)) << logs().Dump();
    EXPECT_EQ(Saved().currentIndexInPath, 0);
    EXPECT_EQ(PutEveryoneOnTheirTiles(), party);
    ASSERT_NO_FATAL_FAILURE(Leave("SUCCESSFULLY_MOVED_ALL", party, leftHome));
    ExpectSavedAfter(0, party, leftHome, 3);

    // The mirror machine: each rides across with the shard that shows it.
    ASSERT_TRUE(TravelTo(Module::VivireDirodiz)) << logs().Dump();
    EXPECT_EQ(Saved().currentIndexInPath, 1);
    EXPECT_EQ(RideEveryoneAcrossTheMirror(), party);
    ASSERT_NO_FATAL_FAILURE(Leave("SUCCESSFULLY_MOVED_ALL", party, leftHome));
    ExpectSavedAfter(1, party, leftHome, 3);

    // The workshop: every bubble floats home; after it comes the road, not the map transition.
    ASSERT_TRUE(TravelTo(Module::ZozuzidivureRedid)) << logs().Dump();
    EXPECT_EQ(Saved().currentIndexInPath, 2);
    EXPECT_EQ(FloatEveryoneHome(), party);
    ASSERT_NO_FATAL_FAILURE(Leave("SUCCESSFULLY_MOVED_ALL", party, leftHome));
    ExpectSavedAfter(2, party, leftHome, 3);

    // The road counts the town's population up; a press skips it.
    ASSERT_TRUE(RunUntilShown(Module::RoadToWumbelinville)) << logs().Dump();
    EXPECT_EQ(Saved().currentIndexInPath, 3) << "the road moved the party on to the path's end";
    ASSERT_TRUE(Active<RoadController>());
    Active<RoadController>()->OnClick();
    ASSERT_TRUE(RunUntilShown(Module::Wumbelinville)) << logs().Dump();

    // The town greets the sixteen, earns the last award and, full now, shows the end banner once.
    auto* place = Active<WumbelinvilleController>();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->newArrivalCount, 16);
    ASSERT_TRUE(place->_banner) << "the full town shows its end banner";
    EXPECT_TRUE(place->_banner->gameObject()->activeInHierarchy());
    RunSeconds(3);
    Screenshot("town-reached-by-play.png");
    UserData saved = Saved();
    EXPECT_TRUE(saved.currentParty.IDs().empty());
    EXPECT_EQ(saved.wumbelinvilleState.CountOccupants(), before + 16);
    EXPECT_EQ(saved.wumbelinvilleState.CountOccupants(), dm().MAX_WUMBELINS);
    ASSERT_NE(saved.wumbelinvilleState.GetMostRecentParty(), nullptr);
    EXPECT_EQ(Sorted(saved.wumbelinvilleState.GetMostRecentParty()->IDs()), party);
    EXPECT_EQ(saved.wumbelinvilleState.BuildingAwardCount(), 16);
    const WumbelinvilleAward* last = saved.wumbelinvilleState.GetAwardForBuilding(16);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->for_path, 3);
    EXPECT_EQ(last->for_level, 0);
    EXPECT_TRUE(saved.wumbelinvilleState.HasSeenBanner());
    EXPECT_TRUE(saved.pathLevels.GetPathCompleted(3));
    EXPECT_TRUE(saved.zizadAdarParty.IDs().empty()) << "the whole camp set out";
}

}  // namespace
