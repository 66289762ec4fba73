// Dragging a Wumbelin: press, drag steps over drop targets, release, the events
// in order, bounds, facing, locks, pauses and a lost pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/DropTargetController.h"
#include "platform/draw/Animator.h"
#include "platform/input/Input.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Time.h"
#include "tests/actors/ActorsFixture.h"
#include "tests/platform/InputTestHelpers.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ActorsTest;
using wbn::testing::MoveTo;
using wbn::testing::PressAt;
using wbn::testing::ReleaseAt;

namespace {

using Events = std::vector<std::string>;

// The creature stands at the origin; a press on its body at (0, 90) picks it up, and it then
// hangs 225 units below the pointer.
constexpr float kHang = 225;
constexpr Vector2 kBody{0, 90};

// Plays whole drags through injected pointer input. Each test presses on the body, moves the
// pointer in steps and releases it, with one frame run after each so that the input is handled.
// The creature's four events are written down as strings in one list, so a single comparison
// checks which were raised, with which target, and in what order.
class DragTest : public ActorsTest {
protected:
    void SetUp() override {
        ActorsTest::SetUp();
        wc = MakeCreature();
        wc->wumbelinPickedUp.Add([this](WumbelinController*) { events.push_back("picked"); });
        wc->wumbelinOver.Add([this](WumbelinController*, DropTargetController* t) { events.push_back("over " + Name(t)); });
        wc->wumbelinOut.Add([this](WumbelinController*) { events.push_back("out"); });
        wc->wumbelinDropped.Add([this](WumbelinController* w, DropTargetController* t) {
            events.push_back("dropped " + Name(t));
            // Noted inside the handler, because the facing at that moment cannot be recovered once
            // the release has finished.
            facingAtDrop = w->CurrentOrientation();
        });
        RunFrames(1);
    }

    // The default box is 200 units wide, so a target at x 400 reaches from 300 to 500. The layer,
    // the collider and the Animator are set up before the controller is added.
    DropTargetController* MakeTarget(const std::string& name, Vector2 at, Vector2 size = {200, 200}) {
        auto* go = GameObject::Create(name);
        go->layer = LayerMask::NameToLayer("DropTarget");
        go->transform()->localPosition = {at.x, at.y, 0};
        go->AddComponent<BoxCollider2D>()->size = size;
        go->AddComponent<Animator>();
        return go->AddComponent<DropTargetController>();
    }
    static std::string Name(DropTargetController* t) { return t ? t->gameObject()->name : "nothing"; }
    static bool Blinking(DropTargetController* t) { return t->GetComponent<Animator>()->GetBool("blinking"); }

    void Press() {
        PressAt(kBody);
        RunFrames(1);
    }
    // Moves the pointer so that the creature comes to hang at `creature`, and runs the drag step.
    void DragTo(Vector2 creature) {
        // The pointer goes where the creature should not: to bring it to (200, 0), the pointer
        // moves to (200, 225).
        MoveTo({creature.x, creature.y + kHang});
        RunFrames(1);
    }
    // Takes the creature's position like DragTo, so passing the same values releases without a
    // further move.
    void Release(Vector2 creature) {
        ReleaseAt({creature.x, creature.y + kHang});
        RunFrames(1);
    }

