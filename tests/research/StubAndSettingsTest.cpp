// The offline stub (answers made from the stub's login answer and the settings
// store, in the service's shapes) and the research settings (read from their
// data asset; stub mode only from the developer's switch).
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/object/Resources.h"
#include "research/ResearchFixture.h"
#include "research/client/TraceHavenSettings.h"
#include "research/internal/User.h"

namespace wbn::testing {
namespace {

// Found from this source file's own path, so the source tree must be there when the test runs; a
// relative path would depend on the working directory.
const std::string kFixtures = (std::filesystem::path(__FILE__).parent_path() / "fixtures").string();

// Tests of the client with its stubbed server switched on, where answers are made on this machine
// and no request should reach the fake service.
class StubTest : public ResearchTest {
protected:
    // The asset name is looked up under the current resource root, so a test that names a fixture
    // stub must create its FixtureAssets first.
    void StartStub(const char* loginStub = "TraceHaven/LoginStub") {
        Start([&](TraceHaven& c) {
            c.SetStubbedServer(true);
            c.m_loginStubAsset = loginStub;
        });
    }
    // Calls `op` with fresh handlers and runs frames until it has its outcome.
    Calls Run(const std::function<void(TraceHaven&, Calls&)>& op) {
        // The outcome arrives in a later frame, not inside `op`, so frames must run before the
        // handlers' records mean anything. If none comes, the result is empty and a comparison
        // with an expected success fails.
        Calls calls;
        op(*client, calls);
        RunUntil([&] { return calls.Total() > 0; }, 10);
        return calls;
    }
};

// Fixture assets beside the shipped ones for the length of a test.
class FixtureAssets {
public:
    // The cache is cleared after the root changes; otherwise an asset already loaded under the
    // same name could come from the old root.
    FixtureAssets() : old_(platform::Resources::Root()) {
        platform::Resources::SetRoot(kFixtures);
        platform::Resources::ClearCache();
    }
    // Puts the root back and clears the cache again, so fixture assets don't leak into later
    // tests. As a destructor it also runs when an ASSERT leaves the test early.
    ~FixtureAssets() {
        platform::Resources::SetRoot(old_);
        platform::Resources::ClearCache();
    }

private:
    // Kept as a copy, because the root it came from is changed right afterwards.
    std::string old_;
};

// The typed name and password are ignored in favour of the stub's. None of it may be stored, or it
// would turn up as the remembered login of a later session with the real service.
TEST_F(StubTest, LogsInOnThisMachineWithoutStoringTheStubsCredentials) {
    StartStub();
    EXPECT_TRUE(logs().Contains(platform::LogType::Warning, "Stub mode"));
    Calls login = Run([](TraceHaven& c, Calls& k) { c.Login("typed", "typed pw", 2, k.Success(), k.Failure()); });
    // Exactly one success, carrying an empty text.
    EXPECT_EQ(login.successes, std::vector<std::string>{""});
    ASSERT_TRUE(client->LoggedIn());
    EXPECT_EQ(client->User()->Name(), "mvridigorhd");
    EXPECT_EQ(client->LastUsername(), "mvridigorhd");
    EXPECT_EQ(client->LastPassword(), "mockflowerkites");
    EXPECT_FALSE(store().HasKey("TH_LastUsername"));
    EXPECT_FALSE(store().HasKey("TH_LastGroup"));
    EXPECT_FALSE(store().HasKey("TH_UniversalId"));
    EXPECT_FALSE(secrets->Lookup("TH_LastPassword"));
    // Nothing went over the wire, not even for the login.
    EXPECT_EQ(service.Count(), 0);
}

// The typed \"x\" and \"y\" must not show up; the values set on the client win.
TEST_F(StubTest, TheStubsUserNameAndPasswordAreSettings) {
    Start([](TraceHaven& c) {
        c.SetStubbedServer(true);
        c.m_stubUsername = "dev";
        c.m_stubPassword = "devpass";
    });
    Run([](TraceHaven& c, Calls& k) { c.Login("x", "y", 1, k.Success(), k.Failure()); });
    EXPECT_EQ(client->LastUsername(), "dev");
    EXPECT_EQ(client->LastPassword(), "devpass");
}

// Walks through reading before any write, writing, reading back and deleting, with a look at the
// settings store in between.
TEST_F(StubTest, GameDataComesBackAsItWasSet) {
    StartStub();
    Run([](TraceHaven& c, Calls& k) { c.Login("a", "b", 1, k.Success(), k.Failure()); });
    // Data never set reads as an empty JSON object, not as a failure.
    EXPECT_EQ(Run([](TraceHaven& c, Calls& k) { c.GetGameData(k.Success(), k.Failure()); }).successes,
              std::vector<std::string>{"{}"});
    Run([](TraceHaven& c, Calls& k) { c.SetGameData("{\"a\":1}", k.Success(), k.Failure()); });
    EXPECT_EQ(store().GetString("TH_StubbedGameData1"), "{\"a\":1}");
    EXPECT_EQ(Run([](TraceHaven& c, Calls& k) { c.GetGameData(k.Success(), k.Failure()); }).successes,
              std::vector<std::string>{"{\"a\":1}"});
    Run([](TraceHaven& c, Calls& k) { c.DeleteGameData(k.Success(), k.Failure()); });
    // Deleting removes the key itself; it doesn't leave an empty object behind.
    EXPECT_FALSE(store().HasKey("TH_StubbedGameData1"));
}

// The user's team here is 3, but the write asks for team 7. The data lands under 3, so reading 7
// gives an empty object and reading 3 gives the flag back.
TEST_F(StubTest, TeamDataIsKeptUnderTheUsersOwnTeamAndListedInTheServicesShape) {
    FixtureAssets fixtures;
    StartStub("TraceHaven/TwoTeamsStub");
    Run([](TraceHaven& c, Calls& k) { c.Login("a", "b", 1, k.Success(), k.Failure()); });
    Run([](TraceHaven& c, Calls& k) { c.SetGameTeamData(7, "{\"flag\":true}", k.Success(), k.Failure()); });
    EXPECT_EQ(store().GetString("TH_StubbedTeamData3"), "{\"flag\":true}") << "the caller's value, not the request";
    EXPECT_EQ(Run([](TraceHaven& c, Calls& k) { c.GetGameTeamData(7, k.Success(), k.Failure()); }).successes,
              std::vector<std::string>{"{}"});
    EXPECT_EQ(Run([](TraceHaven& c, Calls& k) { c.GetGameTeamData(3, k.Success(), k.Failure()); }).successes,
              std::vector<std::string>{"{\"flag\":true}"});
    // A negative id asks for all teams. The list keeps 8 before 3, so it isn't sorted by id, and a
    // team without data is listed with \"{}\".
    const Calls all = Run([](TraceHaven& c, Calls& k) { c.GetGameTeamData(-1, k.Success(), k.Failure()); });
    // Must stop the test here, since the lines below read the first success.
    ASSERT_EQ(all.successes.size(), 1u);
    // Each team's data is a JSON text inside a JSON string, hence the escaped quotes;
    // ParseTeamsData takes that layer off again, as the last check shows.
    EXPECT_EQ(all.successes[0], R"({"teams":[{"id":8,"data":"{}"},{"id":3,"data":"{\"flag\":true}"}]})");
    const auto teams = TraceHaven::ParseTeamsData(all.successes[0]);
    ASSERT_EQ(teams.size(), 2u);
    EXPECT_EQ(teams[0].id, 8);
    EXPECT_EQ(teams[1].data, "{\"flag\":true}");
}

