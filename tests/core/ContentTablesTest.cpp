// The content tables: reading, broken rows and lookups of each; the shipped tables checked whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/content/Achievements.h"
#include "core/content/CaptionStrings.h"
#include "core/content/ContentData.h"
#include "core/content/ContentJson.h"
#include "core/content/Credits.h"
#include "core/content/GameStringKeys.h"
#include "core/content/GameStrings.h"
#include "core/content/Hints.h"
#include "core/content/MapPaths.h"
#include "core/records/Language.h"
#include "core/content/Names.h"
#include "platform/object/Random.h"
#include "platform/store/Files.h"
#include "platform/object/Resources.h"
#include "support/TestSupport.h"

namespace wbn {
namespace {

using nlohmann::json;
using platform::LogType;
using platform::Random;
using platform::Resources;
using testing::LogCapture;

// The first tests feed small JSON texts to each table's FromJson and check lookups, duplicates and
// broken rows, while two of them write files to a temporary root to test loading. The
// ShippedContentTest cases then load the game's own assets through Resources and check that the
// texts the code needs exist in English and Spanish. The resource root, the resource cache and the
// random state are shared by the whole process, so tests that depend on them set or clear them
// first.
TEST(ContentTablesTest, GameStringsPickTheLanguageAndTheLastDuplicate) {
    const auto table = GameStrings::FromJson(json::parse(R"({"gameStrings": [
        {"id": "Start_Btn", "en": "Start", "es": "Empezar"},
        {"id": "Yes_Btn", "en": "Yes", "es": "Sí"},
        {"id": "Start_Btn", "en": "Go", "es": "Vamos"}]})"),
                                             "test");
    EXPECT_EQ(table->GetGameString("Start_Btn", 0), "Go");
    EXPECT_EQ(table->GetGameString("Start_Btn", 1), "Vamos");
    EXPECT_EQ(table->GetGameString("Start_Btn", 7), "Vamos");  // any language but 0 is Spanish
    EXPECT_EQ(table->GetGameString("Yes_Btn", Language::SPANISH), "Sí");
    EXPECT_EQ(table->GetGameString("Yes_Btn", Language::ENGLISH), "Yes");
    // An unknown key gives an empty string in either language, not an error or the key itself.
    EXPECT_EQ(table->GetGameString("No_Such_Key", 0), "");
    EXPECT_EQ(table->GetGameString("No_Such_Key", 1), "");
}

TEST(ContentTablesTest, BrokenTablesReadAsEmptyOrWithoutTheBrokenParts) {
    LogCapture logs;
    const auto notAnObject = GameStrings::FromJson(json::parse("[1, 2]"), "broken");
    EXPECT_TRUE(notAnObject->gameStrings.empty());
    // A bad part costs only itself: the row 7 is dropped, row A loses its numeric English text but
    // keeps "a", and row B reads its absent Spanish text as empty.
    const auto badRows = GameStrings::FromJson(
        json::parse(R"({"gameStrings": [7, {"id": "A", "en": 3, "es": "a"}, {"id": "B", "en": "b"}]})"), "rows");
    EXPECT_EQ(badRows->GetGameString("A", 0), "");
    EXPECT_EQ(badRows->GetGameString("A", 1), "a");
    EXPECT_EQ(badRows->GetGameString("B", 1), "");
    EXPECT_GE(logs.CountOfType(LogType::Error), 2);
    // A table whose file does not exist is null, unlike a broken one, which is there but empty.
    EXPECT_EQ(Resources::Load<GameStrings>("Main/NoSuchTable"), nullptr);
}

