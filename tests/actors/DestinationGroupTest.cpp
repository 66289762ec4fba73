// Slot groups: adding, removing, shifting and handing bodies on, sorting orders, walks into slots and
// single-file moves, with a small body that records what the group asks of it.
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>
#include <vector>

#include "actors/DestinationGroup.h"
#include "actors/MultipartBodyController.h"
#include "platform/object/Time.h"
#include "platform/tweens/Tween.h"
#include "support/TestSupport.h"
#include "tests/actors/ActorsFixture.h"

namespace wbn {
namespace {

using namespace platform;

// A body that remembers its slot, order and walks; a walk ends when the test says so.
class SlotBody : public MultipartBodyController {
public:
    int LastSlot() const override { return lastSlot; }
    void LastSlot(int slot) override { lastSlot = slot; }
    bool Draggable() const override { return draggable; }
    void Draggable(bool d) override { draggable = d; }
    bool Walking() const override { return walking; }
    // defaultOrder changes only when the group asks for a default, so a check on it covers the
    // flag as well as the number. A value of -100 means that no order was given.
    void SetSortingOrder(int i, bool setAsDefault) override {
        order = i;
        if (setAsDefault) defaultOrder = i;
    }
    // Counts refused requests too, so walks tells how often the group asked, while the path,
    // target and time stay those of the walk under way.
    void TweenAlongPath(const std::vector<Vector3>& path, int targetSlot, float timeToComplete) override {
        ++walks;
        if (walking) return;  // one walk at a time, as a creature does
        walking = true;
        lastPath = path;
        walkTarget = targetSlot;
        walkTime = timeToComplete;
    }
    // Ends the walk by putting the body on the path's last point and only now writing lastSlot, so
    // until then a test sees the slot the body came from. Does nothing when no walk is on.
    void FinishWalk() {
        if (!walking) return;
        walking = false;
        transform()->SetPosition(lastPath.back());
        lastSlot = walkTarget;
    }

    int lastSlot = -1;
    bool draggable = true;
    bool walking = false;
    int order = -100, defaultOrder = -100;
    int walks = 0;
    std::vector<Vector3> lastPath;
    // -99 differs from the -1 that the tests pass as a time, so an untouched field can be told
    // from a passed-on value.
    int walkTarget = -99;
    float walkTime = -99;
};

// Works on bare SlotBody objects, so walks end only through FinishWalk() and a test can look at
// the group's requests one at a time. Group() and Body() build the scene, and Names() turns the
// entries into a string to compare.
class DestinationGroupTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene("Slots", [](Scene&) {});
    }
    // A group whose slot i stands at (x0 + 100 i, y0).
    DestinationGroup* Group(const std::string& name, int slots, float x0 = 0, float y0 = 0) {
        auto* go = GameObject::Create(name);
        auto* g = go->AddComponent<DestinationGroup>();
        for (int i = 0; i < slots; ++i) {
            auto* marker = GameObject::Create(name + "_slot" + std::to_string(i), go->transform());
            marker->transform()->SetPosition({x0 + 100.0f * i, y0, 0});
            // The slot starts with no path name and a custom sort order of 0; tests that need
            // either write it into _slots afterwards.
            g->_slots.push_back({marker, "", 0});
        }
        return g;
    }
    // The default place is far from the markers these tests use, so such a body has to walk. Its z
    // of 3 differs from the markers' 0, which shows whose depth is kept.
    SlotBody* Body(const std::string& name, Vector3 at = {-500, -500, 3}) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<SlotBody>();
    }
    std::vector<SlotBody*> Bodies(int n) {
        std::vector<SlotBody*> out;
        for (int i = 0; i < n; ++i) out.push_back(Body("b" + std::to_string(i)));
        return out;
    }
    // "b0,-,b2": the entries, "-" for a free one.
    static std::string Names(const DestinationGroup& g) {
        // Free entries at the end are written out too, so "b3,-" and "b3" stand for lists of
        // different length.
        std::string out;
        for (auto& o : g.Occupants()) out += (out.empty() ? "" : ",") + (o ? o->gameObject()->name : std::string("-"));
        return out;
    }
    static std::string Names(const std::vector<MultipartBodyController*>& bodies) {
        std::string out;
        for (auto* b : bodies) out += (out.empty() ? "" : ",") + b->gameObject()->name;
        return out;
    }
};

