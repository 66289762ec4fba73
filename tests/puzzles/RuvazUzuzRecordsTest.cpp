// Ruvaz Uzuz's start and end: the start record's glyph lists, the exit record of each ending and who is
// reported lost, the quit records, leaving (stones rising, the walk-out), an empty party, and a set-up
// that fails for want of tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/save/UserData.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzScenes.h"
#include "shell/DialogBoxController.h"
#include "tests/puzzles/RuvazUzuzFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ExpectExitRecord;
using wbn::testing::LoggedRecord;
using wbn::testing::RuvazUzuzTest;

namespace {

// Both lists hold the same four fields and differ in where the reason stands: first when the party
// leaves, last when the player quits. Tests compare the order too, so the lists can't be merged.
const std::vector<std::string> kExitKeys{"reason", "numWumbelinsDeparting", "leftBehindCount", "ejectedCount"};
const std::vector<std::string> kQuitKeys{"numWumbelinsDeparting", "leftBehindCount", "ejectedCount", "reason"};

// ---- The start record ----

class RuvazUzuzStart : public RuvazUzuzTest, public ::testing::WithParamInterface<int> {};

TEST_P(RuvazUzuzStart, NamesEachAttributesGlyphTilesOnceInAscendingOrderAfterTheParty) {
    // Each level gets its own fixed seed, 40 to 43, so a failing layout can be produced again.
    StartPractice(Module::RuvazUzuz, GetParam(), 40u + static_cast<std::uint32_t>(GetParam()));
    const auto starts = Records(WBNLogEventType::PUZZLE_START);
    ASSERT_EQ(starts.size(), 1u);
    // The whole key list is compared, so an added, missing or moved field fails here, before any
    // value is read.
    std::vector<std::string> keys{"highestLevel", "numWumbelinsEntering", "wumbelinsEntering"};
    for (int i = 1; i <= 9; ++i) keys.push_back("Data" + std::to_string(i));
    EXPECT_EQ(starts[0].Keys(), keys);
    EXPECT_EQ(starts[0].Value("numWumbelinsEntering"), "16");
    // What the start record should say, from the glyph stones on the board.
    std::map<std::string, std::vector<std::string>> glyphs;
    // The expected lists come from the plan's glyph stones and the tiles under them, so they hold
    // for whatever layout the seed gives.
    for (const RuvazUzuzPlannedStone& s : ru().Plan().Stones())
        if (s.kind == RuvazUzuzPlannedStone::Kind::Glyph)
            glyphs[WumbelinAttributesName(GetWumbelinAttributeFromSymbol(s.symbol))].push_back(
                Tile(s.position)->TraceHavenIDString());
    // The order in which Data1 to Data4 carry the attributes. It is not the hair, eyes, nose, feet
    // order of creature codes.
    const char* order[] = {"NOSE", "EYES", "HAIR", "FEET"};
    for (int i = 0; i < 4; ++i) {
        // Looking up an attribute that has no glyph on the board yields an empty list, which
        // becomes "NONE" below.
        std::vector<std::string> ids = glyphs[order[i]];
        // Sorting as text gives numeric order because the numbers are padded to three digits:
        // "005" comes before "042", whereas "5" would come after "42".
        std::sort(ids.begin(), ids.end());
        std::string expected = std::string(order[i]) + "_";
        if (ids.empty()) expected += "NONE";
        // Nose glyphs on tiles 42 and 5 give "NOSE_005_042"; with no nose glyph the text is
        // "NOSE_NONE".
        for (std::size_t k = 0; k < ids.size(); ++k) expected += (k ? "_" : "") + ids[k];
        EXPECT_EQ(starts[0].Value("Data" + std::to_string(i + 1)), expected);
    }
    // The remaining fields are still written, with a dot as their value, so the record keeps its
    // full set of keys.
    for (int i = 5; i <= 9; ++i) EXPECT_EQ(starts[0].Value("Data" + std::to_string(i)), ".");
}

INSTANTIATE_TEST_SUITE_P(RuvazUzuz, RuvazUzuzStart, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST_F(RuvazUzuzTest, GlyphTileNumbersAreWrittenWithThreeDigits) {
    StartPractice(Module::RuvazUzuz, 0, 7u);
    struct Case {
        int id;
        std::string text;
    };
    RuvazUzuzTile* tile = Tile({0, 0});
    // Three digits are a minimum width: 5 gains two zeros, 114 is unchanged and 1234 is written
    // whole instead of being cut.
    for (const Case& c : {Case{5, "005"}, Case{42, "042"}, Case{114, "114"}, Case{1234, "1234"}}) {
        tile->_traceHavenID = c.id;
        EXPECT_EQ(tile->TraceHavenIDString(), c.text);
    }
}

// ---- Leaving ----

TEST_F(RuvazUzuzTest, EveryoneOnAPoweredStoneLeavesWithEveryoneMovedAndTheMapLoads) {
    StartPractice(Module::RuvazUzuz, 2, 7u);
    WaitForTheWalkIn();
    Solve();
    // A frame has to run between placing the creatures and pressing the arrow, so that the board
    // can update before the departure.
    RunFrames(1);
    PressLeaveArrow();
    // The exit record is written only once the walk-out is over, so the test waits for it instead
    // of expecting it right after the press.
    ASSERT_TRUE(RunUntil([this] { return CountRecords(WBNLogEventType::PUZZLE_EXIT) > 0; }, 600));
    const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    ASSERT_EQ(exits.size(), 1u);
    ExpectExitRecord(exits[0], kExitKeys, "SUCCESSFULLY_MOVED_ALL", "16", "0");
    EXPECT_TRUE(logs().Contains("Loading module Map"));
}

TEST_F(RuvazUzuzTest, LeavingRaisesThePoweredStonesWithTheirCreaturesAndLeavesTheOthersBehind) {
    StartPractice(Module::RuvazUzuz, 0, 7u);
    WaitForTheWalkIn();
    // Two pairs on their stones and one creature on a stone that has no power.
    const auto& stones = ru().Plan().Stones();
    std::vector<int> saved;
    for (const RuvazUzuzPlannedStone& g : stones) {
        // Each glyph adds both of its neighbours, so the list grows by two at a time and the
        // search stops at four: two complete pairs.
        if (g.kind != RuvazUzuzPlannedStone::Kind::Glyph || saved.size() >= 4) continue;
        // The stone on the root's side (x + 1) comes first, then the one beyond the glyph (x - 1).
        // For a glyph at x 6 these are the stones at x 7 and x 5.
        for (int dx : {1, -1}) saved.push_back(stones[static_cast<std::size_t>(ru().Plan().StoneAt({g.position.x + dx, g.position.y}))].creature);
    }
    for (int c : saved) PutHome(c);
    int stranded = -1;
    // Picks the creature beyond a glyph whose pair was not saved. Its partner's stone stays empty,
    // so no power gets through the glyph and it stands in the dark. The last such glyph wins.
    for (const RuvazUzuzPlannedStone& g : stones) {
        if (g.kind != RuvazUzuzPlannedStone::Kind::Glyph) continue;
        const int second = stones[static_cast<std::size_t>(ru().Plan().StoneAt({g.position.x - 1, g.position.y}))].creature;
        if (std::find(saved.begin(), saved.end(), second) == saved.end()) stranded = second;
    }
    // The value is still -1 if the board has no third glyph, and the rest of the test would have
    // nobody to strand.
    ASSERT_GE(stranded, 0);
    PutHome(stranded);
    RunFrames(1);
    PressLeaveArrow();
    EXPECT_EQ(SoundsPlaying("RuvazUzuzElevatorSound"), 1);
    // Being children of their tiles is what carries the creatures up when the stones rise.
    for (int c : saved) {
        EXPECT_EQ(View(c)->transform()->parent(), Tile(StoneOf(c))->transform());
        EXPECT_FLOAT_EQ(View(c)->transform()->localPosition.z, RuvazUzuzGrid::kStandingDepth);
    }
    EXPECT_EQ(View(stranded)->transform()->parent(), Tile(StoneOf(stranded))->transform()) << "on a stone, powered or not";
    // The four leaving are already out of the list at the press: 16 less 4 is 12, with the
    // stranded creature still among them.
    EXPECT_EQ(ru().WumbelinViews().size(), 12u);
    EXPECT_EQ(View(stranded)->_body->sortingLayerName, "Midground");
    EXPECT_EQ(View(stranded)->_body->sortingOrder, 4);
    const int off = saved[0] == 0 || stranded == 0 ? 15 : 0;
    EXPECT_EQ(View(off)->_body->sortingOrder, 0);
    // Read before any time passes after the press, so the later difference is the rise alone.
    const float before = Tile(StoneOf(saved[0]))->transform()->position().y;
    RunSeconds(1.5f);
    EXPECT_TRUE(Tile(StoneOf(saved[0]))->Raised());
    EXPECT_FALSE(Tile(StoneOf(stranded))->Raised());
    EXPECT_NEAR(Tile(StoneOf(saved[0]))->transform()->position().y, before + Tile(StoneOf(saved[0]))->riseHeight, 0.5);
    // Which of the four sets off first depends on the length of their ways, so any one of them
    // walking will do.
    EXPECT_TRUE(View(saved[0])->Walking() || View(saved[1])->Walking() || View(saved[2])->Walking() ||
                View(saved[3])->Walking());
    ASSERT_TRUE(RunUntil([this] { return CountRecords(WBNLogEventType::PUZZLE_EXIT) > 0; }, 600));
    const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    EXPECT_EQ(exits[0].Value("reason"), "SUCCESSFULLY_MOVED_SOME");
    // The stranded creature counts as left behind although it stood on a stone: 4 depart and 12
    // stay, 16 together.
    EXPECT_EQ(exits[0].Value("numWumbelinsDeparting"), "4");
    EXPECT_EQ(exits[0].Value("leftBehindCount"), "12");
}

TEST_F(RuvazUzuzTest, TheWalkOutSendsTheShortestWayFirstAndEqualWaysInPlacementOrderASecondApart) {
    StartPractice(Module::RuvazUzuz, 0, 7u);
    WaitForTheWalkIn();
    // Level 0: on an even row the stone next to the root (x 7) is one step from it; on an odd row the
    // pair's first stone (x 4) is five steps away, behind four plain stones.
    std::vector<int> nearRoot, farFromRoot;
    for (const RuvazUzuzPlannedStone& s : ru().Plan().Stones()) {
        if (s.kind != RuvazUzuzPlannedStone::Kind::Creature) continue;
        if (s.position.y % 2 == 0 && s.position.x == 7) nearRoot.push_back(s.creature);
        if (s.position.y % 2 == 1 && s.position.x == 4) farFromRoot.push_back(s.creature);
    }
    ASSERT_GE(nearRoot.size(), 2u);
    ASSERT_GE(farFromRoot.size(), 1u);
    // The two near creatures are placed in the reverse of their order in the plan, so going by
    // plan order would send the wrong one first.
    const int far = farFromRoot[0], second = nearRoot[1], first = nearRoot[0];
    // The far creature is placed before both others; if placement alone decided, it would lead.
    // Its five steps against one put it last.
    PutHome(far);
    PutHome(second);
    PutHome(first);
    RunFrames(1);
    PressLeaveArrow();
    auto walking = [this](int c) { return View(c)->Walking(); };
    // Departures are a second apart, so one creature is walking after 1.5 seconds and a second one
    // after 2.5, while the third still waits.
    RunSeconds(1.5f);
    EXPECT_TRUE(walking(second)) << "placed before the other one with as short a way";
    EXPECT_FALSE(walking(first));
    EXPECT_FALSE(walking(far));
    RunSeconds(1);
    EXPECT_TRUE(walking(first));
    EXPECT_FALSE(walking(far)) << "the longest way goes last";
}

TEST_F(RuvazUzuzTest, ASecondPressWhileLeavingExitsOnceAtOnce) {
    StartPractice(Module::RuvazUzuz, 0, 7u);
    WaitForTheWalkIn();
    PutHome(0);
    PressLeaveArrow();
    // The first press only starts the departure; two frames later nothing has been recorded yet.
    RunFrames(2);
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 0);
    // The second press cuts the walk-out short and writes the record within the call, with no
    // frame in between.
    PressLeaveArrow();
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 1);
    // Gives the interrupted walk-out time to end by itself; it must neither write a second record
    // nor load the map again.
    RunSeconds(4);
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 1);
    EXPECT_EQ(logs().Count("Loading module Map"), 1);
}