TEST(ContentTablesTest, CaptionsIgnoreLetterCase) {
    const auto table = CaptionStrings::FromJson(json::parse(R"({"captionStrings": [
        {"filename": "NarSuccess1", "en": "Great job!", "es": "¡Buen trabajo!"},
        {"filename": "NarCampeón", "en": "Champion!", "es": "¡Campeón!"}]})"),
                                                "test");
    // Neither the spelling in the table nor the one asked for has to be in lower case; both are
    // compared without regard to case.
    EXPECT_EQ(table->GetCaptionString("narsuccess1", 0), "Great job!");
    EXPECT_EQ(table->GetCaptionString("NARCAMPEÓN", 0), "Champion!");  // accented letters too
    EXPECT_EQ(table->GetCaptionString("narcampeón", 1), "¡Campeón!");
    EXPECT_EQ(table->GetCaptionString("NARSUCCESS1", 1), "¡Buen trabajo!");
    EXPECT_EQ(table->GetCaptionString("NARsuccess2", 0), "");
}

TEST(ContentTablesTest, HintsByModuleAndLevel) {
    // A module can be given by name or by number. The row for 6 competes with the Ferryboat row,
    // and its text must not come out of any lookup below.
    const auto table = Hints::FromJson(json::parse(R"({"hintData": [
        {"module": "Ferryboat",
         "hintsByLevel_en": [{"hintPages": ["e0"]}, {"hintPages": []}, {"hintPages": ["e2"]}, {"hintPages": ["e3a", "e3b"]}],
         "hintsByLevel_es": [{"hintPages": ["s0"]}, {}, {}, {"hintPages": ["s3"]}]},
        {"module": 6, "hintsByLevel_en": [{"hintPages": ["later row"]}]},
        {"module": "Nowhere"}]})"),
                                       "test");
    ASSERT_EQ(table->hintData.size(), 2u);  // the row without a known module is left out
    EXPECT_EQ(table->GetHint(Module::Ferryboat, 3, 0), (std::vector<std::string>{"e3a", "e3b"}));
    EXPECT_EQ(table->GetHint(Module::Ferryboat, 3, Language::SPANISH), (std::vector<std::string>{"s3"}));
    // Levels run from 0 to 3. A level outside that range, or a module without a row, gives no
    // pages.
    EXPECT_TRUE(table->GetHint(Module::Ferryboat, 4, 0).empty());
    EXPECT_TRUE(table->GetHint(Module::Ferryboat, -1, 0).empty());
    EXPECT_TRUE(table->GetHint(Module::Toads, 0, 0).empty());
    EXPECT_EQ(table->GetHint(Module::Ferryboat, 0, 0), std::vector<std::string>{"e0"});  // the first row wins

    LevelHints level;
    level.AddPage("one");
    level.AddPage("two");
    EXPECT_EQ(level.hintPages, (std::vector<std::string>{"one", "two"}));
    // A new ModuleHints already has a slot for each of the four levels, before any row is read.
    EXPECT_EQ(ModuleHints().hintsByLevel_en.size(), 4u);
}

// InitNames leaves every name free, so each test starts from three untaken names with the indices
// 0 to 2.
std::shared_ptr<Names> ThreeNames() {
    auto names = Names::FromJson(json::parse(R"({"names": ["Bimo", "Zuli", "Dofa"]})"), "test");
    names->InitNames();
    return names;
}

TEST(ContentTablesTest, FreeNameScanSkipsTakenAndAvoidedNames) {
    auto names = ThreeNames();
    names->SetAsTaken(0, true);
    names->SetAsTaken(1, true);
    // The scan starts at a random index. Thirty seeds let it start in different places, and each
    // time it has to move on to 2, the only free name.
    for (std::uint32_t seed = 0; seed < 30; ++seed) {
        Random::InitState(seed);
        EXPECT_EQ(names->GetRandomIndex(), 2);
    }
    // Name 1 is free again but is on the list to avoid, and name 0 is still taken, so 2 remains
    // the only answer.
    names->SetAsTaken(1, false);
    for (std::uint32_t seed = 0; seed < 30; ++seed) {
        Random::InitState(seed);
        EXPECT_EQ(names->GetRandomIndex({1}), 2);
    }
    names->SetAllAsUntaken();
    EXPECT_FALSE(names->IsTaken(0));
}

