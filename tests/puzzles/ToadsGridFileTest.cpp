// The Toads grid file: its text form, the table of broken files it refuses, its quick read against the
// general one, saving and loading on disk, and which grids the game plays.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "platform/object/Resources.h"
#include "platform/store/Files.h"
#include "puzzles/toads/ToadsData.h"
#include "puzzles/toads/ToadsGridFile.h"
#include "puzzles/toads/ToadsGridRules.h"
#include "support/TestSupport.h"

using namespace wbn;
using wbn::testing::EngineTest;

namespace {

// Builds grid files as text, feeds them to the reader and checks either the grids that come out or
// the reason for refusal. Small helpers nest into each other, from a list of cells through a lily
// grid to a whole collection, so that a case can spoil one spot and keep the rest well formed.
// Reading and playability are separate steps: a text can be read without error and still be
// rejected by the rules for play. The tests on disk add the file's path, the log and the choice
// between a developer's file and the shipped grids.
std::string Cells(int count, int value) {
    std::string s = "[";
    for (int i = 0; i < count; ++i) s += (i ? "," : "") + std::to_string(value);
    return s + "]";
}

// A collection text with one grid of each feature, `lily` as the lily grid's object.
std::string Collection(const std::string& lily) {
    // The flower and colour grids are always well formed, with 144 ones and 144 zero flags, so a
    // refusal must come from the lily text passed in.
    const std::string grid = "{\"_tiles\":" + Cells(144, 1) + ",\"_crabStartLocations\":" + Cells(144, 0) + "}";
    return "{\"_lilyGridCollection\":[" + lily + "],\"_flowerGridCollection\":[" + grid +
           "],\"_colorGridCollection\":[" + grid + "]}";
}

// Both arguments go into the text as they are, so a case can pass "null" or a list of the wrong
// length in place of good cells.
std::string Lily(const std::string& tiles, const std::string& flags = Cells(144, 0)) {
    return "{\"_tiles\":" + tiles + ",\"_crabStartLocations\":" + flags + "}";
}

struct Broken {
    std::string name;
    std::string text;
    std::string why;  // a part of the reason given
};

class ToadsBrokenGridFiles : public ::testing::TestWithParam<Broken> {};

TEST_P(ToadsBrokenGridFiles, AreRefusedWithTheReason) {
    const Broken& b = GetParam();
    const ToadsGridFile::ReadResult read = ToadsGridFile::FromJson(b.text);
    EXPECT_FALSE(read.ok());
    // Only a part of the reason is looked for, so the wording around it may change.
    EXPECT_NE(read.error.find(b.why), std::string::npos) << read.error;
}

// Puts the value under test in cell 0 and ones in the other 143, so the count stays right and only
// that value can be at fault.
std::string WithTile(int value) {
    std::string tiles = "[" + std::to_string(value);
    for (int i = 1; i < 144; ++i) tiles += ",1";
    return tiles + "]";
}

// Two cases edit the text in place. The fraction turns "[0,1" into "[1.5,1", and the quoted value
// swaps the opening bracket of 143 ones for a comma, which again makes 144 entries. The upper
// bound depends on the feature: 5 is already too much for a lily, while a colour needs 6 to be
// refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToadsBrokenGridFiles,
    ::testing::Values(Broken{"not JSON", "{\"_lilyGridCollection\":[", "not JSON"},
                      Broken{"empty text", "", "not JSON"},
                      Broken{"a list at the top", "[]", "not a grid collection"},
                      Broken{"a list that is a number", "{\"_lilyGridCollection\":3}", "_lilyGridCollection is not a list"},
                      Broken{"a grid that is a number", Collection("7"), "grid 1 is not a grid object"},
                      Broken{"no tiles", Collection("{\"_crabStartLocations\":" + Cells(144, 0) + "}"), "has no _tiles"},
                      Broken{"null tiles", Collection(Lily("null")), "has no _tiles"},
                      Broken{"143 tiles", Collection(Lily(Cells(143, 1))), "holds 143 values, not 144"},
                      Broken{"145 tiles", Collection(Lily(Cells(145, 1))), "holds 145 values, not 144"},
                      Broken{"a lily value past the 4 kinds", Collection(Lily(WithTile(5))), "outside 0 to 4"},
                      Broken{"a negative value", Collection(Lily(WithTile(-1))), "outside 0 to 4"},
                      Broken{"a fraction", Collection(Lily(WithTile(0) .replace(1, 1, "1.5"))), "outside 0 to 4"},
                      Broken{"a text for a value", Collection(Lily("[\"1\"" + Cells(143, 1).replace(0, 1, ",")) ), "outside"},
                      Broken{"a colour value past the 5 kinds",
                             "{\"_colorGridCollection\":[" + Lily(Cells(144, 6)) + "]}", "outside 0 to 5"},
                      Broken{"a crab flag of 2", Collection(Lily(Cells(144, 1), Cells(144, 2))),
                             "_crabStartLocations holds 2"}),
    wbn::testing::CaseName());

