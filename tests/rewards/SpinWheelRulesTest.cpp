// The wheel's rules on their own: when the free spin is due, the countdown, the turn and the prizes.
#include <gtest/gtest.h>

#include "rewards/SpinWheelRules.h"

namespace {

using game::SpinWheelRules;

constexpr int64_t kClaim = 63844806615250;  // some day at 10:00
constexpr int64_t kDay = SpinWheelRules::kDayMs;

TEST(SpinWheelRules, FreeSpinIsDueAfterExactlyADay) {
    struct Case {
        int64_t now;
        bool due;
    } cases[] = {
        {kClaim + kDay, true},       // exactly 24 h
        {kClaim + kDay - 1, false},  // 1 ms short
        {kClaim + 5 * kDay, true},   // days later: due, and only one spin is given per claim
        {kClaim - 3 * kDay, false},  // the clock set back
        {0 + kDay, true},            // first visit: nothing stored reads as 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpinWheelRules::IsFreeSpinDue(c.now, c.now == kDay ? 0 : kClaim), c.due) << c.now - kClaim;
}

TEST(SpinWheelRules, CountdownStaysWithinADay) {
    struct Case {
        int64_t now;
        int64_t seconds;
        const char* text;
    } cases[] = {
        {kClaim + 1000, 86399, "23:59:59"},  // a second after a 10:00 claim
        {kClaim + kDay, 0, "00:00:00"},          {kClaim + 3 * kDay, 0, "00:00:00"},  // never negative
        {kClaim - 2 * kDay, 86400, "24:00:00"},  // clock set back: never longer than a day
        {kClaim + kDay - 61500, 61, "00:01:01"},
    };
    for (const Case& c : cases) {
        const int64_t left = SpinWheelRules::RemainingSeconds(c.now, kClaim);
        EXPECT_EQ(left, c.seconds);
        EXPECT_EQ(SpinWheelRules::CountdownText(left), c.text);
    }
}

TEST(SpinWheelRules, StoredTimeThatIsNotANumberReadsAsZero) {
    struct Case {
        const char* text;
        int64_t ms;
        bool ok;
    } cases[] = {{"63844806615250", 63844806615250, true},
                 {"0", 0, true},
                 {"", 0, false},
                 {"12abc", 0, false},
                 {"-5", 0, false},
                 {"99999999999999999999999", 0, false}};
    for (const Case& c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(SpinWheelRules::ParseStamp(c.text, &ok), c.ms) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST(SpinWheelRules, TurnLandsOnTheSegmentAfterWholeTurns) {
    // Resting at 300°, segment 1 with 3 turns: 45 + 1080 - 300 = 825°, at rest on 1125° (45° mod 360).
    EXPECT_FLOAT_EQ(SpinWheelRules::TurnAngle(300, 1, 3), 825);
    EXPECT_FLOAT_EQ(300 + SpinWheelRules::TurnAngle(300, 1, 3), 1125);
    EXPECT_FLOAT_EQ(SpinWheelRules::TurnAngle(0, 7, 2), 315 + 720);
    EXPECT_EQ(SpinWheelRules::AnglePerItem(), 45);
}

TEST(SpinWheelRules, PrizesRaiseTheirFields) {
    struct Case {
        int segment;
        int coins, gems, supplies;
    } cases[] = {{0, 0, 3, 0}, {1, 150, 0, 0}, {2, 0, 0, 30},  {3, 300, 0, 0},
                 {4, 0, 5, 0}, {5, 0, 0, 10},  {6, 500, 0, 0}, {7, 0, 0, 50}};
    for (const Case& c : cases) {
        game::Stats s;
        s.currentSupplies = 90;  // supplies may go past 100
        ASSERT_TRUE(SpinWheelRules::ApplyPrize(s, c.segment));
        EXPECT_EQ(s.currentCoins, c.coins);
        EXPECT_EQ(s.TotalCoins, c.coins);
        EXPECT_EQ(s.currentJems, c.gems);
        EXPECT_EQ(s.TotalJems, c.gems);
        EXPECT_EQ(s.currentSupplies, 90 + c.supplies);
    }
    game::Stats s;
    EXPECT_FALSE(SpinWheelRules::ApplyPrize(s, 8));
    EXPECT_FALSE(SpinWheelRules::ApplyPrize(s, -1));
    EXPECT_EQ(s, game::Stats{});
}

}  // namespace
