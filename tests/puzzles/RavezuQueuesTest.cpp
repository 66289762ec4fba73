// Ravezu's branch queues as the scene is built: equal slot counts and at least two slots at every level.
#include <gtest/gtest.h>

#include <string>

#include "actors/DestinationGroup.h"
#include "platform/object/Object.h"
#include "puzzles/ravezu/RavezuQueues.h"
#include "support/TestSupport.h"

using namespace wbn;
using namespace wbn::platform;

namespace {

// Checks how CheckBranchQueues repairs a pair of queues that do not fit together. Each case builds
// both queues by slot count and passes the number of slots to remove at level 1. The function
// returns the number that may really be removed and changes the queues in place, so the test looks
// at both.
class RavezuQueuesTest : public wbn::testing::EngineTest {
protected:
    DestinationGroup* Queue(const std::string& name, int slots) {
        auto* g = GameObject::Create(name)->AddComponent<DestinationGroup>();
        // Cleared first, so that the count is exactly the number asked for.
        g->_slots.clear();
        for (int i = 0; i < slots; ++i) {
            auto* marker = GameObject::Create(name + std::to_string(i), g->transform());
            marker->transform()->SetPosition({100.0f * i, 0, 0});
            g->_slots.push_back({marker, "", 0});
        }
        return g;
    }
};

// The longer queue is cut to the shorter, 7 and 5 giving 5, and the removal is lowered until two
// slots remain: 3 slots with 2 to remove allow 1. A queue of one slot is extended to two.
TEST_F(RavezuQueuesTest, ScenesThatFitAreLeftAloneAndOnesThatDoNotAreMadeToFitWithAnError) {
    struct Case {
        const char* name;
        int wumbelinSlots, ravezuSlots, slotsToRemove;
        int expectSlots, expectRemove;
        bool error;
    };
    const Case cases[] = {
        {"the shipped queues", 6, 6, 2, 6, 2, false},
        {"just two left at level 1", 4, 4, 2, 4, 2, false},
        {"the Wumbelins' queue longer", 7, 5, 2, 5, 2, true},
        {"the ravezu's queue longer", 4, 6, 1, 4, 1, true},
        {"level 1 would leave one slot", 3, 3, 2, 3, 1, true},
        {"level 1 would leave none", 2, 2, 2, 2, 0, true},
        {"a single slot", 1, 1, 0, 2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this an error from an earlier case would count against a later one that should
        // log none.
        logs().Clear();
        DestinationGroup* w = Queue("W", c.wumbelinSlots);
        DestinationGroup* r = Queue("R", c.ravezuSlots);
        EXPECT_EQ(CheckBranchQueues(*w, *r, c.slotsToRemove), c.expectRemove);
        EXPECT_EQ(w->CountAllSlots(), c.expectSlots);
        EXPECT_EQ(r->CountAllSlots(), c.expectSlots);
        EXPECT_EQ(logs().CountOfType(LogType::Error) > 0, c.error) << logs().Dump();
        Destroy(w->gameObject());
        Destroy(r->gameObject());
        RunFrames(1);
    }
}

}  // namespace
