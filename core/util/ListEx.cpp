#include "core/util/ListEx.h"

namespace wbn {

platform::RandomGenerator& ListEx::rnd() {
    static platform::RandomGenerator generator;  // clock-seeded on first use
    return generator;
}

}  // namespace wbn
