// The two rest stop scenes: the camp's layout (assets/scenes/<Camp>.json)
// under one RestStopController, wired by name: the ground's spots, the ways
// off the screen, the path signs' arrows, the cubby wall and the eggs.
#include "journey/reststop/RestStopScenes.h"

#include <string>
#include <vector>

#include "actors/CanvasGroupFader.h"
#include "actors/DestinationGroup.h"
#include "actors/GroundSpotMarker.h"
#include "actors/SceneLayout.h"
#include "actors/SpriteFader.h"
#include "actors/WumbelinPool.h"
#include "core/records/WBNLogData.h"
#include "journey/reststop/CubbyController.h"
#include "journey/reststop/GlowWhileInteractable.h"
#include "journey/reststop/RestStopController.h"
#include "journey/reststop/RestStopDropTargetController.h"
#include "journey/reststop/RestStopSceneParts.h"
#include "platform/object/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "shell/GameStringText.h"
#include "shell/LockedLook.h"
#include "shell/ModuleRoot.h"
#include "shell/UiBuild.h"

namespace wbn {

using namespace platform;

namespace restscene {

Vector3 PointOf(GameObject* layout, const std::string& path) {
    GameObject* go = FindInLayout(layout, path);
    return go ? go->transform()->position() : Vector3{0, 0, 0};
}

Rect UiRectAt(Vector3 world, Vector2 size) {
    return Rect(world.x + 1024 - size.x / 2, world.y + 768 - size.y / 2, size.x, size.y);
}

}  // namespace restscene

namespace {

constexpr int kGroundSlots = 16;
constexpr float kGroundScale = 0.9f;
constexpr Vector2 kArrowSize{440, 180};
constexpr float kSignTextSmallest = 32;  // a long name shrinks to fit its sign, down to this

// A way on: the map path it leads onto and what its sign shows.
struct Way {
    int pathId;
    std::string name;  // game-string key of the path's name
    std::string icon;
};

// What makes each camp its own.
struct Camp {
    Module module;
    std::vector<Way> ways;  // the upper way first; a camp with one way has only the upper arrow
    std::string sceneryClip;
    std::vector<restscene::GroupEgg> eggs;
};

const Camp kZirovuzArad{Module::ZirovuzArad,
                        {{1, "Path_1_Name", "art/RestStop/IconRiver"}, {2, "Path_2_Name", "art/RestStop/IconMeadow"}},
                        "Campfire",
                        {{"Crevice", "audio/sfx/EggChirp"}, {"Bush", "audio/sfx/EggPop"}}};
const Camp kZizadAdar{Module::ZizadAdar,
                      {{3, "Path_3_Name", "art/RestStop/IconStar"}},
                      "Lantern",
                      {{"Hollow", "audio/sfx/EggHoot"}, {"Mushrooms", "audio/sfx/EggPop"}}};

// The ground: the layout's sixteen spots, each a drop target whose glow pulses under a carried creature.
DestinationGroup* WireGround(GameObject* layout, WBNLogLocation location) {
    GameObject* spots = FindInLayout(layout, "GroundSpots");
    if (!spots) return nullptr;
    auto* ground = spots->AddComponent<DestinationGroup>();
    for (int i = 0; i < kGroundSlots; ++i) {
        const std::string name = "GroundSpots/Spot" + std::to_string(i);
        GameObject* spot = FindInLayout(layout, name);
        if (!spot) continue;
        auto* marker = spot->AddComponent<GroundSpotMarker>();
        marker->index = static_cast<int>(ground->_slots.size());
        marker->traceHavenLocationID = static_cast<int>(location);
        spot->AddComponent<RestStopDropTargetController>();
        if (GameObject* glow = FindInLayout(layout, name + "/Glow")) glow->AddComponent<SpriteFader>();
        ground->_slots.push_back({spot, "", 0});
    }
    return ground;
}

// A sign's arrow board: a big button with the path's picture and name, over the sign, with a light
// behind it that glows while the way is open; greyed while it is not.
Button* BuildArrow(GameObject* layout, Transform* canvas, const std::string& name, const Way& way, bool pointsUp) {
    const Rect r = restscene::UiRectAt(restscene::PointOf(layout, name), kArrowSize);
    GameObject* box = shellui::MakeRect(name, canvas, r);
    const float pad = 36;
    Image* light = shellui::MakeImage("Glow", box->transform(), Rect(-pad, -pad, r.width + 2 * pad, r.height + 2 * pad),
                                      Color::white(), "art/RestStop/ArrowGlow");
    light->raycastTarget = false;
    light->gameObject()->AddComponent<CanvasGroup>();
    auto* fader = light->gameObject()->AddComponent<CanvasGroupFader>();
    Button* b = shellui::MakeButton("Board", box->transform(), Rect(0, 0, r.width, r.height), "", Color::white());
    b->GetComponent<Image>()->SetSprite(pointsUp ? "art/RestStop/ArrowBoardUp" : "art/RestStop/ArrowBoard");
    Image* picture = shellui::MakeImage("Icon", b->transform(), Rect(26, 50, 80, 80), Color::white(), way.icon);
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    Text* label = shellui::MakeText("Name", b->transform(), Rect(108, 20, 232, 140), "", 40, TextAnchor::MiddleCenter,
                                    restscene::kInk);
    auto* words = label->gameObject()->AddComponent<GameStringText>();
    words->key = way.name;
    words->minFontSize = kSignTextSmallest;
    // A sign that does nothing while too few stand on the ground looks it.
    b->gameObject()->AddComponent<LockedLook>()->widget = b;
    auto* glow = box->AddComponent<GlowWhileInteractable>();
    glow->button = b;
    glow->glow = fader;
    return b;
}

void BuildRestStop(const Camp& camp) {
    auto* rest = MakeModuleRoot<RestStopController>(ModuleName(camp.module));
    GameObject* root = rest->gameObject();
    rest->_thisRestStop = camp.module;
    rest->wumbelinScale = kGroundScale;

    GameObject* layout = BuildSceneLayout("scenes/" + ModuleName(camp.module), root->transform());
    if (!layout) return;  // the log says why; the rest stop then has nothing to show
    GameObject* poolObj = GameObject::Create("Wumbelin Pool", root->transform());
    poolObj->transform()->localPosition = {0, -2000, 0};
    rest->_wumbelinPool = poolObj->AddComponent<WumbelinPool>();
    rest->_wumbelinSpawnPoint = FindInLayout(layout, "SpawnPoint");
    const WBNLogLocation location =
        camp.module == Module::ZizadAdar ? WBNLogLocation::ZIZAD_ADAR : WBNLogLocation::ZIROVUZ_ARAD;
    rest->_groundDestinationGroup = WireGround(layout, location);
    restscene::WireScenery(layout, *rest, camp.sceneryClip, camp.eggs);

    Canvas* canvas = shellui::MakeCanvas("Rest Stop Canvas", 5, root->transform());
    rest->_cubbyController = restscene::WireCubbyWall(layout, canvas->transform());

    // Each way leaves by its exit group; a camp with one way takes it by either arrow.
    const bool twoWays = camp.ways.size() > 1;
    const Way& upper = camp.ways.front();
    const Way& lower = camp.ways.back();
    rest->_upperPathId = upper.pathId;
    rest->_lowerPathId = lower.pathId;
    rest->_upperExitGroup = FindComponentInLayout<DestinationGroup>(layout, "UpperExit");
    if (twoWays) rest->_lowerExitGroup = FindComponentInLayout<DestinationGroup>(layout, "LowerExit");
    Ref<RestStopController> self(rest);
    rest->_upperPath = BuildArrow(layout, canvas->transform(), "UpperArrow", upper, twoWays);
    rest->_upperPath->onClick.AddPersistentListener([self] {
        if (self) self->OnUpperPath();
    });
    if (twoWays) {
        rest->_lowerPath = BuildArrow(layout, canvas->transform(), "LowerArrow", lower, false);
        rest->_lowerPath->onClick.AddPersistentListener([self] {
            if (self) self->OnLowerPath();
        });
    }
}

}  // namespace

void RegisterRestStopScenes(SceneRegistry& registry) {
    registry.Register("ZirovuzArad", [](Scene&) { BuildRestStop(kZirovuzArad); });
    registry.Register("ZizadAdar", [](Scene&) { BuildRestStop(kZizadAdar); });
}

}  // namespace wbn
