// The mirror machine's parts on their own: a shard's picture (its blank record, shared views, open and
// unavailable layers, cycling and locking, the platform's blur-out), its drag, a side's stack (insertion,
// arrangements, locked values), the lever's states, the crystal's return, the turntable's steps and the carts'
// conveyor.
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

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::EngineTest;

namespace {

constexpr auto HAIR = WumbelinAttributes::HAIR;
constexpr auto NOSE = WumbelinAttributes::NOSE;
constexpr auto FEET = WumbelinAttributes::FEET;

// Sets the four traits one by one and leaves the id alone. A trait of -1 is open, so Pic(2, 0, -1,
// 1) fixes hair, eyes and feet but leaves the nose undecided.
std::shared_ptr<Wumbelin> Pic(int hair, int eyes, int nose, int feet) {
    auto w = std::make_shared<Wumbelin>();
    w->hair(hair);
    w->eyes(eyes);
    w->nose(nose);
    w->feet(feet);
    return w;
}

vivire::PictureSprites Sprites() {
    vivire::PictureSprites s;
    // Trait values run from 0 to 4 and index these lists, which is why hair 2 draws Hair2.
    for (int t = 0; t < 5; ++t) {
        s.hair.push_back("art/VivireDirodiz/Image/Hair" + std::to_string(t));
        s.eyes.push_back("art/VivireDirodiz/Image/Eyes" + std::to_string(t));
        s.nose.push_back("art/VivireDirodiz/Image/Nose" + std::to_string(t));
        s.feet.push_back("art/VivireDirodiz/Image/Feet" + std::to_string(t));
    }
    return s;
}

class MirrorPartsTest : public EngineTest {
protected:
    void TearDown() override {
        // Tests here set this static value to 0 to pause. Resetting it before the engine's own
        // teardown keeps a pause from reaching the next test.
        Time::timeScale = 1;
        EngineTest::TearDown();
    }
    MirrorShard* Shard(bool reachable = true) {
        return vivire::BuildShard(VIVIRE_DIRODIZ_SMALL_SHARD, nullptr, Sprites(), {120, 140}, reachable);
    }
    // Checks the reference first, so a missing layer reads as hidden.
    static bool Shown(const Ref<MirrorSpriteDeformer>& layer) { return layer && layer->Shown(); }
};

// ---- The picture ----

TEST_F(MirrorPartsTest, AShardWithoutAPictureKeepsTheBlankOneItIsGiven) {
    MirrorShard* shard = Shard();
    ASSERT_NE(shard, nullptr);
    // Holding on to the first answer and asking again shows that the blank record is made once. A
    // fresh record on each call would lose whatever was written to the earlier one.
    const std::shared_ptr<Wumbelin> first = shard->Data();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, shard->Data());
    // The cast relies on the four traits being numbered 0 to 3.
    for (int a = 0; a < 4; ++a) EXPECT_EQ(first->GetTraitValue(static_cast<WumbelinAttributes>(a)), -1);
    MirrorShard* other = Shard();
    other->InitWithData(Pic(1, 1, 1, 1), true);
    // Two blank shards surround one that shows 1, 1, 1, 1. Counting the blank picture gives 2,
    // since the shard it came from is counted too, and counting 1, 1, 1, 1 gives 1.
    const std::vector<MirrorShard*> wall{shard, other, Shard()};
    EXPECT_EQ(Wumbelin::CountDuplicates(*shard->Data(), wall), 2) << "two blank shards look alike";
    EXPECT_EQ(Wumbelin::CountDuplicates(*Pic(1, 1, 1, 1), wall), 1);
}

