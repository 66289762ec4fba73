// The developer panels: the text overlay and its clearing at module loads, the log collector's
// two lists, and the log panel's trimming.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "shell/DebugText.h"
#include "shell/LogOutput.h"
#include "shell/LogPanelController.h"
#include "journey/map/MapController.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ShellTest;

namespace {

// Three developer tools are tested here: a collector that files log messages into two lists, a
// panel on the map that shows one list, and a text overlay. Messages either come through the
// engine's log or are handed to the collector directly, which gives a test full control of kind
// and trace. The panel reads from the collector and trims its lists when the text grows too long,
// so the panel's text and the list must agree afterwards. SetUp turns developer content on before
// the game starts and clears what starting it has logged; TearDown puts the option back.
class DebugPanelsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterJourneyMap();
        // The collector is made with the main scene only when developer content is on.
        debugBefore_ = ShellOptions::debugContent;
        ShellOptions::debugContent = true;
        StartGame();
        ASSERT_NE(LogOutput::Instance(), nullptr);
        LogOutput::Instance()->ClearAll();
    }
    void TearDown() override {
        // The option is static and would otherwise carry over into the tests that run after this
        // one in the same process.
        ShellOptions::debugContent = debugBefore_;
        ShellTest::TearDown();
    }
    void GoToMap() {
        shell().LoadModule(Module::Map);
        ASSERT_TRUE(RunUntil([this] { return Map() != nullptr && !shell().ModuleIsLoading(); }));
    }
    MapController* Map() { return dynamic_cast<MapController*>(shell().ActiveModule()); }
    LogOutput& Collector() { return *LogOutput::Instance(); }
    DebugText& Overlay() { return *DebugText::Instance(); }
    bool debugBefore_ = true;
};

// ---- The collector ----

struct FilingCase {
    const char* name;
    LogType type;
    std::string trace;
    // The list that must receive the entry; the other one must stay empty.
    LogPanelType list;
    // Without the line break that GetLogString adds after each entry.
    std::string entry;
};

void PrintTo(const FilingCase& c, std::ostream* os) { *os << c.name; }

class LogFiling : public DebugPanelsTest, public ::testing::WithParamInterface<FilingCase> {};

TEST_P(LogFiling, EachKindGoesToItsListWithItsTraceWhereItHasOne) {
    const FilingCase& c = GetParam();
    Collector().HandleLog("boom", c.trace, c.type);
    const LogPanelType other = c.list == LogPanelType::LOG ? LogPanelType::ERROR : LogPanelType::LOG;
    // An error "boom" with the trace "at a()" reads "boom", a line break, "at a()" and a final
    // line break; a warning keeps only "boom".
    EXPECT_EQ(Collector().GetLogString(c.list), c.entry + "\n");
    EXPECT_EQ(Collector().GetLogString(other), "");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LogFiling,
    ::testing::Values(FilingCase{"Message", LogType::Info, "at a()", LogPanelType::LOG, "boom"},
                      FilingCase{"WarningWithoutItsTrace", LogType::Warning, "at a()", LogPanelType::ERROR, "boom"},
                      FilingCase{"ErrorWithItsTrace", LogType::Error, "at a()", LogPanelType::ERROR, "boom\nat a()"},
                      FilingCase{"ExceptionWithItsTrace", LogType::Exception, "at b()", LogPanelType::ERROR,
                                 "boom\nat b()"},
                      FilingCase{"ErrorWithoutATrace", LogType::Error, "", LogPanelType::ERROR, "boom"},
                      FilingCase{"AssertWithoutItsTrace", LogType::Assert, "at c()", LogPanelType::ERROR, "boom"}),
    ::testing::PrintToStringParamName());

TEST_F(DebugPanelsTest, TheEnginesErrorsReachTheProblemsWithTheStackTheyWereWrittenFrom) {
    Collector().ClearAll();
    Log::Error("the ferry sank");
    const std::string problems = Collector().GetLogString(LogPanelType::ERROR);
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    ASSERT_EQ(problems.rfind("the ferry sank\n", 0), 0u) << problems;
    // The text of a stack depends on the build, so only its presence is checked: more than ten
    // further characters.
    EXPECT_GT(problems.size(), std::string("the ferry sank\n").size() + 10);  // the stack follows
}

TEST_F(DebugPanelsTest, TheCollectorHearsTheEngineLogOnlyWhileEnabled) {
    Log::Info("first");
    Log::Warning("careful");
    // A message sent while disabled is lost for good; enabling the collector again does not bring
    // "lost" back.
    Collector().SetEnabled(false);
    Log::Info("lost");
    Collector().SetEnabled(true);
    Log::Info("second");
    EXPECT_EQ(Collector().GetLogString(LogPanelType::LOG), "first\nsecond\n");
    EXPECT_EQ(Collector().GetLogString(LogPanelType::ERROR), "careful\n");
}

// ---- The log panel ----

struct TrimCase {
    const char* name;
    int entries;
    int length;  // characters of each entry; the joined text adds a line break to each
    // Entries of 99 characters take 100 with the line break. 200 of them make 20000 and are cut to
    // 156, or 15600; a 157th would make 15700 and costs one.
    int kept;
};

void PrintTo(const TrimCase& c, std::ostream* os) { *os << c.name; }

