// Hit-area shapes, bounds, layers and trigger regions.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/Physics2D.h"
#include "platform/object/Time.h"
#include "support/TestSupport.h"

using namespace wbn::platform;
using wbn::testing::EngineTest;

namespace {

class PhysicsTest : public EngineTest {
protected:
    GameObject* Object(const std::string& name, Vector3 pos, float rotation = 0, Vector3 scale = {1, 1, 1}) {
        auto* go = GameObject::Create(name);
        go->transform()->localPosition = pos;
        go->transform()->localRotation = rotation;
        go->transform()->localScale = scale;
        return go;
    }
};

TEST_F(PhysicsTest, ShapesContainExactlyTheirPointsUnderMoveRotateAndScale) {
    // A 200 x 100 box turned 90 degrees stands 100 wide and 200 high.
    auto* box = Object("box", {100, 50}, 90)->AddComponent<BoxCollider2D>();
    box->size = {200, 100};
    // A circle of radius 10 on an object scaled (-3, 2): the larger |scale| counts.
    auto* circle = Object("circle", {-300, 0}, 0, {-3, 2, 1})->AddComponent<CircleCollider2D>();
    circle->radius = 10;
    circle->offset = {5, 0};  // flipped by the negative scale: the centre sits at x -315
    // A concave "L": its notch is outside.
    auto* poly = Object("poly", {0, -400})->AddComponent<PolygonCollider2D>();
    poly->points = {{0, 0}, {100, 0}, {100, 30}, {30, 30}, {30, 100}, {0, 100}};

    struct {
        Collider2D* c;
        Vector2 p;
        bool inside;
    } cases[] = {
        {box, {100, 140}, true},  {box, {100, 160}, false}, {box, {140, 50}, true},  {box, {160, 50}, false},
        {circle, {-315, 29}, true}, {circle, {-315, 31}, false}, {circle, {-284, 0}, false},
        {poly, {10, -310}, true}, {poly, {80, -390}, true},  {poly, {80, -320}, false}, {poly, {-1, -350}, false},
    };
    for (auto& c : cases)
        EXPECT_EQ(c.c->OverlapPoint(c.p), c.inside) << c.c->gameObject()->name << " " << c.p.x << "," << c.p.y;
}

TEST_F(PhysicsTest, BoundsGiveTheDragRectangleOfACollider) {
    auto* box = Object("bounds", {10, 20}, 0, {2, 1, 1})->AddComponent<BoxCollider2D>();
    box->size = {1000, 600};
    box->offset = {5, 0};
    const Bounds b = box->bounds();
    EXPECT_FLOAT_EQ(b.center.x, 20);
    EXPECT_FLOAT_EQ(b.center.y, 20);
    EXPECT_FLOAT_EQ(b.extents.x, 1000);
    EXPECT_FLOAT_EQ(b.extents.y, 300);
    // left = centre x - extent x, bottom = centre y - extent y, size as the bounds.
    const Rect r = b.ToRect();
    EXPECT_EQ(r, (Rect{-980, -280, 2000, 600}));
}

TEST_F(PhysicsTest, OverlapPointHonoursLayerMasksAndEnableFlags) {
    auto* a = Object("a", {0, 0})->AddComponent<CircleCollider2D>();
    a->radius = 50;
    auto* t = Object("target", {0, 0});
    t->layer = LayerMask::NameToLayer("DropTarget");
    auto* tc = t->AddComponent<BoxCollider2D>();
    tc->size = {100, 100};
    const int dropMask = LayerMask::GetMask({"DropTarget"});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, dropMask), tc);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerMask::GetMask({"Default"})), a);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 2u);
    tc->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, dropMask), nullptr);
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerMask::GetMask({"NoSuchLayer"}), 0);
}

// Counts what enters the trigger regions of its object.
class EntryCounter : public Component, public TriggerHandler2D {
public:
    std::vector<std::string> entered;
    void OnTriggerEnter2D(Collider2D* other) override { entered.push_back(other->gameObject()->name); }
};

class PhysicsTriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        auto* go = Object("troll", {0, 0});
        region = go->AddComponent<BoxCollider2D>();
        region->size = {100, 100};
        region->isTrigger = true;
        counter = go->AddComponent<EntryCounter>();
        walker = Object("walker", {-500, 0});
        auto* c = walker->AddComponent<CircleCollider2D>();
        c->radius = 20;
        RunFrames(1);
    }
    BoxCollider2D* region = nullptr;
    EntryCounter* counter = nullptr;
    GameObject* walker = nullptr;
};

