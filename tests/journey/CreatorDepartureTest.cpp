// The creator's go and its map button: the walk to the boat, a double tap, the party registered and saved,
// breaking camp onto path 0, the departure scene, and the creator party waiting on the isle between visits.
#include <set>

#include <nlohmann/json.hpp>

#include "core/records/TravelParty.h"
#include "core/save/SaveStore.h"
#include "core/save/UserData.h"
#include "platform/audio/AudioSource.h"
#include "shell/MusicController.h"
#include "tests/journey/CreatorFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::CreatorTest;

namespace {

// Drives the isle's creator through its two ways out and checks what each leaves in the player's
// data, the log and the scene. A go press starts the walk to the boat, and the party breaks camp
// when the exit cue ends, when the walker stops if effects are off, or at a second press. The map
// button instead puts the creatures into the creator party, which ReopenIsle must bring back.
// Tests therefore note records or ids before pressing, and compare them with the parties
// afterwards.
class CreatorDepartureTest : public CreatorTest {
protected:
    // The fixed seed makes the roll repeatable. Records are kept in grid order as shared pointers,
    // so a test can still check order and identity once the party has left the grid.
    void FullGrid() {
        Random::InitState(23);
        StartWithNewPlayer();
        RollPartyAndSettle();
        ASSERT_EQ(grid().CountFilledSlots(), 16);
        for (WumbelinController* wc : GridCreatures()) records_.push_back(wc->Data());
    }
    void PressGo() { Click(hud().ActiveButtonGroup()->_arrowButton->GetComponentInChildren<Button>(true)); }
    void PressMap() { Click(hud().ActiveButtonGroup()->_mapButton->GetComponentInChildren<Button>(true)); }
    int Departures() { return player().cohortCounts.GetCohortCount(Module::WumbelinIsle, false); }
    // Registered Wumbelins in the creator party before the isle opens again.
    std::vector<int> GiveCreatorParty(int n) {
        std::vector<int> ids;
        for (int i = 0; i < n; ++i) {
            // Codes go up in steps of 31 (0, 31, 62), so the creatures differ in looks, and the
            // remainder keeps them below APPEARANCE_COUNT.
            auto w = std::make_shared<Wumbelin>(Wumbelin::DecodeAppearance(i * 31 % Wumbelin::APPEARANCE_COUNT));
            w->name_id(i);
            // Registering comes first because it gives the id, and the party is a list of ids.
            // They are returned in party order for later comparison.
            ids.push_back(player().createdWumbelins.AddNewWumbelin(w));
            player().creatorParty.AddToParty(ids.back());
        }
        return ids;
    }

