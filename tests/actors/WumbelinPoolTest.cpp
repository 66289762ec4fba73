// WumbelinPool: the stock of ready-made creatures, handing out and taking back.
#include <gtest/gtest.h>

#include <memory>

#include "actors/WumbelinPool.h"
#include "tests/actors/ActorsFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ActorsTest;

namespace {

// MakePool builds a pool of a given size, and the tests then hand creatures out with GetWumbelin
// and take them back with ReleaseWumbelin, watching the inactive and active lists. The inactive
// list works as a stack: creatures leave from its back and return to its back. A returned creature
// is either kept and reset or destroyed and replaced by a new one.
class PoolTest : public ActorsTest {
protected:
    WumbelinPool* MakePool(int size, Vector3 at = {500, -300, 0}) {
        engine().BeginBuild();
        auto* go = GameObject::Create("pool");
        go->transform()->localPosition = at;
        auto* pool = go->AddComponent<WumbelinPool>();
        pool->MAX_POOL_SIZE = size;
        engine().EndBuild();  // wakes it: the pool fills
        return pool;
    }
};

TEST_F(PoolTest, APoolWaitsWithInactiveCreaturesOfAppearanceZeroAtItsPlace) {
    WumbelinPool* pool = MakePool(3);
    ASSERT_EQ(pool->inactive().size(), 3u);
    EXPECT_TRUE(pool->active().empty());
    for (auto& wc : pool->inactive()) {
        EXPECT_FALSE(wc->gameObject()->activeSelf());
        EXPECT_EQ(wc->transform()->parent(), pool->transform());
        EXPECT_EQ(wc->transform()->position(), Vector3(500, -300, 0));
        EXPECT_EQ(Wumbelin::EncodeAppearance(*wc->Data()), 0);
    }
}

TEST_F(PoolTest, TheLastMadeComesOutFirstAndAnEmptyPoolGivesNone) {
    WumbelinPool* pool = MakePool(2);
    // Both pointers are read before any creature is handed out, because GetWumbelin takes
    // creatures off the inactive list.
    WumbelinController* last = pool->inactive().back().get();
    WumbelinController* first = pool->inactive().front().get();
    EXPECT_EQ(pool->GetWumbelin(), last);
    EXPECT_TRUE(last->gameObject()->activeSelf());
    EXPECT_EQ(pool->GetWumbelin(), first);
    EXPECT_EQ(pool->GetWumbelin(), nullptr);
    EXPECT_EQ(pool->active().size(), 2u);
}

TEST_F(PoolTest, ReleasingKeepsOrReplacesTheCreature) {
    WumbelinPool* pool = MakePool(2);
    WumbelinController* kept = pool->GetWumbelin();
    // Moved away from the pool first, so the parent and position checks below can only pass if the
    // release restores both.
    kept->transform()->SetParent(nullptr);
    kept->transform()->SetPosition({10, 20, 0});
    pool->ReleaseWumbelin(kept, false);
    EXPECT_EQ(pool->inactive().back().get(), kept);
    EXPECT_FALSE(kept->gameObject()->activeSelf());
    EXPECT_EQ(kept->transform()->parent(), pool->transform());
    EXPECT_EQ(kept->transform()->position(), Vector3(500, -300, 0));

    WumbelinController* gone = pool->GetWumbelin();
    // A Ref turns false once its object is destroyed, which a raw pointer cannot show. One frame
    // runs before the check.
    Ref<WumbelinController> goneRef(gone);
    pool->ReleaseWumbelin(gone, true);
    RunFrames(1);
    EXPECT_FALSE(goneRef);
    ASSERT_EQ(pool->inactive().size(), 2u);
    WumbelinController* fresh = pool->inactive().back().get();
    EXPECT_EQ(fresh->Data(), nullptr);  // a replacement has no record until it is handed out
    EXPECT_TRUE(pool->active().empty());
}

TEST_F(PoolTest, AStrangerReleasedIntoThePoolJoinsIt) {
    WumbelinPool* pool = MakePool(1);
    WumbelinController* stranger = MakeCreature(1, 2, 3, 4);
    pool->ReleaseWumbelin(stranger, false);
    // The pool takes the stranger in although its size was set to 1, so the inactive list can
    // outgrow MAX_POOL_SIZE.
    EXPECT_EQ(pool->inactive().size(), 2u);
    EXPECT_EQ(pool->GetWumbelin(), stranger);
}

}  // namespace
