#include "journey/CreatorScene.h"

#include "actors/DestinationGroup.h"
#include "actors/SceneLayout.h"
#include "actors/WumbelinPool.h"
#include "core/content/ModuleLookup.h"
#include "journey/CaveDoor.h"
#include "journey/CreatorController.h"
#include "journey/CreatorPanel.h"
#include "platform/draw/Camera.h"
#include "platform/draw/SpriteRenderer.h"
#include "shell/ModuleRoot.h"
#include "shell/PartMap.h"

namespace wbn {

using namespace platform;

namespace {

// Enough for a full grid and the one a make sends out while the grid refills.
constexpr int kPoolSize = CreatorController::kFullGroup + 1;

// A spot on the sand under every place of the grid.
void MarkGridSpots(DestinationGroup* grid) {
    for (const DestinationGroup::Slot& slot : grid->_slots) {
        GameObject* marker = slot.marker.get();
        if (!marker) continue;
        GameObject* spot = GameObject::Create("Spot", marker->transform());
        auto* sprite = spot->AddComponent<SpriteRenderer>();
        sprite->SetSprite("art/WumbelinIsle/GridSpot");
        sprite->sortingLayerName = "Midground";
        sprite->sortingOrder = 2;
    }
}

void WireWorld(CreatorController& c, GameObject* layout, Transform* root) {
    c._destinationGroup = FindComponentInLayout<DestinationGroup>(layout, "Grid");
    c._boatDestination = FindComponentInLayout<DestinationGroup>(layout, "Boat/Deck");
    c._spawnPoint = FindInLayout(layout, "SpawnPoint");
    if (DestinationGroup* grid = c._destinationGroup.get()) MarkGridSpots(grid);
    if (GameObject* door = FindInLayout(layout, "Cave/Door")) {
        auto* target = door->AddComponent<CaveDoor>();
        target->_glow = FindInLayout(layout, "Cave/Door/Glow");
    }
    // The pool waits in the cave's doorway, so a Wumbelin taken from it is already there.
    GameObject* poolObject = GameObject::Create("WumbelinPool", root);
    if (GameObject* spawn = c._spawnPoint.get()) poolObject->transform()->SetPosition(spawn->transform()->position());
    auto* pool = poolObject->AddComponent<WumbelinPool>();
    pool->MAX_POOL_SIZE = kPoolSize;
    c._wumbelinPool = pool;
}

}  // namespace

void BuildCreatorScene(Scene&) {
    auto* creator = MakeModuleRoot<CreatorController>(ModuleName(Module::WumbelinIsle));
    GameObject* root = creator->gameObject();
    creator->moduleCamera->transform()->localPosition = {0, 0, -10};

    GameObject* parts = GameObject::Create("PartMap", root->transform());
    // Without its part pictures (logged) the creator draws its parts as outlines.
    static_cast<void>(parts->AddComponent<PartMap>()->LoadParts());

    if (GameObject* layout = BuildSceneLayout(CREATOR_LAYOUT, root->transform()))
        WireWorld(*creator, layout, root->transform());
    BuildDesignPanel(*creator, root->transform());
}

void RegisterCreatorScenes(SceneRegistry& registry) {
    const std::string scene = ModuleLookup::Load().GetSceneNameForModule(Module::WumbelinIsle);
    registry.Register(scene.empty() ? ModuleName(Module::WumbelinIsle) : scene, BuildCreatorScene);
}

}  // namespace wbn
