// What each operation of the research client puts on the wire: method,
// endpoint, query and form fields in order, their escaping, and no headers
// of its own.
#include <gtest/gtest.h>

#include <strings.h>

#include <chrono>
#include <thread>

#include "research/ResearchFixture.h"
#include "research/client/LogData.h"
#include "research/internal/RequestRecords.h"
#include "research/utils/URL.h"

namespace wbn::testing {
namespace {

using TraceHavenSDK::DeviceLogData;
using TraceHavenSDK::GameLogData;

// `method` is what HTTP sees and `verb` what the service should understand: deletes and touches go
// out as a POST with a `_method` field.
struct WireCase {
    const char* name;
    bool loggedIn;         // logged in before the call
    const char* method;    // on the wire
    const char* endpoint;
    const char* verb;      // "_method" field, or "" for none
    // Makes the call; returns the "data" field it must send.
    std::function<std::string(TraceHaven&)> call;
};

// The password holds a space, a non-ASCII letter and the characters that separate form fields, so
// a missed escape would break the field apart.
const std::string kPreLoginData = R"({"username":"ana","password":"pa55 wörd&=?"})";

// Checks the requests as the fake service recorded them, not what the client reports about itself.
class WireFormatTest : public ResearchTest {
protected:
    // Runs frames until the fake has seen `n` requests.
    bool WaitForRequests(int n) {
        // Gives up after 10000 rounds, at least ten seconds. The short sleep leaves the fake's
        // side real time to receive what a frame has sent.
        for (int i = 0; i < 10000 && service.Count() < n; ++i) {
            engine().Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return service.Count() >= n;
    }
};

// Makes each call on a freshly started client and compares the whole field list, so a missing,
// extra or misplaced field fails.
TEST_F(WireFormatTest, EveryOperationSendsItsMethodEndpointAndFieldsInOrder) {
    const std::vector<WireCase> cases = {
        {"PreLogin", false, "POST", "sessions/prelogin", "",
         [](TraceHaven& c) {
             c.PreLogin("ana", kPassword);
             return kPreLoginData;
         }},
        {"Login", false, "POST", "sessions", "",
         [](TraceHaven& c) {
             c.Login("ana", kPassword, 4);
             return std::string(R"({"username":"ana","password":"pa55 wörd&=?","group":4,"universal_id":"","embedded":false})");
         }},
        {"Logout", true, "POST", "sessions", "DELETE",
         [](TraceHaven& c) {
             c.Logout();
             return std::string();
         }},
        {"TouchSession", true, "POST", "sessions", "PATCH",
         [](TraceHaven& c) {
             c.TouchSession();
             return std::string();
         }},
        {"GetGameData", true, "GET", "game_data", "",
         [](TraceHaven& c) {
             c.GetGameData();
             return std::string();
         }},
        {"SetGameData", true, "POST", "game_data", "",
         [](TraceHaven& c) {
             c.SetGameData(R"({"stars":[1,2]})");
             return std::string(R"({"stars":[1,2]})");
         }},
        {"DeleteGameData", true, "POST", "game_data", "DELETE",
         [](TraceHaven& c) {
             c.DeleteGameData();
             return std::string();
         }},
        {"GetGameTeamData", true, "GET", "game_team_data", "",
         [](TraceHaven& c) {
             c.GetGameTeamData(7);
             return std::string(R"({"team_id":7})");
         }},
        {"GetGameTeamData of all teams", true, "GET", "game_team_data", "",
         [](TraceHaven& c) {
             // A negative id is sent as it stands; the client doesn't turn it into -1 or drop the
             // field.
             c.GetGameTeamData(-2);
             return std::string(R"({"team_id":-2})");
         }},
        {"SetGameTeamData", true, "POST", "game_team_data", "",
         [](TraceHaven& c) {
             // The data is itself JSON placed in a JSON string, so it is escaped once more: each
             // quote gains a backslash, and the backslash before the n is doubled.
             c.SetGameTeamData(3, R"({"a":"b\n"})");
             return std::string(R"({"team_id":3,"data":"{\"a\":\"b\\n\"}"})");
         }},
        {"DeleteGameTeamData", true, "POST", "game_team_data", "DELETE",
         [](TraceHaven& c) {
             c.DeleteGameTeamData(3);
             return std::string(R"({"team_id":3})");
         }},
        {"LogData", true, "POST", "game_log", "",
         [](TraceHaven& c) {
             // The twin is filled in the same way and never handed to the client, so its text
             // shows what the record should have become. No frame runs in between, so both use the
             // same frame timestamp.
             GameLogData record, twin;
             record.SetEventId(12);
             twin.SetEventId(12);
             c.LogData(record);
             return twin.ToString(c.FrameTimestamp());
         }},
        {"LogLSLData", true, "POST", "lsl_data", "",
         [](TraceHaven& c) {
             // The same twin method as for the game log, here for a device record.
             DeviceLogData record, twin;
             record.Set("Device", "eeg,EEG,s1");
             twin.Set("Device", "eeg,EEG,s1");
             c.LogLSLData(record);
             return twin.ToString(c.FrameTimestamp());
         }},
    };
    for (const WireCase& wc : cases) {
        SCOPED_TRACE(wc.name);
        // Wipes anything remembered from an earlier case; the Login case expects an empty
        // `universal_id`, which a stored one would replace.
        store().DeleteAll();
        Start();
        if (wc.loggedIn) LogIn();
        const std::string data = wc.call(*client);
        ASSERT_TRUE(WaitForRequests(1)) << logs().Dump();
        // The first request recorded is the call's own, since LogIn leaves none of its requests in
        // the list.
        const RecordedRequest r = service.Requests().front();
        EXPECT_EQ(r.method, wc.method);
        EXPECT_EQ(r.Endpoint(), wc.endpoint);
        Fields expected;
        // A session is named by its key. Before login there is none, so the game, version and
        // platform go out instead.
        if (wc.loggedIn) expected = {{"api_key", kApiKey}, {"embedded", "False"}};
        else expected = {{"game", "12"}, {"version", "1.4 beta"}, {"platform", "3"}};
        if (std::string(wc.method) == "GET") {
            // In a GET the data comes first in the query, and the form stays empty.
            expected.insert(expected.begin(), {"data", data});
            EXPECT_EQ(r.queryFields, expected);
            EXPECT_TRUE(r.formFields.empty());
        } else {
            // In a POST the data follows the session fields and `_method` comes last. The data
            // field is sent even when empty, as for a logout.
            expected.emplace_back("data", data);
            if (*wc.verb) expected.emplace_back("_method", wc.verb);
            EXPECT_EQ(r.formFields, expected);
            EXPECT_EQ(r.query, "");
        }
        // Lets the answer arrive before the next case starts a new client, then empties the record
        // so that its first request is its own.
        Settle();
        service.ClearRequests();
    }
}

// The id must outlive the logout: a first login sends it empty, and this one sends the \"U-9\"
// received before.
TEST_F(WireFormatTest, ALoginAfterALogoutCarriesTheUniversalIdTheServiceGave) {
    Start();
    LogIn();
    client->Logout();
    ASSERT_TRUE(Settle());
    // Without this the first request in the list would be the logout.
    service.ClearRequests();
    client->Login("ana", kPassword, 4);
    ASSERT_TRUE(WaitForRequests(1));
    EXPECT_EQ(service.Requests()[0].Field("data"),
              R"({"username":"ana","password":"pa55 wörd&=?","group":4,"universal_id":"U-9","embedded":false})");
}

// Compares the raw text, because the field lists used above are already decoded and would hide a
// wrong escape.
TEST_F(WireFormatTest, TheSessionKeyAndTheVersionAreEscapedInTheQueryAndTheForm) {
    Start();
    client->PreLogin("ana", kPassword);
    ASSERT_TRUE(WaitForRequests(1));
    // A space becomes %20 and not a plus sign, and the opening brace of the JSON becomes %7B.
    EXPECT_NE(service.Requests()[0].body.find("version=1.4%20beta&platform=3&data=%7B"), std::string::npos);
    Settle();
    LogIn();
    client->GetGameData();
    ASSERT_TRUE(WaitForRequests(1));
    // The slash, plus, equals and ampersand in the key are all escaped; a bare ampersand would end
    // the field early and turn the x after it into a field of its own.
    EXPECT_EQ(service.Requests()[0].query, "data=&api_key=KEY%2F9%2B%3D%26x&embedded=False");
    Settle();
    service.ClearRequests();
    client->Logout();
    ASSERT_TRUE(WaitForRequests(1));
    EXPECT_EQ(service.Requests()[0].body, "api_key=KEY%2F9%2B%3D%26x&embedded=False&data=&_method=DELETE");
}

TEST_F(WireFormatTest, NoHeadersGoOutBeyondThoseHttpAndTheFormNeed) {
    Start();
    LogIn();
    client->GetGameData();
    ASSERT_TRUE(Settle());
    client->SetGameData("{}");
    ASSERT_TRUE(Settle());
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // Matched to the requests by position: the GET first, then the POST. This is why the first
    // call is settled before the second is made and the count is asserted.
    const std::vector<std::vector<std::string>> allowed = {{"Host"}, {"Host", "Content-Length", "Content-Type"}};
    for (std::size_t i = 0; i < requests.size(); ++i) {
        for (auto& [name, value] : requests[i].headers) {
            bool ok = false;
            // Header names don't depend on case in HTTP, so \"host\" counts as \"Host\".
            for (auto& a : allowed[i]) ok = ok || strcasecmp(a.c_str(), name.c_str()) == 0;
            EXPECT_TRUE(ok) << requests[i].method << " sent " << name << ": " << value;
        }
    }
    // The loop only rejects extras, so the header the form can't do without is checked on its own.
    EXPECT_TRUE(requests[1].HasHeader("Content-Type"));
}

// Compares whole strings, which fixes the order of the keys and the lack of spaces as well as the
// escaping.
TEST_F(WireFormatTest, TheRequestRecordsAreWrittenByteForByte) {
    using namespace TraceHavenSDK::Internal;
    struct Case {
        std::string json, expected;
    };
    const std::vector<Case> cases = {
        {PreLoginRequest{"a\"b", "c\\d\n\t\x01"}.ToJson(), R"({"username":"a\"b","password":"c\\d\n\t\u0001"})"},
        {LoginRequest{"zoë", "p", -3, "", false}.ToJson(),
         R"({"username":"zoë","password":"p","group":-3,"universal_id":"","embedded":false})"},
        {GetGameTeamDataRequest{-1}.ToJson(), R"({"team_id":-1})"},
        {SetGameTeamDataRequest{5, ""}.ToJson(), R"({"team_id":5,"data":""})"},
        {DeleteGameTeamDataRequest{2147483647}.ToJson(), R"({"team_id":2147483647})"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.json, c.expected);
}

// Slashes and backslashes around the joint are dropped and one slash put in, while those inside
// either part stay. If one part is empty, the other comes back with no slash added.
TEST(UrlTest, CombineJoinsWithExactlyOneSlash) {
    using TraceHavenSDK::Utils::URL;
    struct Case {
        const char *a, *b, *joined;
    };
    const Case cases[] = {
        {"https://th.example/api/", "sessions", "https://th.example/api/sessions"},
        {"https://th.example/api\\", "sessions", "https://th.example/api/sessions"},
        {"https://th.example/api//", "/sessions", "https://th.example/api/sessions"},
        {"https://th.example/api", "\\sessions/prelogin", "https://th.example/api/sessions/prelogin"},
        {"https://th.example/api", "", "https://th.example/api"},
        {"", "sessions", "sessions"},
    };
    for (const Case& c : cases) EXPECT_EQ(URL::Combine(c.a, c.b), c.joined) << c.a << " + " << c.b;
}

TEST(UrlTest, LoopbackHostsAreTheOnlyOnesThatMayUsePlainHttp) {
    using TraceHavenSDK::Utils::URL;
    struct Case {
        const char* url;
        bool loopback;
    };
    // The whole 127 range counts, as do localhost and the bracketed IPv6 form. A loopback name
    // that only begins a longer host, follows a user name as part of one, or sits in the path
    // doesn't count.
    const Case cases[] = {
        {"http://127.0.0.1:8080/api", true},   {"http://localhost/api", true},
        {"http://[::1]:99/api", true},         {"http://127.1.2.3/", true},
        {"http://127.0.0.1.evil.example/", false}, {"http://user@127.0.0.1.evil/", false},
        {"http://evil.example/127.0.0.1", false},  {"http://10.0.0.1/", false},
        {"http://localhost.evil.example/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(URL::IsLoopbackHost(URL::Host(c.url)), c.loopback) << c.url;
}

}  // namespace
}  // namespace wbn::testing
