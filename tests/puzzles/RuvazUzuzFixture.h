#pragma once
// What the Ruvaz Uzuz scene tests share: the running puzzle, its board and
// layout, each creature's own stone, drags as the creature's own pick-up and
// drop events deliver them, and the one-shot sounds playing now.
#include <string>
#include <vector>

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzController.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzGrid.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzTile.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace wbn::testing {

class RuvazUzuzTest : public PuzzleTest {
protected:
    RuvazUzuzController& ru() { return *dynamic_cast<RuvazUzuzController*>(shell().ActiveModule()); }
    RuvazUzuzGrid& grid() { return *RuvazUzuzGrid::Instance(); }
    WumbelinController* View(int creature) { return ru().Views()[static_cast<std::size_t>(creature)].get(); }
    int PartySize() { return static_cast<int>(ru().Views().size()); }

    // The stone the layout made for a creature.
    GridPoint StoneOf(int creature) {
        for (const RuvazUzuzPlannedStone& s : ru().Plan().Stones())
            if (s.kind == RuvazUzuzPlannedStone::Kind::Creature && s.creature == creature) return s.position;
        ADD_FAILURE() << "creature " << creature << " has no stone";
        return {};
    }
    RuvazUzuzTile* Tile(GridPoint p) { return grid().GetRuvazUzuzTile(p); }
    RuvazUzuzTileDropTarget* Target(GridPoint p) {
        RuvazUzuzTile* tile = Tile(p);
        return tile ? tile->gameObject()->GetComponent<RuvazUzuzTileDropTarget>() : nullptr;
    }
    // The first stone of a kind in the layout (creature, glyph or plain), -1 for none.
    int FirstStone(RuvazUzuzPlannedStone::Kind kind, bool root = false) {
        const auto& stones = ru().Plan().Stones();
        for (std::size_t i = 0; i < stones.size(); ++i)
            if (stones[i].kind == kind && stones[i].root == root) return static_cast<int>(i);
        return -1;
    }
    GridPoint At(int stone) { return ru().Plan().Stones()[static_cast<std::size_t>(stone)].position; }
    // A tile without a stone.
    GridPoint FreeTile() {
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x <= 8; ++x)
                if (ru().Plan().StoneAt({x, y}) < 0) return {x, y};
        return {-1, -1};
    }

    void Pick(WumbelinController* wc) { wc->wumbelinPickedUp.Raise(wc); }
    void Drop(WumbelinController* wc, DropTargetController* target) { wc->wumbelinDropped.Raise(wc, target); }
    void Put(WumbelinController* wc, GridPoint p) {
        Pick(wc);
        Drop(wc, Target(p));
    }
    // Each creature onto its own stone.
    void PutHome(int creature) { Put(View(creature), StoneOf(creature)); }
    void Solve() {
        for (int i = 0; i < PartySize(); ++i) PutHome(i);
    }
    void WaitForTheWalkIn() {
        ASSERT_TRUE(RunUntil([this] { return ru().IntroWalkEnded(); }, 900)) << logs().Dump();
    }
};

}  // namespace wbn::testing
