#pragma once
// The hidden rule of the cave trolls, drawn from the party: which troll of
// each pair is the allergic one (its gatekeeper's Controller flag) and the
// (attribute, trait) criteria both trolls of a pair share. Within a pair one
// troll lets through a creature with at least one of the pair's traits, the
// other (allergic) one a creature with none of them.
//
// Draws come from the engine's generator in a fixed order: the horizontal
// Controller (1: right, 0: left), the vertical one (1: lower, 0: upper), then
// by level:
// - Level 0: attribute a, a party member for its trait -> first (left and
//   right). The vertical troll that is not allergic turns everybody away, so
//   only the two paths through the allergic vertical troll can be passed.
// - Level 1: first as at level 0; attribute b != a and a member -> second
//   (upper and lower).
// - Level 2: first as at level 0, then second = (a, another trait of a that
//   the party has, by its frequency); b != a and a member -> third, then
//   fourth = (b, another trait of b). First and second go left and right,
//   third and fourth up and down. A party with only one trait of an attribute
//   repeats the criterion.
// - Level 3: four different attributes a, b, c, d (d the one left), then a
//   member for each trait in that order: (a, b) left and right, (c, d) up and
//   down.
// An empty party draws no criterion and no RejectAll (and logs why).
#include <optional>
#include <string>
#include <vector>

#include "core/records/Wumbelin.h"
#include "puzzles/frame/Gatekeeper.h"
#include "puzzles/frame/PuzzleRecord.h"

namespace wbn {

struct RizudEzerAriraRule {
    int level = 0;                   // the level drawn for (0 to 3)
    bool rightIsController = false;  // else the left troll is
    bool lowerIsController = false;  // else the upper troll is
    bool upperRejectsAll = false;
    bool lowerRejectsAll = false;
    // Drawn in this order; at level 1 the second is the vertical pair's, at levels 2 and 3 the
    // horizontal pair's. None where the level (or an empty party) draws none.
    std::optional<WumbelinAttribute> first, second, third, fourth;

    // The criteria of each pair, in the order they were drawn.
    std::vector<WumbelinAttribute> HorizontalCriteria() const;
    std::vector<WumbelinAttribute> VerticalCriteria() const;
    // Adds the flags and criteria to the four (fresh) gatekeepers.
    void Apply(Gatekeeper& left, Gatekeeper& right, Gatekeeper& upper, Gatekeeper& lower) const;
    // The developer overlay's text: "Left troll rejects: " (or "Right ...") with the horizontal
    // criteria, then the vertical troll's line, each criterion on a line of its own.
    std::string Describe() const;
    // The solution entries of the start record ("Data1", ...): "TROLL1_HAIR3", "TROLL3_ALL", ...
    std::vector<std::string> StartData() const;

    static RizudEzerAriraRule Draw(const PartyRecords& party, int level);
    // A trait of the attribute picked from the party by frequency, leaving out ignoreTrait;
    // ignoreTrait itself when no other trait is found (or ignoreTrait is -1).
    static int GetRandomWumbelinTrait(const PartyRecords& party, WumbelinAttributes attribute, int ignoreTrait);
};

}  // namespace wbn
