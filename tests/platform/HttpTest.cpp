// The HTTP client against a server on loopback: what arrives, what fails, and
// where and when the results are handed over.
#include <gtest/gtest.h>
// The packaged library is built with TLS; the tests use its TLS server too.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <condition_variable>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpTransferSetup.h"
#include "platform/object/Object.h"
#include "platform/object/Routine.h"
#include "platform/object/Time.h"
#include "support/TestSupport.h"

namespace {

using namespace wbn::platform;

// A loopback server on a free port, run on its own thread.
class LoopbackServer {
public:
    // The handlers are registered before the thread starts, and the constructor returns only once
    // the server is running, so a test can send its first request at once.
    LoopbackServer() {
        server.Get("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_content("{\"ok\":1}", "application/json");
        });
        server.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_content("posted", "text/plain");
        });
        server.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{\"http_code\":500,\"error_code\":4}", "application/json");
        });
        server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex);
            // The wait gives up the mutex, so other handlers can still record their requests
            // meanwhile. The flag is tested as well as the signal, so a release that came first is
            // not missed, and 20 seconds bound the wait.
            released.wait_for(lock, std::chrono::seconds(20), [this] { return release; });
            res.set_content("late", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "text/plain");
        });
        // Sends the request on to `to` (a path here, or a whole address) with the status `code`.
        auto redirect = [](const httplib::Request& req, httplib::Response& res) {
            // /redirect?code=302&to=%2Fecho answers 302 with "Location: /echo". The code has to be
            // a number, since stoi throws otherwise.
            res.status = std::stoi(req.get_param_value("code"));
            res.set_header("Location", req.get_param_value("to"));
            res.set_content("moved", "text/plain");
        };
        server.Get("/redirect", redirect);
        server.Post("/redirect", redirect);
        // Binding before the thread starts means the port is known, and written for the last time,
        // before anything runs beside this code.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A handler still waiting in /stall would hold up the join for as long as 20 seconds, so it is
    // released first. The lock ends before the signal because the woken handler needs the mutex.
    ~LoopbackServer() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            release = true;
        }
        released.notify_all();
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Runs on the server's side, so a test takes the mutex before it reads these fields. Only
    // /echo and /form call it: a request to /redirect itself is not counted.
    void Record(const httplib::Request& req) {
        std::lock_guard<std::mutex> lock(mutex);
        target = req.target;
        body = req.body;
        contentType = req.get_header_value("Content-Type");
        // Headers and parameters are emptied each time, so a test sees the latest request alone
        // and not what an earlier one left.
        headers.clear();
        // The server's own notes about the connection are not headers that were sent.
        for (auto& [k, v] : req.headers)
            if (k != "REMOTE_ADDR" && k != "REMOTE_PORT" && k != "LOCAL_ADDR" && k != "LOCAL_PORT") headers[k] = v;
        ++requests;
        params.clear();
        // httplib hands the parameters over grouped by name, so this list does not show the order
        // in which they were sent. The body has to be searched for that.
        for (auto& [k, v] : req.params) params.emplace_back(k, v);
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    // Guards release and the fields that Record fills.
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::string target, body, contentType;
    std::map<std::string, std::string> headers;
    int requests = 0;
    std::vector<std::pair<std::string, std::string>> params;
};