TEST_F(DestinationGroupTest, MovesOfBodiesBetweenSlotsAndGroups) {
    struct Case {
        const char* what;
        std::function<void(DestinationGroup&, DestinationGroup&, std::vector<SlotBody*>&)> act;
        const char* a;  // entries of the 3-slot group afterwards
        const char* b;  // entries of the 6-slot group afterwards
        int aSlots;
    };
    const Case cases[] = {
        {"fill", [](auto& a, auto&, auto& v) { for (int i = 0; i < 3; ++i) a.AddToNextAvailable(v[i]); },
         "b0,b1,b2", "", 3},
        {"capacity reached: the group grows by its last slot",
         [](auto& a, auto&, auto& v) { for (int i = 0; i < 5; ++i) a.AddToNextAvailable(v[i]); },
         "b0,b1,b2,b3,b4", "", 5},
        {"remove from the middle leaves a gap the next add fills",
         [](auto& a, auto&, auto& v) {
             for (int i = 0; i < 3; ++i) a.AddToNextAvailable(v[i]);
             // Remove leaves a free entry in the middle, "b0,-,b2", and the next add takes that
             // one rather than the end.
             a.Remove(v[1]);
             a.AddToNextAvailable(v[3]);
         },
         "b0,b3,b2", "", 3},
        {"remove from the middle closing the gap",
         [](auto& a, auto&, auto& v) {
             for (int i = 0; i < 3; ++i) a.AddToNextAvailable(v[i]);
             // Here the list gets shorter instead: b2 moves down to index 1. The number of slots
             // stays 3.
             a.RemoveAndCloseGap(v[1]);
         },
         "b0,b2", "", 3},
        {"removing a body the group does not hold changes nothing",
         [](auto& a, auto&, auto& v) {
             a.AddToNextAvailable(v[0]);
             a.Remove(v[4]);
             a.RemoveAndCloseGap(v[4]);
         },
         "b0", "", 3},
        {"a slot past the entries is reached over free entries; one past the slots is refused",
         [](auto& a, auto&, auto& v) {
             // Entries 0 and 1 come into being as free ones, giving "-,-,b0".
             a.AddToSlot(v[0], 2);
             // The slots are 0 to 2. Unlike AddToNextAvailable, AddToSlot does not grow the group,
             // so b1 ends up nowhere.
             a.AddToSlot(v[1], 3);
             a.AddToNextAvailable(v[2]);
         },
         "b2,-,b0", "", 3},
        {"adding into a held slot pushes its body out unnoticed",
         [](auto& a, auto&, auto& v) {
             a.AddToNextAvailable(v[0]);
             // b0 is simply no longer listed; it is not moved to another entry.
             a.AddToSlot(v[1], 0);
         },
         "b1", "", 3},
        {"a random add to a full group appends",
         [](auto& a, auto&, auto& v) {
             for (int i = 0; i < 3; ++i) a.AddToNextAvailable(v[i]);
             // With no free slot there is nothing to choose at random, so the result is certain:
             // index 3 on a fourth slot.
             a.AddToRandomAvailable(v[3]);
         },
         "b0,b1,b2,b3", "", 4},
        {"walk to another group: every creature, in slot order",
         [](auto& a, auto& b, auto& v) {
             a.AddToSlot(v[0], 2);
             a.AddToSlot(v[1], 0);
             b.AddToNextAvailable(v[2]);
             // Taken by slot, not by the order of adding: b1 from slot 0, then b0 from slot 2,
             // both behind the b2 already there. The emptied group keeps its three entries as free
             // ones.
             b.TransferInEntireGroup(&a, false);
         },
         "-,-,-", "b2,b1,b0", 3},
        {"walk to another group in reverse order",
         [](auto& a, auto& b, auto& v) {
             for (int i = 0; i < 3; ++i) a.AddToNextAvailable(v[i]);
             b.TransferInEntireGroup(&a, true);
         },
         "-,-,-", "b2,b1,b0", 3},
        {"remove all keeps the entries' length",
         [](auto& a, auto&, auto& v) {
             for (int i = 0; i < 2; ++i) a.AddToNextAvailable(v[i]);
             // Two entries existed and both remain, free, so b3 takes the first and the second
             // shows as "-".
             a.RemoveAll();
             a.AddToNextAvailable(v[3]);
         },
         "b3,-", "", 3},
    };
    for (const auto& c : cases) {
        auto* a = Group("A", 3);
        auto* b = Group("B", 6, 0, 300);
        auto bodies = Bodies(5);
        c.act(*a, *b, bodies);
        EXPECT_EQ(Names(*a), c.a) << c.what;
        EXPECT_EQ(Names(*b), c.b) << c.what;
        EXPECT_EQ(a->CountAllSlots(), c.aSlots) << c.what;
        // Adding and removing never write a body's last slot.
        for (auto* body : bodies) EXPECT_EQ(body->lastSlot, -1) << c.what;
        // A fresh scene for the next case, which creates objects under the same names again.
        LoadScene("Slots", [](Scene&) {});
    }
}

