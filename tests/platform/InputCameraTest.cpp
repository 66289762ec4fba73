// Screen to world through cameras, in letterboxed and high-DPI screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/draw/Camera.h"
#include "platform/input/Input.h"
#include "support/TestSupport.h"
#include "tests/platform/InputTestHelpers.h"

using namespace wbn::platform;
using wbn::testing::EngineTest;

namespace {

class InputCameraTest : public EngineTest {
protected:
    Camera* MakeCamera(Vector3 pos = {0, 0, -10}) {
        auto* go = GameObject::Create("Main Camera");
        go->transform()->localPosition = pos;
        return go->AddComponent<Camera>();
    }
};

struct ScreenCase {
    const char* name;
    int w, h;
    Vector2 screen;
    Vector2 world;
};

class InputLetterboxTest : public InputCameraTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(InputLetterboxTest, ScreenPointsLandOnTheRightWorldPoint) {
    const ScreenCase& c = GetParam();
    View::SetScreenSize(c.w, c.h);
    Camera* cam = MakeCamera();
    const Vector3 w = cam->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 0.01) << c.name;
    EXPECT_NEAR(w.y, c.world.y, 0.01) << c.name;
    const Vector3 back = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(back.x, c.screen.x, 0.01) << c.name;
    EXPECT_NEAR(back.y, c.screen.y, 0.01) << c.name;
    // Without any camera the default mapping is the same as a camera at the origin.
    const Vector2 d = Camera::DefaultScreenToWorld(c.screen);
    EXPECT_NEAR(d.x, c.world.x, 0.01) << c.name;
    EXPECT_NEAR(d.y, c.world.y, 0.01) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, InputLetterboxTest,
    ::testing::Values(
        // The frame itself: one pixel per unit.
        ScreenCase{"frame_centre", 2048, 1536, {1024, 768}, {0, 0}},
        ScreenCase{"frame_corner", 2048, 1536, {0, 0}, {-1024, -768}},
        // Wide window: bars left and right; the frame is 1333.33 wide from x 333.33.
        ScreenCase{"wide_left_edge", 2000, 1000, {333.333f, 0}, {-1024, -768}},
        ScreenCase{"wide_point", 2000, 1000, {1000 + 1333.333f / 4, 750}, {512, 384}},
        // Tall window: bars above and below; the frame is 600 high from y 300.
        ScreenCase{"tall_top_edge", 800, 1200, {800, 900}, {1024, 768}},
        ScreenCase{"tall_point", 800, 1200, {200, 450}, {-512, -384}}),
    wbn::testing::CaseName());

TEST_F(InputCameraTest, AMovedCameraShiftsTheWorldAndItsViewportEdges) {
    Camera* cam = MakeCamera({500, -100, -10});
    EXPECT_NEAR(cam->ScreenToWorldPoint(Vector3{1024, 768, 0}).x, 500, 0.01);
    EXPECT_NEAR(cam->ViewportToWorldPoint(Vector3{0, 0, 0}).x, 500 - 1024, 0.01);
    EXPECT_NEAR(cam->ViewportToWorldPoint(Vector3{1, 1, 0}).y, -100 + 768, 0.01);
    EXPECT_EQ(Camera::main(), cam);
}

TEST_F(InputCameraTest, AClickInALetterboxedWindowHitsTheObjectUnderIt) {
    View::SetScreenSize(1600, 1000);  // bars of 133.33 px left and right
    MakeCamera();
    auto log = std::make_shared<std::vector<std::string>>();
    wbn::testing::MakeArea("left", {-700, 0, 0}, {100, 100}, log);
    wbn::testing::MakeArea("right", {700, 0, 0}, {100, 100}, log);
    RunFrames(1);
    // Screen x of world -700: 133.33 + (1024 - 700) * (1333.33 / 2048).
    const Vector2 p{133.333f + 324 * (1333.333f / 2048), 500};
    Input::InjectPointerDown(p);
    Input::InjectPointerUp(p);
    RunFrames(1);
    EXPECT_EQ(*log, (std::vector<std::string>{"left.down", "left.up", "left.click"}));
    EXPECT_NEAR(Input::pointerWorldPosition().x, -700, 0.05);
}

TEST_F(InputCameraTest, TheMainCameraIsTheFirstLiveOneMarkedMain) {
    Camera* a = MakeCamera();
    a->isMain = false;
    Camera* b = MakeCamera({100, 0, -10});
    EXPECT_EQ(Camera::main(), b);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), a);  // no camera is marked: the first live one
}

}  // namespace
