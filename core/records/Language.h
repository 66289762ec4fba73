#pragma once
// The player's text language. Stored as its number; any value other than
// ENGLISH picks the Spanish texts, so a stored 7 still reads (as Spanish).
#include <cstdint>

namespace wbn {

enum class Language : std::int32_t {
    ENGLISH = 0,
    SPANISH = 1,
};

}  // namespace wbn
