#include "puzzles/zodidivo_zavidi/ZodidivoZavidiScenes.h"

#include "actors/CelebrationController.h"
#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/DestinationGroup.h"
#include "actors/DropTargetLook.h"
#include "actors/SceneLayout.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/draw/Camera.h"
#include "puzzles/zodidivo_zavidi/BridgeAnimationController.h"
#include "puzzles/zodidivo_zavidi/ZodidivoZavidiController.h"
#include "puzzles/zodidivo_zavidi/ZodidivoZavidiDropTargetController.h"

namespace wbn {

using namespace platform;

namespace {

// A bridge clip's controller, sorted as the layout placed it, with the sync that carries a
// creature along with the clip.
BridgeAnimationController* WireBridge(GameObject* layout, const std::string& name) {
    GameObject* go = FindInLayout(layout, name);
    if (!go) return nullptr;
    auto* bridge = go->AddComponent<BridgeAnimationController>();
    if (auto* player = go->GetComponent<ClipPlayer>()) {
        bridge->_sortingLayerName = player->sortingLayerName;
        bridge->_orderInLayer = player->sortingOrder;
    }
    bridge->_customWumbelinAnimationSync = CustomWumbelinAnimationSync::Create();
    bridge->_customWumbelinAnimationSync->SetAnimationController(bridge);
    return bridge;
}

// A bridge's drop zone: it rests on its clip's "idle" range and glows ("blink") while a creature
// is carried over it.
ZodidivoZavidiDropTargetController* WireZone(GameObject* layout, const std::string& name) {
    GameObject* go = FindInLayout(layout, name);
    if (!go) return nullptr;
    AddBlinkLook(go);
    return go->AddComponent<ZodidivoZavidiDropTargetController>();
}

void BuildZodidivoZavidi(Scene&) {
    GameObject* root = GameObject::Create("ZodidivoZavidi");
    auto* cam = GameObject::Create("Module Camera", root->transform())->AddComponent<Camera>();
    cam->depth = 1;
    auto* zz = root->AddComponent<ZodidivoZavidiController>();
    zz->moduleCamera = cam;
    root->AddComponent<CelebrationController>();

    GameObject* layout = BuildSceneLayout(ZODIDIVO_ZAVIDI_LAYOUT, root->transform());
    if (!layout) return;  // the log says why; the module still reports ready with the shell's help
    auto group = [layout](const char* name) { return FindComponentInLayout<DestinationGroup>(layout, name); };
    zz->_introDestinationGroup = group("IntroGroup");
    zz->_upperBridgeFailureDestinationGroup = group("UpperHoldingArea");
    zz->_lowerBridgeFailureDestinationGroup = group("LowerHoldingArea");
    zz->_upperExitDestinationGroup = group("UpperExitGroup");
    zz->_lowerExitDestinationGroup = group("LowerExitGroup");
    zz->_offscreenExitDestinationGroup = group("OffscreenExitGroup");
    zz->_upperBridgeDropTarget = WireZone(layout, "UpperDropZone");
    zz->_lowerBridgeDropTarget = WireZone(layout, "LowerDropZone");
    zz->_upperBridgeAnimationController = WireBridge(layout, "UpperBridge");
    zz->_lowerBridgeAnimationController = WireBridge(layout, "LowerBridge");
    zz->_wumbelinSpawnPoint = FindInLayout(layout, "SpawnPoint");
    zz->_wumbelinRestrictBounds = FindInLayout(layout, "DragBounds");
}

}  // namespace

void RegisterZodidivoZavidiScenes(SceneRegistry& registry) { registry.Register(ZODIDIVO_ZAVIDI_SCENE, BuildZodidivoZavidi); }

}  // namespace wbn
