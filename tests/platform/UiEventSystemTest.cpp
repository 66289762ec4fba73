// Presses on UI elements: what takes them, what blocks them, the selection,
// simulated clicks and the two kinds of listeners.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "InputTestHelpers.h"
#include "UiTestSupport.h"
#include "platform/object/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiBuilder.h"

using namespace wbn::platform;
using wbn::testing::UiTest;

namespace {

// The HUD canvas has order 0 and holds one button at x 900 to 1100, y 700 to 800. Tests put other
// canvases below or above that order and read clicks to learn whether a press got through to the
// button.
class UiEventSystemTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = ui::CreateCanvas("HUD", 0);
        button = ui::CreateButton(canvas->transform(), "OK", {900, 700, 200, 100}, "OK");
        button->onClick.AddListener([this] { ++clicks; });
    }
    GameObject* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    // The centre of the button; tests that cover the button or move the pointer away rely on this
    // point.
    const Vector2 onButton{1000, 750};
};

TEST_F(UiEventSystemTest, AClickIsAPressAndAReleaseOverTheSameButton) {
    Click(onButton);
    EXPECT_EQ(clicks, 1);

    Press(onButton);
    Release({100, 100});  // let go elsewhere
    EXPECT_EQ(clicks, 1);

    Press({100, 100});
    Release(onButton);  // pressed elsewhere
    EXPECT_EQ(clicks, 1);

    // Only the places of the press and the release count, not the path between them, so this
    // raises the total from 1 to 2.
    Press(onButton);
    MoveTo({100, 100});
    Release(onButton);  // wandered off and came back: still a click
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiEventSystemTest, ANonInteractableButtonDoesNotClickButStillTakesThePress) {
    button->SetInteractable(false);
    Click(onButton);
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    Click(onButton);
    EXPECT_EQ(clicks, 1);
}