TEST_F(MirrorPartsTest, BothViewsShareTheShardsCopyOfThePicture) {
    MirrorShard* shard = Shard();
    const auto given = Pic(0, 1, 2, 3);
    shard->InitWithData(given, true);
    // The pointers must differ: if the shard kept the caller's object, cycling a trait on the
    // shard would also change the creature or picture it was made from.
    EXPECT_NE(shard->Data(), given) << "the shard keeps a copy";
    EXPECT_EQ(shard->_spriteControllerFlat->wbnData, shard->Data());
    EXPECT_EQ(shard->_spriteControllerSkewed->wbnData, shard->Data());
    // The platform variant moves only the skewed view to the new record. The flat view still
    // points at the earlier one, so its hair reads 0 and not 4, and the two views no longer share
    // a picture.
    shard->InitWithDataPlatform(Pic(4, 4, 4, 4), true);
    EXPECT_EQ(shard->_spriteControllerSkewed->wbnData, shard->Data());
    EXPECT_EQ(shard->_spriteControllerFlat->wbnData->hair(), 0) << "the flat view keeps what it showed";
}

TEST_F(MirrorPartsTest, OpenTraitsAndUnavailablePicturesHideTheirLayers) {
    MirrorShard* shard = Shard();
    MirrorSpriteController* view = shard->_spriteControllerFlat.get();
    // Hair 2, eyes 0 and feet 1 are set and the nose is open, so one record covers both drawn and
    // hidden layers.
    shard->InitWithData(Pic(2, 0, -1, 1), true);
    EXPECT_TRUE(Shown(view->hair));
    EXPECT_FALSE(Shown(view->nose)) << "an open nose draws no nose";
    // An open trait only hides its layer and doesn't clear the sprite, so the sprite path can't be
    // used to tell whether a trait is set.
    EXPECT_EQ(view->nose->Renderer()->spritePath(), "art/VivireDirodiz/Image/Nose0") << "its last picture stays";
    EXPECT_EQ(view->hair->Renderer()->spritePath(), "art/VivireDirodiz/Image/Hair2");
    // Drawing as unavailable hides all five layers, the body among them, whatever the record
    // holds.
    view->UpdateDeformers(false);
    for (const auto& layer : {view->body, view->eyes, view->feet, view->nose, view->hair}) EXPECT_FALSE(Shown(layer));
    // Drawing as available works the trait layers out from the record again: hair and feet return,
    // while the nose stays hidden because it is still -1. The body isn't switched back on by this
    // call.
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
    // The samples are taken 0.35 s and 1.35 s after the start, away from the whole seconds, so
    // exactly one step lies between them and frame rounding can't add or drop one.
    RunSeconds(0.35);
    const int afterStart = shard->Data()->nose();
    RunSeconds(1.0);
    // The modulo covers the wrap: a filter that shows 4 steps to 0.
    EXPECT_EQ(shard->Data()->nose(), (afterStart + 1) % 5) << "one step a second";
    // The argument is the inherited value, not the one to show, so passing 2 locks the nose on 2 +
    // 1 = 3.
    shard->StopCyclingAttribute(2);
    EXPECT_FALSE(shard->IsCycling());
    EXPECT_EQ(shard->Data()->nose(), 3);
    MirrorSpriteDeformer* nose = shard->_spriteControllerFlat->nose.get();
    RunSeconds(0.35);
    // Flashing toggles the layer, so the test compares two moments 0.4 s apart instead of
    // expecting a given state at either of them.
    const bool before = nose->Shown();
    RunSeconds(0.4);
    EXPECT_NE(nose->Shown(), before) << "the locked layer flashes";
    RunSeconds(2);
    // By now 2.75 s have gone by since the lock, time enough for a filter that still cycled to
    // have stepped at least twice.
    EXPECT_EQ(shard->Data()->nose(), 3) << "a locked value no longer steps";
}