TEST_F(DestinationGroupTest, ExtraBodiesStandOnTheLastSlotsMarker) {
    auto* g = Group("A", 3);
    auto bodies = Bodies(4);
    for (auto* b : bodies) g->AddToNextAvailable(b);
    // The fourth body made slot 3, which shares the marker of slot 2 at x = 200.
    EXPECT_EQ(g->GetSlotPosition(3), g->GetSlotPosition(2));
    g->SnapIntoPosition(bodies[3]);
    // x and y come from the marker, z stays the body's own 3.
    EXPECT_EQ(bodies[3]->transform()->position(), (Vector3(200, 0, 3)));
    EXPECT_EQ(bodies[3]->lastSlot, 3);
    EXPECT_TRUE(g->GetOpenSlotIndices().empty());
    // With slots 0 to 3 held, the answer is the index the next body would get, one past the
    // present slots.
    EXPECT_EQ(g->NextAvailable(), 4);
}

TEST_F(DestinationGroupTest, ClosingAGapRenumbersWithoutMovingAnyone) {
    auto* g = Group("A", 3);
    auto bodies = Bodies(3);
    for (auto* b : bodies) {
        g->AddToNextAvailable(b);
        g->SnapIntoPosition(b);
    }
    g->RemoveAndCloseGap(bodies[1]);
    // The index changes at once, but place and last slot do not: b2 still stands at x = 200 with
    // last slot 2 until somebody sends it on.
    EXPECT_EQ(g->GetIndexOfController(bodies[2]), 1);
    EXPECT_EQ(bodies[2]->transform()->position().x, 200);
    EXPECT_EQ(bodies[2]->lastSlot, 2);
    // Slot 2 counts as open although b2 is still standing on its marker, since openness goes by
    // the entries and not by position.
    EXPECT_EQ(g->GetOpenSlotIndices(), (std::vector<int>{2}));
}

TEST_F(DestinationGroupTest, ShiftingPushesOutTheBodiesThatFallOffTheEnds) {
    struct Case {
        int count;
        const char* left;
        const char* entries;
    };
    // A positive count shifts towards higher indices: by 1, b4 falls off the end and entry 0
    // becomes free. By -2, b0 and b1 fall off the front and the last two entries become free. Zero
    // pushes nobody out.
    const Case cases[] = {{1, "b4", "-,b0,b1,b2,b3"}, {-2, "b0,b1", "b2,b3,b4,-,-"}, {0, "", "b0,b1,b2,b3,b4"}};
    for (const auto& c : cases) {
        auto* g = Group("A", 5);
        auto bodies = Bodies(5);
        for (auto* b : bodies) g->AddToNextAvailable(b);
        EXPECT_EQ(Names(g->IncrementAll(c.count)), c.left) << c.count;
        EXPECT_EQ(Names(*g), c.entries) << c.count;
        for (int i = 0; i < 5; ++i) {
            if (auto* body = g->GetControllerAtIndex(i)) {
                // These bodies were never snapped or walked, so their last slot was -1; the shift
                // itself writes the new index, even for a count of 0.
                EXPECT_EQ(body->LastSlot(), i) << c.count;
            }
        }
        LoadScene("Slots", [](Scene&) {});
    }
}

TEST_F(DestinationGroupTest, AWholeGroupHandedToASmallerOneFitsItExactly) {
    auto* from = Group("From", 10);
    auto* to = Group("To", 6);
    auto bodies = Bodies(6);
    // Gaps at 1, 4, 6 and 8 put six bodies over ten slots. Carrying the indices over would run
    // past the smaller group's six, so the bodies have to close up on the way.
    const int slots[] = {0, 2, 3, 5, 7, 9};
    for (int i = 0; i < 6; ++i) from->AddToSlot(bodies[i], slots[i]);
    ASSERT_EQ(from->CountFilledSlots(), 6);
    to->TransferInEntireGroup(from, false);
    EXPECT_EQ(to->CountFilledSlots(), 6);
    // Still six: the transfer filled the group without making it grow.
    EXPECT_EQ(to->CountAllSlots(), 6);
    EXPECT_EQ(from->CountFilledSlots(), 0);
}

