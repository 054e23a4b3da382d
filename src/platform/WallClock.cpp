/*
 * Supplies two clocks from one locked state: a local wall clock that can be fixed, replaced or
 * shifted, and a real-time clock paired with an id of the boot it counts from. Each read picks its
 * source in a set order under the lock and falls back on the system. Replacement functions are
 * copied out and called after the lock is released.
 */
#include "platform/WallClock.h"

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <mutex>
#include <optional>

#include "platform/Counters.h"

namespace platform {
namespace {

// Guarded by mu. For the wall clock, fixed wins over source and source over the system; for real
// time, real wins over fixed. realBoot has a meaning only while real is set.
struct State {
    std::mutex mu;
    std::optional<int64_t> fixed;
    std::function<int64_t()> source;
    int64_t offset = 0;
    std::function<int64_t()> real;
    std::string realBoot;
};

std::string SystemBootId() {
    // Kept for the whole run: the fallback id contains the current steady time, so building it
    // again would give another id and orphan the stamps made earlier in the run.
    static const std::string id = [] {
        std::ifstream in("/proc/sys/kernel/random/boot_id");
        std::string s;
        std::getline(in, s);
        if (!s.empty()) return s;
        // No id of the machine's start: this run is its own, and only real time within it counts.
        return "run-" + std::to_string(::getpid()) + "-" +
               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    }();
    return id;
}

State& S() {
    static State s;
    return s;
}

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar (H. Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day falls at the end of its year and shifts no later
    // month.
    y -= m <= 2;
    // Rounds down for negative years too: -1 becomes -400 / 400 = -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01: y is 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 -
    // 719468 = 0.
    return era * 146097 + int64_t(doe) - 719468;
}

int64_t SystemNowMs() {
    using namespace std::chrono;
    int64_t unixMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // Rounds down before 1970 as well: -1 ms belongs to second -1, not to second 0.
    int64_t secs = unixMs >= 0 ? unixMs / 1000 : (unixMs - 999) / 1000;
    return WallClock::FromUnixMs(unixMs, WallClock::UtcOffsetSeconds(secs));
}

}  // namespace

int64_t WallClock::NowMs() {
    std::function<int64_t()> source;
    int64_t offset;
    {
        std::lock_guard lock(S().mu);
        offset = S().offset;
        if (S().fixed) return SumSaturating(*S().fixed, offset);
        source = S().source;
    }
    // Called outside the lock, because a source that itself asks WallClock would otherwise block
    // on the same mutex.
    return SumSaturating(source ? source() : SystemNowMs(), offset);
}

std::string WallClock::NowText() { return std::to_string(NowMs()); }

void WallClock::SetFixed(int64_t ms) {
    std::lock_guard lock(S().mu);
    S().fixed = ms;
}

void WallClock::SetSource(std::function<int64_t()> source) {
    std::lock_guard lock(S().mu);
    // A fixed time left in place would hide the new source, since NowMs looks at it first.
    S().fixed.reset();
    S().source = std::move(source);
}

void WallClock::SetOffset(int64_t ms) {
    std::lock_guard lock(S().mu);
    S().offset = ms;
}

void WallClock::Reset() {
    std::lock_guard lock(S().mu);
    S().fixed.reset();
    S().source = nullptr;
    S().offset = 0;
    S().real = nullptr;
    S().realBoot.clear();
}

int64_t WallClock::RealMs() {
    std::function<int64_t()> real;
    {
        std::lock_guard lock(S().mu);
        // The offset is left out on purpose of the rule above: shifting the wall clock must not
        // move real time.
        if (!S().real && S().fixed) return *S().fixed;
        real = S().real;
    }
    if (real) return real();
    timespec ts{};
    // Where the boot-time clock is refused, the monotonic clock stands in; on Linux that one does
    // not count suspend.
    if (::clock_gettime(CLOCK_BOOTTIME, &ts) != 0) ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Chooses in the same order as RealMs, so that the id names the clock the milliseconds came from.
std::string WallClock::BootId() {
    {
        std::lock_guard lock(S().mu);
        if (S().real) return S().realBoot;
        if (S().fixed) return "fixed";
    }
    return SystemBootId();
}

void WallClock::SetReal(std::function<int64_t()> source, std::string bootId) {
    std::lock_guard lock(S().mu);
    S().real = std::move(source);
    S().realBoot = std::move(bootId);
}

int64_t WallClock::FromUnixMs(int64_t unixMs, int64_t utcOffsetSeconds) {
    // Unix time 0 at an offset of 3600 s gives 3600000 + 719162 * 86400000 = 62135600400000.
    return unixMs + utcOffsetSeconds * 1000 + kDaysFrom0001To1970 * kMsPerDay;
}

int64_t WallClock::FromLocalDate(int year, int month, int day, int hour, int minute, int second, int ms) {
    int64_t days = DaysFromCivil(year, unsigned(month), unsigned(day)) + kDaysFrom0001To1970;
    return days * kMsPerDay + ((int64_t(hour) * 60 + minute) * 60 + second) * 1000 + ms;
}

int64_t WallClock::UtcOffsetSeconds(int64_t unixSeconds) {
    std::time_t t = std::time_t(unixSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

}  // namespace platform