TEST_F(MirrorPartsTest, ClearingAPlatformPictureBlursItOutThenOpensEveryTraitOfARegisteredRecord) {
    MirrorShard* shard = Shard(false);
    auto registered = Pic(1, 2, 3, 4);
    // The id marks the picture as a registered one. Clearing has to reset it along with the
    // traits, or the empty platform would still name creature 7.
    registered->id(7);
    shard->InitWithDataPlatform(registered, true);
    EXPECT_TRUE(shard->_spriteControllerSkewed->gameObject()->activeSelf());
    int calls = 0;
    shard->ClearDataPlatform([&calls] { ++calls; }, true);
    // Two frames are far shorter than the blur, so a callback by now would mean that it was called
    // at once and not at the end.
    RunFrames(2);
    EXPECT_EQ(calls, 0) << "the blur-out takes about 0.2 s";
    RunSeconds(0.4);
    EXPECT_EQ(calls, 1);
    // The record is emptied rather than removed: the shard still has data, with the id and the
    // traits back at -1.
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
    // The press is ignored because time stands still. The release comes after time runs again, so
    // it is the missing drag, not the pause, that keeps the drop event from being raised.
    shard->OnPointerDown(e);
    Time::timeScale = 1;
    shard->OnPointerUp(e);
    EXPECT_EQ(picked, 0);
    EXPECT_EQ(dropped, 0);
    // The same pair of calls without a pause raises each event once, which proves that the
    // handlers above were really connected.
    shard->OnPointerDown(e);
    shard->OnPointerUp(e);
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(dropped, 1);
}

TEST_F(MirrorPartsTest, DraggingAcrossADisabledTargetKeepsThePreviousOneAndTheDropNamesIt) {
    // Makes a target with a 100 by 100 box on the drop target layer. At x 0 and x 300 the two
    // boxes lie well apart, so each pointer position can meet one of them at most.
    auto target = [](const char* name, float x) {
        GameObject* go = GameObject::Create(name);
        go->layer = LayerMask::NameToLayer("DropTarget");
        go->transform()->SetPosition({x, 0, 0});
        go->AddComponent<BoxCollider2D>()->size = {100, 100};
        return go->AddComponent<DropTargetController>();
    };
    DropTargetController* first = target("First", 0);
    DropTargetController* closed = target("Closed", 300);
    // The target keeps its collider and its layer; only its willingness to take a drop is switched
    // off.
    closed->DropEnabled(false);
    RunFrames(1);
    MirrorShard* shard = Shard();
    shard->_dragHeightOffset = 0;
    DropTargetController* droppedOn = nullptr;
    shard->shardDropped.Add([&droppedOn](MirrorShard*, DropTargetController* t) { droppedOn = t; });
    PointerEventData e;
    shard->OnPointerDown(e);
    e.worldPosition = {0, 0};
    // The event carries the same point in world and in screen space, so both must be changed
    // together. Without a main camera the screen point falls back to 0, 0.
    e.screenPosition = Camera::main() ? Camera::main()->WorldToScreenPoint({0, 0}).xy() : Vector2{0, 0};
    shard->OnPointerDrag(e);
    e.screenPosition = Camera::main() ? Camera::main()->WorldToScreenPoint({300, 0}).xy() : Vector2{0, 0};
    e.worldPosition = {300, 0};
    shard->OnPointerDrag(e);
    shard->OnPointerUp(e);
    // The pointer was over the closed target at the release, yet the drop names the first one. A
    // disabled target neither replaces nor clears the last valid target.
    EXPECT_EQ(droppedOn, first);
}

// ---- A side's stack ----