TEST(ContentTablesTest, WithEveryNameTakenTheScanReturnsItsStart) {
    auto names = ThreeNames();
    for (int i = 0; i < 3; ++i) names->SetAsTaken(i, true);
    for (std::uint32_t seed = 0; seed < 10; ++seed) {
        // Seeding twice with the same value lets the test draw the start that GetRandomIndex is
        // about to draw. This holds only while the scan's first draw is Range(0, 3), so a change
        // in how it uses Random breaks the test.
        Random::InitState(seed);
        const int start = Random::Range(0, 3);
        Random::InitState(seed);
        // With no name free the result is a taken one, so a caller cannot read the index as proof
        // that the name was untaken.
        EXPECT_EQ(names->GetRandomIndex(), start);
    }
    names->InitNames();
    EXPECT_FALSE(names->IsTaken(2));
}

TEST(ContentTablesTest, NameIndicesOutsideTheTableAreRefusedWithoutHarm) {
    auto names = ThreeNames();
    LogCapture logs;
    EXPECT_EQ(names->GetNameByIndex(1), "Zuli");
    EXPECT_EQ(names->GetNameByIndex(3), "");
    EXPECT_EQ(names->GetNameByIndex(-1), "");
    names->SetAsTaken(99, true);
    // One error for each of the three indices outside the table: 3, -1 and 99. The valid lookup of
    // 1 logs none.
    EXPECT_EQ(logs.CountOfType(LogType::Error), 3);
    const auto empty = Names::FromJson(json::parse(R"({"names": []})"), "empty");
    // An empty table has no index to give, so -1 is the answer, and GetNameByIndex would turn that
    // into an empty name.
    EXPECT_EQ(empty->GetRandomIndex(), -1);
}

// The header's size and the page break are separate choices, so a small header may open a page and
// a large one may stand in the middle of it.
CreditsSection Section(const std::string& header, bool large, bool newPage, const std::string& body = "body") {
    CreditsSection s;
    s.header = header;
    s.largeHeader = large;
    s.beginNewTextField = newPage;
    s.body = body;
    return s;
}

TEST(ContentTablesTest, CreditsPaging) {
    Credits credits;
    credits.creditsData = {Section("A", true, true, "a"), Section("B", false, true, "b")};
    const auto pages = credits.ToCreditsString();
    // Both sections ask for a new page, yet there are two pages and not three: the first request
    // does not leave an empty page in front.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], "<color=#357bc8ff><size=60>A</size></color>\na\n\n\n");
    EXPECT_EQ(pages[1], "<color=#86bbf5ff>B</color>\nb\n\n\n");

    credits.creditsData = {Section("A", false, false, "a"), Section("C", true, false, "c")};
    const auto onePage = credits.ToCreditsString();
    ASSERT_EQ(onePage.size(), 1u);
    // A large header inside a page is set off from the section above by more line breaks than the
    // three that end every section.
    EXPECT_EQ(onePage[0], "<color=#86bbf5ff>A</color>\na\n\n\n\n\n\n\n\n<color=#357bc8ff><size=60>C</size></color>\nc\n\n\n");

    credits.creditsData.clear();
    // Credits without sections still give one page, an empty one, so the first page can be read
    // without checking the count.
    EXPECT_EQ(credits.ToCreditsString(), std::vector<std::string>{""});
}

TEST(ContentTablesTest, AchievementsById) {
    const auto table = Achievements::FromJson(json::parse(R"({"achievements": [
        {"id": "PATH_0_COMPLETE_LEVEL_0", "name_en": "first", "name_es": "primero"},
        {"id": "PATH_0_COMPLETE_LEVEL_0", "name_en": "second"}]})"),
                                              "test");
    const Achievement* a = table->GetAchievement("PATH_0_COMPLETE_LEVEL_0");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name_en, "second");
    // The later row replaces the earlier one whole. Its Spanish name is absent, and "primero" is
    // not carried over from the first row.
    EXPECT_EQ(a->name_es, "");
    EXPECT_EQ(table->GetAchievement("NOPE"), nullptr);
}