class LogTrimming : public DebugPanelsTest, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(LogTrimming, DropsTheOldestEntriesForGoodUntilTheTextFits) {
    const TrimCase& c = GetParam();
    GoToMap();
    LogPanelController* panel = Map()->_logPanel.get();
    Collector().ClearAll();
    for (int i = 0; i < c.entries; ++i) {
        // The number in front tells the entries apart, so the test can see which ones were
        // dropped.
        std::string entry = std::to_string(i) + ":";
        // Two-byte letters count as one character each.
        const int pad = c.length - static_cast<int>(entry.size());
        for (int k = 0; k < pad; ++k) entry += i % 2 ? "é" : "a";
        Collector().HandleLog(entry, "", LogType::Info);
    }
    // Trimming happens here and removes entries from the collector itself, not just from the shown
    // text.
    panel->UpdateText(LogPanelType::LOG);
    const auto& kept = Collector().Entries(LogPanelType::LOG);
    ASSERT_EQ(static_cast<int>(kept.size()), c.kept);
    // The huge entry and the empty list leave nothing, and front must not be called on an empty
    // list.
    if (c.kept > 0) {
        // With 200 entries and 156 kept, 44 are dropped from the old end, so the first one left
        // begins with "44:".
        EXPECT_EQ(kept.front().rfind(std::to_string(c.entries - c.kept) + ":", 0), 0u);
    }
    EXPECT_LE(LogPanelController::CountCharacters(panel->_logField->text), LogPanelController::MAX_CHARACTERS);
    EXPECT_EQ(panel->_logField->text, Collector().GetLogString(LogPanelType::LOG));
}

INSTANTIATE_TEST_SUITE_P(Sizes, LogTrimming,
                         ::testing::Values(TrimCase{"TwentyThousand", 200, 99, 156},
                                           TrimCase{"ExactlyTheLimitStays", 156, 99, 156},
                                           TrimCase{"OneOverDropsOne", 157, 99, 156},
                                           TrimCase{"OneHugeEntryGoesWhole", 1, 20000, 0},
                                           TrimCase{"Empty", 0, 10, 0}),
                         ::testing::PrintToStringParamName());

TEST_F(DebugPanelsTest, ThePanelShowsTheChosenListOrElseWhatItShowedLastTime) {
    GoToMap();
    LogPanelController* panel = Map()->_logPanel.get();
    Collector().ClearAll();
    Collector().HandleLog("hello", "", LogType::Info);
    Collector().HandleLog("oops", "", LogType::Error);
    panel->Show();
    EXPECT_EQ(panel->_logField->text, "hello\n");
    panel->OnLogTypeToggle(panel->_errorToggle->gameObject());
    EXPECT_EQ(panel->_logField->text, "oops\n");
    panel->Hide();
    // Both toggles are switched off without telling the panel, so no list is chosen when it opens
    // again.
    panel->_logToggle->SetIsOnWithoutNotify(false);
    panel->_errorToggle->SetIsOnWithoutNotify(false);
    Collector().HandleLog("later", "", LogType::Info);
    panel->Show();
    // "later" went to the other list, so seeing only "oops" proves that the panel fell back to the
    // errors it showed last.
    EXPECT_EQ(panel->_logField->text, "oops\n");
    // Clears both lists, although only the errors are on screen.
    panel->OnClear();
    EXPECT_EQ(panel->_logField->text, "");
    EXPECT_TRUE(Collector().Entries(LogPanelType::LOG).empty());
    EXPECT_TRUE(Collector().Entries(LogPanelType::ERROR).empty());
}

// ---- The text overlay ----

struct OverlayCase {
    const char* name;
    bool debug;
    // One number picks the call, so the same three writes can be tried with developer content on
    // and off.
    int action;  // 0 SetText, 1 AppendText, 2 ClearText
    std::string after;
};

void PrintTo(const OverlayCase& c, std::ostream* os) { *os << c.name; }

class OverlayWrites : public DebugPanelsTest, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(OverlayWrites, ChangeTheTextOnlyWhileDeveloperContentIsOn) {
    const OverlayCase& c = GetParam();
    // Must come before the status is set: with developer content off this write would be ignored
    // and there would be no text to keep.
    Overlay().SetText("rule: hair");
    dm().SetDebugStatus(c.debug);
    if (c.action == 0) Overlay().SetText("new");
    // Appending puts the new text on a line of its own, giving "rule: hair", a line break and
    // "more".
    if (c.action == 1) Overlay().AppendText("more");
    if (c.action == 2) Overlay().ClearText();
    EXPECT_EQ(Overlay().text(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Writes, OverlayWrites,
                         ::testing::Values(OverlayCase{"SetOn", true, 0, "new"},
                                           OverlayCase{"AppendOn", true, 1, "rule: hair\nmore"},
                                           OverlayCase{"ClearOn", true, 2, ""},
                                           OverlayCase{"SetOff", false, 0, "rule: hair"},
                                           OverlayCase{"AppendOff", false, 1, "rule: hair"},
                                           OverlayCase{"ClearOff", false, 2, "rule: hair"}),
                         ::testing::PrintToStringParamName());

TEST_F(DebugPanelsTest, EveryModuleLoadStartsWithAnEmptyOverlay) {
    Overlay().SetText("the solution");
    shell().LoadModule(Module::Ferryboat);
    // One frame is enough because the overlay is emptied when the load begins, without waiting for
    // the new module.
    RunFrames(1);
    EXPECT_EQ(Overlay().text(), "");
}

}  // namespace
