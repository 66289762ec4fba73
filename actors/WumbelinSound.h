#pragma once
// The creature's voice moods. A member's name is the first part of the voice's
// resource name (WumbelinSoundController).
#include <array>

namespace wbn {

enum class WumbelinSound : int {
    Brave = 0,
    Excited = 1,
    Happy = 2,
    Hurray = 3,
    Mutter1 = 4,
    Mutter2 = 5,
    Nervous = 6,
    Ouch = 7,
    Relief = 8,
    Sad = 9,
    Scared = 10,
    Warning = 11,
    Worried = 12,
};

inline constexpr std::array<const char*, 13> kWumbelinSoundNames = {
    "Brave", "Excited", "Happy", "Hurray", "Mutter1", "Mutter2", "Nervous",
    "Ouch",  "Relief",  "Sad",   "Scared", "Warning", "Worried"};

}  // namespace wbn