TEST(ContentTablesTest, ContentDataWritesItsThreeKeys) {
    // The title contains quotes to show that they are escaped in the output.
    const ContentData d{"c1", "Title \"x\"", "https://example.org/a"};
    EXPECT_EQ(d.ToJson().dump(), R"({"contentId":"c1","title":"Title \"x\"","url":"https://example.org/a"})");
}

// The shipped assets, as the game loads them.
TEST(ContentTablesTest, ADeeplyNestedTableReadsAsEmptyWithAnError) {
    testing::TempDir root;
    // The text opens 20000 arrays inside one another, far past the limit of 100, so the reader has
    // to give up on depth instead of following them all down.
    ASSERT_TRUE(platform::Files::WriteAllTextAtomic(root.path() + "/Main/GameStrings.json",
                                                    "{\"gameStrings\": " + std::string(20000, '[') +
                                                        std::string(20000, ']') + "}"));
    Resources::SetRoot(root.path());
    LogCapture logs;
    const auto strings = Resources::Load<GameStrings>(GameStrings::RESOURCE_PATH);
    // The root is set back before the assertions, since a failed ASSERT leaves the test at once
    // and later tests would then load from the temporary folder.
    Resources::SetRoot("");
    ASSERT_NE(strings, nullptr);
    EXPECT_TRUE(strings->gameStrings.empty());
    EXPECT_TRUE(logs.Contains(LogType::Error, "nested deeper than 100")) << logs.Dump();
}

TEST(ContentTablesTest, AJsonAssetReadAheadIsWhatTheNextReadGetsWithoutTheFile) {
    testing::TempDir root;
    ASSERT_TRUE(platform::Files::WriteAllTextAtomic(root.path() + "/scenes/Ahead.json", R"({"wumbelinScale": 0.5})"));
    Resources::SetRoot(root.path());
    Resources::ReadJsonAhead("scenes/Ahead");
    // The file changes after it was read ahead, so 0.5 can only come from the value held in memory
    // and 2 only from a new read. The held value serves a single load.
    ASSERT_TRUE(platform::Files::WriteAllTextAtomic(root.path() + "/scenes/Ahead.json", R"({"wumbelinScale": 2})"));
    const auto ahead = content::LoadJson("scenes/Ahead");
    const auto again = content::LoadJson("scenes/Ahead");
    Resources::SetRoot("");
    ASSERT_TRUE(ahead && again);
    EXPECT_EQ((*ahead)["wumbelinScale"], 0.5) << "the value read ahead";
    EXPECT_EQ((*again)["wumbelinScale"], 2) << "read anew once the value was taken";
}

// The cache is cleared before each test so that tables are really read and their errors reach this
// test's log, and again afterwards so that nothing loaded here is passed on.
class ShippedContentTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::ClearCache(); }
    void TearDown() override { Resources::ClearCache(); }
    LogCapture logs;
};

TEST_F(ShippedContentTest, EveryKeyTheCodeAsksForHasBothLanguages) {
    const auto strings = Resources::Load<GameStrings>(GameStrings::RESOURCE_PATH);
    ASSERT_NE(strings, nullptr);
    const auto keys = GameStringKeys::AllGameStringKeys();
    // Guards the loop below, which would pass without checking anything if the list of keys came
    // back empty.
    EXPECT_GT(keys.size(), 100u);
    for (const auto& key : keys) {
        EXPECT_NE(strings->GetGameString(key, Language::ENGLISH), "") << key;
        EXPECT_NE(strings->GetGameString(key, Language::SPANISH), "") << key;
    }
    // When two rows share an id the later one wins without a word, so a duplicate would hide a
    // text that someone may still be editing.
    std::set<std::string> ids;
    for (const auto& row : strings->gameStrings) EXPECT_TRUE(ids.insert(row.id).second) << "duplicate " << row.id;
    EXPECT_EQ(logs.CountOfType(LogType::Error), 0) << logs.Dump();
}

