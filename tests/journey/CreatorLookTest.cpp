// Pictures of the home isle as a child sees it: the design panel in use, and a full grid ready to leave.
#include "tests/journey/CreatorFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::CreatorTest;

namespace {

TEST_F(CreatorTest, TheIsleIsPaintedWithTheDesignPanelInUseAndWithAFullGrid) {
    Random::InitState(19);
    StartWithNewPlayer();
    Design(1, 3, 1, 3);
    MakeAndSettle();
    TapTrait(WumbelinAttributes::EYES, 4);
    ASSERT_TRUE(Screenshot("isle-design-panel.png"));
    RollPartyAndSettle();
    ASSERT_EQ(grid().CountFilledSlots(), 16);
    ASSERT_TRUE(Screenshot("isle-full-grid.png"));
}

}  // namespace
