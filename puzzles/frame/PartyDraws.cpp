/*
 * Supplies the two building blocks of a rule draw; the null that an empty party yields can go
 * straight into CriterionOf.
 */
#include "puzzles/frame/PartyDraws.h"

#include "platform/object/Random.h"

namespace wbn {

const Wumbelin* SelectRandomWumbelin(const PartyRecords& party) {
    if (party.empty()) return nullptr;
    // The pointer is borrowed from the party's entry and gives the caller no ownership.
    return party[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(party.size())))].get();
}

WumbelinAttribute CriterionOf(const Wumbelin* member, WumbelinAttributes attribute) {
    return WumbelinAttribute(attribute, member ? member->GetTraitValue(attribute) : -1);
}

}  // namespace wbn