// The picture reader draws no SVG text, and words on a picture must be translated: they are the
// game's own text laid over it.
TEST_F(ShippedContentTest, NoPictureHoldsWords) {
    const auto pictures = Resources::ListFolder("art", {".svg"});
    // An empty listing would let the loop pass with no picture looked at.
    EXPECT_FALSE(pictures.empty());
    for (const auto& path : pictures) {
        const auto file = Resources::FindFile(path, {".svg"});
        ASSERT_TRUE(file) << path;
        std::ifstream in(*file);
        const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The search is for the start of the tag, so it finds a text element whatever attributes
        // follow.
        EXPECT_EQ(svg.find("<text"), std::string::npos) << path << " holds words";
    }
}

TEST_F(ShippedContentTest, EveryNarratedSoundHasACaption) {
    const auto captions = Resources::Load<CaptionStrings>(CaptionStrings::RESOURCE_PATH);
    ASSERT_NE(captions, nullptr);
    // The list is written out by hand, so a narrated sound that is not added here goes unchecked.
    std::vector<std::string> sounds;
    for (int n = 1; n <= 9; ++n) sounds.push_back("NARsuccess" + std::to_string(n));
    for (int n = 1; n <= 4; ++n) sounds.push_back("NARlost" + std::to_string(n));
    for (char c = 'A'; c <= 'F'; ++c) sounds.push_back(std::string("Transition1") + c);
    for (char c = 'A'; c <= 'D'; ++c) sounds.push_back(std::string("Transition2") + c);
    for (const char* t : {"1a", "1b", "1c", "2a", "2b", "2c", "3a", "3b", "3c", "3d", "4a", "4b", "4c", "4d", "5a",
                          "5b", "5d", "6a", "6b", "6c", "6d", "7a", "7b", "7c", "8a", "8b", "8c", "9a", "9b", "9c",
                          "10a", "10b", "10c", "10d", "11a", "11b", "11c"})
        sounds.push_back(std::string("MapTrans") + t);
    sounds.push_back("Maptrans4b");  // the map transition asks in this case
    for (const char* n : {"NARrockOP1L1", "NARrockOP2L1a", "NARrockOP3L1", "NARrockOP4L1b", "NARrockOP1L2",
                          "NARrockOP2L2", "NARtreeOP1L1", "NARtreeOP2L1", "NARtreeOP3L1", "NARtreeOP1L2"})
        sounds.push_back(n);
    // The names need not match the table's letter case, since the caption lookup ignores it.
    for (const auto& sound : sounds) {
        EXPECT_NE(captions->GetCaptionString(sound, 0), "") << sound;
        EXPECT_NE(captions->GetCaptionString(sound, 1), "") << sound;
    }
}

TEST_F(ShippedContentTest, HelpPagesForEveryModuleWithAHelpButton) {
    const auto hints = Resources::Load<Hints>(std::string("Main/") + "Hints");
    ASSERT_NE(hints, nullptr);
    // Modules are listed one by one, so a module that gains a help button has to be added here to
    // be checked.
    for (Module m : {Module::Map, Module::WumbelinIsle, Module::ZirovuzArad, Module::ZizadAdar,
                     Module::Wumbelinville, Module::ZodidivoZavidi, Module::RizudEzerArira, Module::DovavOzav,
                     Module::Ferryboat, Module::Toads, Module::RuvazUzuz, Module::Ravezu, Module::VivurIzudivur,
                     Module::DezuvurAzer, Module::ZerurAved, Module::VivireDirodiz, Module::ZozuzidivureRedid}) {
        for (int level = 0; level < 4; ++level) {
            const auto& en = hints->GetHint(m, level, Language::ENGLISH);
            const auto& es = hints->GetHint(m, level, Language::SPANISH);
            EXPECT_FALSE(en.empty()) << ModuleName(m) << " level " << level;
            // Both languages need the same number of pages at each level; a page translated in
            // only one of them shows up here.
            EXPECT_EQ(en.size(), es.size()) << ModuleName(m) << " level " << level;
        }
    }
}