TEST_F(PhysicsTriggerTest, AnAreaEnteringTheRegionIsReportedOncePerEntry) {
    int events = 0;
    region->triggerEntered.Add([&](Collider2D* self, Collider2D* other) {
        EXPECT_EQ(self, region);
        EXPECT_EQ(other->gameObject(), walker);
        ++events;
    });
    // The circle's edge touches the region before its centre is inside.
    walker->transform()->localPosition = {-65, 0, 0};
    RunFrames(1);
    EXPECT_EQ(counter->entered, (std::vector<std::string>{"walker"}));
    walker->transform()->localPosition = {0, 0, 0};  // staying inside is no new entry
    RunFrames(3);
    EXPECT_EQ(events, 1);
    walker->transform()->localPosition = {500, 0, 0};
    RunFrames(1);
    walker->transform()->localPosition = {10, 10, 0};
    RunFrames(1);
    EXPECT_EQ(events, 2);
}

TEST_F(PhysicsTriggerTest, ADisabledRegionReportsNothingAndReportsAgainWhenEnabled) {
    region->SetEnabled(false);
    walker->transform()->localPosition = {0, 0, 0};
    RunFrames(2);
    EXPECT_TRUE(counter->entered.empty());
    region->SetEnabled(true);  // re-armed with the walker already inside: that is an entry
    RunFrames(1);
    EXPECT_EQ(counter->entered.size(), 1u);
}

TEST_F(PhysicsTriggerTest, EntriesAreCheckedInTheFixedStepSoNoneAtTimeScaleZero) {
    Time::timeScale = 0;
    walker->transform()->localPosition = {0, 0, 0};
    RunFrames(5);
    EXPECT_TRUE(counter->entered.empty());
    Time::timeScale = 1;
    RunFrames(1);
    EXPECT_EQ(counter->entered.size(), 1u);
}

// Moves its object in the fixed step, as a walk would.
class Mover : public Component {
public:
    Vector3 step;
    void FixedUpdate() override { transform()->localPosition += step; }
};

TEST_F(PhysicsTriggerTest, AWalkerMovedInTheFixedStepIsCaughtOnTheWay) {
    // 30 units a step towards a region 100 wide: it is inside for several steps.
    walker->AddComponent<Mover>()->step = {30, 0, 0};
    RunFrames(30);
    EXPECT_EQ(counter->entered, (std::vector<std::string>{"walker"}));
}

// The region is the box 100 x 100 about the origin; each area is a box of its own.
TEST_F(PhysicsTriggerTest, AnAreaEntersWhereverItsShapeMeetsTheRegion) {
    struct Case {
        const char* name;
        Vector2 at, size;
        float rotation;
        bool enters;
    } cases[] = {
        {"inside", {0, 0}, {20, 20}, 0, true},
        {"over a corner", {60, 60}, {40, 40}, 0, true},
        // No corner of either is inside the other: only their edges cross.
        {"across", {0, 0}, {300, 10}, 0, true},
        {"around", {0, 0}, {400, 400}, 0, true},
        {"apart", {200, 0}, {40, 40}, 0, false},
        // Turned, its bounds overlap the region's corner but the shapes do not meet.
        {"turned off the corner", {75, 75}, {40, 40}, 45, false},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        auto* box = Object(c.name, {c.at.x, c.at.y, 0}, c.rotation)->AddComponent<BoxCollider2D>();
        box->size = c.size;
        if (c.enters) expected.push_back(c.name);
    }
    RunFrames(1);
    std::vector<std::string> entered = counter->entered;
    std::sort(entered.begin(), entered.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entered, expected);
}

TEST_F(PhysicsTriggerTest, TwoRegionsMeetingEachReportOnce) {
    auto* other = Object("other", {500, 0});
    auto* oc = other->AddComponent<CircleCollider2D>();
    oc->isTrigger = true;
    oc->radius = 30;
    auto* otherCounter = other->AddComponent<EntryCounter>();
    RunFrames(1);
    other->transform()->localPosition = {60, 0, 0};
    RunFrames(1);
    EXPECT_EQ(counter->entered, (std::vector<std::string>{"other"}));
    EXPECT_EQ(otherCounter->entered, (std::vector<std::string>{"troll"}));
}

}  // namespace
