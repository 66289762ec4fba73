// Where the research password and the session key may go: the password into
// the protected store and the requests that verify or log in, the session key
// into requests' "api_key" field, and neither into a log line or the
// key-value settings store.
#include <gtest/gtest.h>

#include "platform/net/HttpClient.h"
#include "platform/object/Engine.h"
#include "research/ResearchFixture.h"
#include "research/client/LogData.h"

namespace wbn::testing {
namespace {

// A settings store that remembers every value ever written to it.
class SpyStore : public platform::MemoryKeyValueStore {
public:
    // Entries are only added here, so a value that is later overwritten still gets checked. The
    // key is kept beside it to name the culprit when a check fails.
    std::vector<std::pair<std::string, std::string>> writes;
    // Records first, then passes the call on to the in-memory store, so reads in the client behave
    // as they would without the spy.
    void SetString(const std::string& key, const std::string& value) override {
        writes.emplace_back(key, value);
        MemoryKeyValueStore::SetString(key, value);
    }
    // Numbers are recorded as text so that one string search covers all three setters: 4 is kept
    // as "4".
    void SetInt(const std::string& key, int value) override {
        writes.emplace_back(key, std::to_string(value));
        MemoryKeyValueStore::SetInt(key, value);
    }
    // std::to_string writes six decimals, so 0.5 is recorded as "0.500000" while the store itself
    // gets the float.
    void SetFloat(const std::string& key, float value) override {
        writes.emplace_back(key, std::to_string(value));
        MemoryKeyValueStore::SetFloat(key, value);
    }
};

// Runs each test with the spy as the current key-value store and offers a search for secrets in
// text. GoogleTest builds a new fixture object per test, so the list of writes starts empty each
// time.
class CredentialsTest : public ResearchTest {
protected:
    void SetUp() override {
        ResearchTest::SetUp();
        // The spy goes in after the base set-up, so it is the store in force when the test body
        // starts, and the store it displaces is kept for TearDown.
        previous_ = platform::KeyValueStore::SetCurrent(spy);
    }
    void TearDown() override {
        // The base is torn down while the spy is still installed. Only then does the former store
        // come back, so later tests do not inherit the spy.
        ResearchTest::TearDown();
        platform::KeyValueStore::SetCurrent(previous_);
    }
    // The forms a secret can take in a log line or a request: as it is, and URL- or JSON-escaped.
    static std::vector<std::string> Forms(const std::string& secret) {
        std::vector<std::string> forms = {secret, platform::HttpClient::Escape(secret)};
        // The cut is at six bytes, and a shorter secret is taken whole. It catches a secret that
        // was cut short, which a search for the full text would miss.
        forms.push_back(secret.substr(0, 6));  // a part long enough to tell it by
        return forms;
    }
    // True as soon as one form is found. The secret must not be empty: an empty string is found in
    // any text, and the answer would be true for all of them.
    static bool Holds(const std::string& text, const std::string& secret) {
        for (auto& f : Forms(secret))
            if (text.find(f) != std::string::npos) return true;
        return false;
    }
    std::shared_ptr<SpyStore> spy = std::make_shared<SpyStore>();

private:
    std::shared_ptr<platform::KeyValueStore> previous_;
};

// Walks one session from verification to logout, with an unreadable answer, a recoverable error
// and an inactivity warning on the way, and only then searches the log, the settings writes and
// the requests. Both secrets must stay out of the first two, and in the requests each may stand
// only in its own field.
TEST_F(CredentialsTest, ThePasswordAndSessionKeyReachOnlyTheirOwnFields) {
    Start();
    service.Script("POST", "sessions/prelogin", {Answer::Ok(R"("groups":[{"id":4,"unique_id":"A7","name":"Class 2"}])")});
    service.Script("POST", "sessions", {LoginAnswer(10)});
    // The first answer is not JSON and quotes both secrets, so a log line that repeated the raw
    // answer would trip the checks at the end.
    service.Script("GET", "game_data",
                   {Answer::Raw(200, std::string(R"(broken {"api_key":")") + kApiKey + R"(", "password":"pa55 wörd&=?")"),
                    Answer::Ok(R"("data":"{}")")});
    service.Script("PATCH", "sessions", {Answer::Envelope(12, "device store busy")});
    client->PreLogin("ana", kPassword);
    ASSERT_TRUE(Settle());
    client->Login("ana", kPassword, 4);
    ASSERT_TRUE(Settle());
    // Without a session there would be no key to leak, and the checks below would pass without
    // proving anything.
    ASSERT_TRUE(client->LoggedIn());
    client->GetGameData();  // an answer that cannot be read, holding both secrets
    ASSERT_TRUE(Settle());
    errorPanel->Hide();
    client->SetGameData("{\"stars\":3}");
    TraceHavenSDK::GameLogData record;
    record.SetEventId(12);
    client->LogData(record);
    client->TouchSession();  // a recoverable error, then a retry
    ASSERT_TRUE(Settle());
    client->RetryFailedRequest();
    ASSERT_TRUE(Settle());
    // The fake clock is moved instead of waiting, and the next frame lets the client act on it.
    clock->Advance(560);  // the inactivity warning
    RunFrames(1);
    client->Logout();
    ASSERT_TRUE(Settle());
    ASSERT_FALSE(client->LoggedIn());

    for (auto& line : logs().lines()) {
        EXPECT_FALSE(Holds(line.text, kPassword)) << line.text;
        EXPECT_FALSE(Holds(line.text, kApiKey)) << line.text;
    }
    for (auto& [key, value] : spy->writes) {
        EXPECT_FALSE(Holds(value, kPassword)) << key;
        EXPECT_FALSE(Holds(value, kApiKey)) << key;
        // The key itself is forbidden, so even an empty password written under it fails.
        EXPECT_NE(key, "TH_LastPassword");
    }
    const auto requests = service.Requests();
    // The steps above make eight client calls that should send something. Fewer requests would
    // mean the loop below checks less than it claims.
    ASSERT_GE(requests.size(), 8u);
    for (auto& r : requests) {
        // The endpoint alone is not enough, since a PATCH also goes to "sessions" and must not
        // carry the password.
        const bool verifiesOrLogsIn = r.method == "POST" && r.Verb() == "POST" &&
                                      (r.Endpoint() == "sessions/prelogin" || r.Endpoint() == "sessions");
        for (auto& fields : {r.formFields, r.queryFields}) {
            for (auto& [name, value] : fields) {
                const bool passwordHere = value.find(kPassword) != std::string::npos;
                // The comparison works both ways: the password must be in "data" when verifying or
                // logging in, and must be missing from all other form and query fields.
                EXPECT_EQ(passwordHere, verifiesOrLogsIn && name == "data") << r.Endpoint() << " " << name;
                const bool keyHere = Holds(value, kApiKey);
                // This too works both ways: the key found under another name fails, and so does an
                // "api_key" field that holds something else.
                EXPECT_EQ(keyHere, name == "api_key") << r.Endpoint() << " " << name;
            }
        }
        // Headers have no exception, not even in the login requests.
        for (auto& [name, value] : r.headers) {
            EXPECT_FALSE(Holds(value, kPassword)) << name;
            EXPECT_FALSE(Holds(value, kApiKey)) << name;
        }
    }
}

TEST_F(CredentialsTest, AnAnswerThatCannotBeReadIsLoggedWithNoTextOfTheServicesOwn) {
    // A made-up key in two recognisable halves. The checks look for each half separately, so a log
    // line that quotes just part of it is caught as well.
    const std::string secret = "SECRETKEY-abc123xyz";
    // Cut off inside the session key, the connection closed, no length given.
    RawListener cut(RawListener::Mode::Reply,
                    "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n"
                    R"({"http_code":200,"error_code":0,"api_key":")" + secret);
    struct Case {
        const char* name;
        std::string url;  // "" for the fake
        Answer answer;
    };
    // The first row is answered by the listener, so its Answer is not used. The arrays and the
    // bare text are valid JSON but not an object, and they too must end in the parse-failure line.
    const std::vector<Case> cases = {
        {"a login answer cut off inside the key", cut.BaseUrl(), Answer::Ok()},
        {"an array", "", Answer::Raw(200, "[\"" + secret + "\"]")},
        {"a bare text", "", Answer::Raw(200, "\"" + secret + "\"")},
        {"words around it", "", Answer::Raw(200, "oops " + secret + " {\"api_key\":")},
        {"an error status with a broken body", "", Answer::Raw(500, "{\"error\":\"no " + secret)},
        {"the user name echoed", "", Answer::Raw(200, "[{\"username\":\"ana-7\"}, \"ana-7\"]")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a parse-failure line left by an earlier case could satisfy the search
        // below.
        logs().Clear();
        // The address has to be changed while the client is being started, before Login sends
        // anything.
        Start([&](TraceHaven& th) {
            if (!c.url.empty()) th.m_servers[0].Url = c.url;
        });
        service.Script("POST", "sessions", {c.answer});
        client->Login("ana-7", kPassword, 4);
        ASSERT_TRUE(Settle());
        // Stays null if no such line was logged, and the assertion after the loop then stops the
        // test before the pointer is used.
        const LogLine* line = nullptr;
        for (auto& l : logs().lines()) {
            EXPECT_EQ(l.text.find("SECRETKEY"), std::string::npos) << l.text;
            EXPECT_EQ(l.text.find("abc123"), std::string::npos) << l.text;
            if (l.text.find("Failed to parse JSON response: ") != std::string::npos) line = &l;
        }
        ASSERT_NE(line, nullptr) << logs().Dump();
        EXPECT_EQ(line->text.find("ana-7"), std::string::npos) << "not even in a Debug build: " << line->text;
        EXPECT_EQ(line->text.find("last read"), std::string::npos) << "the reader's own quote: " << line->text;
    }
}

TEST_F(CredentialsTest, AServicesErrorTextIsLoggedWithoutTheSecretsItEchoes) {
    Start();
    service.Script("POST", "sessions/prelogin",
                   {Answer::Envelope(12, std::string("no user ana-7 with the password ") + kPassword)});
    client->PreLogin("ana-7", kPassword);
    ASSERT_TRUE(Settle());
    LogIn();
    service.Script("GET", "game_data", {Answer::Envelope(99, std::string("the key ") + kApiKey + " is refused")});
    Calls calls;
    client->GetGameData(calls.Success(), calls.Failure());
    ASSERT_TRUE(Settle());
    client->AbortSession();
    // Comparing with a list of one entry also checks that the failure callback ran exactly once.
    // The caller gets the service's words unchanged; redaction applies to the log.
    EXPECT_EQ(calls.failures, std::vector<std::string>{std::string("the key ") + kApiKey + " is refused"})
        << "the caller is told what the service said";
    // Only the key is replaced, and the words around it stay readable.
    EXPECT_TRUE(logs().Contains("[Trace Haven] Recoverable error: the key [redacted] is refused")) << logs().Dump();
    for (auto& line : logs().lines()) {
        EXPECT_FALSE(Holds(line.text, kPassword)) << line.text;
        EXPECT_FALSE(Holds(line.text, kApiKey)) << line.text;
#ifdef NDEBUG
        // Debug builds may name the user, so this holds only where NDEBUG is defined.
        EXPECT_EQ(line.text.find("ana-7"), std::string::npos) << line.text;
#endif
    }
}

TEST_F(CredentialsTest, ARememberedPasswordLivesOnlyInTheProtectedStoreUntilLogout) {
    Start();
    LogIn();
    // The password is checked in two places, the protected store and the client's own copy,
    // because the two can differ, as the tests below show.
    EXPECT_EQ(secrets->Lookup("TH_LastPassword"), kPassword);
    EXPECT_EQ(client->LastPassword(), kPassword);
    Start();  // the next run reads it back
    EXPECT_EQ(client->LastPassword(), kPassword);
    EXPECT_EQ(client->LastUsername(), "ana");
    EXPECT_EQ(client->LastGroup(), 4);
    // Logs in again so that Logout has a session of this second run to end.
    LogIn();
    client->Logout();
    ASSERT_TRUE(Settle());
    // Lookup returns an optional, and it must be empty: an entry holding "" would still fail.
    EXPECT_FALSE(secrets->Lookup("TH_LastPassword"));
    for (auto& [key, value] : spy->writes) EXPECT_EQ(value.find(kPassword), std::string::npos) << key;
}

TEST_F(CredentialsTest, APasswordIsRememberedOnlyOnceALoginWithItSucceeds) {
    struct Case {
        const char* name;
        // Decides both how the verification is answered and whether Login is called at all, so the
        // login answer in the first row goes unused.
        bool verified;
        Answer login;  // sent after a verification that passed
        bool remembered;
    };
    const std::vector<Case> cases = {
        {"a refused verification", false, Answer::Ok(), false},
        {"a verification, then a refused login", true, Answer::Envelope(4), false},
        {"a verification, then a login", true, LoginAnswer(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with nothing stored, whatever the one before it left behind.
        secrets->Remove("TH_LastPassword");
        service.Script("POST", "sessions/prelogin", {c.verified ? Answer::Ok() : Answer::Envelope(4)});
        service.Script("POST", "sessions", {c.login});
        Start();
        client->PreLogin("ana", kPassword);
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(secrets->Lookup("TH_LastPassword")) << "not after a verification alone";
        EXPECT_EQ(client->LastPassword(), kPassword) << "kept for this run's form";
        if (c.verified) {
            client->Login("ana", kPassword, 4);
            ASSERT_TRUE(Settle());
        }
        EXPECT_EQ(secrets->Lookup("TH_LastPassword").has_value(), c.remembered);
        Start();  // the next run remembers only a password that logged in
        // Start drops the copy held in memory, so what comes back is what the store kept: an empty
        // text for the first two rows, the password for the third.
        EXPECT_EQ(client->LastPassword(), c.remembered ? kPassword : "");
    }
}

TEST_F(CredentialsTest, UserNamesReachLogLinesOnlyInDebugBuilds) {
    Start();
    service.Script("POST", "sessions/prelogin", {Answer::Ok()});
    client->PreLogin("ana-7", kPassword);
    ASSERT_TRUE(Settle());
#ifdef NDEBUG
    EXPECT_TRUE(logs().Contains("[Trace Haven] PreLogin: (a research user)"));
    for (auto& line : logs().lines()) EXPECT_EQ(line.text.find("ana-7"), std::string::npos) << line.text;
#else
    EXPECT_TRUE(logs().Contains("[Trace Haven] PreLogin: ana-7"));
#endif
}

TEST_F(CredentialsTest, WithoutRememberingNoPasswordIsKeptAnywhere) {
    // With the setting off, even the copy for this run's form stays empty, unlike in the test
    // above.
    Start([](TraceHaven& c) { c.m_storePassword = false; });
    client->PreLogin("ana", kPassword);
    ASSERT_TRUE(Settle());
    LogIn();
    EXPECT_EQ(client->LastPassword(), "");
    EXPECT_FALSE(secrets->Lookup("TH_LastPassword"));
}

TEST_F(CredentialsTest, AFailedLoginForgetsTheRememberedPassword) {
    Start();
    LogIn();
    // The restart makes the client read the stored password back, so the failed login has to clear
    // an entry from an earlier run.
    Start();
    service.Script("POST", "sessions", {Answer::Envelope(4)});
    client->Login("ana", "wrong", 4);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(client->LastPassword(), "");
    EXPECT_FALSE(secrets->Lookup("TH_LastPassword"));
}

TEST_F(CredentialsTest, WithoutAProtectedStoreThePasswordIsRememberedForThisRunOnly) {
    // Replaced before Start so the client runs without a working store from the beginning. The
    // fixture's own store is no longer the current one, which is why the checks go through the
    // client and the spy.
    platform::SecretStore::SetCurrent(std::make_shared<platform::UnavailableSecretStore>());
    Start();
    LogIn();
    EXPECT_EQ(client->LastPassword(), kPassword);
    Start();
    EXPECT_EQ(client->LastPassword(), "");
    // Losing the protected store must not make the client fall back to the plain settings store.
    for (auto& [key, value] : spy->writes) EXPECT_EQ(value.find(kPassword), std::string::npos) << key;
}

}  // namespace
}  // namespace wbn::testing