TEST_F(ShippedContentTest, EnoughDistinctCreatureNames) {
    const auto names = Resources::Load<Names>(Names::RESOURCE_PATH);
    ASSERT_NE(names, nullptr);
    EXPECT_GE(names->Count(), 400);
    std::set<std::string> distinct(names->names.begin(), names->names.end());
    // Names are marked as taken by index, so the same name in two rows could be given to two
    // creatures at once.
    EXPECT_EQ(static_cast<int>(distinct.size()), names->Count());
    for (const auto& n : names->names) EXPECT_FALSE(n.empty());
}

TEST_F(ShippedContentTest, EveryAwardedAchievementHasItsTexts) {
    const auto table = Resources::Load<Achievements>(Achievements::RESOURCE_PATH);
    ASSERT_NE(table, nullptr);
    std::vector<std::string> ids = {"ZIROVUZ_ARAD_EASTER_EGGS", "ZIZAD_ADAR_EASTER_EGGS"};
    // Four paths with four levels each make 16 ids, from PATH_0_COMPLETE_LEVEL_0 to
    // PATH_3_COMPLETE_LEVEL_3, beside the two for easter eggs.
    for (int path = 0; path < 4; ++path)
        for (int level = 0; level < 4; ++level)
            ids.push_back("PATH_" + std::to_string(path) + "_COMPLETE_LEVEL_" + std::to_string(level));
    for (const auto& id : ids) {
        const Achievement* a = table->GetAchievement(id);
        ASSERT_NE(a, nullptr) << id;
        EXPECT_NE(a->name_en, "");
        EXPECT_NE(a->name_es, "");
        EXPECT_NE(a->description_en, "");
        EXPECT_NE(a->description_es, "");
    }
}

// A path's name says what lies on it: every text that names a path (its name, its town plaques, its
// awards) names it for its places, in both languages.
TEST_F(ShippedContentTest, EveryTextNamesEachPathForThePlacesItLeadsTo) {
    // A path is identified by a place on it and not by its id, so the ids can change without
    // touching this table.
    struct Case {
        Module on;  // a place on the path
        std::string en, es;
    };
    const Case cases[] = {
        {Module::ZodidivoZavidi, "Sunrise Path", "Camino del Amanecer"},
        {Module::Ferryboat, "River Path", "Camino del Río"},  // the ferry and the toads' pond: water
        {Module::Ravezu, "Meadow Path", "Camino del Prado"},   // the beehive among the meadow's flowers
        {Module::ZozuzidivureRedid, "Starlight Path", "Camino de las Estrellas"},
    };
    const auto layout = Resources::Load<MapPaths>(MapPaths::RESOURCE_PATH);
    const auto strings = Resources::Load<GameStrings>(GameStrings::RESOURCE_PATH);
    const auto awards = Resources::Load<Achievements>(Achievements::RESOURCE_PATH);
    ASSERT_TRUE(layout && strings && awards);
    for (const Case& c : cases) {
        const MapPath* path = layout->GetPathContainingPuzzle(c.on);
        ASSERT_NE(path, nullptr) << ModuleName(c.on);
        SCOPED_TRACE("path " + std::to_string(path->id));
        // displayName and the plaque texts are keys into the game strings, not words to show, so
        // each is looked up in both languages.
        EXPECT_EQ(strings->GetGameString(path->displayName, Language::ENGLISH), c.en);
        EXPECT_EQ(strings->GetGameString(path->displayName, Language::SPANISH), c.es);
        for (const std::string& plaque : path->plaqueText) {
            // A plaque may say more than the path's name, so the name only has to occur somewhere
            // in it.
            EXPECT_NE(strings->GetGameString(plaque, Language::ENGLISH).find(c.en), std::string::npos) << plaque;
            EXPECT_NE(strings->GetGameString(plaque, Language::SPANISH).find(c.es), std::string::npos) << plaque;
        }
        for (int level = 0; level < 4; ++level) {
            // The award's id is built from the path's id, which ties the layout and the
            // achievements together: renumbering a path without its awards fails here.
            const std::string id = "PATH_" + std::to_string(path->id) + "_COMPLETE_LEVEL_" + std::to_string(level);
            const Achievement* a = awards->GetAchievement(id);
            ASSERT_NE(a, nullptr) << id;
            for (const std::string* text : {&a->name_en, &a->description_en})
                EXPECT_NE(text->find(c.en), std::string::npos) << id << ": " << *text;
            for (const std::string* text : {&a->name_es, &a->description_es})
                EXPECT_NE(text->find(c.es), std::string::npos) << id << ": " << *text;
        }
    }
}

