// Zozuzidivure Redid's level assets: the text form (defaults, names and numbers, refusals), the editor
// helpers, the checks made before a board loads an asset (a table of faults, the switch order among them),
// and every shipped asset reading and passing them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/object/Resources.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidGridData.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidRules.h"

using namespace wbn;
using nlohmann::json;

namespace {

// json::parse throws on text that is not JSON, so the texts below are valid JSON and a fault lies
// in what they say. What FromJson refuses comes back as a null asset with an error.
ZozuzidivureRedidGridData::ReadResult Read(const std::string& text) {
    return ZozuzidivureRedidGridData::FromJson(json::parse(text), "test");
}

TEST(ZozuzidivureRedidGridData, ATileRecordNamesOnlyWhatDiffersFromItsDefaults) {
    auto read = Read(R"({"_solutionAlgorithm": "Template2b", "_tiles": [
        {"_x": 3, "_y": 4, "_tileType": "Directional", "_up": true, "_left": true, "_activeDirection": "Left", "_key": true},
        {"_x": 5, "_y": 6, "_tileType": 2, "_switchX1": 3, "_switchY1": 4},
        {"_x": 1, "_y": 1}]})");
    ASSERT_TRUE(read.asset) << read.error;
    const auto& tiles = read.asset->Tiles();
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(read.asset->_solutionAlgorithm, ZozuzidivureRedidAlgorithm::Template2b);
    EXPECT_EQ(tiles[0]._activeDirection, ZozuzidivureRedidDirection::Left);
    EXPECT_TRUE(tiles[0]._up && tiles[0]._left && !tiles[0]._down && !tiles[0]._right && tiles[0]._key);
    EXPECT_EQ(tiles[1]._tileType, TileTypes::Switch) << "a kind by number";
    // This switch names one target and no switch to mimic. Coordinates left out stay at -1, which
    // means none, so the checks do not look for a tile there.
    EXPECT_EQ(tiles[1]._switchX2, -1);
    EXPECT_EQ(tiles[1]._mimicX, -1);
    // The defaults of the record: a pad at (1, 1) facing up, sorting index -1, an exit-kind landing.
    EXPECT_EQ(tiles[2]._tileType, TileTypes::Start);
    EXPECT_EQ(tiles[2]._activeDirection, ZozuzidivureRedidDirection::Up);
    EXPECT_EQ(tiles[2]._sortingIndex, -1);
    EXPECT_EQ(tiles[2]._puzzleExitType, PuzzleExitTypes::Exit);
    // Written back and read again, it is the same asset.
    auto again = ZozuzidivureRedidGridData::FromJson(read.asset->ToJson(), "again");
    ASSERT_TRUE(again.asset) << again.error;
    // The two assets were read under different names, test and again, so the name has to stay out
    // of the written form for this to hold.
    EXPECT_EQ(again.asset->ToJson(), read.asset->ToJson());
}

// why is a fragment looked for inside the error, so the wording around it may change.
struct RefusalCase {
    std::string name;
    std::string text;
    std::string why;
};

class RefusedAssetTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedAssetTest, AnAssetThatDoesNotReadIsRefusedWithTheReason) {
    auto read = Read(GetParam().text);
    EXPECT_FALSE(read.asset);
    EXPECT_NE(read.error.find(GetParam().why), std::string::npos) << read.error;
}

// Fields left out take their defaults, so each text has one thing to be refused for. Kinds of
// value are strict: "one" is no number and 1 is no flag, although a tile kind may be given by
// number.
INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedAssetTest,
    ::testing::Values(RefusalCase{"NotAnObject", "[1, 2]", "is not a JSON object"},
                      RefusalCase{"UnknownTemplate", R"({"_solutionAlgorithm": "Template9"})", "names no rule template"},
                      RefusalCase{"UnknownField", R"({"_tiles": [{"_x": 1, "_colour": 2}]})", "unknown field _colour"},
                      RefusalCase{"WrongKind", R"({"_tiles": [{"_x": "one"}]})", "_x is not a whole number"},
                      RefusalCase{"FlagNotBool", R"({"_tiles": [{"_up": 1}]})", "_up is not true or false"},
                      RefusalCase{"UnknownDirection", R"({"_tiles": [{"_activeDirection": "North"}]})",
                                  "names no direction"},
                      RefusalCase{"TilesNotAList", R"({"_tiles": {}})", "_tiles is not a list"}),
    [](const auto& info) { return info.param.name; });

TEST(ZozuzidivureRedidGridData, TheEditorHelpersAddDefaultsAndRemoveTheLast) {
    ZozuzidivureRedidGridData asset;
    EXPECT_FALSE(asset._tiles.has_value());
    // The list is optional, and removing must work in both states: from a missing list here and,
    // the second time, from an empty one, which stays empty.
    asset.RemoveTile();
    ASSERT_TRUE(asset._tiles.has_value()) << "a missing list becomes an empty one";
    EXPECT_TRUE(asset._tiles->empty());
    asset.RemoveTile();
    EXPECT_TRUE(asset._tiles->empty());
    ZozuzidivureRedidGridData fresh;
    // AddTile too has to make the list when there is none; the second call then appends to it.
    fresh.AddTile();
    fresh.AddTile();
    ASSERT_EQ(fresh.Tiles().size(), 2u);
    EXPECT_EQ(fresh.Tiles()[1]._tileType, TileTypes::Start);
    fresh.RemoveTile();
    EXPECT_EQ(fresh.Tiles().size(), 1u);
}

