// The cubby wall's wiring: the layout's "CubbyWall" holds the wall's back,
// front posts and shadows, five rows of seven spots (each a drop target with a
// glow), the gears and the places of the four scroll buttons.
#include <string>

#include "actors/SceneLayout.h"
#include "actors/SpriteFader.h"
#include "journey/reststop/CubbyController.h"
#include "journey/reststop/RestStopDropTargetController.h"
#include "journey/reststop/RestStopSceneParts.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/ui/Button.h"
#include "shell/UiBuild.h"

namespace wbn::restscene {

using namespace platform;

namespace {

// Creatures sit smaller in the cubbies than they stand on the ground.
constexpr float kCubbyScale = 0.5f;
constexpr Vector2 kScrollButtonSize{130, 130};

CubbyRowContainer* WireRow(GameObject* layout, int r) {
    const std::string row = "CubbyWall/Row" + std::to_string(r);
    GameObject* rowObj = FindInLayout(layout, row);
    if (!rowObj) return nullptr;
    auto* container = rowObj->AddComponent<CubbyRowContainer>();
    container->scrollingBackground = FindInLayout(layout, row + "/ScrollingBackground");
    for (int c = 0; c < CubbyController::NUM_COLS; ++c) {
        GameObject* spot = FindInLayout(layout, row + "/Spot" + std::to_string(c));
        if (!spot) continue;
        auto* marker = spot->AddComponent<CubbySpotMarker>();
        marker->col = c;
        marker->row = r;
        spot->AddComponent<RestStopDropTargetController>();
        if (GameObject* glow = FindInLayout(layout, row + "/Spot" + std::to_string(c) + "/Glow"))
            glow->AddComponent<SpriteFader>();
    }
    return container;
}

GearAnimationController* WireGear(GameObject* layout, const std::string& name) {
    return AddClipControllerInLayout<GearAnimationController>(layout, "CubbyWall/" + name);
}

Button* ScrollButton(GameObject* layout, Transform* canvas, CubbyController& wall, const std::string& name,
                     void (CubbyController::*press)()) {
    Button* b = shellui::MakeButton(name, canvas, UiRectAt(PointOf(layout, "CubbyWall/" + name), kScrollButtonSize),
                                    "", Color::white());
    auto* face = b->GetComponent<Image>();
    face->SetSprite("art/RestStop/Button" + name);
    face->preserveAspect = true;
    b->colors.disabledColor = Color(0.75f, 0.75f, 0.75f, 0.45f);
    Ref<CubbyController> target(&wall);
    b->onClick.AddPersistentListener([target, press] {
        if (target) (target.get()->*press)();
    });
    return b;
}

}  // namespace

CubbyController* WireCubbyWall(GameObject* layout, Transform* canvas) {
    GameObject* wallObj = FindInLayout(layout, "CubbyWall");
    if (!wallObj) return nullptr;
    auto* wall = wallObj->AddComponent<CubbyController>();
    wall->wumbelinScale = kCubbyScale;
    wall->_normalShadows = FindInLayout(layout, "CubbyWall/NormalShadows");
    wall->_scrollingShadows = FindInLayout(layout, "CubbyWall/ScrollingShadows");
    for (int r = 0; r < CubbyController::NUM_ROWS; ++r) wall->_rowContainers.push_back(WireRow(layout, r));
    // The left gears turn for a scroll to the left, the right ones for a scroll to the right.
    for (const char* pos : {"Top", "Bottom"}) {
        wall->_leftGears.push_back(WireGear(layout, std::string("LeftGear") + pos));
        wall->_rightGears.push_back(WireGear(layout, std::string("RightGear") + pos));
    }
    wall->_pageLeft = ScrollButton(layout, canvas, *wall, "PageLeft", &CubbyController::OnPageLeft);
    wall->_columnLeft = ScrollButton(layout, canvas, *wall, "ColumnLeft", &CubbyController::OnColumnLeft);
    wall->_columnRight = ScrollButton(layout, canvas, *wall, "ColumnRight", &CubbyController::OnColumnRight);
    wall->_pageRight = ScrollButton(layout, canvas, *wall, "PageRight", &CubbyController::OnPageRight);
    return wall;
}

}  // namespace wbn::restscene
