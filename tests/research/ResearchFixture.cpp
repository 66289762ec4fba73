// The research client fixture: a client with recording panels and streams, the loopback fake, a fixed clock.
#include "research/ResearchFixture.h"

#include <chrono>
#include <thread>

#include "platform/object/Engine.h"
#include "research/internal/HiResDateTime.h"

namespace wbn::testing {

using namespace platform;

// The fixed clock and the in-memory secret store replace the current ones, which are kept so that
// TearDown can put them back. The static time state is reset afterwards, so it starts out under
// the fixed clock.
void ResearchTest::SetUp() {
    EngineTest::SetUp();
    previousClock_ = Clock::SetCurrent(clock);
    previousSecrets_ = SecretStore::SetCurrent(secrets);
    TraceHavenSDK::Internal::HiResDateTime::Reset();
}

// The engine is taken down while both fakes are still in place; then the stores and clocks return
// in the reverse order of SetUp.
void ResearchTest::TearDown() {
    EngineTest::TearDown();
    SecretStore::SetCurrent(previousSecrets_);
    Clock::SetCurrent(previousClock_);
}

// A part switched off in `parts` is not created, and the client's field for it is left unset,
// which lets a test run the client without that panel.
TraceHaven* ResearchTest::Start(const std::function<void(TraceHaven&)>& configure, ClientParts parts) {
    LoadScene("Research", [&](Scene&) {
        auto* object = GameObject::Create("TraceHaven");
        client = object->AddComponent<TraceHaven>();
        client->m_servers = {{"Loopback fake", service.BaseUrl(), 12, "1.4 beta"}};
        client->m_storePassword = true;
        client->m_connectTimeoutSeconds = 2;
        client->m_timeoutSeconds = 5;
        client->m_loginStubAsset = "TraceHaven/LoginStub";
        // The component type is taken from the pointer being filled: passing errorPanel creates a
        // FakeErrorPanel and stores it there.
        auto make = [&](const char* name, auto*& out) {
            using T = std::remove_pointer_t<std::remove_reference_t<decltype(out)>>;
            out = GameObject::Create(name)->AddComponent<T>();
        };
        // The comma keeps both steps under the one condition, so the client is given a panel only
        // when it was just made.
        if (parts.errorPanel) make("ErrorPanel", errorPanel), client->m_errorPanel = errorPanel;
        if (parts.loginPanel) make("LoginPanel", loginPanel), client->m_loginPanel = loginPanel;
        if (parts.logoutPanel) make("LogoutPanel", logoutPanel), client->m_logoutPanel = logoutPanel;
        if (parts.deviceStreams) make("Streams", streams), client->m_deviceStreams = streams;
        // This runs last inside the scene's build step, so it can override any of the values above
        // before the client wakes.
        if (configure) configure(*client);
    });
    return client;
}

bool ResearchTest::Settle(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // One frame runs before the first check, so that a request the test has just asked for can
    // start; otherwise the loop could end too early.
    engine().Frame();
    while (client->RequestInFlight()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine().Frame();
    }
    return true;
}

// The predicate is tested after each frame and before the deadline, so a condition met in the last
// frame still counts. With a predicate that stays false, this is a plain wait of the given length.
bool ResearchTest::RunUntilReal(const std::function<bool()>& pred, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    engine().Frame();
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine().Frame();
    }
    return true;
}

// The key is put into the JSON as it is, so it must not hold quotes or backslashes. The user's
// team 3 is listed second, so taking the first team instead of the matching id would give "Foxes".
// A call with (10, true) ends in "inactivity_limit":10,"disable_logging":true.
Answer ResearchTest::LoginAnswer(int inactivityLimit, bool disableLogging, const char* apiKey) {
    return Answer::Ok(std::string("\"api_key\":\"") + apiKey +
                      "\",\"user_id\":7,\"username\":\"ana\",\"group\":{\"id\":4,\"unique_id\":\"A7\","
                      "\"name\":\"Class 2\"},\"team_id\":3,\"teams\":[{\"id\":2,\"name\":\"Foxes\"},{\"id\":3,"
                      "\"name\":\"Owls\",\"members\":[{\"id\":7,\"username\":\"ana\"}]}],\"universal_id\":\"U-9\","
                      "\"inactivity_limit\":" +
                      std::to_string(inactivityLimit) + ",\"disable_logging\":" + (disableLogging ? "true" : "false"));
}

// This calls the client directly, without the panels. The requests are cleared last, so a test's
// own counts start at zero.
void ResearchTest::LogIn(int inactivityLimit, bool disableLogging) {
    service.Script("POST", "sessions", {LoginAnswer(inactivityLimit, disableLogging)});
    client->Login("ana", kPassword, 4);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(client->LoggedIn()) << logs().Dump();
    service.ClearRequests();
}

}  // namespace wbn::testing
