#pragma once
// The hidden rule of Zeru'r Aved's floor, apart from any scene: one or two
// rows, each an attribute and an order of its five traits; which tiles each
// creature owns; what the hieroglyph spots reveal of the orders; and the texts
// the research records and the developer overlay carry.
//
// Contracts:
// - Draw: one row at levels 0 and 1, two at levels 2 and 3. The rows' attributes
//   are the first elements of a shuffle of HAIR, EYES, NOSE, FEET; at level 0 on
//   the first visit (total visits at most 1) the one row is NOSE and nothing is
//   shuffled for it. Each row's order is a fresh shuffle of the traits 0..4:
//   orders[r][p] is the trait at position p. All draws come from ListEx's
//   generator, in that order.
// - AssignTiles: the creatures, taken in the intro group's slot order, are grouped
//   by their (top row position, bottom row position); the groups take runs of
//   tiles from 0 upward, ordered by the top position and then by the bottom one.
//   Every member of a group owns the whole run of its group, so the runs of n
//   creatures split the tiles 0..n-1 with no tile left over or shared.
// - Revealed: level 0 shows row 0 whole; level 1 hides three random positions of
//   row 0; level 2 hides three of each row; level 3 gives no row any value (-1 is
//   hidden). The rule's own orders are never changed.
// - A trait outside 0..4 (a record that is not complete) counts as position 0,
//   with an error in the log, so that such a creature still owns tiles.
#include <string>
#include <vector>

#include "core/records/Wumbelin.h"

namespace wbn {

struct ZerurAvedRule {
    static constexpr int TRAITS = 5;
    static constexpr int HIDDEN = -1;
    static constexpr int HIDDEN_PER_ROW = 3;

    std::vector<WumbelinAttributes> bodyParts;  // per row, top row first
    std::vector<std::vector<int>> orders;       // per row: the trait at each position

    int Rows() const { return static_cast<int>(bodyParts.size()); }
    // The position of a creature's trait in a row's order (see the contracts for a bad trait).
    int PositionOf(int row, const Wumbelin& w) const;

    // "NOSE_42513": the attribute's name, "_", and the traits + 1 from the last position to the first.
    std::string SolutionText(int row) const;
    // "Data1" (and "Data2") of the start record: one solution text per row.
    std::vector<std::string> StartData() const { return SolutionTexts(); }
    std::vector<std::string> SolutionTexts() const;
    // The developer overlay's lines: per row its header ("Upper Hieroglyph Row: NOSE", "Lower ..."),
    // the trait names from the last position to the first joined by " | ", and two empty lines.
    std::vector<std::string> DebugLines() const;

    // What each row's spots show at a level: per row five trait values, -1 where hidden; a row
    // the level hides whole has five -1.
    std::vector<std::vector<int>> Revealed(int level) const;

    // For each creature (in the order given, none skipped) the tiles it owns, in ascending order.
    std::vector<std::vector<int>> AssignTiles(const std::vector<const Wumbelin*>& creatures) const;
    // The attributes, top row first, in which two creatures' traits differ.
    std::vector<WumbelinAttributes> Differences(const Wumbelin& a, const Wumbelin& b) const;

    static int RowsForLevel(int level) { return level >= 2 ? 2 : 1; }
    static ZerurAvedRule Draw(int level, int totalVisits);
};

// Overwrites replaceCount entries of the list, at positions drawn by shuffling 0..count-1 with
// ListEx's generator and taking the first replaceCount of them, with replaceValue (all of them
// when replaceCount is at least the count).
void ReplaceRandomItemsWith(std::vector<int>& list, int replaceCount, int replaceValue);

// The research text for a wrong tile: "Mismatch" + "_" + name + "_ONLY" for one differing row
// attribute, "Mismatch" + "_A" + "_AND_B" for two, "Mismatch" for none.
std::string MismatchText(const std::vector<WumbelinAttributes>& differences);

// The tiles of `tiles`, in list order, that `occupied` reports free.
template <typename Occupied>
std::vector<int> FreeTiles(const std::vector<int>& tiles, Occupied occupied) {
    std::vector<int> free;
    for (int t : tiles)
        if (!occupied(t)) free.push_back(t);
    return free;
}

}  // namespace wbn
