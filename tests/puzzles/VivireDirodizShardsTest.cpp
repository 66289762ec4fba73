// The mirror shards on their own: a shard's picture (its blank record, shared views, open and unavailable
// layers, cycling and locking, the platform's blur-out), its drag, and a side's stack (insertion,
// arrangements, locked values).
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

// ---- The picture ----

TEST_F(MirrorPartsTest, AShardWithoutAPictureKeepsTheBlankOneItIsGiven) {
    MirrorShard* shard = Shard();
    ASSERT_NE(shard, nullptr);
    const std::shared_ptr<Wumbelin> first = shard->Data();
    ASSERT_NE(first, nullptr);
    // The blank record is made once and kept. A new one for each call would lose whatever was
    // written into the earlier one.
    EXPECT_EQ(first, shard->Data());
    for (int a = 0; a < 4; ++a) EXPECT_EQ(first->GetTraitValue(static_cast<WumbelinAttributes>(a)), -1);
    MirrorShard* other = Shard();
    other->InitWithData(Pic(1, 1, 1, 1), true);
    const std::vector<MirrorShard*> wall{shard, other, Shard()};
    // The count compares traits and not addresses, and it includes the shard itself: the first and
    // the third on the wall give 2.
    EXPECT_EQ(Wumbelin::CountDuplicates(*shard->Data(), wall), 2) << "two blank shards look alike";
    EXPECT_EQ(Wumbelin::CountDuplicates(*Pic(1, 1, 1, 1), wall), 1);
}

TEST_F(MirrorPartsTest, BothViewsShareTheShardsCopyOfThePicture) {
    MirrorShard* shard = Shard();
    const auto given = Pic(0, 1, 2, 3);
    shard->InitWithData(given, true);
    // With a copy of its own, a shard can cycle or clear its traits without changing the picture
    // its caller still holds.
    EXPECT_NE(shard->Data(), given) << "the shard keeps a copy";
    EXPECT_EQ(shard->_spriteControllerFlat->wbnData, shard->Data());
    EXPECT_EQ(shard->_spriteControllerSkewed->wbnData, shard->Data());
    // This replaces the shard's record instead of writing into the old one. The skewed view moves
    // to the new record, while the flat view holds on to the earlier one and so still has hair 0
    // and not 4.
    shard->InitWithDataPlatform(Pic(4, 4, 4, 4), true);
    EXPECT_EQ(shard->_spriteControllerSkewed->wbnData, shard->Data());
    EXPECT_EQ(shard->_spriteControllerFlat->wbnData->hair(), 0) << "the flat view keeps what it showed";
}

TEST_F(MirrorPartsTest, OpenTraitsAndUnavailablePicturesHideTheirLayers) {
    MirrorShard* shard = Shard();
    MirrorSpriteController* view = shard->_spriteControllerFlat.get();
    // The nose alone is open. The eyes are 0, which is a value like any other and must be drawn.
    shard->InitWithData(Pic(2, 0, -1, 1), true);
    EXPECT_TRUE(Shown(view->hair));
    EXPECT_FALSE(Shown(view->nose)) << "an open nose draws no nose";
    // Hiding a layer does not clear its sprite, so a test or caller must ask whether the layer is
    // shown and not what picture it holds.
    EXPECT_EQ(view->nose->Renderer()->spritePath(), "art/VivireDirodiz/Image/Nose0") << "its last picture stays";
    EXPECT_EQ(view->hair->Renderer()->spritePath(), "art/VivireDirodiz/Image/Hair2");
    view->UpdateDeformers(false);
    for (const auto& layer : {view->body, view->eyes, view->feet, view->nose, view->hair}) EXPECT_FALSE(Shown(layer));
    // Turning the view back on goes by the traits again, so the open nose stays hidden. The body
    // has no trait behind it and is not brought back by this call.
    view->UpdateDeformers(true);
    EXPECT_TRUE(Shown(view->hair));
    EXPECT_TRUE(Shown(view->feet));
    EXPECT_FALSE(Shown(view->nose));
    EXPECT_FALSE(Shown(view->body)) << "the body layer stays as the unavailable draw left it";
}

