// Vertical list containers built from templates, and scroll views.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/object/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace wbn::platform;
using wbn::testing::UiTest;

namespace {

// Gives each test a canvas and a row template that Instantiate finds by its name. The lists
// themselves are made in the tests, since their spacing, padding and control flags differ.
class UiListTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = ui::CreateCanvas("Map");
        // The entry template: a row with a name and a description whose height follows its text.
        engine().templates().Register("Map/SingleAchievement", [](Transform* parent) {
            // The row's height of 90 is the number the expected positions below are worked out
            // from. Its x and y do not matter, because the list's layout places it.
            GameObject* row = ui::CreateElement(parent, "SingleAchievement", {0, 0, 600, 90});
            ui::CreateText(row->transform(), "Name", {0, 50, 600, 40}, "name");
            return row;
        });
    }
    // The rows' rectangles, top first.
    static std::vector<Rect> Rows(GameObject* list) {
        // Runs the layouts now. Without this the rectangles read below could still be those from
        // before the latest change to the list.
        Canvas::ForceUpdateCanvases();
        std::vector<Rect> out;
        // Goes through the children in sibling order, which is the order the layout stacks them
        // in. Inactive rows are left out, so an index into the result can differ from the child's
        // index.
        for (Transform* t : list->transform()->children())
            if (t->gameObject()->activeSelf()) out.push_back(RectTransform::WorldRectOf(t->gameObject()));
        return out;
    }
    GameObject* canvas = nullptr;
};

TEST_F(UiListTest, RowsMadeFromATemplateStackDownwardsWithoutOverlapping) {
    GameObject* list = ui::CreateElement(canvas->transform(), "List", {200, 200, 700, 1200});
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 12;
    layout->padding.top = 20;
    // Instantiate gives null when it cannot make the object, so a missing template stops the test
    // here and not at the child access below.
    for (int i = 0; i < 5; ++i) ASSERT_NE(Instantiate("Map/SingleAchievement", list->transform()), nullptr);
    // One row taller than the others.
    list->transform()->GetChild(2)->GetComponent<RectTransform>()->sizeDelta.y = 200;
    const auto rows = Rows(list);
    ASSERT_EQ(rows.size(), 5u);
    // The list's top edge is 200 + 1200 = 1400, and the top padding of 20 moves the first row down
    // to 1380. It ends at 1290, and after the gap of 12 the second starts at 1278.
    EXPECT_FLOAT_EQ(rows[0].yMax(), 1400 - 20);
    for (size_t i = 1; i < rows.size(); ++i) {
        // y is a rectangle's bottom edge and yMax its top, so the gap is the upper row's y minus
        // the lower row's yMax.
        EXPECT_FLOAT_EQ(rows[i - 1].y - rows[i].yMax(), 12) << "gap above row " << i;
        EXPECT_FALSE(rows[i - 1].y < rows[i].yMax()) << "rows " << i - 1 << " and " << i << " overlap";
    }
    EXPECT_FLOAT_EQ(rows[2].height, 200);
    // Top padding 20, four rows of 90, the one of 200 and four gaps of 12 make 628. There is one
    // gap fewer than there are rows.
    EXPECT_FLOAT_EQ(layout->preferredHeight(), 20 + 4 * 90 + 200 + 4 * 12);
}

TEST_F(UiListTest, InactiveRowsTakeNoPlaceAndRowsComeBackInOrder) {
    GameObject* list = ui::CreateElement(canvas->transform(), "List", {200, 200, 700, 1200});
    list->AddComponent<VerticalLayoutGroup>()->spacing = 10;
    for (int i = 0; i < 3; ++i) Instantiate("Map/SingleAchievement", list->transform());
    list->transform()->GetChild(1)->gameObject()->SetActive(false);
    auto rows = Rows(list);
    ASSERT_EQ(rows.size(), 2u);
    // If the hidden row still held its place, the distance would be 10 + 90 + 10 = 110.
    EXPECT_FLOAT_EQ(rows[0].y - rows[1].yMax(), 10);
    list->transform()->GetChild(1)->gameObject()->SetActive(true);
    rows = Rows(list);
    ASSERT_EQ(rows.size(), 3u);
    // Each row has to lie wholly above the next one, with a small allowance for rounding. This
    // shows that the middle row returned to its old place and was not added at the end.
    EXPECT_GT(rows[0].y, rows[1].yMax() - 0.01f);
    EXPECT_GT(rows[1].y, rows[2].yMax() - 0.01f);
}

