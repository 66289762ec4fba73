// Pointer events on hit areas: who gets a press, drag steps, release and click,
// claimers (UI) before the world, and the per-frame pointer and key state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Time.h"
#include "support/TestSupport.h"
#include "tests/platform/InputTestHelpers.h"

using namespace wbn::platform;
using wbn::testing::EngineTest;
using wbn::testing::MakeArea;
using wbn::testing::MoveTo;
using wbn::testing::PointerRecorder;
using wbn::testing::PressAt;
using wbn::testing::ReleaseAt;

namespace {

using Log = std::vector<std::string>;

class InputPointerTest : public EngineTest {
protected:
    std::shared_ptr<Log> log = std::make_shared<Log>();
    void Click(Vector2 p) {
        PressAt(p);
        RunFrames(1);
        ReleaseAt(p);
        RunFrames(1);
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& l : *log) n += l == what;
        return n;
    }
};

// Two overlapping areas; the press must reach the one drawn on top.
struct StackCase {
    const char* name;
    const char* lowLayer;
    int lowOrder;
    float lowZ;
    const char* highLayer;
    int highOrder;
    float highZ;
};

class InputStackTest : public InputPointerTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(InputStackTest, PressGoesToTheTopMostAreaOnly) {
    const StackCase& c = GetParam();
    // The top one is made first, so creation order alone would pick the wrong one.
    MakeArea("top", {10, 0, c.highZ}, {200, 200}, log, c.highLayer, c.highOrder);
    MakeArea("under", {0, 0, c.lowZ}, {200, 200}, log, c.lowLayer, c.lowOrder);
    RunFrames(1);
    Click({5, 5});
    EXPECT_EQ(*log, (Log{"top.down", "top.up", "top.click"})) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Sorting, InputStackTest,
                         ::testing::Values(StackCase{"layer", "Wumbelin", 50, -5, "Foreground", 0, 0},
                                           StackCase{"order", "Midground", 1, -5, "Midground", 2, 0},
                                           StackCase{"z", "Midground", 3, 0, "Midground", 3, -1}),
                         wbn::testing::CaseName());

TEST_F(InputPointerTest, HiddenOrDisabledAreasTakeNothingAndTheAreaBelowGetsThePress) {
    auto* hidden = MakeArea("hidden", {0, 0, 0}, {100, 100}, log, "Foreground");
    auto* disabled = MakeArea("disabled", {0, 0, 0}, {100, 100}, log, "Foreground", 5);
    auto* parentOff = GameObject::Create("parent");
    auto* child = MakeArea("child", {0, 0, 0}, {100, 100}, log, "Foreground", 9);
    child->transform()->SetParent(parentOff->transform());
    MakeArea("below", {0, 0, 0}, {100, 100}, log, "Background");
    hidden->SetActive(false);
    disabled->GetComponent<BoxCollider2D>()->SetEnabled(false);
    parentOff->SetActive(false);
    RunFrames(1);
    Click({0, 0});
    EXPECT_EQ(*log, (Log{"below.down", "below.up", "below.click"}));
}

TEST_F(InputPointerTest, APressOutsideEveryAreaReachesNobody) {
    MakeArea("box", {0, 0, 0}, {100, 100}, log);
    RunFrames(1);
    Click({300, 300});
    EXPECT_TRUE(log->empty());
}

TEST_F(InputPointerTest, ADropTargetUnderTheCreatureNeverTakesItsPress) {
    // The target is drawn above the creature, yet it is left out of picking.
    auto* target = MakeArea("target", {0, 0, 0}, {400, 400}, log, "Foreground", 10);
    target->layer = LayerMask::NameToLayer("DropTarget");
    MakeArea("creature", {0, 0, 0}, {100, 100}, log, "Wumbelin");
    RunFrames(1);
    Click({0, 0});
    EXPECT_EQ(*log, (Log{"creature.down", "creature.up", "creature.click"}));
    // The draggers' point test still finds it on its layer, and only there.
    const int mask = LayerMask::GetMask({"DropTarget"});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, mask), target->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({150, 150}, mask), target->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({300, 0}, mask), nullptr);
}

// A UI layer that takes presses inside its panel.
class Panel : public PointerClaimer {
public:
    Rect screenRect;
    std::vector<std::string> heard;
    bool ClaimPointerPress(const PointerEventData& e) override {
        if (!screenRect.Contains(e.screenPosition)) return false;
        heard.push_back("press");
        return true;
    }
    void ClaimedPointerDrag(const PointerEventData&) override { heard.push_back("drag"); }
    void ClaimedPointerRelease(const PointerEventData&) override { heard.push_back("release"); }
    bool IsPointerOver(Vector2 p) override { return screenRect.Contains(p); }
};

