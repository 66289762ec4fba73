// Progression records: path levels and runs, visits, achievements, hint pages,
// the home town with its awards, cohort counts and the narration kind.
#include <gtest/gtest.h>

#include "core/progress/CohortCounts.h"
#include "core/progress/EarnedAchievements.h"
#include "core/progress/LastViewedHints.h"
#include "core/progress/PathLevels.h"
#include "core/save/SaveCodec.h"
#include "core/save/SavedGameContext.h"
#include "core/save/UserData.h"
#include "core/progress/VisitedModules.h"
#include "core/progress/WumbelinvilleState.h"
#include "platform/object/Clock.h"
#include "support/TestSupport.h"

namespace wbn {
namespace {

using platform::LogType;

// Sends a record through ToJSON, the encoder, the decoder and its own JSON constructor. A test
// that compares the result with the original therefore covers the codec as well as the record's
// writing and reading, and a field that ToJSON leaves out shows up as a difference.
template <typename Record>
Record RoundTrip(Record& r) {
    return Record(SaveCodec::Decode(SaveCodec::Encode(r.ToJSON())));
}

// An empty list still yields an array node, which the readers treat differently from a missing key
// or a scalar.
JSONNode Ints(std::initializer_list<int> values) {
    JSONNode a = JSONNode::MakeArray();
    for (int v : values) a.Append(JSONNode::MakeInt(v));
    return a;
}

// ---- PathLevels ----

TEST(ProgressionPathLevels, ThirdPerfectRunRaisesTheLevelAndNamesTheLevelCompleted) {
    PathLevels p;
    p.IncrementPerfectCountForPath(2);
    p.IncrementPerfectCountForPath(2);
    // The empty string means that no level was gained, so a caller has to test for it before using
    // the result as an achievement id.
    EXPECT_EQ(p.TryToLevelUpPath(2), "");  // two are not enough
    // Gives the completed counter a value of 1, so that the zero expected after the level-up
    // proves a reset and not a counter that was never touched.
    p.SetPathCompleted(2);
    p.IncrementPerfectCountForPath(2);
    EXPECT_EQ(p.GetPerfectCount(2), 3);
    // The name carries the level that was finished, 0, while GetLevelForPath already answers 1. An
    // id built from the level after the call would be one too high.
    EXPECT_EQ(p.TryToLevelUpPath(2), "PATH_2_COMPLETE_LEVEL_0");
    EXPECT_EQ(p.GetLevelForPath(2), 1);
    // Raising the level spends the runs: both counters of this path go back to zero, so the next
    // level needs three new perfect runs.
    EXPECT_EQ(p.GetPerfectCount(2), 0);
    EXPECT_EQ(p.GetCompletedCount(2), 0);
    EXPECT_FALSE(p.GetPathCompleted(2));
    EXPECT_EQ(p.GetHighestLevelUnlocked(), 1);
}

TEST(ProgressionPathLevels, AtTheTopLevelEveryThirdRunNamesLevelThreeAndNothingChanges) {
    PathLevels p;
    for (int i = 0; i < 3; ++i) p.IncrementLevelForPath(1);
    // Three calls have taken the level from 0 to 3; this fourth one is beyond the top and must
    // leave it there.
    p.IncrementLevelForPath(1);  // at most 3
    EXPECT_EQ(p.GetLevelForPath(1), 3);
    for (int i = 0; i < 3; ++i) p.IncrementPerfectCountForPath(1);
    EarnedAchievements earned;
    // At level 3 there is nothing to raise, so the call returns the name and keeps the count at 3.
    // That is why the second call on the next line gets the same name again and can still earn it
    // for the first time.
    EXPECT_EQ(p.TryToLevelUpPath(1), "PATH_1_COMPLETE_LEVEL_3");
    EXPECT_TRUE(earned.SetAchievementAsEarned(p.TryToLevelUpPath(1)));
    EXPECT_EQ(p.GetLevelForPath(1), 3);
    EXPECT_EQ(p.GetPerfectCount(1), 3);
    p.IncrementPerfectCountForPath(1);
    // With four runs counted the achievement is already in the list. Whatever the call returns
    // here must add nothing, as the total of one earned achievement confirms.
    EXPECT_FALSE(earned.SetAchievementAsEarned(p.TryToLevelUpPath(1)));
    EXPECT_EQ(earned.CountEarnedAchievements(), 1);
}

TEST(ProgressionPathLevels, CountersStopAtNineAndIndexesOutsideDoNothing) {
    PathLevels p;
    // Ten rounds against a limit of nine: the tenth increment of each counter is dropped, and the
    // counter does not wrap to zero.
    for (int i = 0; i < 10; ++i) {
        p.SetPathCompleted(0);
        p.IncrementPerfectCountForPath(0);
    }
    EXPECT_EQ(p.GetCompletedCount(0), 9);
    EXPECT_EQ(p.GetPerfectCount(0), 9);
    // Paths run from 0 to 3. Reading outside that range gives 0, false or the empty string, so
    // callers get a neutral answer and no exception.
    EXPECT_EQ(p.GetLevelForPath(-1), 0);
    EXPECT_FALSE(p.GetPathCompleted(-1));
    EXPECT_EQ(p.TryToLevelUpPath(4), "");
    // Writes to paths 4, 7 and -2 must neither fail nor lengthen the lists; the size of four
    // checked at the end shows that no entry was added for them.
    p.SetPathCompleted(4);
    p.IncrementLevelForPath(7);
    p.CheatIncrementPathLevel(-2);
    EXPECT_EQ(p, RoundTrip(p));
    EXPECT_EQ(p.Levels().size(), 4u);
}

TEST(ProgressionPathLevels, CheatWrapsTheLevelAndClearsTheRuns) {
    PathLevels p;
    // Starts the path at the top level with one run in each counter, so that both the wrap and the
    // clearing can be seen.
    for (int i = 0; i < 3; ++i) p.IncrementLevelForPath(3);
    p.SetPathCompleted(3);
    p.IncrementPerfectCountForPath(3);
    // One step past level 3 gives 0, unlike IncrementLevelForPath, which stays at 3. The following
    // call goes from 0 to 1 as usual.
    p.CheatIncrementPathLevel(3);
    EXPECT_EQ(p.GetLevelForPath(3), 0);
    EXPECT_EQ(p.GetPerfectCount(3), 0);
    EXPECT_EQ(p.GetCompletedCount(3), 0);
    p.CheatIncrementPathLevel(3);
    EXPECT_EQ(p.GetLevelForPath(3), 1);
}

TEST(ProgressionPathLevels, StoredFormAndReadRules) {
    PathLevels p;
    p.IncrementLevelForPath(0);
    p.SetPathCompleted(3);
    // Comparing the whole text fixes the key names, their order and the fact that numbers are
    // written as quoted strings. Path 3 is the last entry of each list, hence the final "1" under
    // "completed".
    EXPECT_EQ(p.ToJSON().ToString(),
              R"({"levels":["1","0","0","0"],"perfect":["0","0","0","0"],"completed":["0","0","0","1"]})");
    EXPECT_EQ(RoundTrip(p), p);

    // All three lists are required. Each turn first drops one key and expects a throw, then puts
    // the same key back as a scalar and expects a throw again, so a wrong kind is not taken for an
    // empty list.
    for (const char* missing : {"levels", "perfect", "completed"}) {
        JSONNode n = p.ToJSON();
        JSONNode without = JSONNode::MakeObject();
        for (auto& [k, v] : n.Members())
            if (k != missing) without.Set(k, v);
        EXPECT_THROW(PathLevels{without}, SaveDataError) << missing;
        without.Set(missing, JSONNode::MakeScalar("3"));
        EXPECT_THROW(PathLevels{without}, SaveDataError) << missing << " not an array";
    }

    // Elements are read leniently; a short list gets zeros so its paths still count runs.
    JSONNode n = JSONNode::MakeObject();
    // Only path 0 has a stored level here; paths 1 to 3 are filled in with zeros, giving the four
    // entries checked below.
    n.Set("levels", Ints({2}));
    // Six entries for four paths, the last of them not a number. The surplus is not cut off, since
    // index 4 still reads 1, and the unreadable entry at index 5 answers 0 without failing the
    // read.
    JSONNode perfect = Ints({1, 1, 1, 1, 1});
    perfect.Append(JSONNode::MakeScalar("many"));
    n.Set("perfect", perfect);
    n.Set("completed", Ints({}));
    PathLevels read(n);
    EXPECT_EQ(read.GetLevelForPath(0), 2);
    EXPECT_EQ(read.Levels().size(), 4u);
    EXPECT_EQ(read.GetPerfectCount(5), 0);
    EXPECT_EQ(read.GetPerfectCount(4), 1);
    // The stored "completed" list was empty. This write only has an entry to raise because the
    // reader padded the list to four.
    read.SetPathCompleted(2);
    EXPECT_TRUE(read.GetPathCompleted(2));
}

// ---- VisitedModules ----

TEST(ProgressionVisits, JourneyPracticeAndLevelTwoCounting) {
    VisitedModules v;
    // Four journey visits at level 1 give 3 from CountLevel2Visits but 4 from the journey and
    // total counts, so the three numbers cannot stand in for one another.
    for (int i = 0; i < 4; ++i) v.IncrementModuleVisitCount(Module::Toads, 1, PuzzleMode::JOURNEY);
    EXPECT_EQ(v.CountLevel2Visits(Module::Toads), 3);
    EXPECT_EQ(v.CountVisitsJourneyMode(Module::Toads), 4);
    EXPECT_EQ(v.CountTotalVisits(Module::Toads), 4);
    EXPECT_EQ(v.HighestLevelForPuzzle(Module::Toads), 1);

    // A practice visit raises the highest level and the total but leaves the journey count alone,
    // so the module still counts as not visited in journey mode.
    v.IncrementModuleVisitCount(Module::Ravezu, 3, PuzzleMode::PRACTICE);
    EXPECT_EQ(v.HighestLevelForPuzzle(Module::Ravezu), 3);
    EXPECT_EQ(v.CountVisitsJourneyMode(Module::Ravezu), 0);
    EXPECT_FALSE(v.GetModuleVisitedInJourneyMode(Module::Ravezu));
    EXPECT_EQ(v.CountTotalVisits(Module::Ravezu), 1);
    // A later visit at a lower level must not pull the highest level down: it stays 3 after this
    // visit at level 0.
    v.IncrementModuleVisitCount(Module::Ravezu, 0, PuzzleMode::JOURNEY);
    EXPECT_EQ(v.HighestLevelForPuzzle(Module::Ravezu), 3);
    EXPECT_TRUE(v.GetModuleVisitedInJourneyMode(Module::Ravezu));

    // Module 40 has no entry in the 21-entry lists. Reading it gives 0, and the increment that
    // follows is dropped without growing a list.
    EXPECT_EQ(v.CountTotalVisits(static_cast<Module>(40)), 0);
    v.IncrementModuleVisitCount(static_cast<Module>(40), 1, PuzzleMode::JOURNEY);  // ignored
    EXPECT_EQ(RoundTrip(v), v);
}

TEST(ProgressionVisits, ReadRules) {
    VisitedModules v;
    // Visited at level 2, which leaves v's own "lev2" list at zeros. Only for that reason can the
    // copy read without that key compare equal to v.
    v.IncrementModuleVisitCount(Module::Map, 2, PuzzleMode::JOURNEY);
    JSONNode n = v.ToJSON();
    JSONNode without = JSONNode::MakeObject();
    for (auto& [k, val] : n.Members())
        if (k != "lev2") without.Set(k, val);
    VisitedModules read(without);
    EXPECT_EQ(read, v);  // "lev2" missing: 21 zeros
    EXPECT_EQ(read.CountVisitsJourneyMode(Module::Map), 1);

    JSONNode shortList = JSONNode::MakeObject();
    // Two entries cover modules 0 and 1, so WumbelinIsle reads the second value, 6, and modules
    // past the end of the list read 0.
    shortList.Set("journey", Ints({5, 6}));
    shortList.Set("total", JSONNode::MakeScalar("7"));  // not an array: empty, then zeros
    JSONNode longer = JSONNode::MakeArray();
    // Twenty-five entries where 21 are needed: the extra ones are kept, so module value 24 finds
    // the number 24 stored at its index.
    for (int i = 0; i < 25; ++i) longer.Append(JSONNode::MakeInt(i));
    shortList.Set("highestLevel", longer);
    VisitedModules s(shortList);
    EXPECT_EQ(s.CountVisitsJourneyMode(Module::WumbelinIsle), 6);
    EXPECT_EQ(s.CountVisitsJourneyMode(Module::RoadToWumbelinville), 0);
    EXPECT_EQ(s.CountTotalVisits(Module::Map), 0);
    EXPECT_EQ(s.HighestLevelForPuzzle(static_cast<Module>(24)), 24);

    JSONNode bad = JSONNode::MakeObject();
    // Inside a list the rule is stricter than for PathLevels: one entry that is not a number fails
    // the whole read, where PathLevels would take it as 0.
    JSONNode mixed = Ints({1});
    mixed.Append(JSONNode::MakeScalar("x"));
    bad.Set("journey", mixed);
    EXPECT_THROW(VisitedModules{bad}, SaveDataError);
}

// ---- EarnedAchievements ----

TEST(ProgressionAchievements, EachIdOnceAndTheListIsRequired) {
    EarnedAchievements a;
    // The return value tells a new achievement from a repeated one, so a caller can use it to
    // react just once.
    EXPECT_TRUE(a.SetAchievementAsEarned("ZIZAD_ADAR_EASTER_EGGS"));
    EXPECT_FALSE(a.SetAchievementAsEarned("ZIZAD_ADAR_EASTER_EGGS"));
    Achievement row;
    row.id = "PATH_0_COMPLETE_LEVEL_0";
    EXPECT_TRUE(a.SetAchievementAsEarned(row));
    EXPECT_TRUE(a.IsAchievementEarned("PATH_0_COMPLETE_LEVEL_0"));
    // The ids come back in the order they were earned, not sorted; sorting would put the PATH id
    // first.
    EXPECT_EQ(a.GetEarnedAchievementIds(),
              (std::vector<std::string>{"ZIZAD_ADAR_EASTER_EGGS", "PATH_0_COMPLETE_LEVEL_0"}));
    EXPECT_EQ(RoundTrip(a), a);
    // An object without the list is an error here, not an empty set of achievements.
    EXPECT_THROW(EarnedAchievements{JSONNode::MakeObject()}, SaveDataError);
}

// ---- LastViewedHints ----

TEST(ProgressionHints, PagesByModuleAndLevel) {
    LastViewedHints h;
    h.SetLastHintIndex(Module::Toads, 2, 5);
    // Module 21 is the first value past the table's 21 rows, and level 4 on the next line the
    // first past its four columns. Both writes are dropped.
    h.SetLastHintIndex(static_cast<Module>(21), 0, 9);  // ignored
    h.SetLastHintIndex(Module::Toads, 4, 9);            // ignored
    EXPECT_EQ(h.GetLastHintIndex(Module::Toads, 2), 5);
    EXPECT_EQ(h.GetLastHintIndex(static_cast<Module>(21), 0), 0);
    JSONNode n = h.ToJSON();
    ASSERT_EQ(n.Count(), 21u);
    // A row's position is the module's value and a column's position the level, so Toads is row 7
    // and its page 5 for level 2 is the third entry. Reordering the modules would shift stored
    // pages to other puzzles.
    EXPECT_EQ(n.At(7).ToString(), R"(["0","0","5","0"])");
    EXPECT_EQ(RoundTrip(h), h);
}

TEST(ProgressionHints, ReadRules) {
    JSONNode shortTable = JSONNode::MakeArray();
    // Missing rows and missing columns read as zero: the first row has only level 0, the second is
    // empty, and the rows after the third are absent.
    shortTable.Append(Ints({1}));
    shortTable.Append(Ints({}));
    shortTable.Append(Ints({0, 0, 0, 3}));
    LastViewedHints h(shortTable);
    EXPECT_EQ(h.GetLastHintIndex(Module::Map, 0), 1);
    EXPECT_EQ(h.GetLastHintIndex(Module::Map, 1), 0);
    EXPECT_EQ(h.GetLastHintIndex(Module::ZodidivoZavidi, 3), 3);

    // A table may be short but not long. 22 rows or five columns throw, as do a row that is no
    // array and an entry that is no integer; nothing is cut down to fit.
    JSONNode tooMany = JSONNode::MakeArray();
    for (int i = 0; i < 22; ++i) tooMany.Append(Ints({0, 0, 0, 0}));
    JSONNode tooLong = JSONNode::MakeArray();
    tooLong.Append(Ints({0, 0, 0, 0, 0}));
    JSONNode notArrays = JSONNode::MakeArray();
    notArrays.Append(JSONNode::MakeInt(0));
    JSONNode notInts = JSONNode::MakeArray();
    JSONNode e = JSONNode::MakeArray();
    e.Append(JSONNode::MakeScalar("one"));
    notInts.Append(e);
    for (const JSONNode* bad : {&tooMany, &tooLong, &notArrays, &notInts})
        EXPECT_THROW(LastViewedHints{*bad}, SaveDataError) << bad->ToString();
    EXPECT_THROW(LastViewedHints{JSONNode::MakeObject()}, SaveDataError);
}

// ---- The home town ----

class ProgressionTown : public testing::EngineTest {
protected:
    // The base set-up runs first; then the clock and the current player are replaced, since the
    // awards take their date from the one and their achievement count involves the other.
    void SetUp() override {
        EngineTest::SetUp();
        // SetCurrent hands back the clock it replaces, which TearDown needs. The fixed day appears
        // in stored awards as "5,12,2023": month, day, year.
        previousClock = platform::Clock::SetCurrent(platform::FixedClock::AtLocal(2023, 5, 12, 9, 30));
        SavedGameContext::SetCurrentUserDataSource([this] { return &user; });
    }
    // The source lambda holds a pointer to this fixture, so it has to be dropped before the
    // fixture and its user are destroyed.
    void TearDown() override {
        SavedGameContext::Reset();
        platform::Clock::SetCurrent(previousClock);
        EngineTest::TearDown();
    }
    std::shared_ptr<platform::Clock> previousClock;
    UserData user;
};

TEST_F(ProgressionTown, FirstAwardIsTheClockTowerWhateverThePath) {
    // One earned achievement plus the building awarded next makes the "achievementCount" of 2 in
    // the event.
    user.earnedAchievements.SetAchievementAsEarned("PATH_0_COMPLETE_LEVEL_0");
    // Path 2, level 1 is the first award in this town, so it gets building 1, the clock tower: the
    // building follows from the order of earning, not from path or level.
    auto record = user.wumbelinvilleState.AwardEarned(2, 1);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->eventType, WBNLogEventType::ACHIEVEMENT_WUMBELINVILLE_BUILDING);
    EXPECT_EQ(record->EventDataToJSONString(),
              R"({"achievementCount":"2", "objectID":"2", "buildingObjectID":"222", )"
              R"("achievementName":"CLOCKTOWER", "instanceID":"1"})");
    EXPECT_TRUE(logs().Contains("Awarding building"));
    const WumbelinvilleAward* award = user.wumbelinvilleState.GetAwardForBuilding(1);
    ASSERT_NE(award, nullptr);
    // The stored fields are path, level, date and the seen flag, which starts at 0.
    EXPECT_EQ(award->ToText(), "2|1|5,12,2023|0");