class MirrorStackTest : public MirrorPartsTest {
protected:
    // A right stack with arrangements of 1, 2 and 3 places at x 100, 200, 300 (the outermost first).
    MirrorDropTargetController* Stack() {
        GameObject* root = GameObject::Create("RightTargets");
        // Arrangement k gets k + 1 places at height 50 * k, so a shard's y tells which arrangement
        // laid it out and its x tells the index. Arrangement1, for example, has places at (100,
        // 50) and (200, 50).
        for (int k = 0; k < 3; ++k) {
            GameObject* arrangement = GameObject::Create("Arrangement" + std::to_string(k), root->transform());
            for (int i = 0; i <= k; ++i) {
                GameObject* place = GameObject::Create("Target" + std::to_string(i), arrangement->transform());
                place->transform()->SetPosition({100.0f * (i + 1), 50.0f * k, 0});
            }
        }
        // The places must exist before the stack is wired, because wiring starts from the root
        // that holds them.
        MirrorDropTargetController* stack = vivire::WireStack(root, DropTargetSide::Right);
        RunFrames(1);
        return stack;
    }
    // Makes a filter with fixed traits, or one that cycles a single trait when an attribute is
    // given. A cycling filter gets its final value once it is put on a stack.
    MirrorShard* Filter(std::shared_ptr<Wumbelin> picture, WumbelinAttributes cycling = WumbelinAttributes::NONE) {
        MirrorShard* s = Shard();
        s->InitWithData(std::move(picture), true);
        if (cycling != WumbelinAttributes::NONE) s->StartCyclingAttribute(cycling, -1);
        return s;
    }
    // Looks the place up in the collection offered at this moment. Each added or removed shard can
    // change that collection, so tests ask again before every drop instead of keeping a place. A
    // full stack has no collection, and the result is then null.
    static MirrorDropTarget* Place(MirrorDropTargetController* stack, int index) {
        return stack->CurrentCollection() ? stack->CurrentCollection()->TargetAt(index) : nullptr;
    }
};

TEST_F(MirrorStackTest, AnEmptyStackOffersOnePlaceAndAFullOneNone) {
    MirrorDropTargetController* stack = Stack();
    ASSERT_NE(stack->CurrentCollection(), nullptr);
    EXPECT_EQ(stack->CurrentCollection()->TargetCount(), 1);
    // Index 0 exists in all three arrangements, so the same lookup works while the stack grows
    // from empty to two shards.
    for (int i = 0; i < 3; ++i) {
        MirrorDropTarget* place = Place(stack, 0);
        ASSERT_NE(place, nullptr);
        EXPECT_TRUE(place->DropEnabled());
        place->AddShard(Filter(Pic(i, -1, -1, -1)));
    }
    EXPECT_EQ(stack->Count(), 3);
    EXPECT_EQ(stack->CurrentCollection(), nullptr) << "three shards fill a stack";
    stack->TurnOnTargetVisual();  // nothing to light, nothing breaks
    // A null target is answered with -1 even though the full stack has no collection to search.
    EXPECT_EQ(stack->GetIndexOfDropTarget(nullptr), -1);
}

TEST_F(MirrorStackTest, AShardDroppedOnTheMiddlePlaceGoesBetweenTheTwoStackedOnesAndTheStackIsLaidOutAgain) {
    MirrorDropTargetController* stack = Stack();
    MirrorShard* bottom = Filter(Pic(0, -1, -1, -1));
    MirrorShard* top = Filter(Pic(1, -1, -1, -1));
    Place(stack, 0)->AddShard(bottom);
    Place(stack, 1)->AddShard(top);
    // Two stacked shards leave three places to drop on: before, between and after them.
    ASSERT_EQ(stack->CurrentCollection()->TargetCount(), 3);
    MirrorShard* middle = Filter(Pic(2, -1, -1, -1));
    // The place index is the insertion index: place 1 puts the shard in at 1 and pushes the top
    // one from 1 to 2.
    Place(stack, 1)->AddShard(middle);
    EXPECT_EQ(stack->Shards(), (std::vector<MirrorShard*>{bottom, middle, top}));
    EXPECT_FLOAT_EQ(middle->transform()->position().x, 200);
    // The top shard is now at index 2 of the three-place arrangement, which gives x 100 * 3 = 300
    // and y 50 * 2 = 100.
    EXPECT_FLOAT_EQ(top->transform()->position().x, 300);
    EXPECT_FLOAT_EQ(top->transform()->position().y, 100) << "on the places of the three-shard arrangement";
    stack->RemoveShard(middle);
    // With two shards left, the top one falls back to index 1 of the two-place arrangement, at x
    // 200.
    EXPECT_FLOAT_EQ(top->transform()->position().x, 200);
}

