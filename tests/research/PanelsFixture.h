#pragma once
// What the tests of the research panels, the device streams and the game's
// bridge share: the game's own research objects (client, panels, device
// streams, hosting-page receiver, bridge) in a scene of their own, the client
// pointed at the loopback fake, the in-process fake of the device-stream
// library installed, and a recorder of every panel event in order. With the
// shell, the game's main scene is built instead (the shell's handlers then
// show their wait windows and messages).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/FakeDeviceStreams.h"
#include "platform/ui/Button.h"
#include "research/ResearchFixture.h"
#include "research/bridge/TraceHavenBridge.h"
#include "research/lsl/LabStreamingLayer.h"
#include "research/lsl/UIStreamItem.h"
#include "research/lsl/UIStreamsPanel.h"
#include "research/ui/UIErrorPanel.h"
#include "research/ui/UILoginPanel.h"
#include "research/ui/UILogoutPanel.h"

namespace wbn::testing {

using TraceHavenSDK::LabStreamingLayer;
using TraceHavenSDK::UIErrorPanel;
using TraceHavenSDK::UILoginPanel;
using TraceHavenSDK::UILogoutPanel;
using TraceHavenSDK::UIStreamItem;
using TraceHavenSDK::UIStreamsPanel;

// Two groups, as the fake answers a verification.
Answer GroupsAnswer();

class PanelsTest : public ResearchTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the research objects on a fresh device (nothing remembered); `configure` runs before
    // they wake (after the settings were read).
    void StartPanels(const std::function<void(TraceHaven&)>& configure = {});
    // The game's main scene with the shell and the research objects (the intro marked as played),
    // the server's address given as the game is given it, in the environment.
    void StartGame();

    // A click on a button as the player makes it: only on an active, usable one.
    static bool Press(platform::Button* button);
    // Types into the verify step and presses Next; runs until the verification has ended.
    void Verify(const std::string& username, const std::string& password);
    // Verifies "ana" (two groups), chooses group `index` and logs in; runs until it has ended.
    void LogInThroughPanels(int index = 0);
    // The events recorded since the last call, and forgets them.
    std::vector<std::string> TakeEvents();
    bool Shown(const platform::Ref<platform::GameObject>& object) const { return object && object->activeSelf(); }

    UILoginPanel* login = nullptr;
    UILogoutPanel* logout = nullptr;
    UIErrorPanel* error = nullptr;
    UIStreamsPanel* streamsPanel = nullptr;
    LabStreamingLayer* lsl = nullptr;
    TraceHavenBridge* bridge = nullptr;
    std::shared_ptr<platform::FakeDeviceStreams> devices = std::make_shared<platform::FakeDeviceStreams>();
    std::vector<std::string> events;

private:
    void FindObjects();
    void Record();
    std::shared_ptr<platform::DeviceStreams> previousDevices_;
};

}  // namespace wbn::testing
