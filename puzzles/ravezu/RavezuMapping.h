#pragma once
// The hidden mapping of a Ravezu visit: how a Wumbelin's four traits become
// its durur's. It is drawn once per visit from the puzzle's own generator:
//
// - Value tables (attribOutput): the hair table is a derangement of 0..4, and
//   each later table (eyes, nose, feet) a derangement of the one before it, so
//   those may map a trait to its own value.
// - Routing (traitOutput): Wumbelin attribute i drives durur attribute
//   traitOutput[i]. With traitsToSwap 0 (levels 0 and 1) every attribute drives
//   its own; from 3 on (levels 2 and 3) the four form one random cycle, so none
//   drives its own.
// - Noise: one durur attribute, drawn at every level; with traitsToSwap above 4
//   (level 3) every durur gets a random trait there, which then tells nothing
//   about its Wumbelin.
//
// The texts: mappingStrings (indexed by durur attribute) for the start record,
// "DURUR_<durur attribute>_WUMBELIN_<Wumbelin attribute>_<five digits>", and a
// readable listing of the whole mapping for the developer overlay.
//
// Every draw comes from the generator handed in, in the order above, so one
// seed repeats a visit.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Random.h"
#include "puzzles/frame/PuzzleRecord.h"
#include "puzzles/ravezu/Durur.h"

namespace wbn {

struct RavezuMapping {
    static constexpr int kAttributes = 4;
    static constexpr int kTraits = 5;

    std::array<int, kAttributes> traitOutput{0, 1, 2, 3};
    std::array<std::array<int, kTraits>, kAttributes> attribOutput{};
    int noiseAttribute = -1;
    int traitsToSwap = 0;
    std::vector<std::string> mappingStrings = std::vector<std::string>(kAttributes);
    std::string attributeMap;

    // Does the durur attribute carry only noise (at level 3)?
    bool IsNoise(int dururAttribute) const { return traitsToSwap >= 5 && dururAttribute == noiseAttribute; }
    // The durur of a Wumbelin as the mapping makes it, before any noise; id -1.
    std::shared_ptr<Durur> MakeDurur(const Wumbelin& w) const;
};

// Shuffles the array in place until no position keeps the value it came in with, and returns it.
std::vector<int> GetUniqueRandomIntArray(std::vector<int>& array, platform::RandomGenerator& rand);

// The value tables and the routing of a visit.
RavezuMapping DrawRavezuMapping(int traitsToSwap, platform::RandomGenerator& rand);

// One durur per party member in party order, then the noise (drawn at every level, applied above 4).
std::vector<std::shared_ptr<Durur>> MakeRavezu(RavezuMapping& mapping, const PartyRecords& wbns,
                                               platform::RandomGenerator& rand);

// Fills mappingStrings and attributeMap from the drawn mapping.
void WriteMappingTexts(RavezuMapping& mapping);

}  // namespace wbn