TEST_F(MirrorStackTest, CyclingShardsLockOnWhatTheyInheritPlusOne) {
    MirrorDropTargetController* stack = Stack();
    MirrorShard* reflection = Shard(false);
    reflection->InitWithData(Pic(3, -1, 2, 4), true);
    // The reflection is set through the class and not on one stack, so it outlives this test's
    // objects unless it is cleared at the end.
    MirrorLevel::RightReflectionShard(reflection);
    MirrorShard* cyclesHair = Filter(Pic(-1, -1, -1, -1), HAIR);
    MirrorShard* cyclesNose = Filter(Pic(-1, -1, -1, -1), NOSE);
    MirrorShard* setsHair = Filter(Pic(0, -1, -1, -1));
    MirrorShard* cyclesHairAgain = Filter(Pic(-1, -1, -1, -1), HAIR);
    // Nothing lies below this filter, so it inherits from the reflection: hair 3 locks on 4.
    Place(stack, 0)->AddShard(cyclesHair);
    EXPECT_EQ(cyclesHair->Data()->hair(), 4) << "3 from the reflection, plus one";
    Place(stack, 1)->AddShard(setsHair);
    // The search goes down from the filter and stops at the nearest one that sets the same trait.
    // Here that is hair 0 just below, not the 4 at the bottom, so the lock is 1.
    Place(stack, 2)->AddShard(cyclesHairAgain);
    EXPECT_EQ(cyclesHairAgain->Data()->hair(), 1) << "on the filter below that sets hair (0), plus one";
    stack->RemoveShard(setsHair);
    // Removing a shard makes those above it lock anew. The nearest hair is now 4, and 4 + 1 wraps
    // round to 0.
    EXPECT_EQ(cyclesHairAgain->Data()->hair(), 0) << "then on the cycling one below (4), plus one";
    // Going in at the bottom, the nose filter has only the reflection beneath it, whose nose 2
    // locks it on 3. The hair filters above don't set a nose and play no part.
    Place(stack, 0)->AddShard(cyclesNose);
    EXPECT_EQ(cyclesNose->Data()->nose(), 3);
    MirrorShard* openFeet = Filter(Pic(-1, -1, -1, -1), FEET);
    reflection->InitWithData(Pic(-1, -1, -1, -1), true);
    // The stack held three shards and so offered no place. One has to go before the next lookup
    // can return a target.
    stack->RemoveShard(cyclesHairAgain);
    Place(stack, 0)->AddShard(openFeet);
    // An open trait is -1, so the same plus-one rule gives 0 without a special result.
    EXPECT_EQ(openFeet->Data()->feet(), 0) << "an open reflection trait locks to 0";
    // Clears the shared reflection, so later tests don't inherit from a shard of this one.
    MirrorLevel::RightReflectionShard(nullptr);
}

// ---- The lever ----

class MirrorLeverTest : public MirrorPartsTest {
protected:
    MirrorSwitchController* Lever() {
        GameObject* go = GameObject::Create("Lever");
        go->AddComponent<ClipPlayer>("clips/VivireDirodiz/Lever");
        auto* clip = go->AddComponent<SortedEntityAnimationController>();
        auto* lever = go->AddComponent<MirrorSwitchController>();
        lever->crystalAnimation = clip;
        // Keeps the direction of each move in order, true for the pull and false for the push
        // back. A refused click adds nothing, so the size of the list also counts the moves.
        lever->OnSwitchClicked.Add([this](bool on) { moves.push_back(on); });
        RunFrames(1);
        return lever;
    }
    // Names the play by the label at its starting frame, not at the frame now shown, so the answer
    // holds for as long as that play runs. Without a clip it is empty.
    std::string Playing(MirrorSwitchController* lever) {
        MovieClip* clip = lever->crystalAnimation->Clip();
        return clip ? clip->definition().LabelAt(lever->crystalAnimation->startFrame()) : "";
    }
    std::vector<bool> moves;
};

