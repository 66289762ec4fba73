/*
 * Builds the home town's scene and registers it, its backgrounds and its end banner by name. The
 * register functions only hand over builders, which run when a scene or template is asked for.
 * BuildWumbelinville creates the controller and its settings first, then reads the layout,
 * attaches components to the named objects in it and stores them in the controller's fields, and
 * adds the interface last. Parts the layout lacks are left out or stay null, so the controller has
 * to check for them.
 */
#include "journey/town/WumbelinvilleScene.h"

#include <string>

#include "actors/DestinationGroup.h"
#include "actors/SceneLayout.h"
#include "actors/SortedEntityAnimationController.h"
#include "actors/WumbelinPool.h"
#include "journey/town/BuildingBase.h"
#include "journey/town/EndGameBanner.h"
#include "journey/town/FireworksAnimationController.h"
#include "journey/town/WumbelinvilleBuildingController.h"
#include "journey/town/WumbelinvilleController.h"
#include "journey/town/WumbelinvilleUi.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/object/Log.h"
#include "shell/ModuleRoot.h"

namespace wbn {

using namespace platform;

namespace {

constexpr const char* kLayout = "scenes/Wumbelinville";
constexpr Wumbelinville_Direction kDirections[] = {Wumbelinville_Direction::NORTH, Wumbelinville_Direction::EAST,
                                                   Wumbelinville_Direction::SOUTH, Wumbelinville_Direction::WEST};
// The creatures stand a little smaller than in the puzzles, so a party fits before the houses.
constexpr float kWumbelinScale = 0.85f;
// Waiting creatures stand well outside the frame.
constexpr float kPoolX = -4000;

// The number that ends a name ("Building12" is 12); 0 when there is none.
int NumberIn(const std::string& name, const std::string& prefix) {
    // Searching back from position 0 tests only the start of the name. With the prefix "Building",
    // the names "House7", "Building" and "Building1a" all give 0. The digits must fit an int, or
    // std::stoi throws.
    if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return 0;
    const std::string digits = name.substr(prefix.size());
    for (char c : digits)
        if (c < '0' || c > '9') return 0;
    return std::stoi(digits);
}

// The children of `group` named prefix + number, each with a component T whose _id is the number.
template <typename T>
std::vector<Ref<T>> Numbered(GameObject* view, const std::string& group, const std::string& prefix) {
    // The result follows the layout's child order, not the numbers, and GetHouseIDs passes that
    // order on to the choice of houses. A missing group gives an empty list.
    std::vector<Ref<T>> out;
    Transform* parent = view->transform()->Find(group);
    if (!parent) return out;
    for (Transform* child : parent->children()) {
        const int id = NumberIn(child->gameObject()->name, prefix);
        // Zero stands for "no number", so ids start at 1 and a child named "Building0" is skipped
        // as well.
        if (id <= 0) continue;
        T* c = child->gameObject()->template AddComponent<T>();
        c->_id = id;
        out.emplace_back(c);
    }
    return out;
}

// The sparkles of a building that has just been earned.
ParticleSystem* AddSparkles(WumbelinvilleBuildingController* building) {
    GameObject* go = GameObject::Create("Sparkles", building->transform());
    go->transform()->localPosition = {0, 260, 0};
    auto* p = go->AddComponent<ParticleSystem>();
    p->sprite = Resources::Load<Sprite>("art/Wumbelinville/Sparkle");
    p->sortingLayerName = "Midground";
    p->sortingOrder = 40;
    p->startSize = 46;
    p->startSpeed = 300;
    p->lifetime = 1.6f;
    p->emissionRate = 24;
    p->burstCount = 30;
    p->duration = 2.5f;
    p->gravity = -160;
    // Matches one full run: 24 a second for 2.5 seconds makes 60, and the burst of 30 brings it to
    // 90.
    p->maxParticles = 90;
    // Each building gets its own pattern, the same on every visit. The id must already be set,
    // which Numbered does.
    p->seed = static_cast<unsigned>(building->ID());
    return p;
}

// Returns null when the layout has no object for this direction; the caller then leaves the view
// out of the town's list.
WumbelinvilleDirectionalView* MakeView(GameObject* layout, Wumbelinville_Direction d) {
    GameObject* go = FindInLayout(layout, std::string("Views/") + DirectionName(d));
    if (!go) return nullptr;
    auto* view = go->AddComponent<WumbelinvilleDirectionalView>();
    view->_direction = d;
    view->_destinationGroup = FindComponentInLayout<DestinationGroup>(go, "Crowd");
    if (Transform* none = go->transform()->Find("NoBuildings")) view->_noBuildingsIndicator = none->gameObject();
    view->_buildings = Numbered<WumbelinvilleBuildingController>(go, "Buildings", "Building");
    // Only the award buildings get sparkles, because they alone are revealed; the copies at the
    // edges are just switched on or off.
    for (auto& b : view->_buildings) b->_particleSystem = AddSparkles(b.get());
    view->_houses = Numbered<BuildingBase>(go, "Houses", "House");
    // Both kinds of copy share the "Edges" group, and the prefix sorts them: "House3" fails the
    // "Building" test here and is taken by the next line.
    view->_offscreenBuildings = Numbered<BuildingBase>(go, "Edges", "Building");
    view->_offscreenHouses = Numbered<BuildingBase>(go, "Edges", "House");
    return view;
}

FireworksAnimationController* MakeFireworks(GameObject* layout) {
    auto* clip = AddClipControllerInLayout<SortedEntityAnimationController>(layout, "Fireworks");
    // Without the clip the town's _fireworks stays null, which the controller tests before each
    // use.
    if (!clip) return nullptr;
    auto* fireworks = clip->gameObject()->AddComponent<FireworksAnimationController>();
    fireworks->_animation = clip;
    return fireworks;
}

// Appends to the two lists, so a second call on the same town would double their lines.
void SetNarrations(WumbelinvilleController* town) {
    for (int i = 1; i <= 4; ++i) town->_incompleteNarrations.push_back("audio/narrator/NARtownParty" + std::to_string(i));
    town->_completeNarration = "audio/narrator/NARtownComplete";
    for (int i = 1; i <= 3; ++i) town->_incompleteTimeouts.push_back("audio/narrator/NARtownWait" + std::to_string(i));
    town->_completeTimeout = "audio/narrator/NARtownCompleteWait";
}

void BuildWumbelinville(Scene&) {
    auto* town = MakeModuleRoot<WumbelinvilleController>("Wumbelinville");
    GameObject* root = town->gameObject();
    town->_wumbelinScale = kWumbelinScale;
    // Id 1 lands at index 0, and BuildingSelected reads the list back with id - 1. A building
    // numbered above 16 would open its plaque with an empty header.
    for (int id = 1; id <= 16; ++id) town->_plaqueIntros.push_back("Plaque_Intro_" + std::to_string(id));
    SetNarrations(town);

    GameObject* pool = GameObject::Create("Pool", root->transform());
    pool->transform()->localPosition = {kPoolX, 0, 0};
    auto* wumbelinPool = pool->AddComponent<WumbelinPool>();
    wumbelinPool->MAX_POOL_SIZE = 16;
    town->_pool = wumbelinPool;

    if (GameObject* layout = BuildSceneLayout(kLayout, root->transform())) {
        // Views join the list in north, east, south, west order, but they are later found by their
        // direction, so a gap does no harm.
        for (Wumbelinville_Direction d : kDirections)
            if (auto* view = MakeView(layout, d)) town->_views.emplace_back(view);
        town->_fireworks = MakeFireworks(layout);
    } else {
        Log::Error("The town's layout " + std::string(kLayout) + " cannot be read; the town shows no views");
    }
    // Outside the layout test, so the arrows, the plaque and the banner container exist even when
    // no view could be built.
    townui::BuildTownUi(town, root->transform());
}

}  // namespace

void RegisterWumbelinvilleScenes(SceneRegistry& registry) { registry.Register("Wumbelinville", BuildWumbelinville); }

void RegisterWumbelinvilleTemplates(TemplateRegistry& registry) {
    for (Wumbelinville_Direction d : kDirections) {
        // Captured by value below, because the builder runs long after this loop's string is gone.
        const std::string layout = std::string("scenes/Wumbelinville/") + DirectionName(d) + "_BG";
        // The key comes from the same function that Show uses to ask for the background, so the
        // two cannot drift apart.
        registry.Register(WumbelinvilleDirectionalView::BackgroundTemplatePath(d),
                          [layout](Transform* parent) { return BuildSceneLayout(layout, parent); });
    }
    registry.Register(EndGameBanner::kTemplatePath, townui::BuildEndGameBanner);
}

}  // namespace wbn