TEST_F(RuvazUzuzTest, InJourneyModeThoseLeftBehindGoBackToTheirCamp) {
    StartJourney(Module::RuvazUzuz, 0, Wumbelin::GenerateRandomSetFreeplay(6));
    WaitForTheWalkIn();
    for (int i = 0; i < PartySize(); ++i) PutHome(i);
    Pick(View(0));
    // Dropping on no tile takes creature 0 off the board, and its absence may also cut off
    // creatures whose power ran through its stone.
    Drop(View(0), nullptr);
    RunFrames(1);
    // Who is lost is read from the board before leaving, since the number depends on the random
    // party and its layout. A creature is lost when it has no stone or its stone is dark; the null
    // check has to come first.
    std::vector<int> lost;
    for (int i = 0; i < PartySize(); ++i)
        if (!ru().StoneOf(View(i)) || !ru().StoneOf(View(i))->Powered()) lost.push_back(View(i)->Data()->id());
    ASSERT_FALSE(lost.empty());
    PressLeaveArrow();
    // The second press skips the walk-out, so the record can be read at once.
    PressLeaveArrow();
    const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].Value("leftBehindCount"), std::to_string(lost.size()));
    // The ids are compared in order too: the camp receives them in the order of the views. The six
    // creatures are split between camp and travelling party, with nobody in both or in neither.
    EXPECT_EQ(dm().CurrentUserData()->creatorParty.IDs(), lost);
    EXPECT_EQ(dm().CurrentUserData()->currentParty.CountParty(), 6 - static_cast<int>(lost.size()));
    EXPECT_TRUE(logs().Contains("Loading module MapInterstitial"));
}