TEST_F(MirrorLeverTest, ADisabledOrPausedLeverDoesNothingAndAMoveDisablesItAgain) {
    MirrorSwitchController* lever = Lever();
    // A new lever is disabled, so this click has to be ignored even though time runs.
    lever->Click();
    Time::timeScale = 0;
    // Now the lever is enabled but time stands still, which tests the pause alone. The ignored
    // click doesn't use up the enabling: the lever still moves once time runs again.
    lever->IsEnabled(true);
    lever->Click();
    Time::timeScale = 1;
    EXPECT_TRUE(moves.empty());
    lever->Click();
    EXPECT_EQ(moves, std::vector<bool>{true});
    EXPECT_FALSE(lever->IsEnabled());
    EXPECT_EQ(Playing(lever), "start");
    lever->Click();
    EXPECT_EQ(moves.size(), 1u) << "it stays off until a level enables it";
    lever->IsEnabled(true);
    lever->Click();
    // The second move reports false without being told a direction, so the lever remembers which
    // way it was last moved.
    EXPECT_EQ(moves, (std::vector<bool>{true, false}));
    EXPECT_EQ(Playing(lever), "reset");
}

TEST_F(MirrorLeverTest, ThePromptsPlayOnceAndTheResetPromptWaitsForThePullAndLoops) {
    MirrorSwitchController* lever = Lever();
    lever->PromptToReset();
    EXPECT_FALSE(lever->IsHighlightOn()) << "no prompt to reset without the light on";
    lever->PromptToSwitch();
    EXPECT_TRUE(lever->IsHighlightOn());
    EXPECT_EQ(Playing(lever), "prompt_to_start");
    // Lets the first prompt run out. Only then does a start frame of -1 show that the second call
    // played nothing.
    RunSeconds(1);
    lever->PromptToSwitch();
    EXPECT_EQ(lever->crystalAnimation->startFrame(), -1) << "a second prompt plays nothing";
    lever->IsEnabled(true);
    lever->Click();
    // The light goes off at once, but the animation is held back until the pull has finished.
    // Starting it here would cut the pull short.
    lever->PromptToReset();
    EXPECT_FALSE(lever->IsHighlightOn());
    EXPECT_EQ(Playing(lever), "start") << "the pull plays to its end first";
    RunSeconds(1.5);
    EXPECT_EQ(Playing(lever), "prompt_to_reset");
    // The reset prompt has to loop, since it calls for the push back until the child acts.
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
    // From its first state the crystal refuses to return and doesn't call back, so code that waits
    // for this callback would wait in vain.
    crystal->ReturnCrystal([&returned] { ++returned; });
    RunSeconds(2);
    EXPECT_EQ(returned, 0);
    crystal->RaiseCrystal();
    RunSeconds(2);
    EXPECT_NEAR(go->transform()->position().y, 300, 1);
    crystal->ReturnCrystal([&returned] { ++returned; });
    RunSeconds(2);
    // One and not two: the callback of the refused return was dropped, not kept for later.
    EXPECT_EQ(returned, 1);
    EXPECT_NEAR(go->transform()->position().y, 0, 1);
    // The state records the last raise or sink and not where the crystal is: it stands at height 0
    // again while the state still says Up.
    EXPECT_EQ(crystal->State(), MirrorCrystalController::CrystalState::Up) << "a return keeps the state";
}

