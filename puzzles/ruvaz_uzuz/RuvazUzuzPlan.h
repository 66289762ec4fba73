#pragma once
// A stone layout for the Ruvaz Uzuz board as the level generator lays it out:
// the stones in the order they are made, and the steps that link them and give
// them their looks, in the order the generator took them. The board's grid
// replays the steps on its tiles (RuvazUzuzGrid::Build), so a layout can be
// made, checked and timed without a scene.
//
// Contracts:
// - A stone off the board or on a position that already holds one is refused:
//   the maker returns -1, the layout counts as failed (Failure() says why) and
//   later steps naming a refused stone are dropped.
// - Every creature stone is meant for one creature of the party (its index in
//   party order); with every creature on its own stone every one is powered.
#include <string>
#include <vector>

#include "puzzles/ruvaz_uzuz/RuvazUzuzSymbols.h"

namespace wbn {

struct RuvazUzuzPlannedStone {
    enum class Kind { Plain, Creature, Glyph };
    Kind kind = Kind::Plain;
    GridPoint position;
    bool root = false;                                    // a plain stone without parents, always powered
    RuvazUzuzSymbols symbol = RuvazUzuzSymbols::Invalid;  // glyph stones
    int creature = -1;                                    // creature stones: the party index it is meant for
};

struct RuvazUzuzPlanStep {
    enum class Type { Make, Link, AlwaysActive, AlwaysOnLook };
    Type type = Type::Make;
    int stone = -1;
    int child = -1;  // Link
    RuvazUzuzConnection direction = RuvazUzuzConnection::Horizontal;  // Link
};

class RuvazUzuzPlan {
public:
    int Root(GridPoint at);
    int Plain(GridPoint at);
    int Creature(GridPoint at, int creature);
    int Glyph(GridPoint at, RuvazUzuzSymbols symbol);
    // `parent` passes power on to `child` in that direction.
    void Link(int parent, RuvazUzuzConnection direction, int child);
    // Lit and powered from the start (RuvazUzuzNode::SetAlwaysActive).
    void AlwaysActive(int stone);
    // The tile's always-on look alone.
    void AlwaysOnLook(int stone);

    // The stone at a position, -1 for none.
    int StoneAt(GridPoint at) const;
    bool Free(GridPoint at) const { return RuvazUzuzBoard::Contains(at) && StoneAt(at) < 0; }
    const std::vector<RuvazUzuzPlannedStone>& Stones() const { return stones_; }
    const std::vector<RuvazUzuzPlanStep>& Steps() const { return steps_; }
    bool Failed() const { return !failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    void Fail(const std::string& why);
    // One line per creature stone, "creature 3 at (7, 2)", for the developer's log.
    std::string Describe() const;

private:
    int Make(RuvazUzuzPlannedStone stone);
    bool Known(int stone) const { return stone >= 0 && stone < static_cast<int>(stones_.size()); }

    std::vector<RuvazUzuzPlannedStone> stones_;
    std::vector<RuvazUzuzPlanStep> steps_;
    std::vector<int> lookup_ = std::vector<int>(RuvazUzuzBoard::VALID_ROWS * (RuvazUzuzBoard::ODD_ROW_TILES + 1), -1);
    std::string failure_;
};

}  // namespace wbn
