#pragma once
// What rule draws are tested with: the party, 16 random creatures from a
// seed as practice mode draws them, whether a drawn trait is the party's, and
// a creature (or a picture) of four given traits.
#include <cstdint>
#include <memory>

#include "core/records/Wumbelin.h"
#include "platform/object/Random.h"
#include "puzzles/frame/PuzzleRecord.h"

namespace wbn::testing {

// A creature with these four traits (a picture, where -1 leaves a trait open).
inline std::shared_ptr<Wumbelin> WithTraits(int hair, int eyes, int nose, int feet) {
    auto w = std::make_shared<Wumbelin>();
    w->hair(hair);
    w->eyes(eyes);
    w->nose(nose);
    w->feet(feet);
    return w;
}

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