TEST(ToadsGridFile, WritesOneLilyGridAndNullListsWithoutWhiteSpace) {
    ToadsTileGridCollection c;
    c.AddLilyGrid(std::make_shared<ToadsTileGrid>());
    // Compared character by character, so key order, the lack of spaces and null for a list never
    // added are all part of the file's form.
    EXPECT_EQ(ToadsGridFile::ToJson(c), "{\"_lilyGridCollection\":[{\"_tiles\":" + Cells(144, 0) +
                                            ",\"_crabStartLocations\":" + Cells(144, 0) +
                                            "}],\"_flowerGridCollection\":null,\"_colorGridCollection\":null}");
}

TEST(ToadsGridFile, ReadsBackWhatItWrote) {
    ToadsTileGridCollection c;
    auto grid = std::make_shared<ToadsTileGrid>();
    grid->SetValue(3, 4, 2);
    grid->SetCrabFlag(0, 7, 1);
    c.AddFlowerGrid(grid);
    auto noFlags = std::make_shared<ToadsTileGrid>();
    // Flags that were cleared must come back as missing, not as 144 zeros; only a text without the
    // key gets the zeros.
    noFlags->_crabStartLocations.reset();
    c.AddColorGrid(noFlags);
    const ToadsGridFile::ReadResult read = ToadsGridFile::FromJson(ToadsGridFile::ToJson(c));
    ASSERT_TRUE(read.ok()) << read.error;
    // A list written as null is read back as an absent list, not as an empty one.
    EXPECT_FALSE(read.collection->_lilyGridCollection);
    ASSERT_EQ(read.collection->_flowerGridCollection->size(), 1u);
    EXPECT_EQ((*read.collection->_flowerGridCollection)[0]->_tiles, grid->_tiles);
    EXPECT_EQ((*read.collection->_flowerGridCollection)[0]->_crabStartLocations, grid->_crabStartLocations);
    EXPECT_FALSE((*read.collection->_colorGridCollection)[0]->_crabStartLocations);
}

TEST(ToadsGridFile, AGridWithoutFlagsGets144ZeroFlagsAndOtherKeysAreSkipped) {
    const std::string text =
        "{\"_lilyGridCollection\":[{\"_tiles\":" + Cells(144, 4) + ",\"_note\":\"mine\"}],\"_version\":2}";
    const ToadsGridFile::ReadResult read = ToadsGridFile::FromJson(text);
    ASSERT_TRUE(read.ok()) << read.error;
    const ToadsTileGrid& g = *(*read.collection->_lilyGridCollection)[0];
    EXPECT_EQ(*g._crabStartLocations, std::vector<std::int32_t>(144, 0));
    // The text reads well although two lists are missing. The rules for play then name the flower
    // list, the first one found lacking.
    EXPECT_EQ(ToadsGridRules::WhyUnplayable(*read.collection), "_flowerGridCollection holds no grid");
}

TEST(ToadsGridFile, FlagsKeepTheLengthTheFileGivesThem) {
    const ToadsGridFile::ReadResult read = ToadsGridFile::FromJson(Collection(Lily(Cells(144, 1), "[1,0,1]")));
    ASSERT_TRUE(read.ok()) << read.error;
    // The three flags are neither padded to 144 nor replaced with zeros.
    EXPECT_EQ(*(*read.collection->_lilyGridCollection)[0]->_crabStartLocations, (std::vector<std::int32_t>{1, 0, 1}));
    // Read as it stands, but no level can play it: a grid of three flags has no crab entries.
    EXPECT_NE(ToadsGridRules::WhyUnplayable(*read.collection).find("has no crab flags"), std::string::npos);
}

