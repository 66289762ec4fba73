// DropTargetController and DropTargetCollection: the drop-enabled flag, the
// blinking and solid looks on the animator, the shared blink look, and a
// collection's gating.
#include <gtest/gtest.h>

#include <vector>

#include "actors/DropTargetCollection.h"
#include "actors/DropTargetController.h"
#include "actors/DropTargetLook.h"
#include "platform/clips/ClipAsset.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/draw/Animator.h"
#include "support/TestSupport.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::EngineTest;

namespace {

// Drives real target controllers on throwaway objects and reads the outcome back from the
// "blinking" and "solid" bools of each object's Animator. A test makes its targets, runs a frame
// so that their start step has happened, and then makes its calls. The bools change within the
// call itself, so most checks need no further frame; the clip states of the shared blink look do.
// The collection tests fill the collection's list by hand and check that its calls reach the
// targets in it.
class DropTargetTest : public EngineTest {
protected:
    // The Animator goes on before the controller, so it is already there when the controller is
    // added. Without one, Flag() must not be used on the target.
    DropTargetController* MakeTarget(bool withAnimator = true) {
        auto* go = GameObject::Create("target");
        if (withAnimator) go->AddComponent<Animator>();
        return go->AddComponent<DropTargetController>();
    }
    // Uses the component pointer unchecked, so the target must have been made with an Animator.
    static bool Flag(DropTargetController* t, const char* name) { return t->GetComponent<Animator>()->GetBool(name); }
};

TEST_F(DropTargetTest, ATargetStartsEnabledAndHiddenAndItsLooksFollowTheCalls) {
    DropTargetController* t = MakeTarget();
    t->GetComponent<Animator>()->SetBool("blinking", true);  // an editor value the start step undoes
    RunFrames(1);
    EXPECT_TRUE(t->DropEnabled());
    EXPECT_FALSE(Flag(t, "blinking"));
    t->Show();
    t->SolidOn();
    EXPECT_TRUE(Flag(t, "blinking"));
    EXPECT_TRUE(Flag(t, "solid"));
    t->DropEnabled(false);  // no look changes with the flag
    EXPECT_TRUE(Flag(t, "blinking"));
    t->Hide();
    t->SolidOff();
    EXPECT_FALSE(Flag(t, "blinking"));
    EXPECT_FALSE(Flag(t, "solid"));
}

TEST_F(DropTargetTest, AnInactiveTargetKeepsItsLookUntilItIsActiveAgain) {
    auto* parent = GameObject::Create("parent");
    DropTargetController* t = MakeTarget();
    t->transform()->SetParent(parent->transform());
    RunFrames(1);
    t->Show();
    // Switching off the parent makes the target inactive in the hierarchy. The Hide and SolidOn
    // below are then dropped, not stored for later: after reactivation "blinking" still has the
    // value from Show, and "solid" is still false.
    parent->SetActive(false);
    t->Hide();
    t->SolidOn();
    parent->SetActive(true);
    EXPECT_TRUE(Flag(t, "blinking"));
    EXPECT_FALSE(Flag(t, "solid"));
}

TEST_F(DropTargetTest, ATargetWithoutAnAnimatorChangesOnlyItsFlag) {
    DropTargetController* t = MakeTarget(false);
    RunFrames(1);
    t->Show();
    t->SolidOn();
    t->DropEnabled(false);
    EXPECT_FALSE(t->DropEnabled());
    // The look calls must pass over the missing Animator silently, so even a logged error fails
    // the test.
    EXPECT_EQ(logs().CountOfType(LogType::Error), 0);
}

TEST_F(DropTargetTest, TheBlinkLookRestsOnIdleAndLoopsBlinkWhileTheTargetBlinks) {
    std::string error;
    // Each state is a pair of labels, a name and the same name with "_end": idle covers frames 1
    // to 10 and blink 11 to 20.
    auto clip = ClipAsset::Parse(R"({ "frameCount": 20, "labels": { "idle": 1, "idle_end": 10, "blink": 11,
        "blink_end": 20 }, "layers": [ { "symbol": "art/zone" } ] })",
                                 "test/zone", error);
    ASSERT_TRUE(clip) << error;
    auto* go = GameObject::Create("zone");
    go->AddComponent<ClipPlayer>()->SetClip(clip);
    Animator* look = AddBlinkLook(go);
    ASSERT_NE(look, nullptr);
    auto* t = go->AddComponent<DropTargetController>();
    // The state is read from the animator's progress and not from a bool, so frames have to run
    // after the start and after each call before it is checked.
    RunFrames(2);
    EXPECT_EQ(look->currentState(), "idle");
    t->Show();
    RunFrames(2);
    EXPECT_EQ(look->currentState(), "blink");
    t->Hide();
    RunFrames(2);
    EXPECT_EQ(look->currentState(), "idle");
    // A null object is accepted: the answer is null, and the check below shows that no warning is
    // logged for it either.
    EXPECT_EQ(AddBlinkLook(nullptr), nullptr);
    EXPECT_EQ(logs().CountOfType(LogType::Warning), 0) << logs().Dump();
}

TEST_F(DropTargetTest, ACollectionActsOnlyWhileEnabled) {
    auto* go = GameObject::Create("collection");
    auto* c = go->AddComponent<DropTargetCollection>();
    std::vector<DropTargetController*> targets{MakeTarget(), MakeTarget()};
    for (auto* t : targets) c->_dropTargetControllers.emplace_back(t);
    RunFrames(1);

    c->TurnOnTargetsVisual();  // never enabled
    for (auto* t : targets) EXPECT_FALSE(Flag(t, "solid"));
    // Enabling the collection also sets the flag of its targets. They start out enabled, so it is
    // the false reading after SetEnabled(false) further down that shows the flag being passed on.
    c->SetEnabled(true);
    c->TurnOnTargetsVisual();
    for (auto* t : targets) {
        EXPECT_TRUE(t->DropEnabled());
        EXPECT_TRUE(Flag(t, "solid"));
    }
    c->SetEnabled(false);
    c->TurnOffTargetsVisual();  // disabled again: the look stays
    for (auto* t : targets) {
        EXPECT_FALSE(t->DropEnabled());
        EXPECT_TRUE(Flag(t, "solid"));
    }
}

TEST_F(DropTargetTest, TheIndexOfATargetIsItsPlaceInTheList) {
    auto* c = GameObject::Create("collection")->AddComponent<DropTargetCollection>();
    DropTargetController* a = MakeTarget();
    DropTargetController* b = MakeTarget();
    DropTargetController* stranger = MakeTarget();
    // The first target is listed twice, at 0 and 2. The lookup gives the first match, so its index
    // is 0.
    c->_dropTargetControllers = {Ref<DropTargetController>(a), Ref<DropTargetController>(b),
                                 Ref<DropTargetController>(a)};
    EXPECT_EQ(c->GetIndexOfDropTarget(a), 0);
    EXPECT_EQ(c->GetIndexOfDropTarget(b), 1);
    EXPECT_EQ(c->GetIndexOfDropTarget(stranger), -1);
    // While every entry is alive, null matches nothing.
    EXPECT_EQ(c->GetIndexOfDropTarget(nullptr), -1);
    // Destroying the object does not shorten the list. The Ref at index 1 stays in place and
    // compares equal to null once the frame has run, so the same lookup that gave -1 above now
    // gives 1.
    Destroy(b->gameObject());
    RunFrames(1);
    EXPECT_EQ(c->GetIndexOfDropTarget(nullptr), 1);  // a destroyed entry counts as none
}

}  // namespace
