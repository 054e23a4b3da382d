#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// Wall-clock time stamps as the game stores them: milliseconds since 1 January of year 1, 00:00,
// local time (100-ns ticks divided by 10000). Tests fix or shift the clock. Thread-safe.
class WallClock {
public:
    static int64_t NowMs();
    static std::string NowText();  // NowMs() as decimal text

    static void SetFixed(int64_t ms);                        // the clock stands at ms
    static void SetSource(std::function<int64_t()> source);  // the clock asks this function
    static void SetOffset(int64_t ms);                       // added to whatever the clock reads
    static void Reset();                                     // back to the system clock, no offset

    // Real time, which moving the wall clock does not move: ms since the machine started (suspend
    // included), and an id of that start. A fixed wall clock (tests, recordings) is its own real
    // time under the id "fixed"; SetReal puts another source in place (the runner's own time).
    static int64_t RealMs();
    static std::string BootId();
    static void SetReal(std::function<int64_t()> source, std::string bootId);

    // The stamp of a Unix time (ms since 1970-01-01 UTC) at a UTC offset of `utcOffsetSeconds`.
    static int64_t FromUnixMs(int64_t unixMs, int64_t utcOffsetSeconds);
    // The stamp of a local date and time (proleptic Gregorian calendar, month and day from 1).
    static int64_t FromLocalDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                 int ms = 0);
    // The local UTC offset in seconds at a Unix time, daylight saving included.
    static int64_t UtcOffsetSeconds(int64_t unixSeconds);

    static constexpr int64_t kDaysFrom0001To1970 = 719162;
    static constexpr int64_t kMsPerDay = 86400000;
};

}  // namespace platform
