// The drop-down list: opening, choosing, closing, and what it tells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiBuilder.h"

using namespace wbn::platform;
using wbn::testing::UiTest;

namespace {

// Each test starts with a two-option drop-down at x 700 to 1300, y 800 to 880, and a button at y
// 500 to 700. Since y grows upwards, the list opens down over the button, and a press that leaks
// through it shows up in underClicks.
class UiDropdownTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = ui::CreateCanvas("Login");
        // A button right under where the list opens.
        under = ui::CreateButton(canvas->transform(), "Under", {700, 500, 600, 200}, "Under");
        under->onClick.AddListener([this] { ++underClicks; });
        groups = ui::CreateDropdown(canvas->transform(), "Groups", {700, 800, 600, 80});
        groups->AddOptions({"A7 - Class 2", "B1 - Class 5"});
        // Attached after the options are added, so values holds only what the test itself causes.
        groups->onValueChanged.AddListener([this](int v) { values.push_back(v); });
    }
    // Reads the text on the closed control rather than value(), so a test notices when the two
    // fall out of step.
    std::string Caption() const { return groups->captionText->text; }
    GameObject* canvas = nullptr;
    Button* under = nullptr;
    int underClicks = 0;
    Dropdown* groups = nullptr;
    std::vector<int> values;
};

TEST_F(UiDropdownTest, AClickOpensTheListAndAClickOnAnOptionChoosesIt) {
    EXPECT_EQ(Caption(), "A7 - Class 2");
    Click({1000, 840});
    ASSERT_TRUE(groups->IsExpanded());
    // Searching the built frame shows that the option is really drawn, not merely stored.
    const std::string drawn = AllDrawnText(Drawing::BuildFrame());
    EXPECT_NE(drawn.find("B1 - Class 5"), std::string::npos);
    const Rect second = groups->ItemRect(1);
    EXPECT_LT(second.yMax(), 800.01f);  // below the drop-down
    Click(second.center());
    EXPECT_FALSE(groups->IsExpanded());
    EXPECT_EQ(groups->value(), 1);
    EXPECT_EQ(Caption(), "B1 - Class 5");
    EXPECT_EQ(values, (std::vector<int>{1}));
    EXPECT_EQ(underClicks, 0);  // the list was over the button
}

TEST_F(UiDropdownTest, APressOutsideTheOpenListClosesItAndGoesNoFurther) {
    Click({1000, 840});
    ASSERT_TRUE(groups->IsExpanded());
    Click({1000, 520});  // on the button, below the list
    EXPECT_FALSE(groups->IsExpanded());
    EXPECT_EQ(underClicks, 0);
    EXPECT_TRUE(values.empty());
    // The same point again: with the list closed the press reaches the button, so only the closing
    // press was swallowed.
    Click({1000, 520});
    EXPECT_EQ(underClicks, 1);
}

TEST_F(UiDropdownTest, ValuesFromCodeAreClampedAndTellOnlyChanges) {
    groups->SetValue(0);
    EXPECT_TRUE(values.empty());
    // Two options allow 0 and 1, so 7 becomes 1. That is a change from 0 and adds the one entry in
    // values.
    groups->SetValue(7);
    EXPECT_EQ(groups->value(), 1);
    // The caption must follow this silent change although no listener hears of it.
    groups->SetValueWithoutNotify(0);
    EXPECT_EQ(values, (std::vector<int>{1}));
    EXPECT_EQ(Caption(), "A7 - Class 2");
    groups->ClearOptions();
    EXPECT_EQ(groups->value(), 0);
    EXPECT_EQ(Caption(), "");
    groups->SetValue(3);  // no options: nothing
    EXPECT_EQ(values, (std::vector<int>{1}));
}

TEST_F(UiDropdownTest, ANonInteractableDropDownDoesNotOpen) {
    groups->SetInteractable(false);
    Click({1000, 840});
    EXPECT_FALSE(groups->IsExpanded());
    // A simulated click skips the pointer, so the refusal has to come from the drop-down itself.
    EventSystem::ExecutePointerClick(groups->gameObject());
    EXPECT_FALSE(groups->IsExpanded());
    groups->SetInteractable(true);
    EventSystem::ExecutePointerClick(groups->gameObject());
    EXPECT_TRUE(groups->IsExpanded());
    groups->gameObject()->SetActive(false);  // hiding the panel closes its list
    EXPECT_FALSE(groups->IsExpanded());
}

TEST_F(UiDropdownTest, AListWithoutRoomBelowOpensAboveAndLongListsScroll) {
    // The box spans y 60 to 140, which leaves only 60 units beneath it for a list.
    Dropdown* low = ui::CreateDropdown(canvas->transform(), "Low", {100, 60, 400, 80});
    std::vector<std::string> many;
    for (int i = 0; i < 40; ++i) many.push_back("Group " + std::to_string(i));
    low->AddOptions(many);
    EventSystem::ExecutePointerClick(low->gameObject());
    ASSERT_TRUE(low->IsExpanded());
    EXPECT_GE(low->ItemRect(0).y, 140);  // above it
    EXPECT_LE(low->ItemRect(0).yMax(), 1536);
    // Not all forty fit: the last is out of the list until the list is dragged up.
    EXPECT_EQ(low->ItemAt(low->ItemRect(0).center()), 0);
    // ItemRect gives a place even for a row scrolled out of sight, while ItemAt answers -1 there.
    EXPECT_EQ(low->ItemAt(low->ItemRect(39).center()), -1);
    const Vector2 inList = low->ItemRect(3).center();
    Press(inList);
    // The drag is longer than the frame is high (1536), yet option 39 must end up inside the
    // visible part.
    MoveTo({inList.x, inList.y + 3000});
    Release({inList.x, inList.y + 3000});
    EXPECT_TRUE(low->IsExpanded());  // a drag chooses nothing
    EXPECT_EQ(low->ItemAt(low->ItemRect(39).center()), 39);
    EXPECT_EQ(low->value(), 0);
}

}  // namespace
