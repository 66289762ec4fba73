#pragma once
// The hidden rule of the bridges: one to three (attribute, trait) criteria
// drawn from the party, shared by both stone faces, and which face is allergic
// to them. Every criterion's trait is carried by a party member, so the plain
// face always admits someone and the allergic face always turns someone away.
//
// Draws come from the engine's generator in a fixed order: the allergic face,
// then per criterion a party member and (but at level 1) an attribute.
// - Level 0: one criterion.
// - Level 1: two traits of one attribute, never the same trait twice.
// - Level 2: two criteria of different attributes.
// - Level 3: three criteria of three different attributes.
// An empty party draws no criterion (and logs why).
#include <optional>
#include <string>
#include <vector>

#include "core/records/Wumbelin.h"
#include "puzzles/frame/PuzzleRecord.h"

namespace wbn {

struct ZodidivoZavidiRule {
    bool upperAllergic = false;
    std::optional<WumbelinAttribute> first, second, third;

    // The drawn criteria in order.
    std::vector<WumbelinAttribute> Criteria() const;
    // "Upper bridge is allergic to:" (or "Lower ...") and each criterion on a line of its own.
    std::string Describe() const;
    // "Data1" to "Data9" of the puzzle's start record.
    std::vector<std::string> StartData() const;

    static ZodidivoZavidiRule Draw(const PartyRecords& party, int level);
};

}  // namespace wbn
