#pragma once
// What the research client's tests share: a client in a scene of its own with
// recording stand-ins for its panels and device streams, talking to the
// loopback fake of the research service, on a fixed UTC clock, with an
// in-memory protected store.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Clock.h"
#include "platform/store/SecretStore.h"
#include "research/FakeResearchService.h"
#include "research/client/TraceHaven.h"
#include "support/TestSupport.h"

namespace wbn::testing {

using TraceHavenSDK::ErrorPanelStyle;
using TraceHavenSDK::TraceHaven;

class FakeErrorPanel : public platform::Component, public TraceHavenSDK::IErrorPanel {
public:
    struct Shown {
        ErrorPanelStyle style;
        std::string message;
    };
    std::vector<Shown> shown;
    int hides = 0, resets = 0;
    bool visible = false;

    void Show(ErrorPanelStyle style, const std::string& message) override {
        shown.push_back({style, message});
        visible = true;
    }
    void Hide() override {
        ++hides;
        visible = false;
    }
    bool IsVisible() const override { return visible; }
    void ResetSessionData() override { ++resets; }
};

class FakeLoginPanel : public platform::Component, public TraceHavenSDK::ILoginPanel {
public:
    std::vector<std::vector<TraceHavenSDK::Internal::Group>> groups;
    std::vector<bool> shows;
    int hides = 0, resets = 0;
    void Show(bool allowRememberedLogin) override { shows.push_back(allowRememberedLogin); }
    void Hide() override { ++hides; }
    void SetGroups(const std::vector<TraceHavenSDK::Internal::Group>& g) override { groups.push_back(g); }
    void ResetSessionData() override { ++resets; }
};

class FakeLogoutPanel : public platform::Component, public TraceHavenSDK::ILogoutPanel {
public:
    std::vector<std::pair<std::string, std::string>> names;
    int shows = 0, hides = 0, resets = 0;
    void SetUsername(const std::string& user, const std::string& team) override { names.emplace_back(user, team); }
    void Show() override { ++shows; }
    void Hide() override { ++hides; }
    void ResetSessionData() override { ++resets; }
};

class FakeDeviceStreams : public platform::Component, public TraceHavenSDK::IDeviceStreams {
public:
    int begins = 0, ends = 0, hides = 0;
    void BeginSession() override { ++begins; }
    void EndSession() override { ++ends; }
    void HideUI() override { ++hides; }
};

// Records the texts each handler receives.
struct Calls {
    std::vector<std::string> successes, failures;
    TraceHaven::Handler Success() {
        return [this](const std::string& t) { successes.push_back(t); };
    }
    TraceHaven::Handler Failure() {
        return [this](const std::string& t) { failures.push_back(t); };
    }
    int Total() const { return static_cast<int>(successes.size() + failures.size()); }
};

struct ClientParts {
    bool errorPanel = true;
    bool loginPanel = true;
    bool logoutPanel = true;
    bool deviceStreams = true;
};

class ResearchTest : public EngineTest {
protected:
    static constexpr double kStartTime = 1700000000.0;
    static constexpr const char* kPassword = "pa55 wörd&=?";
    static constexpr const char* kApiKey = "KEY/9+=&x";

    void SetUp() override;
    void TearDown() override;

    // Builds the client's scene: `configure` runs before it wakes (the server entry points at the fake).
    TraceHaven* Start(const std::function<void(TraceHaven&)>& configure = {}, ClientParts parts = {});
    // Runs frames until no request is in flight; false when `seconds` of real time ran out first.
    bool Settle(double seconds = 10);
    // Runs frames, letting real time pass for the fake, until the predicate holds; false when
    // `seconds` of real time ran out first.
    bool RunUntilReal(const std::function<bool()>& pred, double seconds = 10);
    // A login answer with the session key, the user "ana" (id 7) of team 3 "Owls", and the limit in minutes.
    static Answer LoginAnswer(int inactivityLimit = 0, bool disableLogging = false, const char* apiKey = kApiKey);
    // Logs "ana" in with kPassword and group 4 against the fake, then forgets what was recorded so far.
    void LogIn(int inactivityLimit = 0, bool disableLogging = false);

    FakeResearchService service;
    std::shared_ptr<platform::FixedClock> clock = std::make_shared<platform::FixedClock>(kStartTime);
    std::shared_ptr<platform::MemorySecretStore> secrets = std::make_shared<platform::MemorySecretStore>();
    TraceHaven* client = nullptr;
    FakeErrorPanel* errorPanel = nullptr;
    FakeLoginPanel* loginPanel = nullptr;
    FakeLogoutPanel* logoutPanel = nullptr;
    FakeDeviceStreams* streams = nullptr;

private:
    std::shared_ptr<platform::Clock> previousClock_;
    std::shared_ptr<platform::SecretStore> previousSecrets_;
};

}  // namespace wbn::testing
