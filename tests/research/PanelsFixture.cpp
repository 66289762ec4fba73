// The panels fixture: the game's research objects in a scene of their own against the fakes, the event recorder.
#include "research/PanelsFixture.h"

#include "core/save/SaveStore.h"
#include "platform/object/Engine.h"
#include "research/bridge/ResearchScenes.h"
#include "research/bridge/TraceHavenPanelsBuild.h"
#include "research/client/TraceHavenSettings.h"
#include "shell/MainController.h"
#include "shell/ShellScenes.h"

namespace wbn::testing {

using namespace platform;

// The dropdown's index follows this order: index 0 is the group with id 4, which is also the group
// LoginAnswer names, and index 1 is id 5. The text is a run of JSON members without enclosing
// braces, as in LoginAnswer.
Answer GroupsAnswer() {
    return Answer::Ok(R"("groups":[{"id":4,"unique_id":"A7","owner_id":1,"name":"Class 2"},)"
                      R"({"id":5,"unique_id":"B1","owner_id":1,"name":"Class 5"}])");
}

// The fake device streams become the current ones here, before a test builds any research object,
// and the previous ones are kept for TearDown.
void PanelsTest::SetUp() {
    ResearchTest::SetUp();
    previousDevices_ = DeviceStreams::SetCurrent(devices);
}

// The base goes first, so the fake is still the current one while the engine is taken down; only
// then do the previous streams return.
void PanelsTest::TearDown() {
    ResearchTest::TearDown();
    DeviceStreams::SetCurrent(previousDevices_);
}

namespace {

// The settings as shipped, with the server entry pointed at the fake and short time-outs.
void PointAtFake(TraceHaven& c, const std::string& url) {
    // This relies on the settings holding at least one server. Only its address changes, and both
    // time-outs are shorter than the 10 seconds RunUntilReal waits by default, so a request
    // without an answer fails before the test gives up.
    c.m_servers[0].Url = url;
    c.m_connectTimeoutSeconds = 2;
    c.m_timeoutSeconds = 5;
}

}  // namespace

void PanelsTest::StartPanels(const std::function<void(TraceHaven&)>& configure) {
    // The objects outlive scene loads: those of an earlier start go first.
    if (TraceHaven::HasInstance()) {
        // A frame runs between destroying and building, so that the old client is gone before the
        // new one is made.
        Destroy(TraceHaven::Instance()->gameObject());
        engine().Frame();
    }
    // The events are cleared after the old objects went, so anything they still reported on their
    // way out is dropped too.
    events.clear();
    service.ClearRequests();
    // A fresh device each time: nothing remembered from an earlier start.
    store().DeleteAll();
    // The password lies in the secret store, which clearing the key-value store does not touch, so
    // it is removed separately.
    secrets->Remove(TraceHaven::PP_LastPassword);
    RegisterTraceHavenTemplates(engine().templates());
    LoadScene("Research", [&](Scene&) {
        client = BuildTraceHavenObjects();
        // The fake's address is set before `configure` runs, so a test can still replace the
        // address or the time-outs.
        PointAtFake(*client, service.BaseUrl());
        if (configure) configure(*client);
    });
    engine().Frame();  // the objects' start steps: the login panel shows
    FindObjects();
}

void PanelsTest::StartGame() {
    auto& store = KeyValueStore::Current();
    // The save data is written before the main scene loads, so the game starts with the intro
    // already marked as played.
    store.SetFloat(SaveStore::SAVE_VERSION_KEY, SaveStore::SAVE_VERSION_NUMBER);
    UserNames names;
    names.havePlayedIntro = true;
    SaveStore::SaveUserNames(store, names);
    // The variable has to stay set until the client has read its settings; the scope of this
    // function covers the scene load and the frames below. Unlike in StartPanels, the time-outs
    // are left as the game has them.
    ScopedEnv server(TraceHavenSDK::kServerEnvironmentVariable, service.BaseUrl());
    RegisterShellScenes(engine().scenes());
    RegisterPlaceholderModuleScenes(engine().scenes());
    RegisterResearchScenes(engine().scenes(), engine().templates());
    SceneManager::LoadScene(MainController::MAIN_SCENE);
    engine().Frame();
    client = TraceHaven::HasInstance() ? TraceHaven::Instance() : nullptr;
    ASSERT_TRUE(client);
    // The recorder is attached before the wait for the first module, so events during that loading
    // are kept as well.
    FindObjects();
    ASSERT_TRUE(RunUntil([] { return MainController::Instance() && !MainController::Instance()->ModuleIsLoading() &&
                                     MainController::Instance()->ActiveModule(); },
                         300))
        << logs().Dump();
}

void PanelsTest::FindObjects() {
    ASSERT_TRUE(client);
    // The client hands out its panels as interfaces. The casts give the concrete types whose
    // fields the tests read, and yield null for any other type, which the assertion below catches.
    login = dynamic_cast<UILoginPanel*>(client->LoginPanel());
    logout = dynamic_cast<UILogoutPanel*>(client->LogoutPanel());
    error = dynamic_cast<UIErrorPanel*>(client->ErrorPanel());
    lsl = client->gameObject()->GetComponentInChildren<LabStreamingLayer>(true);
    bridge = client->gameObject()->GetComponent<TraceHavenBridge>();
    ASSERT_TRUE(login && logout && error && lsl && bridge);
    streamsPanel = lsl->StreamsPanel();
    Record();
}

// The listeners are added to newly built objects on each start, so an event is recorded once.
// Events with a text are stored as one string, for example "verify failure: " followed by the
// text.
void PanelsTest::Record() {
    auto add = [this](platform::UiEvent<>& e, const char* name) { e.AddListener([this, name] { events.push_back(name); }); };
    auto addText = [this](platform::UiEvent<const std::string&>& e, const char* name) {
        e.AddListener([this, name](const std::string& text) { events.push_back(std::string(name) + ": " + text); });
    };
    add(login->onVerifyStart, "verify start");
    add(login->onVerifyEnd, "verify end");
    add(login->onVerifySuccess, "verify success");
    addText(login->onVerifyFailure, "verify failure");
    add(login->onLoginStart, "login start");
    add(login->onLoginEnd, "login end");
    add(login->onLoginSuccess, "login success");
    addText(login->onLoginFailure, "login failure");
    add(logout->onBeforeLogout, "before logout");
    add(logout->onAfterLogout, "after logout");
    add(error->onRetryStart, "retry start");
    add(error->onRetryEnd, "retry end");
    client->onSessionAborted.Add([this] { events.push_back("session aborted"); });
}

// The false result is part of the contract: tests use it to show that a button was missing, hidden
// or disabled.
bool PanelsTest::Press(Button* button) {
    if (!button || !button->IsActive() || !button->IsInteractable()) return false;
    button->onClick.Invoke();
    return true;
}

void PanelsTest::Verify(const std::string& username, const std::string& password) {
    login->m_usernameField->SetText(username);
    login->m_passwordField->SetText(password);
    ASSERT_TRUE(Press(login->m_verifyButton.get()));
    // The wait ends when the panel is no longer busy, whether the verification succeeded or was
    // refused, so the caller checks the outcome.
    ASSERT_TRUE(RunUntilReal([this] { return !login->Busy(); })) << logs().Dump();
}

// The scripted login answer names group 4 whatever `index` is; the index decides which group the
// form sends.
void PanelsTest::LogInThroughPanels(int index) {
    service.Script("POST", "sessions/prelogin", {GroupsAnswer()});
    service.Script("POST", "sessions", {LoginAnswer()});
    Verify("ana", kPassword);
    login->m_groupsDropdown->SetValue(index);
    ASSERT_TRUE(Press(login->m_loginButton.get()));
    ASSERT_TRUE(RunUntilReal([this] { return !login->Busy(); })) << logs().Dump();
    ASSERT_TRUE(client->LoggedIn()) << logs().Dump();
}

std::vector<std::string> PanelsTest::TakeEvents() {
    auto taken = std::move(events);
    // A moved-from vector has an unspecified content, so it is cleared explicitly before recording
    // goes on.
    events.clear();
    return taken;
}

}  // namespace wbn::testing
