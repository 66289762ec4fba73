// The window painter's kept textures across frames: pictures dropped for the byte budget or for
// lack of use draw again as before, a frame over the budget still draws whole, the kept pictures
// come back under the budget once they are no longer drawn, and a screenshot's painter, which
// keeps none, paints the same frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw/Drawing.h"
#include "tests/platform/InputTestHelpers.h"

#ifdef WBN_HAVE_SDL
#include "platform/backend/sdl/SdlBackend.h"
#endif

using namespace wbn::platform;

namespace {

#ifdef WBN_HAVE_SDL

constexpr int kW = 512, kH = 384;  // a quarter of the frame: 0.25 px per world unit

std::string Art(const char* name) { return wbn::testing::FixtureDir() + "/art/" + name + ".svg"; }

// One picture per entry, side by side along y = 0, each `side` world units square.
DrawList Pictures(const std::vector<std::string>& files, float side) {
    DrawList list;
    list.background = Color::white();
    float x = -900 + side / 2;
    for (const std::string& f : files) {
        DrawItem& it = list.AddItem();
        it.kind = DrawKind::Picture;
        it.picture = f;
        it.center = {x, 0};
        it.size = {side, side};
        x += side + 20;
    }
    return list;
}

std::uint32_t At(const std::vector<std::uint32_t>& px, float worldX, float worldY) {
    const int x = static_cast<int>((worldX + 1024) * kW / 2048.0f);
    const int y = static_cast<int>(kH - (worldY + 768) * kH / 1536.0f);
    return px[static_cast<size_t>(y) * kW + static_cast<size_t>(x)];
}

constexpr std::uint32_t kBlue = 0x0000ffff, kRed = 0xff0000ff, kWhite = 0xffffffff;

TEST(SdlPainterCache, APictureDroppedForTheBudgetDrawsAgainAsBefore) {
    sdl::SoftwarePainter painter(kW, kH);
    // Room for one 100 x 100 pixel picture only.
    painter.SetPictureBudget(100 * 100 * 4);
    std::vector<std::uint32_t> first, later, px;
    std::string error;
    ASSERT_TRUE(painter.Paint(Pictures({Art("blue_square")}, 400), first, &error)) << error;
    ASSERT_EQ(At(first, -700, 0), kBlue);
    // Another picture pushes the blue one out of the budget...
    ASSERT_TRUE(painter.Paint(Pictures({Art("red_square")}, 400), px));
    EXPECT_EQ(painter.held().pictures, 1);
    EXPECT_LE(painter.held().pictureBytes, std::size_t{100 * 100 * 4});
    // ...and it is rasterised again when it is drawn again.
    ASSERT_TRUE(painter.Paint(Pictures({Art("blue_square")}, 400), later));
    EXPECT_EQ(At(later, -700, 0), kBlue);
    EXPECT_EQ(later, first) << "a picture drawn again after it was dropped looks different";
}

TEST(SdlPainterCache, AFrameOverTheBudgetDrawsEveryPictureAndThenShrinksBack) {
    sdl::SoftwarePainter painter(kW, kH);
    const std::size_t budget = 100 * 100 * 4;
    painter.SetPictureBudget(budget);
    std::vector<std::uint32_t> px;
    // Three pictures of 100 x 100 pixels in one frame: three times the budget, all drawn.
    ASSERT_TRUE(painter.Paint(Pictures({Art("blue_square"), Art("red_square"), Art("blue_square")}, 400), px));
    EXPECT_EQ(At(px, -700, 0), kBlue);
    EXPECT_EQ(At(px, -280, 0), kRed);
    EXPECT_EQ(At(px, 140, 0), kBlue);
    EXPECT_EQ(painter.held().pictures, 2) << "one texture per picture and size";
    // A frame without them lets them go down to the budget.
    ASSERT_TRUE(painter.Paint(Pictures({}, 400), px));
    EXPECT_EQ(At(px, -700, 0), kWhite);
    EXPECT_LE(painter.held().pictureBytes, budget);
}

TEST(SdlPainterCache, APictureScaledThroughManySizesKeepsNoMoreThanTheBudget) {
    sdl::SoftwarePainter painter(kW, kH);
    const std::size_t budget = std::size_t{2} << 20;
    painter.SetPictureBudget(budget);
    std::vector<std::uint32_t> px;
    // A picture growing frame by frame, as a tween scales it: a new raster at every size.
    for (int side = 200; side < 1500; side += 8) {
        ASSERT_TRUE(painter.Paint(Pictures({Art("blue_square")}, static_cast<float>(side)), px));
        ASSERT_EQ(At(px, -900 + side / 2.0f, 0), kBlue) << "side " << side;
    }
    const sdl::TexturesHeld held = painter.held();
    EXPECT_LE(held.pictureBytes, budget + std::size_t{375} * 375 * 4) << held.pictures << " pictures kept";
    EXPECT_GE(held.pictures, 1);
}

TEST(SdlPainterCache, PicturesUnusedForAFewSecondsGoAndTextsGoOnceNotDrawn) {
    sdl::SoftwarePainter painter(kW, kH);
    std::vector<std::uint32_t> px;
    DrawList withText = Pictures({Art("blue_square")}, 400);
    withText.AddText(DrawSpace::Frame, {100, 1336, 1848, 100}, "Hello", 64, Color::black());
    ASSERT_TRUE(painter.Paint(withText, px));
    EXPECT_EQ(painter.held().pictures, 1);
    EXPECT_EQ(painter.held().texts, 1);
    ASSERT_TRUE(painter.Paint(Pictures({}, 400), px));
    EXPECT_EQ(painter.held().texts, 0);
    EXPECT_EQ(painter.held().pictures, 1) << "a picture is kept a while for its next frames";
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(painter.Paint(Pictures({}, 400), px));
    EXPECT_EQ(painter.held().pictures, 0);
    EXPECT_EQ(painter.held().pictureBytes, 0u);
    ASSERT_TRUE(painter.Paint(withText, px));
    EXPECT_EQ(At(px, -700, 0), kBlue);
}

TEST(SdlPainterCache, AScreenshotKeepingNoPictureShowsWhatTheWindowsPainterShows) {
    // The same picture twice, and once blurred (drawn nine times over): a one-frame painter drops
    // each picture once drawn and rasterises it again for its next use.
    DrawList list = Pictures({Art("blue_square"), Art("red_square"), Art("blue_square")}, 400);
    DrawItem& blurred = list.AddItem();
    blurred.kind = DrawKind::Picture;
    blurred.picture = Art("red_square");
    blurred.center = {600, 400};
    blurred.size = {300, 300};
    blurred.blur = 0.05f;
    std::vector<std::uint32_t> window, screenshot;
    sdl::SoftwarePainter painter(kW, kH);
    ASSERT_TRUE(painter.Paint(list, window));
    std::string error;
    ASSERT_TRUE(sdl::PaintPixels(list, kW, kH, screenshot, &error)) << error;
    EXPECT_EQ(At(screenshot, 140, 0), kBlue);
    EXPECT_TRUE(screenshot == window) << "the screenshot differs from the window's frame";
}

#else

TEST(SdlPainterCache, NeedsTheWindowBuild) { GTEST_SKIP() << "built without SDL"; }

#endif

}  // namespace
