#pragma once
// Random numbers. Integer ranges exclude the upper bound, float ranges
// include both ends. `Random` is the engine's shared generator; a
// `RandomGenerator` is a value that owns its own sequence.
#include <cstdint>
#include <random>

namespace wbn::platform {

class RandomGenerator {
public:
    RandomGenerator();  // seeded from the clock
    explicit RandomGenerator(std::uint32_t seed) { Seed(seed); }

    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    // [min, max); returns min when max <= min.
    int Range(int min, int max);
    // [min, max], both ends included.
    float Range(float min, float max);
    // [0, 1]
    float Value();
    std::uint32_t Next() { return static_cast<std::uint32_t>(engine_()); }

private:
    std::mt19937 engine_;
};

class Random {
public:
    static void InitState(std::uint32_t seed);
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();
    static RandomGenerator& Shared();
};

}  // namespace wbn::platform
