/*
 * Checks the seeded random generator: repeatable sequences, range limits and rough evenness. The
 * generator is shared static state, so tests seed it before drawing values they compare.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "engine/Random.h"

using engine::Random;

namespace {

std::vector<int> Draw(std::uint64_t seed, int n) {
    // Reseeding on each call restarts the sequence, so two draws with one seed can be compared
    // whatever was drawn before.
    Random::Seed(seed);
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::Range(0, 1000));
    return out;
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    EXPECT_EQ(Draw(42, 20), Draw(42, 20));
    EXPECT_NE(Draw(42, 20), Draw(43, 20));
    Random::Seed(7);
    EXPECT_EQ(Random::seed(), 7u);
}

// Replays and the level bot depend on this exact sequence on every platform.
TEST(Random, SequenceIsOurOwnAndDoesNotDrift) {
    EXPECT_EQ(Draw(2024, 8), (std::vector<int>{518, 693, 441, 811, 463, 397, 312, 556}));
}

TEST(Random, IntRangeExcludesItsTopAndGivesMinForAnEmptyRange) {
    Random::Seed(1);
    std::map<int, int> seen;
    // Six values, -2 to 3, share 6000 draws, so about 1000 are expected for each.
    for (int i = 0; i < 6000; ++i) ++seen[Random::Range(-2, 4)];
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.begin()->first, -2);
    EXPECT_EQ(seen.rbegin()->first, 3);
    for (auto& [v, count] : seen) EXPECT_NEAR(count, 1000, 150) << v;

    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 2^32 - 1, which does not fit in an int; computing it in int
        // would overflow.
        int v = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(Random, FloatRangeIncludesBothEndsAndValueStaysBelowOne) {
    Random::Seed(3);
    for (int i = 0; i < 10000; ++i) {
        float f = Random::Range(0.1f, 0.3f);
        EXPECT_GE(f, 0.1f);
        EXPECT_LE(f, 0.3f);
        float v = Random::value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
    }
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
