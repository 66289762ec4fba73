// AttributeGroup: one picker row's toggles, clicked, set from code, and filled with pictures.
#include <gtest/gtest.h>

#include "journey/AttributeGroup.h"
#include "platform/draw/Camera.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "support/TestSupport.h"

using namespace wbn;
using namespace wbn::platform;

namespace {

// Builds a picker row of five toggles on a canvas and drives it in two ways: by pointer events
// sent through Input, and by calls on the row itself. The click and setter tests compare what
// attributeChanged reported with the row's own selection and with the toggles that are on; the
// picture tests look at sprites and positions instead. SetUp has to load the scene before it
// subscribes, since Build is what fills in the row pointer. A selection of -1 stands for no toggle
// chosen.
class AttributeGroupTest : public wbn::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Built as a scene is, so the row wakes after its toggles exist.
        LoadScene("Row", [this](Scene&) { Build(); });
        row->attributeChanged.Add([this](int v) { reported.push_back(v); });
    }

    void Build() {
        GameObject* canvas = ui::CreateCanvas("Canvas");
        GameObject* rowObject = ui::CreateElement(canvas->transform(), "Row", Rect(100, 100, 1000, 200));
        row = rowObject->AddComponent<AttributeGroup>();
        for (int i = 0; i < 5; ++i) {
            // Toggles are 180 wide at steps of 200, so the last one ends at 4 * 200 + 180 = 980,
            // inside the row's width of 1000, with gaps of 20 between neighbours.
            GameObject* go = ui::CreateElement(rowObject->transform(), "Trait " + std::to_string(i),
                                               Rect(i * 200.0f, 0, 180, 180));
            auto* toggle = go->AddComponent<AttributeToggle>();
            toggle->row = row;
            auto* pictures = go->AddComponent<AttributeImage>();
            pictures->body = ui::CreateImage(go->transform(), "Body", Rect(0, 0, 180, 180));
            pictures->attribute = ui::CreateImage(go->transform(), "Attribute", Rect(10, 10, 160, 160));
            pictures->attribute->raycastTarget = false;
        }
    }

    void ClickTrait(int i) {
        const Rect r = RectTransform::WorldRectOf(row->toggles()[i]->gameObject());
        // Takes the middle of the toggle and moves the origin by (1024, 768) to get world
        // coordinates: a rect at x 500 and 180 wide gives 500 + 90 - 1024 = -434.
        const Vector2 world{r.x + r.width / 2 - 1024, r.y + r.height / 2 - 768};
        const Vector2 screen = Camera::DefaultWorldToScreen(world);
        Input::InjectPointerMove(screen);
        // Press and release each get a frame of their own, so the row sees a whole click rather
        // than both changes at once.
        Input::InjectPointerDown(screen);
        RunFrames(1);
        Input::InjectPointerUp(screen);
        RunFrames(1);
    }
    std::vector<bool> States() const {
        std::vector<bool> on;
        for (const auto& t : row->toggles()) on.push_back(t->isOn());
        return on;
    }

    AttributeGroup* row = nullptr;
    std::vector<int> reported;
};

