// UI texts (rich-text tags, wrapping, the preferred height) and images.
#include <gtest/gtest.h>

#include <filesystem>

#include <ostream>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/object/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiBuilder.h"

using namespace wbn::platform;
using wbn::testing::UiTest;

namespace {

// One input and the runs expected from it. The three lists run in parallel, one entry per run.
// Only the length of runs is checked, so colors and sizes must be at least as long.
struct TagCase {
    const char* name;
    std::string text;
    std::vector<std::string> runs;  // text of each run
    std::vector<Color> colors;
    std::vector<float> sizes;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in place
// of its raw bytes.
void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }

class UiRichTextTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(UiRichTextTest, TagsBecomeStyledRuns) {
    const TagCase& c = GetParam();
    // Must stay equal to kBase, and the 28 below equal to the plain size in the cases, because the
    // expected values are written with those.
    const Color base{0.1f, 0.1f, 0.1f, 1};
    const auto runs = ParseRichText(c.text, base, 28, true);
    // Ends the test on a different number of runs, since the loop uses one index for both lists.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.name;
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.runs[i]) << c.name << " run " << i;
        EXPECT_EQ(runs[i].color, c.colors[i]) << c.name << " run " << i;
        EXPECT_EQ(runs[i].size, c.sizes[i]) << c.name << " run " << i;
    }
}

const Color kBase{0.1f, 0.1f, 0.1f, 1};
const Color kRed{1, 0, 0, 1};

// A closing tag returns to the enclosing style: in the nested sizes "c" is 50 again, not 28. Tags
// that change nothing drawn do not split the text, so "Team lead" is a single run. A tag with an
// unknown name or value stays in the text. The alpha digits 80 are 128 in decimal, giving 128 /
// 255.
INSTANTIATE_TEST_SUITE_P(
    UiTags, UiRichTextTest,
    ::testing::Values(
        TagCase{"plain", "Credits", {"Credits"}, {kBase}, {28}},
        TagCase{"hex colour", "a<color=#ff0000>b</color>c", {"a", "b", "c"}, {kBase, kRed, kBase}, {28, 28, 28}},
        TagCase{"hex with alpha", "<color=#FF000080>x</color>", {"x"}, {Color{1, 0, 0, 128.0f / 255}}, {28}},
        TagCase{"named colour and size",
                "<size=40><color=red>Big</color></size> small",
                {"Big", " small"},
                {kRed, kBase},
                {40, 28}},
        TagCase{"nested sizes",
                "<size=50>a<size=20>b</size>c</size>",
                {"a", "b", "c"},
                {kBase, kBase, kBase},
                {50, 20, 50}},
        TagCase{"bold and italic draw plain", "<b>Team</b> <i>lead</i>", {"Team lead"}, {kBase}, {28}},
        TagCase{"unknown tags show as written",
                "<foo>x</foo> <color=nocolour>y",
                {"<foo>x</foo> <color=nocolour>y"},
                {kBase},
                {28}},
        TagCase{"a lone bracket", "3 < 4", {"3 < 4"}, {kBase}, {28}}),
    wbn::testing::CaseName());

TEST(UiRichText, WithoutRichTextTheTagsAreJustText) {
    const auto runs = ParseRichText("<color=red>x</color>", kBase, 28, false);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<color=red>x</color>");
}

TEST(UiRichText, LinesBreakAtTheWidthAndAtLineBreaks) {
    const std::vector<TextRun> runs{{"one two three four five six seven eight nine ten", kBase, 28}};
    // A width of 0 means no wrapping, which gives the text's natural width to measure the narrow
    // layout against.
    const TextLayout wide = LayoutText(runs, 0);
    const TextLayout narrow = LayoutText(runs, wide.width / 3);
    EXPECT_EQ(wide.lines.size(), 1u);
    // A third of the natural width cannot hold the text in fewer than three lines. Breaking
    // between words may need more, so only the lower bound is checked.
    EXPECT_GE(narrow.lines.size(), 3u);
    for (auto& l : narrow.lines) EXPECT_LE(l.width, wide.width / 3 + 0.01f);
    // The two line breaks in a row leave an empty line that counts: "a", "b", the empty one and
    // "c" make four. A wholly empty text has no line at all.
    EXPECT_EQ(LayoutText({{"a\nb\n\nc", kBase, 28}}, 0).lines.size(), 4u);
    EXPECT_EQ(LayoutText({{"", kBase, 28}}, 0).lines.size(), 0u);
    // A word wider than the line is broken rather than spilling out.
    const TextLayout word = LayoutText({{"Zozuzidivureredid", kBase, 28}}, 100);
    EXPECT_GT(word.lines.size(), 1u);
    // The word has no space to break at, so each line staying within 100 shows that it was cut
    // inside.
    for (auto& l : word.lines) EXPECT_LE(l.width, 100.01f);
}

class UiTextDrawTest : public UiTest {};