    std::vector<std::shared_ptr<Wumbelin>> records_;
};

TEST_F(CreatorDepartureTest, GoSendsTheFirstToTheBoatAndThePartySetsOutWhenTheExitCueEnds) {
    FullGrid();
    WumbelinController* first = GridCreatures().front();
    PressGo();
    EXPECT_TRUE(creator().arrowPressed());
    // The first creature is now listed both at the boat and on the grid, yet the party below must
    // count 16, with nobody missing or doubled.
    EXPECT_EQ(creator()._boatDestination->GetFirstWumbelinController(), first);
    EXPECT_EQ(grid().GetFirstWumbelinController(), first);  // still listed on the grid
    EXPECT_TRUE(first->Walking());
    EXPECT_FALSE(MusicController::Instance()->GetComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(logs().Contains("Loading module CliffScene"));
    RunSeconds(3);  // the exit cue
    EXPECT_TRUE(logs().Contains("Loading module CliffScene")) << logs().Dump();
    EXPECT_EQ(Departures(), 1);
    EXPECT_EQ(player().currentPath, 0);
    EXPECT_EQ(player().currentIndexInPath, -1);
    EXPECT_EQ(player().creatorParty.CountParty(), 0);
    ASSERT_EQ(player().currentParty.CountParty(), 16);
    // The travelling party keeps the grid's order, first slot first.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(player().currentParty.IDs()[i], records_[i]->id());
    const auto exit = Records(WBNLogEventType::PUZZLE_EXIT);
    ASSERT_FALSE(exit.empty());
    EXPECT_EQ(exit.back()["numWumbelinsDeparting"], "16");
    EXPECT_EQ(exit.back()["numCohortsDeparted"], "1");
}

TEST_F(CreatorDepartureTest, ADoubleTapOnGoSetsThePartyOutOnce) {
    FullGrid();
    PressGo();
    PressGo();
    EXPECT_TRUE(creator().leaving());
    hud().OnArrow();  // a third tap that still reaches the creator
    // Runs past the end of the 3 second cue, so a second breaking of camp from it would show up as
    // 2 cohorts, 32 creatures or a second scene load.
    RunSeconds(3.5);  // the exit cue ends after the second press has already broken camp
    EXPECT_EQ(Departures(), 1);
    EXPECT_EQ(player().cohortCounts.GetWumbelinCount(Module::WumbelinIsle, false), 16);
    EXPECT_EQ(logs().Count("Loading module CliffScene"), 1);
    EXPECT_EQ(player().currentParty.CountParty(), 16);
    EXPECT_EQ(player().creatorParty.CountParty(), 0);
}

TEST_F(CreatorDepartureTest, WithSoundEffectsOffThePartySetsOutWhenTheBoatWalkerStops) {
    FullGrid();
    // Without effects no exit cue can time the departure, so the end of the first creature's walk
    // has to trigger it.
    dm().SetSFX(false);
    WumbelinController* first = GridCreatures().front();
    // Read before the press, while the creator is still sure to be in place.
    const Vector3 seat = creator()._boatDestination->GetSlotPosition(0);
    PressGo();
    ASSERT_TRUE(first->Walking());
    RunFrames(2);
    EXPECT_EQ(Departures(), 0);
    // Between the press and the departure nobody may be dragged, or the party could change while
    // it waits.
    for (WumbelinController* wc : GridCreatures()) EXPECT_FALSE(wc->Draggable());
    ASSERT_TRUE(RunUntil([first] { return !first->Walking(); }, 30 * 20));
    EXPECT_EQ(first->transform()->position(), seat);
    EXPECT_EQ(Departures(), 1);
    EXPECT_TRUE(logs().Contains("Loading module CliffScene"));
}

TEST_F(CreatorDepartureTest, ThePartyIsRegisteredAsTheVeryRecordsOnScreenAndSaved) {
    FullGrid();
    PressGo();
    // The second press breaks camp at once, so no time has to run before the checks.
    PressGo();
    std::set<int> ids;
    for (const auto& w : records_) {
        ASSERT_GE(w->id(), 0);
        ids.insert(w->id());
        // Compares pointers, not contents: the register must hold the very object shown on the
        // grid, not a copy with the same looks.
        EXPECT_EQ(player().createdWumbelins.GetSharedWumbelinByID(w->id()), w);
        EXPECT_EQ(w->Cohort_Module(), Module::WumbelinIsle);
        EXPECT_EQ(w->Cohort_Number(), 1);  // stamped by breaking camp, seen on the creature itself
    }
    EXPECT_EQ(ids.size(), 16u);
    EXPECT_EQ(player().createdWumbelins.CountWumbelins(), 16);

    // Reads the store into a separate record, which proves that the departure was written and not
    // only changed in memory. These are new objects, so the looks are compared by their encoded
    // value.
    UserData stored;
    ASSERT_EQ(SaveStore::ReadRecord(KeyValueStore::Current(), SaveStore::UserKey("Ada"), "the test's read", stored),
              SaveStore::ReadOutcome::Read);
    EXPECT_EQ(stored.createdWumbelins.CountWumbelins(), 16);
    EXPECT_EQ(stored.currentParty, player().currentParty);
    EXPECT_EQ(stored.currentPath, 0);
    EXPECT_EQ(stored.createdWumbelins.GetWumbelinByID(records_[5]->id())->encode(), records_[5]->encode());
}

TEST_F(CreatorDepartureTest, TheMapButtonKeepsTheGridAndTheDiceStillToComeAsTheCreatorParty) {
    Random::InitState(31);
    StartWithNewPlayer();
    // One designed creature goes out first, so more than 1 shown below means that the dice have
    // already added some.
    Design(1, 2, 3, 4);
    MakeAndSettle();
    Click(creator()._randomAllButton.get());
    RunSeconds(4);  // a few of the rolled party are out, the rest to come
    const int shown = grid().CountFilledSlots();
    // Both bounds make sure the map button is pressed in mid-roll; with all 16 out, nothing
    // pending would be tested.
    ASSERT_GT(shown, 1);
    ASSERT_LT(shown, 16);
    std::vector<std::shared_ptr<Wumbelin>> party;
    for (WumbelinController* wc : GridCreatures()) party.push_back(wc->Data());
    const auto pending = creator().pendingRandomWumbelins();
    // Expected order is the grid first, then the pending ones: with 5 shown, places 0 to 4 come
    // from the grid and 5 to 15 from the dice.
    party.insert(party.end(), pending.begin(), pending.end());
    PressMap();
    ASSERT_EQ(player().creatorParty.CountParty(), 16);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(player().creatorParty.IDs()[i], party[i]->id());
    EXPECT_EQ(Departures(), 0);
    EXPECT_TRUE(logs().Contains("Loading module Map"));

    ReopenIsle();
    ASSERT_EQ(grid().CountFilledSlots(), 16);
    for (int i = 0; i < 16; ++i) {
        // Same objects again, so the reopened grid shows the registered records themselves.
        EXPECT_EQ(GridCreatures()[i]->Data(), party[i]);
        EXPECT_EQ(GridCreatures()[i]->transform()->position(), grid().GetSlotPosition(i));  // snapped, not walking
    }
    EXPECT_EQ(creator().walkingCount(), 0);
    EXPECT_TRUE(hud().arrowEnabled());
}

TEST_F(CreatorDepartureTest, WaitingWumbelinsThatFindNoPlaceStayOnTheIsleAfterTheGridSetsOut) {
    StartWithNewPlayer();
    // Two more than the grid's 16 places, so the last two ids, at 16 and 17, are left waiting and
    // each logs one null case.
    const std::vector<int> ids = GiveCreatorParty(18);
    ReopenIsle();
    EXPECT_EQ(grid().CountFilledSlots(), 16);
    EXPECT_EQ(logs().Count("null case"), 2);
    ASSERT_EQ(creator().waitingOffGrid().size(), 2u);
    PressGo();
    PressGo();
    EXPECT_EQ(player().currentParty.CountParty(), 16);
    EXPECT_EQ(player().creatorParty.IDs(), (std::vector<int>{ids[16], ids[17]}));
    // Setting out moves ids between parties and takes nobody off the register, so all 18 remain.
    EXPECT_EQ(player().createdWumbelins.CountWumbelins(), 18);
}

TEST_F(CreatorDepartureTest, WaitingWumbelinsThatFindNoPlaceStayInTheCreatorPartyThroughTheMapButton) {
    StartWithNewPlayer();
    const std::vector<int> ids = GiveCreatorParty(18);
    ReopenIsle();
    PressMap();
    // Nobody departs here, so all 18 ids must come back in their first order, those without a
    // place included.
    EXPECT_EQ(player().creatorParty.IDs(), ids);
}

TEST_F(CreatorDepartureTest, APartyStillTravellingWhenTheIsleOpensStandsOnTheGridAgain) {
    StartWithNewPlayer();
    // The game ended during the departure: the party travels on path 0 and has reached no puzzle.
    const std::vector<int> ids = GiveCreatorParty(5);
    // The ids are cloned before the creator party is emptied; the other way round there would be
    // nobody to travel.
    player().currentParty = player().creatorParty.Clone();
    player().creatorParty = TravelParty();
    player().currentPath = 0;
    player().currentIndexInPath = -1;
    ReopenIsle();
    EXPECT_EQ(grid().CountFilledSlots(), 5);
    EXPECT_EQ(player().currentParty.CountParty(), 0);
    EXPECT_EQ(player().creatorParty.IDs(), ids);
    // The roll fills the 11 free places beside the 5 returned creatures. Had the old travelling
    // party not been emptied, going would add 16 to its 5.
    RollPartyAndSettle();
    PressGo();
    PressGo();
    EXPECT_EQ(player().currentParty.CountParty(), 16);  // not 21
}

}  // namespace
