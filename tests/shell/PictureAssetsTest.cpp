// The game's pictures: every gradient is one the SVG reader shades (percent coordinates or user
// space), and a sky drawn by the window's painter shades from its top to its bottom.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/draw/Drawing.h"
#include "platform/object/Resources.h"
#ifdef WBN_HAVE_SDL
#include "platform/backend/sdl/SdlBackend.h"
#endif

namespace {

using namespace wbn::platform;

std::string Joined(const std::vector<std::string>& items) {
    std::string s;
    for (auto& i : items) s += "\n  " + i;
    return s;
}

// What is wrong with a gradient's opening tag for the SVG reader (nanosvg), or "": in its default
// units (the bounding box) a plain number is read as user units, so y2="1" ramps over one unit and
// the fill comes out flat.
std::string GradientFault(const std::string& tag) {
    if (tag.find("gradientUnits=\"userSpaceOnUse\"") != std::string::npos) return "";
    static const std::regex coordinate(R"re(\s(x1|y1|x2|y2|cx|cy|r|fx|fy)="([^"]*)")re");
    for (std::sregex_iterator it(tag.begin(), tag.end(), coordinate), end; it != end; ++it) {
        const std::string value = (*it)[2];
        if (value.empty() || value.back() != '%') return (*it)[1].str() + "=\"" + value + "\" is not in percent";
    }
    return "";
}

TEST(PictureAssets, EveryGradientIsInPercentOrInUserSpace) {
    static const std::regex gradient(R"(<(linear|radial)Gradient\b[^>]*>)");
    std::vector<std::string> flat;
    int gradients = 0;
    for (const std::string& picture : Resources::ListFolder("", {".svg"})) {
        const auto file = Resources::FindFile(picture, {".svg"});
        ASSERT_TRUE(file) << picture;
        std::ifstream in(*file);
        std::stringstream text;
        text << in.rdbuf();
        const std::string svg = text.str();
        for (std::sregex_iterator it(svg.begin(), svg.end(), gradient), end; it != end; ++it) {
            ++gradients;
            const std::string fault = GradientFault(it->str());
            if (!fault.empty()) flat.push_back(picture + ": " + fault);
        }
    }
    EXPECT_GT(gradients, 0) << "no gradient found: the assets were not read";
    EXPECT_TRUE(flat.empty()) << "gradients the SVG reader draws as one flat colour:" << Joined(flat);
}

TEST(PictureAssets, TheFaultCheckTellsAFlatGradientFromAShadingOne) {
    struct Case {
        const char* tag;
        bool flat;
    };
    const Case cases[] = {
        {R"(<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">)", true},
        {R"(<linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%">)", false},
        {R"(<linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="1">)", true},
        {R"(<linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="900">)", false},
        {R"(<radialGradient id="glow" cx="50%" cy="50%" r="0.5">)", true},
        {R"(<linearGradient id="plain">)", false},
    };
    for (const Case& c : cases) EXPECT_EQ(!GradientFault(c.tag).empty(), c.flat) << c.tag;
}

#ifdef WBN_HAVE_SDL
struct Rgb {
    int r, g, b;
};

Rgb At(const std::vector<std::uint32_t>& px, int w, int x, int y) {
    const std::uint32_t p = px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255)};
}

// The home isle's sky, 2304 x 1200, drawn over the frame's middle at half a pixel per unit: its top
// is the palette's deeper sky blue, its bottom the light one near the horizon.
TEST(PictureAssets, TheIslesSkyShadesFromItsTopToItsBottom) {
    DrawList list;
    list.background = Color::black();
    DrawItem& sky = list.AddItem();
    sky.kind = DrawKind::Picture;
    sky.picture = Drawing::PictureFile("art/WumbelinIsle/Sky");
    sky.size = {2304, 1200};
    std::vector<std::uint32_t> px;
    std::string error;
    ASSERT_TRUE(sdl::PaintPixels(list, 1024, 768, px, &error)) << error;
    // The picture covers rows 84 to 684; the left edge is clear of its clouds.
    const Rgb top = At(px, 1024, 8, 96), bottom = At(px, 1024, 8, 672);
    EXPECT_LT(top.r + 30, bottom.r) << "top " << top.r << "," << top.g << "," << top.b << " bottom " << bottom.r
                                     << "," << bottom.g << "," << bottom.b;
    EXPECT_LT(top.g + 20, bottom.g);
}
#endif

}  // namespace