// One way of laying a panel over the button, with the result expected from a click at the button's
// centre.
struct Cover {
    const char* name;
    bool sameCanvas;     // the cover is a later sibling (else a canvas of a higher order)
    float alpha;         // of a canvas group around the cover
    bool blocksPresses;  // that group's blocksRaycasts
    bool buttonClicks;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Cover. Without it, a failing case would print the struct's raw bytes instead of its name.
void PrintTo(const Cover& c, std::ostream* os) { *os << c.name; }

// Adds a Cover parameter to the fixture, so the HUD and its button are built anew for each case.
class UiCoverTest : public UiEventSystemTest, public ::testing::WithParamInterface<Cover> {};

TEST_P(UiCoverTest, APanelOverAButtonDecidesWhetherTheClickGetsThrough) {
    const Cover c = GetParam();
    Transform* parent = canvas->transform();
    if (!c.sameCanvas) parent = ui::CreateCanvas("Dialog", 10)->transform();
    // The group fills the whole 2048 by 1536 frame and is created after the button, so on the same
    // canvas it is the later sibling and lies on top.
    GameObject* group = ui::CreateElement(parent, "Group", {0, 0, 2048, 1536});
    auto* cg = group->AddComponent<CanvasGroup>();
    cg->alpha = c.alpha;
    cg->blocksRaycasts = c.blocksPresses;
    // The panel spans x 800 to 1200 and y 600 to 900, so it contains the whole button and the
    // click point.
    ui::CreateImage(group->transform(), "Panel", {800, 600, 400, 300}, Color{0.2f, 0.2f, 0.6f, 1});
    Click(onButton);
    EXPECT_EQ(clicks, c.buttonClicks ? 1 : 0) << c.name;
}

// The third and fifth cases both have alpha 0 but expect opposite results: blocksRaycasts decides,
// not visibility. The fourth shows the same for a fully visible panel.
INSTANTIATE_TEST_SUITE_P(UiCovers, UiCoverTest,
                         ::testing::Values(Cover{"opaque panel, later sibling", true, 1, true, false},
                                           Cover{"opaque panel, higher canvas", false, 1, true, false},
                                           Cover{"invisible group that blocks", false, 0, true, false},
                                           Cover{"group that lets presses pass", false, 1, false, true},
                                           Cover{"faded-out group letting presses pass", true, 0, false, true}),
                         wbn::testing::CaseName());

TEST_F(UiEventSystemTest, AButtonOverAPanelStillClicksAndAPanelUnderALowerCanvasDoesNotBlock) {
    // A dialog below in drawing order does not cover the HUD button.
    GameObject* low = ui::CreateCanvas("Backdrop", -5);
    // Fills the frame, so only the drawing order can keep it from covering the button.
    ui::CreateImage(low->transform(), "Panel", {0, 0, 2048, 1536}, Color::black());
    Click(onButton);
    EXPECT_EQ(clicks, 1);
    // Raising the backdrop's drawing order above the HUD makes it cover the button.
    low->GetComponent<Canvas>()->sortingOrder = 5;
    // Order 5 beats the HUD's 0, so this click is blocked and the total stays at 1.
    Click(onButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventSystemTest, UiTakesThePressBeforeTheWorldAndLeavesTheRestToIt) {
    auto log = std::make_shared<std::vector<std::string>>();
    // A world area right under the button and one beside it (world = screen - (1024, 768)).
    wbn::testing::MakeArea("under", {1000 - 1024, 750 - 768, 0}, {300, 300}, log);
    wbn::testing::MakeArea("beside", {200 - 1024, 200 - 768, 0}, {100, 100}, log);
    Press(onButton);
    // Checked between press and release, while the UI still holds the press.
    EXPECT_TRUE(Input::pressClaimed());
    Release(onButton);
    EXPECT_EQ(clicks, 1);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log->empty()) << log->front();

    Click({200, 200});
    EXPECT_EQ(*log, (std::vector<std::string>{"beside.down", "beside.up", "beside.click"}));
}

TEST_F(UiEventSystemTest, ACanvasThatDoesNotReceiveThePointerLetsPressesThrough) {
    GameObject* captions = ui::CreateCanvas("Captions", 50);
    captions->GetComponent<Canvas>()->receivesPointer = false;
    // The caption spans the full width at y 600 to 900 on a higher canvas, so it would lie in the
    // way of the click at y 750.
    ui::CreateText(captions->transform(), "Line", {0, 600, 2048, 300}, "A caption over everything");
    Click(onButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventSystemTest, UiWorksWhileTheGameIsPaused) {
    Time::timeScale = 0;
    Click(onButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventSystemTest, APressSelectsTheButtonAndAPressOnNothingClearsTheSelection) {
    auto* es = EventSystem::current();
    GameObject* seenSelected = nullptr;
    // Records the selection while the click is being handled. Looking only after the click could
    // not tell whether the selection was set before or after the listeners ran.
    button->onClick.AddListener([&] { seenSelected = es->currentSelectedGameObject(); });
    Click(onButton);
    EXPECT_EQ(seenSelected, button->gameObject());  // a click handler finds its button selected
    EXPECT_EQ(es->currentSelectedGameObject(), button->gameObject());
    Click({50, 50});
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
}

TEST_F(UiEventSystemTest, ASimulatedClickPressesTheButtonWhereverThePointerIs) {
    EXPECT_TRUE(EventSystem::ExecutePointerClick(button->gameObject()));
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    EventSystem::ExecutePointerClick(button->gameObject());
    EXPECT_EQ(clicks, 1);
    // An object without a click handler takes no simulated click.
    EXPECT_FALSE(EventSystem::ExecutePointerClick(canvas));
}

TEST_F(UiEventSystemTest, ListenersAddedByCodeAreClearedWithoutTouchingTheScenesWiring) {
    std::vector<std::string> calls;
    Button* b = ui::CreateButton(canvas->transform(), "Wired", {100, 100, 200, 100}, "W");
    b->onClick.AddListener([&] { calls.push_back("code"); });
    // Added second but expected first in calls: persistent listeners run before those added by
    // code, whatever the order of adding.
    b->onClick.AddPersistentListener([&] { calls.push_back("scene"); });
    EventSystem::ExecutePointerClick(b->gameObject());
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "code"}));
    // Drops the "code" listener only; the persistent one is still counted and still runs on the
    // next click.
    b->onClick.RemoveAllListeners();
    EXPECT_EQ(b->onClick.GetPersistentEventCount(), 1u);
    calls.clear();
    EventSystem::ExecutePointerClick(b->gameObject());
    EXPECT_EQ(calls, (std::vector<std::string>{"scene"}));
}

