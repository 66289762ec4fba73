#pragma once
// One seed for every random draw of the game: the engine's shared generator and the lists' own.
// A normal start draws it from the operating system's entropy, so every launch plays new draws;
// a developer's start may give it, so a run repeats exactly. The seed is returned so that the
// start can log it and a session can be replayed.
#include <cstdint>
#include <optional>

namespace wbn {

std::uint32_t SeedRandomDraws(std::optional<std::uint32_t> seed = std::nullopt);

}  // namespace wbn