TEST_F(MirrorPartsTest, TheTurntableStepsFourTimesAPlayWrapsAtEightAndCompletesOnce) {
    GameObject* go = GameObject::Create("Turntable");
    auto* animator = go->AddComponent<Animator>();
    AnimatorState& turn = animator->AddState(MirrorPlatformController::kRotateState);
    turn.length = 1.2;
    // Four events 0.3 s apart, all inside the 1.2 s turn, make one play worth four steps.
    for (double s : {0.15, 0.45, 0.75, 1.05}) turn.AddEvent(s, MirrorPlatformController::kStepEvent);
    auto* platform = go->AddComponent<MirrorPlatformController>();
    platform->_animator = animator;
    // The positions are filled before the first play, since the turntable switches these objects
    // on and off as it steps.
    for (int i = 0; i < 8; ++i) platform->_crystalPositions[static_cast<std::size_t>(i)] = GameObject::Create("C" + std::to_string(i));
    RunFrames(1);
    std::vector<int> steps;
    int done = 0;
    platform->PlayRotate([&steps](int p) { steps.push_back(p); }, [&done] { ++done; });
    RunSeconds(2);
    // The counter starts at 0 and is raised before it is reported, so the first step is 1.
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(done, 1);
    // The second play goes on from 4 and reports 5, 6, 7 and 0. Both callbacks are handed over
    // again, and the completion count grows by one for each play.
    platform->PlayRotate([&steps](int p) { steps.push_back(p); }, [&done] { ++done; });
    RunSeconds(2);
    EXPECT_EQ(steps.back(), 0) << "from 7 the next step is 0";
    EXPECT_EQ(done, 2);
    // At step 0 the active crystals are 0 and 4, half a turn apart; the other six must be off.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(platform->_crystalPositions[static_cast<std::size_t>(i)]->activeSelf(), i == 0 || i == 4) << i;
}

TEST_F(MirrorPartsTest, TheCartPoolRunsAsAConveyor) {
    GameObject* go = GameObject::Create("Carts");
    auto* pool = go->AddComponent<VivireDirodizCartGenerator>();
    // All carts get the same name here; the pool adds the index when it is initialised, so the
    // third becomes Cart_2.
    for (int i = 0; i < 3; ++i) {
        GameObject* cart = GameObject::Create("Cart", go->transform());
        cart->AddComponent<ClipPlayer>("clips/VivireDirodiz/Cart" + std::to_string(i));
        pool->_cartPool.push_back(cart->AddComponent<VivireDirodizCartAnimationController>());
    }
    RunFrames(1);
    pool->InitCartGenerator();
    EXPECT_EQ(pool->GetCartAtIndex(2)->gameObject()->name, "Cart_2");
    // The ready cart lies two behind the counter. With the counter still at 0 there is none, and
    // the answer is null.
    EXPECT_EQ(pool->GetReadyCart(), nullptr) << "no cart is at the machine before two were handed out";
    pool->AllocateInitialCarts();
    RunSeconds(1);
    // The first two carts are out and the counter stands at 2: cart 0 is at the machine and cart 1
    // waits behind it.
    EXPECT_EQ(pool->CurrentCart(), 2);
    EXPECT_EQ(pool->GetReadyCart(), pool->GetCartAtIndex(0));
    EXPECT_EQ(pool->GetWaitingCart(), pool->GetCartAtIndex(1));
    // Moving the line on by one makes the waiting cart 1 the ready one.
    pool->AdvanceWaitingCarts();
    EXPECT_EQ(pool->GetReadyCart(), pool->GetCartAtIndex(1));
    EXPECT_EQ(pool->GetOffscreenCart(), nullptr);
    EXPECT_EQ(pool->GetNextCart(), nullptr) << "past the last cart";
    // The counter goes on rising past the three carts of the pool, so it can't be used as an index
    // without a range check.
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
    // The events are sent to the clip directly, so the test doesn't depend on the frames at which
    // the animation would raise them.
    cart->Clip()->DispatchEvent("MoveToForeground");
    EXPECT_EQ(player->sortingLayerName, "Foreground");
    EXPECT_EQ(player->sortingOrder, 101);
    cart->Clip()->DispatchEvent("MoveToForegroundFurther");
    // The further move stays on the same layer and raises only the order, from 101 to 110, which
    // draws the cart in front of one that made the first move.
    EXPECT_EQ(player->sortingOrder, 110);
    cart->Clip()->DispatchEvent("WBNSmackGem");
    // Each counter is at 1, so the further move doesn't raise the plain layer switch as well.
    EXPECT_EQ(layer, 1);
    EXPECT_EQ(further, 1);
    EXPECT_EQ(smack, 1);
}

}  // namespace