    // A path and level pair is awarded once. The repeat returns no record, so no second event can
    // be sent and no further building appears.
    EXPECT_FALSE(user.wumbelinvilleState.AwardEarned(2, 1).has_value());
    EXPECT_EQ(user.wumbelinvilleState.BuildingAwardCount(), 1);
    EXPECT_EQ(user.GetAchievementCount(), 2);
}

TEST_F(ProgressionTown, SixteenAwardsNameTheBuildingsInEarningOrder) {
    std::string last;
    // Paths run downwards so that earning order differs from path order. The sixteenth award is
    // path 0, level 3, yet it gets the sixteenth building's name.
    for (int path = 3; path >= 0; --path)
        for (int level = 0; level < 4; ++level) {
            auto r = user.wumbelinvilleState.AwardEarned(path, level);
            ASSERT_TRUE(r);
            last = *r->eventData.Get("achievementName");
        }
    EXPECT_EQ(last, "MONUMENT");
    EXPECT_EQ(user.wumbelinvilleState.BuildingAwardCount(), 16);
    // Buildings are numbered from 1 to 16, so 0 and 17 give a null pointer; a zero-based loop over
    // the awards would miss the last one.
    EXPECT_EQ(user.wumbelinvilleState.GetAwardForBuilding(0), nullptr);
    EXPECT_EQ(user.wumbelinvilleState.GetAwardForBuilding(17), nullptr);
    EXPECT_EQ(user.wumbelinvilleState.GetAwardForBuilding(16)->for_path, 0);
}

TEST_F(ProgressionTown, PartiesArriveAsCopies) {
    WumbelinvilleState& town = user.wumbelinvilleState;
    EXPECT_EQ(town.GetFirstWumbelinArrived(), -1);
    EXPECT_EQ(town.GetMostRecentParty(), nullptr);
    TravelParty travelling(Ints({4, 4, 9}));  // a stored duplicate; the copy drops it
    town.AddNewParty(travelling);
    // Emptying the caller's party after handing it over shows that the town holds its own copy.
    travelling = TravelParty();
    ASSERT_NE(town.GetMostRecentParty(), nullptr);
    EXPECT_EQ(town.GetMostRecentParty()->IDs(), (std::vector<int>{4, 9}));
    TravelParty second;
    second.AddToParty(11);
    town.AddNewParty(second);
    // The first arrival comes from the oldest party, so it stays 4 after the party with 11 is
    // added. Occupants are 2 + 1 = 3, because the duplicate 4 was dropped.
    EXPECT_EQ(town.GetFirstWumbelinArrived(), 4);
    EXPECT_EQ(town.CountOccupants(), 3);
    EXPECT_EQ(town.CountParties(), 2);
}

TEST_F(ProgressionTown, StoredFormAndReadRules) {
    WumbelinvilleState& town = user.wumbelinvilleState;
    town.AddNewParty(TravelParty(Ints({1, 2})));
    town.AwardEarned(0, 0);
    // The pointer leads to the award held by the town itself, so setting the flag through it
    // changes what ToJSON writes: the award text ends in 1.
    town.GetAwardForBuilding(1)->has_been_seen = true;
    town.HasSeenBanner(true);
    EXPECT_EQ(town.ToJSON().ToString(), R"({"parties":[["1","2"]],"awards":["0|0|5,12,2023|1"],"hasSeenBanner":"1"})");
    EXPECT_EQ(RoundTrip(town), town);

    // Builds a changed copy of the town's JSON: a present value replaces the key, and an absent
    // node removes it.
    auto variant = [&](const char* key, JSONNode value) {
        JSONNode n = town.ToJSON();
        if (value.IsPresent()) {
            n.Set(key, value);
            return n;
        }
        JSONNode without = JSONNode::MakeObject();
        for (auto& [k, v] : n.Members())
            if (k != key) without.Set(k, v);
        return without;
    };
    JSONNode shortAward = JSONNode::MakeArray();
    shortAward.Append(JSONNode::MakeScalar("0|0|5,12,2023"));
    JSONNode badPath = JSONNode::MakeArray();
    badPath.Append(JSONNode::MakeScalar("x|0|5,12,2023|1"));
    JSONNode partyNotArray = JSONNode::MakeArray();
    partyNotArray.Append(JSONNode::MakeInt(3));
    // Both lists are required, a party must be an array, an award needs all four fields with a
    // numeric path, and the banner flag must be readable when it is there.
    const std::pair<const char*, JSONNode> failing[] = {
        {"parties", JSONNode()},  {"awards", JSONNode()},           {"parties", partyNotArray},
        {"awards", shortAward},   {"awards", badPath},              {"hasSeenBanner", JSONNode::MakeScalar("yes")},
    };
    for (auto& [key, value] : failing)
        EXPECT_THROW(WumbelinvilleState{variant(key, value)}, SaveDataError) << key << " " << value.ToString();

    // The banner flag is the one key that may be missing; it then reads as not seen.
    WumbelinvilleState noBanner(variant("hasSeenBanner", JSONNode()));
    EXPECT_FALSE(noBanner.HasSeenBanner());
    // Text after the fourth field is ignored, while fewer than four fields throw.
    WumbelinvilleAward extra = WumbelinvilleAward::FromText("1|3|1,2,2024|1|more");
    EXPECT_EQ(extra.for_level, 3);
    EXPECT_TRUE(extra.has_been_seen);
}

// ---- CohortCounts ----

TEST(ProgressionCohorts, CampsCountAndOtherModulesDoNot) {
    CohortCounts c;
    c.IncrementCohortCount(Module::ZirovuzArad, false);
    c.IncrementWumbelinCount(Module::ZirovuzArad, false, 16);
    c.IncrementCohortCount(Module::Wumbelinville, true);
    c.IncrementWumbelinCount(Module::Wumbelinville, true, 12);
    // Map and Toads have no row of their own, so these two increments are dropped and their counts
    // read as 0.
    c.IncrementCohortCount(Module::Map, false);
    c.IncrementWumbelinCount(Module::Toads, true, 3);
    EXPECT_EQ(c.GetCohortCount(Module::Map, false), 0);
    EXPECT_EQ(c.GetWumbelinCount(Module::Toads, true), 0);
    EXPECT_EQ(c.GetCohortCount(Module::ZirovuzArad, false), 1);
    EXPECT_EQ(c.GetCohortCount(Module::ZirovuzArad, true), 0);
    // One text per camp. Its fields are cohorts for false, cohorts for true, then creatures for
    // false and for true: 16 creatures under false give "1,0,16,0", and 12 under true give
    // "0,1,0,12".
    EXPECT_EQ(c.ToJSON().ToString(), R"(["0,0,0,0","1,0,16,0","0,0,0,0","0,1,0,12"])");
    EXPECT_EQ(RoundTrip(c), c);

    // Map has no counts but still gets a prefix, the same one as WumbelinIsle.
    EXPECT_EQ(CohortCounts::GetCohortNamePrefix(Module::Map), "Wumbelin_Isle_");
    EXPECT_EQ(CohortCounts::GetCohortNamePrefix(Module::WumbelinIsle), "Wumbelin_Isle_");
    EXPECT_EQ(CohortCounts::GetCohortNamePrefix(Module::ZirovuzArad), "Zirovuz_Arad_");
    EXPECT_EQ(CohortCounts::GetCohortNamePrefix(Module::ZizadAdar), "Zizad_Adar_");
    EXPECT_EQ(CohortCounts::GetCohortNamePrefix(Module::Wumbelinville), "Wumbelinville_");
}

TEST(ProgressionCohorts, ReadRules) {
    auto texts = [](std::initializer_list<const char*> list) {
        JSONNode a = JSONNode::MakeArray();
        for (auto* t : list) a.Append(JSONNode::MakeScalar(t));
        return a;
    };
    // Three texts instead of four discard the whole list, so even the readable rows count as zero.
    // A scalar in place of the list is treated the same way, without a throw.
    CohortCounts three(texts({"1,1,1,1", "2,2,2,2", "3,3,3,3"}));
    EXPECT_EQ(three, CohortCounts());
    CohortCounts scalar(JSONNode::MakeScalar("1,1,1,1"));
    EXPECT_EQ(scalar, CohortCounts());
    // A fifth field is ignored; the fourth is the creature count for true, here 4.
    CohortCounts extraFields(texts({"1,2,3,4,5", "0,0,0,0", "0,0,0,0", "0,0,0,0"}));
    EXPECT_EQ(extraFields.GetWumbelinCount(Module::WumbelinIsle, true), 4);
    // With four rows present, a row that is too short or has a non-numeric field throws, in
    // contrast to the wrong number of rows above.
    EXPECT_THROW(CohortCounts{texts({"1,2,3", "0,0,0,0", "0,0,0,0", "0,0,0,0"})}, SaveDataError);
    EXPECT_THROW(CohortCounts{texts({"1,2,3,x", "0,0,0,0", "0,0,0,0", "0,0,0,0"})}, SaveDataError);
}

}  // namespace
}  // namespace wbn