TEST_F(UiTextDrawTest, ATaggedTextDrawsEachPieceInItsColourAndSize) {
    GameObject* canvas = ui::CreateCanvas("Credits");
    Text* t = ui::CreateText(canvas->transform(), "Box", {100, 100, 1800, 400},
                             "Made by <color=#ff0000>the team</color> <size=56>with love</size>");
    t->color = kBase;
    std::vector<DrawItem> texts;
    for (auto& it : Drawing::BuildFrame().items)
        if (it.kind == DrawKind::Text) texts.push_back(it);
    // The space between the two tagged pieces has a style of its own but gets no draw item, so
    // three items are expected and not four.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Made by ");
    EXPECT_EQ(texts[1].text, "the team");
    EXPECT_EQ(texts[1].color, kRed);
    EXPECT_EQ(texts[2].text, "with love");
    EXPECT_EQ(texts[2].fontSize, 56);
    // Left to right on one line, sharing the line's bottom.
    EXPECT_LT(texts[0].center.x, texts[1].center.x);
    EXPECT_LT(texts[1].center.x, texts[2].center.x);
    // The centre minus half the height is an item's bottom edge. Both pieces share it although one
    // is drawn at 56, so the larger one reaches higher.
    EXPECT_NEAR(texts[0].center.y - texts[0].size.y / 2, texts[2].center.y - texts[2].size.y / 2, 0.01);
    // The box's top edge is 100 + 400 = 500. The tallest piece sets the height of the line, so
    // that piece is the one touching the top.
    EXPECT_NEAR(texts[2].center.y + texts[2].size.y / 2, 500, 0.01);  // the top line starts at the top
}

TEST_F(UiTextDrawTest, ThePreferredHeightGrowsWithTheLinesAndFollowsTheWidth) {
    GameObject* canvas = ui::CreateCanvas("Credits");
    Text* t = ui::CreateText(canvas->transform(), "Box", {100, 100, 1800, 400}, "One line");
    // The height of a single line at the default size, used as the unit for the checks below so
    // that they do not rely on the font's actual measures.
    const float one = t->preferredHeight();
    EXPECT_GT(one, 0);
    t->text = "Line one\nLine two\nLine three";
    EXPECT_NEAR(t->preferredHeight(), 3 * one, 0.01);
    t->text = "<size=56>Big</size>";
    // 56 is twice the default size of 28, so one line of it is twice as high.
    EXPECT_NEAR(t->preferredHeight(), 2 * one, 0.01);
    t->text = std::string(200, 'w') + " end";
    const float wide = t->preferredHeight();
    // The box shrinks from 1800 to 300, a sixth of its width. The long word must break into many
    // more lines, and the new height is expected straight away, without a frame in between.
    t->GetComponent<RectTransform>()->sizeDelta.x = 300;
    EXPECT_GT(t->preferredHeight(), wide * 3);
}

// A text is laid out once and kept while nothing it depends on changes.
TEST_F(UiTextDrawTest, ADrawnTextFollowsEveryChangeToWhatItsLayoutDependsOn) {
    GameObject* canvas = ui::CreateCanvas("HUD");
    Text* t = ui::CreateText(canvas->transform(), "Caption", {0, 0, 600, 200}, "Hello there", 28);
    t->richText = true;
    // Builds a fresh frame on each call. Because the text is never laid out by hand here, a change
    // that a kept layout missed would show up as an old result.
    auto drawn = [] {
        std::vector<DrawItem> out;
        for (auto& it : Drawing::BuildFrame().items)
            if (it.kind == DrawKind::Text) out.push_back(it);
        return out;
    };
    ASSERT_EQ(drawn().size(), 1u);
    t->text = "<color=#ff0000>Red</color> words";
    auto now = drawn();
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[0].color, kRed);
    // With the tags no longer read, the same string becomes one piece that contains them
    // literally.
    t->richText = false;
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_EQ(drawn()[0].text, "<color=#ff0000>Red</color> words");
    t->fontSize = 40;
    EXPECT_EQ(drawn()[0].fontSize, 40);
    t->text = "one two three four five six seven eight nine ten";
    // A text in one style gives one piece per line, so the number of pieces stands for the number
    // of lines.
    const size_t wrapped = drawn().size();
    t->GetComponent<RectTransform>()->sizeDelta.x = 2000;
    EXPECT_LT(drawn().size(), wrapped);  // a wider box: fewer lines, fewer pieces
    t->color = Color{0, 0, 1, 1};
    EXPECT_EQ(drawn()[0].color, (Color{0, 0, 1, 1}));
    // A new text measure (the window's font) lays the text out anew.
    t->text = "Hi";
    const float before = drawn()[0].size.x;
    // Doubles the measured width and leaves the rest alone. Neither the text nor its box changes,
    // so the wider piece can come only from a layout made with the new measure.
    Drawing::SetTextMeasure([](const std::string& text, float size, float wrap) {
        TextMetrics m = Drawing::ApproximateText(text, size, wrap);
        m.size.x *= 2;
        return m;
    });
    const float after = drawn()[0].size.x;
    // The measure is set for all drawing, not for this text, so it is taken out again before the
    // test ends.
    Drawing::SetTextMeasure(nullptr);
    // About twice the old width is expected. The bound of 1.5 leaves room for rounding but still
    // rules out an unchanged layout.
    EXPECT_GT(after, before * 1.5f);
}