    WumbelinController* wc = nullptr;
    Events events;
    Orient facingAtDrop = Orient::LEFT;
};

struct DropCase {
    const char* name;
    bool makeTarget, enabled;
    Events want;
};

class DropOntoTest : public DragTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropOntoTest, ADragFromPressToDropRaisesItsEventsInOrder) {
    const DropCase& c = GetParam();
    DropTargetController* target = c.makeTarget ? MakeTarget("Bridge", {400, 0}) : nullptr;
    RunFrames(1);
    if (target) target->DropEnabled(c.enabled);
    Press();
    DragTo({200, 0});
    EXPECT_EQ(wc->transform()->position(), Vector3(200, 0, 0));
    DragTo({400, 0});
    if (target) {
        EXPECT_EQ(Blinking(target), c.enabled) << c.name;
    }
    // Has to be read before the release, which clears the current target.
    EXPECT_EQ(wc->CurrentDropTarget(), c.enabled ? target : nullptr);
    Release({400, 0});
    // On an enabled target "dropped" comes before "out": the drop is reported while the target is
    // still current. A disabled target gives the same events as no target.
    EXPECT_EQ(events, c.want) << c.name;
    EXPECT_FALSE(wc->Dragging());
    EXPECT_EQ(wc->CurrentDropTarget(), nullptr);
    if (target) {
        EXPECT_FALSE(Blinking(target));
    }
    wc->SendBackHome();
    // Home is where the press found the creature, here the origin.
    EXPECT_EQ(wc->transform()->position(), Vector3(0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, DropOntoTest,
    ::testing::Values(DropCase{"enabled", true, true, {"picked", "over Bridge", "dropped Bridge", "out"}},
                      DropCase{"disabled", true, false, {"picked", "dropped nothing"}},
                      DropCase{"nothing", false, false, {"picked", "dropped nothing"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragTest, MovingStraightFromOneTargetOntoAnotherLeavesTheFirstInTheSameStep) {
    DropTargetController* a = MakeTarget("A", {400, 0});
    DropTargetController* b = MakeTarget("B", {500, 0});
    Press();
    DragTo({320, 0});
    // A spans 300 to 500 and B 400 to 600, so 320 lies in A alone and 580 in B alone. One step
    // crosses over, and "out" must come before the next "over".
    DragTo({580, 0});
    EXPECT_EQ(events, (Events{"picked", "over A", "out", "over B"}));
    EXPECT_FALSE(Blinking(a));
    EXPECT_TRUE(Blinking(b));
}

TEST_F(DragTest, ATargetDisabledUnderTheCreatureIsLeftAtTheNextDragStep) {
    DropTargetController* t = MakeTarget("T", {400, 0});
    Press();
    DragTo({400, 0});
    t->DropEnabled(false);
    // Only 10 units further and still inside the box, so the target is left because it was
    // disabled and not because of the move.
    DragTo({410, 0});
    EXPECT_EQ(events, (Events{"picked", "over T", "out"}));
    EXPECT_FALSE(Blinking(t));
    Release({410, 0});
    EXPECT_EQ(events.back(), "dropped nothing");
}

TEST_F(DragTest, AReleaseBeforeTheNextStepStillReportsATargetJustDisabled) {
    DropTargetController* t = MakeTarget("T", {400, 0});
    Press();
    DragTo({400, 0});
    t->DropEnabled(false);
    // Calls the handler directly, with no frame in between, so no drag step has yet looked at the
    // target again and it is still the current one.
    wc->OnPointerUp(PointerEventData{});
    EXPECT_EQ(events, (Events{"picked", "over T", "dropped T", "out"}));
}

TEST_F(DragTest, APressDoesNothingWhilePausedNotDraggableOrAlreadyDragging) {
    struct Case {
        const char* name;
    } cases[] = {{"paused"}, {"not draggable"}, {"dragging"}};
    for (const Case& c : cases) {
        const std::string name = c.name;
        events.clear();
        if (name == "paused") Time::timeScale = 0;
        if (name == "not draggable") wc->Draggable(false);
        if (name == "dragging") {
            Press();
            DragTo({100, 50});
            // Must neither raise a second "picked" nor take the creature's present position as its
            // new home, which the check after SendBackHome would reveal.
            wc->OnPointerDown(PointerEventData{});  // a second press of the same drag
        } else {
            Press();
            DragTo({100, 50});
        }
        EXPECT_EQ(events, name == "dragging" ? Events{"picked"} : Events{}) << name;
        Release({100, 50});
        // Also puts the creature back under kBody, where the next case presses.
        wc->SendBackHome();
        EXPECT_EQ(wc->transform()->position(), Vector3(0, 0, 0)) << name;
        // Undoes what the case changed, since all three share one creature.
        Time::timeScale = 1;
        wc->Draggable(true);
    }
}

TEST_F(DragTest, ADragBegunBeforeAPauseFollowsThePointerAndIsDropped) {
    Press();
    // Set after the press: a pause stops new drags from starting but does not hold one already
    // under way.
    Time::timeScale = 0;
    DragTo({300, 100});
    EXPECT_EQ(wc->transform()->position(), Vector3(300, 100, 0));
    Release({300, 100});
    Time::timeScale = 1;
    EXPECT_EQ(events, (Events{"picked", "dropped nothing"}));
}

TEST_F(DragTest, ALockedDragLeavesTheCreatureAndItsTargetUntilTheRelease) {
    MakeTarget("T", {400, 0});
    Press();
    DragTo({400, 0});
    wc->DraggingPositionLocked(true);
    // Far from the target, yet neither the position nor the current target may follow while the
    // lock is on.
    DragTo({-300, 200});
    EXPECT_EQ(wc->transform()->position(), Vector3(400, 0, 0));
    Release({-300, 200});
    // The drop goes to T although the pointer is released far away, because the target was locked
    // along with the position.
    EXPECT_EQ(events, (Events{"picked", "over T", "dropped T", "out"}));
}

TEST_F(DragTest, TheCreatureFacesItsWayWhileDraggedAndTurnsBackBeforeTheDrop) {
    Press();
    DragTo({-100, 0});
    EXPECT_EQ(wc->CurrentOrientation(), Orient::LEFT);
    DragTo({-100, 50});  // no sideways move keeps the facing
    EXPECT_EQ(wc->CurrentOrientation(), Orient::LEFT);
    DragTo({50, 50});
    EXPECT_EQ(wc->CurrentOrientation(), Orient::RIGHT);
    // Turns the creature left again, so that the RIGHT seen in the drop handler can only come from
    // the release.
    DragTo({-20, 50});
    Release({-20, 50});
    EXPECT_EQ(facingAtDrop, Orient::RIGHT);
    EXPECT_EQ(wc->CurrentOrientation(), Orient::RIGHT);
}

TEST_F(DragTest, TheCreatureStaysInItsRectangleHangingBelowThePointer) {
    // The pointer's height is held between the rectangle's bottom and top, each raised by 137.5,
    // and the creature hangs 225 below that. For the first rectangle the top gives 768 + 137.5 -
    // 225 = 680.5 and the bottom -768 + 137.5 - 225 = -855.5. Sideways the creature is held to the
    // rectangle's own edges.
    struct Case {
        Rect rect;
        Vector2 pointer;
        Vector3 want;
    } cases[] = {
        {{-1024, -768, 2048, 1536}, {100, 300}, {100, 75, 0}},
        {{-1024, -768, 2048, 1536}, {5000, 5000}, {1024, 680.5f, 0}},
        {{-1024, -768, 2048, 1536}, {-5000, -5000}, {-1024, -855.5f, 0}},
        {{0, 0, 100, 100}, {500, 500}, {100, 12.5f, 0}},
        // Inverted: its minimum wins. The pointer keeps 137.5 above the rectangle's bottom.
        {{100, 0, -200, 100}, {-500, 50}, {100, 137.5f - kHang, 0}},
    };
    for (const Case& c : cases) {
        wc->DragRect(c.rect);
        Press();
        // The cases give pointer positions, so DragTo, which takes the creature's, does not fit
        // here.
        MoveTo(c.pointer);
        RunFrames(1);
        EXPECT_EQ(wc->transform()->position(), c.want) << c.pointer.x << ", " << c.pointer.y;
        ReleaseAt(c.pointer);
        RunFrames(1);
        wc->SendBackHome();
        EXPECT_EQ(wc->transform()->position(), Vector3(0, 0, 0));  // where the press found it
    }
}

TEST_F(DragTest, ADragThatLosesItsPointerEndsAsADropOnNothing) {
    DropTargetController* t = MakeTarget("T", {400, 0});
    Press();
    DragTo({400, 0});
    Input::InjectReleaseAll();  // the window lost its focus
    RunFrames(1);
    // The order differs from a normal drop: the target is left first, so the drop finds nothing
    // and T never receives the creature.
    EXPECT_EQ(events, (Events{"picked", "over T", "out", "dropped nothing"}));
    EXPECT_FALSE(wc->Dragging());
    EXPECT_FALSE(Blinking(t));
    EXPECT_TRUE(logs().Contains("lost its pointer"));
    // The next press starts a new drag.
    events.clear();
    // The creature was left hanging at (400, 0), and a press at kBody reaches it only at home.
    wc->SendBackHome();
    Press();
    EXPECT_EQ(events, (Events{"picked"}));
}

TEST_F(DragTest, ACreatureDeactivatedInMidDragIsDroppedOnNothing) {
    MakeTarget("T", {400, 0});
    Press();
    DragTo({400, 0});
    wc->gameObject()->SetActive(false);
    // No frame has run since SetActive, so deactivating ends the drag on the spot, with the same
    // events as a lost pointer.
    EXPECT_EQ(events, (Events{"picked", "over T", "out", "dropped nothing"}));
    wc->gameObject()->SetActive(true);
    RunFrames(1);
    // The pointer was never released, yet activating the creature again must not resume the old
    // drag.
    EXPECT_FALSE(wc->Dragging());
}

}  // namespace