TEST_F(DestinationGroupTest, SortingOrdersOfWalksAndSnaps) {
    struct Case {
        DestinationGroup::SortingType type;
        int base, slot, walkOrder, snapOrder;
    };
    using T = DestinationGroup::SortingType;
    // FRONT_TO_BACK on a walk gives base + 16 - slot, with 16 slots here: 10 + 16 - 0 = 26 and 10
    // + 16 - 15 = 11. BACK_TO_FRONT gives base + slot, 10 + 3 = 13. A snap leaves the base out,
    // hence 16, 1 and 3. CUSTOM takes the slot's own 42 both times, and NONE leaves the body's
    // -100 alone.
    const Case cases[] = {
        {T::FRONT_TO_BACK, 10, 0, 26, 16}, {T::FRONT_TO_BACK, 10, 15, 11, 1}, {T::BACK_TO_FRONT, 10, 3, 13, 3},
        {T::BACK_TO_FRONT, 0, 3, 3, 3},    {T::CUSTOM, 10, 2, 42, 42},        {T::NONE, 10, 2, -100, -100},
    };
    for (const auto& c : cases) {
        auto* g = Group("A", 16);
        g->_sortingType = c.type;
        g->baseSortingOrder = c.base;
        // Set for every type, so a type that wrongly read the custom order would show 42.
        g->_slots[c.slot].customSortOrder = 42;
        auto* walker = Body("walker");
        auto* snapper = Body("snapper");
        g->AddToSlot(walker, c.slot);
        g->OneWumbelinMoveIntoPosition(walker, -1);
        EXPECT_EQ(walker->defaultOrder, c.walkOrder) << static_cast<int>(c.type) << " slot " << c.slot;
        // This pushes the walker out of the slot, which is why its order is checked first.
        g->AddToSlot(snapper, c.slot);
        g->SnapIntoPosition(snapper);
        EXPECT_EQ(snapper->defaultOrder, c.snapOrder) << static_cast<int>(c.type) << " slot " << c.slot;
        if (c.type == T::NONE) {
            // With NONE the query still answers, with the bare slot index: 2, not 10 + 2.
            EXPECT_EQ(g->SortOrderOfSlotIndex(c.slot), c.slot);
        } else {
            EXPECT_EQ(g->SortOrderOfSlotIndex(c.slot), c.walkOrder);
        }
        LoadScene("Slots", [](Scene&) {});
    }
}

TEST_F(DestinationGroupTest, ABodyAtItsMarkerDoesNotWalkButTakesItsOrder) {
    auto* g = Group("A", 3);
    // Off the marker at (100, 0, 0) by 0.8 in x, 0.9 in y and 5 in z. That still counts as being
    // there, so small offsets and depth do not cause a walk.
    auto* body = Body("b", {100.8f, -0.9f, 5});
    g->AddToSlot(body, 1);
    EXPECT_FALSE(g->OneWumbelinMoveIntoPosition(body, -1));
    EXPECT_EQ(body->walks, 0);
    // The order is given even though no walk starts: slot 1 with base 0 makes 1.
    EXPECT_EQ(body->defaultOrder, 1);
    // Neither a walk nor a snap took place, so the last slot stays unwritten.
    EXPECT_EQ(body->lastSlot, -1);
}

