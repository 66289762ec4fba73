// The mirror machine's props on their own: the lever's states, the crystal's return, the turntable's steps, the
// carts' conveyor and their layer events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/CustomWumbelinAnimations.h"
#include "actors/SortedEntityAnimationController.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/draw/Animator.h"
#include "platform/draw/Camera.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Time.h"
#include "puzzles/vivire_dirodiz/MirrorCrystalController.h"
#include "puzzles/vivire_dirodiz/MirrorDropTarget.h"
#include "puzzles/vivire_dirodiz/MirrorDropTargetCollection.h"
#include "puzzles/vivire_dirodiz/MirrorDropTargetController.h"
#include "puzzles/vivire_dirodiz/MirrorLevel.h"
#include "puzzles/vivire_dirodiz/MirrorPlatformController.h"
#include "puzzles/vivire_dirodiz/MirrorShard.h"
#include "puzzles/vivire_dirodiz/MirrorSpriteController.h"
#include "puzzles/vivire_dirodiz/MirrorSpriteDeformer.h"
#include "puzzles/vivire_dirodiz/MirrorSwitchController.h"
#include "puzzles/vivire_dirodiz/VivireDirodizCartAnimationController.h"
#include "puzzles/vivire_dirodiz/VivireDirodizCartGenerator.h"
#include "puzzles/vivire_dirodiz/VivireDirodizSceneParts.h"
#include "puzzles/vivire_dirodiz/VivireDirodizScenes.h"
#include "support/TestSupport.h"

#include "tests/puzzles/VivireDirodizPartsFixture.h"

using namespace wbn;
using namespace wbn::platform;
using namespace wbn::testing;