TEST_F(UiEventSystemTest, AnExceptionInAListenerIsLoggedAndTheGameGoesOn) {
    // Joins the counting listener from SetUp, which was added earlier and must still count this
    // click.
    button->onClick.AddListener([] { throw std::runtime_error("boom"); });
    Click(onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(logs().Contains(LogType::Exception, "boom"));
    // The throwing listener is still attached, so a second click shows that the failure left the
    // button and the event handling usable.
    Click(onButton);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiEventSystemTest, CanvasesDrawInTheirOrderAndTheOrderCanChange) {
    GameObject* top = ui::CreateCanvas("Top", 10);
    ui::CreateText(top->transform(), "T", {0, 0, 400, 100}, "top");
    GameObject* mid = ui::CreateCanvas("Mid", 5);
    ui::CreateText(mid->transform(), "M", {0, 0, 400, 100}, "mid");
    // Texts come back in drawing order, the bottom one first. "OK" is the label of the HUD's
    // button at order 0, so it precedes 5 and 10.
    auto texts = DrawnTexts(Drawing::BuildFrame());
    EXPECT_EQ(texts, (std::vector<std::string>{"OK", "mid", "top"}));
    mid->GetComponent<Canvas>()->sortingOrder = 100;  // a caption raised above the loading screen
    texts = DrawnTexts(Drawing::BuildFrame());
    EXPECT_EQ(texts, (std::vector<std::string>{"OK", "top", "mid"}));
    // The last sibling draws on top.
    ui::CreateText(canvas->transform(), "Later", {0, 0, 400, 100}, "later");
    // "later" was created after the button and would draw over it; moving the button to the end of
    // its siblings swaps the two.
    button->transform()->SetAsLastSibling();
    texts = DrawnTexts(Drawing::BuildFrame());
    EXPECT_EQ(texts, (std::vector<std::string>{"later", "OK", "top", "mid"}));
}

TEST_F(UiEventSystemTest, AFadedGroupDrawsFadedAndAHiddenObjectNotAtAll) {
    // The group sits on the canvas object itself, so its alpha reaches the button's label further
    // down: 1 times 0.5 gives 0.5.
    auto* cg = canvas->AddComponent<CanvasGroup>();
    cg->alpha = 0.5f;
    DrawList list = Drawing::BuildFrame();
    // Without this flag the test would pass even if the label were missing from the frame and the
    // loop checked nothing.
    bool sawLabel = false;
    for (auto& it : list.items)
        if (it.kind == DrawKind::Text && it.text == "OK") {
            sawLabel = true;
            EXPECT_NEAR(it.color.a, 0.5f, 1e-4);
        }
    EXPECT_TRUE(sawLabel);
    button->gameObject()->SetActive(false);
    EXPECT_TRUE(DrawnTexts(Drawing::BuildFrame()).empty());
    // An inactive object must take no clicks either, not just vanish from the frame.
    Click(onButton);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiEventSystemTest, AButtonShowsWhetherItIsPressedOrUnusable) {
    // Builds a new frame on each call, so it returns the current colour. The button's background
    // is recognised by its width of 200, so changing that width in SetUp breaks the search and
    // yields the clear colour.
    auto background = [&] {
        for (auto& it : Drawing::BuildFrame().items)
            if (it.kind == DrawKind::FillRect && it.size.x == 200) return it.color;
        return Color::clear();
    };
    // Moves the pointer off the button first, so that the normal colour is not taken from a
    // highlighted one.
    MoveTo({100, 100});
    const Color normal = background();
    Press(onButton);
    const Color held = background();
    EXPECT_LT(held.r, normal.r);  // darker while held
    Release(onButton);
    MoveTo({100, 100});
    EXPECT_GT(background().r, held.r);  // let go (still the selected button)
    // An unusable button is told by its opacity: the background drops to half alpha.
    button->SetInteractable(false);
    EXPECT_NEAR(background().a, 0.5f, 1e-4);
}

}  // namespace