// The machine's send button is green when it can be pressed and brown while it cannot: the help
// names it by what it always shows, its arrow.
TEST_F(ShippedContentTest, DovavOzavsHelpNamesTheSendButtonByItsArrow) {
    const auto hints = Resources::Load<Hints>(std::string("Main/") + "Hints");
    ASSERT_NE(hints, nullptr);
    for (int level = 0; level < 4; ++level)
        for (Language language : {Language::ENGLISH, Language::SPANISH}) {
            // The pages are joined because the button may be named on any of them. The line break
            // between pages keeps a phrase from forming out of the end of one and the start of the
            // next.
            std::string all;
            for (const auto& page : hints->GetHint(Module::DovavOzav, level, language)) all += page + "\n";
            const bool english = language == Language::ENGLISH;
            EXPECT_EQ(all.find(english ? "green button" : "botón verde"), std::string::npos) << all;
            EXPECT_NE(all.find(english ? "button with the arrow" : "botón de la flecha"), std::string::npos) << all;
        }
}

// The credits are read in either language: each heading and each line comes in English and then
// in Spanish (the game's name is the same in both).
TEST_F(ShippedContentTest, EveryCreditsHeadingAndLineComesInBothLanguages) {
    const auto credits = Resources::Load<Credits>(Credits::RESOURCE_PATH);
    ASSERT_NE(credits, nullptr);
    // Counts line breaks plus one: "A\nB" is 2 lines, and an empty text is 1, so an empty body
    // fails the even check below.
    auto lines = [](const std::string& text) { return 1 + std::count(text.begin(), text.end(), '\n'); };
    for (std::size_t i = 0; i < credits->creditsData.size(); ++i) {
        const auto& section = credits->creditsData[i];
        // Only the heading of the first section is exempt; its body is checked like the others.
        if (i > 0) {
            EXPECT_EQ(lines(section.header), 2) << section.header;
        }
        // An even count shows that lines can pair up, not that each pair really is English
        // followed by Spanish.
        EXPECT_EQ(lines(section.body) % 2, 0) << section.body;
    }
}

TEST_F(ShippedContentTest, CreditsLoadIntoPages) {
    const auto credits = Resources::Load<Credits>(Credits::RESOURCE_PATH);
    ASSERT_NE(credits, nullptr);
    const auto pages = credits->ToCreditsString();
    EXPECT_GE(pages.size(), 2u);
    // rfind with position 0 looks only at the very start, so this asks whether the first page
    // opens with a large header.
    EXPECT_EQ(pages[0].rfind("<color=#357bc8ff><size=60>", 0), 0u);
    EXPECT_EQ(logs.CountOfType(LogType::Error), 0) << logs.Dump();
}

}  // namespace
}  // namespace wbn
