// Where the research client's secrets may travel: the service addresses it
// accepts (https anywhere, plain http only to this machine, read as libcurl
// itself reads them, with no user name or backslash in them) and the
// redirects its transfers follow.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include "research/ResearchFixture.h"
#include "research/utils/URL.h"

namespace wbn::testing {
namespace {

// What libcurl's own parser, the one the transfers connect with, reads as the host; "" when it
// cannot read the address.
std::string CurlHost(const std::string& url) {
    // The parser fills `part` with memory that libcurl owns, so the host is copied before it is
    // freed. Both cleanup calls accept null, so they also run when the address could not be read.
    CURLU* u = curl_url();
    std::string host;
    char* part = nullptr;
    if (u && curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK && part)
        host = part;
    curl_free(part);
    curl_url_cleanup(u);
    // An IPv6 host comes back in brackets. They are cut off so it can be compared as a plain
    // address: "[::1]" has 5 characters, and substr(1, 3) gives "::1".
    if (host.size() > 1 && host.front() == '[') host = host.substr(1, host.size() - 2);
    return host;
}

class ServiceAddressTest : public ResearchTest {
protected:
    // The search runs from the end because the first colon belongs to the scheme. For port 8080
    // the colon is at 16 and the next slash at 21, so 21 - 16 - 1 = 4 characters are taken.
    std::string Port() const {
        const std::string base = service.BaseUrl();  // http://127.0.0.1:PORT/api
        const auto colon = base.rfind(':');
        return base.substr(colon + 1, base.find('/', colon) - colon - 1);
    }
};

TEST_F(ServiceAddressTest, AnAddressIsReadAsTheTransportReadsItAndNeverCarriesAUserOrABackslash) {
    struct Case {
        std::string url;
        bool accepted;
    };
    const std::string p = Port();
    // In these literals "\\" is a single backslash. It is accepted solely at the very end of the
    // path. A user part is refused even when it is empty or the scheme is https, and loopback
    // digits at the start of a longer host name or inside a path do not make an address local.
    const std::vector<Case> cases = {
        {"http://127.0.0.1:" + p + "/api", true},
        {"http://localhost:" + p + "/api", true},
        {"http://[::1]:" + p + "/api", true},
        {"http://127.0.0.1:" + p + "/api/", true},
        {"http://127.0.0.1:" + p + "/api\\", true},  // dropped when the endpoint is joined on
        {"https://th.example/api", true},
        {"http://127.0.0.1\\@192.0.2.2:18099/ok/api", false},
        {"http://127.0.0.1:" + p + "\\@192.0.2.2:18099/api", false},
        {"http://ana:pw@127.0.0.1:" + p + "/api", false},
        {"http://ana@127.0.0.1:" + p + "/api", false},
        {"http://@127.0.0.1:" + p + "/api", false},
        {"https://ana@th.example/api", false},
        {"http://127.0.0.1:" + p + "\\api", false},
        {"http://th.example/api", false},
        {"http://127.0.0.1.th.example/api", false},
        {"http://192.0.2.2/127.0.0.1/api", false},
        {"ftp://127.0.0.1:" + p + "/api", false},
        {"http:///api", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Log and requests are emptied for each address, so the error line and the counts below
        // belong to this case alone.
        logs().Clear();
        service.ClearRequests();
        // The address is replaced before the client wakes, so it is the one the client judges at
        // its start.
        Start([&](TraceHaven& th) { th.m_servers[0].Url = c.url; });
        EXPECT_EQ(client->Inactive(), !c.accepted);
        if (c.accepted) {
            // What goes over plain http goes to this machine as the transport reads it.
            if (TraceHavenSDK::Utils::URL::Scheme(c.url) == "http") {
                EXPECT_TRUE(TraceHavenSDK::Utils::URL::IsLoopbackHost(CurlHost(c.url))) << CurlHost(c.url);
            }
            // Only the fake's own address leads to a service to log in to.
            if (c.url.find("127.0.0.1:" + p + "/") == std::string::npos) continue;
            // Three of the six accepted addresses get here: the plain one, the one with a trailing
            // slash and the one with a trailing backslash. All three must lead to the same
            // endpoint, so the path is joined correctly each time.
            client->Login("ana", kPassword, 4);
            ASSERT_TRUE(Settle());
            ASSERT_EQ(service.Count(), 1);
            EXPECT_EQ(service.Requests()[0].Endpoint(), "sessions");
            // No session key exists before the login, so there is nothing to authorise with.
            EXPECT_FALSE(service.Requests()[0].HasHeader("Authorization"));
            continue;
        }
        EXPECT_TRUE(logs().Contains(platform::LogType::Error, "Deactivated due to an invalid configuration"));
        Calls calls;
        client->Login("ana", kPassword, 4, calls.Success(), calls.Failure());
        // The predicate stays false, so this runs frames for 0.3 seconds and its result is
        // ignored. Settle would return at once here, because a client switched off has no request
        // in flight.
        RunUntilReal([] { return false; }, 0.3);
        EXPECT_EQ(calls.Total(), 0) << "a client switched off neither calls back";
        EXPECT_EQ(service.Count(), 0) << "nor sends";
    }
}

TEST_F(ServiceAddressTest, ARedirectIsFollowedOnlyWhereTheServiceAddressItselfMayBe) {
    struct Case {
        const char* name;
        std::string to;
        bool followed;
    };
    // The second case points at this very machine, so its refusal comes from the user part and not
    // from the host.
    const std::vector<Case> cases = {
        {"to another host over plain http", "http://192.0.2.2:18099/api/game_data", false},
        {"to this machine with a user name", "http://ana:pw@127.0.0.1:" + Port() + "/api/moved", false},
        {"to this machine", service.BaseUrl() + "/moved", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs().Clear();
        Start();
        // LogIn empties the request log at its end, so the counts below start with the GET.
        LogIn();
        service.Script("GET", "game_data", {Answer::Redirect(c.to)});
        Calls calls;
        client->GetGameData(calls.Success(), calls.Failure());
        ASSERT_TRUE(Settle());
        const auto requests = service.Requests();
        if (c.followed) {
            // The first request is the one that got the redirect, the second is the one to its
            // target, whose answer reaches the success handler once.
            ASSERT_EQ(requests.size(), 2u);
            EXPECT_EQ(requests[1].path, "/api/moved");
            EXPECT_EQ(calls.successes.size(), 1u);
            continue;
        }
        EXPECT_EQ(requests.size(), 1u) << "the redirect's target heard nothing";
        const LogLine* line = nullptr;
        // The loop does not stop at a match, so `line` ends up at the last matching entry.
        for (auto& l : logs().lines())
            if (l.text.find("[Trace Haven] WWW Error: ") != std::string::npos) line = &l;
        ASSERT_NE(line, nullptr) << logs().Dump();
        EXPECT_NE(line->text.find("not followed"), std::string::npos) << line->text;
        // The user name and password in the redirect's target must not appear in the log line
        // about it.
        EXPECT_EQ(line->text.find("ana:pw"), std::string::npos) << line->text;
        ASSERT_FALSE(errorPanel->shown.empty());
        // A redirect that is not followed is shown like a failed connection, with the choice to
        // retry or abort.
        EXPECT_EQ(errorPanel->shown.back().style, ErrorPanelStyle::RetryAbort);
    }
}

}  // namespace
}  // namespace wbn::testing
