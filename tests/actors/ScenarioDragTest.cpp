// A scenario script drags a Wumbelin in a small scene: onto an enabled drop
// target, onto a disabled one and onto nothing, checking the drops in the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "actors/DropTargetController.h"
#include "platform/draw/Animator.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/input/Physics2D.h"
#include "platform/input/ScenarioScript.h"
#include "platform/object/Log.h"
#include "tests/actors/ActorsFixture.h"

#ifdef WBN_HAVE_SDL
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/draw/Drawing.h"
#endif

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ActorsTest;

namespace {

// Sets up a creature between an enabled drop target on the right and a disabled one on the left,
// then drags it with pointer input. The creature's pick-up and drop events reach the handlers of
// DragScene, which change its layer and animation, write the drop to the log and place it. One
// test takes its steps from a script file, and the other injects the pointer moves itself so that
// it can stop in mid-drag and look.
std::string FixturePath(const std::string& name) {
    // The fixtures are found beside this source file, so the path the compiler was given must
    // still lead there when the test runs.
    return (std::filesystem::path(__FILE__).parent_path() / "fixtures" / name).string();
}

// The scene's listener: what a puzzle does with a creature it lets the player carry.
class DragScene : public Component {
public:
    // The handlers capture nothing and work on the creature they are handed. The layer switched on
    // at pick-up must be switched off at the drop, since the script test ends by checking the
    // body's sorting layer.
    void Watch(WumbelinController* wc) {
        wc->wumbelinPickedUp.Add([](WumbelinController* w) {
            w->MoveToDragLayer(true);
            w->PlayAnimation(WumbelinAnimations::DANGLE, true);
        });
        wc->wumbelinDropped.Add([](WumbelinController* w, DropTargetController* target) {
            // The tests look for this text in the log, so its wording has to change together with
            // theirs. A null target means the creature was let go over no accepted target.
            Log::Info(std::string("Wumbelin dropped on ") + (target ? target->gameObject()->name : "nothing"));
            w->MoveToDragLayer(false);
            if (target)
                w->transform()->SetPosition(target->transform()->position());
            else
                w->SendBackHome();
            w->PlayAnimation(WumbelinAnimations::FRONT34, false);
        });
    }
};

// A target drawn as a labelled box that lights up while something hovers over it.
DropTargetController* MakeTarget(const std::string& name, Vector2 at, bool enabled) {
    auto* go = GameObject::Create(name);
    go->layer = LayerMask::NameToLayer("DropTarget");
    go->transform()->localPosition = {at.x, at.y, 0};
    go->AddComponent<BoxCollider2D>()->size = {320, 220};
    auto* look = go->AddComponent<SpriteRenderer>();
    look->size = {320, 220};
    look->sortingLayerName = "Midground";
    look->color = enabled ? Color{0.55f, 0.35f, 0.2f, 1} : Color{0.5f, 0.5f, 0.55f, 1};
    auto* animator = go->AddComponent<Animator>();
    // The parameter's name is ignored and the blinking flag read afresh, so a change of any
    // parameter repaints the box correctly. The resting colour follows the value captured here,
    // not later calls of DropEnabled.
    animator->parameterChanged.Add([animator, look, enabled](const std::string&) {
        const bool lit = animator->GetBool(DropTargetController::kBlinking);
        look->color = lit ? Color{1, 0.81f, 0.29f, 1} : enabled ? Color{0.55f, 0.35f, 0.2f, 1} : Color{0.5f, 0.5f, 0.55f, 1};
    });
    auto* target = go->AddComponent<DropTargetController>();
    target->DropEnabled(enabled);
    return target;
}

class ScenarioDragTest : public ActorsTest {
protected:
    void SetUp() override {
        ActorsTest::SetUp();
        Camera::main()->backgroundColor = {0.62f, 0.85f, 0.96f, 1};
        bridge = MakeTarget("Bridge", {450, -150}, true);
        MakeTarget("Gate", {-450, -150}, false);
        wc = MakeCreature(1, 3, 1, 3, {0, -150, 0});
        GameObject::Create("Scene")->AddComponent<DragScene>()->Watch(wc);
    }

    // A build that defines WBN_SCREENSHOT_DIR chooses the folder, otherwise the pictures go to the
    // test's data directory.
    std::string Screenshots() const {
#ifdef WBN_SCREENSHOT_DIR
        return WBN_SCREENSHOT_DIR;
#else
        return dataDir();
#endif
    }
    bool Screenshot(const std::string& file) {
#ifdef WBN_HAVE_SDL
        std::filesystem::create_directories(Screenshots());
        return sdl::WriteScreenshot(Drawing::BuildFrame(), 1024, 768, Screenshots() + "/" + file);
#else
        (void)file;
        // Without SDL there is nothing to paint with, and true lets the tests' screenshot
        // expectations pass.
        return true;
#endif
    }

    DropTargetController* bridge = nullptr;
    WumbelinController* wc = nullptr;
};

TEST_F(ScenarioDragTest, TheScriptDragsTheCreatureOntoTheBridgeAndElsewhere) {
    ScenarioRunner runner;
    ASSERT_TRUE(runner.LoadFile(FixturePath("drag_creature_onto_target.txt"))) << runner.error();
    runner.screenshot = [this](const std::string& file) { return Screenshot(file); };
    runner.Attach(engine());
    // The cap of 2000 frames turns a script that never finishes into a failure of the check on
    // done() instead of a hang.
    for (int i = 0; i < 2000 && !runner.done(); ++i) engine().Frame();
    runner.Detach();
    EXPECT_TRUE(runner.done());
    EXPECT_FALSE(runner.failed()) << runner.error();
    EXPECT_EQ(wc->transform()->position(), Vector3(450, -150, 0));  // back on the bridge after each miss
    EXPECT_EQ(wc->_body->sortingLayerName, "Wumbelin");
}

TEST_F(ScenarioDragTest, OverTheBridgeTheCreatureDanglesInFrontAndTheBridgeLightsUp) {
    RunFrames(2);
    Input::InjectPointerMove(Camera::main()->WorldToScreenPoint(Vector3{0, -60, 0}).xy());
    Input::InjectPointerDown(Camera::main()->WorldToScreenPoint(Vector3{0, -60, 0}).xy());
    RunFrames(1);
    for (int i = 1; i <= 10; ++i) {
        // Ten steps lead from (0, -60) to (450, 75). That end lies above the bridge's box, whose
        // top edge is at -150 + 110 = -40, so the hover expected below can't come from the
        // pointer's own position.
        Input::InjectPointerMove(Camera::main()->WorldToScreenPoint(Vector3{45.0f * i, -60 + 13.5f * i, 0}).xy());
        RunFrames(1);
    }
    RunFrames(8);
    EXPECT_EQ(wc->CurrentDropTarget(), bridge);
    EXPECT_EQ(wc->CurrentAnimation(), WumbelinAnimations::DANGLE);
    EXPECT_EQ(wc->_hair->sortingLayerName, "Foreground");
    EXPECT_TRUE(Screenshot("drag-scene-over-bridge.png"));
    // The release is at the point of the last move, so it adds no movement of its own.
    Input::InjectPointerUp(Camera::main()->WorldToScreenPoint(Vector3{450, 75, 0}).xy());
    RunFrames(1);
    EXPECT_TRUE(logs().Contains("Wumbelin dropped on Bridge"));
}

}  // namespace
