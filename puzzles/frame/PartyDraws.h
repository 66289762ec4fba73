#pragma once
// Random picks from a puzzle's party that the rule draws share: a member at a
// uniform index of the engine's generator (members may be drawn more than
// once), and a criterion from a member's trait.
#include "core/records/Wumbelin.h"
#include "puzzles/frame/PuzzleRecord.h"

namespace wbn {

// None for an empty party (and nothing is drawn).
const Wumbelin* SelectRandomWumbelin(const PartyRecords& party);
// (attribute, the member's trait of it); trait -1 without a member.
WumbelinAttribute CriterionOf(const Wumbelin* member, WumbelinAttributes attribute);

}  // namespace wbn
