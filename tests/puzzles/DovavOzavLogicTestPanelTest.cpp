// The Dovav Ozav logic test panel: what "Test" says for the judging rules, the entrees following
// the boxes once per change, and the folded panel opened and used with the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/Camera.h"
#include "platform/draw/Drawing.h"
#include "platform/input/Input.h"
#include "puzzles/dovav_ozav/DovavOzavLogicTest.h"
#include "support/TestSupport.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::EngineTest;

namespace {

// Only pineapple and cheese vary, which is enough for an equal pair, a given entree that is part
// of the wanted one, and a clash.
struct PanelCase {
    std::string name;
    bool givenPineapple, givenCheese, wantsPineapple, wantsCheese;
    bool exact, wrong, almost;
};

class DovavOzavLogicPanel : public ::testing::TestWithParam<PanelCase> {};

TEST_P(DovavOzavLogicPanel, TestWritesTheThreeVerdictsForTheTickedEntrees) {
    const PanelCase& c = GetParam();
    DovavOzavLogicTest panel;
    // Index 0 is the given entree's column and index 1 the wanted one's. The same order decides
    // which box the pointer test below clicks.
    panel.hasPineapple = {c.givenPineapple, c.wantsPineapple};
    panel.hasCheese = {c.givenCheese, c.wantsCheese};
    panel.BuildEntrees();
    panel.DoTest();
    auto b = [](bool v) { return v ? "True" : "False"; };
    EXPECT_EQ(panel.resultText, "Given: " + panel.given.ToString() + "\nWants: " + panel.wants.ToString() +
                                    "\nIs Exactly Correct: " + b(c.exact) + "\nIs Wrong: " + b(c.wrong) +
                                    "\nIs Almost Correct: " + b(c.almost) + "\n");
}

// Two empty entrees are equal, so that row is exact. Pineapple against pineapple and cheese lacks
// a topping but has none unwanted, so it is almost correct. Cheese against pineapple both lacks
// one and adds an unwanted one, and the unwanted one decides: wrong, not almost.
INSTANTIATE_TEST_SUITE_P(Cases, DovavOzavLogicPanel, ::testing::Values(
    PanelCase{"nothingTicked", false, false, false, false, true, false, false},
    PanelCase{"givenPineappleWantedPineappleAndCheese", true, false, true, true, false, false, true},
    PanelCase{"givenCheeseWantedPineapple", false, true, true, false, false, true, false}),
    [](const auto& info) { return info.param.name; });

// Building on every pass once added a ticked topping again each time: the counts ran away.
TEST(DovavOzavLogicPanelEntrees, TheEntreesFollowTheBoxesWithoutTheirCountsDrifting) {
    DovavOzavLogicTest panel;
    panel.hasWhip = {true, false};
    panel.hasMushrooms = {false, true};
    // Ten builds with unchanged boxes must give the same result as one; a build that merely added
    // would count 10 whips instead of 1.
    for (int pass = 0; pass < 10; ++pass) panel.BuildEntrees();
    // The first five digits are the pizza toppings and the last three the sundae ones, so whip,
    // the first sundae topping, is the sixth digit.
    EXPECT_EQ(panel.given.ToTraceHavenString(), "00000100");
    EXPECT_EQ(panel.given.TotalToppingCount(), 1);
    EXPECT_EQ(panel.wants.ToTraceHavenString(), "00010000");
    EXPECT_EQ(panel.wants.TotalToppingCount(), 1);
    panel.hasWhip = {false, false};
    // Unticking has to take the topping out again, so a build must remove as well as add.
    for (int pass = 0; pass < 10; ++pass) panel.BuildEntrees();
    EXPECT_EQ(panel.given.ToTraceHavenString(), "00000000");
    EXPECT_EQ(panel.given.TotalToppingCount(), 0);
}

class DovavOzavLogicPanelGui : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene("Panel", [](Scene&) {});
        panel = GameObject::Create("Logic Test")->AddComponent<DovavOzavLogicTest>();
        RunFrames(1);
    }
    // Where a text is drawn now (the n-th of that text), in frame units.
    Vector2 TextAt(const std::string& text, std::size_t n = 0) {
        std::vector<Vector2> at;
        // The frame is built anew on each call, so the position fits the panel as it is now,
        // folded or open. The text must match whole: "Test" does not find "Close test".
        for (const auto& it : Drawing::BuildFrame().items)
            if (it.kind == DrawKind::Text && it.text == text) at.push_back(it.center);
        // A fatal assertion cannot be used in a function that returns a value, so a missing text
        // is reported here and the zero vector returned.
        EXPECT_GT(at.size(), n) << text;
        return at.size() > n ? at[n] : Vector2{};
    }
    // Press and release fall in separate frames, so the panel gets a frame with the pointer down
    // and one with it up again.
    void Click(Vector2 frame) {
        Input::InjectPointerMove(View::FrameToScreen(frame));
        Input::InjectPointerDown(View::FrameToScreen(frame));
        RunFrames(1);
        Input::InjectPointerUp(View::FrameToScreen(frame));
        RunFrames(1);
    }
    DovavOzavLogicTest* panel = nullptr;
};

TEST_F(DovavOzavLogicPanelGui, ItStartsFoldedAndOpensToTestWhatWasTicked) {
    EXPECT_FALSE(panel->Open());
    Click(TextAt("Logic test"));
    ASSERT_TRUE(panel->Open());
    Click(TextAt("hasPineapple", 1));  // the wanted entree's column
    EXPECT_TRUE(panel->hasPineapple[1]);
    EXPECT_EQ(panel->wants.ToTraceHavenString(), "10000000");
    // The open panel keeps running with the box ticked; the count must hold at 1 through these
    // frames too.
    RunFrames(5);
    EXPECT_EQ(panel->wants.TotalToppingCount(), 1);
    Click(TextAt("Test"));
    // Nothing is given and pineapple is wanted: one topping is missing and none is unwanted, hence
    // almost correct.
    EXPECT_NE(panel->resultText.find("Is Almost Correct: True"), std::string::npos);
    Click(TextAt("Close test"));
    EXPECT_FALSE(panel->Open());
}

}  // namespace
