// The game's receiver for a hosting page, driven by a fake page in the game's
// main scene: the study version flag, automatic logins (and their repeat),
// content records handed to the shell's log hook, the level notice, the
// developer operations and texts that are not what a method reads.
#include <gtest/gtest.h>

#include "research/FakeHostingPage.h"
#include "research/PanelsFixture.h"
#include "shell/DataManager.h"
#include "shell/MainController.h"

namespace wbn::testing {
namespace {

// Every test runs on a started game: SetUp fetches the APIController instance, and a
// FakeHostingPage built around it plays the page's side. What a call did is then read back from
// the log lines, DataManager or the controller itself.
class HostingPageTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        StartGame();
        api = APIController::Instance();
        ASSERT_TRUE(api);
        DataManager::Instance()->ShowDebugContent = true;  // the log hook echoes its records
        // Starting the game may have logged lines of its own; they are dropped here so that the
        // counts and Records() begin with the test's calls.
        logs().Clear();
    }
    // The records the shell's log hook received since the last call.
    std::vector<std::string> Records() {
        std::vector<std::string> out;
        // The prefix "Research record: " is 17 characters long, so substr(17) leaves just the
        // record's text.
        for (auto& l : logs().lines())
            if (l.text.rfind("Research record: ", 0) == 0) out.push_back(l.text.substr(17));
        // This drops every log line, not just the records, so a test that checks another line must
        // do so before it calls Records().
        logs().Clear();
        return out;
    }
    APIController* api = nullptr;
};

TEST_F(HostingPageTest, OnlyTheEmbeddedVersionMarksTheStudyVersion) {
    FakeHostingPage page(*api);
    struct Case {
        const char* version;
        bool embedded;
    };
    // The second "embedded" shows that the flag comes back after "standalone" has cleared it, and
    // "Embedded" that letter case counts.
    for (const Case& c : {Case{"embedded", true}, Case{"standalone", false}, Case{"embedded", true}, Case{"", false},
                          Case{"Embedded", false}}) {
        page.SetVersion(c.version);
        EXPECT_EQ(DataManager::Instance()->isEmbeddedStudyVersion(), c.embedded) << c.version;
    }
}

TEST_F(HostingPageTest, AnAutomaticLoginIsToldAndAnEmptyOneRepeatsTheLast) {
    FakeHostingPage page(*api);
    std::vector<std::pair<std::string, std::string>> heard;
    page.AutoLoginAgain();
    EXPECT_EQ(logs().Count("doing auto login with"), 0) << "nothing to repeat yet";
    // The listener joins after the first repeat request, so heard holds the two logins that follow
    // it.
    api->onAutoLogin.Add([&](const std::string& u, const std::string& code) { heard.emplace_back(u, code); });
    page.AutoLogin({"kid-12", "ZX81"});
    page.AutoLoginAgain();
#ifdef NDEBUG
    // With NDEBUG defined the line carries a placeholder instead of the username, so the expected
    // text depends on the build.
    EXPECT_EQ(logs().Count("doing auto login with (a research user)"), 2);
#else
    EXPECT_EQ(logs().Count("doing auto login with kid-12"), 2);
#endif
    using Heard = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(heard, (Heard{{"kid-12", "ZX81"}, {"kid-12", "ZX81"}}));
    // A text that does not parse is logged as an error, reaches no listener and leaves the
    // credentials of the last good login in place.
    page.Send(&IHostingPageBridge::AutoLogin, "{not json");
    EXPECT_TRUE(logs().Contains(platform::LogType::Error, "AutoLogin: the hosting page's text is not a login"));
    EXPECT_EQ(heard.size(), 2u);
    ASSERT_TRUE(api->Credentials());
    EXPECT_EQ(api->Credentials()->username, "kid-12") << "a bad text changes nothing";
}

TEST_F(HostingPageTest, ContentCallsHandTheirRecordsToTheShellsHook) {
    FakeHostingPage page(*api);
    // The quotes in the title test the double escaping: "2" is written as \"2\" inside the data,
    // and as \\\"2\\\" once the data is itself a string in the record.
    const ContentData content{"7", "Shapes \"2\"", "https://tasks.example/7"};
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string record;
    };
    // Each record is the expected beginning of the logged one, and an empty one means that the
    // call must log no record. The start case looks no further than its event id, 13.
    const std::vector<Case> cases = {
        {"unlock", [&] { page.UnlockContent(content); },
         R"({"event_id":"12","level_time":"0","level":null,"data":"{\"contentId\":\"7\", \"title\":\"Shapes \\\"2\\\"\", \"url\":\"https://tasks.example/7\"}")"},
        {"start", [&] { page.StartContent(content); }, R"({"event_id":"13")"},
        {"end", [&] { page.EndContent(content); },
         R"({"event_id":"14","level_time":"0","level":null,"data":"{\"contentId\":\"7\"}")"},
        {"an empty end", [&] { page.Send(&IHostingPageBridge::EndContent, ""); }, ""},
        {"a start that is no JSON", [&] { page.Send(&IHostingPageBridge::StartContent, "[1,2]"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        const auto records = Records();
        if (c.record.empty()) {
            EXPECT_TRUE(records.empty());
            continue;
        }
        ASSERT_EQ(records.size(), 1u);
        // rfind with position 0 matches at the start alone, so whatever follows the expected part
        // goes unchecked.
        EXPECT_EQ(records[0].rfind(c.record, 0), 0u) << records[0];
    }
}

TEST_F(HostingPageTest, TheLevelNoticeAndTheDeveloperOperations) {
    api->StartLevel(Module::Ferryboat, 2);
    // The level string is built with -1 in place of a level; the level passed in, 2, follows after
    // the comma.
    EXPECT_TRUE(logs().Contains("StartLevel: " + WBNLogData::GenerateLevelString(Module::Ferryboat, -1) + ", 2"));
    logs().Clear();
    // The four operations together leave two records: the first holds a whole content entry, the
    // second has event id 14, the one EndContent writes in the test above.
    api->Test2();
    api->Test3();
    api->Test1();
    api->Test4();
    const auto records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NE(records[0].find(R"(\"contentId\":\"1\", \"title\":\"a title\", \"url\":\"a url\")"), std::string::npos);
    EXPECT_NE(records[1].find(R"("event_id":"14")"), std::string::npos);
    EXPECT_FALSE(MainController::Instance()->_traceHavenPausedForContent) << "pause and resume do nothing";
}

}  // namespace
}  // namespace wbn::testing
