// The slot kit: hand-out order of circular and non-circular groups, what a slot holds, snapping and
// arriving along a path, and the rows of SlotManager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/WumbelinController.h"
#include "actors/WumbelinTemplate.h"
#include "core/records/Wumbelin.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/tweens/Tween.h"
#include "puzzles/dovav_ozav/Slot.h"
#include "puzzles/dovav_ozav/SlotManager.h"
#include "support/TestSupport.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::EngineTest;

namespace {

// The scene is loaded with a builder that adds nothing, so every group and prop a test works on
// comes from the helpers below or from the test itself.
class SlotKitTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene("Slots", [](Scene&) {});
    }
    // A group of n slots at x = 100, 200, ...
    SlotController* Group(int n, bool circular) {
        // The slots become children of the group and are also listed in group->slots by hand.
        // Their place in that list is the number GetPosition and AddToSlot use. With n = 3 they
        // lie at x = 100, 200 and 300, all at y = 50.
        auto* group = GameObject::Create("Group")->AddComponent<SlotController>();
        group->isCircular = circular;
        for (int i = 0; i < n; ++i) {
            GameObject* go = GameObject::Create("Slot" + std::to_string(i), group->transform());
            go->transform()->SetPosition(Vector3(100.0f * (i + 1), 50, 0));
            group->slots.emplace_back(go->AddComponent<Slot>());
        }
        return group;
    }
    // The props get no parent, so a prop found under a slot's transform was put there by the
    // group.
    std::vector<GameObject*> Props(int n) {
        std::vector<GameObject*> out;
        for (int i = 0; i < n; ++i) out.push_back(GameObject::Create("Prop" + std::to_string(i)));
        return out;
    }
};

struct HandOutCase {
    std::string name;
    bool circular;
    // Entry i is the position of prop i straight after it was added, not after all five are in.
    std::vector<int> slots;  // where five props go in a group of three
};

class SlotHandOut : public SlotKitTest, public ::testing::WithParamInterface<HandOutCase> {};

TEST_P(SlotHandOut, FivePropsInThreeSlotsGoWhereTheGroupKindSays) {
    SlotController* group = Group(3, GetParam().circular);
    std::vector<int> got;
    for (GameObject* prop : Props(5)) {
        group->AddToNextAvailable(prop);
        // The position has to be read inside the loop. In the circular group prop 0 is in slot 0
        // now, but the fourth prop takes that slot and a later look would give -1.
        got.push_back(group->GetPosition(prop));
    }
    EXPECT_EQ(got, GetParam().slots);
    // Both kinds end with three filled slots, because the fourth and fifth prop each replace
    // another prop and fill nothing new.
    EXPECT_EQ(group->CountFilledSlots(), 3);
}

// A circular group starts over after its last slot, so the fourth prop, index 3, goes to 3 % 3 = 0
// and the fifth to 1. A non-circular group keeps handing out its last slot, 2.
INSTANTIATE_TEST_SUITE_P(Kinds, SlotHandOut, ::testing::Values(
    HandOutCase{"circular", true, {0, 1, 2, 0, 1}},
    HandOutCase{"notCircular", false, {0, 1, 2, 2, 2}}),
    [](const auto& info) { return info.param.name; });

TEST_F(SlotKitTest, ALaterPropTakesTheSlotOfAnEarlierOneWhichStaysWhereItLies) {
    SlotController* group = Group(3, true);
    const auto props = Props(5);
    // After five adds slot 0 holds prop 3, slot 1 holds prop 4 and slot 2 still holds prop 2.
    for (GameObject* prop : props) group->AddToNextAvailable(prop);
    EXPECT_FALSE(group->Contains(props[0]));
    EXPECT_FALSE(group->Contains(props[1]));
    EXPECT_TRUE(group->Contains(props[3]));
    // Losing the slot does not detach the prop: it is still a child of slot 0. Ask the group with
    // Contains what a slot holds, since the hierarchy can show an earlier prop too.
    EXPECT_EQ(props[0]->transform()->parent(), group->slots[0]->transform());
}

TEST_F(SlotKitTest, APropInNoSlotIsFoundNowhereAndRemovingItChangesNothing) {
    SlotController* group = Group(2, true);
    const auto props = Props(2);
    group->AddToNextAvailable(props[0]);
    // -1 is the answer for a prop that is in none of the group's slots.
    EXPECT_EQ(group->GetPosition(props[1]), -1);
    group->Remove(props[1]);
    EXPECT_EQ(group->CountFilledSlots(), 1);
    group->Remove(props[0]);
    EXPECT_EQ(group->CountFilledSlots(), 0);
}

TEST_F(SlotKitTest, AddingToASlotPastTheLastFillsNothing) {
    SlotController* group = Group(2, true);
    const auto props = Props(2);
    // A group of two has the slots 0 and 1, so 2 is the first index past the end and -1 the first
    // before the start. Both are refused without filling a neighbour.
    group->AddToSlot(props[0], 2);
    group->AddToSlot(props[1], -1);
    EXPECT_EQ(group->CountFilledSlots(), 0);
    // The refused add leaves no trace on the prop, which can still go into a valid slot.
    group->AddToSlot(props[0], 1);
    EXPECT_EQ(group->GetPosition(props[0]), 1);
}

