// The whole player record: its 23 stored keys, their read rules, the parties,
// the site counts, and a full saved game written and read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/content/Names.h"
#include "core/save/SaveCodec.h"
#include "core/save/SaveStore.h"
#include "core/save/SavedGameContext.h"
#include "core/save/UserData.h"
#include "platform/object/Clock.h"
#include "support/TestSupport.h"
#include "tests/core/FullPlayerRecord.h"

namespace wbn {
namespace {

using platform::LogType;

std::vector<int> Cells(std::span<const int> column) { return {column.begin(), column.end()}; }

// Builds a new object instead of deleting from the old one: the kept members stay in their order,
// and a listed key the object lacks is simply ignored.
JSONNode Without(const JSONNode& object, std::initializer_list<const char*> keys) {
    JSONNode out = JSONNode::MakeObject();
    for (auto& [k, v] : object.Members())
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) out.Set(k, v);
    return out;
}


// Gives the tests a pinned clock and a list of 400 names, and passes both to the code under test
// through global state: the clock through platform::Clock, the names through SavedGameContext.
// Both have to be undone after a test, or a later one would see them.
class PlayerRecordTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Awards store the date of the current clock, so the pinned day is what makes "11,3,2024"
        // predictable further down. The clock it replaces is kept for TearDown.
        previousClock = platform::Clock::SetCurrent(platform::FixedClock::AtLocal(2024, 11, 3, 10, 0));
        // FullPlayerRecord takes name ids modulo 400, so a shorter list would leave some of them
        // without a name.
        for (int i = 0; i < 400; ++i) names.names.push_back("Name" + std::to_string(i));
        names.InitNames();
        // The source returns a pointer into this fixture, so it must be dropped before the fixture
        // is destroyed; TearDown does that with Reset.
        SavedGameContext::SetNamesSource([this] { return &names; });
    }
    void TearDown() override {
        SavedGameContext::Reset();
        platform::Clock::SetCurrent(previousClock);
        EngineTest::TearDown();
    }
    std::shared_ptr<platform::Clock> previousClock;
    Names names;
};

TEST_F(PlayerRecordTest, NewRecordWritesTwentyThreeKeysInOrder) {
    UserData u;
    JSONNode n = u.ToJSON();
    std::vector<std::string> keys;
    for (auto& [k, v] : n.Members()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "currentPuzzleMode", "currentFreeplayLevel", "currentPath", "currentIndexInPath",
                        "pathLevels", "visitedModules", "achievements", "lastViewedHints", "sfx", "music", "language",
                        "captions", "creatorParty", "zirovuzAradParty", "zizadAdarParty", "currentParty",
                        "zirovuzAradCubbies", "zizadAdarCubbies", "zirovuzAradState", "zizadAdarState",
                        "wumbelinville", "cohortCounts", "wumbelins"}));
    // A new record writes -1 here, which differs from a record lacking the key: that one reads as
    // 0. Flags are written as 1 and 0.
    EXPECT_EQ(n.Get("currentPath").TextOrEmpty(), "-1");
    EXPECT_EQ(n.Get("sfx").TextOrEmpty(), "1");
    EXPECT_EQ(n.Get("captions").TextOrEmpty(), "0");
    EXPECT_EQ(u.GetAchievementCount(), 0);
    EXPECT_EQ(UserData(SaveCodec::Decode(SaveCodec::Encode(n))), u);
}

