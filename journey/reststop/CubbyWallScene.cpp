// The cubby wall's scene objects: the wall's back and side posts, five rows of
// seven cells (each a spot marker and a drop target with a glow), the
// scrolling backdrops and shadows, the gears and the four scroll buttons.
#include <string>

#include "actors/SpriteFader.h"
#include "journey/reststop/CubbyController.h"
#include "journey/reststop/RestStopDropTargetController.h"
#include "journey/reststop/RestStopLayout.h"
#include "journey/reststop/RestStopSceneParts.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/input/Physics2D.h"
#include "platform/ui/Button.h"
#include "shell/UiBuild.h"

namespace wbn::restscene {

using namespace platform;
using namespace reststop_layout;

GameObject* MakeSprite(const std::string& name, Transform* parent, const std::string& art, const std::string& layer,
                       int order, Vector3 at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = at;
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->SetSprite(art);
    sprite->sortingLayerName = layer;
    sprite->sortingOrder = order;
    return go;
}

GameObject* MakeClipObject(const std::string& name, Transform* parent, const std::string& clip,
                           const std::string& layer, int order, Vector3 at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = at;
    auto* player = go->AddComponent<ClipPlayer>();
    player->SetClip(clip);
    player->sortingLayerName = layer;
    player->sortingOrder = order;
    return go;
}

namespace {

// The wall stands on "Background": its back below the creatures in the cells (orders 101 to 607),
// the posts that hide display columns 0 and 6 above them.
constexpr int kBackOrder = 60;
constexpr int kShadowOrder = 70;
constexpr int kScrollBackOrder = 80;
constexpr int kGlowOrder = 90;
constexpr int kFrontOrder = 700;

CubbyRowContainer* BuildRow(Transform* wall, int r) {
    GameObject* rowObj = GameObject::Create("Cubby Row " + std::to_string(r), wall);
    auto* row = rowObj->AddComponent<CubbyRowContainer>();
    const Vector3 middle = CubbyCellCentre(3, r);
    row->scrollingBackground =
        MakeSprite("Scrolling Background", rowObj->transform(), "art/RestStop/CubbyRowScrolling", "Background",
                   kScrollBackOrder, middle);
    for (int c = 0; c < CubbyController::NUM_COLS; ++c) {
        GameObject* spot = GameObject::Create("Cubby Spot " + std::to_string(c), rowObj->transform());
        spot->transform()->localPosition = CubbySpot(c, r);
        spot->layer = LayerMask::NameToLayer("DropTarget");
        auto* area = spot->AddComponent<BoxCollider2D>();
        area->size = {kCellWidth, kCellHeight};
        area->offset = {0, kCellHeight * 0.5f - 10};
        auto* marker = spot->AddComponent<CubbySpotMarker>();
        marker->col = c;
        marker->row = r;
        spot->AddComponent<RestStopDropTargetController>();
        GameObject* glow = MakeSprite("Glow", spot->transform(), "art/RestStop/CubbyGlow", "Background", kGlowOrder,
                                      {0, kCellHeight * 0.5f - 10, 0});
        glow->AddComponent<SpriteFader>();
        glow->SetActive(false);
    }
    return row;
}

GearAnimationController* BuildGear(Transform* wall, const std::string& name, Vector3 at) {
    GameObject* go = MakeClipObject(name, wall, "clips/RestStop/Gear", "Background", kFrontOrder + 10, at);
    auto* gear = go->AddComponent<GearAnimationController>();
    gear->_sortingLayerName = "Background";
    gear->_orderInLayer = kFrontOrder + 10;
    return gear;
}

}  // namespace

CubbyController* BuildCubbyWall(Transform* root) {
    GameObject* wallObj = GameObject::Create("Cubby Wall", root);
    auto* wall = wallObj->AddComponent<CubbyController>();
    wall->wumbelinScale = kCubbyScale;
    const Vector3 middle{kWallLeft + kCellWidth * 2.5f, kWallTop - kCellHeight * 2.5f, 0};
    MakeSprite("Wall Back", wallObj->transform(), "art/RestStop/CubbyWallBack", "Background", kBackOrder, middle);
    MakeSprite("Wall Front", wallObj->transform(), "art/RestStop/CubbyWallFront", "Background", kFrontOrder, middle);
    wall->_normalShadows =
        MakeSprite("Normal Shadows", wallObj->transform(), "art/RestStop/CubbyShadows", "Background", kShadowOrder, middle);
    wall->_scrollingShadows = MakeSprite("Scrolling Shadows", wallObj->transform(), "art/RestStop/CubbyShadowsScrolling",
                                         "Background", kShadowOrder, middle);
    for (int r = 0; r < CubbyController::NUM_ROWS; ++r) wall->_rowContainers.push_back(BuildRow(wallObj->transform(), r));
    // The gears sit on the side posts: the left pair turns for a scroll to the left.
    const float leftPost = kWallLeft - 40, rightPost = kWallLeft + kCellWidth * 5 + 60;
    wall->_leftGears.push_back(BuildGear(wallObj->transform(), "Left Gear Top", {leftPost, kWallTop - 150, 0}));
    wall->_leftGears.push_back(BuildGear(wallObj->transform(), "Left Gear Bottom", {leftPost, kWallTop - 470, 0}));
    wall->_rightGears.push_back(BuildGear(wallObj->transform(), "Right Gear Top", {rightPost, kWallTop - 150, 0}));
    wall->_rightGears.push_back(BuildGear(wallObj->transform(), "Right Gear Bottom", {rightPost, kWallTop - 470, 0}));
    return wall;
}

void BuildScrollButtons(Transform* canvas, CubbyController& wall) {
    auto make = [&](const std::string& name, float x, const std::string& art, void (CubbyController::*press)()) {
        const Rect r(x + 1024 - kScrollButtonSize / 2, kScrollButtonY + 768 - kScrollButtonSize / 2, kScrollButtonSize,
                     kScrollButtonSize);
        Button* b = shellui::MakeButton(name, canvas, r, "", Color::white());
        b->GetComponent<Image>()->SetSprite(art);
        b->GetComponent<Image>()->preserveAspect = true;
        b->colors.disabledColor = Color(0.75f, 0.75f, 0.75f, 0.45f);
        Ref<CubbyController> target(&wall);
        b->onClick.AddPersistentListener([target, press] {
            if (target) (target.get()->*press)();
        });
        return b;
    };
    wall._pageLeft = make("Page Left", kPageLeftX, "art/RestStop/ButtonPageLeft", &CubbyController::OnPageLeft);
    wall._columnLeft = make("Column Left", kColumnLeftX, "art/RestStop/ButtonColumnLeft", &CubbyController::OnColumnLeft);
    wall._columnRight =
        make("Column Right", kColumnRightX, "art/RestStop/ButtonColumnRight", &CubbyController::OnColumnRight);
    wall._pageRight = make("Page Right", kPageRightX, "art/RestStop/ButtonPageRight", &CubbyController::OnPageRight);
}

}  // namespace wbn::restscene