// The login must not be answered inside the call itself, so callers can rely on their handlers
// running later, as with the real service.
TEST_F(StubTest, AnswersComeAtTheEndOfTheFrameAndNeverStartTheInactivityClock) {
    FixtureAssets fixtures;
    StartStub("TraceHaven/TwoTeamsStub");
    Calls login;
    int warnings = 0;
    client->onInactivityWarning.Add([&] { ++warnings; });
    client->Login("a", "b", 1, login.Success(), login.Failure());
    // Zero straight after the call and one after a single frame pins down when the answer comes.
    EXPECT_EQ(login.Total(), 0);
    RunFrames(1);
    EXPECT_EQ(login.Total(), 1);
    // A million seconds is more than eleven days, far past the ten-minute limits used elsewhere.
    // Neither a warning nor an expiry may follow.
    clock->Advance(1e6);
    RunFrames(2);
    EXPECT_EQ(warnings, 0);
    EXPECT_TRUE(errorPanel->shown.empty());
    EXPECT_TRUE(client->LoggedIn());
}

// A stub asset that can't serve as a login answer turns the client off with an error in the log,
// instead of leaving it to fail at the first login.
TEST_F(StubTest, ALoginStubThatIsNotALoginAnswerDeactivatesTheClient) {
    FixtureAssets fixtures;
    StartStub("TraceHaven/NotAnObject");
    EXPECT_TRUE(client->Inactive());
    EXPECT_TRUE(logs().Contains(platform::LogType::Error, "Stubbed server requires a login stub to be provided"));
}