TEST_F(PlayerRecordTest, FullSavedGameRoundTripsThroughTheStore) {
    UserData u = testing::FullPlayerRecord();
    ASSERT_EQ(u.createdWumbelins.CountWumbelins(), 1250);
    SaveStore::WriteRecord(store(), SaveStore::UserKey("Ann"), u);

    // Building the record may have marked names as taken, so they are released first; the IsTaken
    // check below can then pass only because reading marks them again.
    names.SetAllAsUntaken();
    UserData back;
    ASSERT_EQ(SaveStore::ReadRecord(store(), "user_Ann", "Ann", back), SaveStore::ReadOutcome::Read) << logs().Dump();
    // Writing trimmed the cubby grids of `u` as well, so the two compare whole.
    EXPECT_EQ(back, u);
    EXPECT_EQ(back.zirovuzAradCubbies.GetAllWumbelinIds(), u.zirovuzAradCubbies.GetAllWumbelinIds());
    EXPECT_EQ(back.wumbelinvilleState.BuildingAwardCount(), 16);
    EXPECT_EQ(back.wumbelinvilleState.GetAwardForBuilding(1)->on_date, "11,3,2024");
    EXPECT_TRUE(back.wumbelinvilleState.GetAwardForBuilding(3)->has_been_seen);
    EXPECT_EQ(back.createdWumbelins.GetWumbelinByID(40)->Cohort_Module(), Module::ZizadAdar);
    // Code 624 is the last appearance and already has its two creatures, so no further one can be
    // made.
    EXPECT_FALSE(back.createdWumbelins.CanMakeWumbelin(624));
    EXPECT_TRUE(names.IsTaken(399));
    EXPECT_EQ(back.language, Language::SPANISH);
    EXPECT_FALSE(back.sfx);
    EXPECT_TRUE(back.captions);
    // 16 building awards plus 17 achievement ids: 16 for path levels and one for the Easter eggs.
    EXPECT_EQ(back.GetAchievementCount(), 33);
    // The same bytes again: nothing was lost or reordered on the way.
    EXPECT_EQ(SaveCodec::Encode(back.ToJSON()), SaveCodec::Encode(u.ToJSON()));
}

TEST_F(PlayerRecordTest, AbsentSettingsKeepTheirDefaultsAndAbsentScalarsReadAsZero) {
    UserData u;
    // The settings are moved off their defaults before their keys are dropped, so a default found
    // after the read comes from the reader and not from the stored record.
    u.sfx = false;
    u.music = false;
    u.captions = true;
    u.language = Language::SPANISH;
    JSONNode n = Without(u.ToJSON(), {"sfx", "music", "captions", "language", "currentPath", "currentIndexInPath",
                                      "creatorParty", "wumbelins", "pathLevels"});
    UserData back(n);
    EXPECT_TRUE(back.sfx);
    EXPECT_TRUE(back.music);
    EXPECT_FALSE(back.captions);
    EXPECT_EQ(back.language, Language::ENGLISH);
    // Zero, although a new record starts at -1, so dropping this key is not the same as resetting
    // the path.
    EXPECT_EQ(back.currentPath, 0);
    EXPECT_EQ(back.currentIndexInPath, 0);
    EXPECT_EQ(back.creatorParty.CountParty(), 0);
    EXPECT_EQ(back.createdWumbelins.CountWumbelins(), 0);
    EXPECT_EQ(back.pathLevels, PathLevels());
    // Has no stored key, so a record that was just read starts with it true.
    EXPECT_TRUE(back.ferryboatFirstTimeThisLaunch);
}

TEST_F(PlayerRecordTest, LanguageByNumberOrName) {
    // A number is taken as it is, so even 7 is kept; a name must match in exact case, so "spanish"
    // throws while "SPANISH" gives 1. An empty optional marks the values that throw.
    const std::pair<JSONNode, std::optional<int>> cases[] = {
        {JSONNode::MakeInt(7), 7},
        {JSONNode::MakeInt(0), 0},
        {JSONNode::MakeScalar("SPANISH"), 1},
        {JSONNode::MakeScalar("ENGLISH"), 0},
        {JSONNode::MakeScalar("Klingon"), std::nullopt},
        {JSONNode::MakeScalar("spanish"), std::nullopt},
    };
    for (auto& [value, expected] : cases) {
        JSONNode n = UserData().ToJSON();
        n.Set("language", value);
        if (expected) {
            EXPECT_EQ(static_cast<int>(UserData(n).language), *expected) << value.ToString();
        } else {
            // Braces are needed here and in the tests below: as a statement, UserData(n) would
            // declare a new variable n instead of building a record from the node.
            EXPECT_THROW(UserData{n}, SaveDataError) << value.ToString();
        }
    }
}

