// A full-view cover: when an opaque UI image hides the whole view, the frame's list leaves out the
// world and what the UI draws under it (and nothing else); what SVG texts count as opaque.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/draw/Drawing.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/object/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiBuilder.h"
#include "tests/platform/UiTestSupport.h"

using namespace wbn::platform;

namespace {

// ---- Which SVG texts are opaque ----

std::string Svg(const std::string& body, const std::string& root = R"s(width="2048" height="1536")s") {
    // The root attributes go into the opening tag as they are, so a case can replace the size, add
    // a viewBox or leave everything out.
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" " + root + ">\n" + body + "\n</svg>\n";
}

// Only a definition: it draws nothing until a rectangle refers to it by url(#sky). Neither stop
// has an opacity, so a fill with it is opaque.
const std::string kSky =
    R"s(<defs><linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#9fd8f5"/>)s"
    R"s(<stop offset="1" stop-color="#5fb4e6"/></linearGradient></defs>)s";

// One SVG text and the verdict expected for it; the name is printed when the verdict differs.
struct OpacityCase {
    const char* name;
    std::string svg;
    bool opaque;
};

// The verdict leans towards no. A rectangle filled through a style attribute would cover the
// picture when drawn, yet false is expected. A wrong no only means drawing more than needed, while
// a wrong yes would make visible things disappear. For the viewBox cases, 1024 by 768 has the
// picture's 4 to 3 shape and fills it, while 1000 by 1000 is fitted as a 1536 square and leaves
// 256 free on the left and right.
TEST(SvgOpacity, OnlyAPlainOpaqueBackdropOverTheWholePictureCounts) {
    const std::vector<OpacityCase> cases = {
        {"gradient sky, as the loading pictures", Svg(kSky + R"s(<rect width="2048" height="1536" fill="url(#sky)"/>)s"),
         true},
        {"hex colour", Svg(R"s(<rect width="2048" height="1536" fill="#2b2340"/><circle r="5"/>)s"), true},
        {"short hex colour and a comment first", Svg(R"s(<!-- backdrop --><rect width="100%" height="100%" fill="#fff"/>)s"),
         true},
        {"no fill is black", Svg(R"s(<rect x="0" y="0" width="2048" height="1536"/>)s"), true},
        {"viewBox of the same proportions",
         Svg(R"s(<rect width="1024" height="768" fill="#123456"/>)s", R"s(width="2048" height="1536" viewBox="0 0 1024 768")s"),
         true},
        {"viewBox of other proportions",
         Svg(R"s(<rect width="1000" height="1000" fill="#123456"/>)s", R"s(width="2048" height="1536" viewBox="0 0 1000 1000")s"),
         false},
        {"viewBox not at the origin",
         Svg(R"s(<rect width="2048" height="1536" fill="#123456"/>)s", R"s(viewBox="10 0 2048 1536")s"), false},
        {"smaller rectangle", Svg(R"s(<rect width="2000" height="1536" fill="#123456"/>)s"), false},
        {"moved rectangle", Svg(R"s(<rect x="4" width="2048" height="1536" fill="#123456"/>)s"), false},
        {"rounded corners", Svg(R"s(<rect width="2048" height="1536" rx="40" fill="#123456"/>)s"), false},
        {"see-through rectangle", Svg(R"s(<rect width="2048" height="1536" fill="#123456" opacity="0.9"/>)s"), false},
        {"see-through fill", Svg(R"s(<rect width="2048" height="1536" fill="#123456" fill-opacity="0.5"/>)s"), false},
        {"turned rectangle", Svg(R"s(<rect width="2048" height="1536" fill="#123456" transform="rotate(3)"/>)s"), false},
        {"styled rectangle", Svg(R"s(<rect width="2048" height="1536" style="fill:#123456"/>)s"), false},
        {"no fill at all", Svg(R"s(<rect width="2048" height="1536" fill="none"/>)s"), false},
        {"colour with alpha", Svg(R"s(<rect width="2048" height="1536" fill="rgba(0,0,0,0.5)"/>)s"), false},
        {"a shape before the backdrop", Svg(R"s(<circle r="5"/><rect width="2048" height="1536" fill="#123456"/>)s"), false},
        {"a style sheet", Svg(R"s(<style>rect{opacity:.5}</style><rect width="2048" height="1536" fill="#123456"/>)s"),
         false},
        {"see-through gradient stop",
         Svg(R"s(<defs><linearGradient id="g"><stop offset="0" stop-color="#fff" stop-opacity="0"/></linearGradient></defs>)s"
             R"s(<rect width="2048" height="1536" fill="url(#g)"/>)s"),
         false},
        {"gradient without stops",
         Svg(R"s(<defs><linearGradient id="g"/></defs><rect width="2048" height="1536" fill="url(#g)"/>)s"), false},
        {"missing gradient", Svg(R"s(<rect width="2048" height="1536" fill="url(#nowhere)"/>)s"), false},
        {"see-through picture", Svg(R"s(<rect width="2048" height="1536" fill="#123456"/>)s",
                                    R"s(width="2048" height="1536" opacity="0.5")s"),
         false},
        {"no size", Svg(R"s(<rect width="2048" height="1536" fill="#123456"/>)s", ""), false},
        {"not an SVG", "<html></html>", false},
        {"cut short", R"s(<svg width="2048" height="1536"><rect width="2048" height)s", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Sprite::SvgIsOpaque(c.svg), c.opaque) << c.name;
}

// ---- What a cover leaves out of the frame ----

class UiCoverTest : public wbn::testing::UiTest {
protected:
    // Builds one scene for all the tests here: two world sprites, then three canvases at orders 0,
    // 50 and 60. The cover sits in the middle one, with one text before it, one inside it and one
    // after it, so each side of the cover has something to be left out or kept.
    void SetUp() override {
        UiTest::SetUp();
        // The circle comes after the backdrop, so this picture still counts as opaque.
        Write("art/Cover.svg", Svg(kSky + R"s(<rect width="2048" height="1536" fill="url(#sky)"/><circle r="9"/>)s"));
        // The same size as the cover, but the rounded corners let what lies below show through.
        Write("art/Frame.svg", Svg(R"s(<rect width="2048" height="1536" rx="30" fill="#123456"/>)s"));
        // Set after the pictures are written and before the cover asks for one, so that art/Cover
        // is found in this test's own folder.
        Resources::SetRoot(assets_.path());
        // The world: two sprites.
        for (const char* name : {"tree", "boat"}) GameObject::Create(name)->AddComponent<SpriteRenderer>();
        // A canvas under the cover and one above it.
        GameObject* hud = ui::CreateCanvas("HUD", 0);
        ui::CreateText(hud->transform(), "Score", {0, 0, 400, 60}, "score");
        loading_ = ui::CreateCanvas("Loading", 50);
        ui::CreateText(loading_->transform(), "Behind", {0, 0, 400, 60}, "behind");
        cover_ = ui::CreateImage(loading_->transform(), "Cover", {0, 0, 2048, 1536});
        cover_->SetSprite("art/Cover");
        // A child of the cover, drawn on top of it, so it must survive when the cover hides what
        // lies beneath.
        ui::CreateText(cover_->transform(), "Caption", {0, 0, 400, 60}, "caption");
        ui::CreateText(loading_->transform(), "Loading Text", {0, 100, 400, 60}, "loading");
        GameObject* top = ui::CreateCanvas("Top", 60);
        ui::CreateText(top->transform(), "Notice", {0, 0, 400, 60}, "notice");
        // The cover starts inactive, so the first list a test builds shows the whole scene.
        cover_->gameObject()->SetActive(false);
        RunFrames(1);
    }
    // The resource root is static and would outlast the fixture, whose folder the next test does
    // not share. It is changed only after the base class has taken down its part.
    void TearDown() override {
        UiTest::TearDown();
        Resources::SetRoot("");
    }
    void Write(const std::string& path, const std::string& text) {
        const std::string file = assets_.path() + "/" + path;
        // Opening a file for writing does not create missing folders, so art has to exist first.
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is
        // completely written before anything reads the file.
        std::ofstream(file) << text;
    }
    // Counts items in world space; the comparison adds 1 or 0 for each item.
    static int WorldItems(const DrawList& list) {
        int n = 0;
        for (auto& it : list.items) n += it.space == DrawSpace::World;
        return n;
    }
    // The items as "kind:text" (pictures by their file name), for comparing whole lists.
    static std::vector<std::string> Items(const DrawList& list) {
        std::vector<std::string> out;
        for (auto& it : list.items) {
            const std::string picture = it.picture.str();
            // Keeps what follows the last slash, so the list does not depend on where the
            // temporary folder lies. Without a slash find_last_of gives npos, and npos + 1 wraps
            // to 0, which keeps the whole string.
            out.push_back(std::to_string(static_cast<int>(it.kind)) + ":" + it.text + ":" +
                          picture.substr(picture.find_last_of('/') + 1));
        }
        return out;
    }

    // A new fixture object is made for each test, so each one writes into a folder of its own.
    wbn::testing::TempDir assets_;
    GameObject* loading_ = nullptr;
    Image* cover_ = nullptr;
};

// Of the seven texts in the scene, the two sprite labels, the score and the text behind must go.
// The caption, the loading text and the notice on the higher canvas stay, in drawing order.
TEST_F(UiCoverTest, AnOpaqueCoverLeavesOutTheWorldAndWhatIsDrawnUnderItOnly) {
    const DrawList open = Drawing::BuildFrame();
    EXPECT_EQ(WorldItems(open), 4) << "each sprite without a picture is an outline and its label";
    cover_->gameObject()->SetActive(true);
    RunFrames(1);
    const DrawList covered = Drawing::BuildFrame();
    EXPECT_EQ(WorldItems(covered), 0);
    EXPECT_EQ(DrawnTexts(covered), (std::vector<std::string>{"caption", "loading", "notice"}));
    // Stops the test here on an empty list, since front() below would be undefined.
    ASSERT_FALSE(covered.items.empty());
    // The cover is itself the first thing drawn: everything before it has been dropped, but not
    // the cover.
    EXPECT_EQ(covered.items.front().kind, DrawKind::Picture);
    EXPECT_EQ(covered.items.front().picture.str(), Drawing::PictureFile("art/Cover"));
}

// Takes the whole list before covering and expects an identical one afterwards, so nothing may be
// lost, added or reordered.
TEST_F(UiCoverTest, TheListIsWholeAgainTheFrameTheCoverGoes) {
    const std::vector<std::string> before = Items(Drawing::BuildFrame());
    cover_->gameObject()->SetActive(true);
    RunFrames(1);
    // Without proof that the cover really hid something, the equality below would show nothing.
    ASSERT_EQ(WorldItems(Drawing::BuildFrame()), 0);
    cover_->gameObject()->SetActive(false);
    RunFrames(1);
    EXPECT_EQ(Items(Drawing::BuildFrame()), before);
    // The kept list of a window, built frame after frame, too.
    DrawList kept;
    cover_->gameObject()->SetActive(true);
    // Fills the same list object twice, first covered and then open, so leftovers of the shorter
    // list would show up. No frame runs in between: the build itself has to notice that the cover
    // was switched.
    Drawing::BuildFrame(kept);
    cover_->gameObject()->SetActive(false);
    Drawing::BuildFrame(kept);
    EXPECT_EQ(Items(kept), before);
}

// Describes a cover that fails in one respect. Every other value in a row is the one that would
// let it hide the scene, so a failing row points to a single condition.
struct HidesNothingCase {
    const char* name;
    Rect rect;
    float colourAlpha, groupAlpha, turn;
    const char* picture;
    bool preserveAspect;
};

// The strip of 1500 leaves 36 units of the view open and the shifted one leaves 8 at the left.
// Even such small gaps, or an alpha of 0.99, must keep the whole scene in the list.
TEST_F(UiCoverTest, ACoverThatIsSeeThroughOrShortOfTheViewHidesNothing) {
    const Rect full{0, 0, 2048, 1536};
    const std::vector<HidesNothingCase> cases = {
        {"colour alpha below 1", full, 0.99f, 1, 0, "art/Cover", false},
        {"faded by a canvas group", full, 1, 0.5f, 0, "art/Cover", false},
        {"a strip short of the view", {0, 0, 2048, 1500}, 1, 1, 0, "art/Cover", false},
        {"moved off the edge", {8, 0, 2048, 1536}, 1, 1, 0, "art/Cover", false},
        {"turned", full, 1, 1, 2, "art/Cover", false},
        {"a picture with see-through corners", full, 1, 1, 0, "art/Frame", false},
        {"a picture kept to its proportions", full, 1, 1, 0, "art/Cover", true},
    };
    for (const auto& c : cases) {
        // Every property is set anew in each round, because the rounds share one cover and a value
        // left from the previous row would spoil the next.
        cover_->gameObject()->SetActive(true);
        cover_->SetSprite(c.picture);
        cover_->color.a = c.colourAlpha;
        cover_->preserveAspect = c.preserveAspect;
        auto* rt = cover_->rectTransform();
        // Place goes through this pointer, so the test ends here if the image has no rect
        // transform.
        ASSERT_NE(rt, nullptr);
        rt->Place(c.rect);
        cover_->transform()->localRotation = c.turn;
        // The group sits on the canvas above the cover, so its alpha has to be taken into account
        // from a parent. It is added in the first round and found again in the later ones.
        CanvasGroup* group = loading_->GetComponent<CanvasGroup>();
        if (!group) group = loading_->AddComponent<CanvasGroup>();
        group->alpha = c.groupAlpha;
        RunFrames(1);
        const DrawList list = Drawing::BuildFrame();
        EXPECT_EQ(WorldItems(list), 4) << c.name;
        // All seven texts in drawing order: world labels first, then the canvases from lowest to
        // highest.
        EXPECT_EQ(DrawnTexts(list),
                  (std::vector<std::string>{"tree", "boat", "score", "behind", "caption", "loading", "notice"}))
            << c.name;
    }
}

// With no sprite there is no picture to judge, so the cover's own colour and its place over the
// full view decide.
TEST_F(UiCoverTest, APlainOpaqueFillCoversToo) {
    cover_->sprite = nullptr;
    cover_->color = Color(0.2f, 0.4f, 0.6f);
    cover_->gameObject()->SetActive(true);
    RunFrames(1);
    const DrawList list = Drawing::BuildFrame();
    EXPECT_EQ(WorldItems(list), 0);
    EXPECT_EQ(DrawnTexts(list), (std::vector<std::string>{"caption", "loading", "notice"}));
}

}  // namespace