TEST_F(DestinationGroupTest, AFreshBodyTakesTheSlotsPathAndAnyOtherGoesStraight) {
    auto* g = Group("A", 3);
    g->_slots[2].pathName = "into camp";
    // The slot finds its path by this name; the z of 9 is there to show that a walk does not use
    // the path's depth.
    GameObject::Create("path")->AddComponent<TweenPath>("into camp", std::vector<Vector3>{{-300, 50, 9}, {0, 80, 9}});
    auto* fresh = Body("fresh", {-600, 0, 4});
    g->AddToSlot(fresh, 2);
    EXPECT_TRUE(g->OneWumbelinMoveIntoPosition(fresh, 1.5f));
    // A last slot of -1 makes the body fresh, so it follows the path's two points and then the
    // marker, each with the body's own z of 4.
    EXPECT_EQ(fresh->lastPath, (std::vector<Vector3>{{-300, 50, 4}, {0, 80, 4}, {200, 0, 4}}));
    EXPECT_EQ(fresh->walkTarget, 2);
    EXPECT_EQ(fresh->walkTime, 1.5f);
    fresh->FinishWalk();
    EXPECT_EQ(fresh->lastSlot, 2);
    // Sent back to where it began, but its last slot is now 2, so the next walk goes from its own
    // position straight to the marker.
    fresh->transform()->SetPosition({-600, 0, 4});
    EXPECT_TRUE(g->OneWumbelinMoveIntoPosition(fresh, -1));
    EXPECT_EQ(fresh->lastPath, (std::vector<Vector3>{{-600, 0, 4}, {200, 0, 4}}));
    EXPECT_EQ(g->GetPathToNextAvailableSpot(), std::nullopt);  // slot 0 has no path
    g->Remove(fresh);
    g->AddToSlot(Body("x"), 0);
    g->AddToSlot(Body("y"), 1);
    ASSERT_TRUE(g->GetPathToNextAvailableSpot().has_value());
    // With slots 0 and 1 held, slot 2 comes next. The query returns just the path's two points,
    // without the marker that a walk adds.
    EXPECT_EQ(g->GetPathToNextAvailableSpot()->size(), 2u);
}

// A full group takes one more body on a copy of its last slot, so that slot's path is the way in.
TEST_F(DestinationGroupTest, AFullGroupsWayInIsTheWayIntoItsLastSlot) {
    auto* g = Group("A", 2);
    g->_slots[1].pathName = "into camp";
    GameObject::Create("path")->AddComponent<TweenPath>("into camp", std::vector<Vector3>{{-300, 50, 9}, {0, 80, 9}});
    g->AddToNextAvailable(Body("x"));
    g->AddToNextAvailable(Body("y"));
    const auto way = g->GetPathToNextAvailableSpot();
    ASSERT_TRUE(way.has_value()) << "a full group gave no way in";
    // The points come back as stored, z = 9, since no body is involved whose depth could replace
    // it.
    EXPECT_EQ(*way, (std::vector<Vector3>{{-300, 50, 9}, {0, 80, 9}}));
}

TEST_F(DestinationGroupTest, SingleFileWalksOnlyThoseAwayFromTheirMarkersWithAPauseAfterEach) {
    auto* g = Group("A", 4);
    std::vector<SlotBody*> bodies;
    for (int i = 0; i < 4; ++i) {
        // Bodies 1 and 3 start far away; 0 and 2 already stand on their markers and should cost
        // neither a walk nor a pause.
        const bool mustWalk = i % 2 == 1;
        bodies.push_back(Body("b" + std::to_string(i), mustWalk ? Vector3(-800, 0, 0) : Vector3(100.0f * i, 0, 0)));
        g->AddToNextAvailable(bodies.back());
    }
    std::vector<double> moved;
    double completed = -1;
    const double t0 = Time::time;
    // The arguments are the pause, the walk time, the call at the very end and the call for each
    // body that sets off.
    g->AllWumbelinMoveIntoPositionSingleFile(
        0.5f, 2.0f, [&] { completed = Time::time - t0; }, [&] { moved.push_back(Time::time - t0); });
    EXPECT_EQ(moved.size(), 1u);  // the first walker sets off within the call
    ASSERT_TRUE(RunUntil([&] { return completed >= 0; }));
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_NEAR(moved[1], 0.5, 1.0 / 30 + 1e-6);
    // Two walkers make two pauses, 2 * 0.5 = 1.0 s; four pauses would give 2.0. The walks
    // themselves are not waited for, as no SlotBody here ever finishes one.
    EXPECT_NEAR(completed, 1.0, 1.0 / 30 + 1e-6);  // one pause after the last walker set off
    EXPECT_EQ(bodies[0]->walks + bodies[2]->walks, 0);
    EXPECT_EQ(bodies[1]->walkTime, 2.0f);
}

