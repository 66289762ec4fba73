// The puzzle fixture: puzzles started in practice or journey mode, their research records read from the log.
#include "tests/puzzles/PuzzleFixture.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "actors/WumbelinTemplate.h"
#include "core/save/SaveStore.h"
#include "core/save/UserData.h"
#include "core/save/UserNames.h"
#include "platform/store/KeyValueStore.h"
#include "puzzles/dezuvur_azer/DezuvurAzerScenes.h"
#include "puzzles/dovav_ozav/DovavOzavScenes.h"
#include "puzzles/ferryboat/FerryboatScenes.h"
#include "puzzles/ravezu/DururController.h"
#include "puzzles/ravezu/RavezuScenes.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzScenes.h"
#include "puzzles/rizud_ezer_arira/RizudEzerAriraScenes.h"
#include "puzzles/toads/ToadsScenes.h"
#include "puzzles/zerur_aved/ZerurAvedScenes.h"
#include "puzzles/vivire_dirodiz/VivireDirodizScenes.h"
#include "puzzles/zodidivo_zavidi/ZodidivoZavidiScenes.h"
#include "puzzles/vivur_izudivur/VivurIzudivurScenes.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidScenes.h"
#include "shell/DialogBoxController.h"
#include "shell/ModuleControllerBase.h"
#include "shell/SecondaryAudioController.h"

namespace wbn::testing {

using namespace platform;

// Gives the keys in the order the record was logged, since Records() parses with ordered_json.
// Comparing the result with a list therefore checks the order as well as the names.
std::vector<std::string> LoggedRecord::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [k, v] : data) keys.push_back(k);
    return keys;
}

// Takes the first match. A missing key raises no test failure here, so a test that must know the
// key was logged compares Keys() too, as ExpectExitRecord does.
std::string LoggedRecord::Value(const std::string& key) const {
    for (const auto& [k, v] : data)
        if (k == key) return v;
    return "";
}

// An index past the end fails the test but does not stop it. The caller still gets a valid
// reference, because the empty record is static and outlives the call.
const LoggedRecord& LoggedRecords::Checked(size_t i) const {
    // The base class is named so that the vector's own indexing is used, whatever operator[]
    // LoggedRecords declares.
    if (i < size()) return std::vector<LoggedRecord>::operator[](i);
    static const LoggedRecord none;
    ADD_FAILURE() << "record " << i << " was asked for, but only " << size() << " were written";
    return none;
}

// Counts are passed as text because Records() stores every value as a string: a logged 3 is
// compared as "3".
void ExpectExitRecord(const LoggedRecord& record, const std::vector<std::string>& keys, const std::string& reason,
                      const std::string& departing, const std::string& leftBehind, const std::string& ejected) {
    EXPECT_EQ(record.event, static_cast<int>(WBNLogEventType::PUZZLE_EXIT));
    EXPECT_EQ(record.Keys(), keys);
    EXPECT_EQ(record.Value("reason"), reason);
    EXPECT_EQ(record.Value("numWumbelinsDeparting"), departing);
    EXPECT_EQ(record.Value("leftBehindCount"), leftBehind);
    EXPECT_EQ(record.Value("ejectedCount"), ejected);
}

void PuzzleTest::SetUp() {
    EngineTest::SetUp();
    savedStart_ = ShellOptions::developerStart;
    // The research records are echoed to the log only with developer content, which Release builds
    // leave off: the tests read them there.
    savedDebugContent_ = ShellOptions::debugContent;
    ShellOptions::debugContent = true;
    // Scenes and templates are registered here so that they are known before a Start method loads
    // the main scene.
    RegisterShellScenes(engine().scenes());
    RegisterPlaceholderModuleScenes(engine().scenes());
    RegisterWumbelinTemplates(engine().templates());
    RegisterZodidivoZavidiScenes(engine().scenes());
    RegisterDovavOzavScenes(engine().scenes());
    RegisterDovavOzavTemplates(engine().templates());
    RegisterFerryboatScenes(engine().scenes());
    RegisterRuvazUzuzScenes(engine().scenes());
    RegisterRizudEzerAriraScenes(engine().scenes());
    RegisterToadsScenes(engine().scenes());
    RegisterRavezuScenes(engine().scenes());
    RegisterRavezuTemplates(engine().templates());
    RegisterZerurAvedScenes(engine().scenes());
    RegisterVivurIzudivurScenes(engine().scenes());
    RegisterVivurIzudivurTemplates(engine().templates());
    RegisterDezuvurAzerScenes(engine().scenes());
    RegisterVivireDirodizScenes(engine().scenes());
    RegisterZozuzidivureRedidScenes(engine().scenes());
    // A returning device: no intro.
    auto& kv = KeyValueStore::Current();
    kv.SetFloat(SaveStore::SAVE_VERSION_KEY, SaveStore::SAVE_VERSION_NUMBER);
    UserNames names;
    names.havePlayedIntro = true;
    SaveStore::SaveUserNames(kv, names);
}

// The shell options are static and outlive the fixture, so they are put back for whichever test
// runs next.
void PuzzleTest::TearDown() {
    ShellOptions::developerStart = savedStart_;
    ShellOptions::debugContent = savedDebugContent_;
    EngineTest::TearDown();
}

// A timeout ends only this helper, as ASSERT_TRUE returns from the function it stands in. The
// caller's next statements still run, with the failure recorded.
void PuzzleTest::WaitUntilShown() {
    ASSERT_TRUE(RunUntil([] {
        MainController* s = MainController::Instance();
        return s && !s->ModuleIsLoading() && s->ActiveModule() && !s->LoadingScreenShown();
    }, 600)) << logs().Dump();
    // The ready report comes a frame before the post-start routine ends with PUZZLE_START.
    RunFrames(2);
}

