/*
 * Checks both clock formats against one table of second counts, each row giving the text expected
 * with and without an hours field.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ClockText.h"

using namespace engine;

TEST(ClockText, MinutesAndSecondsAndWithHours) {
    struct Case {
        long long seconds;
        const char* clock;
        const char* withHours;
    };
    // Without hours the minutes run on past 59: 3600 gives 60:00 and 360000 gives 6000:00.
    const std::vector<Case> cases = {
        {0, "00:00", "00:00:00"},       {9, "00:09", "00:00:09"},         {61, "01:01", "00:01:01"},
        {3599, "59:59", "00:59:59"},    {3600, "60:00", "01:00:00"},      {6000, "100:00", "01:40:00"},
        {86400, "1440:00", "24:00:00"}, {360000, "6000:00", "100:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(ClockText(c.seconds), c.clock);
        EXPECT_EQ(ClockTextWithHours(c.seconds), c.withHours);
    }
}