TEST_F(PlayerRecordTest, BrokenValuesFailTheWholeRead) {
    const std::pair<const char*, JSONNode> cases[] = {
        {"sfx", JSONNode::MakeScalar("on")},     {"music", JSONNode::MakeArray()},
        {"captions", JSONNode::MakeScalar("")},  {"currentParty", JSONNode::MakeInt(4)},
        {"zizadAdarCubbies", JSONNode::MakeObject()}, {"pathLevels", JSONNode::MakeObject()},
        {"wumbelinville", JSONNode::MakeObject()},
    };
    for (auto& [key, value] : cases) {
        JSONNode n = UserData().ToJSON();
        n.Set(key, value);
        EXPECT_THROW(UserData{n}, SaveDataError) << key;
    }
    // Lenient scalars do not fail.
    JSONNode n = UserData().ToJSON();
    n.Set("currentPath", JSONNode::MakeScalar("far"));
    EXPECT_EQ(UserData(n).currentPath, 0);
    // Flags are stricter with text than with numbers: 2 reads as false, while "on" above throws.
    n.Set("sfx", JSONNode::MakeInt(2));
    EXPECT_FALSE(UserData(n).sfx);
}

// Bytes after the root node are ignored, so a damaged tag byte can decode as a lone scalar or
// array. Such a value is not a saved game: reading it as an empty one would let the next save
// overwrite what the player had.
TEST_F(PlayerRecordTest, ARecordOrRegistryOfTheWrongKindIsUnreadableNotEmpty) {
    const JSONNode wrongKinds[] = {JSONNode::MakeInt(7), JSONNode::MakeScalar(""), JSONNode::MakeArray()};
    for (const JSONNode& value : wrongKinds) {
        EXPECT_THROW(UserData{value}, SaveDataError) << "root " << value.ToString();
        JSONNode n = UserData().ToJSON();
        n.Set("wumbelins", value);
        EXPECT_THROW(UserData{n}, SaveDataError) << "registry " << value.ToString();
    }

    // Through the store: the first byte of a stored player record turned from object to integer.
    UserData full = testing::FullPlayerRecord();
    std::string bytes = SaveCodec::Encode(full.ToJSON());
    // The first byte is the tag of the root node. With the integer tag the bytes after it are read
    // as a number and the rest is ignored, so decoding succeeds and the record's own check on the
    // root has to refuse it.
    bytes[0] = '\x04';
    const std::string text = Base64::Encode(bytes);
    store().SetString("user_Ann", text);
    UserData record;
    EXPECT_EQ(SaveStore::ReadRecord(store(), "user_Ann", "Ann", record), SaveStore::ReadOutcome::Unreadable);
    // The original text is copied to a side key, so a later save under user_Ann does not destroy
    // the last copy.
    EXPECT_EQ(store().GetString("user_Ann.unreadable"), text);

    // The last stored key is the registry: its tag turned to integer still decodes.
    bytes = SaveCodec::Encode(full.ToJSON());
    // An encoded key is its length in one byte followed by its letters: here 9 and then the nine
    // letters of wumbelins.
    const std::string key = std::string("\x09") + "wumbelins";
    const std::size_t at = bytes.find(key);  // the record's key, before the registry's own
    ASSERT_NE(at, std::string::npos);
    // The value's tag directly follows the key, ten bytes after the start of the match.
    bytes[at + key.size()] = '\x04';
    // Decoding must succeed, so that the throw after it is known to come from UserData and not
    // from the codec.
    ASSERT_NO_THROW(SaveCodec::Decode(bytes));
    EXPECT_THROW(UserData{SaveCodec::Decode(bytes)}, SaveDataError);
}