TEST_F(InputPointerTest, UiTakesThePressBeforeTheWorldAndKeepsTheWholeGesture) {
    MakeArea("creature", {0, 0, 0}, {600, 600}, log, "Foreground", 100);
    Panel panel;
    const Vector2 c = wbn::testing::ToScreen({0, 0});
    panel.screenRect = {c.x - 50, c.y - 50, 100, 100};
    const int id = Input::AddPointerClaimer(&panel, 0);
    RunFrames(1);

    PressAt({0, 0});
    RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the raw state still shows the press
    EXPECT_TRUE(Input::pressClaimed());
    MoveTo({200, 0});  // off the panel, over the creature
    RunFrames(1);
    ReleaseAt({200, 0});
    RunFrames(1);
    EXPECT_TRUE(log->empty()) << (*log)[0];
    EXPECT_EQ(panel.heard, (std::vector<std::string>{"press", "drag", "release"}));

    // Outside the panel the world gets the press.
    Click({200, 0});
    EXPECT_EQ(*log, (Log{"creature.down", "creature.up", "creature.click"}));
    Input::RemovePointerClaimer(id);
}

TEST_F(InputPointerTest, ClaimersAreAskedInOrderAndTheFirstTakerWins) {
    Panel low, high;
    low.screenRect = high.screenRect = {0, 0, 4000, 4000};
    const int a = Input::AddPointerClaimer(&low, 10);
    const int b = Input::AddPointerClaimer(&high, -10);
    PressAt({0, 0});
    RunFrames(1);
    EXPECT_EQ(high.heard, (std::vector<std::string>{"press"}));
    EXPECT_TRUE(low.heard.empty());
    Input::RemovePointerClaimer(a);
    Input::RemovePointerClaimer(b);
}

TEST_F(InputPointerTest, DragStepsComeEveryHeldFrameAlsoAtTimeScaleZero) {
    auto* go = MakeArea("creature", {0, 0, 0}, {100, 100}, log);
    RunFrames(1);
    PressAt({0, 0});
    RunFrames(1);
    Time::timeScale = 0;  // a dialog opened mid-drag
    RunFrames(3);         // held without moving: still a step each frame
    MoveTo({500, 400});
    RunFrames(1);
    EXPECT_EQ(Count("creature.drag"), 4);
    const PointerEventData& last = go->GetComponent<PointerRecorder>()->last;
    EXPECT_NEAR(last.worldPosition.x, 500, 0.01);
    EXPECT_NEAR(last.worldPosition.y, 400, 0.01);
    // Released far away: the release still comes, but it is no click.
    ReleaseAt({500, 400});
    RunFrames(2);
    EXPECT_EQ(Count("creature.up"), 1);
    EXPECT_EQ(Count("creature.click"), 0);
    EXPECT_EQ(Count("creature.drag"), 4);
    Time::timeScale = 1;
}