// A sound template-1 asset to break one way at a time: a pad, its lane, and the roles.
std::string Sound(const std::string& extraTiles, const std::string& algorithm = "Template1") {
    // extraTiles is put straight after the last tile, so it has to begin with a comma or be empty.
    // The pad's lane along row 4 meets the up arrow at (5, 4), which leads to the Exit at (5, 0);
    // the down arrow at (6, 4) leads to the Exit at (6, 9). A case that adds tiles has to keep off
    // these six cells, unless sharing one is its point, as in TwoOnACell.
    return R"({"_solutionAlgorithm": ")" + algorithm + R"(", "_tiles": [
        {"_x": 0, "_y": 4, "_tileType": "Start", "_right": true},
        {"_x": 5, "_y": 4, "_tileType": "Directional", "_up": true, "_alt1": true},
        {"_x": 6, "_y": 4, "_tileType": "Directional", "_down": true, "_alt2": true},
        {"_x": 5, "_y": 0, "_tileType": "Exit"}, {"_x": 6, "_y": 9, "_tileType": "Exit"},
        {"_x": 12, "_y": 4, "_tileType": "Abyss"})" +
           extraTiles + "]}";
}

struct FaultCase {
    std::string name;
    std::string text;
    std::string fault;  // empty: sound
};

class ValidateTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ValidateTest, AnAssetTheBoardCannotLoadIsRefusedBeforeAnyTileIsMade) {
    auto read = Read(GetParam().text);
    // Reading and validating are separate stages: a tile at _x 13 reads without complaint, being a
    // whole number, and is refused by Validate. A text that did not read would have tested the
    // wrong stage.
    ASSERT_TRUE(read.asset) << read.error;
    const std::string fault = read.asset->Validate();
    // Sound cases need their own branch, because find with an empty string succeeds at position 0
    // in any text and would let a real fault pass.
    if (GetParam().fault.empty())
        EXPECT_EQ(fault, "");
    else
        EXPECT_NE(fault.find(GetParam().fault), std::string::npos) << fault;
}

// Tiles load in list order, so a switch's targets and the switch it mimics must come earlier in
// the list. A second target left at -1 is not looked for. Four switches may take a colour of their
// own and a fifth is refused, but the same fifth switch at (8, 1) passes once it mimics the one at
// (7, 1). Column 12 is still on the board and 13 is off it. MissingSingleRole uses the very tiles
// that are sound for Template1 and fails by changing just the template.
INSTANTIATE_TEST_SUITE_P(
    Assets, ValidateTest,
    ::testing::Values(
        FaultCase{"Sound", Sound(""), ""},
        FaultCase{"OffTheBoard", Sound(R"(, {"_x": 13, "_y": 2, "_tileType": "Abyss"})"), "off the board at (13, 2)"},
        FaultCase{"UnknownKind", Sound(R"(, {"_x": 8, "_y": 2, "_tileType": 7})"), "of no known kind (7)"},
        FaultCase{"TwoOnACell", Sound(R"(, {"_x": 5, "_y": 0, "_tileType": "Abyss"})"), "two tiles lie on (5, 0)"},
        FaultCase{"PadFacingLeft", Sound(R"(, {"_x": 0, "_y": 8, "_tileType": "Start", "_left": true})"),
                  "must face Up or Right"},
        FaultCase{"PadFacingNowhere", Sound(R"(, {"_x": 0, "_y": 8, "_tileType": "Start"})"), "must face Up or Right"},
        FaultCase{"ArrowWithoutDirection", Sound(R"(, {"_x": 8, "_y": 8, "_tileType": "Directional"})"),
                  "has no direction"},
        FaultCase{"TargetAfterItsSwitch",
                  Sound(R"(, {"_x": 9, "_y": 2, "_tileType": "Switch", "_switchX1": 9, "_switchY1": 3},
                           {"_x": 9, "_y": 3, "_tileType": "Directional", "_up": true, "_down": true})"),
                  "names the target (9, 3), which is not loaded before it"},
        FaultCase{"SecondTargetAfterItsSwitch",
                  Sound(R"(, {"_x": 9, "_y": 3, "_tileType": "Stasis"},
                           {"_x": 9, "_y": 2, "_tileType": "Switch", "_switchX1": 9, "_switchY1": 3,
                            "_switchX2": 10, "_switchY2": 3},
                           {"_x": 10, "_y": 3, "_tileType": "Stasis"})"),
                  "names the target (10, 3)"},
        FaultCase{"TargetsBeforeTheSwitch",
                  Sound(R"(, {"_x": 9, "_y": 3, "_tileType": "Stasis"},
                           {"_x": 9, "_y": 2, "_tileType": "Switch", "_switchX1": 9, "_switchY1": 3})"),
                  ""},
        FaultCase{"MimicAfterTheSwitch",
                  Sound(R"(, {"_x": 9, "_y": 3, "_tileType": "Stasis"},
                           {"_x": 9, "_y": 2, "_tileType": "Switch", "_switchX1": 9, "_switchY1": 3,
                            "_mimicX": 10, "_mimicY": 2},
                           {"_x": 10, "_y": 2, "_tileType": "Switch", "_switchX1": 9, "_switchY1": 3})"),
                  "mimics (10, 2), which is not a switch loaded before it"},
        FaultCase{"FiveFreshColours",
                  Sound(R"(, {"_x": 9, "_y": 3, "_tileType": "Stasis"},
                           {"_x": 2, "_y": 1, "_tileType": "Switch", "_switchX1": 9, "_switchY1": 3},
                           {"_x": 3, "_y": 1, "_tileType": "Switch", "_switchX1": 9, "_switchY1": 3},
                           {"_x": 4, "_y": 1, "_tileType": "Switch", "_switchX1": 9, "_switchY1": 3},
                           {"_x": 7, "_y": 1, "_tileType": "Switch", "_switchX1": 9, "_switchY1": 3},
                           {"_x": 8, "_y": 1, "_tileType": "Switch", "_switchX1": 9, "_switchY1": 3})"),
                  "more than four switches"},
        FaultCase{"AMimicTakesNoColour",
                  Sound(R"(, {"_x": 9, "_y": 3, "_tileType": "Stasis"},
                           {"_x": 2, "_y": 1, "_tileType": "Switch", "_switchX1": 9, "_switchY1": 3},
                           {"_x": 3, "_y": 1, "_tileType": "Switch", "_switchX1": 9, "_switchY1": 3},
                           {"_x": 4, "_y": 1, "_tileType": "Switch", "_switchX1": 9, "_switchY1": 3},
                           {"_x": 7, "_y": 1, "_tileType": "Switch", "_switchX1": 9, "_switchY1": 3},
                           {"_x": 8, "_y": 1, "_tileType": "Switch", "_switchX1": 9, "_switchY1": 3,
                            "_mimicX": 7, "_mimicY": 1})"),
                  ""},
        FaultCase{"MissingSingleRole", Sound("", "Template2a"), "no tile for the role HELPER"},
        FaultCase{"NoKeyTilesIsAllowed", Sound("", "Template1"), ""}),
    [](const auto& info) { return info.param.name; });