TEST_F(UiTextDrawTest, CentredTextSitsInTheMiddleOfItsBox) {
    GameObject* canvas = ui::CreateCanvas("HUD");
    ui::CreateText(canvas->transform(), "Title", {0, 0, 1000, 200}, "Title", 40, TextAnchor::MiddleCenter);
    const DrawList list = Drawing::BuildFrame();
    ASSERT_EQ(list.items.size(), 1u);
    // The box starts at 0, 0 and measures 1000 by 200, so its middle is 500, 100.
    EXPECT_NEAR(list.items[0].center.x, 500, 0.01);
    EXPECT_NEAR(list.items[0].center.y, 100, 0.01);
}

// Points the resource root at the picture fixtures for the length of each test. It is built from
// __FILE__, so the fixtures are looked up beside this source file.
class UiImageTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Resources::SetRoot((std::filesystem::path(__FILE__).parent_path() / "fixtures" / "ui").string());
    }
    // The root is set through a static call and would outlast the test, so it is changed back
    // here, after the base fixture has finished with it.
    void TearDown() override {
        UiTest::TearDown();
        Resources::SetRoot("");
    }
};

TEST_F(UiImageTest, AnImageDrawsItsPictureTintedOrAPlainRectangleWithoutOne) {
    GameObject* canvas = ui::CreateCanvas("HUD");
    Image* badge = ui::CreateImage(canvas->transform(), "Badge", {100, 100, 400, 400}, Color{1, 1, 1, 0.5f});
    badge->SetSprite("art/badge");
    // Without a loaded picture the image would be drawn as a plain rectangle, so a missing fixture
    // stops the test here with a clear cause.
    ASSERT_NE(badge->sprite, nullptr);
    badge->preserveAspect = true;
    ui::CreateImage(canvas->transform(), "Plain", {600, 100, 100, 100}, Color{0, 1, 0, 1});
    const DrawList list = Drawing::BuildFrame();
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].kind, DrawKind::Picture);
    EXPECT_NE(list.items[0].picture.find("badge.svg"), std::string::npos);
    EXPECT_FLOAT_EQ(list.items[0].color.a, 0.5f);
    // The box is 400 by 400. Keeping 2:1 limits the picture by its width, which leaves 400 / 2 =
    // 200 for the height.
    EXPECT_FLOAT_EQ(list.items[0].size.x, 400);  // 2:1 picture kept 2:1 in a square
    EXPECT_FLOAT_EQ(list.items[0].size.y, 200);
    EXPECT_EQ(list.items[1].kind, DrawKind::FillRect);
    EXPECT_EQ(list.items[1].color, (Color{0, 1, 0, 1}));
    badge->SetSprite("art/missing");  // a missing picture: a warning, and the plain rectangle
    EXPECT_TRUE(logs().Contains(LogType::Warning, "art/missing"));
    // The badge was created first, so it is still item 0. The failed load replaces the earlier
    // picture and does not leave it on show.
    EXPECT_EQ(Drawing::BuildFrame().items[0].kind, DrawKind::FillRect);
}

TEST_F(UiImageTest, ANestedCanvasThatOverridesTheOrderDrawsAsALayerOfItsOwn) {
    GameObject* hud = ui::CreateCanvas("HUD", 0);
    // The order 5 has no effect yet. A nested canvas draws at its place among its parent's
    // children, and this one was added before the "Later" text.
    GameObject* captions = ui::CreateCanvas("Captions", 5, hud->transform());
    ui::CreateText(captions->transform(), "Line", {0, 0, 800, 100}, "caption");
    ui::CreateText(hud->transform(), "Later", {0, 200, 800, 100}, "hud");
    GameObject* loading = ui::CreateCanvas("Loading", 50);
    ui::CreateText(loading->transform(), "L", {0, 400, 800, 100}, "loading");
    // Without its own order the caption draws in its place inside the HUD.
    EXPECT_EQ(DrawnTexts(Drawing::BuildFrame()), (std::vector<std::string>{"caption", "hud", "loading"}));
    auto* layer = captions->GetComponent<Canvas>();
    layer->overrideSorting = true;
    // Now the 5 counts against the other canvases: above the HUD's 0 and below the loading
    // screen's 50. The caption therefore moves behind all of the HUD's own content.
    EXPECT_EQ(DrawnTexts(Drawing::BuildFrame()), (std::vector<std::string>{"hud", "caption", "loading"}));
    layer->sortingOrder = 100;  // over the loading screen
    EXPECT_EQ(DrawnTexts(Drawing::BuildFrame()), (std::vector<std::string>{"hud", "loading", "caption"}));
    // It still sits where its parent puts it and fades with its parent's group.
    hud->AddComponent<CanvasGroup>()->alpha = 0.25f;
    // The caption has left the HUD's drawing order but not its hierarchy, so the group's alpha of
    // 0.25 still reaches it.
    for (auto& it : Drawing::BuildFrame().items) {
        if (it.text == "caption") {
            EXPECT_NEAR(it.color.a, 0.25f, 1e-4);
        }
    }
}

}  // namespace
