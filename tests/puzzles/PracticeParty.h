#pragma once
// What rule draws are tested with: the party, 16 random creatures from a
// seed as practice mode draws them, and whether a drawn trait is the party's.
#include <cstdint>
#include <memory>

#include "core/records/Wumbelin.h"
#include "platform/object/Random.h"
#include "puzzles/frame/PuzzleRecord.h"

namespace wbn::testing {

inline PartyRecords PracticeParty(std::uint32_t seed) {
    platform::Random::InitState(seed);
    PartyRecords party;
    for (auto& w : Wumbelin::GenerateRandomSetFreeplay(16)) party.push_back(std::make_shared<Wumbelin>(w));
    return party;
}

// Does some member have the criterion's trait?
inline bool SomeoneCarries(const PartyRecords& party, const WumbelinAttribute& c) {
    for (const auto& w : party)
        if (w->GetTraitValue(c.AttributeID()) == c.TraitID()) return true;
    return false;
}

}  // namespace wbn::testing