namespace {

// ---- The lever ----

class MirrorLeverTest : public MirrorPartsTest {
protected:
    // Builds a lever whose fields are set before its first frame runs, so a test gets it already
    // started. The listener records the direction of each move, so a refused click shows as a
    // missing entry in moves.
    MirrorSwitchController* Lever() {
        GameObject* go = GameObject::Create("Lever");
        go->AddComponent<ClipPlayer>("clips/VivireDirodiz/Lever");
        auto* clip = go->AddComponent<SortedEntityAnimationController>();
        auto* lever = go->AddComponent<MirrorSwitchController>();
        lever->crystalAnimation = clip;
        lever->OnSwitchClicked.Add([this](bool on) { moves.push_back(on); });
        RunFrames(1);
        return lever;
    }
    // Names the clip section that was started last, by looking up the label on its start frame. A
    // controller without a clip gives an empty string, which no expected label equals, so the
    // check fails instead of dereferencing null.
    std::string Playing(MirrorSwitchController* lever) {
        MovieClip* clip = lever->crystalAnimation->Clip();
        return clip ? clip->definition().LabelAt(lever->crystalAnimation->startFrame()) : "";
    }
    // One entry for each raised move, in order: true for the pull, false for the move back.
    std::vector<bool> moves;
};

TEST_F(MirrorLeverTest, ADisabledOrPausedLeverDoesNothingAndAMoveDisablesItAgain) {
    MirrorSwitchController* lever = Lever();
    // A new lever starts disabled, so this click is refused although time is running.
    lever->Click();
    Time::timeScale = 0;
    // Enabling happens while time stands still, so the pause is all that can refuse the next
    // click.
    lever->IsEnabled(true);
    lever->Click();
    // The time scale is static and outlives the test body, so it goes back to 1 before more is
    // checked.
    Time::timeScale = 1;
    EXPECT_TRUE(moves.empty());
    // No new enabling is needed here: the click refused during the pause did not use up the one
    // given above.
    lever->Click();
    EXPECT_EQ(moves, std::vector<bool>{true});
    EXPECT_FALSE(lever->IsEnabled());
    EXPECT_EQ(Playing(lever), "start");
    lever->Click();
    EXPECT_EQ(moves.size(), 1u) << "it stays off until a level enables it";
    lever->IsEnabled(true);
    lever->Click();
    // The directions alternate by accepted clicks. The refused click in between did not flip the
    // lever, or this second move would be true again.
    EXPECT_EQ(moves, (std::vector<bool>{true, false}));
    EXPECT_EQ(Playing(lever), "reset");
}

TEST_F(MirrorLeverTest, ThePromptsPlayOnceAndTheResetPromptWaitsForThePullAndLoops) {
    MirrorSwitchController* lever = Lever();
    // Asked for too early, the reset prompt is dropped and not kept for later: the highlight stays
    // off.
    lever->PromptToReset();
    EXPECT_FALSE(lever->IsHighlightOn()) << "no prompt to reset without the light on";
    lever->PromptToSwitch();
    EXPECT_TRUE(lever->IsHighlightOn());
    EXPECT_EQ(Playing(lever), "prompt_to_start");
    // Long enough for the first prompt to end, which puts the start frame back to -1. Without this
    // wait the next check could not tell a replayed prompt from the one still running.
    RunSeconds(1);
    lever->PromptToSwitch();
    EXPECT_EQ(lever->crystalAnimation->startFrame(), -1) << "a second prompt plays nothing";
    lever->IsEnabled(true);
    lever->Click();
    // The prompt arrives while the pull is still playing. The light goes out at once, but the new
    // section waits, so the two effects of this call are checked at different times.
    lever->PromptToReset();
    EXPECT_FALSE(lever->IsHighlightOn());
    EXPECT_EQ(Playing(lever), "start") << "the pull plays to its end first";
    // Outlasts the pull, after which the waiting prompt starts by itself with no further call.
    RunSeconds(1.5);
    EXPECT_EQ(Playing(lever), "prompt_to_reset");
    EXPECT_TRUE(lever->crystalAnimation->looping());
}

// ---- The crystal, the turntable, the carts ----

TEST_F(MirrorPartsTest, TheCrystalReturnsOnlyFromARaisedOrSunkState) {
    GameObject* go = GameObject::Create("Crystal");
    go->AddComponent<ClipPlayer>("clips/VivireDirodiz/Crystal");
    auto* crystal = go->AddComponent<MirrorCrystalController>();
    crystal->_crystalAnimation = go->AddComponent<SortedEntityAnimationController>();
    crystal->_animations = Resources::Load<CustomWumbelinAnimations>("CustomAnimations/CustomWumbelinAnimations");
    RunFrames(1);
    int returned = 0;
    // The crystal is still in its first state, so the call is dropped together with its callback.
    // The two seconds that follow show that the callback is not merely late; a caller that waits
    // for it must raise or sink the crystal first.
    crystal->ReturnCrystal([&returned] { ++returned; });
    RunSeconds(2);
    EXPECT_EQ(returned, 0);
    crystal->RaiseCrystal();
    RunSeconds(2);
    // The raise ends about 300 units up. The tolerance of 1 leaves room for a move that is
    // advanced frame by frame.
    EXPECT_NEAR(go->transform()->position().y, 300, 1);
    crystal->ReturnCrystal([&returned] { ++returned; });
    RunSeconds(2);
    EXPECT_EQ(returned, 1);
    EXPECT_NEAR(go->transform()->position().y, 0, 1);
    // The state tells the last raise or sink, not the height: the crystal is back at 0 and still
    // counts as Up.
    EXPECT_EQ(crystal->State(), MirrorCrystalController::CrystalState::Up) << "a return keeps the state";
}

TEST_F(MirrorPartsTest, TheTurntableStepsFourTimesAPlayWrapsAtEightAndCompletesOnce) {
    GameObject* go = GameObject::Create("Turntable");
    auto* animator = go->AddComponent<Animator>();
    // The state is built by hand in place of a loaded animation. Its four step events all lie
    // inside the 1.2 s length, so one play passes each of them once, and the steps come from these
    // events and not from a timer in the controller.
    AnimatorState& turn = animator->AddState(MirrorPlatformController::kRotateState);
    turn.length = 1.2;
    for (double s : {0.15, 0.45, 0.75, 1.05}) turn.AddEvent(s, MirrorPlatformController::kStepEvent);
    auto* platform = go->AddComponent<MirrorPlatformController>();
    platform->_animator = animator;
    // All eight places are filled before the first frame, because the controller switches these
    // objects on and off as it turns.
    for (int i = 0; i < 8; ++i) platform->_crystalPositions[static_cast<std::size_t>(i)] = GameObject::Create("C" + std::to_string(i));
    RunFrames(1);
    std::vector<int> steps;
    int done = 0;
    platform->PlayRotate([&steps](int p) { steps.push_back(p); }, [&done] { ++done; });
    // Two seconds outlast the 1.2 s play, so both the last step and the completion callback have
    // come.
    RunSeconds(2);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(done, 1);
    // The position carries over between plays: the first ended on 4, so this one reports 5, 6, 7
    // and 0. The completion count of 2 shows that the first play's callback is not called again.
    platform->PlayRotate([&steps](int p) { steps.push_back(p); }, [&done] { ++done; });
    RunSeconds(2);
    EXPECT_EQ(steps.back(), 0) << "from 7 the next step is 0";
    EXPECT_EQ(done, 2);
    // At position 0 the objects 0 and 4, four places apart, are active and the other six are off.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(platform->_crystalPositions[static_cast<std::size_t>(i)]->activeSelf(), i == 0 || i == 4) << i;
}

TEST_F(MirrorPartsTest, TheCartPoolRunsAsAConveyor) {
    GameObject* go = GameObject::Create("Carts");
    auto* pool = go->AddComponent<VivireDirodizCartGenerator>();
    for (int i = 0; i < 3; ++i) {
        // The carts are all created under one name. The pool gives them their index, so the third
        // is found as Cart_2 below.
        GameObject* cart = GameObject::Create("Cart", go->transform());
        cart->AddComponent<ClipPlayer>("clips/VivireDirodiz/Cart" + std::to_string(i));
        pool->_cartPool.push_back(cart->AddComponent<VivireDirodizCartAnimationController>());
    }
    RunFrames(1);
    pool->InitCartGenerator();
    EXPECT_EQ(pool->GetCartAtIndex(2)->gameObject()->name, "Cart_2");
    EXPECT_EQ(pool->GetReadyCart(), nullptr) << "no cart is at the machine before two were handed out";
    pool->AllocateInitialCarts();
    RunSeconds(1);
    // The counter is the index of the next cart to hand out. With it at 2, the ready cart is 2 - 2
    // = 0 and the waiting one 2 - 1 = 1.
    EXPECT_EQ(pool->CurrentCart(), 2);
    EXPECT_EQ(pool->GetReadyCart(), pool->GetCartAtIndex(0));
    EXPECT_EQ(pool->GetWaitingCart(), pool->GetCartAtIndex(1));
    // One advance takes the counter from 2 to 3, so the ready cart becomes 3 - 2 = 1.
    pool->AdvanceWaitingCarts();
    EXPECT_EQ(pool->GetReadyCart(), pool->GetCartAtIndex(1));
    EXPECT_EQ(pool->GetOffscreenCart(), nullptr);
    // Index 3 lies outside a pool of three, which gives null and no wrap to the first cart. The
    // call changes the counter even then, so it has to come after the checks that depend on it.
    EXPECT_EQ(pool->GetNextCart(), nullptr) << "past the last cart";
    EXPECT_EQ(pool->CurrentCart(), 4) << "and it still moves on";
}

TEST_F(MirrorPartsTest, ACartRaisesItsLayerEventsAndComesToTheFront) {
    GameObject* go = GameObject::Create("Cart");
    auto* player = go->AddComponent<ClipPlayer>("clips/VivireDirodiz/Cart0");
    auto* cart = go->AddComponent<VivireDirodizCartAnimationController>();
    RunFrames(1);
    int layer = 0, further = 0, smack = 0;
    cart->OnLayerSwitch.Add([&layer] { ++layer; });
    cart->OnLayerSwitchFurther.Add([&further] { ++further; });
    cart->OnWBNSmackGem.Add([&smack] { ++smack; });
    // Events are sent straight to the clip, so the test does not depend on the frames at which the
    // animation would raise them.
    cart->Clip()->DispatchEvent("MoveToForeground");
    EXPECT_EQ(player->sortingLayerName, "Foreground");
    EXPECT_EQ(player->sortingOrder, 101);
    cart->Clip()->DispatchEvent("MoveToForegroundFurther");
    EXPECT_EQ(player->sortingOrder, 110);
    cart->Clip()->DispatchEvent("WBNSmackGem");
    // Each clip event reaches exactly one listener: the further move to the front does not raise
    // the plain layer switch a second time.
    EXPECT_EQ(layer, 1);
    EXPECT_EQ(further, 1);
    EXPECT_EQ(smack, 1);
}

}  // namespace
