// The window's pointer, keys and scenario input: real SDL mouse and touch events,
// at several window sizes and pixel densities, land on what is drawn under them,
// and scenario steps in a window take the same path.
#ifdef WBN_HAVE_SDL
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Drawing.h"
#include "platform/input/ScenarioScript.h"
#include "platform/object/Resources.h"
#include "support/TestSupport.h"
#include "tests/platform/InputTestHelpers.h"

namespace {

using namespace wbn::platform;
using wbn::testing::LogCapture;
using wbn::testing::ScopedEnv;

struct WindowCase {
    const char* name;
    int width, height;  // window points
    float density;      // drawable pixels per point
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

// Remembers the keys and text of the frames it sees.
class KeyWatcher : public Component {
public:
    bool shiftTab = false;
    std::string typed;
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Tab) && Input::GetKey(KeyCode::LeftShift)) shiftTab = true;
        typed += Input::inputString();
    }
};

// Square pictures of one colour each, with a hit area of the drawn size.
struct Box {
    const char* name;
    const char* picture;
    std::uint32_t rgb;
    Vector2 position, size;
};

const Box kBoxes[] = {
    {"Red", "art/red_square", 0xff0000, {-860, 600}, {240, 150}},  // by the frame's corner
    {"Green", "art/green_square", 0x00c000, {0, 0}, {160, 160}},
    {"Blue", "art/blue_square", 0x0000ff, {610, -520}, {300, 120}},
};

// A window on SDL's offscreen driver (no display needed), with its engine and the boxes.
class Window {
public:
    explicit Window(const WindowCase& c) {
        SdlOptions o;
        o.width = c.width;
        o.height = c.height;
        o.pixelDensity = c.density;
        o.softwareRenderer = true;
        std::string why;
        auto backend = SdlBackend::Open(o, &why);
        if (!backend) {
            error = why;
            return;
        }
        sdl = backend.get();
        engine = std::make_unique<Engine>(std::move(backend));
        auto* cam = GameObject::Create("Main Camera");
        cam->transform()->localPosition = {0, 0, -10};
        cam->AddComponent<Camera>()->backgroundColor = Color::white();
        for (const Box& b : kBoxes) {
            GameObject* go = wbn::testing::MakeArea(b.name, {b.position.x, b.position.y, 0}, b.size, heard);
            auto* r = go->GetComponent<SpriteRenderer>();
            r->SetSprite(b.picture);
            r->size = b.size;
        }
    }

    // The centre of the pixels of that colour in the picture as painted (drawable pixels, rows
    // from the top); none when the colour is nowhere.
    bool FindDrawn(std::uint32_t rgb, Vector2& centre) const {
        const int w = View::screenWidth(), h = View::screenHeight();
        std::vector<std::uint32_t> px;
        if (!sdl::PaintPixels(Drawing::BuildFrame(), w, h, px)) return false;
        double sx = 0, sy = 0;
        long n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] >> 8) == rgb) {
                    sx += x + 0.5;
                    sy += y + 0.5;
                    ++n;
                }
        if (n == 0) return false;
        centre = {static_cast<float>(sx / n), static_cast<float>(sy / n)};
        return true;
    }

    std::string error;
    SdlBackend* sdl = nullptr;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<std::vector<std::string>> heard = std::make_shared<std::vector<std::string>>();
};

class SdlInputTest : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override { Resources::SetRoot(wbn::testing::FixtureDir()); }
    void TearDown() override { Resources::SetRoot(""); }

    ScopedEnv driver_{"SDL_VIDEODRIVER", "offscreen"};
    LogCapture logs_;
};

TEST_P(SdlInputTest, TheScreenIsTheWindowsDrawableFromTheFirstFrame) {
    const WindowCase& c = GetParam();
    Window win(c);
    ASSERT_TRUE(win.engine) << win.error;
    const int w = static_cast<int>(std::lround(static_cast<float>(c.width) * c.density));
    const int h = static_cast<int>(std::lround(static_cast<float>(c.height) * c.density));
    // Before any frame and before any resize: the window was opened before its engine.
    EXPECT_EQ(View::screenWidth(), w);
    EXPECT_EQ(View::screenHeight(), h);
}