TEST(ZozuzidivureRedidGridData, ATemplateThreeFallbackMustCarryTemplateThreesRoles) {
    auto read = Read(Sound(""));
    ASSERT_TRUE(read.asset);
    // ValidateFor checks the roles of the template it is given, whatever template the asset names.
    // This asset names Template1 and has its roles, but lacks the HERO that Template3 needs.
    EXPECT_EQ(read.asset->ValidateFor(ZozuzidivureRedidAlgorithm::Template1), "");
    EXPECT_NE(read.asset->ValidateFor(ZozuzidivureRedidAlgorithm::Template3).find("role HERO"), std::string::npos);
}

TEST(ZozuzidivureRedidGridData, EveryShippedAssetReadsAndPassesTheChecks) {
    const char* folders[] = {ZozuzidivureRedidRules::LEVEL_ONE_GRIDS, ZozuzidivureRedidRules::LEVEL_TWO_GRIDS,
                             ZozuzidivureRedidRules::LEVEL_THREE_GRIDS, ZozuzidivureRedidRules::LEVEL_FOUR_GRIDS,
                             ZozuzidivureRedidRules::LEVEL_FOUR_BASIC_GRIDS,
                             ZozuzidivureRedidRules::LEVEL_FOUR_SIMPLIFIED_CONCLUSION_GRIDS};
    for (const char* folder : folders) {
        // A file that does not read is absent from the loaded list and does not stop the load, so
        // the folder's files are listed separately and the two counts compared.
        const auto files = platform::Resources::ListFolder(folder, {".json"});
        const auto assets = ZozuzidivureRedidGridData::LoadFolder(folder);
        EXPECT_GE(assets.size(), 2u) << folder << " holds several layouts";
        EXPECT_EQ(assets.size(), files.size()) << folder << ": a file did not read";
        // The folder is compared as a string, because comparing two char pointers would compare
        // addresses and not text.
        const bool fallback = std::string(folder) == ZozuzidivureRedidRules::LEVEL_FOUR_BASIC_GRIDS ||
                              std::string(folder) == ZozuzidivureRedidRules::LEVEL_FOUR_SIMPLIFIED_CONCLUSION_GRIDS;
        for (const auto& asset : assets) {
            // Validate takes no template, while the assets of the two fallback folders must also
            // pass for Template3, whichever template they name themselves.
            EXPECT_EQ(asset->Validate(), "") << asset->name;
            if (fallback) {
                EXPECT_EQ(asset->ValidateFor(ZozuzidivureRedidAlgorithm::Template3), "") << asset->name;
            }
        }
    }
}

}  // namespace