TEST_F(DestinationGroupTest, SingleFilePassesOverABodyThatLeftTheGroupBeforeItsTurn) {
    auto* g = Group("A", 3);
    auto bodies = Bodies(3);
    for (auto* b : bodies) g->AddToNextAvailable(b);
    int perMoved = 0;
    bool done = false;
    // b0 sets off within this call, so b1 and b2 are still to come when they are taken away below.
    g->AllWumbelinMoveIntoPositionSingleFile(1, -1, [&] { done = true; }, [&] { ++perMoved; });
    g->Remove(bodies[1]);    // taken away during the first pause
    Destroy(bodies[2]->gameObject());  // and another one destroyed
    ASSERT_TRUE(RunUntil([&] { return done; }));
    // Only b0 counted, yet the run still completes: leavers are passed over instead of stopping
    // the line.
    EXPECT_EQ(perMoved, 1);
    EXPECT_EQ(bodies[1]->walks, 0);
    // The group must notice that a body has left before asking it to walk, or this warning would
    // be logged.
    EXPECT_FALSE(logs().Contains(LogType::Warning, "cannot walk"));
}

TEST_F(DestinationGroupTest, AStoppedSingleFileSendsNobodyElseAndNeverCompletes) {
    auto* g = Group("A", 3);
    auto bodies = Bodies(3);
    for (auto* b : bodies) {
        b->transform()->SetPosition({-800, 0, 0});
        g->AddToNextAvailable(b);
    }
    bool done = false;
    g->AllWumbelinMoveIntoPositionSingleFile(0.5f, -1, [&] { done = true; }, nullptr);
    ASSERT_EQ(bodies[0]->walks, 1);
    g->StopSingleFile();
    // Unstopped, the run would have completed after three pauses, 1.5 s, so 2 s is long enough to
    // show that it does not.
    RunSeconds(2);
    EXPECT_EQ(bodies[1]->walks + bodies[2]->walks, 0);
    EXPECT_FALSE(done);
    g->StopSingleFile();  // once more, with nothing running: nothing happens
}

TEST_F(DestinationGroupTest, SingleFileWithNobodyToWalkCompletesWithinTheCall) {
    auto* g = Group("A", 2);
    g->AddToNextAvailable(Body("b0", {0, 0, 0}));
    bool done = false;
    // b0 stands on its marker at the origin, so there is no pause to wait for and the end call
    // comes before this returns. A null per-body callback is allowed.
    g->AllWumbelinMoveIntoPositionSingleFile(1, -1, [&] { done = true; }, nullptr);
    EXPECT_TRUE(done);
}

TEST_F(DestinationGroupTest, TheNearestFreeSlotWinsAndATieGoesToTheLowerIndex) {
    auto* g = Group("A", 4);
    // Slot 1 is the nearest to the probe, 40 away, but held, so it must not win.
    g->AddToSlot(Body("held"), 1);
    auto* probe = GameObject::Create("probe");
    probe->transform()->SetPosition({100, 40, 0});  // as far from slot 0 as from slot 2
    auto [slot, distance] = g->FindNearestEmptySlot(probe);
    EXPECT_EQ(slot, 0);
    // Slots 0 and 2 are both sqrt(100 * 100 + 40 * 40), about 107.7, away.
    EXPECT_NEAR(distance, std::sqrt(100.0f * 100 + 40 * 40), 1e-3);
    // Adding to slot 1 replaces the body already there, so afterwards all four slots are held.
    for (int i = 0; i < 4; ++i) g->AddToSlot(Body("b" + std::to_string(i)), i);
    auto [none, far] = g->FindNearestEmptySlot(probe);
    // With no free slot the pair is -1 and FLT_MAX, so callers have to check the index before
    // using it.
    EXPECT_EQ(none, -1);
    EXPECT_EQ(far, FLT_MAX);
}

TEST_F(DestinationGroupTest, DepthSortDrawsTheLowestBodyInFront) {
    auto* g = Group("A", 3);
    auto* high = Body("high", {0, 300, 0});
    auto* low = Body("low", {0, -200, 0});
    auto* mid = Body("mid", {0, 50, 0});
    // Added in an order that matches neither rising nor falling height, so sorting by slot could
    // not pass.
    for (auto* b : {low, high, mid}) g->AddToNextAvailable(b);
    g->DepthSortOccupants();
    // Orders run from 0 for the highest y upwards: 300 gets 0, 50 gets 1 and -200 gets 2.
    EXPECT_EQ(high->defaultOrder, 0);
    EXPECT_EQ(mid->defaultOrder, 1);
    EXPECT_EQ(low->defaultOrder, 2);
}

