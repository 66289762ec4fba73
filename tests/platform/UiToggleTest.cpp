// Toggles, toggle groups and the toggle with a click-only notice.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"

using namespace wbn::platform;
using wbn::testing::UiTest;

namespace {

// Three toggles in one group, with each value change noted as the toggle's number and "+" or "-".
// All three write to one list, so the order of notices between toggles can be checked as well.
class UiToggleTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = ui::CreateCanvas("Panel");
        groupObject = ui::CreateElement(canvas->transform(), "Names", {100, 100, 800, 600});
        group = groupObject->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            // Toggle i is 80 high and starts at y 500 - 150 * i inside the group's object, which
            // puts its middle at 540 - 150 * i.
            Toggle* t = ui::CreateToggle(groupObject->transform(), "T" + std::to_string(i),
                                         {0, 500.0f - 150.0f * static_cast<float>(i), 600, 80},
                                         "Name " + std::to_string(i), group);
            t->onValueChanged.AddListener(
                [this, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(t);
        }
        // Has to be set before the first frame. A group that must keep one on switches its first
        // toggle on when it starts, and the tests would then begin with toggle 0 on and a notice
        // recorded.
        group->allowSwitchOff = true;  // nothing on at the start
        RunFrames(1);
    }
    // A point on toggle i: the group's origin of 100 is added to the toggle's own position, with x
    // 40 units in from the left. On(0) is (140, 640) and On(2) is (140, 340).
    Vector2 On(int i) const { return {140, 100 + 540.0f - 150.0f * static_cast<float>(i)}; }
    int OnCount() const {
        int n = 0;
        for (auto* t : toggles) n += t->isOn() ? 1 : 0;
        return n;
    }
    GameObject* canvas = nullptr;
    GameObject* groupObject = nullptr;
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
};

TEST_F(UiToggleTest, AClickFlipsAToggleAndSwitchesTheGroupsOtherOff) {
    Click(On(0));
    EXPECT_TRUE(toggles[0]->isOn());
    Click(On(2));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    // The toggle that has to give way reports first, so a listener is told "0-" before it hears
    // "2+".
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+"}));
}

TEST_F(UiToggleTest, AGroupThatMustKeepOneOnSwitchesTheFirstOnWhenItStarts) {
    GameObject* other = ui::CreateElement(canvas->transform(), "Languages", {1000, 100, 800, 600});
    // allowSwitchOff is left at its default here, which requires one toggle to be on. Nothing is
    // clicked or set: running the first frame is what makes the choice.
    auto* g = other->AddComponent<ToggleGroup>();
    Toggle* english = ui::CreateToggle(other->transform(), "English", {0, 300, 600, 80}, "English", g);
    Toggle* spanish = ui::CreateToggle(other->transform(), "Spanish", {0, 100, 600, 80}, "Spanish", g);
    RunFrames(1);
    EXPECT_TRUE(english->isOn());
    EXPECT_FALSE(spanish->isOn());
}

// A step: click toggle i, or set it from code (with or without notice).
struct Step {
    char how;  // 'c' click, 's' SetIsOn, 'w' SetIsOnWithoutNotify
    int index;
    // Read for 's' and 'w' only. A click flips whatever state the toggle has, so for 'c' the value
    // just tells the reader what to expect.
    bool on;
};

struct GroupCase {
    const char* name;
    bool allowSwitchOff;
    std::vector<Step> steps;
    std::vector<bool> expected;
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

// Uses WithParamInterface because the toggle fixture is already a test class. TestWithParam would
// bring in a second Test base.
class UiToggleGroupTest : public UiToggleTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(UiToggleGroupTest, NeverTwoTogglesOfAGroupOnAtOnce) {
    const GroupCase& c = GetParam();
    // Set after the fixture's first frame, so even the cases that must keep one on begin with all
    // toggles off.
    group->allowSwitchOff = c.allowSwitchOff;
    for (const Step& s : c.steps) {
        if (s.how == 'c') Click(On(s.index));
        if (s.how == 's') toggles[static_cast<size_t>(s.index)]->SetIsOn(s.on);
        if (s.how == 'w') toggles[static_cast<size_t>(s.index)]->SetIsOnWithoutNotify(s.on);
        // Checked after every step and not just at the end, so two toggles that are on for only
        // part of a sequence are noticed.
        EXPECT_LE(OnCount(), 1) << c.name;
    }
    for (size_t i = 0; i < toggles.size(); ++i)
        EXPECT_EQ(toggles[i]->isOn(), c.expected[i]) << c.name << " toggle " << i;
}

// In "the only one stays on" the second click and the SetIsOn(false) both try to switch off the
// last active toggle and are refused. With switching off allowed, the same second click goes
// through and leaves none on.
INSTANTIATE_TEST_SUITE_P(
    UiGroups, UiToggleGroupTest,
    ::testing::Values(
        GroupCase{"clicks", false, {{'c', 0, true}, {'c', 1, true}, {'c', 2, true}}, {false, false, true}},
        GroupCase{"code", false, {{'s', 0, true}, {'s', 1, true}}, {false, true, false}},
        GroupCase{"code without notice", false, {{'w', 0, true}, {'w', 2, true}}, {false, false, true}},
        GroupCase{"click after code", false, {{'s', 1, true}, {'c', 0, true}}, {true, false, false}},
        GroupCase{
            "the only one stays on", false, {{'c', 1, true}, {'c', 1, false}, {'s', 1, false}}, {false, true, false}},
        GroupCase{"switch off allowed", true, {{'c', 1, true}, {'c', 1, false}}, {false, false, false}}),
    wbn::testing::CaseName());

TEST_F(UiToggleTest, AToggleThatJoinsSwitchedOnTakesTheGroupsPlace) {
    toggles[0]->SetIsOn(true);
    // Created without a group, so it can be on together with toggle 0. The conflict first arises
    // in SetGroup, which settles it in favour of the newcomer.
    Toggle* late = ui::CreateToggle(groupObject->transform(), "Late", {0, 0, 600, 80}, "Late");
    late->SetIsOn(true);
    late->SetGroup(group);
    EXPECT_TRUE(late->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{late}));
}

