#pragma once
#include <cstdint>
#include <string_view>

namespace platform {

// The time stamps of the game's timers (free spin, supplies), in the preferences: the wall-clock
// stamp under the timer's key, as it always was, and under key + "Real" the real time of the same
// moment with the id of the machine's start.
//
// One rule for every timer: the time since a stamp is real time whenever the stamp was made since
// the machine started, so moving the wall clock in any way, while the game runs or while it is
// closed, gives nothing and takes nothing. Only across a restart of the machine is the wall clock all
// there is; a stamp then found ahead of the clock (the clock was set back, or was ahead when it
// stamped) counts from now, so a timer is never locked for longer than one interval.
class TimerStamps {
public:
    static void StampNow(std::string_view key);
    // Milliseconds since the stamp under `key`, never below 0; a missing stamp is the year 1.
    static int64_t ElapsedMs(std::string_view key);
    // The wall-clock stamp under `key`; 0 when missing or not a number.
    static int64_t WallStamp(std::string_view key, bool* ok = nullptr);
};

}  // namespace platform
