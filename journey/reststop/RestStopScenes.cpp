// The two rest stop scenes: the camp's scenery and eggs, the ground's spots,
// the ways off the screen, the path signs and the cubby wall (built in
// CubbyWallScene.cpp), wired to one RestStopController.
#include "journey/reststop/RestStopScenes.h"

#include <string>
#include <vector>

#include "actors/DestinationGroup.h"
#include "actors/GroundSpotMarker.h"
#include "actors/SpriteFader.h"
#include "actors/WumbelinPool.h"
#include "core/records/WBNLogData.h"
#include "journey/reststop/CubbyController.h"
#include "journey/reststop/RestStopController.h"
#include "journey/reststop/RestStopDropTargetController.h"
#include "journey/reststop/RestStopLayout.h"
#include "journey/reststop/RestStopSceneParts.h"
#include "platform/draw/Camera.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/input/Physics2D.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/Button.h"
#include "shell/GameStringText.h"
#include "shell/UiBuild.h"

namespace wbn {

using namespace platform;
using namespace reststop_layout;

namespace {

// What makes each camp its own.
struct Camp {
    Module module;
    std::string art;  // the camp's own pictures: "art/<Module>/"
    int upperPathId;
    std::string upperPathName;  // game-string key shown on the upper sign
    std::string upperIcon;
    int lowerPathId;  // -1: the camp has one way on
    std::string lowerPathName;
    std::string lowerIcon;
};

const Camp kZirovuzArad{Module::ZirovuzArad, "art/ZirovuzArad/", 1, "Path_1_Name", "art/RestStop/IconMeadow",
                        2,                  "Path_2_Name",      "art/RestStop/IconRiver"};
const Camp kZizadAdar{Module::ZizadAdar, "art/ZizadAdar/", 3, "Path_3_Name", "art/RestStop/IconStar", -1, "", ""};

// The ground: sixteen spots, each a drop target with a glow, on the ground's slot group.
DestinationGroup* BuildGround(Transform* root, WBNLogLocation location) {
    GameObject* groundObj = GameObject::Create("Ground", root);
    auto* ground = groundObj->AddComponent<DestinationGroup>();
    for (int i = 0; i < kGroundSlots; ++i) {
        GameObject* spot = GameObject::Create("Ground Spot " + std::to_string(i), groundObj->transform());
        spot->transform()->localPosition = GroundSpot(i);
        spot->layer = LayerMask::NameToLayer("DropTarget");
        auto* area = spot->AddComponent<BoxCollider2D>();
        area->size = {124, 150};
        area->offset = {0, 20};
        auto* marker = spot->AddComponent<GroundSpotMarker>();
        marker->index = i;
        marker->traceHavenLocationID = static_cast<int>(location);
        spot->AddComponent<RestStopDropTargetController>();
        restscene::MakeSprite("Patch", spot->transform(), "art/RestStop/GroundSpot", "Background", 40, {0, 0, 0});
        GameObject* glow =
            restscene::MakeSprite("Glow", spot->transform(), "art/RestStop/GroundGlow", "Midground", 5, {0, 0, 0});
        glow->AddComponent<SpriteFader>();
        glow->SetActive(false);
        ground->_slots.push_back({spot, "", 0});
    }
    return ground;
}

// A way off the screen: sixteen places beyond the frame's edge, reached along the named path.
DestinationGroup* BuildExit(Transform* root, const std::string& name, std::vector<Vector3> path, Vector3 end) {
    GameObject* exitObj = GameObject::Create(name, root);
    exitObj->AddComponent<TweenPath>(name + " Path", std::move(path));
    auto* exit = exitObj->AddComponent<DestinationGroup>();
    exit->_sortingType = DestinationGroup::SortingType::NONE;
    for (int i = 0; i < kGroundSlots; ++i) {
        GameObject* marker = GameObject::Create("Exit Spot " + std::to_string(i), exitObj->transform());
        marker->transform()->localPosition = {end.x + 40.0f * i, end.y, 0};
        exit->_slots.push_back({marker, name + " Path", 0});
    }
    return exit;
}

// A sign's arrow board: a big button with the path's picture and name.
Button* BuildArrow(Transform* canvas, const std::string& name, Vector2 centre, const std::string& icon,
                   const std::string& pathName, bool pointsUp) {
    const Rect r(centre.x + 1024 - kArrowSize.x / 2, centre.y + 768 - kArrowSize.y / 2, kArrowSize.x, kArrowSize.y);
    Button* b = shellui::MakeButton(name, canvas, r, "", Color::white());
    b->GetComponent<Image>()->SetSprite(pointsUp ? "art/RestStop/ArrowBoardUp" : "art/RestStop/ArrowBoard");
    b->colors.disabledColor = Color(0.7f, 0.7f, 0.7f, 0.75f);
    Image* picture = shellui::MakeImage("Icon", b->transform(), Rect(24, 35, 100, 100), Color::white(), icon);
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    Text* label = shellui::MakeText("Name", b->transform(), Rect(128, 20, kArrowSize.x - 190, 130), "", 44,
                                    TextAnchor::MiddleCenter, restscene::kInk);
    label->gameObject()->AddComponent<GameStringText>()->key = pathName;
    return b;
}

void BuildRestStop(const Camp& camp) {
    GameObject* root = GameObject::Create(ModuleName(camp.module));
    GameObject* camObj = GameObject::Create("Module Camera", root->transform());
    auto* cam = camObj->AddComponent<Camera>();
    cam->depth = 1;
    auto* rest = root->AddComponent<RestStopController>();
    rest->moduleCamera = cam;
    rest->_thisRestStop = camp.module;
    rest->wumbelinScale = kGroundScale;

    restscene::BuildScenery(root->transform(), camp.art, *rest);

    GameObject* poolObj = GameObject::Create("Wumbelin Pool", root->transform());
    poolObj->transform()->localPosition = {0, -2000, 0};
    rest->_wumbelinPool = poolObj->AddComponent<WumbelinPool>();
    GameObject* spawn = GameObject::Create("Wumbelin Spawn Point", root->transform());
    spawn->transform()->localPosition = kSpawnPoint;
    rest->_wumbelinSpawnPoint = spawn;

    const WBNLogLocation location =
        camp.module == Module::ZizadAdar ? WBNLogLocation::ZIZAD_ADAR : WBNLogLocation::ZIROVUZ_ARAD;
    rest->_groundDestinationGroup = BuildGround(root->transform(), location);
    // The roads leave on the right: the upper one up the hill, the lower one along the bottom. A camp
    // with one way on sends its party along the lower road.
    const bool twoWays = camp.lowerPathId >= 0;
    const std::vector<Vector3> upperRoad{{760, 90, 0}, {960, 170, 0}}, lowerRoad{{760, -640, 0}, {980, -600, 0}};
    const Vector3 upperEnd{1180, 210, 0}, lowerEnd{1180, -560, 0};
    rest->_upperExitGroup =
        BuildExit(root->transform(), "Upper Exit", twoWays ? upperRoad : lowerRoad, twoWays ? upperEnd : lowerEnd);
    rest->_upperPathId = camp.upperPathId;
    rest->_lowerPathId = twoWays ? camp.lowerPathId : camp.upperPathId;
    if (twoWays) rest->_lowerExitGroup = BuildExit(root->transform(), "Lower Exit", lowerRoad, lowerEnd);

    rest->_cubbyController = restscene::BuildCubbyWall(root->transform());

    Canvas* canvas = shellui::MakeCanvas("Rest Stop Canvas", 5, root->transform());
    rest->_upperPath = BuildArrow(canvas->transform(), "Upper Path", twoWays ? kUpperArrow : kLowerArrow,
                                  camp.upperIcon, camp.upperPathName, twoWays);
    Ref<RestStopController> self(rest);
    rest->_upperPath->onClick.AddPersistentListener([self] {
        if (self) self->OnUpperPath();
    });
    if (twoWays) {
        rest->_lowerPath = BuildArrow(canvas->transform(), "Lower Path", kLowerArrow, camp.lowerIcon,
                                      camp.lowerPathName, false);
        rest->_lowerPath->onClick.AddPersistentListener([self] {
            if (self) self->OnLowerPath();
        });
    }
    restscene::BuildScrollButtons(canvas->transform(), *rest->_cubbyController);
}

}  // namespace

void RegisterRestStopScenes(SceneRegistry& registry) {
    registry.Register("ZirovuzArad", [](Scene&) { BuildRestStop(kZirovuzArad); });
    registry.Register("ZizadAdar", [](Scene&) { BuildRestStop(kZizadAdar); });
}

}  // namespace wbn