// Through the store, as the game reads a player: one damaged creature text costs that creature
// only, and the stored text as it was is kept aside before anything can overwrite it.
TEST_F(PlayerRecordTest, ADamagedCreatureCostsOnlyThatCreature) {
    UserData full = testing::FullPlayerRecord();
    JSONNode n = full.ToJSON();
    JSONNode registry = n.Get("wumbelins");
    JSONNode list = JSONNode::MakeArray();
    // rfind with position 0 tests for a prefix, and the bar keeps ids such as 400 from matching.
    // The replacement has the trait digits 0709, where 7 and 9 lie outside 0 to 4.
    for (auto& e : registry.Get("wumbelins").Items())
        list.Append(e.TextOrEmpty().rfind("40|", 0) == 0 ? JSONNode::MakeScalar("40|0709|80|12|1") : e);
    registry.Set("wumbelins", list);
    n.Set("wumbelins", registry);
    const std::string text = SaveCodec::EncodeToBase64(n);
    store().SetString("user_Ann", text);

    UserData back;
    EXPECT_EQ(SaveStore::ReadRecord(store(), "user_Ann", "the saved game of player \"Ann\"", back),
              SaveStore::ReadOutcome::ReadInPart);
    EXPECT_EQ(back.createdWumbelins.CountWumbelins(), 1249);
    EXPECT_EQ(back.createdWumbelins.GetWumbelinByID(40), nullptr);
    EXPECT_NE(back.createdWumbelins.GetWumbelinByID(41), nullptr);
    // The next id is unchanged by the loss, so id 40 is not given to a new creature while a party
    // may still list it.
    EXPECT_EQ(back.createdWumbelins.nextID, 1250);
    // Everything else is there as it was.
    EXPECT_EQ(back.currentParty, full.currentParty);
    EXPECT_EQ(back.wumbelinvilleState, full.wumbelinvilleState);
    EXPECT_EQ(back.zizadAdarCubbies.GetAllWumbelinIds(), full.zizadAdarCubbies.GetAllWumbelinIds());
    EXPECT_EQ(back.language, Language::SPANISH);
    EXPECT_EQ(store().GetString("user_Ann.unreadable"), text);
    // Reading leaves the main key as it was; the side copy is an additional key.
    EXPECT_EQ(store().GetString("user_Ann"), text);
    EXPECT_TRUE(logs().Contains(LogType::Warning, "\"40|0709|80|12|1\" has a trait outside 0 to 4")) << logs().Dump();
    EXPECT_TRUE(logs().Contains(LogType::Warning, "the saved game of player \"Ann\" was read without the creature "
                                                  "\"40|0709|80|12|1\"; its stored text is kept under "
                                                  "\"user_Ann.unreadable\""));
    EXPECT_EQ(logs().CountOfType(LogType::Error), 0);

    // A list of creatures of the wrong kind is no player without creatures.
    registry.Set("wumbelins", JSONNode::MakeScalar("40|0709|80|12|1"));
    n.Set("wumbelins", registry);
    store().SetString("user_Bo", SaveCodec::EncodeToBase64(n));
    UserData none;
    EXPECT_EQ(SaveStore::ReadRecord(store(), "user_Bo", "Bo", none), SaveStore::ReadOutcome::Unreadable);
    EXPECT_EQ(store().GetString("user_Bo.unreadable"), SaveCodec::EncodeToBase64(n));
}