TEST_F(MirrorPartsTest, ACyclingFilterStepsOnceASecondAndALockedOneFlashesItsInheritedValuePlusOne) {
    MirrorShard* shard = Shard();
    shard->InitWithData(Pic(-1, -1, -1, -1), true);
    shard->StartCyclingAttribute(NOSE, 1);
    EXPECT_TRUE(shard->IsCycling());
    // The first sample is taken away from the moment of a step. One second later exactly one more
    // step has passed, so small differences in frame time cannot turn it into none or two.
    RunSeconds(0.35);
    const int afterStart = shard->Data()->nose();
    RunSeconds(1.0);
    EXPECT_EQ(shard->Data()->nose(), (afterStart + 1) % 5) << "one step a second";
    // The argument is the inherited value and not the one to show: the shard locks on 2 + 1 = 3,
    // wherever the cycle happened to be.
    shard->StopCyclingAttribute(2);
    EXPECT_FALSE(shard->IsCycling());
    EXPECT_EQ(shard->Data()->nose(), 3);
    MirrorSpriteDeformer* nose = shard->_spriteControllerFlat->nose.get();
    // The two samples, at about 0.35 s and 0.75 s after locking, fall on opposite sides of a
    // change in visibility.
    RunSeconds(0.35);
    const bool before = nose->Shown();
    RunSeconds(0.4);
    EXPECT_NE(nose->Shown(), before) << "the locked layer flashes";
    // Two more seconds would bring two more steps if the cycle were still running underneath the
    // flashing.
    RunSeconds(2);
    EXPECT_EQ(shard->Data()->nose(), 3) << "a locked value no longer steps";
}

TEST_F(MirrorPartsTest, ClearingAPlatformPictureBlursItOutThenOpensEveryTraitOfARegisteredRecord) {
    MirrorShard* shard = Shard(false);
    auto registered = Pic(1, 2, 3, 4);
    // The picture has an id, and clearing must still be able to open its traits.
    registered->id(7);
    shard->InitWithDataPlatform(registered, true);
    EXPECT_TRUE(shard->_spriteControllerSkewed->gameObject()->activeSelf());
    int calls = 0;
    shard->ClearDataPlatform([&calls] { ++calls; }, true);
    // Two frames are too short for the blur, so the callback must not have come yet. Code that
    // reuses the shard has to wait for it.
    RunFrames(2);
    EXPECT_EQ(calls, 0) << "the blur-out takes about 0.2 s";
    RunSeconds(0.4);
    EXPECT_EQ(calls, 1);
    // After the clear the shard holds an unregistered record with open traits, and its skewed view
    // is switched off as a whole, not just layer by layer.
    EXPECT_EQ(shard->Data()->id(), -1);
    EXPECT_EQ(shard->Data()->hair(), -1);
    EXPECT_EQ(shard->Data()->feet(), -1);
    EXPECT_FALSE(shard->_spriteControllerSkewed->gameObject()->activeSelf());
}

// ---- Dragging ----

TEST_F(MirrorPartsTest, APressWhilePausedStartsNoDragAndAReleaseWithoutOneRaisesNothing) {
    MirrorShard* shard = Shard();
    int picked = 0, dropped = 0;
    shard->shardPickedUp.Add([&picked](MirrorShard*) { ++picked; });
    shard->shardDropped.Add([&dropped](MirrorShard*, DropTargetController*) { ++dropped; });
    PointerEventData e;
    Time::timeScale = 0;
    shard->OnPointerDown(e);
    Time::timeScale = 1;
    // Time runs again before the release. The drag was refused at the press, so the release has
    // nothing to end and must not report a drop.
    shard->OnPointerUp(e);
    EXPECT_EQ(picked, 0);
    EXPECT_EQ(dropped, 0);
    // A press and a release with no movement between them still count as a full drag, with one
    // event each.
    shard->OnPointerDown(e);
    shard->OnPointerUp(e);
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(dropped, 1);
}