TEST_P(SdlInputTest, MouseAndTouchLandOnWhatIsDrawnUnderThem) {
    const WindowCase& c = GetParam();
    Window win(c);
    ASSERT_TRUE(win.engine) << win.error;
    win.engine->Frame();
    for (const Box& b : kBoxes) {
        SCOPED_TRACE(b.name);
        Vector2 drawn;
        ASSERT_TRUE(win.FindDrawn(b.rgb, drawn)) << "the box is not drawn";
        const int x = static_cast<int>(drawn.x / c.density), y = static_cast<int>(drawn.y / c.density);

        win.heard->clear();
        ASSERT_TRUE(sdl::PushMouseMove(x, y, false));
        ASSERT_TRUE(sdl::PushMouseButton(true, x, y));
        win.engine->Frame();
        ASSERT_TRUE(sdl::PushMouseButton(false, x, y));
        win.engine->Frame();
        EXPECT_EQ(*win.heard, (std::vector<std::string>{std::string(b.name) + ".down", std::string(b.name) + ".up",
                                                         std::string(b.name) + ".click"}))
            << "mouse at window point " << x << ", " << y;

        win.heard->clear();
        const float nx = drawn.x / (static_cast<float>(c.width) * c.density);
        const float ny = drawn.y / (static_cast<float>(c.height) * c.density);
        ASSERT_TRUE(sdl::PushFinger(sdl::FingerAction::Down, nx, ny));
        win.engine->Frame();
        ASSERT_TRUE(sdl::PushFinger(sdl::FingerAction::Up, nx, ny));
        win.engine->Frame();
        EXPECT_EQ(*win.heard, (std::vector<std::string>{std::string(b.name) + ".down", std::string(b.name) + ".up",
                                                         std::string(b.name) + ".click"}))
            << "touch at " << nx << ", " << ny;
    }
}

// A script means the same in every window: its world points go out as window events and come
// back through the window's conversion onto the boxes drawn there.
TEST_P(SdlInputTest, ScenarioStepsGoThroughTheWindowsOwnEvents) {
    const WindowCase& c = GetParam();
    Window win(c);
    ASSERT_TRUE(win.engine) << win.error;
    ScenarioRunner runner;
    auto* keys = GameObject::Create("Keys")->AddComponent<KeyWatcher>();
    const std::string typed = "Ñandú and a long line of text for more than one event";
    ASSERT_TRUE(runner.LoadText("frames 1\nclick -860 600\nclick 610 -520\npress 0 0\nrelease 300 0\n"
                                "key Shift+Tab\ntext \"" + typed + "\"\nframes 1\nquit\n"));
    runner.input = &win.sdl->scriptInput();
    // The script's presses and releases pass through SDL's queue, as a mouse's do.
    sdl::PointerEventWatch windowEvents;
    runner.Attach(*win.engine);
    EXPECT_EQ(win.engine->Run(100), 0);
    runner.Detach();
    EXPECT_TRUE(runner.done()) << runner.error();
    EXPECT_EQ(*win.heard, (std::vector<std::string>{"Red.down", "Red.up", "Red.click", "Blue.down", "Blue.up",
                                                     "Blue.click", "Green.down", "Green.up"}));
    EXPECT_EQ(windowEvents.count(), 6);
    EXPECT_TRUE(keys->shiftTab);
    EXPECT_EQ(keys->typed, typed);
}

INSTANTIATE_TEST_SUITE_P(Windows, SdlInputTest,
                         ::testing::Values(WindowCase{"Frame4To3", 1024, 768, 1}, WindowCase{"Wide", 1280, 600, 1},
                                           WindowCase{"Tall", 700, 900, 1}, WindowCase{"Density2", 1024, 768, 2},
                                           WindowCase{"WideDensity1_5", 900, 500, 1.5f}),
                         wbn::testing::CaseName());

TEST(SdlKeys, EveryKeyTheGameUsesGoesToSdlAndBack) {
    for (int k = static_cast<int>(KeyCode::None) + 1; k < static_cast<int>(KeyCode::Count); ++k) {
        const auto key = static_cast<KeyCode>(k);
        EXPECT_EQ(sdl::KeyFromSdl(sdl::KeyToSdl(key)), key) << KeyCodeName(key);
    }
    EXPECT_EQ(sdl::KeyToSdl(KeyCode::None), 0);
}

}  // namespace
#endif