// The shipped grids as the quick read takes them, and as the general read takes the same text with a
// "\u" escape the quick reader leaves to it: the same grids, cell by cell, in the same order.
TEST(ToadsGridFile, TheQuickAndTheGeneralReadMakeTheSameGrids) {
    const std::optional<std::string> read =
        platform::Files::ReadAllText(platform::Resources::Root() + "/Toads/ToadsGridCollection.json");
    ASSERT_TRUE(read && !read->empty());
    const std::string& text = *read;
    const std::size_t close = text.rfind('}');
    ASSERT_NE(close, std::string::npos);
    const std::string general = text.substr(0, close) + ",\"_note\":\"\\u0041\"}";
    const ToadsGridFile::ReadResult quick = ToadsGridFile::FromJson(text);
    const ToadsGridFile::ReadResult slow = ToadsGridFile::FromJson(general);
    ASSERT_TRUE(quick.ok()) << quick.error;
    ASSERT_TRUE(slow.ok()) << slow.error;
    for (ToadsFeature f : {ToadsFeature::Lily, ToadsFeature::Flower, ToadsFeature::Color}) {
        const auto& a = quick.collection->List(f);
        const auto& b = slow.collection->List(f);
        // Both reads must agree on whether a list exists before it is opened. Equal sizes are then
        // asserted, because the loop uses one index for both.
        ASSERT_EQ(a.has_value(), b.has_value());
        if (!a) continue;
        ASSERT_EQ(a->size(), b->size());
        // An empty list would let the cell comparison pass without comparing anything.
        ASSERT_FALSE(a->empty());
        for (std::size_t i = 0; i < a->size(); ++i) {
            EXPECT_EQ((*a)[i]->_tiles, (*b)[i]->_tiles) << i;
            EXPECT_EQ((*a)[i]->_crabStartLocations, (*b)[i]->_crabStartLocations) << i;
        }
    }
}

class ToadsGridFileOnDisk : public EngineTest {
protected:
    static std::string Path() { return ToadsGridFile::Path(); }
    // ASSERT_TRUE needs a function returning void, and a failure here leaves only this helper: the
    // calling test carries on.
    static void WriteFile(const std::string& text) {
        // The version folder is made first, since the file is written inside it.
        ASSERT_TRUE(platform::Files::CreateDirectories(platform::Files::Combine(platform::Files::DataPath(), "1.0")));
        ASSERT_TRUE(platform::Files::WriteAllTextAtomic(Path(), text));
    }
};

TEST_F(ToadsGridFileOnDisk, SavesUnderTheVersionFolderAndLoadsItBack) {
    ToadsTileGridCollection c;
    c.AddLilyGrid(std::make_shared<ToadsTileGrid>());
    std::string path;
    // The string receives the path when the save succeeds and the reason when it fails, which is
    // why it is also printed on failure.
    ASSERT_TRUE(ToadsGridFile::Save(c, &path)) << path;
    EXPECT_EQ(path, platform::Files::Combine(platform::Files::Combine(dataDir(), "1.0"), "ToadsGridCollection.json"));
    EXPECT_EQ(*platform::Files::ReadAllText(path), ToadsGridFile::ToJson(c));
    const ToadsGridFile::ReadResult read = ToadsGridFile::Load();
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.collection->_lilyGridCollection->size(), 1u);
}

TEST_F(ToadsGridFileOnDisk, AMissingOrBrokenFileIsNamedInTheError) {
    // Nothing has been written yet, so this is the missing file: an error in the result and a
    // warning in the log, both with the path.
    ToadsGridFile::ReadResult read = ToadsGridFile::Load();
    EXPECT_FALSE(read.ok());
    EXPECT_NE(read.error.find(Path()), std::string::npos) << read.error;
    EXPECT_TRUE(logs().Contains(platform::LogType::Warning, "File Not Found: " + Path()));
    // A list of 100 cells is valid JSON but a broken grid, so the error must say refused and not
    // missing.
    WriteFile(Collection(Lily(Cells(100, 1))));
    read = ToadsGridFile::Load();
    EXPECT_FALSE(read.ok());
    EXPECT_NE(read.error.find("The grid file " + Path() + " is refused: "), std::string::npos) << read.error;
}

TEST_F(ToadsGridFileOnDisk, ASaveThatCannotBeWrittenSaysSoAndLeavesNoFile) {
    // A folder where the file should be: nothing can replace it.
    ASSERT_TRUE(platform::Files::CreateDirectories(Path()));
    ToadsTileGridCollection c;
    std::string why;
    EXPECT_FALSE(ToadsGridFile::Save(c, &why));
    EXPECT_NE(why.find(Path()), std::string::npos) << why;
    // The failed save must also leave what already stood at the path, here the folder.
    EXPECT_TRUE(platform::Files::DirectoryExists(Path()));
}

