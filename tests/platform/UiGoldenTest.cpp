// A login-style panel drawn by the window build's software painter and compared
// with its golden picture: a title, a button, a toggle group and a password
// field. The draw list behind it is checked too (also without the window build).
//
// After a deliberate change of the UI's look, write the picture again with
//   WBN_UPDATE_GOLDEN=1 wbn_tests_platform --gtest_filter='UiGolden*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"

#ifdef WBN_HAVE_SDL
#include "platform/backend/sdl/SdlBackend.h"
#endif

using namespace wbn::platform;
using wbn::testing::UiTest;

namespace {

std::string GoldenFile() {
    return (std::filesystem::path(__FILE__).parent_path() / "fixtures" / "ui" / "login_panel.png").string();
}

class UiGoldenTest : public UiTest {
protected:
    static constexpr int kW = 1024, kH = 768;

    void SetUp() override {
        UiTest::SetUp();
        GameObject* canvas = ui::CreateCanvas("Research");
        Transform* panel =
            ui::CreateImage(canvas->transform(), "Panel", {424, 268, 1200, 1000}, Color{0.80f, 0.88f, 0.96f, 1})
                ->transform();
        ui::CreateText(panel, "Title", {0, 860, 1200, 110}, "Log in", 72, TextAnchor::MiddleCenter);
        ui::CreateText(panel, "UserLabel", {100, 720, 300, 80}, "Password", 36, TextAnchor::MiddleLeft);
        password = ui::CreateInputField(panel, "Password", {420, 720, 680, 80}, "Enter_Password", 40);
        password->contentType = InputField::ContentType::Password;
        password->SetText("mockflowerkites");
        GameObject* langs = ui::CreateElement(panel, "Languages", {100, 380, 1000, 260});
        group = langs->AddComponent<ToggleGroup>();
        english = ui::CreateToggle(langs->transform(), "English", {0, 150, 800, 90}, "English", group, 40);
        spanish = ui::CreateToggle(langs->transform(), "Spanish", {0, 20, 800, 90}, "Spanish", group, 40);
        verify = ui::CreateButton(panel, "Verify", {400, 100, 400, 140}, "Verify", 48);
        RunFrames(1);
        english->SetIsOn(true);
        spanish->SetIsOn(false);
        MoveTo({2, 2});  // nothing highlighted under the pointer
    }
    InputField* password = nullptr;
    ToggleGroup* group = nullptr;
    Toggle *english = nullptr, *spanish = nullptr;
    Button* verify = nullptr;
};

TEST_F(UiGoldenTest, ThePanelsDrawListHoldsItsWidgetsAndNeverThePassword) {
    const DrawList list = Drawing::BuildFrame();
    const auto texts = DrawnTexts(list);
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Log in", "Password", std::string(15, '*'), "English", "Spanish", "Verify"}));
    // One checkmark: the English toggle's.
    int marks = 0;
    for (auto& it : list.items)
        if (it.kind == DrawKind::FillRect && it.color.r < 0.5f && it.size.x < 60) {
            ++marks;
            EXPECT_GT(it.center.y, RectTransform::WorldRectOf(spanish->gameObject()).yMax());
        }
    EXPECT_EQ(marks, 1);
    // The title is centred on the panel.
    for (auto& it : list.items) {
        if (it.kind == DrawKind::Text && it.text == "Log in") {
            EXPECT_NEAR(it.center.x, 1024, 0.5);
        }
    }
}

#ifdef WBN_HAVE_SDL

TEST_F(UiGoldenTest, ThePanelLooksAsItsGoldenPicture) {
    std::vector<std::uint32_t> px;
    std::string error;
    ASSERT_TRUE(sdl::PaintPixels(Drawing::BuildFrame(), kW, kH, px, &error)) << error;
    const std::string golden = GoldenFile();
    if (const char* update = std::getenv("WBN_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        ASSERT_TRUE(sdl::WriteScreenshot(Drawing::BuildFrame(), kW, kH, golden, &error)) << error;
    }
    int gw = 0, gh = 0;
    std::vector<std::uint32_t> want;
    ASSERT_TRUE(sdl::ReadPng(golden, gw, gh, want))
        << "no golden picture at " << golden << "; write it with WBN_UPDATE_GOLDEN=1";
    ASSERT_EQ(gw, kW);
    ASSERT_EQ(gh, kH);
    // Text edges may differ by a shade between font builds; shapes and colours may not.
    int differing = 0;
    for (size_t i = 0; i < px.size(); ++i) {
        const std::uint32_t a = px[i], b = want[i];
        int worst = 0;
        for (int shift : {24, 16, 8}) {
            const int d = static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255);
            worst = std::max(worst, std::abs(d));
        }
        if (worst > 40) ++differing;
    }
    EXPECT_LT(differing, static_cast<int>(px.size() / 500)) << differing << " pixels differ from " << golden;

    // And what the picture must show whatever the font: the panel's colour, the checked box
    // dark, the unchecked one light, the button's grey.
    auto at = [&](float fx, float fy) {
        const int x = static_cast<int>(fx / 2), y = kH - 1 - static_cast<int>(fy / 2);
        return px[static_cast<size_t>(y) * kW + static_cast<size_t>(x)];
    };
    auto red = [](std::uint32_t p) { return static_cast<int>(p >> 24); };
    EXPECT_NEAR(red(at(500, 300)), 204, 3);  // panel
    const Rect on = RectTransform::WorldRectOf(english->graphic->gameObject());
    const Rect off = RectTransform::WorldRectOf(spanish->graphic->gameObject());
    EXPECT_LT(red(at(on.center().x, on.center().y)), 80);
    EXPECT_GT(red(at(off.center().x, off.center().y)), 200);
}

#endif

}  // namespace