TEST_F(MirrorPartsTest, DraggingAcrossADisabledTargetKeepsThePreviousOneAndTheDropNamesIt) {
    // Makes a target the drag can find: it lies on the layer of the drop targets and has a 100 by
    // 100 collider. At x 0 and 300 the two reach from -50 to 50 and from 250 to 350, so no pointer
    // position touches both.
    auto target = [](const char* name, float x) {
        GameObject* go = GameObject::Create(name);
        go->layer = LayerMask::NameToLayer("DropTarget");
        go->transform()->SetPosition({x, 0, 0});
        go->AddComponent<BoxCollider2D>()->size = {100, 100};
        return go->AddComponent<DropTargetController>();
    };
    DropTargetController* first = target("First", 0);
    DropTargetController* closed = target("Closed", 300);
    // The closed target keeps its collider, so the shard has to pass over it by its drop setting.
    closed->DropEnabled(false);
    RunFrames(1);
    MirrorShard* shard = Shard();
    // With no height offset the shard is looked up at the pointer itself, level with the centres
    // of both targets.
    shard->_dragHeightOffset = 0;
    DropTargetController* droppedOn = nullptr;
    shard->shardDropped.Add([&droppedOn](MirrorShard*, DropTargetController* t) { droppedOn = t; });
    PointerEventData e;
    shard->OnPointerDown(e);
    e.worldPosition = {0, 0};
    // Screen and world position are set together, through the camera if there is one, so that they
    // describe the same point.
    e.screenPosition = Camera::main() ? Camera::main()->WorldToScreenPoint({0, 0}).xy() : Vector2{0, 0};
    shard->OnPointerDrag(e);
    e.screenPosition = Camera::main() ? Camera::main()->WorldToScreenPoint({300, 0}).xy() : Vector2{0, 0};
    e.worldPosition = {300, 0};
    // The pointer is now over the closed target alone. The shard neither takes it nor forgets the
    // first one, and the release therefore reports the first although the pointer has left it.
    shard->OnPointerDrag(e);
    shard->OnPointerUp(e);
    EXPECT_EQ(droppedOn, first);
}

// ---- A side's stack ----

class MirrorStackTest : public MirrorPartsTest {
protected:
    // A right stack with arrangements of 1, 2 and 3 places at x 100, 200, 300 (the outermost first).
    MirrorDropTargetController* Stack() {
        // Arrangement k has k + 1 places, and its height is 50 times k. A shard's x thus tells its
        // index and its y the arrangement in use: x 300 and y 100 is the third place of three.
        GameObject* root = GameObject::Create("RightTargets");
        for (int k = 0; k < 3; ++k) {
            GameObject* arrangement = GameObject::Create("Arrangement" + std::to_string(k), root->transform());
            for (int i = 0; i <= k; ++i) {
                GameObject* place = GameObject::Create("Target" + std::to_string(i), arrangement->transform());
                place->transform()->SetPosition({100.0f * (i + 1), 50.0f * k, 0});
            }
        }
        // The whole tree of places stands before the stack is wired and its first frame runs.
        MirrorDropTargetController* stack = vivire::WireStack(root, DropTargetSide::Right);
        RunFrames(1);
        return stack;
    }
    MirrorShard* Filter(std::shared_ptr<Wumbelin> picture, WumbelinAttributes cycling = WumbelinAttributes::NONE) {
        MirrorShard* s = Shard();
        s->InitWithData(std::move(picture), true);
        // Cycling starts after the picture is set, so it works on the shard's own copy. The tests
        // add such a shard to a stack, which then locks it.
        if (cycling != WumbelinAttributes::NONE) s->StartCyclingAttribute(cycling, -1);
        return s;
    }
    // Looks the place up anew on each call, because the current arrangement changes with the
    // number of shards. A full stack has none and gives null.
    static MirrorDropTarget* Place(MirrorDropTargetController* stack, int index) {
        return stack->CurrentCollection() ? stack->CurrentCollection()->TargetAt(index) : nullptr;
    }
};

TEST_F(MirrorStackTest, AnEmptyStackOffersOnePlaceAndAFullOneNone) {
    MirrorDropTargetController* stack = Stack();
    ASSERT_NE(stack->CurrentCollection(), nullptr);
    EXPECT_EQ(stack->CurrentCollection()->TargetCount(), 1);
    for (int i = 0; i < 3; ++i) {
        // A place fetched before an addition belongs to the earlier arrangement, so each turn of
        // the loop asks for the first place again.
        MirrorDropTarget* place = Place(stack, 0);
        ASSERT_NE(place, nullptr);
        EXPECT_TRUE(place->DropEnabled());
        place->AddShard(Filter(Pic(i, -1, -1, -1)));
    }
    EXPECT_EQ(stack->Count(), 3);
    EXPECT_EQ(stack->CurrentCollection(), nullptr) << "three shards fill a stack";
    stack->TurnOnTargetVisual();  // nothing to light, nothing breaks
    EXPECT_EQ(stack->GetIndexOfDropTarget(nullptr), -1);
}

