#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/Counters.h"
#include "data/GameData.h"

namespace game {

// What a segment of the daily wheel pays.
struct WheelPrize {
    enum class Kind { Gems, Coins, Supplies } kind;
    int amount;
    const char* caption;
    const char* icon;  // picture of the bundled emoji set
};

// The rules of the daily wheel that do not need a scene: the prize table, the 24 h free spin and
// its countdown, and the turn onto a segment.
struct SpinWheelRules {
    static constexpr int kSegments = 8;
    static constexpr int64_t kDayMs = 86400000;
    static constexpr int64_t kDaySeconds = 86400;
    static const WheelPrize kPrizes[kSegments];

    // The stored claim time; text that is not a whole number reads as 0 (logged by the caller).
    static int64_t ParseStamp(std::string_view text, bool* ok = nullptr);
    // A free spin is due 24 h or more after the last claim.
    static bool IsFreeSpinDue(int64_t nowMs, int64_t claimMs) {
        return DifferenceSaturating(nowMs, claimMs) >= kDayMs;
    }
    // Seconds until the next free spin, kept within 0..24 h so that a clock set back or forward can
    // neither show a negative countdown nor one longer than a day.
    static int64_t RemainingSeconds(int64_t nowMs, int64_t claimMs);
    // "hh:mm:ss"
    static std::string CountdownText(int64_t seconds);
    // The turn that brings a wheel standing at `startAngle` to rest on `segment` after `turns`
    // whole turns.
    static float TurnAngle(float startAngle, int segment, int turns);
    static int AnglePerItem() { return 360 / kSegments; }
    // Adds the prize of `segment` to the stats; false (nothing added) for a segment outside the table.
    static bool ApplyPrize(Stats& stats, int segment);
};

}  // namespace game
