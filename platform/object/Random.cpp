/*
 * Turns the 32-bit draws of a Mersenne Twister into integer and float ranges. The static calls
 * share one generator, built on first use with a fixed seed, so the same calls give the same
 * numbers in each run until InitState reseeds it.
 */
#include "platform/object/Random.h"

#include <chrono>

namespace wbn::platform {

RandomGenerator::RandomGenerator() {
    Seed(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since max - min can overflow an int. With span 10, limit is 4294967290 and
    // the top 6 draws are redrawn.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t(1) << 32) - ((std::uint64_t(1) << 32) % span);
    std::uint64_t r;
    do {
        r = Next();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float RandomGenerator::Value() { return static_cast<float>(static_cast<double>(Next()) / 4294967295.0); }

float RandomGenerator::Range(float min, float max) { return min + (max - min) * Value(); }

RandomGenerator& Random::Shared() {
    static RandomGenerator g(0x5eed1234u);
    return g;
}
void Random::InitState(std::uint32_t seed) { Shared().Seed(seed); }
int Random::Range(int min, int max) { return Shared().Range(min, max); }
float Random::Range(float min, float max) { return Shared().Range(min, max); }
float Random::value() { return Shared().Value(); }

}  // namespace wbn::platform
