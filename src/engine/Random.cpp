/*
 * Keeps one generator for the whole process and turns its 64-bit outputs into ints and floats.
 * Seeding replaces the entire state, so the same seed followed by the same calls gives the same
 * results. Adding, removing or reordering a draw changes what later callers get.
 */
#include "engine/Random.h"

namespace engine {
namespace {
// xoshiro256** with a splitmix64 seeding: the same sequence on every compiler and library.
struct Generator {
    std::uint64_t seed = 0;
    std::uint64_t s[4] = {};
};

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Generator MakeGenerator(std::uint64_t seed) {
    Generator g;
    g.seed = seed;
    std::uint64_t x = seed;
    for (auto& word : g.s) word = SplitMix(x);
    return g;
}

// Seeded with 0 on first use, so draws made before Seed are repeatable too.
Generator& generator() {
    static Generator g = MakeGenerator(0);
    return g;
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t Next() {
    auto& s = generator().s;
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

// Uniform in [0, span) without modulo bias.
std::uint64_t Below(std::uint64_t span) {
    // This is 2^64 mod span. For span 10 it is 6: the draws 0 to 5 are thrown away, and the count
    // of those left divides evenly by 10. A span of 0 would divide by zero; Range returns before
    // that.
    const std::uint64_t threshold = (0 - span) % span;
    for (;;) {
        std::uint64_t r = Next();
        if (r >= threshold) return r % span;
    }
}
}  // namespace

void Random::Seed(std::uint64_t seed) { generator() = MakeGenerator(seed); }

std::uint64_t Random::seed() { return generator().seed; }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, because the distance between two ints can exceed an int. The early return
    // above uses up no draw.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    // 24 bits over [0, 2^24 - 1] so both ends can come up.
    const float u = static_cast<float>(Next() >> 40) / 16777215.0f;
    const float v = minInclusive + (maxInclusive - minInclusive) * u;
    if (maxInclusive <= minInclusive) return v;
    return v > maxInclusive ? maxInclusive : v;  // rounding may step past the top
}

// A float holds 24 bits exactly, so the largest result is 16777215/16777216, still below 1.
float Random::value() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }

}  // namespace engine
