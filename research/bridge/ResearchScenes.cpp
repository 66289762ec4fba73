/*
 * Assembles the research objects under one root that survives scene loads, and hangs that assembly
 * onto the main scene. The panels are made first because the stream component, the client and the
 * bridge are each linked to them. The settings go into the client before its panel links are set,
 * and the bridge is bound last, when both the client and the panel set exist.
 */
#include "research/bridge/ResearchScenes.h"

#include "research/bridge/APIController.h"
#include "research/bridge/TraceHavenBridge.h"
#include "research/bridge/TraceHavenPanelsBuild.h"
#include "research/client/TraceHaven.h"
#include "research/client/TraceHavenSettings.h"
#include "research/lsl/LabStreamingLayer.h"
#include "research/lsl/UIStreamsPanel.h"
#include "research/ui/UIErrorPanel.h"
#include "research/ui/UILoginPanel.h"
#include "research/ui/UILogoutPanel.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;
using namespace TraceHavenSDK;

TraceHaven* BuildTraceHavenObjects() {
    // Kept across scene loads: a main scene built again finds the research objects there already.
    if (TraceHaven::HasInstance()) return TraceHaven::Instance();
    GameObject* root = GameObject::Create("TraceHaven");
    DontDestroyOnLoad(root);
    const TraceHavenPanels panels = BuildTraceHavenPanels(root->transform());

    // The device streams wake before the client, which hides their panel with the rest.
    auto* lsl = GameObject::Create("LabStreamingLayer", root->transform())->AddComponent<LabStreamingLayer>();
    lsl->m_streamsPanel = panels.streams;
    panels.streams->streams = lsl;

    auto* client = root->AddComponent<TraceHaven>();
    LoadTraceHavenSettings(*client);
    client->m_errorPanel = panels.error;
    client->m_loginPanel = panels.login;
    client->m_logoutPanel = panels.logout;
    client->m_deviceStreams = lsl;
    lsl->client = client;
    // The list names the base type because the four pointers have different panel types, and a
    // braced list of mixed types would not deduce.
    for (Internal::UIBase* panel : std::initializer_list<Internal::UIBase*>{panels.error, panels.login, panels.logout,
                                                                            panels.streams})
        panel->client = client;

    GameObject::Create("APIController", root->transform())->AddComponent<APIController>();
    // Bind hooks listeners straight onto the events of the login, logout and error panels, so
    // these must already be built.
    root->AddComponent<TraceHavenBridge>()->Bind(client, panels);
    return client;
}

void RegisterResearchScenes(SceneRegistry& scenes, TemplateRegistry& templates) {
    RegisterTraceHavenTemplates(templates);
    const SceneRegistry::Builder* shell = scenes.Find(MainController::MAIN_SCENE);
    // The builder is copied by value because the Register below stores a new one under the same
    // name. With no earlier main scene the copy is an empty function, which the lambda tests
    // before calling.
    SceneRegistry::Builder main = shell ? *shell : SceneRegistry::Builder();
    scenes.Register(MainController::MAIN_SCENE, [main](Scene& scene) {
        if (main) main(scene);
        BuildTraceHavenObjects();
    });
}

}  // namespace wbn
