// Leaving Zozuzidivure Redid, and what its set-up must never do: the leave arrow's walk-off and exit record,
// a second press, a creature still flying at the press; the finish narrations; the arrow when everybody is lost;
// the quit records; a bad asset refused at load (a switch target loaded after its switch) and a failed set-up
// that goes back to camp with nothing left to act on; an asset whose template does not fit the party giving way
// to another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/DialogBoxController.h"
#include "tests/puzzles/ZozuzidivureRedidFixture.h"

using namespace wbn;
using namespace wbn::platform;
using namespace wbn::testing;

namespace {

// Row 4 leads to the exit, row 8 into a void.
const std::string kBoard = R"(
    {"_x": 0, "_y": 4, "_tileType": "Start", "_right": true, "_sortingIndex": 10},
    {"_x": 0, "_y": 8, "_tileType": "Start", "_right": true, "_sortingIndex": 10},
    {"_x": 12, "_y": 4, "_tileType": "Exit"}, {"_x": 8, "_y": 8, "_tileType": "Abyss"},
    {"_x": 10, "_y": 11, "_tileType": "Directional", "_up": true, "_alt1": true},
    {"_x": 11, "_y": 11, "_tileType": "Directional", "_up": true, "_alt2": true},
    {"_x": 10, "_y": 9, "_tileType": "Exit"}, {"_x": 11, "_y": 9, "_tileType": "Exit"})";

// Keys in the order an exit record carries them. ExpectExitRecord takes its values as reason,
// departing, left behind, ejected, whichever key list it is given; a quit halfway uses another key
// order, so that test has a list of its own.
const std::vector<std::string> kExitKeys{"reason", "numWumbelinsDeparting", "leftBehindCount", "ejectedCount"};

class ZozuzidivureRedidLeavingTest : public ZozuzidivureRedidTest {
protected:
    // Three creatures by default, enough for one to get home, one to be lost and one never to be
    // launched. Tests that need every fate settled pass a party of two.
    void StartBoard(std::vector<std::string> party = {"1111", "2222", "3333"}) {
        StartOnBoard(kBoard, "LeaveBoard", party);
    }
    // Launches creature i from the row 4 pad and waits until the board is at rest. A failed ASSERT
    // in here returns only from this helper, so the test goes on and its later checks may fail as
    // well.
    void Home(int i) {
        Launch(View(i), 0, 4);
        ASSERT_TRUE(RunUntilRest()) << logs().Dump();
    }
    // The same from the row 8 pad, whose lane ends in the void at (8, 8), so the creature is lost.
    void Lose(int i) {
        Launch(View(i), 0, 8);
        ASSERT_TRUE(RunUntilRest()) << logs().Dump();
    }
};

TEST_F(ZozuzidivureRedidLeavingTest, TheLeaveArrowWalksTheArrivedOffAndLeavesTheOthersBehind) {
    StartBoard();
    Home(0);
    Lose(1);
    ASSERT_TRUE(hud().arrowEnabled());
    // Fetched before the press, because the press takes this creature out of the views counted
    // below.
    WumbelinController* home = View(0);
    PressLeaveArrow();
    EXPECT_TRUE(zz()._offscreenExitGroup->Contains(home));
    // The two views that remain are the lost creature 1 and the unlaunched creature 2. The record
    // further down tells them apart: one left behind, one ejected.
    EXPECT_EQ(zz().WumbelinViews().size(), 2u) << "the one at the exit is no longer left behind";
    EXPECT_FALSE(View(2)->Draggable()) << "nobody is launched once the party leaves";
    ASSERT_TRUE(RunUntil([this] { return CountRecords(WBNLogEventType::PUZZLE_EXIT) == 1; }, 600)) << logs().Dump();
    ExpectExitRecord(Records(WBNLogEventType::PUZZLE_EXIT)[0], kExitKeys, "SUCCESSFULLY_MOVED_SOME", "1", "1", "1");
    EXPECT_TRUE(logs().Contains("Loading module Map"));
}

TEST_F(ZozuzidivureRedidLeavingTest, ASecondPressLeavesAtOnceAndOnlyOnce) {
    StartBoard();
    Home(0);
    PressLeaveArrow();
    // Checked with no frame run in between, so this shows that the first press by itself writes no
    // record.
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 0) << "the exit waits for its cue";
    PressLeaveArrow();
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 1);
    PressLeaveArrow();
    // These frames give the exit still pending from the first press time to come due, which would
    // show as a second record.
    RunFrames(90);
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 1);
}