TEST_F(MirrorStackTest, AShardDroppedOnTheMiddlePlaceGoesBetweenTheTwoStackedOnesAndTheStackIsLaidOutAgain) {
    MirrorDropTargetController* stack = Stack();
    MirrorShard* bottom = Filter(Pic(0, -1, -1, -1));
    MirrorShard* top = Filter(Pic(1, -1, -1, -1));
    Place(stack, 0)->AddShard(bottom);
    Place(stack, 1)->AddShard(top);
    // The arrangement offers one place more than there are shards, so a new one can go below,
    // between or above the two.
    ASSERT_EQ(stack->CurrentCollection()->TargetCount(), 3);
    MirrorShard* middle = Filter(Pic(2, -1, -1, -1));
    // Dropping on an occupied place inserts: the new shard takes index 1 and the one that was
    // there moves to 2, with nothing replaced.
    Place(stack, 1)->AddShard(middle);
    EXPECT_EQ(stack->Shards(), (std::vector<MirrorShard*>{bottom, middle, top}));
    EXPECT_FLOAT_EQ(middle->transform()->position().x, 200);
    EXPECT_FLOAT_EQ(top->transform()->position().x, 300);
    EXPECT_FLOAT_EQ(top->transform()->position().y, 100) << "on the places of the three-shard arrangement";
    stack->RemoveShard(middle);
    // Removal closes the gap as well: the top shard goes back from index 2 to 1, and so from x 300
    // to 200.
    EXPECT_FLOAT_EQ(top->transform()->position().x, 200);
}

TEST_F(MirrorStackTest, CyclingShardsLockOnWhatTheyInheritPlusOne) {
    MirrorDropTargetController* stack = Stack();
    MirrorShard* reflection = Shard(false);
    reflection->InitWithData(Pic(3, -1, 2, 4), true);
    // The reflection is set before a shard is added, because the lowest cycling shard reads it
    // while it locks.
    MirrorLevel::RightReflectionShard(reflection);
    MirrorShard* cyclesHair = Filter(Pic(-1, -1, -1, -1), HAIR);
    MirrorShard* cyclesNose = Filter(Pic(-1, -1, -1, -1), NOSE);
    MirrorShard* setsHair = Filter(Pic(0, -1, -1, -1));
    MirrorShard* cyclesHairAgain = Filter(Pic(-1, -1, -1, -1), HAIR);
    Place(stack, 0)->AddShard(cyclesHair);
    EXPECT_EQ(cyclesHair->Data()->hair(), 4) << "3 from the reflection, plus one";
    Place(stack, 1)->AddShard(setsHair);
    Place(stack, 2)->AddShard(cyclesHairAgain);
    // The nearest setter wins over both the reflection's 3 and the locked 4 at the bottom.
    EXPECT_EQ(cyclesHairAgain->Data()->hair(), 1) << "on the filter below that sets hair (0), plus one";
    // Removing a shard locks those that remain again. A locked shard counts as a setter with the
    // value it shows, so this one inherits 4, and 4 + 1 wraps to 0.
    stack->RemoveShard(setsHair);
    EXPECT_EQ(cyclesHairAgain->Data()->hair(), 0) << "then on the cycling one below (4), plus one";
    // Inserted at the bottom, this shard has just the reflection below it: nose 2, plus one. The
    // hair shards above it do not matter to it.
    Place(stack, 0)->AddShard(cyclesNose);
    EXPECT_EQ(cyclesNose->Data()->nose(), 3);
    MirrorShard* openFeet = Filter(Pic(-1, -1, -1, -1), FEET);
    reflection->InitWithData(Pic(-1, -1, -1, -1), true);
    // The stack is full with three, and a full stack has no place to drop on, so one shard must go
    // before the next can be added.
    stack->RemoveShard(cyclesHairAgain);
    Place(stack, 0)->AddShard(openFeet);
    // The open trait comes through as -1 and takes the usual step: -1 + 1 = 0.
    EXPECT_EQ(openFeet->Data()->feet(), 0) << "an open reflection trait locks to 0";
    // The reflection is held in static state, so it is cleared to keep this test's shard from
    // reaching the tests that follow.
    MirrorLevel::RightReflectionShard(nullptr);
}

}  // namespace
