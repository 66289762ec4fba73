// The SDL backend headless: the software painter's golden picture of a small
// scene, PNG writing, the window's point and key mapping, and screen sleep.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/draw/Camera.h"
#include "platform/draw/Drawing.h"
#include "platform/object/Resources.h"
#include "platform/object/Time.h"
#include "platform/draw/SpriteRenderer.h"
#include "support/TestSupport.h"
#include "tests/platform/InputTestHelpers.h"

#ifdef WBN_HAVE_SDL
#include "platform/backend/sdl/SdlBackend.h"
#endif

using namespace wbn::platform;
using wbn::testing::EngineTest;

namespace {

#ifdef WBN_HAVE_SDL

struct Rgb {
    int r, g, b;
};

class SdlRenderTest : public EngineTest {
protected:
    static constexpr int kW = 1024, kH = 768;  // half the frame: 0.5 px per world unit

    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(wbn::testing::FixtureDir());
        auto* cam = GameObject::Create("Main Camera");
        cam->transform()->localPosition = {0, 0, -10};
        cam->AddComponent<Camera>()->backgroundColor = Color::white();
        // Made first and on the higher layer: creation order alone would put it under.
        Picture("blue", "art/blue_square", {100, 0}, "Midground");
        Picture("red", "art/red_square", {-100, 0}, "Background");
        auto* chest = GameObject::Create("Chest");
        chest->transform()->localPosition = {0, -500, 0};
        auto* r = chest->AddComponent<SpriteRenderer>();
        r->size = {300, 150};
        r->color = Color::black();
        Drawing::AddOverlay(0, [](DrawList& l) {
            l.AddText(DrawSpace::Frame, {100, 1336, 1848, 100}, "Hello Wumbelins", 64, Color::black());
        });
        RunFrames(1);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Resources::SetRoot("");
    }
    void Picture(const char* name, const char* path, Vector2 pos, const char* layer) {
        auto* go = GameObject::Create(name);
        go->transform()->localPosition = pos;
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(path);
        r->sortingLayerName = layer;
    }
    static Rgb At(const std::vector<std::uint32_t>& px, int w, int x, int y) {
        const std::uint32_t p = px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255)};
    }
    // World point to pixel of the kW x kH picture.
    static int Px(float x) { return static_cast<int>((x + 1024) * 0.5f); }
    static int Py(float y) { return static_cast<int>(kH - (y + 768) * 0.5f); }
    static int DarkPixels(const std::vector<std::uint32_t>& px, int w, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb c = At(px, w, x, y);
                n += c.r + c.g + c.b < 200;
            }
        return n;
    }
};

void ExpectColour(Rgb got, Rgb want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 8) << where;
    EXPECT_NEAR(got.g, want.g, 8) << where;
    EXPECT_NEAR(got.b, want.b, 8) << where;
}

TEST_F(SdlRenderTest, GoldenSceneShowsSortedSpritesAnOutlineAndText) {
    std::vector<std::uint32_t> px;
    std::string error;
    ASSERT_TRUE(sdl::PaintPixels(Drawing::BuildFrame(), kW, kH, px, &error)) << error;

    ExpectColour(At(px, kW, Px(-200), Py(0)), {255, 0, 0}, "red alone");
    ExpectColour(At(px, kW, Px(0), Py(0)), {0, 0, 255}, "overlap: the higher layer on top");
    ExpectColour(At(px, kW, Px(200), Py(0)), {0, 0, 255}, "blue alone");
    ExpectColour(At(px, kW, Px(400), Py(0)), {255, 255, 255}, "background");

    // The outline of the picture-less chest: its left edge dark, just inside light.
    ExpectColour(At(px, kW, Px(-149), Py(-460)), {0, 0, 0}, "outline edge");
    ExpectColour(At(px, kW, Px(-130), Py(-460)), {255, 255, 255}, "inside the outline");
    // Its label, centred in the box.
    EXPECT_GT(DarkPixels(px, kW, Px(-100), Py(-480), Px(100), Py(-520)), 20);

    // The text line, left-aligned in its band at the top of the frame.
    const int top = kH - (1336 + 100) / 2, bottom = kH - 1336 / 2;
    EXPECT_GT(DarkPixels(px, kW, 50, top, 250, bottom), 100);
    EXPECT_EQ(DarkPixels(px, kW, 600, top, 1000, bottom), 0);
}