// Layouts are run only while one is live: one shown later, switched back on, or left alone
// after another goes is laid out all the same.
TEST_F(UiListTest, AListShownLaterSwitchedBackOnOrLeftAloneIsStillLaidOut) {
    GameObject* panel = ui::CreateElement(canvas->transform(), "Panel", {0, 0, 2048, 1536});
    // The panel is switched off before the list exists, so the layout is added and filled while it
    // is not active in the scene.
    panel->SetActive(false);
    GameObject* list = ui::CreateElement(panel->transform(), "List", {200, 200, 700, 1200});
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 10;
    for (int i = 0; i < 2; ++i) Instantiate("Map/SingleAchievement", list->transform());
    RunFrames(1);
    panel->SetActive(true);
    auto rows = Rows(list);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows[0].y - rows[1].yMax(), 10) << "shown later";

    // The third row is added while the layout is off. The gap checked after switching it back on
    // shows that the row was picked up then.
    layout->SetEnabled(false);
    Instantiate("Map/SingleAchievement", list->transform());
    RunFrames(1);
    layout->SetEnabled(true);
    rows = Rows(list);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FLOAT_EQ(rows[1].y - rows[2].yMax(), 10) << "switched back on";

    GameObject* other = ui::CreateElement(canvas->transform(), "Other", {1000, 200, 700, 1200});
    other->AddComponent<VerticalLayoutGroup>();
    RunFrames(1);
    // Destroying the second layout must not stop updates for the first. The frames before and
    // after let it go live and then be removed.
    Destroy(other);
    RunFrames(1);
    // Hiding the first row leaves the second at a top of 1300, since a row of 90 and a gap of 10
    // lay above it. Only a fresh layout moves it up to 1400, the list's top edge.
    list->transform()->GetChild(0)->gameObject()->SetActive(false);
    rows = Rows(list);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows[0].yMax(), 1400) << "left alone after the other list went";
}

TEST_F(UiListTest, WithControlledHeightsTheSpacingIsThePitchOfOneRow) {
    // The name list of the player screens: rows without a height of their own, `spacing` apart.
    GameObject* list = ui::CreateElement(canvas->transform(), "Names", {100, 100, 600, 1000});
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 110;
    layout->childControlHeight = true;
    layout->childControlWidth = true;
    auto* group = list->AddComponent<ToggleGroup>();
    for (int i = 0; i < 4; ++i)
        ui::CreateToggle(list->transform(), "Name" + std::to_string(i), {0, 0, 600, 90}, "N", group);
    const auto rows = Rows(list);
    ASSERT_EQ(rows.size(), 4u);
    // Measures from top edge to top edge. The rows were created 90 high, but with their height
    // under the layout's control they count as having none, so the pitch is 110 and not 200.
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_FLOAT_EQ(rows[i - 1].yMax() - rows[i].yMax(), 110);
    EXPECT_FLOAT_EQ(rows[0].width, 600);  // stretched to the list's width
    // Four rows of no height and the three gaps between them: 330.
    EXPECT_FLOAT_EQ(layout->preferredHeight(), 3 * 110);
}

TEST_F(UiListTest, TextRowsGetTheirPreferredHeightSoLongTextsPushTheNextRowDown) {
    GameObject* list = ui::CreateElement(canvas->transform(), "Credits", {100, 100, 500, 1300});
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    layout->childControlHeight = true;
    layout->childControlWidth = true;
    layout->spacing = 5;
    // The three texts are created only 10 high, so a correct height below can come only from the
    // layout.
    Text* shortText = ui::CreateText(list->transform(), "A", {0, 0, 500, 10}, "One line");
    Text* longText = ui::CreateText(list->transform(), "B", {0, 0, 500, 10},
                                    "Many words that will never fit on one line of this narrow box, so they wrap onto "
                                    "several lines and need more room");
    Text* after = ui::CreateText(list->transform(), "C", {0, 0, 500, 10}, "After");
    const auto rows = Rows(list);
    EXPECT_FLOAT_EQ(rows[0].height, shortText->preferredHeight());
    // More than two and a half times the one-line height means that the long text really wrapped
    // onto three or more lines. Otherwise the check on the next row's position would prove little.
    EXPECT_GT(longText->preferredHeight(), 2.5f * shortText->preferredHeight());
    EXPECT_FLOAT_EQ(rows[1].height, longText->preferredHeight());
    EXPECT_NEAR(rows[1].y - rows[2].yMax(), 5, 1e-3);
    EXPECT_FLOAT_EQ(rows[2].height, after->preferredHeight());
}

class UiScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = ui::CreateCanvas("Players");
        // The view covers x 500 to 1300 and y 300 to 900. The drag positions and expected edges
        // below are taken from these bounds.
        scroll = ui::CreateScrollView(canvas->transform(), "Scroll", {500, 300, 800, 600});
        content = scroll->content.get();
        auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        layout->spacing = 10;  // rows of 90: one every 100
        layout->childControlWidth = true;
        auto* group = content->gameObject()->AddComponent<ToggleGroup>();
        // Lets the group start with nothing on, so a row that is on later was switched on by a
        // click.
        group->allowSwitchOff = true;
        for (int i = 0; i < 12; ++i) {
            toggles.push_back(ui::CreateToggle(content->transform(), "P" + std::to_string(i), {0, 0, 800, 90},
                                               "Player " + std::to_string(i), group));
        }
        // The height is set by hand: twelve rows at 100 each make 1200. The view shows 600 of
        // that, which leaves 600 to scroll.
        content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 12 * 100);
        RunFrames(1);
    }
    GameObject* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Toggle*> toggles;
};

TEST_F(UiScrollTest, DraggingScrollsTheListWithinItsEnds) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    // The pointer goes from y 600 to 900 in two moves, so the content rises by 300 and its top
    // from 900 to 1200. That is half of the 600 available, hence a position of 0.5, where 1 is the
    // top and 0 the end.
    Press({900, 600});
    MoveTo({900, 800});
    MoveTo({900, 900});
    Release({900, 900});
    EXPECT_NEAR(content->WorldRect().yMax(), 900 + 300, 0.01);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 300.0f / 600.0f, 1e-4);
    // Far past the end: it stops with the last row at the bottom.
    Press({900, 400});
    // Asks for 1000 more although only 300 are left. The content stops with its bottom edge on the
    // view's, at y 300.
    MoveTo({900, 1400});
    Release({900, 1400});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    EXPECT_NEAR(content->WorldRect().y, 300, 0.01);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->WorldRect().yMax(), 900, 0.01);
}

TEST_F(UiScrollTest, ADragThatStartsOnARowScrollsAndDoesNotFlipIt) {
    // The middle of the first row, which reaches from y 810 to 900 while the list is at its top.
    const Vector2 onFirst{540, 900 - 45};
    Press(onFirst);
    MoveTo({540, 960});
    Release({540, 960});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1);
    // The drag has moved the rows, so the list goes back to the top first. Then the same point
    // lies on the first row again, and a plain click there does flip it.
    scroll->SetVerticalNormalizedPosition(1);
    Click(onFirst);
    EXPECT_TRUE(toggles[0]->isOn());
}

TEST_F(UiScrollTest, RowsOutsideTheViewAreNeitherDrawnNorPressed) {
    // Row 8 lies below the view (the view shows rows 0 to 5).
    const Rect row8 = RectTransform::WorldRectOf(toggles[8]->gameObject());
    // Row 8 starts at 900 - 8 * 100 = 100, well below the view's bottom edge at 300.
    ASSERT_LT(row8.yMax(), 300);
    // The row's text may be missing from the draw list or be in it with a clip. If it is there,
    // the clip must not reach below the view, so nothing of the row becomes visible.
    for (auto& it : Drawing::BuildFrame().items)
        if (it.kind == DrawKind::Text && it.text == "Player 8") {
            EXPECT_TRUE(it.clip);
            EXPECT_GE(it.clipRect.y, 300 - 0.01f);
        }
    // Aims at the row's own middle, (540, 55). Clipping the drawing is not enough: the row must
    // not receive presses outside the view either.
    EXPECT_EQ(EventSystem::current()->RaycastTop({540, row8.center().y}), nullptr);
}

}  // namespace