void PuzzleTest::StartPractice(Module m, int level, std::uint32_t seed) {
    ShellOptions::developerStart = {m, level, seed};
    SceneManager::LoadScene(MainController::MAIN_SCENE);
    WaitUntilShown();
}

// Starts on the Map first, because the user and party are set up through the running game before
// the puzzle loads. The level is reached by steps: level 2 raises path 0 twice.
void PuzzleTest::StartJourney(Module m, int level, std::vector<Wumbelin> party) {
    ShellOptions::developerStart = {Module::Map, 0, 1u};
    SceneManager::LoadScene(MainController::MAIN_SCENE);
    WaitUntilShown();
    ASSERT_TRUE(dm().AddNewUsername("Traveller"));
    UserData& ud = *dm().CurrentUserData();
    for (int i = 0; i < level; ++i) ud.pathLevels.IncrementLevelForPath(0);
    // The party holds ids, not creatures, so the creatures are added to the user's created ones
    // first and the returned ids join the party.
    for (int id : ud.createdWumbelins.AddNewWumbelins(party)) ud.currentParty.AddToParty(id);
    ud.currentPath = 0;
    ud.currentIndexInPath = 0;
    shell().LoadModule(m);
    // The Map is still on show at this point. Without a frame for the load to begin, the wait
    // could be met by the Map instead of the puzzle.
    RunFrames(1);
    WaitUntilShown();
}

// With a party of 16 and 10 travellers, the record must say 10 departing and 6 left behind, the
// current party must hold exactly those 10 ids, and creatorParty must count 6.
void PuzzleTest::ExpectExitLeavesTheRestAtCamp(const std::string& reason, std::vector<int> travellers, int party) {
    static const std::vector<std::string> kExitKeys{"reason", "numWumbelinsDeparting", "leftBehindCount",
                                                    "ejectedCount"};
    const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    // Must be fatal, since exits[0] is read next. It also catches an exit logged twice.
    ASSERT_EQ(exits.size(), 1u);
    const int departing = static_cast<int>(travellers.size());
    ExpectExitRecord(exits[0], kExitKeys, reason, std::to_string(departing), std::to_string(party - departing));
    std::vector<int> travelling = dm().CurrentUserData()->currentParty.IDs();
    // Both lists are sorted copies, so the order of travel does not matter but a missing or
    // doubled id does.
    std::sort(travelling.begin(), travelling.end());
    std::sort(travellers.begin(), travellers.end());
    EXPECT_EQ(travelling, travellers);
    EXPECT_EQ(dm().CurrentUserData()->creatorParty.CountParty(), party - departing);
}

// Does nothing, and reports no failure, when no module is active.
void PuzzleTest::QuitToMap() {
    if (ModuleControllerBase* active = shell().ActiveModule()) active->LogLocationQuit(false);
}

void PuzzleTest::ConfirmDialogToTheIsle() {
    DialogBoxController* dialog = hud()._dialogBox.get();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->gameObject()->activeInHierarchy()) << "no dialog stands open";
    // Raises the button event directly with index 0 instead of simulating a click, which is why
    // the dialog is first checked to be open.
    dialog->dialogBoxButtonEvent.Raise(0);
    ASSERT_TRUE(RunUntil([this] { return logs().Contains("Loading module WumbelinIsle"); }, 300)) << logs().Dump();
}

// Counts direct children of the audio controller whose object name contains the text, so a short
// name also counts longer names that include it.
int PuzzleTest::SoundsPlaying(const std::string& name) const {
    SecondaryAudioController* audio = SecondaryAudioController::Instance();
    if (!audio) return 0;
    int count = 0;
    for (Transform* t : audio->transform()->children())
        if (t->gameObject()->name.find(name) != std::string::npos) ++count;
    return count;
}

// Each record is JSON whose "data" is itself a string of JSON, hence two parses. An event_id of
// "7" with data {"reason":"quit","n":3} becomes event 7 with the pairs reason/quit and n/3.
LoggedRecords PuzzleTest::Records() const {
    static const std::string kPrefix = "Research record: ";
    LoggedRecords out;
    for (const auto& line : const_cast<PuzzleTest*>(this)->logs().lines()) {
        // Searching backwards from position 0 can match only at the start, so lines that merely
        // mention the prefix are passed over.
        if (line.text.rfind(kPrefix, 0) != 0) continue;
        const auto record = nlohmann::ordered_json::parse(line.text.substr(kPrefix.size()), nullptr, false);
        // Parsing is told not to throw, so a malformed line is skipped and simply lowers the
        // number of records.
        if (record.is_discarded()) continue;
        LoggedRecord r;
        r.event = std::stoi(record.value("event_id", "0"));
        const auto data = nlohmann::ordered_json::parse(record.value("data", "{}"), nullptr, false);
        // Strings are taken as they are because dump() would put quotes around them; other values
        // become their JSON text, such as true or 3.
        if (data.is_object())
            for (const auto& [k, v] : data.items()) r.data.emplace_back(k, v.is_string() ? v.get<std::string>() : v.dump());
        out.push_back(std::move(r));
    }
    return out;
}

// Keeps the log's order, so index 0 is the first record of this type. Each call parses the log
// afresh and so includes records written since the last one.
LoggedRecords PuzzleTest::Records(WBNLogEventType type) const {
    LoggedRecords out;
    for (auto& r : Records())
        if (r.event == static_cast<int>(type)) out.push_back(r);
    return out;
}

}  // namespace wbn::testing