// Loads a fixture asset that holds good values, a refused `stubbedServer` and a `timeoutSeconds`
// of the wrong type, and checks that the bad ones are reported and the rest still applied.
TEST_F(ResearchTest, TheSettingsAssetConfiguresTheClientButCannotTurnOnStubMode) {
    FixtureAssets fixtures;
    // Clears the developer's switch for this test, so a value set in the shell that runs the tests
    // can't turn stub mode on.
    ScopedEnv noStub("WBN_RESEARCH_STUB", std::nullopt);
    LoadScene("Settings", [&](platform::Scene&) {
        client = platform::GameObject::Create("TraceHaven")->AddComponent<TraceHaven>();
        // The settings go in straight after the component is added, inside the scene callback, so
        // the client has them once the scene is loaded.
        TraceHavenSDK::LoadTraceHavenSettings(*client, "TraceHaven/TestSettings");
    });
    EXPECT_FALSE(client->StubbedServer());
    EXPECT_TRUE(logs().Contains(platform::LogType::Warning, "\"stubbedServer\" is left out"));
    EXPECT_TRUE(logs().Contains(platform::LogType::Warning, "\"timeoutSeconds\" is not a number"));
    ASSERT_EQ(client->m_servers.size(), 2u);
    EXPECT_EQ(client->Server().Name, "Study");
    EXPECT_EQ(client->Server().GameId, 4);
    EXPECT_FALSE(client->m_storePassword);
    EXPECT_EQ(client->m_inactivityWarningSecondsLeft, 90);
    EXPECT_EQ(client->m_connectTimeoutSeconds, 4);
    // The asset's timeout was refused, so this is the value the client had before loading.
    EXPECT_EQ(client->m_timeoutSeconds, 30);
    EXPECT_EQ(client->m_stubUsername, "dev");
    EXPECT_EQ(client->ErrorMessages.at(TraceHavenSDK::ErrorCodes::AssessmentSequenceIncomplete),
              "You need to complete your task sets at tasks.example before you can play.");
    EXPECT_TRUE(logs().Contains("[Trace Haven] Using server \"Study\""));
}

// Uses the shipped asset, which doesn't turn stub mode on by itself; the variable alone makes the
// difference.
TEST_F(ResearchTest, StubModeIsTheDevelopersSwitchInTheEnvironment) {
    ScopedEnv stub("WBN_RESEARCH_STUB", "1");
    LoadScene("Settings", [&](platform::Scene&) {
        client = platform::GameObject::Create("TraceHaven")->AddComponent<TraceHaven>();
        TraceHavenSDK::LoadTraceHavenSettings(*client);
    });
    EXPECT_TRUE(client->StubbedServer());
    // Stub mode needs no server address, while the same asset without the switch or an address
    // leaves the client off.
    EXPECT_FALSE(client->Inactive());
}

// Both variables are unset, leaving the shipped asset as the only source. A missing address is a
// normal state, so it is reported at Info and nothing may appear at Error.
TEST_F(ResearchTest, TheShippedSettingsGiveNoServerAddressSoTheClientSaysOnceAtInfoThatItIsOff) {
    ScopedEnv noStub("WBN_RESEARCH_STUB", std::nullopt);
    ScopedEnv noServer("WBN_RESEARCH_SERVER", std::nullopt);
    LoadScene("Settings", [&](platform::Scene&) {
        client = platform::GameObject::Create("TraceHaven")->AddComponent<TraceHaven>();
        TraceHavenSDK::LoadTraceHavenSettings(*client);
    });
    EXPECT_TRUE(client->m_storePassword);
    EXPECT_TRUE(client->Inactive());
    EXPECT_TRUE(logs().Contains(platform::LogType::Info,
                                "The server \"Research service\" has no address, so the research client is off"));
    // The shipped configuration is not a fault: nothing at Error level.
    for (const auto& line : logs().lines())
        EXPECT_NE(line.type, platform::LogType::Error) << line.text;
}

// Loads the shipped asset once per address. Plain http is accepted for this machine only; any
// other host needs https.
TEST_F(ResearchTest, TheServerAddressFromTheEnvironmentGoesIntoTheActiveEntryAndIsCheckedThere) {
    struct Case {
        const char* name;
        std::string url;
        bool active;
    };
    const std::vector<Case> cases = {
        {"the loopback fake", service.BaseUrl(), true},
        {"https elsewhere", "https://research.example/api", true},
        {"plain http elsewhere", "http://research.example/api", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv noStub("WBN_RESEARCH_STUB", std::nullopt);
        // Lives for one round of the loop, so each case sees only its own address.
        ScopedEnv server("WBN_RESEARCH_SERVER", c.url);
        logs().Clear();
        LoadScene("Settings", [&](platform::Scene&) {
            client = platform::GameObject::Create("TraceHaven")->AddComponent<TraceHaven>();
            TraceHavenSDK::LoadTraceHavenSettings(*client);
        });
        // The address is taken over even when it is then refused, and the log line below is
        // written in both cases; only the client's active state differs.
        EXPECT_EQ(client->m_servers.at(0).Url, c.url);
        EXPECT_EQ(client->Inactive(), !c.active);
        EXPECT_TRUE(logs().Contains("[Trace Haven] The research server's address comes from WBN_RESEARCH_SERVER"));
    }
}

}  // namespace
}  // namespace wbn::testing