class HttpTest : public wbn::testing::EngineTest {
protected:
    // Requests move on only as frames run, so this drives the engine until the request is done. It
    // gives up after 20000 rounds, at least 20 seconds of sleeping, and answers false, so callers
    // have to assert the result.
    bool RunUntilDone(const std::shared_ptr<HttpRequest>& r) {
        // Real seconds pass on the server's side; frames are cheap headless.
        for (int i = 0; i < 20000 && !r->isDone(); ++i) {
            engine().Frame();
            if (!r->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return r->isDone();
    }
    LoopbackServer server;
    // Declared after the server and so destroyed before it: the client's open connections are gone
    // when the server stops and joins its thread.
    HttpClient client;
};

TEST_F(HttpTest, AGetCarriesItsEscapedQueryValuesAsSent) {
    // The values hold the characters that would break a query if sent raw: "&" and "=" would split
    // it, "+" could be read as a space, "%" would start an escape.
    const FormFields query = {{"data", "{\"a\": \"b c\"}&x=1"},
                              {"api_key", "k/+=?"},
                              {"embedded", "False"},
                              {"name", "Se\xC3\xB1or Zo\xC3\xA9 100%"}};
    auto r = client.Get(server.Url("/echo"), query);
    ASSERT_TRUE(RunUntilDone(r));
    EXPECT_TRUE(r->succeeded()) << r->error;
    EXPECT_EQ(r->responseCode, 200);
    EXPECT_EQ(r->text, "{\"ok\":1}");
    std::lock_guard<std::mutex> lock(server.mutex);
    // Multimaps compare names and values without regard to the order of different names, and they
    // would keep a name that was sent twice.
    std::multimap<std::string, std::string> expected(query.begin(), query.end());
    std::multimap<std::string, std::string> got(server.params.begin(), server.params.end());
    EXPECT_EQ(got, expected);
    // Nothing of the values travels unescaped.
    EXPECT_EQ(server.target.find(' '), std::string::npos);
    EXPECT_EQ(server.target.find("b c"), std::string::npos);
}

TEST_F(HttpTest, APostCarriesItsFormFieldsInOrder) {
    const FormFields form = {{"game", "12"}, {"version", "1.0 beta"}, {"platform", "3"},
                             {"data", "{\"username\":\"ann&bob\",\"password\":\"p=w+d\"}"}, {"_method", "DELETE"}};
    auto r = client.PostForm(server.Url("/form"), form);
    ASSERT_TRUE(RunUntilDone(r));
    EXPECT_TRUE(r->succeeded()) << r->error;
    EXPECT_EQ(r->text, "posted");
    std::lock_guard<std::mutex> lock(server.mutex);
    EXPECT_EQ(server.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(server.body, HttpClient::EncodeForm(form));
    // The server reads the fields back, in order.
    ASSERT_EQ(server.params.size(), form.size());
    httplib::Params parsed;
    httplib::detail::parse_query_text(server.body, parsed);
    std::vector<std::string> order;
    for (auto& kv : form) order.push_back(kv.first);
    size_t pos = 0;
    for (auto& name : order) {
        // Each search starts at the previous hit, so a field sent too early is not found. A value
        // cannot pose as a field, since "=" inside it is escaped: "p=w+d" travels as p%3Dw%2Bd.
        size_t at = server.body.find(name + "=", pos);
        ASSERT_NE(at, std::string::npos) << name;
        pos = at;
    }
    for (auto& [k, v] : form) EXPECT_EQ(parsed.find(k)->second, v) << k;
}

TEST_F(HttpTest, EscapingKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(HttpClient::Escape("AZaz09-_.~"), "AZaz09-_.~");
    // A space becomes %20 and never "+", and a real "+" becomes %2B, so a reader of either
    // convention gets the same text back.
    EXPECT_EQ(HttpClient::Escape(" &=+/?#%\""), "%20%26%3D%2B%2F%3F%23%25%22");
    // Escaping works on bytes, not on characters: this one letter is two bytes in UTF-8 and gives
    // two escapes.
    EXPECT_EQ(HttpClient::Escape("\xC3\xB1"), "%C3%B1");
    EXPECT_EQ(HttpClient::Escape(""), "");
    // Names are escaped like values, and an empty value keeps its "=".
    EXPECT_EQ(HttpClient::EncodeForm({{"a b", "c&d"}, {"e", ""}}), "a%20b=c%26d&e=");
}

TEST_F(HttpTest, ARefusedConnectionIsATransportError) {
    auto r = client.Get("http://127.0.0.1:" + std::to_string(wbn::testing::ClosedLoopbackPort()) + "/echo");
    ASSERT_TRUE(RunUntilDone(r));
    EXPECT_FALSE(r->succeeded());
    EXPECT_EQ(r->failure, HttpFailure::Transport);
    EXPECT_TRUE(r->isTransportError());
    EXPECT_FALSE(r->error.empty());
    // 0 means that no answer arrived at all, which tells this case from a status the server sent.
    EXPECT_EQ(r->responseCode, 0);
}

TEST_F(HttpTest, AStalledServerRunsIntoTheTimeout) {
    HttpSettings s;
    // Far below the 20 seconds the handler waits, so it is the client that gives up. The server's
    // destructor then releases the handler, and the test ends quickly.
    s.timeoutSeconds = 0.3;
    client.SetSettings(s);
    auto r = client.Get(server.Url("/stall"));
    ASSERT_TRUE(RunUntilDone(r));
    EXPECT_EQ(r->failure, HttpFailure::Timeout);
    // A timeout has its own failure value but still counts as a transport error, so code asking
    // only isTransportError covers both.
    EXPECT_TRUE(r->isTransportError());
    EXPECT_FALSE(r->error.empty());
}

TEST_F(HttpTest, AnHttp500IsAFailureThatKeepsItsBody) {
    auto r = client.Get(server.Url("/fail"));
    ASSERT_TRUE(RunUntilDone(r));
    EXPECT_FALSE(r->succeeded());
    EXPECT_EQ(r->failure, HttpFailure::HttpStatus);
    // The server did answer, so this is no transport error, and the body is kept because it can
    // say more than the status, here error_code 4.
    EXPECT_FALSE(r->isTransportError());
    EXPECT_EQ(r->responseCode, 500);
    EXPECT_EQ(r->error, "500 Internal Server Error");
    EXPECT_EQ(r->text, "{\"http_code\":500,\"error_code\":4}");
}

TEST_F(HttpTest, AnAnswerLargerThanTheLimitIsRefused) {
    HttpSettings s;
    s.maxResponseBytes = 1000;
    client.SetSettings(s);
    auto r = client.Get(server.Url("/big"));
    ASSERT_TRUE(RunUntilDone(r));
    EXPECT_EQ(r->failure, HttpFailure::Transport);
    // 4096 bytes meet a limit of 1000. The part that had already arrived is not handed over, so a
    // caller cannot mistake it for a whole answer.
    EXPECT_TRUE(r->text.empty());
}

TEST_F(HttpTest, OnlyHttpAndHttpsAreSpoken) {
    // curl can read local files through such an address, so the client has to rule the scheme out
    // itself.
    auto r = client.Get("file:///etc/hostname");
    ASSERT_TRUE(RunUntilDone(r));
    EXPECT_EQ(r->failure, HttpFailure::Transport);
    EXPECT_TRUE(r->text.empty());
}

TEST_F(HttpTest, ResultsArriveOnTheMainThreadInTheFrameAfterCompletion) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id callbackThread;
    long long callbackFrame = -1;
    // The callback writes to locals of this test by reference, so the request has to finish before
    // the test returns.
    auto r = client.Get(server.Url("/echo"), [&](HttpRequest& req) {
        callbackThread = std::this_thread::get_id();
        callbackFrame = Time::frameCount;
        EXPECT_TRUE(req.isDone());
    });
    const long long startFrame = Time::frameCount;
    // Sending never finishes a request on the spot, so a caller has time to keep the pointer
    // before its callback can run.
    EXPECT_FALSE(r->isDone());
    ASSERT_TRUE(RunUntilDone(r));
    EXPECT_EQ(callbackThread, mainThread);
    EXPECT_EQ(callbackFrame, r->doneFrame);
    // A transfer that completes in frame 7 becomes done in frame 8, and its callback runs in that
    // same frame 8.
    EXPECT_EQ(r->doneFrame, r->completedFrame + 1);
    EXPECT_GT(r->completedFrame, startFrame);  // never in the frame that sent it
    EXPECT_EQ(client.Pending(), 0);
}

class Waiter : public Component {
public:
    HttpClient* client = nullptr;
    std::string url;
    long long sentFrame = -1, resumedFrame = -1;
    std::shared_ptr<HttpRequest> request;
    void Start() override { StartCoroutine(Run()); }
    Routine Run() {
        // The request is kept in a member, so it lives across the wait and the test can compare
        // its frames afterwards.
        request = client->Get(url);
        sentFrame = Time::frameCount;
        co_await request->Wait();
        resumedFrame = Time::frameCount;
    }
};

TEST_F(HttpTest, ARoutineWaitingOnARequestResumesInTheFrameItBecameDone) {
    // The client and address are filled in only after the component was added. This relies on
    // Start running in a later frame: run at once, it would use a null client.
    auto* w = GameObject::Create("waiter")->AddComponent<Waiter>();
    w->client = &client;
    w->url = server.Url("/echo");
    // RunUntilDone cannot be used here, because the request does not exist until Start has run.
    // The loop watches the routine's own mark instead.
    for (int i = 0; i < 20000 && w->resumedFrame < 0; ++i) {
        engine().Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GE(w->resumedFrame, 0);
    // The routine goes on in the very frame the request became done, so waiting costs no frame
    // more than a callback does.
    EXPECT_EQ(w->resumedFrame, w->request->doneFrame);
    EXPECT_GT(w->resumedFrame, w->sentFrame);
    EXPECT_TRUE(w->request->succeeded());
}

TEST_F(HttpTest, SeveralTransfersRunAtOnce) {
    // One stalls; the others finish beside it.
    auto stalled = client.Get(server.Url("/stall"));
    std::vector<std::shared_ptr<HttpRequest>> quick;
    for (int i = 0; i < 3; ++i) quick.push_back(client.Get(server.Url("/echo"), {{"i", std::to_string(i)}}));
    for (auto& q : quick) ASSERT_TRUE(RunUntilDone(q));
    // Still waiting after the three have finished, which shows that they overtook it and did not
    // queue behind it.
    EXPECT_FALSE(stalled->isDone());
    {
        std::lock_guard<std::mutex> lock(server.mutex);
        server.release = true;
    }
    server.released.notify_all();
    ASSERT_TRUE(RunUntilDone(stalled));
    EXPECT_EQ(stalled->text, "late");
}

TEST_F(HttpTest, ARequestCarriesOnlyTheHeadersItsCallerGives) {
    using Headers = std::map<std::string, std::string>;
    struct Case {
        const char* name;
        HttpMessage message;
        Headers expected;  // beside Host
    };
    // 2 << 20 is 2097152 bytes. The expected headers for this body name only its length, so an
    // Expect header would fail the case.
    const std::string big(2 << 20, 'b');  // large enough for curl to ask "Expect: 100-continue"
    const Case cases[] = {
        {"a plain GET", {"GET", server.Url("/echo"), "", {}}, {}},
        {"a form", {"POST", server.Url("/form"), "a=1", {{"Content-Type", "application/x-www-form-urlencoded"}}},
         {{"Content-Length", "3"}, {"Content-Type", "application/x-www-form-urlencoded"}}},
        {"a large body", {"POST", server.Url("/form"), big, {}}, {{"Content-Length", std::to_string(big.size())}}},
        {"the caller's own", {"GET", server.Url("/echo"), "", {{"User-Agent", "Tester/1"}, {"Accept", "text/plain"}}},
         {{"User-Agent", "Tester/1"}, {"Accept", "text/plain"}}},
    };
    for (const auto& c : cases) {
        auto r = client.Send(c.message);
        ASSERT_TRUE(RunUntilDone(r)) << c.name;
        EXPECT_TRUE(r->succeeded()) << c.name << ": " << r->error;
        // The lock lasts for one round only. Held into the next, it would block Record and the
        // next request could not be answered.
        std::lock_guard<std::mutex> lock(server.mutex);
        Headers expected = c.expected;
        expected["Host"] = "127.0.0.1:" + std::to_string(server.port);
        // The whole map is compared, so a header curl adds by itself, such as User-Agent, Accept
        // or a form Content-Type for a POST, fails the case.
        EXPECT_EQ(server.headers, expected) << c.name;
        if (c.message.method == "POST") {
            EXPECT_EQ(server.body.size(), c.message.body.size()) << c.name;
        }
    }
}

TEST_F(HttpTest, AHeaderThatWouldEndItsLineIsNotSent) {
    // A line break in a value would start a second header, a colon in a name would move the
    // boundary between name and value, and an empty name leaves a line without one.
    const HttpHeaders bad[] = {{{"X-Note", "a\r\nX-Injected: 1"}}, {{"X-A: b", "c"}}, {{"", "empty name"}}};
    for (const auto& headers : bad) {
        auto r = client.Send({"GET", server.Url("/echo"), "", headers});
        ASSERT_TRUE(RunUntilDone(r));
        EXPECT_EQ(r->failure, HttpFailure::Transport) << headers[0].name;
        EXPECT_FALSE(r->error.empty());
    }
    std::lock_guard<std::mutex> lock(server.mutex);
    // The request is refused as a whole. Had only the bad header been dropped, the server would
    // have counted a request.
    EXPECT_EQ(server.requests, 0);
}

TEST_F(HttpTest, RedirectsAreFollowedOnlyForAGetAndABodyNeverGoesElsewhere) {
    LoopbackServer other;  // another address
    HttpClient local;      // gone before `other`, so that no kept-alive connection holds it up
    struct Case {
        const char* method;
        int code;
        std::string to;
        bool followed;
    };
    const Case cases[] = {
        {"GET", 302, "/echo", true},
        {"GET", 307, other.Url("/echo"), true},
        {"GET", 301, "file:///etc/hostname", false},
        {"POST", 307, other.Url("/form"), false},
        {"POST", 308, "/form", false},
        {"POST", 302, other.Url("/form"), false},
    };
    for (const auto& c : cases) {
        // The target is itself an address inside a query, so it is escaped: "/echo" is sent as
        // to=%2Fecho and decoded again by the server.
        const std::string url = server.Url("/redirect?code=" + std::to_string(c.code) + "&to=" + HttpClient::Escape(c.to));
        auto r = std::string(c.method) == "GET" ? local.Get(url)
                                                 : local.PostForm(url, {{"user", "ann"}, {"password", "secret"}});
        ASSERT_TRUE(RunUntilDone(r)) << c.method << " " << c.to;
        if (c.followed) {
            EXPECT_TRUE(r->succeeded()) << c.to << ": " << r->error;
            EXPECT_EQ(r->text, "{\"ok\":1}");
        } else {
            EXPECT_EQ(r->failure, HttpFailure::Transport) << c.method << " " << c.to;
            // A redirect not followed counts as a transport failure yet keeps its status, so a
            // caller can see that the server answered, for example with 307.
            EXPECT_EQ(r->responseCode, c.code);
            EXPECT_NE(r->error.find("not followed"), std::string::npos) << r->error;
        }
    }
    std::lock_guard<std::mutex> lock(other.mutex);
    // Of the two GETs that are followed, one stays on the first server. Two of the POSTs name this
    // one, and neither may arrive.
    EXPECT_EQ(other.requests, 1) << "only the GET reached the other address";
    EXPECT_EQ(other.body.find("secret"), std::string::npos);
}

TEST(HttpRedirectRules, OnlyAGetMayMoveNeverFromHttpsToHttpAndOverHttpOnlyOnThisMachine) {
    struct Case {
        const char* method;
        const char* from;
        const char* to;
        bool followed;
    };
    const Case cases[] = {
        // Plain http carries what it carries readably: only to this machine.
        {"GET", "http://a.example/x", "http://a.example/y", false},
        {"GET", "http://127.0.0.1:8080/x", "http://192.0.2.2:8080/x", false},
        {"GET", "http://127.0.0.1:8080/x", "http://localhost:9/y", true},
        {"GET", "http://localhost:8080/x", "http://127.0.0.2/y", true},
        {"GET", "http://127.0.0.1:8080/x", "https://th.example/x", true},
        {"GET", "http://127.0.0.1:8080/x", "http://ana:pw@127.0.0.1:8080/y", false},
        {"GET", "https://a.example/x", "https://ana@a.example/x", false},
        {"GET", "http://a.example/x", "https://a.example/x", true},
        {"GET", "https://a.example/x", "https://b.example/x", true},
        {"GET", "https://a.example/x", "http://a.example/x", false},
        {"GET", "HTTPS://a.example/x", "Http://a.example/x", false},
        {"GET", "http://a.example/x", "ftp://a.example/x", false},
        {"POST", "http://a.example/x", "http://a.example/x", false},
        {"POST", "http://a.example/x", "https://b.example/x", false},
    };
    // An empty text means the redirect may be followed. Anything else is the reason for refusing
    // it.
    for (const auto& c : cases)
        EXPECT_EQ(httpsetup::RedirectRefusal(c.method, c.from, c.to).empty(), c.followed)
            << c.method << " " << c.from << " -> " << c.to;
}

TEST_F(HttpTest, TimeOutsOutOfRangeAreRefusedForTheDefaults) {
    const double inf = std::numeric_limits<double>::infinity();
    // NaN compares false with every number, so a check that only asks "too small or too large"
    // would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const HttpSettings defaults;
    // The upper limit is a day: 86401 is refused here and 86400 accepted below. At the lower end
    // 1e-9 is refused and 0.001 accepted.
    for (double bad : {inf, -inf, nan, 1e300, 86401.0, 0.0, -1.0, 1e-9}) {
        HttpSettings s;
        s.connectTimeoutSeconds = bad;
        s.timeoutSeconds = bad;
        // Cleared for each value, so the count below covers one call: two bad fields, two errors.
        logs().Clear();
        client.SetSettings(s);
        EXPECT_EQ(client.settings().connectTimeoutSeconds, defaults.connectTimeoutSeconds) << bad;
        EXPECT_EQ(client.settings().timeoutSeconds, defaults.timeoutSeconds) << bad;
        EXPECT_EQ(logs().CountOfType(LogType::Error), 2) << bad;
    }
    for (double good : {0.001, 0.25, 86400.0}) {
        HttpSettings s;
        s.timeoutSeconds = good;
        client.SetSettings(s);
        EXPECT_EQ(client.settings().timeoutSeconds, good);
    }
    HttpSettings s;
    s.timeoutSeconds = inf;
    // Settings given to the constructor pass the same check, so an unusable time cannot get in
    // that way either.
    HttpClient fresh(s);
    EXPECT_EQ(fresh.settings().timeoutSeconds, defaults.timeoutSeconds);
}

TEST_F(HttpTest, AnOptionCurlRefusesFailsTheRequestNamingIt) {
    // Longer than curl takes for any text option.
    auto r = client.Get(server.Url("/echo?pad=" + std::string(9'000'000, 'p')));
    ASSERT_TRUE(RunUntilDone(r));
    EXPECT_EQ(r->failure, HttpFailure::Transport);
    // Setting the address already fails, before anything is sent, and the error names the option.
    // The server's count of 0 confirms that no shortened address went out.
    EXPECT_NE(r->error.find("cannot be set up (URL"), std::string::npos) << r->error;
    std::lock_guard<std::mutex> lock(server.mutex);
    EXPECT_EQ(server.requests, 0);
}

TEST_F(HttpTest, ACancelledRequestIsDoneAtOnceAndItsCallbackNeverRuns) {
    int calls = 0;
    auto r = client.Get(server.Url("/stall"), [&](HttpRequest&) { ++calls; });
    auto quick = client.Get(server.Url("/echo"));
    // A few frames let both requests get under way, so the cancel below meets a transfer that is
    // running.
    RunFrames(3);
    ASSERT_FALSE(r->isDone());
    EXPECT_TRUE(client.Cancel(r));
    // Done without another frame, unlike a finished transfer, which waits for the next one.
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->failure, HttpFailure::Cancelled);
    EXPECT_FALSE(r->succeeded());
    EXPECT_FALSE(r->isTransportError());
    EXPECT_FALSE(client.Cancel(r)) << "already done";
    HttpClient another;
    // A client cancels only its own requests, so the answer is false and the request goes on, as
    // the check after it shows.
    EXPECT_FALSE(another.Cancel(quick)) << "not that client's";

    ASSERT_TRUE(RunUntilDone(quick));
    EXPECT_TRUE(quick->succeeded()) << "the others go on";
    {
        std::lock_guard<std::mutex> lock(server.mutex);
        // The stalled answer is let go only after the cancel. If the transfer were still attached,
        // it would arrive during the next frames and run the callback or change the failure.
        server.release = true;
    }
    server.released.notify_all();
    RunFrames(20);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(r->failure, HttpFailure::Cancelled);
    EXPECT_EQ(client.Pending(), 0);
    // A request cancelled before it ever left, in the frame it was made.
    auto early = client.Get(server.Url("/echo"));
    // Cancelled in the frame it was made, the request must not be started by the frames that
    // follow.
    EXPECT_TRUE(client.Cancel(early));
    RunFrames(20);
    EXPECT_EQ(early->failure, HttpFailure::Cancelled);
    EXPECT_EQ(client.Pending(), 0);
}

// A TLS server whose certificate no authority signed: the client must refuse it.
TEST(HttpTls, ACertificateThatCannotBeVerifiedIsRefused) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    ASSERT_NE(key, nullptr);
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from a minute ago until an hour from now, so the dates cannot be the reason for the
    // refusal.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject are the same name and the key signs itself, so no chain leads to an
    // authority the client knows.
    X509_set_issuer_name(cert, name);
    ASSERT_GT(X509_sign(cert, key, EVP_sha256()), 0);

    bool served = false;
    {
        // The surrounding block ends the server and the client before the certificate and the key
        // are freed.
        httplib::SSLServer server(cert, key);
        ASSERT_TRUE(server.is_valid());
        server.Get("/secret", [&](const httplib::Request&, httplib::Response& res) {
            served = true;
            res.set_content("should not be read", "text/plain");
        });
        const int port = server.bind_to_any_port("127.0.0.1");
        std::thread t([&] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

        wbn::testing::LogCapture logs;
        HttpClient client;
        auto r = client.Get("https://127.0.0.1:" + std::to_string(port) + "/secret");
        for (int i = 0; i < 20000 && !r->isDone(); ++i) {
            // This test has no engine to run frames, so it polls the client itself. Without the
            // calls the request would never become done.
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(r->isDone());
        EXPECT_EQ(r->failure, HttpFailure::Transport);
        EXPECT_TRUE(r->text.empty());
        // Stopping makes the listening call return. Joining before that would wait forever.
        server.stop();
        t.join();
    }
    // Read only after the join, so the server's thread can no longer write it. False means the
    // client broke off before its request reached the handler.
    EXPECT_FALSE(served);
    X509_free(cert);
    EVP_PKEY_free(key);
}

}  // namespace
