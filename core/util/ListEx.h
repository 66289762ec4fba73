#pragma once
// List shuffling and random picks. These draw from a generator of their own,
// apart from the engine's shared one, made with a clock seed on first use;
// tests seed it to get repeatable orders.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/object/Random.h"

namespace wbn {

class ListEx {
public:
    // The generator every ListEx call shares.
    static platform::RandomGenerator& rnd();
    static void Seed(std::uint32_t seed) { rnd().Seed(seed); }

    // Fisher-Yates from the end; a list of 0 or 1 elements draws nothing.
    template <typename T>
    static void Randomize(std::vector<T>& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = rnd().Range(0, n);
            --n;
            using std::swap;
            swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }

    // An element at a uniform index; the element type's default (0, the member numbered 0,
    // none) for an empty list.
    template <typename T>
    static T GetRandomElement(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[static_cast<std::size_t>(rnd().Range(0, static_cast<int>(list.size())))];
    }
};

}  // namespace wbn
