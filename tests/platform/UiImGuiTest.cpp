// The developer tools' immediate-mode GUI: layout, clicks, toggles, disabled
// buttons, image buttons, text areas, boxes and labels at absolute places, and
// what it keeps from the world.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "InputTestHelpers.h"
#include "UiTestSupport.h"
#include "platform/object/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImGui.h"
#include "platform/ui/UiBuilder.h"

using namespace wbn::platform;
using wbn::testing::UiTest;

namespace {

// A panel in the shape of the logic test panel: two columns of check boxes, a button and the result.
class TogglePanel : public GuiBehaviour {
public:
    bool given[3] = {false, false, false};
    bool wants[3] = {false, false, false};
    std::string result;
    int tests = 0;
    bool testEnabled = true;
    void OnGUI() override {
        static const char* kNames[] = {"hasCheese", "hasPepperoni", "hasPepper"};
        GUILayout::BeginArea({0, 0, 400, 768});
        GUILayout::BeginHorizontal();
        GUILayout::BeginVertical();
        for (int i = 0; i < 3; ++i) given[i] = GUILayout::Toggle(given[i], kNames[i]);
        GUILayout::EndVertical();
        GUILayout::BeginVertical();
        for (int i = 0; i < 3; ++i) wants[i] = GUILayout::Toggle(wants[i], kNames[i]);
        GUILayout::EndVertical();
        GUILayout::EndHorizontal();
        GUI::enabled = testEnabled;
        if (GUILayout::Button("Test")) {
            ++tests;
            result = std::string("Is Exactly Correct: ") + (given[0] == wants[0] ? "True" : "False");
        }
        GUI::enabled = true;
        result = GUILayout::TextArea(result);
        GUILayout::EndArea();
    }
};

class UiImGuiTest : public UiTest {
protected:
    // Items drawn with a text, in drawing order.
    std::vector<DrawItem> TextItems(const std::string& text) {
        std::vector<DrawItem> out;
        for (auto& it : Drawing::BuildFrame().items)
            if (it.kind == DrawKind::Text && it.text == text) out.push_back(it);
        return out;
    }
    Vector2 CenterOf(const std::string& text, size_t which = 0) {
        auto items = TextItems(text);
        EXPECT_GT(items.size(), which) << text;
        return items.size() > which ? items[which].center : Vector2{};
    }
    // The fill drawn under a point that is largest, i.e. the control's background.
    DrawItem FillAt(Vector2 p) {
        DrawItem best;
        best.size = {0, 0};
        for (auto& it : Drawing::BuildFrame().items) {
            if (it.kind != DrawKind::FillRect) continue;
            const Rect r{it.center.x - it.size.x / 2, it.center.y - it.size.y / 2, it.size.x, it.size.y};
            if (r.Contains(p) && it.size.x * it.size.y > best.size.x * best.size.y) best = it;
        }
        return best;
    }
};

TEST_F(UiImGuiTest, ColumnsSitSideBySideAndRowsStackDownwards) {
    auto* panel = GameObject::Create("LogicTest")->AddComponent<TogglePanel>();
    RunFrames(1);
    const Vector2 g0 = CenterOf("hasCheese", 0), g1 = CenterOf("hasPepperoni", 0), g2 = CenterOf("hasPepper", 0);
    const Vector2 w0 = CenterOf("hasCheese", 1);
    EXPECT_GT(g0.y, g1.y);  // frame y grows upwards: the first row is highest
    EXPECT_GT(g1.y, g2.y);
    EXPECT_NEAR(w0.y, g0.y, 0.01);  // the second column's first row beside the first's
    EXPECT_GT(w0.x, g0.x + 100);
    EXPECT_LT(w0.x, 800);  // inside the 400-unit area (800 frame units)
    const Vector2 test = CenterOf("Test");
    EXPECT_LT(test.y, g2.y);
    // The area starts at the top-left corner of the frame.
    EXPECT_GT(g0.y, 1400);
    EXPECT_LT(g0.x, 400);
    (void)panel;
}

TEST_F(UiImGuiTest, AClickFlipsACheckBoxAndTheFrameShowsIt) {
    auto* panel = GameObject::Create("LogicTest")->AddComponent<TogglePanel>();
    RunFrames(1);
    const Vector2 pepper = CenterOf("hasPepper", 1);
    Click(pepper);
    EXPECT_TRUE(panel->wants[2]);
    EXPECT_FALSE(panel->given[2]);
    // Pressed on one box, released on another: nothing flips.
    Press(CenterOf("hasCheese", 0));
    Release(pepper);
    EXPECT_FALSE(panel->given[0]);
    EXPECT_TRUE(panel->wants[2]);
    Click(pepper);
    EXPECT_FALSE(panel->wants[2]);
}

TEST_F(UiImGuiTest, AButtonActsOnceAndNotAtAllWhileDisabled) {
    auto* panel = GameObject::Create("LogicTest")->AddComponent<TogglePanel>();
    RunFrames(1);
    const Vector2 test = CenterOf("Test");
    Click(test);
    EXPECT_EQ(panel->tests, 1);
    EXPECT_EQ(panel->result, "Is Exactly Correct: True");
    RunFrames(3);
    EXPECT_EQ(panel->tests, 1);
    // The result shows in the text area in the frame of the click.
    EXPECT_EQ(TextItems("Is Exactly Correct: True").size(), 1u);

    panel->testEnabled = false;
    RunFrames(1);
    Click(test);
    EXPECT_EQ(panel->tests, 1);
    EXPECT_LT(TextItems("Test")[0].color.a, 1.0f);  // drawn dimmed
}

TEST_F(UiImGuiTest, AGuiPressIsKeptFromTheCanvasesAndTheWorldBelow) {
    GameObject::Create("LogicTest")->AddComponent<TogglePanel>();
    RunFrames(1);
    const Vector2 test = CenterOf("Test");
    GameObject* canvas = ui::CreateCanvas("HUD");
    // A canvas button under the GUI's button, reaching out to the right beyond the GUI's area.
    Button* under = ui::CreateButton(canvas->transform(), "Under", {test.x - 50, test.y - 20, 1200, 40}, "");
    int underClicks = 0;
    under->onClick.AddListener([&] { ++underClicks; });
    auto log = std::make_shared<std::vector<std::string>>();
    wbn::testing::MakeArea("tile", {test.x - 1024, test.y - 768, 0}, {40, 40}, log);
    Click(test);
    EXPECT_EQ(underClicks, 0);
    EXPECT_TRUE(log->empty());
    // Beside the GUI's controls the canvas gets its presses again.
    Click({test.x + 1000, test.y});
    EXPECT_EQ(underClicks, 1);
}

class Panels : public GuiBehaviour {
public:
    bool showLoad = false;
    std::vector<std::string> log;
    std::shared_ptr<GuiTexture> swatch = GuiTexture::Solid(50, 50, Color{0, 0.5f, 1, 1});
    void OnGUI() override {
        GUILayout::BeginArea({0, 0, 400, 768});
        GUILayout::BeginHorizontal();
        if (GUILayout::Button("Load Grid")) showLoad = true;
        if (GUILayout::Button("View Composite Grid")) showLoad = false;
        GUILayout::EndHorizontal();
        if (showLoad) {
            GUILayout::Space(20);
            if (GUILayout::Button("Cancel Load")) {
                showLoad = false;
                log.push_back("cancel");
            }
        } else {
            GUILayout::Space(20);
            GUILayout::Label("Color Brushes");
            if (GUILayout::Button(GUIContent(swatch, " Tool Value: 1"), {GUILayout::Height(50)}))
                log.push_back("brush 1");
        }
        GUILayout::EndArea();
    }
};

TEST_F(UiImGuiTest, AButtonThatChangesThePanelsShowsTheNewPanelsAtOnce) {
    auto* p = GameObject::Create("Tool")->AddComponent<Panels>();
    RunFrames(1);
    Click(CenterOf("Load Grid"));
    EXPECT_TRUE(p->showLoad);
    EXPECT_EQ(TextItems("Cancel Load").size(), 1u);
    EXPECT_TRUE(TextItems("Color Brushes").empty());
    // The new panel's button works on the next click, not on the click that opened it.
    EXPECT_TRUE(p->log.empty());
    Click(CenterOf("Cancel Load"));
    EXPECT_EQ(p->log, (std::vector<std::string>{"cancel"}));
    EXPECT_FALSE(p->showLoad);
}

TEST_F(UiImGuiTest, AnImageButtonShowsItsSwatchBesideItsTextAtTheGivenHeight) {
    auto* p = GameObject::Create("Tool")->AddComponent<Panels>();
    RunFrames(1);
    const Vector2 label = CenterOf(" Tool Value: 1");
    const DrawItem back = FillAt(label);
    EXPECT_NEAR(back.size.y, 50 * 2, 0.01);  // 50 GUI units
    bool swatch = false;
    for (auto& it : Drawing::BuildFrame().items)
        if (it.kind == DrawKind::FillRect && it.color == p->swatch->fill) {
            swatch = true;
            EXPECT_LT(it.center.x, label.x);                // left of the text
            EXPECT_NEAR(it.center.y, back.center.y, 0.01);  // centred in the button
            EXPECT_LE(it.size.y, back.size.y);
        }
    EXPECT_TRUE(swatch);
    // Space(20) between the buttons' row and the label: at least 20 units (40 frame units).
    const Vector2 row = CenterOf("Load Grid");
    const Vector2 heading = CenterOf("Color Brushes");
    EXPECT_GT(row.y - heading.y, 40);
    Click(label);
    EXPECT_EQ(p->log, (std::vector<std::string>{"brush 1"}));
}

TEST_F(UiImGuiTest, ATextAreaTakesTheKeysAfterAPressOnIt) {
    auto* panel = GameObject::Create("LogicTest")->AddComponent<TogglePanel>();
    panel->result = "Given: ";
    RunFrames(1);
    Type("x");  // not focused yet
    EXPECT_EQ(panel->result, "Given: ");
    Click(CenterOf("Given:"));
    Type("Pizza");
    Key(KeyCode::Backspace);
    EXPECT_EQ(panel->result, "Given: Pizz");
    Click({1500, 100});  // elsewhere: typing goes nowhere
    Type("z");
    EXPECT_EQ(panel->result, "Given: Pizz");
}

TEST_F(UiImGuiTest, TheGuiRunsWhileTheGameIsPausedAndStopsWithItsObject) {
    auto* panel = GameObject::Create("LogicTest")->AddComponent<TogglePanel>();
    Time::timeScale = 0;
    RunFrames(1);
    Click(CenterOf("hasCheese", 0));
    EXPECT_TRUE(panel->given[0]);
    panel->gameObject()->SetActive(false);
    RunFrames(1);
    EXPECT_TRUE(TextItems("hasCheese").empty());
}

class Throws : public GuiBehaviour {
public:
    void OnGUI() override {
        GUILayout::BeginArea({0, 0, 200, 200});
        GUILayout::Label("before");
        throw std::runtime_error("bad panel");
    }
};

TEST_F(UiImGuiTest, AFailingPanelIsLoggedAndTheOthersStillDraw) {
    GameObject::Create("Bad")->AddComponent<Throws>();
    GameObject::Create("LogicTest")->AddComponent<TogglePanel>();
    RunFrames(2);
    EXPECT_TRUE(logs().Contains(LogType::Exception, "bad panel"));
    EXPECT_EQ(TextItems("Test").size(), 1u);
}

// An overlay in the shape of the research client's statistics: a box with two labels in it.
class StatsOverlay : public GuiBehaviour {
public:
    int queue = 3;
    void OnGUI() override {
        GUI::Box({5, 35, 310, 70});
        GUI::Label({10, 40, 300, 30}, "TH Queue Length: " + std::to_string(queue));
        GUI::Label({10, 70, 300, 30}, "LSL Data Count : 12");
    }
};

TEST_F(UiImGuiTest, BoxesAndLabelsDrawAtTheirOwnRectanglesInCallOrder) {
    auto* overlay = GameObject::Create("Stats")->AddComponent<StatsOverlay>();
    RunFrames(1);
    const DrawList list = Drawing::BuildFrame();
    // GUI (10, 40) is frame (20, 1456): two frame units per GUI unit, y from the top.
    const auto first = TextItems("TH Queue Length: 3");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NEAR(first[0].center.x - first[0].size.x / 2, 24, 0.5);  // a small inset, as a layout label
    EXPECT_NEAR(first[0].center.y + first[0].size.y / 2, 1456, 0.5);
    ASSERT_TRUE(first[0].clip);
    EXPECT_EQ(first[0].clipRect, (Rect{24, 1396, 592, 60}));
    EXPECT_NEAR(CenterOf("LSL Data Count : 12").y, first[0].center.y - 60, 0.5);  // 30 GUI units lower
    const DrawItem box = FillAt({30, 1400});
    EXPECT_EQ(box.center, (Vector2{320, 1396}));
    EXPECT_EQ(box.size, (Vector2{620, 140}));
    // The box comes before the labels, so they show on it.
    size_t boxAt = 0, labelAt = 0;
    for (size_t i = 0; i < list.items.size(); ++i) {
        if (list.items[i].kind == DrawKind::FillRect && list.items[i].size == box.size) boxAt = i;
        if (list.items[i].text == "TH Queue Length: 3") labelAt = i;
    }
    EXPECT_LT(boxAt, labelAt);
    overlay->queue = 4;
    RunFrames(1);
    EXPECT_EQ(TextItems("TH Queue Length: 3").size(), 0u);
    EXPECT_EQ(TextItems("TH Queue Length: 4").size(), 1u);
}

TEST_F(UiImGuiTest, BoxesAndLabelsTakeNoPresses) {
    GameObject::Create("Stats")->AddComponent<StatsOverlay>();
    GameObject* canvas = ui::CreateCanvas("HUD");
    Button* under = ui::CreateButton(canvas->transform(), "Under", {0, 1300, 700, 200}, "");
    int clicks = 0;
    under->onClick.AddListener([&] { ++clicks; });
    RunFrames(1);
    Click(CenterOf("TH Queue Length: 3"));
    Click({300, 1340});  // on the box
    EXPECT_EQ(clicks, 2);
}

}  // namespace
