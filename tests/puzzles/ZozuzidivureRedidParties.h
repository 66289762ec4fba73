#pragma once
// Parties the Zozuzidivure Redid rule and solver tests draw from: creatures by their four traits, look-alike
// pairs, all-different parties and seeded practice parties, as pool creatures.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/records/Wumbelin.h"
#include "platform/object/Random.h"
#include "puzzles/zozuzidivure_redid/WumbelinAttributePool.h"
#include "tests/puzzles/PracticeParty.h"

namespace wbn::testing {

inline std::shared_ptr<Wumbelin> Creature(int hair, int eyes, int nose, int feet) {
    return WithTraits(hair, eyes, nose, feet);
}

// From the research log's four digits ("1111" is trait 0 everywhere).
inline std::shared_ptr<Wumbelin> Creature(const std::string& digits) {
    return Creature(digits[0] - '1', digits[1] - '1', digits[2] - '1', digits[3] - '1');
}

inline PoolCreatures Party(const std::vector<std::string>& codes) {
    PoolCreatures out;
    for (const auto& c : codes) out.push_back(Creature(c));
    return out;
}

// `count` copies of one look (distinct records).
inline PoolCreatures Identical(int count, const std::string& code = "2345") {
    PoolCreatures out;
    for (int i = 0; i < count; ++i) out.push_back(Creature(code));
    return out;
}

// `count` creatures that differ from each other in every attribute (count <= 5), then repeating.
inline PoolCreatures AllDifferent(int count) {
    PoolCreatures out;
    for (int i = 0; i < count; ++i) out.push_back(Creature(i % 5, (i + 1) % 5, (i + 2) % 5, (i + 3) % 5));
    return out;
}

// `count` random distinct looks from a seed, as practice mode draws them.
inline PoolCreatures SeededParty(std::uint32_t seed, int count) {
    platform::Random::InitState(seed);
    PoolCreatures out;
    for (auto& w : Wumbelin::GenerateRandomSetFreeplay(count)) out.push_back(std::make_shared<Wumbelin>(w));
    return out;
}

}  // namespace wbn::testing