TEST_F(ToadsGridFileOnDisk, TheGamePlaysTheShippedGridsUnlessADeveloperHasAGoodFile) {
    const auto shipped = ToadsData::LoadShipped();
    // The shipped grids have to be playable themselves, as every refusal below falls back on them.
    ASSERT_EQ(ToadsGridRules::WhyUnplayable(*shipped->gridCollection), "");
    const std::size_t shippedLilies = shipped->gridCollection->_lilyGridCollection->size();

    EXPECT_EQ(ToadsData::LoadForPlay(true)->source, ToadsData::SHIPPED_GRIDS);  // no file

    ToadsTileGridCollection mine = *shipped->gridCollection;  // a developer's own: five lily grids
    // Gives the copy an empty lily list of its own. The shipped collection keeps its list, from
    // which the five clones are taken.
    mine._lilyGridCollection.emplace();
    for (int i = 0; i < 5; ++i) mine.AddLilyGrid(shipped->gridCollection->_lilyGridCollection->front()->Clone());
    WriteFile(ToadsGridFile::ToJson(mine));
    auto played = ToadsData::LoadForPlay(true);
    EXPECT_EQ(played->source, Path());
    EXPECT_EQ(played->gridCollection->_lilyGridCollection->size(), 5u);
    // The good file is still on disk, but with false the shipped grids are played all the same.
    EXPECT_EQ(ToadsData::LoadForPlay(false)->gridCollection->_lilyGridCollection->size(), shippedLilies);

    // A file that reads but breaks what a level relies on: lists missing, or no crab entries (at
    // levels 2 and 3 no crab would ever come).
    auto noFlags = ToadsData::LoadShipped()->gridCollection;
    for (const auto& grid : *noFlags->_colorGridCollection) grid->_crabStartLocations.reset();
    // The first text cannot be parsed. The other two can, and are turned down by the rules for
    // play: one has null for all three lists, the other has colour grids without flags.
    for (const std::string& bad : {std::string("{oops"), ToadsGridFile::ToJson(ToadsTileGridCollection()),
                                   ToadsGridFile::ToJson(*noFlags)}) {
        // Cleared on every round, or the error logged for the previous file would satisfy the
        // check for this one.
        logs().Clear();
        WriteFile(bad);
        played = ToadsData::LoadForPlay(true);
        EXPECT_EQ(played->source, ToadsData::SHIPPED_GRIDS);
        EXPECT_EQ(played->gridCollection->_lilyGridCollection->size(), shippedLilies);
        EXPECT_TRUE(logs().Contains(platform::LogType::Error, "The grid file " + Path() + " is refused"));
    }
}

TEST_F(ToadsGridFileOnDisk, ADeeplyNestedOrHugeValueIsRefusedAndNeverEchoedWhole) {
    const int deep = 200000;  // far more than a stack can walk
    struct Case {
        std::string name;
        std::string cell;  // the lily grid's first cell
        std::string why;
    };
    // Each text takes the place of one cell. The open text has no closing quote, so it runs on to
    // the quote that begins the next key, and what follows is no longer JSON.
    const Case cases[] = {
        {"nested lists", std::string(deep, '[') + std::string(deep, ']'), "nested deeper than"},
        {"a long text", "\"" + std::string(1 << 20, 'x') + "\"", "a text at cell 0"},
        {"a wide list", Cells(100000, 1), "a list at cell 0"},
        {"an open text", "\"" + std::string(1 << 20, 'x'), "not JSON"},
    };
    for (const Case& c : cases) {
        logs().Clear();
        // The spoiled cell is followed by 143 ones, making 144 entries, so the count cannot be the
        // reason for refusal.
        WriteFile(Collection(Lily("[" + c.cell + Cells(143, 1).replace(0, 1, ","))));
        const auto played = ToadsData::LoadForPlay(true);
        EXPECT_EQ(played->source, ToadsData::SHIPPED_GRIDS) << c.name;
        // The dump is cut to 500 characters so that a failure does not print an oversized log.
        EXPECT_TRUE(logs().Contains(platform::LogType::Error, c.why)) << c.name << ": " << logs().Dump().substr(0, 500);
        // The long text alone is 1 << 20, or 1048576, characters, so a line under 1000 shows that
        // the reason names the cell without quoting its value.
        for (const auto& line : logs().lines()) EXPECT_LT(line.text.size(), 1000u) << c.name << ": a whole value in the log";
    }
}

}  // namespace
