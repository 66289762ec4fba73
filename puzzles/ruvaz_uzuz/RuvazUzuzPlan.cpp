/*
 * Records a layout as two lists, the stones and the steps that make, link and dress them, without
 * touching any tile. The makers all go through Make, which checks the position and returns the
 * stone's index, and later calls name stones by that index. A refused stone yields -1, which those
 * calls drop, so a generator can carry on and check Failed() at the end.
 */
#include "puzzles/ruvaz_uzuz/RuvazUzuzPlan.h"

namespace wbn {

namespace {

// Row by row index into lookup_, whose size uses the same row width. The position must be on the
// board, or the index could fall in another row or outside the table.
int Cell(GridPoint p) { return p.y * (RuvazUzuzBoard::ODD_ROW_TILES + 1) + p.x; }

}  // namespace

int RuvazUzuzPlan::Make(RuvazUzuzPlannedStone stone) {
    if (!RuvazUzuzBoard::Contains(stone.position)) {
        Fail("no tile at " + RuvazUzuzBoard::Where(stone.position));
        return -1;
    }
    if (StoneAt(stone.position) >= 0) {
        Fail("a second stone at " + RuvazUzuzBoard::Where(stone.position));
        return -1;
    }
    // The index is the stone's place in stones_, so it has to be taken before the push; the first
    // stone gets 0.
    const int index = static_cast<int>(stones_.size());
    lookup_[static_cast<std::size_t>(Cell(stone.position))] = index;
    stones_.push_back(stone);
    steps_.push_back({RuvazUzuzPlanStep::Type::Make, index, -1, RuvazUzuzConnection::Horizontal});
    return index;
}

int RuvazUzuzPlan::Root(GridPoint at) {
    RuvazUzuzPlannedStone s;
    s.position = at;
    s.root = true;
    return Make(s);
}

int RuvazUzuzPlan::Plain(GridPoint at) {
    RuvazUzuzPlannedStone s;
    s.position = at;
    return Make(s);
}

int RuvazUzuzPlan::Creature(GridPoint at, int creature) {
    RuvazUzuzPlannedStone s;
    s.kind = RuvazUzuzPlannedStone::Kind::Creature;
    s.position = at;
    s.creature = creature;
    return Make(s);
}

int RuvazUzuzPlan::Glyph(GridPoint at, RuvazUzuzSymbols symbol) {
    RuvazUzuzPlannedStone s;
    s.kind = RuvazUzuzPlannedStone::Kind::Glyph;
    s.position = at;
    s.symbol = symbol;
    return Make(s);
}

void RuvazUzuzPlan::Link(int parent, RuvazUzuzConnection direction, int child) {
    if (Known(parent) && Known(child)) steps_.push_back({RuvazUzuzPlanStep::Type::Link, parent, child, direction});
}

void RuvazUzuzPlan::AlwaysActive(int stone) {
    if (Known(stone)) steps_.push_back({RuvazUzuzPlanStep::Type::AlwaysActive, stone, -1, RuvazUzuzConnection::Horizontal});
}

void RuvazUzuzPlan::AlwaysOnLook(int stone) {
    if (Known(stone)) steps_.push_back({RuvazUzuzPlanStep::Type::AlwaysOnLook, stone, -1, RuvazUzuzConnection::Horizontal});
}

int RuvazUzuzPlan::StoneAt(GridPoint at) const {
    // Tested before Cell is used, so positions off the board can be asked about freely.
    if (!RuvazUzuzBoard::Contains(at)) return -1;
    return lookup_[static_cast<std::size_t>(Cell(at))];
}

void RuvazUzuzPlan::Fail(const std::string& why) {
    // Keeps the first reason, since later failures may merely follow from it.
    if (failure_.empty()) failure_ = why;
}

std::string RuvazUzuzPlan::Describe() const {
    std::string out;
    for (const RuvazUzuzPlannedStone& s : stones_) {
        if (s.kind != RuvazUzuzPlannedStone::Kind::Creature) continue;
        if (!out.empty()) out += "; ";
        out += "creature " + std::to_string(s.creature) + " at " + RuvazUzuzBoard::Where(s.position);
    }
    return out;
}

}  // namespace wbn
