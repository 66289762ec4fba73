#include "puzzles/zodidivo_zavidi/ZodidivoZavidiScenes.h"

#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/DestinationGroup.h"
#include "actors/DropTargetLook.h"
#include "actors/SceneLayout.h"
#include "puzzles/frame/PuzzleScene.h"
#include "puzzles/zodidivo_zavidi/BridgeAnimationController.h"
#include "puzzles/zodidivo_zavidi/ZodidivoZavidiController.h"
#include "puzzles/zodidivo_zavidi/ZodidivoZavidiDropTargetController.h"

namespace wbn {

using namespace platform;

namespace {

// A bridge clip's controller, sorted as the layout placed it, with the sync that carries a
// creature along with the clip.
BridgeAnimationController* WireBridge(GameObject* layout, const std::string& name) {
    auto* bridge = AddClipControllerInLayout<BridgeAnimationController>(layout, name);
    if (!bridge) return nullptr;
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
    auto* zz = MakePuzzleRoot<ZodidivoZavidiController>(ZODIDIVO_ZAVIDI_SCENE);
    GameObject* layout = BuildPuzzleLayout(*zz, ZODIDIVO_ZAVIDI_LAYOUT);
    if (!layout) return;
    auto group = [layout](const char* name) { return FindComponentInLayout<DestinationGroup>(layout, name); };
    zz->_upperBridgeFailureDestinationGroup = group("UpperHoldingArea");
    zz->_lowerBridgeFailureDestinationGroup = group("LowerHoldingArea");
    zz->_upperExitDestinationGroup = group("UpperExitGroup");
    zz->_lowerExitDestinationGroup = group("LowerExitGroup");
    zz->_offscreenExitDestinationGroup = group("OffscreenExitGroup");
    zz->_upperBridgeDropTarget = WireZone(layout, "UpperDropZone");
    zz->_lowerBridgeDropTarget = WireZone(layout, "LowerDropZone");
    zz->_upperBridgeAnimationController = WireBridge(layout, "UpperBridge");
    zz->_lowerBridgeAnimationController = WireBridge(layout, "LowerBridge");
}

}  // namespace

void RegisterZodidivoZavidiScenes(SceneRegistry& registry) { registry.Register(ZODIDIVO_ZAVIDI_SCENE, BuildZodidivoZavidi); }

}  // namespace wbn