// ---- Quitting ----

struct QuitCase {
    std::string name;
    bool journey;
    bool solved;
    bool appQuit;
    std::vector<std::string> keys;
    std::string reason, departing, leftBehind;
};

class RuvazUzuzQuit : public RuvazUzuzTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(RuvazUzuzQuit, WritesTheQuitRecordOrHowThePracticeEnded) {
    const QuitCase& c = GetParam();
    if (c.journey)
        StartJourney(Module::RuvazUzuz, 0, Wumbelin::GenerateRandomSetFreeplay(16));
    else
        StartPractice(Module::RuvazUzuz, 0, 7u);
    WaitForTheWalkIn();
    // Everyone is powered but the arrow is not pressed, so the quit itself has to decide how the
    // visit is recorded.
    if (c.solved) {
        Solve();
        RunFrames(1);
    }
    shell().ActiveModule()->LogLocationQuit(c.appQuit);
    const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    ASSERT_EQ(exits.size(), 1u);
    ExpectExitRecord(exits[0], c.keys, c.reason, c.departing, c.leftBehind);
}

// A solved puzzle changes the record only in practice, where quitting counts as moving all 16 and
// uses the exit key order even when the whole game is closed. In a journey nobody has left until
// the arrow is used, so a solved board still reports 0 departing and 16 left behind.
INSTANTIATE_TEST_SUITE_P(
    RuvazUzuz, RuvazUzuzQuit,
    ::testing::Values(QuitCase{"JourneyToTheMap", true, false, false, kQuitKeys, "QUIT_TO_MAP", "0", "16"},
                      QuitCase{"JourneyQuittingTheGame", true, false, true, kQuitKeys, "QUIT_GAME", "0", "16"},
                      QuitCase{"JourneySolvedStillQuits", true, true, false, kQuitKeys, "QUIT_TO_MAP", "0", "16"},
                      QuitCase{"PracticeUnsolved", false, false, false, kQuitKeys, "QUIT_TO_MAP", "0", "16"},
                      QuitCase{"PracticeSolved", false, true, true, kExitKeys, "SUCCESSFULLY_MOVED_ALL", "16", "0"}),
    wbn::testing::CaseName());

