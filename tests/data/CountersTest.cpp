/*
 * Checks that adding to a counter stops at the limits of its type, and that the returned value and
 * the stored counter agree.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "data/Counters.h"

namespace game {
namespace {

TEST(AddSaturating, StopsAtTheLimitsInsteadOfWrapping) {
    struct Case {
        int start, add, expected;
    };
    const Case cases[] = {
        {5, 3, 8},
        {INT_MAX, 36, INT_MAX},  // a won level on a full balance
        {INT_MAX - 1, 1, INT_MAX},
        {INT_MAX, 0, INT_MAX},
        {INT_MAX, -1, INT_MAX - 1},
        {10, -10, 0},
        {INT_MIN + 5, -10, INT_MIN},  // supplies taken from an edited save
        {INT_MIN, INT_MAX, -1},
        {-20, 5, -15},
    };
    for (const Case& c : cases) {
        int counter = c.start;
        EXPECT_EQ(AddSaturating(counter, c.add), c.expected) << c.start << " + " << c.add;
        EXPECT_EQ(counter, c.expected);
    }
}

TEST(AddSaturating, AWiderAmountIsClampedToTheCountersType) {
    int counter = 0;
    // Cut down to an int first, 2^40 would become 0. The second call starts from INT_MAX, so
    // clamping the amount before adding would give -1 instead of INT_MIN.
    EXPECT_EQ(AddSaturating(counter, int64_t{1} << 40), INT_MAX);
    EXPECT_EQ(AddSaturating(counter, -(int64_t{1} << 41)), INT_MIN);
}

}  // namespace
}  // namespace game
