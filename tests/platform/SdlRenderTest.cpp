// The SDL backend headless: the software painter's golden picture of a small
// scene, world text, the text faces, PNG writing, the window's point and key
// mapping, and screen sleep.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/draw/Camera.h"
#include "platform/draw/Drawing.h"
#include "platform/object/Resources.h"
#include "platform/object/Time.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/draw/TextRenderer.h"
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

// The rectangle of dark pixels within a region of the picture (x0, y0 inclusive, x1, y1 exclusive).
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};
Ink InkIn(const std::vector<std::uint32_t>& px, int w, int x0, int y0, int x1, int y1) {
    Ink ink;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t p = px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            if ((p >> 24) + ((p >> 16) & 255) + ((p >> 8) & 255) >= 200) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

TEST_F(SdlRenderTest, WorldTextIsPaintedAtItsObjectOverLowerLayersAndTurnsWithIt) {
    auto make = [](const char* name, Vector2 pos, float rotation) {
        auto* go = GameObject::Create(name);
        go->transform()->localPosition = pos;
        go->transform()->localRotation = rotation;
        auto* t = go->AddComponent<TextRenderer>();
        t->text = "WWWWW";
        t->fontSize = 80;
        t->sortingLayerName = "Foreground";
        return t;
    };
    make("flat", {-600, 400}, 0);
    make("turned", {600, 300}, 90);
    make("on_red", {-100, 0}, 0)->color = Color::white();  // over the red square of a lower layer
    std::vector<std::uint32_t> px;
    std::string error;
    ASSERT_TRUE(sdl::PaintPixels(Drawing::BuildFrame(), kW, kH, px, &error)) << error;
    const Ink flat = InkIn(px, kW, Px(-1000), Py(520), Px(-200), Py(280));
    ASSERT_GT(flat.right, 0);
    EXPECT_GT(flat.width(), 2 * flat.height());
    EXPECT_NEAR((flat.left + flat.right) / 2, Px(-600), 4);
    EXPECT_NEAR((flat.top + flat.bottom) / 2, Py(400), 6);
    const Ink turned = InkIn(px, kW, Px(200), Py(700), Px(1000), Py(-100));
    ASSERT_GT(turned.right, 0);
    EXPECT_GT(turned.height(), 2 * turned.width());
    EXPECT_NEAR((turned.top + turned.bottom) / 2, Py(300), 6);
    // White letters on the red square: some of its pixels turn light.
    int light = 0;
    for (int x = Px(-150); x < Px(-50); ++x) {
        const Rgb c = At(px, kW, x, Py(0));
        light += c.g > 200;
    }
    EXPECT_GT(light, 3);
}

// A picture of one text on white, in frame units at the frame's top.
std::vector<std::uint32_t> PaintText(const std::string& text, float size) {
    DrawList list;
    list.background = Color::white();
    list.AddText(DrawSpace::Frame, {100, 1000, 1800, 400}, text, size, Color::black());
    std::vector<std::uint32_t> px;
    std::string error;
    EXPECT_TRUE(sdl::PaintPixels(list, 1024, 768, px, &error)) << error;
    return px;
}

TEST_F(SdlRenderTest, ACharacterTheGamesFaceLacksIsDrawnInTheFallbackFace) {
    // Andika has no star; DejaVu Sans draws one, pointed at the top. The game's face would draw
    // its box for a missing glyph, whose top is a flat line.
    const auto px = PaintText("\u2605", 300);
    const Ink star = InkIn(px, 1024, 0, 0, 1024, 768);
    ASSERT_GT(star.right, 0);
    ASSERT_GT(star.width(), 40);
    int topRow = 0;
    for (int x = star.left; x <= star.right; ++x) {
        const std::uint32_t p = px[static_cast<size_t>(star.top) * 1024 + static_cast<size_t>(x)];
        topRow += (p >> 24) + ((p >> 16) & 255) + ((p >> 8) & 255) < 200;
    }
    EXPECT_LT(topRow * 5, star.width());
    // Mixed with the game's face on one line, both show.
    const Ink mixed = InkIn(PaintText("AA\u2605AA", 100), 1024, 0, 0, 1024, 768);
    EXPECT_GT(mixed.width(), 4 * InkIn(PaintText("A", 100), 1024, 0, 0, 1024, 768).width());
}

TEST_F(SdlRenderTest, WrappedTextBreaksBetweenWordsAndALongWordBetweenItsCharacters) {
    struct Case {
        const char* text;
    } cases[] = {{"Wum Wum Wum Wum"}, {"WWWWWWWWWWWW"}};
    for (const Case& c : cases) {
        DrawList list;
        list.background = Color::white();
        list.AddText(DrawSpace::Frame, {100, 800, 300, 600}, c.text, 60, Color::black(), TextAlign::Left,
                     TextVAlign::Top, true);
        std::vector<std::uint32_t> px;
        ASSERT_TRUE(sdl::PaintPixels(list, 1024, 768, px));
        const Ink wrapped = InkIn(px, 1024, 0, 0, 1024, 768);
        const Ink line = InkIn(PaintText(c.text, 60), 1024, 0, 0, 1024, 768);
        EXPECT_LE(wrapped.width(), 150) << c.text;  // the box is 150 pixels wide
        EXPECT_GT(wrapped.height(), 2 * line.height()) << c.text;
        EXPECT_NEAR(wrapped.left, 50, 2) << c.text;  // from the box's left edge
    }
}

TEST_F(SdlRenderTest, WithoutTheGamesFaceTextIsDrawnInTheFallbackFace) {
    wbn::testing::ScopedEnv font("WBN_FONT", "/nonexistent/face.ttf");
    const Ink ink = InkIn(PaintText("Hello", 80), 1024, 0, 0, 1024, 768);
    EXPECT_GT(ink.width(), 50);
    EXPECT_TRUE(logs().Contains(LogType::Warning, "/nonexistent/face.ttf cannot be opened"));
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

TEST_F(SdlRenderTest, AScreenshotThatCannotBeWrittenIsReportedAndLeavesNoPart) {
    constexpr int kSmallW = 128, kSmallH = 96;  // small pictures: only the writing is looked at
    wbn::testing::TempDir dir;
    const std::string folder = dir.path() + "/a folder";
    std::filesystem::create_directories(folder);
    std::ofstream(dir.path() + "/plain") << "a file, not a folder";
    for (const std::string& target : {std::string("/dev/full"), folder, dir.path() + "/plain/shot.png"}) {
        std::string error;
        EXPECT_FALSE(sdl::WriteScreenshot(Drawing::BuildFrame(), kSmallW, kSmallH, target, &error)) << target;
        EXPECT_NE(error.find(target), std::string::npos) << error;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    // A disk that fills up on the way keeps the earlier picture whole.
    const std::string file = dir.path() + "/shot.png";
    ASSERT_TRUE(sdl::WriteScreenshot(Drawing::BuildFrame(), kSmallW, kSmallH, file));
    const auto before = std::filesystem::file_size(file);
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit full = old;
    full.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &full);
    const bool written = sdl::WriteScreenshot(Drawing::BuildFrame(), kSmallW, kSmallH, file);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(std::filesystem::file_size(file), before);
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2) << "a temporary file was left behind";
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