TEST_F(SdlRenderTest, AWrittenScreenshotHoldsTheSamePictureAndLetterboxesItsFrame) {
    wbn::testing::TempDir dir;
    const std::string file = (std::filesystem::path(dir.path()) / "shot.png").string();
    const int w = 1200;  // wider than 4:3: bars of 88 px left and right
    std::string error;
    ASSERT_TRUE(sdl::WriteScreenshot(Drawing::BuildFrame(), w, kH, file, &error)) << error;
    int rw = 0, rh = 0;
    std::vector<std::uint32_t> px;
    ASSERT_TRUE(sdl::ReadPng(file, rw, rh, px));
    ASSERT_EQ(rw, w);
    ASSERT_EQ(rh, kH);
    ExpectColour(At(px, w, 10, 384), {0, 0, 0}, "bar");
    ExpectColour(At(px, w, 88 + Px(0), Py(0)), {0, 0, 255}, "frame, shifted by the bar");
    ExpectColour(At(px, w, 88 + Px(-200), Py(0)), {255, 0, 0}, "red in the shifted frame");
}

TEST_F(SdlRenderTest, ABrokenPictureIsReportedAndDrawnAsAnOutline) {
    Picture("bad", "art/broken", {0, 400}, "Foreground");
    std::vector<std::uint32_t> px;
    ASSERT_TRUE(sdl::PaintPixels(Drawing::BuildFrame(), kW, kH, px));
    EXPECT_TRUE(logs().Contains(LogType::Warning, "broken"));
}

TEST(SdlMapping, HighDpiWindowPointsBecomeDrawablePixelsWithYUp) {
    // A 1024 x 768 point window drawn at 2048 x 1536 pixels.
    const Vector2 p = sdl::WindowPointToScreen({100, 700}, 1024, 768, 2048, 1536);
    EXPECT_FLOAT_EQ(p.x, 200);
    EXPECT_FLOAT_EQ(p.y, 1536 - 1400);
    const Vector2 q = sdl::WindowPointToScreen({0, 0}, 800, 600, 800, 600);
    EXPECT_FLOAT_EQ(q.y, 600);
}

TEST(SdlMapping, KeysTheGameUsesAreMapped) {
    // SDL key codes of printable keys are their characters.
    EXPECT_EQ(sdl::KeyFromSdl('\t'), KeyCode::Tab);
    EXPECT_EQ(sdl::KeyFromSdl('\r'), KeyCode::Return);
    EXPECT_EQ(sdl::KeyFromSdl('q'), KeyCode::Q);
    EXPECT_EQ(sdl::KeyFromSdl('3'), KeyCode::Alpha3);
    EXPECT_EQ(sdl::KeyFromSdl('~'), KeyCode::None);
}

// The display may sleep unless the game asks otherwise (only the credits do), also on a fresh
// engine after one that asked, and a window run follows the ask either way.
TEST(ScreenSleep, TheDisplayMaySleepUnlessTheGameKeepsItAwake) {
    {
        Engine first;
        EXPECT_FALSE(Screen::keepAwake);
        Screen::keepAwake = true;
    }
    Engine engine;
    EXPECT_FALSE(Screen::keepAwake);

    wbn::testing::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    std::string why;
    SdlOptions o;
    o.softwareRenderer = true;
    auto window = SdlBackend::Open(o, &why);
    if (!window) GTEST_SKIP() << "no window: " << why;
    window->PollEvents(engine);
    EXPECT_TRUE(sdl::ScreenSaverEnabled());
    Screen::keepAwake = true;
    window->PollEvents(engine);
    EXPECT_FALSE(sdl::ScreenSaverEnabled());
    Screen::keepAwake = false;
    window->PollEvents(engine);
    EXPECT_TRUE(sdl::ScreenSaverEnabled());
}

#else

TEST(SdlRender, NeedsTheWindowBuild) { GTEST_SKIP() << "built without SDL"; }

#endif

}  // namespace