TEST_F(UiToggleTest, ADestroyedToggleLeavesTheGroup) {
    toggles[1]->SetIsOn(true);
    Destroy(toggles[1]->gameObject());
    // The group must stop counting the toggle as soon as Destroy is called, before a frame has
    // run.
    EXPECT_FALSE(group->AnyTogglesOn());  // already in the frame it is destroyed
    RunFrames(1);
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(group->toggles().size(), 2u);
}

TEST_F(UiToggleTest, TheCheckmarkShowsExactlyWhileOn) {
    auto checkmarkAlpha = [&](Toggle* t) { return t->graphic->fadeAlpha(); };
    // The fade is read right after each change with no frame in between, so the checkmark has to
    // switch at once and not over time.
    EXPECT_EQ(checkmarkAlpha(toggles[0]), 0.0f);
    toggles[0]->SetIsOn(true);
    EXPECT_EQ(checkmarkAlpha(toggles[0]), 1.0f);
    // Drawn: one checkmark-sized dark square for the one toggle that is on.
    int marks = 0;
    // Narrower than 60 and dark in the red channel tells the checkmark from the other filled
    // rectangles. A change to the toggle's colours or sizes may need a new filter.
    for (auto& it : Drawing::BuildFrame().items)
        if (it.kind == DrawKind::FillRect && it.color.r < 0.5f && it.size.x < 60) ++marks;
    EXPECT_EQ(marks, 1);
}

TEST_F(UiToggleTest, ANonInteractableToggleIgnoresClicks) {
    toggles[0]->SetInteractable(false);
    Click(On(0));
    EXPECT_FALSE(toggles[0]->isOn());
    // Now the block comes from a group above the toggles. Toggle 1 is interactable by its own flag
    // and must still ignore the click.
    groupObject->AddComponent<CanvasGroup>()->interactable = false;
    toggles[0]->SetInteractable(true);
    Click(On(1));
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_TRUE(changes.empty());
}

// ---- ToggleExtended ----

class UiToggleExtendedTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = ui::CreateCanvas("Machine");
        GameObject* go = ui::CreateElement(canvas->transform(), "Pineapple", {400, 400, 200, 200});
        go->AddComponent<Image>();
        toggle = go->AddComponent<ToggleExtended>();
        // Both notices go into one list, because the order in which a click raises them is part of
        // what is checked.
        toggle->onValueChanged.AddListener([this](bool on) { notices.push_back(on ? "value:on" : "value:off"); });
        toggle->onClicked.AddListener([this](bool on) { notices.push_back(on ? "click:on" : "click:off"); });
    }
    GameObject* canvas = nullptr;
    ToggleExtended* toggle = nullptr;
    std::vector<std::string> notices;
};

TEST_F(UiToggleExtendedTest, AClickRaisesTheValueChangeFirstThenTheClickWithTheNewState) {
    // (500, 500) is the middle of the toggle, which covers 400 to 600 both ways. The first click
    // switches it on and the second off again, each giving a pair of notices.
    Click({500, 500});
    Click({500, 500});
    EXPECT_EQ(notices, (std::vector<std::string>{"value:on", "click:on", "value:off", "click:off"}));
}

TEST_F(UiToggleExtendedTest, AValueSetFromCodeRaisesOnlyTheValueChange) {
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    EXPECT_EQ(notices, (std::vector<std::string>{"value:on", "value:off"}));
}

TEST_F(UiToggleExtendedTest, TheClickNoticeFollowsTheTogglesOwnInteractableFlag) {
    // A group that stops the toggle from flipping: the click still comes, unchanged.
    canvas->AddComponent<CanvasGroup>()->interactable = false;
    EventSystem::ExecutePointerClick(toggle->gameObject());
    // The notice carries the current state. As the group kept the toggle from flipping, that is
    // still off, and no value change comes before it.
    EXPECT_EQ(notices, (std::vector<std::string>{"click:off"}));
    notices.clear();
    // The toggle's own flag silences the click notice too, which the group's flag did not do.
    toggle->SetInteractable(false);
    EventSystem::ExecutePointerClick(toggle->gameObject());
    EXPECT_TRUE(notices.empty());
}

TEST_F(UiToggleExtendedTest, RemovingTheCodesListenersKeepsTheScenesWiring) {
    std::vector<std::string> scene;
    toggle->onClicked.AddPersistentListener([&](bool) { scene.push_back("sound"); });
    // Takes the code's listeners off both events, as the empty notices below show. The persistent
    // listener stays, and the toggle itself still flips.
    toggle->RemoveAllListenersExtended();
    Click({500, 500});
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(scene, (std::vector<std::string>{"sound"}));
    EXPECT_TRUE(toggle->isOn());
}

}  // namespace