TEST_F(AttributeGroupTest, TheRowsTogglesAreItsChildrenInOrder) {
    ASSERT_EQ(row->toggles().size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(row->toggles()[i]->gameObject()->name, "Trait " + std::to_string(i));
    EXPECT_EQ(row->CurrentSelection(), -1);
}

// One run of clicks on a fresh row: the toggles clicked in order, the values the row must report
// in that order, and the selection left at the end, -1 for none.
struct ClickCase {
    const char* name;
    std::vector<int> clicks;
    std::vector<int> reported;
    int selection;
};

class AttributeClickTest : public AttributeGroupTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(AttributeClickTest, ClicksChooseOneTraitOrNone) {
    for (int i : GetParam().clicks) ClickTrait(i);
    EXPECT_EQ(reported, GetParam().reported);
    EXPECT_EQ(row->CurrentSelection(), GetParam().selection);
    std::vector<bool> expected(5, false);
    // With -1 nothing is marked, so all five toggles must be off; the check also keeps -1 from
    // being used as an index.
    if (GetParam().selection >= 0) expected[GetParam().selection] = true;
    EXPECT_EQ(States(), expected);
}

// In the last case the first click on 3 reports 3, the second turns it off and reports -1, and the
// click on 0 then reports 0.
INSTANTIATE_TEST_SUITE_P(Clicks, AttributeClickTest,
                         ::testing::Values(ClickCase{"one", {2}, {2}, 2},
                                           ClickCase{"another", {2, 4}, {2, 4}, 4},
                                           ClickCase{"theChosenAgain", {1, 1}, {1, -1}, -1},
                                           ClickCase{"chosenAgainThenOther", {3, 3, 0}, {3, -1, 0}, 0}),
                         wbn::testing::CaseName());

TEST_F(AttributeGroupTest, SettingTheSelectionShowsItAndRaisesNothing) {
    row->CurrentSelection(3);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false, true, false}));
    row->CurrentSelection(-1);
    EXPECT_EQ(States(), std::vector<bool>(5, false));
    EXPECT_TRUE(reported.empty());
    // The next click starts from what was set.
    row->CurrentSelection(1);
    // Toggle 1 is already on through the setter, so this click turns it off and reports -1, not 1.
    ClickTrait(1);
    EXPECT_EQ(reported, std::vector<int>{-1});
}

TEST_F(AttributeGroupTest, AToggleThatCannotBePressedReportsNothing) {
    row->toggles()[2]->SetInteractable(false);
    ClickTrait(2);
    EXPECT_TRUE(reported.empty());
    EXPECT_FALSE(row->toggles()[2]->isOn());
}

TEST_F(AttributeGroupTest, PicturesGoOnTheTogglesAndBothImagesMoveByTheOffset) {
    const std::vector<std::string> pictures{"art/PartMap/Feet0", "art/PartMap/Feet1", "art/PartMap/Feet2",
                                            "art/PartMap/Feet3", "art/PartMap/Feet4"};
    // Heights are noted before the call, because the offset of 9 is checked against where each
    // image stood.
    std::vector<float> partY, bodyY;
    for (const auto& t : row->toggles()) {
        partY.push_back(t->GetComponent<AttributeImage>()->attribute->transform()->localPosition.y);
        bodyY.push_back(t->GetComponent<AttributeImage>()->body->transform()->localPosition.y);
    }
    row->InitWithImages(pictures, 9);
    for (int i = 0; i < 5; ++i) {
        const AttributeImage* p = row->toggles()[i]->GetComponent<AttributeImage>();
        // Stops here when there is no sprite, since the next line reads through it.
        ASSERT_TRUE(p->attribute->sprite);
        EXPECT_NE(p->attribute->sprite->file.find("Feet" + std::to_string(i)), std::string::npos);
        EXPECT_EQ(p->attribute->transform()->localPosition.y, partY[i] + 9);
        EXPECT_EQ(p->body->transform()->localPosition.y, bodyY[i] + 9);
    }
}

TEST_F(AttributeGroupTest, TooFewPicturesLeaveTheLastTogglesAsTheyWere) {
    // Two pictures serve toggles 0 and 1; toggle 4 must stay without a sprite, and the log must
    // name it by its index.
    row->InitWithImages({"art/PartMap/Hair0", "art/PartMap/Hair1"}, -7);
    EXPECT_TRUE(row->toggles()[1]->GetComponent<AttributeImage>()->attribute->sprite);
    EXPECT_FALSE(row->toggles()[4]->GetComponent<AttributeImage>()->attribute->sprite);
    EXPECT_TRUE(logs().Contains("has no picture for its toggle 4"));
}

}  // namespace
