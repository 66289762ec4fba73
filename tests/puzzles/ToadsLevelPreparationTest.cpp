// Toads level preparation: paths removed by party size, each level's crabs, swaps and wand, seeded
// draws, the toads dealt, the path summary, the PUZZLE_START record of the prepared pond, and broken
// crab grids.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/object/Time.h"
#include "platform/store/Files.h"
#include "puzzles/toads/ToadsGridFile.h"
#include "shell/DebugText.h"
#include "tests/puzzles/ToadsFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::LoggedRecord;
using wbn::testing::ToadsTest;

namespace {

TEST(ToadsRemovedPaths, LeaveExactlyEnoughToadTypesForTwoCrossingsEach) {
    const int expected[17] = {12, 11, 11, 10, 10, 9, 9, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4};
    for (int n = 0; n <= 16; ++n) EXPECT_EQ(ToadsController::RemovedPathCount(n), expected[n]) << n;
    EXPECT_EQ(ToadsController::RemovedPathCount(20), 4);
}

struct Level {
    std::string name;
    int level;
    int scrambled;       // types whose paths are broken
    int crabEntries;     // entry cells left in the crabs' grid
    int wandLeft, wandFull;
    bool wandShown;
};

class ToadsLevels : public ToadsTest, public ::testing::WithParamInterface<Level> {};

TEST_P(ToadsLevels, PrepareTheirPondCrabsAndWand) {
    const Level& l = GetParam();
    StartToads(l.level, 31u);
    EXPECT_EQ(static_cast<int>(toads().NonToadPaths().size()), l.scrambled);
    EXPECT_EQ(static_cast<int>(toads().CrabStartLocations().size()), l.crabEntries);
    EXPECT_EQ(toads().RemainingWandTurns(), l.wandLeft);
    EXPECT_EQ(toads().TotalWandTurns(), l.wandFull);
    EXPECT_EQ(ToadsFairyWandController::WandShown(), l.wandShown);
    // Every toad may be dragged and follows a type of its own.
    std::set<int> dealt;
    for (std::size_t i = 0; i < toads()._toadControllers.size(); ++i) {
        ToadController* toad = toads()._toadControllers[i].get();
        EXPECT_TRUE(toad->Draggable());
        EXPECT_EQ(toad->LayerIndex(), static_cast<int>(i));
        dealt.insert(static_cast<int>(toad->TileType()));
    }
    EXPECT_EQ(dealt.size(), 12u);
    // Crabs only where the level has them; their grid is one of the pond's own.
    if (l.crabEntries == 0) {
        EXPECT_EQ(toads().CrabGrid(), nullptr);
        return;
    }
    ToadsTileGrid* crabs = toads().CrabGrid();
    EXPECT_TRUE(crabs == ToadsController::LilyGrid() || crabs == ToadsController::FlowerGrid() ||
                crabs == ToadsController::ColorGrid());
    for (const GridCell& c : toads().CrabStartLocations()) {
        EXPECT_EQ(c.y, 0);
        EXPECT_EQ(crabs->CrabFlag(c.x, 0), 1);
    }
    EXPECT_EQ(toads().AvailableCrabCount(), static_cast<int>(toads()._crabControllers.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, ToadsLevels,
                         ::testing::Values(Level{"level 0", 0, 4, 0, 34, 30, false},
                                           Level{"level 1", 1, 4, 0, 30, 30, true},
                                           // 16 creatures: the crabs take the lily grid, no further type breaks.
                                           Level{"level 2", 2, 0, 2, 30, 30, true},
                                           Level{"level 3", 3, 0, 3, 20, 20, true}),
                         wbn::testing::CaseName());

// The summary a developer reads on the overlay: how many paths were broken and which, or where the
// crabs come up; the log holds the same text.
std::vector<std::string> SummaryLines() {
    std::vector<std::string> lines;
    std::string text = DebugText::Instance() ? DebugText::Instance()->text() : "";
    const std::size_t from = text.find_first_not_of('\n');
    text = from == std::string::npos ? "" : text.substr(from);
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;  // a text ending in a line break ends in an empty line
}

TEST_F(ToadsTest, ThePathSummaryNamesTheBrokenPathsAtTheFirstLevels) {
    StartToads(0, 38u);
    std::vector<std::string> expected{"Randomized Path: ", "Randomizing 4 paths for 16 wumbelin count"};
    for (int t : toads().NonToadPaths()) expected.push_back(TileTypeName(static_cast<ToadsTileType>(t)));
    expected.push_back("");  // every line ends in a line break
    EXPECT_EQ(SummaryLines(), expected);
    EXPECT_TRUE(logs().Contains("Paths To Remove For Wumbelin Count = 4"));
    EXPECT_TRUE(logs().Contains("Randomizing 4 paths for 16 wumbelin count\n" + expected[2] + "\n"));
}

TEST_F(ToadsTest, ThePathSummaryGivesTheCrabsGridAndEntryCellsFromLeftToRight) {
    StartToads(3, 39u);
    std::vector<GridCell> entries = toads().CrabStartLocations();
    ASSERT_EQ(entries.size(), 3u);
    std::sort(entries.begin(), entries.end(), [](const GridCell& a, const GridCell& b) { return a.x < b.x; });
    // Sixteen creatures: the crabs have the lily grid and no further path is broken.
    std::vector<std::string> expected{"Crabs on Lily Grid"};
    for (const GridCell& c : entries) expected.push_back("Crab Start: [" + std::to_string(c.x) + ", 0]");
    for (const char* line : {"", "Randomized Paths", ""}) expected.push_back(line);
    EXPECT_EQ(SummaryLines(), expected);
}

TEST_F(ToadsTest, TheFirstCrabIsDueTwentySecondsAtLevelTwoGiveOrTakeTwo) {
    StartPractice(Module::Toads, 2, 32u);
    const double due = toads().NextCrabTime() - Time::time;
    EXPECT_GE(due, 18.0 - 1);  // the preparation ran a few frames ago
    EXPECT_LE(due, 22.0);
}

// The prepared pond, as PUZZLE_START lists it: a prefix per type and the codes of its pads.
std::vector<std::string> PondData() {
    std::vector<std::string> data;
    for (int t = 0; t < kTileTypeCount; ++t) {
        const ToadsTileType type = static_cast<ToadsTileType>(t);
        ToadsTileGrid* g = FeatureOf(type) == ToadsFeature::Lily     ? ToadsController::LilyGrid()
                           : FeatureOf(type) == ToadsFeature::Flower ? ToadsController::FlowerGrid()
                                                                     : ToadsController::ColorGrid();
        std::string entry = TileTypeLogPrefix(type);
        const auto codes = g->FindAllTraceHavenIndicesOf(KindOf(type));
        for (std::size_t i = 0; i < codes.size(); ++i) entry += (i ? "_" : "") + codes[i];
        data.push_back(entry);
    }
    return data;
}

std::vector<std::string> StartData(const LoggedRecord& start) {
    std::vector<std::string> data;
    for (int i = 1; i <= 12; ++i) data.push_back(start.Value("Data" + std::to_string(i)));
    return data;
}

TEST_F(ToadsTest, ThePuzzleStartListsThePondTheFairyLeavesAsPrepared) {
    StartToads(1, 33u);
    const auto starts = Records(WBNLogEventType::PUZZLE_START);
    ASSERT_EQ(starts.size(), 1u);
    const std::vector<std::string> keys = starts[0].Keys();
    ASSERT_EQ(keys.size(), 15u);
    EXPECT_EQ(keys[3], "Data1");
    EXPECT_EQ(keys[14], "Data12");
    EXPECT_EQ(StartData(starts[0]), PondData());
    EXPECT_EQ(starts[0].Value("Data8").rfind("DK_BLUE_", 0), 0u);
}

TEST_F(ToadsTest, TheSameSeedPreparesTheSamePondAndAnotherSeedAnother) {
    StartPractice(Module::Toads, 2, 34u);
    std::vector<std::vector<std::string>> ponds;
    for (std::uint32_t seed : {34u, 34u, 35u}) {
        ReloadToads(seed);
        ponds.push_back(PondData());
        ponds.back().push_back(std::to_string(toads().CrabStartLocations().front().x));
        for (auto& t : toads()._toadControllers) ponds.back().push_back(std::to_string(static_cast<int>(t->TileType())));
    }
    EXPECT_EQ(ponds[0], ponds[1]);
    EXPECT_NE(ponds[0], ponds[2]);
}

TEST_F(ToadsTest, AnEmptyPartyBreaksEveryPathAndStillLetsThePlayerLeave) {
    StartJourney(Module::Toads, 0, {});
    EXPECT_EQ(toads().NonToadPaths().size(), 12u);
    RunFrames(2);
    EXPECT_TRUE(hud().arrowEnabled());
}

TEST_F(ToadsTest, APartyOfThirteenPutsTheCrabsOnTheLilyOrFlowerGridNeverTheColourGrid) {
    std::set<std::string> grids;
    StartJourney(Module::Toads, 2, Wumbelin::GenerateRandomSetFreeplay(13));
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        ReloadToads(seed);
        ASSERT_EQ(toads().Wumbelins().size(), 13u);
        ToadsTileGrid* crabs = toads().CrabGrid();
        ASSERT_NE(crabs, ToadsController::ColorGrid());
        const bool flower = crabs == ToadsController::FlowerGrid();
        grids.insert(flower ? "flower" : "lily");
        // removed(13) = 5: with the flower grid's 3 types for the crabs, 2 more are broken for the toads.
        EXPECT_EQ(toads().NonToadPaths().size(), flower ? 2u : 1u);
    }
    EXPECT_EQ(grids.size(), 2u);
}

// A developer's grid file whose grids have no crab entries would let no crab come up at levels 2
// and 3: the game refuses it, says why, and plays the shipped grids, whose crabs come.
TEST_F(ToadsTest, AGridFileWithoutCrabEntriesIsRefusedAndTheShippedCrabsCome) {
    ToadsTileGridCollection bare;
    bare.AddLilyGrid(std::make_shared<ToadsTileGrid>());
    bare.AddFlowerGrid(std::make_shared<ToadsTileGrid>());
    bare.AddColorGrid(std::make_shared<ToadsTileGrid>());
    std::string path;
    ASSERT_TRUE(ToadsGridFile::Save(bare, &path));
    StartToads(3, 36u);
    EXPECT_TRUE(logs().Contains(LogType::Error, "The grid file " + path + " is refused")) << logs().Dump();
    EXPECT_TRUE(logs().Contains(LogType::Error, "crab entries"));
    EXPECT_FALSE(logs().Contains(LogType::Warning, "too few entry flags"));
    EXPECT_EQ(toads().CrabStartLocations().size(), 3u);
    RunSeconds(14);  // past the first crab's time
    EXPECT_GE(CountRecords(WBNLogEventType::CRAB_START), 1);
}

TEST_F(ToadsTest, CrabsComeUpAtTheEntryCellsInTurn) {
    StartToads(3, 37u);
    const std::vector<GridCell> entries = toads().CrabStartLocations();
    ASSERT_EQ(entries.size(), 3u);
    ASSERT_TRUE(RunUntil([this] { return CountRecords(WBNLogEventType::CRAB_START) >= 5; }, 30 * 90));
    const auto starts = Records(WBNLogEventType::CRAB_START);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(starts[k].Keys(), (std::vector<std::string>{"objectID", "instanceID", "location", "lilypadObjectID",
                                                              "activeObjects"}));
        EXPECT_EQ(starts[k].Value("location"), std::to_string(entries[k % 3].x + 1)) << "crab " << k;
    }
}

}  // namespace