TEST_F(InputPointerTest, APressAndReleaseInOneFrameGiveDownUpAndClick) {
    MakeArea("box", {0, 0, 0}, {100, 100}, log);
    RunFrames(1);
    PressAt({0, 0});
    ReleaseAt({0, 0});
    RunFrames(1);
    EXPECT_EQ(*log, (Log{"box.down", "box.up", "box.click"}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputPointerTest, AHandlerDestroyedMidDragHearsNothingMore) {
    auto* go = MakeArea("box", {0, 0, 0}, {100, 100}, log);
    RunFrames(1);
    PressAt({0, 0});
    RunFrames(2);
    Destroy(go);
    RunFrames(2);
    ReleaseAt({0, 0});
    RunFrames(1);
    EXPECT_EQ(*log, (Log{"box.down", "box.drag"}));
}

TEST_F(InputPointerTest, HoverReachesOnlyTheTopMostAreaAndNotUnderUi) {
    auto* top = MakeArea("top", {0, 0, 0}, {100, 100}, log, "Foreground");
    auto* under = MakeArea("under", {0, 0, 0}, {100, 100}, log, "Background");
    top->GetComponent<PointerRecorder>()->recordOver = true;
    under->GetComponent<PointerRecorder>()->recordOver = true;
    RunFrames(2);  // no pointer has come yet: it is over nothing
    EXPECT_TRUE(log->empty());
    MoveTo({0, 0});
    RunFrames(2);
    EXPECT_EQ(*log, (Log{"top.over", "top.over"}));
    Input::InjectPointerLeave();  // out of the window
    RunFrames(2);
    EXPECT_EQ(log->size(), 2u);
    MoveTo({0, 0});
    Panel panel;
    panel.screenRect = {0, 0, 4000, 4000};
    const int id = Input::AddPointerClaimer(&panel);
    RunFrames(1);
    EXPECT_EQ(log->size(), 2u);  // under the UI
    Input::RemovePointerClaimer(id);
}

TEST_F(InputPointerTest, AnAreaThatAsksHearsHoverWhileThePointerIsHeld) {
    // A row of tiles, as a board a brush paints on; only the middle ones ask for hover while held.
    for (int i = 0; i < 4; ++i) {
        auto* tile = MakeArea("tile" + std::to_string(i), {i * 100.0f, 0, 0}, {90, 90}, log);
        tile->GetComponent<PointerRecorder>()->recordOver = true;
        tile->GetComponent<BoxCollider2D>()->hoverWhileHeld = i == 1 || i == 2;
    }
    PressAt({0, 0});
    RunFrames(1);
    for (int i = 1; i < 4; ++i) {
        MoveTo({i * 100.0f, 0});
        RunFrames(1);
    }
    ReleaseAt({300, 0});
    RunFrames(1);
    EXPECT_EQ(Count("tile0.over"), 0);  // held from the press on, and it did not ask
    EXPECT_EQ(Count("tile1.over"), 1);
    EXPECT_EQ(Count("tile2.over"), 1);
    EXPECT_EQ(Count("tile3.over"), 1);  // after the release, as before

    // A press the UI took gives the world no hover while it is held.
    log->clear();
    Panel panel;
    panel.screenRect = {0, 0, 4000, 4000};
    const int id = Input::AddPointerClaimer(&panel);
    PressAt({100, 0});
    RunFrames(1);
    panel.screenRect = {0, 0, 0, 0};  // the panel moved away, the press is still the UI's
    MoveTo({200, 0});
    RunFrames(2);
    EXPECT_EQ(Count("tile2.over"), 0);
    ReleaseAt({200, 0});
    RunFrames(1);
    Input::RemovePointerClaimer(id);
}

// Reads the frame's pointer state in Update, as the module timer does.
class PressWatcher : public Component {
public:
    std::vector<long long> downFrames;
    void Update() override {
        if (Input::GetMouseButtonDown(0)) downFrames.push_back(Time::frameCount);
    }
};

TEST_F(InputPointerTest, UpdateSeesAPressInExactlyTheFrameItWentDown) {
    auto* w = GameObject::Create("watcher")->AddComponent<PressWatcher>();
    RunFrames(1);
    PressAt({0, 0});
    RunFrames(1);
    const long long pressFrame = Time::frameCount;
    RunFrames(3);  // held
    EXPECT_TRUE(Input::GetMouseButton(0));
    ReleaseAt({0, 0});
    RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    RunFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(w->downFrames, (std::vector<long long>{pressFrame}));
}

TEST_F(InputPointerTest, KeysAndTextHaveTheirFrameStateAndOrder) {
    Input::InjectKeyDown(KeyCode::LeftShift);
    Input::InjectKeyDown(KeyCode::Tab);
    Input::InjectText("hé");
    Input::InjectText("j");
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Tab));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_EQ(Input::inputString(), "héj");
    Input::InjectKeyDown(KeyCode::Tab);  // a repeat while held is no new press
    RunFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Tab));
    EXPECT_TRUE(Input::GetKey(KeyCode::Tab));
    EXPECT_EQ(Input::inputString(), "");
    Input::InjectKeyUp(KeyCode::Tab);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Tab));
    EXPECT_FALSE(Input::GetKey(KeyCode::Tab));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
}

TEST_F(InputPointerTest, LosingFocusLetsGoOfEverythingHeld) {
    auto* box = MakeArea("box", {0, 0, 0}, {100, 100}, log);
    RunFrames(1);
    PressAt({0, 0});
    Input::InjectKeyDown(KeyCode::Return);
    RunFrames(1);
    Input::InjectReleaseAll();
    RunFrames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
    EXPECT_EQ(Count("box.up"), 1);
    // A lost press is told apart from a release, and clicks nothing although it ends over the box.
    EXPECT_TRUE(box->GetComponent<PointerRecorder>()->last.cancelled);
    EXPECT_EQ(Count("box.click"), 0);
    Click({0, 0});
    EXPECT_FALSE(box->GetComponent<PointerRecorder>()->last.cancelled);
    EXPECT_EQ(Count("box.click"), 1);
}

TEST(InputKeyNames, NamesMapBothWays) {
    struct {
        const char* name;
        KeyCode key;
    } cases[] = {{"Tab", KeyCode::Tab},           {"shift", KeyCode::LeftShift}, {"Return", KeyCode::Return},
                 {"Enter", KeyCode::KeypadEnter}, {"a", KeyCode::A},             {"Z", KeyCode::Z},
                 {"7", KeyCode::Alpha7},          {"Space", KeyCode::Space},     {"Nope", KeyCode::None},
                 {"", KeyCode::None}};
    for (auto& c : cases) EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k)
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(static_cast<KeyCode>(k))), static_cast<KeyCode>(k)) << k;
}

}  // namespace
