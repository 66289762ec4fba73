#pragma once
// Journey or practice; stored in the player record as its number.
#include <cstdint>

namespace wbn {

enum class PuzzleMode : std::int32_t {
    JOURNEY = 0,
    PRACTICE = 1,
};

}  // namespace wbn
