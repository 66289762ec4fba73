// How the research client ends a request that fails: every error code of the
// service, HTTP errors, unreadable answers and broken connections, each with
// one outcome for the caller, the error panel's style and text, and what stays
// in the queue; retry and abort.
#include <gtest/gtest.h>

#include "research/ResearchFixture.h"
#include "research/client/ErrorCodes.h"

namespace wbn::testing {
namespace {

using TraceHavenSDK::ErrorClass;

// Sends requests from the client to the loopback service, makes them fail, and checks what the
// caller, the error panel, the queue and the log each see. A test starts the client, usually logs
// in, scripts the answers, sends through a Calls recorder and then lets Settle run things out. A
// logged-in request that fails recoverably stays queued, its caller untold, until
// RetryFailedRequest or AbortSession decides; a fatal one fails at once. A login has no session to
// fall back on, so its failure goes straight to the caller. Scripts are set before the request
// they answer, since an unscripted call is answered with success.
const std::string kUnreachable = "Unable to connect to the Trace Haven server.\nPlease check your internet connection.";
const std::string kSlow = "Communications with Trace Haven are taking too long.\nPlease check your internet connection.";
const std::string kExpired = "Your session has expired. Please log in again.";

// Recoverable means two things here: a logged-in request is held for retry behind the panel, while
// a login simply fails without a panel.
enum class Ends { Success, Recoverable, Fatal };

class ErrorsTest : public ResearchTest {
protected:
    // Reads the client's own table, so the text reflects how that client was configured. It is
    // asked only for codes whose message comes from the table; rows such as 99 use the service's
    // text and never get here.
    std::string TableText(int code) { return client->ErrorMessages.at(static_cast<TraceHavenSDK::ErrorCodes>(code)); }
};

TEST_F(ErrorsTest, EveryErrorCodeOfALoggedInRequestEndsAsItsClassSays) {
    struct Case {
        int code;
        Ends ends;
        bool serviceText;  // the message is the service's own text
    };
    // Runs through -2 to 17 without 0, which means success, and adds 99 and -7 from outside that
    // range. Those two must behave like 12 and 17: recoverable, with the service's own text in the
    // log.
    const std::vector<Case> cases = {
        {-2, Ends::Recoverable, true}, {-1, Ends::Recoverable, true}, {1, Ends::Fatal, false},
        {2, Ends::Fatal, false},       {3, Ends::Fatal, false},       {4, Ends::Recoverable, false},
        {5, Ends::Recoverable, false}, {6, Ends::Fatal, false},       {7, Ends::Fatal, false},
        {8, Ends::Fatal, false},       {9, Ends::Recoverable, false}, {10, Ends::Recoverable, false},
        {11, Ends::Fatal, false},      {12, Ends::Recoverable, true}, {13, Ends::Recoverable, false},
        {14, Ends::Recoverable, false}, {15, Ends::Fatal, false},     {16, Ends::Fatal, false},
        {17, Ends::Recoverable, true}, {99, Ends::Recoverable, true}, {-7, Ends::Recoverable, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("error_code " + std::to_string(c.code));
        logs().Clear();
        Start();
        LogIn();
        // The first answer fails the request and the second serves the retry, so "after" can only
        // reach the caller through a second send. Fatal rows leave it unused. Scripting again in
        // each round also sets the call counter back to the first answer.
        service.Script("GET", "game_data", {Answer::Envelope(c.code, "service says x"), Answer::Ok(R"("data":"after")")});
        Calls calls;
        client->GetGameData(calls.Success(), calls.Failure());
        ASSERT_TRUE(Settle());
        if (c.ends == Ends::Fatal) {
            const std::string text = TableText(c.code);
            EXPECT_EQ(calls.failures, std::vector<std::string>{text});
            EXPECT_TRUE(calls.successes.empty());
            ASSERT_FALSE(errorPanel->shown.empty());
            EXPECT_EQ(errorPanel->shown.back().style, ErrorPanelStyle::Fatal);
            EXPECT_EQ(errorPanel->shown.back().message, text);
            // The failed request itself has left the queue, so there is nothing to retry.
            EXPECT_EQ(client->QueueLength(), 0);
            EXPECT_TRUE(client->LoggedIn()) << "a fatal error leaves the session to the panel's OK";
            EXPECT_TRUE(logs().Contains("[Trace Haven] Fatal error: " + text + " [code " +
                                        TraceHavenSDK::ErrorCodeName(c.code) + "]"));
        } else {
            const std::string message = c.serviceText ? "service says x" : TableText(c.code);
            EXPECT_EQ(calls.Total(), 0) << "told only once the retry has its answer";
            ASSERT_FALSE(errorPanel->shown.empty());
            EXPECT_EQ(errorPanel->shown.back().style, ErrorPanelStyle::RetryAbort);
            // The panel shows the general connection text, whatever the code was; the specific
            // message goes to the log, checked below.
            EXPECT_EQ(errorPanel->shown.back().message, TraceHaven::ConnectionError);
            // The one entry is the failed request itself, kept so that the retry can send it
            // again.
            EXPECT_EQ(client->QueueLength(), 1);
            EXPECT_TRUE(logs().Contains(platform::LogType::Error, "[Trace Haven] Recoverable error: " + message));
            client->RetryFailedRequest();
            ASSERT_TRUE(Settle());
            EXPECT_EQ(calls.successes, std::vector<std::string>{"after"});
            EXPECT_TRUE(calls.failures.empty());
            EXPECT_FALSE(errorPanel->visible);
            // The failed send and its retry; the login does not count.
            EXPECT_EQ(service.Count(), 2);
            EXPECT_EQ(client->QueueLength(), 0);
        }
    }
}

TEST_F(ErrorsTest, TheAssessmentTextNamesTheResearchSite) {
    Start([](TraceHaven& c) { c.m_researchSite = "tasks.example.org"; });
    EXPECT_EQ(TableText(13), "You need to complete your task sets at tasks.example.org before you can play.");
    // Codes 13 and 14 share one text, so both carry the configured site.
    EXPECT_EQ(TableText(14), TableText(13));
}

// Each row starts a new client, logs in once and expects exactly one callback, whether the fault
// lies in the envelope, the HTTP status, the body or the connection.
TEST_F(ErrorsTest, ALoginEndsOnceForEveryKindOfAnswerOrBrokenConnection) {
    struct Case {
        const char* name;
        std::function<void(TraceHaven&)> configure;  // points the server elsewhere
        Answer answer;
        Ends ends;
        std::string message;
    };
    // Both listeners and refusedUrl are captured by reference in the rows below, so they must
    // outlive the loop that runs them.
    RawListener reset(RawListener::Mode::Reset);
    RawListener silent(RawListener::Mode::Silent);
    const std::string refusedUrl = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/api";
    // The rows fix which sign wins. An error code in an envelope beats the HTTP status, so a 500
    // with code 4 still says "Invalid login.", but code 0 cannot turn a 500 into success. An
    // unreadable body is fatal under status 200 and recoverable under 404 or 500, with the same
    // text. An empty object under 200 counts as success, as it names no error.
    const std::vector<Case> cases = {
        {"invalid login", {}, Answer::Envelope(4), Ends::Recoverable, "Invalid login."},
        {"not registered", {}, Answer::Envelope(5), Ends::Recoverable, "Your account is not registered for this game."},
        {"login failed", {}, Answer::Envelope(6), Ends::Fatal, "An unexpected error has occurred."},
        {"500 with an envelope", {}, Answer::Envelope(4, "", "", 500), Ends::Recoverable, "Invalid login."},
        {"500 whose envelope claims success", {}, Answer::Envelope(0, "", R"("api_key":"K","user_id":7)", 500),
         Ends::Recoverable, kUnreachable},
        {"500 without an envelope", {}, Answer::Raw(500, "Internal Server Error"), Ends::Recoverable, kUnreachable},
        {"404 with an empty body", {}, Answer::Raw(404, ""), Ends::Recoverable, kUnreachable},
        {"an empty body", {}, Answer::Raw(200, ""), Ends::Fatal, kUnreachable},
        {"an unreadable body", {}, Answer::Raw(200, "<html>busy</html>"), Ends::Fatal, kUnreachable},
        {"JSON that is not an object", {}, Answer::Raw(200, "[1,2]"), Ends::Fatal, kUnreachable},
        {"an empty object", {}, Answer::Raw(200, "{}"), Ends::Success, ""},
        {"a refused connection", [&](TraceHaven& c) { c.m_servers[0].Url = refusedUrl; }, Answer::Ok(),
         Ends::Recoverable, kUnreachable},
        {"a reset connection", [&](TraceHaven& c) { c.m_servers[0].Url = reset.BaseUrl(); }, Answer::Ok(),
         Ends::Recoverable, kUnreachable},
        {"a stall", [&](TraceHaven& c) {
             c.m_servers[0].Url = silent.BaseUrl();
             // The silent listener accepts and never answers, so only the client's own timeout
             // ends the request; a short one keeps the test quick and yields the "too long" text.
             c.m_timeoutSeconds = 0.3;
         },
         Answer::Ok(), Ends::Recoverable, kSlow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs().Clear();
        Start(c.configure);
        // Rows that point the client at another address never reach this script.
        service.Script("POST", "sessions", {c.answer});
        Calls calls;
        client->Login("ana", kPassword, 4, calls.Success(), calls.Failure());
        ASSERT_TRUE(Settle());
        EXPECT_EQ(calls.Total(), 1);
        EXPECT_EQ(client->QueueLength(), 0);
        EXPECT_FALSE(client->RequestInFlight());
        if (c.ends == Ends::Success) {
            // The empty object carries no data, so the success callback gets an empty text.
            EXPECT_EQ(calls.successes, std::vector<std::string>{""});
            EXPECT_TRUE(client->LoggedIn());
            continue;
        }
        EXPECT_EQ(calls.failures, std::vector<std::string>{c.message});
        EXPECT_FALSE(client->LoggedIn());
        EXPECT_EQ(client->LastPassword(), "") << "a failed login forgets the password";
        if (c.ends == Ends::Fatal) {
            ASSERT_FALSE(errorPanel->shown.empty());
            EXPECT_EQ(errorPanel->shown.back().style, ErrorPanelStyle::Fatal);
            EXPECT_EQ(errorPanel->shown.back().message, c.message);
        } else {
            EXPECT_TRUE(errorPanel->shown.empty()) << "a logged-out request is not offered for retry";
        }
    }
}

TEST_F(ErrorsTest, ATransportErrorIsLoggedWithTheTransportsText) {
    Start([](TraceHaven& c) { c.m_servers[0].Url = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/api"; });
    // Sent without callbacks, so the outcome is read from the log: one line for the transport
    // error and one for the failed operation with the text meant for the user.
    client->PreLogin("ana", kPassword);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(logs().Contains(platform::LogType::Error, "[Trace Haven] WWW Error: "));
    EXPECT_TRUE(logs().Contains(platform::LogType::Error, "[Trace Haven] PreLogin failure: " + kUnreachable));
}

TEST_F(ErrorsTest, AnAbortAfterAFailedRequestTellsItsCallerOnceAndEndsTheSession) {
    Start();
    LogIn();
    service.Script("GET", "game_data", {Answer::Raw(500, "down")});
    Calls calls;
    int aborted = 0;
    client->onSessionAborted.Add([&] {
        // Counts calls, so a second notification would show up as 2 below.
        ++aborted;
        EXPECT_FALSE(client->LoggedIn()) << "the session is reset before listeners hear of the abort";
    });
    client->GetGameData(calls.Success(), calls.Failure());
    ASSERT_TRUE(Settle());
    ASSERT_EQ(client->QueueLength(), 1);
    // The caller has heard nothing so far; the abort is what delivers the held failure, with the
    // text of the original error.
    client->AbortSession();
    EXPECT_EQ(calls.failures, std::vector<std::string>{kUnreachable});
    EXPECT_TRUE(calls.successes.empty());
    EXPECT_EQ(aborted, 1);
    EXPECT_EQ(client->QueueLength(), 0);
    EXPECT_FALSE(errorPanel->visible);
    EXPECT_EQ(streams->ends, 1);
    // Further frames give a late second callback the chance to show itself.
    RunFrames(10);
    EXPECT_EQ(calls.Total(), 1);
}

TEST_F(ErrorsTest, ARetrySendsTheSameRequestAgainAndEndsItOnce) {
    Start();
    LogIn();
    // Two failures, then success. The "{}" under status 500 still fails, though the same body
    // under 200 would pass.
    service.Script("GET", "game_team_data", {Answer::Raw(503, ""), Answer::Raw(500, "{}"), Answer::Ok(R"("data":"t")")});
    Calls calls;
    client->GetGameTeamData(3, calls.Success(), calls.Failure());
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_TRUE(Settle());
        // Each failure shows the panel once more: one showing after the first answer, two after
        // the second.
        EXPECT_EQ(errorPanel->shown.size(), static_cast<std::size_t>(attempt + 1));
        client->RetryFailedRequest();
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls.successes, std::vector<std::string>{"t"});
    EXPECT_TRUE(calls.failures.empty());
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].query, requests[2].query);
    // Field finds no form fields on a GET and so reads the decoded query, proving that the team id
    // survived both retries.
    EXPECT_EQ(requests[2].Field("data"), R"({"team_id":3})");
}

TEST_F(ErrorsTest, AFatalErrorLeavesTheWaitingRequestsWaiting) {
    Start();
    LogIn();
    Answer expired = Answer::Envelope(8);
    // The stall keeps the first request in flight until the other two are queued behind it.
    expired.stall = true;
    // The service matches PATCH by the request's "_method" form field, not by the HTTP method.
    service.Script("PATCH", "sessions", {expired});
    Calls touch, set, get;
    client->TouchSession(touch.Success(), touch.Failure());
    client->SetGameData("{}", set.Success(), set.Failure());
    client->GetGameData(get.Success(), get.Failure());
    service.ReleaseStalls();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(touch.failures, std::vector<std::string>{kExpired});
    ASSERT_FALSE(errorPanel->shown.empty());
    EXPECT_EQ(errorPanel->shown.back().style, ErrorPanelStyle::Fatal);
    EXPECT_EQ(errorPanel->shown.back().message, kExpired);
    // Only the failed request is gone; the two behind it are neither sent nor failed while the
    // fatal panel is up.
    EXPECT_EQ(client->QueueLength(), 2);
    EXPECT_EQ(set.Total() + get.Total(), 0);
    EXPECT_EQ(service.Count(), 1);
}

TEST_F(ErrorsTest, WithoutAnErrorPanelARecoverableErrorFailsTheRequestAndTheQueueMovesOn) {
    // The first flag leaves out the error panel, so nobody could choose between retry and abort.
    Start({}, ClientParts{false, true, true, true});
    LogIn();
    service.Script("GET", "game_data", {Answer::Raw(500, "down")});
    Calls get, set;
    client->GetGameData(get.Success(), get.Failure());
    // Not scripted, so it gets the default success; that it is answered at all shows the failed
    // request no longer blocks the queue.
    client->SetGameData("{}", set.Success(), set.Failure());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(get.failures, std::vector<std::string>{kUnreachable});
    EXPECT_EQ(set.successes.size(), 1u);
    EXPECT_EQ(client->QueueLength(), 0);
}

TEST_F(ErrorsTest, WithoutAnErrorPanelAFatalErrorAbortsTheSession) {
    Start({}, ClientParts{false, true, true, true});
    LogIn();
    Answer fatal = Answer::Envelope(15);
    fatal.stall = true;
    service.Script("GET", "game_data", {fatal});
    int aborted = 0;
    client->onSessionAborted.Add([&] { ++aborted; });
    Calls get, waiting;
    client->GetGameData(get.Success(), get.Failure());
    client->DeleteGameData(waiting.Success(), waiting.Failure());
    service.ReleaseStalls();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(get.failures, std::vector<std::string>{TableText(15)});
    // The waiting request fails with the dropped text, not the fatal one, because it was never
    // sent; the service has seen a single request.
    EXPECT_EQ(waiting.failures, std::vector<std::string>{TraceHaven::kRequestDropped});
    EXPECT_EQ(aborted, 1);
    EXPECT_FALSE(client->LoggedIn());
    EXPECT_EQ(service.Count(), 1);
}

TEST_F(ErrorsTest, AnUnreadableAnswerIsLoggedWithoutItsSessionKeyAndCut) {
    Start();
    // The leading "oops" makes the body invalid JSON, so redaction has to work on plain text, here
    // even with a space before the colon. The 2000 padding characters make the cut necessary.
    const std::string body = R"(oops {"api_key" : "SECRET-KEY-123", "password":"hunter2", "pad":")" +
                             std::string(2000, 'x') + "\"}";
    service.Script("POST", "sessions", {Answer::Raw(200, body)});
    client->Login("ana", kPassword, 4);
    ASSERT_TRUE(Settle());
    const LogLine* line = nullptr;
    for (auto& l : logs().lines())
        if (l.text.find("Failed to parse JSON response: ") != std::string::npos) line = &l;
    ASSERT_NE(line, nullptr) << logs().Dump();
    EXPECT_EQ(line->type, platform::LogType::Error);
    EXPECT_EQ(line->text.find("SECRET-KEY-123"), std::string::npos);
    EXPECT_EQ(line->text.find("hunter2"), std::string::npos);
    // The key's name and spacing remain, which shows that the value was replaced and not merely
    // lost in the cut.
    EXPECT_NE(line->text.find("\"api_key\" : \"[redacted]\""), std::string::npos);
    EXPECT_LT(line->text.size(), 700u);
}

// A code without a name is written as its number, so 42 gives "42" and log lines still identify
// it.
TEST(ErrorCodesTest, UnknownCodesAreRecoverableWithTheServicesText) {
    EXPECT_EQ(TraceHavenSDK::ClassifyErrorCode(0), ErrorClass::Success);
    EXPECT_EQ(TraceHavenSDK::ClassifyErrorCode(-3), ErrorClass::RecoverableServiceText);
    EXPECT_EQ(TraceHavenSDK::ClassifyErrorCode(1000), ErrorClass::RecoverableServiceText);
    EXPECT_EQ(TraceHavenSDK::ErrorCodeName(8), "SessionExpired");
    EXPECT_EQ(TraceHavenSDK::ErrorCodeName(42), "42");
}

}  // namespace
}  // namespace wbn::testing
