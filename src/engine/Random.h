#pragma once
#include <cstdint>

namespace engine {

// The one seeded generator of the game. Range(min, maxExclusive) as the game's rules use it.
class Random {
public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t seed();
    static int Range(int minInclusive, int maxExclusive);  // maxExclusive <= min gives min
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1)
};

}  // namespace engine