TEST_F(SlotKitTest, SnappingPutsThePropOnItsSlotAtOnce) {
    SlotController* group = Group(2, true);
    GameObject* prop = Props(1)[0];
    // The prop starts far from both slots, so it can only be at (100, 50) afterwards if the call
    // moved it there.
    prop->transform()->SetPosition(Vector3(-500, -500, 0));
    group->SnapIntoPosition(prop);
    // No frame runs between the call and this read, so a snap done by a tween would fail here.
    const Vector3 at = prop->transform()->position();
    EXPECT_FLOAT_EQ(at.x, 100);
    EXPECT_FLOAT_EQ(at.y, 50);
}

TEST_F(SlotKitTest, AnArrivalTravelsTheSlotsPathAndCallsBackOnceOnTheSlot) {
    SlotController* group = Group(1, true);
    // The slot finds its path by name, so this must match the name given to the TweenPath below.
    group->slots[0]->pathName = "Fall";
    group->slots[0]->pathTime = 0.5f;
    // The path ends at y = 600, well above the slot at y = 50. The prop must therefore be taken on
    // from the last path point to the slot itself.
    GameObject::Create("Fall")->AddComponent<TweenPath>("Fall", std::vector<Vector3>{{100, 1000, 0}, {100, 600, 0}});
    GameObject* prop = Props(1)[0];
    prop->transform()->SetPosition(Vector3(100, 1000, 0));
    int arrived = 0;
    group->OneGameObjectIntoPosition(prop, [&] { ++arrived; });
    // 0.2 of the 0.5 seconds have passed, so the prop is still on its way and the callback has not
    // come.
    RunSeconds(0.2);
    EXPECT_EQ(arrived, 0);
    EXPECT_GT(prop->transform()->position().y, 50);
    // Now 0.7 seconds have passed, more than the path time, and the prop must have landed.
    RunSeconds(0.5);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(prop->transform()->position().y, 50, 0.01);
    // The extra half second gives a second callback the time to show itself.
    RunSeconds(0.5);
    EXPECT_EQ(arrived, 1);
}

TEST_F(SlotKitTest, AGroupWithoutSlotsHandsOutNoneAndStillCallsBack) {
    SlotController* group = Group(0, true);
    int arrived = 0;
    group->OneGameObjectIntoPosition(Props(1)[0], [&] { ++arrived; });
    // The callback comes within the call, with no frame run. A caller that goes on only when its
    // prop has arrived is not left waiting by an empty group.
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(logs().Contains("has no slots to hand out"));
}

TEST_F(SlotKitTest, ASlotHidesItsOwnPictureWhenItStarts) {
    SlotController* group = Group(1, true);
    // The renderer is added after the Slot, so the slot can only find it when it starts in the
    // first frame, not at the moment the Slot itself is added.
    auto* sprite = group->slots[0]->gameObject()->AddComponent<SpriteRenderer>();
    RunFrames(1);
    EXPECT_FALSE(sprite->enabled());
}

TEST_F(SlotKitTest, SlotManagerRowsTakeCreaturesUpToTheirPlacesAndKnowTheirLooks) {
    RegisterWumbelinTemplates(engine().templates());
    auto* manager = GameObject::Create("Manager")->AddComponent<SlotManager>();
    // One row of two places and one of a single place give three places for the four creatures
    // below.
    manager->_rows.resize(2);
    manager->_rows[0].slots = {GameObject::Create("A"), GameObject::Create("B")};
    manager->_rows[1].slots = {GameObject::Create("C")};
    std::vector<WumbelinController*> views;
    for (int code : {0, 1, 2, 3}) {
        WumbelinController* wc = WumbelinController::InstantiateNewController();
        wc->InitWithData(std::make_shared<Wumbelin>(Wumbelin::DecodeAppearance(code)), true);
        views.push_back(wc);
        manager->AddToNextAvailable(wc);
    }
    EXPECT_EQ(manager->CountFilledSlots(), 3);  // the fourth found no place
    EXPECT_EQ(manager->_rows[1].Wumbelins().size(), 1u);
    // The question is put with a newly decoded record, so creatures are compared by their looks
    // and not by object. Code 1 has a place. Code 3 belongs to the creature that found none, so
    // its looks still count as unique.
    EXPECT_FALSE(manager->IsWumbelinUnique(Wumbelin::DecodeAppearance(1)));
    EXPECT_TRUE(manager->IsWumbelinUnique(Wumbelin::DecodeAppearance(3)));
    manager->Remove(views[0]);
    // Three creatures had places, and taking one out leaves the data of two.
    EXPECT_EQ(manager->GetDataForAll().size(), 2u);
}

}  // namespace
