#include "core/util/RandomSeed.h"

#include <chrono>
#include <random>

#include "core/util/ListEx.h"
#include "platform/object/Random.h"

namespace wbn {

namespace {

std::uint32_t EntropySeed() {
    try {
        std::random_device device;
        return device();
    } catch (...) {
        // No entropy source: the clock still differs from launch to launch.
        return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
}

}  // namespace

std::uint32_t SeedRandomDraws(std::optional<std::uint32_t> seed) {
    const std::uint32_t s = seed ? *seed : EntropySeed();
    platform::Random::InitState(s);
    ListEx::Seed(s);
    return s;
}

}  // namespace wbn
