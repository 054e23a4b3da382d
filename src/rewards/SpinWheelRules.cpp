/*
 * Holds the wheel's prize table and the arithmetic behind the countdown, the turn and the payout,
 * with no state of its own. Time differences and the player's counters saturate, so extreme values
 * stop at a limit instead of overflowing.
 */
#include "rewards/SpinWheelRules.h"

#include <algorithm>
#include <charconv>

#include "data/Counters.h"
#include "engine/ClockText.h"

namespace game {

// The index is the segment: it sets both the resting angle (index times 45 degrees) and the prize
// paid, so the pictures and captions given to SpinWheel must keep this order.
const WheelPrize SpinWheelRules::kPrizes[kSegments] = {
    {WheelPrize::Kind::Gems, 3, "3 GEMS", "gem-stone"},
    {WheelPrize::Kind::Coins, 150, "150 COINS", "coin"},
    {WheelPrize::Kind::Supplies, 30, "30 SUPPLIES", "leafy-green"},
    {WheelPrize::Kind::Coins, 300, "300 COINS", "coin"},
    {WheelPrize::Kind::Gems, 5, "5 GEMS", "gem-stone"},
    {WheelPrize::Kind::Supplies, 10, "10 SUPPLIES", "leafy-green"},
    {WheelPrize::Kind::Coins, 500, "500 COINS", "coin"},
    {WheelPrize::Kind::Supplies, 50, "50 SUPPLIES", "leafy-green"},
};

int64_t SpinWheelRules::ParseStamp(std::string_view text, bool* ok) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool good = !text.empty() && ec == std::errc() && end == text.data() + text.size() && value >= 0;
    if (ok) *ok = good;
    return good ? value : 0;
}

// Whole seconds, rounded down: 1500 ms after a claim at 0 leaves 86398500 ms, so 86398. In the
// last second of the day this gives 0 while IsFreeSpinDue is still false.
int64_t SpinWheelRules::RemainingSeconds(int64_t nowMs, int64_t claimMs) {
    const int64_t left = DifferenceSaturating(SumSaturating(claimMs, kDayMs), nowMs) / 1000;
    return std::clamp<int64_t>(left, 0, kDaySeconds);
}

std::string SpinWheelRules::CountdownText(int64_t seconds) {
    return engine::ClockTextWithHours(std::max<int64_t>(seconds, 0));
}

// From 90 degrees to segment 3 in 2 turns: 45 * 3 + 720 - 90 = 765, and 90 + 765 = 855 is 135 past
// two whole turns.
float SpinWheelRules::TurnAngle(float startAngle, int segment, int turns) {
    return static_cast<float>(AnglePerItem() * segment + 360 * turns) - startAngle;
}

bool SpinWheelRules::ApplyPrize(Stats& stats, int segment) {
    if (segment < 0 || segment >= kSegments) return false;
    const WheelPrize& p = kPrizes[segment];
    switch (p.kind) {
        case WheelPrize::Kind::Gems:
            AddSaturating(stats.currentJems, p.amount);
            AddSaturating(stats.TotalJems, p.amount);
            break;
        case WheelPrize::Kind::Coins:
            AddSaturating(stats.currentCoins, p.amount);
            AddSaturating(stats.TotalCoins, p.amount);
            break;
        case WheelPrize::Kind::Supplies:
            AddSaturating(stats.currentSupplies, p.amount);  // no cap: the wheel may lift supplies past 100
            break;
    }
    return true;
}

}  // namespace game