// A stored saved game written by the fixture's own script (tests/core/fixtures), with every record
// filled: it must read to these values and write back byte for byte, so a key renamed in both the
// writer and the reader, or a tag changed in both, fails here.
TEST_F(PlayerRecordTest, GoldenSavedGameReadsToKnownValuesAndWritesBackByteForByte) {
    // Found next to this source file through __FILE__, so the source tree has to be reachable when
    // the test runs. The stored text is the file's first line.
    std::ifstream file(std::filesystem::path(__FILE__).parent_path() / "fixtures" / "player-record.b64");
    std::string text;
    ASSERT_TRUE(std::getline(file, text)) << "fixture missing";
    store().SetString("user_Ann", text);
    UserData u;
    ASSERT_EQ(SaveStore::ReadRecord(store(), "user_Ann", "Ann", u), SaveStore::ReadOutcome::Read) << logs().Dump();

    EXPECT_EQ(u.currentPuzzleMode, PuzzleMode::PRACTICE);
    EXPECT_EQ(u.currentFreeplayLevel, 2);
    EXPECT_EQ(u.currentPath, 1);
    EXPECT_EQ(u.currentIndexInPath, 2);
    EXPECT_EQ(u.pathLevels.Levels(), (std::vector<int>{1, 0, 2, 3}));
    EXPECT_EQ(u.pathLevels.GetPerfectCount(0), 2);
    EXPECT_EQ(u.pathLevels.GetCompletedCount(3), 2);

    // The numbers are journey visits, level 2 visits, total visits and the highest level. Journey
    // visits are a part of the total: Toads has 9 of 12. Map has no visits and reads as zero
    // throughout.
    const struct {
        Module m;
        int journey, level2, total, highest;
    } visits[] = {{Module::WumbelinIsle, 5, 0, 6, 0}, {Module::ZodidivoZavidi, 4, 2, 7, 2}, {Module::Toads, 9, 3, 12, 3},
                  {Module::Ravezu, 2, 0, 4, 1},       {Module::ZozuzidivureRedid, 1, 1, 2, 2}, {Module::Map, 0, 0, 0, 0}};
    for (auto& v : visits) {
        EXPECT_EQ(u.visitedModules.CountVisitsJourneyMode(v.m), v.journey) << ModuleName(v.m);
        EXPECT_EQ(u.visitedModules.CountLevel2Visits(v.m), v.level2) << ModuleName(v.m);
        EXPECT_EQ(u.visitedModules.CountTotalVisits(v.m), v.total) << ModuleName(v.m);
        EXPECT_EQ(u.visitedModules.HighestLevelForPuzzle(v.m), v.highest) << ModuleName(v.m);
    }
    EXPECT_EQ(u.earnedAchievements.GetEarnedAchievementIds(),
              (std::vector<std::string>{"PATH_0_COMPLETE_LEVEL_0", "ZIROVUZ_ARAD_EASTER_EGGS"}));
    EXPECT_EQ(u.lastViewedHints.GetLastHintIndex(Module::Ravezu, 2), 2);
    EXPECT_EQ(u.lastViewedHints.GetLastHintIndex(Module::Toads, 1), 3);
    EXPECT_EQ(u.lastViewedHints.GetLastHintIndex(Module::WumbelinIsle, 0), 2);
    EXPECT_FALSE(u.sfx);
    EXPECT_TRUE(u.music);
    EXPECT_EQ(u.language, Language::SPANISH);
    EXPECT_TRUE(u.captions);

    EXPECT_EQ(u.creatorParty.IDs(), (std::vector<int>{0, 1}));
    EXPECT_EQ(u.zirovuzAradParty.IDs(), std::vector<int>{2});
    EXPECT_EQ(u.zizadAdarParty.IDs(), std::vector<int>{3});
    // Stored order is kept and not sorted: 5 comes before 4.
    EXPECT_EQ(u.currentParty.IDs(), (std::vector<int>{5, 4}));
    // A column has five cells, and -1 marks an empty one.
    EXPECT_EQ(Cells(u.zirovuzAradCubbies.GetColumn(0)), (std::vector<int>{6, -1, -1, 7, -1}));
    ASSERT_EQ(u.zizadAdarCubbies.ColumnCount(), 2);
    EXPECT_EQ(Cells(u.zizadAdarCubbies.GetColumn(1)), (std::vector<int>{-1, -1, 9, -1, -1}));
    EXPECT_EQ(u.zirovuzAradState.scrollPosition, 3);
    EXPECT_EQ(u.zirovuzAradState.EasterEggsFound(), (std::vector<int>{2, 0}));
    EXPECT_EQ(u.zizadAdarState.scrollPosition, -1);
    EXPECT_EQ(u.zizadAdarState.EasterEggsFound(), std::vector<int>{4});

    ASSERT_EQ(u.wumbelinvilleState.CountParties(), 2);
    EXPECT_EQ(u.wumbelinvilleState.Parties()[0].IDs(), (std::vector<int>{10, 11}));
    EXPECT_EQ(u.wumbelinvilleState.Awards(),
              (std::vector<WumbelinvilleAward>{{0, 0, "11,3,2024", true}, {2, 1, "1,12,2025", false}}));
    EXPECT_TRUE(u.wumbelinvilleState.HasSeenBanner());
    EXPECT_EQ(u.cohortCounts.GetCohortCount(Module::WumbelinIsle, false), 3);
    EXPECT_EQ(u.cohortCounts.GetWumbelinCount(Module::WumbelinIsle, false), 40);
    EXPECT_EQ(u.cohortCounts.GetCohortCount(Module::ZirovuzArad, true), 2);
    EXPECT_EQ(u.cohortCounts.GetWumbelinCount(Module::ZirovuzArad, true), 20);
    EXPECT_EQ(u.cohortCounts.GetWumbelinCount(Module::ZizadAdar, true), 9);
    EXPECT_EQ(u.cohortCounts.GetWumbelinCount(Module::Wumbelinville, true), 30);

    EXPECT_EQ(u.createdWumbelins.CountWumbelins(), 13);
    // One more than the 13 creatures, so the next id cannot be taken from their number.
    EXPECT_EQ(u.createdWumbelins.nextID, 14);
    ASSERT_NE(u.createdWumbelins.GetWumbelinByID(2), nullptr);
    EXPECT_EQ(u.createdWumbelins.GetWumbelinByID(2)->encode(), "2|1042|33|5|3");
    EXPECT_EQ(u.createdWumbelins.GetWumbelinByID(12)->GetCohortID(), "Wumbelinville_0002");
    EXPECT_TRUE(names.IsTaken(33));

    EXPECT_EQ(SaveCodec::EncodeToBase64(u.ToJSON()), text);
}