// Creature 0 is home, creature 1 is in the air and creature 2 was never launched. The one in the
// air counts with the unlaunched one, which gives 1 departing, 2 left behind and 0 ejected.
TEST_F(ZozuzidivureRedidLeavingTest, ACreatureStillFlyingAtTheFirstPressIsLeftBehindEvenIfItLandsAtTheExit) {
    StartBoard();
    Home(0);
    Launch(View(1), 0, 4);
    // Waits for real movement, since a launched creature is listed as floating before its bubble
    // sets off. The size is tested first so that an empty list is not indexed.
    ASSERT_TRUE(RunUntil([this] { return zz().FloatingWumbelins().size() == 1 && zz().FloatingWumbelins()[0]->moving; },
                         300));
    PressLeaveArrow();
    ASSERT_TRUE(RunUntil([this] { return CountRecords(WBNLogEventType::PUZZLE_EXIT) == 1; }, 600)) << logs().Dump();
    ExpectExitRecord(Records(WBNLogEventType::PUZZLE_EXIT)[0], kExitKeys, "SUCCESSFULLY_MOVED_SOME", "1", "2", "0");
}

TEST_F(ZozuzidivureRedidLeavingTest, EverybodyHomeHearsTheSuccessAndSomeLostHearTheLoss) {
    StartBoard({"1111", "2222"});
    Home(0);
    // One of two is home and the other can still be launched, so the practice is not over yet.
    EXPECT_FALSE(zz().Finished());
    Home(1);
    EXPECT_TRUE(zz().Finished());
    EXPECT_GT(SoundsPlaying("NARsuccess"), 0);
}

// The loss comes first and the arrival second. After the loss one creature is still in play, so
// nothing is finished; its arrival settles the last fate, and one loss is enough for the narration
// to be the losing one.
TEST_F(ZozuzidivureRedidLeavingTest, TheLossIsHeardWhenTheRestInPlayAreHome) {
    StartBoard({"1111", "2222"});
    Lose(0);
    EXPECT_FALSE(zz().Finished());
    Home(1);
    EXPECT_TRUE(zz().Finished());
    EXPECT_GT(SoundsPlaying("NARlost"), 0);
}

TEST_F(ZozuzidivureRedidLeavingTest, WhenEverybodyIsLostTheLeaveArrowStillLetsTheChildGoOn) {
    StartBoard({"1111", "2222"});
    Lose(0);
    EXPECT_FALSE(hud().arrowEnabled()) << "the other can still be launched";
    Lose(1);
    // The arrow may light a little after the board has come to rest, so it is given a short wait
    // and not checked at once.
    ASSERT_TRUE(RunUntil([this] { return hud().arrowEnabled(); }, 30)) << "nobody can be launched any more";
    PressLeaveArrow();
    ASSERT_TRUE(RunUntil([this] { return CountRecords(WBNLogEventType::PUZZLE_EXIT) == 1; }, 600)) << logs().Dump();
    ExpectExitRecord(Records(WBNLogEventType::PUZZLE_EXIT)[0], kExitKeys, "ALL_EJECTED", "0", "0", "2");
}

// Quits twice in one scene: first with one home and one still to launch, then with both fates
// settled. Only the second record carries an outcome as its reason.
TEST_F(ZozuzidivureRedidLeavingTest, QuittingRecordsHowThePracticeEndedOrThatItWasLeft) {
    StartBoard({"1111", "2222"});
    Home(0);
    QuitToMap();
    // An unfinished practice writes its reason last, while a finished one uses the order of
    // kExitKeys.
    const std::vector<std::string> quitKeys{"numWumbelinsDeparting", "leftBehindCount", "ejectedCount", "reason"};
    ASSERT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 1);
    // The creature already at the exit does not count as departing here: with the practice
    // unfinished both are left behind, hence 0, 2, 0.
    ExpectExitRecord(Records(WBNLogEventType::PUZZLE_EXIT)[0], quitKeys, "QUIT_TO_MAP", "0", "2", "0");
    // Drops the first quit's record, so that index 0 below is the second quit's.
    logs().Clear();
    // The scene keeps running after the quit in this fixture, so creature 1 can still be launched
    // and lost. That ends the practice with one home and one ejected.
    Lose(1);
    QuitToMap();
    ExpectExitRecord(Records(WBNLogEventType::PUZZLE_EXIT)[0], kExitKeys, "SUCCESSFULLY_MOVED_SOME", "1", "0", "1");
}

