/*
 * Checks how wall-clock time is counted, in milliseconds of local time from 1 January of year 1,
 * from calendar dates, from Unix time with an offset, and from the running clock. The tests change
 * two pieces of process-wide state: the TZ variable, which a scoped object puts back, and the
 * clock's replaceable source and offset, which a reset clears. A test that reads the real clock
 * therefore resets it first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "platform/WallClock.h"
#include "support/Wasm.h"

using platform::WallClock;

namespace {

// Sets TZ for one test and puts the old value back.
class ScopedTz {
public:
    // The old value is copied before setenv, which may overwrite the text that getenv points to.
    explicit ScopedTz(const char* tz) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~ScopedTz() {
        if (old_.empty())
            ::unsetenv("TZ");
        else
            ::setenv("TZ", old_.c_str(), 1);
        ::tzset();
    }

private:
    std::string old_;
};

int64_t UnixNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

TEST(WallClock, KnownDatesMatchTheTicksOfYearOne) {
    // The count starts at zero, so 31 December of year 1 is 364 whole days: 364 * 86,400,000 =
    // 31,449,600,000.
    struct Case {
        int y, mo, d, h, mi, s, ms;
        int64_t expected;
    } cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0},
        {1, 12, 31, 0, 0, 0, 0, 31449600000},
        {1900, 3, 1, 0, 0, 0, 0, 59931705600000},  // 1900 is no leap year
        {1970, 1, 1, 0, 0, 0, 0, 62135596800000},
        {2000, 1, 1, 0, 0, 0, 0, 63082281600000},
        {2024, 2, 29, 12, 30, 15, 250, 63844806615250},
        {9999, 12, 31, 23, 59, 59, 999, 315537897599999},
    };
    for (auto& c : cases)
        EXPECT_EQ(WallClock::FromLocalDate(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms), c.expected)
            << c.y << "-" << c.mo;
    EXPECT_EQ(WallClock::kDaysFrom0001To1970 * WallClock::kMsPerDay, 62135596800000);
}

TEST(WallClock, UnixTimeTakesTheLocalOffset) {
    EXPECT_EQ(WallClock::FromUnixMs(0, 0), 62135596800000);
    EXPECT_EQ(WallClock::FromUnixMs(0, 5 * 3600 + 1800), 62135596800000 + 19800000);
    EXPECT_EQ(WallClock::FromUnixMs(946684800000, -8 * 3600), WallClock::FromLocalDate(1999, 12, 31, 16));
}

TEST(WallClock, NowIsLocalTime) {
    SZ_SKIP_UNDER_WASM("a C library that reads TZ");
    // POSIX TZ signs run west, so "IST-5:30" is 19,800 seconds ahead of UTC and "PST8" is 28,800
    // behind.
    struct Case {
        const char* tz;
        int64_t offsetSeconds;
    } cases[] = {{"UTC0", 0}, {"IST-5:30", 19800}, {"PST8", -28800}};
    WallClock::Reset();
    for (auto& c : cases) {
        ScopedTz tz(c.tz);
        int64_t expected = WallClock::FromUnixMs(UnixNowMs(), c.offsetSeconds);
        // The two clocks are read at different moments, hence the five seconds of slack.
        EXPECT_NEAR(double(WallClock::NowMs()), double(expected), 5000.0) << c.tz;
    }
}

TEST(WallClock, DaylightSavingTimeIsPartOfTheOffset) {
    SZ_SKIP_UNDER_WASM("a C library that reads TZ");
    ScopedTz tz("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(WallClock::UtcOffsetSeconds(1705276800), 3600);  // 15 January 2024
    EXPECT_EQ(WallClock::UtcOffsetSeconds(1719792000), 7200);  // 1 July 2024
}

TEST(WallClock, TestsCanFixShiftOrReplaceTheClock) {
    WallClock::SetFixed(63844806615250);
    EXPECT_EQ(WallClock::NowMs(), 63844806615250);
    EXPECT_EQ(WallClock::NowText(), "63844806615250");
    WallClock::SetOffset(3600000);
    EXPECT_EQ(WallClock::NowMs(), 63844810215250);
    int64_t t = 100;
    // A new source replaces the fixed time but keeps the offset set above.
    WallClock::SetSource([&t] { return t++; });
    EXPECT_EQ(WallClock::NowMs(), 100 + 3600000);
    EXPECT_EQ(WallClock::NowMs(), 101 + 3600000);
    // Must run before t goes out of scope, since the source holds a reference to it.
    WallClock::Reset();
    EXPECT_GT(WallClock::NowMs(), WallClock::FromLocalDate(2020, 1, 1));
}

}  // namespace