// ---- An empty party ----

TEST_F(RuvazUzuzTest, AnEmptyPartyGetsTheLeaveArrowAndLeavesWithNothingToReport) {
    StartJourney(Module::RuvazUzuz, 0, {});
    EXPECT_TRUE(hud().arrowEnabled());
    // Lets the board's updates run, in which 0 powered out of 0 creatures could be mistaken for a
    // full board.
    RunFrames(3);
    EXPECT_FALSE(ru().Finished()) << "nobody powered out of nobody is no completion";
    EXPECT_EQ(SoundsPlaying("NARsuccess"), 0);
    PressLeaveArrow();
    PressLeaveArrow();
    const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    ASSERT_EQ(exits.size(), 1u);
    // With nobody left behind the ending is the one for moving all, even though the number
    // departing is 0.
    EXPECT_EQ(exits[0].Value("reason"), "SUCCESSFULLY_MOVED_ALL");
    EXPECT_EQ(exits[0].Value("numWumbelinsDeparting"), "0");
    EXPECT_EQ(exits[0].Value("leftBehindCount"), "0");
}

// ---- A set-up that fails ----

// The scene with the right-most tile of every row taken away before it wakes: no layout finds its roots.
void BuildWithoutRightEnd(Scene&) {
    BuildRuvazUzuzScene(RUVAZ_UZUZ_LAYOUT);
    GameObject* board = GameObject::Find("Board");
    ASSERT_NE(board, nullptr);
    // The last child of each row is its right-most tile. Switching it off here, before the scene
    // wakes, means the board never finds it when the roots are placed.
    for (Transform* row : board->transform()->children()) row->children().back()->gameObject()->SetActive(false);
}