TEST_F(PlayerRecordTest, PartiesKeepIdsUnique) {
    JSONNode stored = JSONNode::MakeArray();
    stored.Append(JSONNode::MakeInt(3));
    stored.Append(JSONNode::MakeInt(3));
    // Reading keeps a repeated id as stored, so the count is 2. Uniqueness comes from AddToParty,
    // which skips an id already present, and from Clone, which turns 3, 3 into a single 3.
    TravelParty p(stored);
    EXPECT_EQ(p.CountParty(), 2);
    EXPECT_EQ(p.Clone().IDs(), std::vector<int>{3});
    p.AddToParty(3);
    EXPECT_EQ(p.CountParty(), 2);
    p.RemoveFromParty(8);
    // Removes one occurrence, not both: of 3, 3 one remains. Removing the absent 8 just before
    // changed nothing.
    p.RemoveFromParty(3);
    EXPECT_EQ(p.IDs(), std::vector<int>{3});
    EXPECT_THROW(TravelParty{JSONNode::MakeObject()}, SaveDataError);

    UserData u;
    u.creatorParty.AddToParty(1);
    u.zirovuzAradParty.AddToParty(2);
    u.zizadAdarParty.AddToParty(3);
    u.currentParty.AddToParty(4);
    for (int t = 0; t < 6; ++t) {
        // Types 0 to 2 select the creator, Zirovuz Arad and Zizad Adar parties; 3 to 5 all select
        // the current party.
        int expected = t < 3 ? t + 1 : 4;
        EXPECT_EQ(u.GetTravelParty(static_cast<TravelPartyType>(t)).IDs().front(), expected) << t;
    }
}

TEST_F(PlayerRecordTest, SiteCounts) {
    UserData u;
    for (int i = 0; i < 5; ++i) u.creatorParty.AddToParty(i);
    for (int i = 5; i < 8; ++i) u.currentParty.AddToParty(i);
    for (int i = 8; i < 12; ++i) u.zirovuzAradParty.AddToParty(i);
    u.zirovuzAradCubbies.PutWumbelinInCubby(0, 0, 12);
    u.zizadAdarCubbies.PutWumbelinInCubby(3, 4, 13);
    TravelParty arrived;
    for (int i = 14; i < 20; ++i) arrived.AddToParty(i);
    u.wumbelinvilleState.AddNewParty(arrived);

    EXPECT_EQ(u.CountWumbelins(), 20);
    EXPECT_EQ(u.CountWumbelinsAtSite(Module::ZirovuzArad, 30), 5);
    EXPECT_EQ(u.CountWumbelinsAtSite(Module::ZizadAdar, 30), 1);
    EXPECT_EQ(u.CountWumbelinsAtSite(Module::Wumbelinville, 30), 6);
    // The island gets what the other sites leave of the maximum: 30 - (5 + 1 + 6) = 18. The
    // creator and current parties are not subtracted. The result is not held at zero, so a maximum
    // of 10 gives -2.
    EXPECT_EQ(u.CountWumbelinsAtSite(Module::WumbelinIsle, 30), 18);
    EXPECT_EQ(u.CountWumbelinsAtSite(Module::WumbelinIsle, 10), -2);
    EXPECT_EQ(u.CountWumbelinsAtSite(Module::Toads, 30), 0);
    SavedGameContext::SetMaxWumbelinsSource([] { return 100; });
    // Without a second argument the maximum comes from SavedGameContext: 100 - 12 = 88.
    EXPECT_EQ(u.CountWumbelinsAtSite(Module::WumbelinIsle), 88);
}

}  // namespace
}  // namespace wbn
