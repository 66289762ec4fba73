// Turned UI elements: images and texts turned by their RectTransform's rotation (and
// their parents'), in the draw list, for presses and on the software painter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"

#ifdef WBN_HAVE_SDL
#include "platform/backend/sdl/SdlBackend.h"
#endif

using namespace wbn::platform;
using wbn::testing::UiTest;

namespace {

class UiTurnTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = ui::CreateCanvas("Wait")->transform();
    }
    // An image on the canvas at a frame rectangle, turned about a pivot of its own.
    Image* TurnedImage(const std::string& name, const Rect& r, Vector2 pivot, float degrees, Transform* parent = nullptr) {
        Image* img = ui::CreateImage(parent ? parent : canvas, name, {0, 0, 1, 1}, Color{1, 0, 0, 1});
        auto* rt = img->GetComponent<RectTransform>();
        rt->pivot = pivot;
        rt->Place(r);
        img->transform()->localRotation = degrees;
        return img;
    }
    static const DrawItem* Find(const DrawList& list, DrawKind kind, const std::string& text = "") {
        for (auto& it : list.items)
            if (it.kind == kind && it.text == text) return &it;
        return nullptr;
    }
    Transform* canvas = nullptr;
};

void ExpectNear(Vector2 got, Vector2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01) << what;
    EXPECT_NEAR(got.y, want.y, 0.01) << what;
}

TEST_F(UiTurnTest, AnImageTurnsAboutItsPivot) {
    struct Case {
        Vector2 pivot;
        float degrees;
        Vector2 center;  // of the drawn picture
    } cases[] = {
        {{0.5f, 0.5f}, 90, {200, 150}},  // about its centre: it stays where it is
        {{0, 0}, 90, {50, 200}},         // about its lower-left corner (100, 100)
        {{1, 0}, 180, {400, 50}},        // about its lower-right corner (300, 100)
        {{0, 0}, -90, {150, 0}},
    };
    for (const Case& c : cases) {
        Image* img = TurnedImage("Icon", {100, 100, 200, 100}, c.pivot, c.degrees);
        const DrawList list = Drawing::BuildFrame();
        const DrawItem* it = Find(list, DrawKind::FillRect);
        ASSERT_NE(it, nullptr);
        ExpectNear(it->center, c.center, "centre");
        EXPECT_FLOAT_EQ(it->rotation, c.degrees);
        EXPECT_EQ(it->size, (Vector2{200, 100}));  // the picture keeps its size
        // Layout still sees the unturned rectangle.
        EXPECT_EQ(img->WorldRect(), (Rect{100, 100, 200, 100}));
        Destroy(img->gameObject());
        RunFrames(1);
    }
}

TEST_F(UiTurnTest, ChildrenAndTextsTurnWithTheirParent) {
    // A wait window turned upside down about its centre (500, 400), with a caption and a
    // spinning icon that turns a further 90 degrees of its own.
    GameObject* window = ui::CreateElement(canvas, "Window", {300, 300, 400, 200});
    window->transform()->localRotation = 180;
    ui::CreateText(window->transform(), "Caption", {0, 100, 400, 100}, "Please wait", 40, TextAnchor::MiddleCenter);
    TurnedImage("Spinner", {180, 20, 40, 40}, {0.5f, 0.5f}, 90, window->transform());
    const DrawList list = Drawing::BuildFrame();
    const DrawItem* caption = Find(list, DrawKind::Text, "Please wait");
    ASSERT_NE(caption, nullptr);
    // Unturned, the caption's line sits centred at (500, 450): half a turn puts it at (500, 350).
    EXPECT_NEAR(caption->center.x, 500, 0.01);
    EXPECT_NEAR(caption->center.y, 350, 0.01);
    EXPECT_FLOAT_EQ(caption->rotation, 180);
    const DrawItem* spinner = Find(list, DrawKind::FillRect);
    ASSERT_NE(spinner, nullptr);
    ExpectNear(spinner->center, {500, 460}, "the spinner's centre (500, 340), turned with the window");
    EXPECT_FLOAT_EQ(spinner->rotation, 270);
}

