// The research client's core: configuration checks, preconditions, the queue
// (one request in flight, order, pooling), login and logout state, the own
// answer handlers, and reaching the single instance.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "research/ResearchFixture.h"
#include "research/client/LogData.h"
#include "research/internal/Pool.h"
#include "research/internal/User.h"

namespace wbn::testing {
namespace {

using TraceHavenSDK::GameLogData;

using ClientCoreTest = ResearchTest;

TEST_F(ClientCoreTest, AnInvalidConfigurationDeactivatesTheClientForGood) {
    // Each case spoils one setting of a configuration that is otherwise valid, so a deactivation
    // can be put down to that setting alone.
    struct Case {
        const char* name;
        std::function<void(TraceHaven&)> configure;
    };
    const std::vector<Case> cases = {
        {"game id 0", [](TraceHaven& c) { c.m_servers[0].GameId = 0; }},
        {"empty version", [](TraceHaven& c) { c.m_servers[0].GameVersion = ""; }},
        {"server index past the list", [](TraceHaven& c) { c.m_activeServer = 1; }},
        {"negative server index", [](TraceHaven& c) { c.m_activeServer = -1; }},
        {"no servers", [](TraceHaven& c) { c.m_servers.clear(); }},
        {"plain http to another machine", [](TraceHaven& c) { c.m_servers[0].Url = "http://research.example/api"; }},
        {"another scheme", [](TraceHaven& c) { c.m_servers[0].Url = "ftp://127.0.0.1/api"; }},
        {"stub mode without a login stub",
         [](TraceHaven& c) {
             // Stub mode alone is not the fault being tested; it is the asset name, which leads to
             // no stub.
             c.SetStubbedServer(true);
             c.m_loginStubAsset = "TraceHaven/NoSuchStub";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same message is expected in every round, so one left over from the round before
        // would hide a case that failed to deactivate.
        logs().Clear();
        Start(c.configure);
        EXPECT_TRUE(client->Inactive());
        EXPECT_TRUE(logs().Contains(platform::LogType::Error, "[Trace Haven] Deactivated due to an invalid configuration"));
        EXPECT_GE(errorPanel->hides, 1);
        EXPECT_GE(loginPanel->hides, 1);
        Calls calls;
        client->Login("ana", kPassword, 4, calls.Success(), calls.Failure());
        client->GetGameData(calls.Success(), calls.Failure());
        // A deactivated client calls neither handler, not even the failure one, so there is no
        // callback to wait for. The frames give anything wrongly started a chance to show itself.
        RunFrames(20);
        EXPECT_EQ(calls.Total(), 0);
        EXPECT_EQ(service.Count(), 0);
        // The user name is not stored either, so a refused login leaves nothing behind for the
        // next start.
        EXPECT_FALSE(store().HasKey("TH_LastUsername"));
    }
}

TEST_F(ClientCoreTest, AValidConfigurationNamesItsServerAndHidesThePanels) {
    // Without an argument the fixture's own configuration is used as it stands, the one that the
    // invalid cases above alter.
    Start();
    EXPECT_FALSE(client->Inactive());
    EXPECT_TRUE(logs().Contains("[Trace Haven] Using server \"Loopback fake\""));
    EXPECT_EQ(errorPanel->hides, 1);
    EXPECT_EQ(logoutPanel->hides, 1);
    EXPECT_EQ(streams->hides, 1);
}

TEST_F(ClientCoreTest, OperationsThatNeedALoginAreRefusedWhileLoggedOut) {
    Start();
    // Handlers are passed to every operation, so each can be shown to report the refusal itself. A
    // new operation that needs a login belongs in this list.
    const std::vector<std::function<void(TraceHaven&, Calls&)>> operations = {
        [](TraceHaven& c, Calls& k) { c.Logout(k.Success(), k.Failure()); },
        [](TraceHaven& c, Calls& k) { c.TouchSession(k.Success(), k.Failure()); },
        [](TraceHaven& c, Calls& k) { c.GetGameData(k.Success(), k.Failure()); },
        [](TraceHaven& c, Calls& k) { c.SetGameData("{}", k.Success(), k.Failure()); },
        [](TraceHaven& c, Calls& k) { c.DeleteGameData(k.Success(), k.Failure()); },
        [](TraceHaven& c, Calls& k) { c.GetGameTeamData(3, k.Success(), k.Failure()); },
        [](TraceHaven& c, Calls& k) { c.SetGameTeamData(3, "{}", k.Success(), k.Failure()); },
        [](TraceHaven& c, Calls& k) { c.DeleteGameTeamData(3, k.Success(), k.Failure()); },
        [](TraceHaven& c, Calls& k) {
            GameLogData r;
            c.LogData(r, k.Success(), k.Failure());
        },
    };
    for (auto& op : operations) {
        Calls calls;
        op(*client, calls);
        // No frame has run since the call, so the refusal has to come at once, from within the
        // call, exactly once and without a success.
        EXPECT_EQ(calls.failures, std::vector<std::string>{"A recognised user must be logged in"});
        EXPECT_TRUE(calls.successes.empty());
    }
    // The frames come after all the calls, to show that a refused operation was not put in the
    // queue and sent later.
    RunFrames(10);
    EXPECT_EQ(service.Count(), 0);
}

TEST_F(ClientCoreTest, ALoginWaitsBehindTheRequestInFlightButNotBehindAQueuedOne) {
    Start();
    LogIn();
    // A stalled answer is held back by the service until ReleaseStalls, which keeps the request in
    // flight for as long as the test needs.
    service.Script("GET", "game_data", {Answer::Stall()});
    client->GetGameData();
    // Waiting until the service has the request matters: before that it could still count as
    // queued, and the login below would be refused. The request made by LogIn is not part of this
    // count.
    ASSERT_TRUE(RunUntilReal([&] { return service.Count() == 1; }));

    Calls accepted;
    client->Login("ana", kPassword, 4, accepted.Success(), accepted.Failure());
    // The length covers waiting requests only. The stalled one has left the queue, so the login is
    // the single entry, and it is what makes the next two attempts fail.
    EXPECT_EQ(client->QueueLength(), 1);
    Calls refused;
    client->Login("ana", kPassword, 4, refused.Success(), refused.Failure());
    client->PreLogin("ana", kPassword, refused.Success(), refused.Failure());
    EXPECT_EQ(refused.failures, (std::vector<std::string>{"The request queue is not empty", "The request queue is not empty"}));
    EXPECT_EQ(client->QueueLength(), 1);

    // The answer has to be ready before the stall ends, because the waiting login goes out as soon
    // as the first request is answered.
    service.Script("POST", "sessions", {LoginAnswer()});
    service.ReleaseStalls();
    ASSERT_TRUE(RunUntilReal([&] { return accepted.Total() == 1; }));
    EXPECT_EQ(accepted.successes, std::vector<std::string>{""});
}

TEST_F(ClientCoreTest, QueuedRequestsGoOutOneAtATimeInOrder) {
    Start();
    LogIn();
    service.Script("POST", "game_data", {Answer::Stall()});
    Calls first, second;
    client->SetGameData("{\"n\":1}", first.Success(), first.Failure());
    client->SetGameData("{\"n\":2}", second.Success(), second.Failure());
    ASSERT_TRUE(RunUntilReal([&] { return service.Count() == 1; }));
    // The second request is ready to go all this time. If the client sent it without waiting for
    // the first answer, these frames would bring the count to 2.
    RunFrames(30);
    EXPECT_EQ(service.Count(), 1) << "the second went out before the first was answered";
    service.ReleaseStalls();
    ASSERT_TRUE(RunUntilReal([&] { return second.Total() == 1; }));
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // The order is read from what the service received, not from the callbacks, so it shows how
    // the requests really went out.
    EXPECT_EQ(requests[0].Field("data"), "{\"n\":1}");
    EXPECT_EQ(requests[1].Field("data"), "{\"n\":2}");
    EXPECT_EQ(first.successes.size(), 1u);
    EXPECT_EQ(client->QueueLength(), 0);
}

TEST_F(ClientCoreTest, ASuccessfulLoginSetsTheSessionAndShowsWhoIsLoggedIn) {
    Start();
    service.Script("POST", "sessions", {LoginAnswer()});
    Calls calls;
    client->Login("ana", kPassword, 4, calls.Success(), calls.Failure());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls.successes, std::vector<std::string>{""});
    ASSERT_TRUE(client->LoggedIn());
    // The id, the team and the universal id come from the scripted login answer, while the user
    // name and group 4 stored below are those passed to Login.
    EXPECT_EQ(client->User()->Id(), 7);
    ASSERT_NE(client->User()->GetTeam(), nullptr);
    EXPECT_EQ(client->User()->GetTeam()->name, "Owls");
    EXPECT_TRUE(client->User()->HasGroup());
    EXPECT_EQ(logoutPanel->names, (std::vector<std::pair<std::string, std::string>>{{"ana", "Owls"}}));
    EXPECT_EQ(logoutPanel->shows, 1);
    EXPECT_EQ(streams->begins, 1);
    EXPECT_EQ(client->UniversalId(), "U-9");
    EXPECT_EQ(store().GetString("TH_LastUsername"), "ana");
    EXPECT_EQ(store().GetInt("TH_LastGroup"), 4);
}

TEST_F(ClientCoreTest, AVerificationHandsItsGroupsToTheLoginPanel) {
    Start();
    service.Script("POST", "sessions/prelogin",
                   {Answer::Ok(R"("groups":[{"id":3,"unique_id":"A7","name":"Class 2"},{"id":5,"unique_id":"B1","name":"Class 5"}])")});
    Calls calls;
    client->PreLogin("ana", kPassword, calls.Success(), calls.Failure());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls.successes, std::vector<std::string>{""});
    // The panel keeps one entry for each time it was handed groups. The outer size of 1 means it
    // was told once, and the inner list holds the two groups in the order of the answer.
    ASSERT_EQ(loginPanel->groups.size(), 1u);
    ASSERT_EQ(loginPanel->groups[0].size(), 2u);
    EXPECT_EQ(loginPanel->groups[0][1].unique_id, "B1");
    EXPECT_EQ(loginPanel->groups[0][1].name, "Class 5");
    // A verification only offers the groups; none has been chosen yet, so the remembered group
    // stays at 0.
    EXPECT_EQ(client->LastGroup(), 0);
}

TEST_F(ClientCoreTest, ALogoutEndsTheSessionAndDropsWhatWaitedBehindIt) {
    Start();
    LogIn();
    Calls logout, behind;
    client->Logout(logout.Success(), logout.Failure());
    // The user is still logged in at this moment, so the call is accepted and queued. Only when
    // the logout completes is it dropped, and its failure handler is told, so no caller waits for
    // ever.
    client->SetGameData("{}", behind.Success(), behind.Failure());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(logout.successes, std::vector<std::string>{""});
    EXPECT_EQ(behind.failures, std::vector<std::string>{TraceHaven::kRequestDropped});
    EXPECT_TRUE(behind.successes.empty());
    EXPECT_FALSE(client->LoggedIn());
    EXPECT_EQ(client->QueueLength(), 0);
    EXPECT_FALSE(client->RequestInFlight());
    EXPECT_EQ(client->LastUsername(), "ana");
    // The name and group survive a logout so that the next login can offer them. The password does
    // not: it is gone from the client and from the secret store.
    EXPECT_EQ(client->LastGroup(), 4);
    EXPECT_EQ(client->LastPassword(), "");
    EXPECT_FALSE(secrets->Lookup("TH_LastPassword"));
    EXPECT_EQ(streams->ends, 1);
    EXPECT_EQ(errorPanel->resets, 1);
    EXPECT_EQ(service.Count(), 1);  // the dropped request never went out
}

TEST_F(ClientCoreTest, TheOwnHandlersPassOnTheDataOfTheAnswer) {
    Start();
    LogIn();
    // The data is JSON text inside a JSON string. The handler removes one level of escaping and
    // passes on the inner text without parsing it.
    service.Script("GET", "game_data", {Answer::Ok(R"("data":"{\"level\":3}")")});
    // The two answers are used in turn: the first for team 3, the second for the call with -1,
    // which asks for all teams. The order of the calls below has to match.
    service.Script("GET", "game_team_data",
                   {Answer::Ok(R"("data":"team text","members":[{"id":1,"username":"bo"},{"id":2,"username":"cy"}])"),
                    Answer::Ok(R"("teams":[{"id":2,"data":"x"},{"id":3,"data":"y"}])")});
    service.Script("POST", "game_data", {Answer::Ok(R"("saved":true)")});
    Calls game, team, all, set;
    client->GetGameData(game.Success(), game.Failure());
    client->GetGameTeamData(3, team.Success(), team.Failure());
    client->GetGameTeamData(-1, all.Success(), all.Failure());
    client->SetGameData("{}", set.Success(), set.Failure());
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(RunUntilReal([&] { return set.Total() == 1; }));
    EXPECT_EQ(game.successes, std::vector<std::string>{"{\"level\":3}"});
    EXPECT_EQ(team.successes, std::vector<std::string>{"team text"});
    // The members in the team answer are not passed to the handler; they are stored in the team of
    // the logged-in user.
    ASSERT_EQ(client->User()->GetTeam()->members.size(), 2u);
    EXPECT_EQ(client->User()->GetTeam()->members[1].username, "cy");
    ASSERT_EQ(all.successes.size(), 1u);
    // For all teams the handler gets text that still has to be split up, and ParseTeamsData is the
    // function for that.
    const auto teams = TraceHaven::ParseTeamsData(all.successes[0]);
    ASSERT_EQ(teams.size(), 2u);
    EXPECT_EQ(teams[1].id, 3);
    EXPECT_EQ(teams[1].data, "y");
    EXPECT_NE(set.successes.at(0).find("\"saved\":true"), std::string::npos) << "the whole answer";
}

TEST_F(ClientCoreTest, GameLogRecordsAreNotSentWhileTheServiceDisablesLogging) {
    Start();
    // The `true` stands for a service that has switched logging off for this session.
    LogIn(0, true);
    Calls calls;
    GameLogData record;
    record.SetEventId(12);
    client->LogData(record, calls.Success(), calls.Failure());
    client->LogLSLData(record, calls.Success(), calls.Failure());
    RunFrames(30);
    EXPECT_EQ(service.Count(), 0);
    // The records are dropped silently. Neither handler runs, so a caller must not wait for one,
    // unlike when logged out, where the failure handler is called.
    EXPECT_EQ(calls.Total(), 0);
    EXPECT_EQ(client->LslDataCount(), 0);
}

TEST_F(ClientCoreTest, DeviceRecordsGoOutBesideTheQueueAndAreNeverAnswered) {
    Start();
    LogIn();
    service.Script("GET", "game_data", {Answer::Stall()});
    client->GetGameData();
    Calls calls;
    GameLogData record;
    client->LogLSLData(record, calls.Success(), calls.Failure());
    // The first request is still stalled when the second arrives, so the device record cannot have
    // waited in the queue for its turn.
    ASSERT_TRUE(RunUntilReal([&] { return service.Count() == 2; }));
    EXPECT_EQ(client->LslDataCount(), 1);
    EXPECT_EQ(client->QueueLength(), 0);
    service.ReleaseStalls();
    ASSERT_TRUE(Settle());
    // By now both requests have been answered. The extra frames show that the handlers passed to
    // LogLSLData stay unused even then.
    RunFrames(10);
    EXPECT_EQ(calls.Total(), 0);
}

TEST_F(ClientCoreTest, TheSingleInstanceIsTheScenesClientOrANewOne) {
    // No client has been started yet, so asking for the instance creates one, on an object named
    // after the class.
    EXPECT_EQ(TraceHaven::Instance()->gameObject()->name, "wbn::TraceHavenSDK::TraceHaven (Singleton)");
    RunFrames(1);
    Start();
    // Once the fixture has started its client, the single instance is that one and no longer the
    // one made above.
    EXPECT_EQ(TraceHaven::Instance(), client);
    EXPECT_TRUE(TraceHaven::HasInstance());
}

TEST_F(ClientCoreTest, TheHostingPageBridgesAreChildrenThatDoNothingAndAreNeverActive) {
    Start();
    auto* embedded = client->transform()->Find("EmbeddedAPI");
    auto* playback = client->transform()->Find("PlaybackAPI");
    ASSERT_TRUE(embedded && playback);
    ASSERT_TRUE(client->EmbeddedAPI() && client->PlaybackAPI());
    EXPECT_FALSE(client->EmbeddedAPI()->Active());
    EXPECT_FALSE(client->PlaybackAPI()->Active());
    LogIn();
    // These calls are made while logged in, so the silence that follows comes from the bridges
    // being inactive and not from a missing login.
    client->NotifyStartLevel("06", 2);
    client->NotifyEndLevel();
    client->NotifyGameReady();
    client->SyncTimestamp(12.5, 3);
    RunFrames(5);
    EXPECT_EQ(service.Count(), 0);
    EXPECT_TRUE(client->LoggedIn());
}

TEST(PoolTest, HandsOutTheLastReturnedAndKeepsNoMoreThanItsCapacity) {
    using TraceHavenSDK::Internal::Pool;
    // Only negative capacities are tried, -1 being the nearest to the limit. The block after it
    // repeats the failure to look at the message, which has to name the capacity.
    EXPECT_THROW(Pool<int>(-1), std::invalid_argument);
    try {
        Pool<int> bad(-5);
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("capacity"), std::string::npos);
    }
    Pool<int> pool(2);
    // An empty pool answers with null instead of making an object, so the caller has to create one
    // itself.
    EXPECT_EQ(pool.Take(), nullptr);
    pool.Return(std::make_unique<int>(1));
    pool.Return(std::make_unique<int>(2));
    pool.Return(std::make_unique<int>(3));  // dropped
    EXPECT_EQ(pool.Count(), 2);
    // The last one returned comes out first, and the 3 never got in because the pool already held
    // two. Take hands over ownership, so after 2 and 1 the pool is empty again.
    EXPECT_EQ(*pool.Take(), 2);
    EXPECT_EQ(*pool.Take(), 1);
    EXPECT_EQ(pool.Take(), nullptr);
}

}  // namespace
}  // namespace wbn::testing