TEST_F(RuvazUzuzTest, ASetUpThatFailsWritesNoStartRecordAndSendsThePartyBackToItsCamp) {
    // Has to come before the journey starts, because starting it loads the scene under this name.
    engine().scenes().Register(RUVAZ_UZUZ_SCENE, BuildWithoutRightEnd);
    StartJourney(Module::RuvazUzuz, 1, Wumbelin::GenerateRandomSetFreeplay(8));
    EXPECT_TRUE(logs().Contains(LogType::Error, "Exception starting RuvazUzuz: no tile at ("));
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_START), 0);
    EXPECT_FALSE(hud().arrowEnabled());
    // The arrow is off, and a press must do nothing: an exit record without a start record would
    // describe a visit that never took place.
    PressLeaveArrow();
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 0) << "a visit that never started is not left";
    // A failed assertion inside the helper returns only from the helper, so this check is needed
    // to stop the test there as well.
    ASSERT_NO_FATAL_FAILURE(ConfirmDialogToTheIsle());
    EXPECT_EQ(dm().CurrentUserData()->creatorParty.CountParty(), 8);
    EXPECT_EQ(dm().CurrentUserData()->currentParty.CountParty(), 0);
    // Checked again after the dialog, because going back to the isle is a second point at which an
    // exit could be recorded.
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 0);
}

}  // namespace