TEST_F(DestinationGroupTest, RecordsOfTheOccupants) {
    auto* g = Group("A", 3);
    auto* a = Body("a");
    auto* b = Body("b");
    auto ra = std::make_shared<Wumbelin>(Wumbelin::DecodeAppearance(7));
    ra->id(11);
    a->InitWithData(ra, true);
    // No id is set on this record, which is where the -1 below comes from.
    b->InitWithData(std::make_shared<Wumbelin>(Wumbelin::DecodeAppearance(300)), true);
    g->AddToSlot(a, 2);
    g->AddToSlot(b, 0);
    // Listed by slot, not by adding: b in slot 0, then a in slot 2. The free slot 1 adds no entry.
    EXPECT_EQ(g->GetIdsForAll(), (std::vector<int>{-1, 11}));
    // The fresh record has appearance 7 but not the id 11, so uniqueness goes by looks alone.
    EXPECT_FALSE(g->IsWumbelinUnique(Wumbelin::DecodeAppearance(7)));
    EXPECT_TRUE(g->IsWumbelinUnique(Wumbelin::DecodeAppearance(8)));
    // First and last go by slot as well; b was added second but stands in slot 0.
    EXPECT_EQ(g->GetFirstWumbelinController(), b);
    EXPECT_EQ(g->GetLastWumbelinController(), a);
    g->SetAllDraggable(false);
    g->SetAllLastSlots(5);
    EXPECT_FALSE(a->draggable);
    EXPECT_EQ(b->lastSlot, 5);
}

// The same group rules with on-screen Wumbelins, which really walk.
class CreatureSlotsTest : public testing::ActorsTest {};

TEST_F(CreatureSlotsTest, APartyWalksIntoItsSlotsSingleFileAndOnIntoAnotherGroup) {
    // Markers at x = -300, 0 and 300; the party starts at x = -900, so all three have to walk.
    auto group = [](const std::string& name, float y) {
        auto* g = GameObject::Create(name)->AddComponent<DestinationGroup>();
        for (int i = 0; i < 3; ++i) {
            auto* marker = GameObject::Create(name + std::to_string(i));
            marker->transform()->SetPosition({-300.0f + 300 * i, y, 0});
            g->_slots.push_back({marker, "", 0});
        }
        return g;
    };
    auto* camp = group("camp", -200);
    auto* boat = group("boat", 200);
    std::vector<WumbelinController*> party;
    for (int i = 0; i < 3; ++i) {
        party.push_back(MakeCreature(i, i, i, i, {-900, -200, 0}));
        camp->AddToNextAvailable(party.back());
    }
    RunFrames(1);
    int moved = 0;
    bool done = false;
    camp->AllWumbelinMoveIntoPositionSingleFile(0.3f, -1, [&] { done = true; }, [&] { ++moved; });
    // Three pauses of 0.3 s make 0.9 s, well within 60 frames.
    ASSERT_TRUE(RunUntil([&] { return done; }, 60));
    EXPECT_EQ(moved, 3);
    // Done only means that the last one has set off. party[2] leaves last and has the longest way,
    // 1200 units, so its arrival is the one to wait for.
    ASSERT_TRUE(RunUntil([&] { return !party[2]->Walking(); }, 200));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(party[i]->LastSlot(), i);
        EXPECT_NEAR(party[i]->transform()->position().x, -300 + 300 * i, 0.01);
        EXPECT_EQ(party[i]->_body->sortingOrder, i);  // BACK_TO_FRONT: later slots in front
    }
    boat->TransferInEntireGroup(camp, true);
    // The reversed transfer puts party[2] first, so slots 0 and 2 change hands and party[1] keeps
    // the middle.
    EXPECT_EQ(boat->GetControllerAtIndex(0), party[2]);
    boat->AllWumbelinsMoveIntoPosition();
    // Here the creatures are not sent one by one, so no single arrival stands for the others and
    // each is checked.
    ASSERT_TRUE(RunUntil([&] { return !party[0]->Walking() && !party[1]->Walking() && !party[2]->Walking(); }, 200));
    // The last slot now names the place in the boat, written anew by the second walk.
    EXPECT_EQ(party[2]->LastSlot(), 0);
    EXPECT_EQ(party[0]->LastSlot(), 2);
    EXPECT_NEAR(party[0]->transform()->position().y, 200, 0.01);
}

}  // namespace
}  // namespace wbn
