// RuvazUzuzTile on the stone circle: its number as research text, the looks of a stone top (glow,
// empty, lit glyph, connectors shown and lit), and hover following a creature dragged across tiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/Camera.h"
#include "platform/input/Input.h"
#include "tests/puzzles/RuvazUzuzFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::RuvazUzuzTest;

namespace {

// Checks a stone tile by calling its methods and reading back what they leave behind: named flags
// on its highlight, sprite paths, and whether marks are enabled or active. Practice has to be
// started before a tile can be fetched. The calls within a test build on each other, so their
// order matters. Four tests work on a single tile directly; the last sends pointer events through
// the input layer and runs frames so that the drag can reach the tiles.
bool Flag(RuvazUzuzTile* tile, const char* name) { return tile->_highlight->GetBool(name); }

bool Shown(const Ref<SpriteRenderer>& mark) { return mark->gameObject()->activeSelf(); }

TEST_F(RuvazUzuzTest, ATilesNumberIsWrittenWithAtLeastThreeDigits) {
    StartPractice(Module::RuvazUzuz, 0, 7u);
    RuvazUzuzTile* tile = Tile(FreeTile());
    const std::vector<std::pair<int, std::string>> cases = {{5, "005"}, {7, "007"}, {42, "042"}, {170, "170"}, {1234, "1234"}};
    for (const auto& [number, text] : cases) {
        // Three digits is a minimum width, not a cut: 5 is padded to 005, while 1234 keeps all
        // four digits.
        tile->_traceHavenID = number;
        EXPECT_EQ(tile->TraceHavenIDString(), text) << number;
    }
}

TEST_F(RuvazUzuzTest, LightingAStoneWithoutAGlyphChangesOnlyItsGlowAndAsAContainerItsEmptyLook) {
    StartPractice(Module::RuvazUzuz, 0, 7u);
    RuvazUzuzTile* tile = Tile(FreeTile());
    // The empty look is put on first, so that the checks after ActivateTile(false) can tell a flag
    // left alone from one that was never set.
    tile->PlayEmptyAnimation();
    tile->ActivateTile(false);
    EXPECT_TRUE(Flag(tile, RuvazUzuzTile::kGlow));
    EXPECT_TRUE(Flag(tile, RuvazUzuzTile::kEmpty)) << "not a container: the empty look stays";
    EXPECT_FALSE(tile->_glyph->enabled()) << "no glyph appears";
    tile->ActivateTile(true);
    EXPECT_FALSE(Flag(tile, RuvazUzuzTile::kEmpty));
    // The first argument marks a container and the second an occupied stone: (true, false) brings
    // the empty look back, (true, true) takes it away.
    tile->DeactivateTile(true, false);
    EXPECT_FALSE(Flag(tile, RuvazUzuzTile::kGlow));
    EXPECT_TRUE(Flag(tile, RuvazUzuzTile::kEmpty)) << "an empty container shows it is empty";
    tile->DeactivateTile(true, true);
    EXPECT_FALSE(Flag(tile, RuvazUzuzTile::kEmpty)) << "a creature stands there";
}

TEST_F(RuvazUzuzTest, AGlyphShowsLitWhileItsStoneIsLitAndGoesWhenRemoved) {
    StartPractice(Module::RuvazUzuz, 0, 7u);
    RuvazUzuzTile* tile = Tile(FreeTile());
    tile->SetGlyph(RuvazUzuzSymbols::Nose, false);
    EXPECT_EQ(tile->_glyph->spritePath(), grid()._nose);
    tile->ActivateTile(false);
    EXPECT_EQ(tile->_glyph->spritePath(), grid()._noseActive);
    tile->DeactivateTile(false, false);
    EXPECT_EQ(tile->_glyph->spritePath(), grid()._nose);
    tile->RemoveGlyph();
    EXPECT_EQ(tile->GlyphSymbol(), RuvazUzuzSymbols::Invalid);
    EXPECT_FALSE(tile->_glyph->enabled());
    // Lighting the stone again after the removal shows that activation does not bring the old
    // glyph's picture back.
    tile->ActivateTile(false);
    EXPECT_FALSE(tile->_glyph->enabled());
}

TEST_F(RuvazUzuzTest, LightingConnectionsTouchesOnlyTheConnectorsALinkShowed) {
    StartPractice(Module::RuvazUzuz, 0, 7u);
    RuvazUzuzTile* tile = Tile(FreeTile());
    // All three connectors must start hidden, or the later checks could not tell that lighting
    // left the unlinked ones alone.
    ASSERT_FALSE(Shown(tile->_diagonalLeft) || Shown(tile->_horizontal) || Shown(tile->_diagonalRight));
    tile->ShowConnection(RuvazUzuzConnection::Horizontal);
    tile->ActivateConnections();
    EXPECT_EQ(tile->_horizontal->spritePath(), grid()._connectionHorizontalActive);
    EXPECT_FALSE(Shown(tile->_diagonalLeft));
    EXPECT_FALSE(Shown(tile->_diagonalRight));
    tile->DeactivateConnections();
    EXPECT_EQ(tile->_horizontal->spritePath(), grid()._connectionHorizontal);
    EXPECT_FALSE(Shown(tile->_diagonalLeft));
}

TEST_F(RuvazUzuzTest, HoverFollowsACreatureDraggedAcrossTwoStonesAndEndsWhenItIsLetGo) {
    StartPractice(Module::RuvazUzuz, 0, 7u);
    WaitForTheWalkIn();
    WumbelinController* wc = View(0);
    // Two free tiles side by side in the middle of the board.
    GridPoint first{-1, -1};
    // A negative StoneAt means no stone lies there. Both loop conditions test first.x, so the
    // first pair found ends both loops. With x at 7 the neighbour looked up is column 8.
    for (int x = 1; x <= 7 && first.x < 0; ++x)
        for (int y = 1; y <= 10 && first.x < 0; ++y)
            if (ru().Plan().StoneAt({x, y}) < 0 && ru().Plan().StoneAt({x + 1, y}) < 0) first = {x, y};
    // Without a pair, first would still be (-1, -1) and no tile could be looked up for it.
    ASSERT_GE(first.x, 0);
    const GridPoint second{first.x + 1, first.y};
    Camera* cam = ru().moduleCamera.get();
    auto finger = [&](Vector3 creature) {
        // A carried creature hangs above the finger by the drag offset, so the finger aims that
        // much lower: with an offset of 50, a creature meant for y 300 needs the finger at y 250.
        return cam->WorldToScreenPoint(Vector3{creature.x, creature.y - wc->DragHeightOffset(), 0}).xy();
    };
    const Vector3 start = wc->transform()->position();
    // The pointer is moved to the creature before the press, 40 units above its origin, so that
    // the press and the pointer's position agree.
    Input::InjectPointerMove(cam->WorldToScreenPoint(start + Vector3{0, 40, 0}).xy());
    Input::InjectPointerDown(cam->WorldToScreenPoint(start + Vector3{0, 40, 0}).xy());
    RunFrames(2);
    Input::InjectPointerMove(finger(Tile(first)->transform()->position()));
    RunFrames(3);
    EXPECT_TRUE(Flag(Tile(first), RuvazUzuzTile::kHover));
    EXPECT_FALSE(Flag(Tile(second), RuvazUzuzTile::kHover));
    Input::InjectPointerMove(finger(Tile(second)->transform()->position()));
    RunFrames(3);
    EXPECT_FALSE(Flag(Tile(first), RuvazUzuzTile::kHover));
    EXPECT_TRUE(Flag(Tile(second), RuvazUzuzTile::kHover));
    Input::InjectPointerUp(finger(Tile(second)->transform()->position()));
    RunFrames(2);
    EXPECT_FALSE(Flag(Tile(first), RuvazUzuzTile::kHover));
    EXPECT_FALSE(Flag(Tile(second), RuvazUzuzTile::kHover));
    // Letting go over a free stone still counts as one drop, which is then rejected with its
    // reason. If no rejection was recorded, at(0) throws and the test fails.
    EXPECT_EQ(Records(WBNLogEventType::DROP_OBJECT).size(), 1u);
    EXPECT_EQ(Records(WBNLogEventType::OBJECT_MOVE_REJECTED).at(0).Value("reason"), "Inactive_Stone");
}

}  // namespace