TEST_F(UiTurnTest, ATurningIconIsRedrawnAtEachNewAngle) {
    Image* icon = TurnedImage("Spinner", {900, 700, 100, 100}, {0.5f, 0.5f}, 0);
    std::vector<float> angles;
    for (int frame = 0; frame < 3; ++frame) {
        icon->transform()->localRotation -= 30;  // what the wait window's routine does each frame
        RunFrames(1);
        angles.push_back(Find(Drawing::BuildFrame(), DrawKind::FillRect)->rotation);
    }
    EXPECT_EQ(angles, (std::vector<float>{-30, -60, -90}));
}

TEST_F(UiTurnTest, PressesLandOnTheTurnedShape) {
    // A long button turned to stand upright about its centre (1000, 700).
    Button* b = ui::CreateButton(canvas, "Tall", {800, 660, 400, 80}, "Go");
    b->transform()->localRotation = 90;
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    RunFrames(1);
    Click({1100, 700});  // inside the unturned button, outside the turned one
    EXPECT_EQ(clicks, 0);
    Click({1000, 850});  // outside the unturned button, inside the turned one
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTurnTest, AMaskUnderATurnClipsToTheRectangleAroundIt) {
    GameObject* holder = ui::CreateElement(canvas, "Holder", {0, 0, 200, 100});
    holder->transform()->localRotation = 90;  // about (100, 50): now x 50..150, y -50..150
    holder->AddComponent<RectMask2D>();
    TurnedImage("Inside", {0, 0, 200, 100}, {0.5f, 0.5f}, 0, holder->transform());
    const DrawList frame = Drawing::BuildFrame();  // kept: `it` points into it
    const DrawItem* it = Find(frame, DrawKind::FillRect);
    ASSERT_NE(it, nullptr);
    ASSERT_TRUE(it->clip);
    EXPECT_NEAR(it->clipRect.x, 50, 0.01);
    EXPECT_NEAR(it->clipRect.y, -50, 0.01);
    EXPECT_NEAR(it->clipRect.width, 100, 0.01);
    EXPECT_NEAR(it->clipRect.height, 200, 0.01);
}

#ifdef WBN_HAVE_SDL

TEST_F(UiTurnTest, ThePainterShowsTurnedImagesAndTexts) {
    GameObject* back = ui::CreateImage(canvas, "Back", {0, 0, 2048, 1536}, Color::white())->gameObject();
    back->GetComponent<Image>()->raycastTarget = false;
    TurnedImage("Bar", {200, 700, 600, 100}, {0.5f, 0.5f}, 90);  // upright, about (500, 750)
    Text* t = ui::CreateText(canvas, "Label", {1000, 700, 800, 100}, "WWWWWWWW", 60, TextAnchor::MiddleCenter);
    t->color = Color::black();
    t->transform()->localRotation = 90;  // about (1400, 750)
    constexpr int kW = 1024, kH = 768;  // half a pixel per frame unit
    std::vector<std::uint32_t> px;
    std::string error;
    ASSERT_TRUE(sdl::PaintPixels(Drawing::BuildFrame(), kW, kH, px, &error)) << error;
    auto at = [&](float fx, float fy) {
        return px[static_cast<size_t>(kH - 1 - static_cast<int>(fy / 2)) * kW + static_cast<size_t>(fx / 2)];
    };
    auto red = [](std::uint32_t p) { return (p >> 24) > 200 && ((p >> 16) & 255) < 60; };
    EXPECT_TRUE(red(at(500, 1000)));   // above the centre: the upright bar
    EXPECT_FALSE(red(at(750, 750)));   // where the unturned bar's end was
    // The text's ink stands upright around (1400, 750).
    int left = kW, right = -1, top = kH, bottom = -1;
    for (int y = 0; y < kH; ++y)
        for (int x = kW / 2 + 100; x < kW; ++x) {
            const std::uint32_t p = px[static_cast<size_t>(y) * kW + static_cast<size_t>(x)];
            if ((p >> 24) + ((p >> 16) & 255) + ((p >> 8) & 255) >= 200) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    ASSERT_GT(right, 0);
    EXPECT_GT(bottom - top, 3 * (right - left));
    EXPECT_NEAR((left + right) / 2.0, 700, 12);  // the face's ink sits a little off its line's middle
    // The line reads upwards from where it starts: the laid-out line's left end, turned.
    const float start = 750 - Drawing::MeasureText("WWWWWWWW", 60).size.x / 2;
    EXPECT_NEAR(bottom, kH - start / 2, 6);
}

#endif

}  // namespace