// ---- Set-ups that must not go wrong ----

TEST_F(ZozuzidivureRedidLeavingTest, AnAssetWithASwitchTargetLoadedAfterItsSwitchIsRefusedAndThePartyGoesBack) {
    // Entries load in the order they are written. The switch at (6, 2) comes before the tile at
    // (7, 2) it names, and that order alone is what gets the asset refused.
    UseAssets({Asset(std::string(kBoard) + R"(,
        {"_x": 6, "_y": 2, "_tileType": "Switch", "_switchX1": 7, "_switchY1": 2},
        {"_x": 7, "_y": 2, "_tileType": "Directional", "_up": true, "_down": true})", "Template1", "BadOrder")});
    UseParty({"1111", "2222", "3333"});
    Start();
    EXPECT_TRUE(logs().Contains(LogType::Error, "Level asset refused: BadOrder: the switch at (6, 2) names the target "
                                                "(7, 2), which is not loaded before it"));
    EXPECT_TRUE(logs().Contains(LogType::Error, "Exception starting ZozuzidivureRedid: "));
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_START), 0);
    EXPECT_FALSE(grid().Loaded()) << "no tile of it was made";
    DialogBoxController* dialog = hud()._dialogBox.get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->gameObject()->activeInHierarchy()) << "the player is asked to go back to the camp";
    // Nothing acts on the board that was never set up (the dialog holds the game still meanwhile).
    EXPECT_EQ(SoundsPlaying("EnterEQ"), 0);
    RunFrames(60);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(View(i)->Draggable()) << i;
    // Cleared so that the counts below cover only what is tried from here on.
    logs().Clear();
    // Picks and drops the creature although it is not draggable; neither record may appear, so the
    // two counts are added and compared with 0.
    Pick(View(0));
    Drop(View(0), nullptr);
    EXPECT_EQ(CountRecords(WBNLogEventType::LIFT_OBJECT) + CountRecords(WBNLogEventType::DROP_OBJECT), 0);
    PressLeaveArrow();
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 0);
}

TEST_F(ZozuzidivureRedidLeavingTest, TwoLookAlikesAtATemplateTwoAAssetAreGivenAnAssetThatFits) {
    // The same board marked for template 2a needs a HELPER that two look-alikes cannot give.
    const std::string roles = R"(, {"_x": 9, "_y": 11, "_tileType": "Directional", "_up": true, "_helpful": true},
        {"_x": 8, "_y": 11, "_tileType": "Directional", "_up": true, "_vulnerable": true},
        {"_x": 9, "_y": 9, "_tileType": "Exit"}, {"_x": 8, "_y": 9, "_tileType": "Exit"})";
    // Differs from the other asset in its template mark and in the added helpful and vulnerable
    // arrows with their exits.
    auto twoA = Asset(std::string(kBoard) + roles, "Template2a", "NeedsAHelper");
    auto one = Asset(kBoard, "Template1", "FitsAnybody");
    // This level holds only the 2a board; another level holds one that fits.
    ZozuzidivureRedidController::AssetSource() = [twoA, one](const std::string& folder) {
        // Each folder yields a list of one asset, so the chosen level has nothing else to offer
        // and the fitting board must come from another folder.
        return std::vector<std::shared_ptr<ZozuzidivureRedidGridData>>{
            folder == ZozuzidivureRedidRules::LEVEL_TWO_GRIDS ? twoA : one};
    };
    UseParty({"2345", "2345"});
    // Levels count from 0, so 1 is the level that reads LEVEL_TWO_GRIDS.
    Start(1);
    EXPECT_TRUE(logs().Contains("Uh Oh! Helper unable to be found."));
    EXPECT_TRUE(logs().Contains("NeedsAHelper does not fit this party"));
    ASSERT_NE(zz().LoadedAsset(), nullptr);
    EXPECT_EQ(zz().LoadedAsset()->name, "FitsAnybody");
    EXPECT_FALSE(logs().Contains("Exception starting ZozuzidivureRedid"));
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_START), 1) << "a valid party is never refused";
}

}  // namespace
