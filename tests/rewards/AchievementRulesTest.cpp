// The staged achievements: what a row shows and how a stage is collected once.
#include <gtest/gtest.h>

#include "content/Achievements.h"
#include "rewards/AchievementRules.h"

namespace {

using game::Achievement;
using game::AchievementRules;

// Rewards rise by one from 5, so targets 10, 50, 100 pay 5, 6 and 7 and a test can tell by the
// amount which stage was paid.
Achievement Staged(std::initializer_list<int> targets) {
    Achievement a;
    a.name = "served";
    int reward = 5;
    for (int t : targets) a.stage_targets.push_back({t, reward++});
    return a;
}

TEST(AchievementRules, StagesTenFiftyHundredWithSixty) {
    Achievement a = Staged({10, 50, 100});
    // Evaluate does more than fill the row: it also leaves in the achievement what Collect goes
    // by. That is why the achievement is evaluated again before each collect that should pay.
    auto row = AchievementRules::Evaluate(a, 60, "Serve", "customers");
    EXPECT_TRUE(row.waiting);
    EXPECT_EQ(row.barText, "10 / 10");
    EXPECT_FLOAT_EQ(row.fill, 1);  // above the target: full bar, target / target
    int reward = 0;
    bool complete = false;
    ASSERT_TRUE(AchievementRules::Collect(a, reward, complete));
    EXPECT_EQ(reward, 5);
    // 60 is past the second target of 50 as well, yet this is refused because nothing has been
    // evaluated since the first collect.
    EXPECT_FALSE(AchievementRules::Collect(a, reward, complete)) << "a second tap pays nothing";
    row = AchievementRules::Evaluate(a, 60, "Serve", "customers");
    EXPECT_TRUE(row.waiting) << "stage 1 waits at once";
    ASSERT_TRUE(AchievementRules::Collect(a, reward, complete));
    row = AchievementRules::Evaluate(a, 60, "Serve", "customers");
    EXPECT_FALSE(row.waiting);
    EXPECT_EQ(row.barText, "60 / 100");
    // Two stages are paid, so the bar now runs against the third target: 60 / 100 = 0.6.
    EXPECT_FLOAT_EQ(row.fill, 0.6f);
    EXPECT_EQ(row.title, "Serve 100 customers");
}

TEST(AchievementRules, TitleLeavesOutATargetOfOne) {
    EXPECT_EQ(AchievementRules::Title("Spin the", 1, "wheel"), "Spin the wheel");
    EXPECT_EQ(AchievementRules::Title("Spin the wheel", 5, "times"), "Spin the wheel 5 times");
}

TEST(AchievementRules, LastStageCompletes) {
    Achievement a = Staged({1});
    // The row is dropped on purpose; the call is made for its effect on the achievement, without
    // which the collect below would have nothing to pay.
    AchievementRules::Evaluate(a, 1, "", "");
    int reward = 0;
    bool complete = false;
    ASSERT_TRUE(AchievementRules::Collect(a, reward, complete));
    EXPECT_TRUE(complete);
    EXPECT_EQ(a.collect_achive, 1);
    // A value far past the only target must not make a finished achievement wait again.
    auto row = AchievementRules::Evaluate(a, 1000, "", "");
    EXPECT_TRUE(row.complete);
    EXPECT_FALSE(row.waiting);
    EXPECT_FALSE(AchievementRules::Collect(a, reward, complete));
}

// A stage index past the end (7 of 2) or an empty stage list reads as complete, while a negative
// index does not: stage -3 with a target of 10 and a value of 5 is still open.
TEST(AchievementRules, BrokenStagesAreReadSafely) {
    struct Case {
        int stage;
        std::vector<game::Stage_targets> stages;
        bool complete;
    } cases[] = {{7, {{10, 1}, {20, 2}}, true}, {0, {}, true}, {-3, {{10, 1}}, false}};
    for (const Case& c : cases) {
        Achievement a;
        a.stage = c.stage;
        a.stage_targets = c.stages;
        auto row = AchievementRules::Evaluate(a, 5, "", "");
        EXPECT_EQ(row.complete, c.complete) << c.stage;
    }
}

// Indexes 4 and 5 give coins and gems spent, total minus current: 900 - 200 = 700 and 40 - 15 =
// 25. Index 8 gives coins earned in play: 900 - 300 - 100 = 500. Index 13 has no value behind it
// and reads 0.
TEST(AchievementRules, WatchedValuesAndWaitingCount) {
    game::Stats s;
    s.TotalCoins = 900;
    s.currentCoins = 200;
    s.inAppCoins = 100;
    s.TotalJems = 40;
    s.currentJems = 15;
    EXPECT_EQ(AchievementRules::WatchedValue(s, 4), 700);
    EXPECT_EQ(AchievementRules::WatchedValue(s, 5), 25);
    EXPECT_EQ(AchievementRules::WatchedValue(s, 8), 500);  // neither the 300 to start nor bought ones
    EXPECT_EQ(AchievementRules::WatchedValue(s, 13), 0);
    std::vector<Achievement> list(15);
    // Five flags are set but 13 and 14 lie past the last counted row, which leaves 0, 4 and 12.
    // After the resize only row 0 is left.
    for (int i : {0, 4, 12, 13, 14}) list[i].no_collection = 1;  // rows past 12 do not count
    EXPECT_EQ(AchievementRules::WaitingCount(list), 3);
    list.resize(2);  // a short list is counted as far as it goes
    EXPECT_EQ(AchievementRules::WaitingCount(list), 1);
}

}  // namespace

// Spent is earned minus owned; an older save whose totals left out the starting balance reads 0.
TEST(AchievementRules, SpentNeverReadsBelowZero) {
    // The second case is the older save: 0 - 300 would be -300 and is held at 0. Coins and gems
    // get the same numbers, so both indexes must follow the same rule.
    struct Case {
        int total, current, spent;
    } cases[] = {{300, 300, 0}, {0, 300, 0}, {350, 100, 250}, {0, 0, 0}};
    for (const Case& c : cases) {
        game::Stats s;
        s.TotalCoins = s.TotalJems = c.total;
        s.currentCoins = s.currentJems = c.current;
        EXPECT_EQ(AchievementRules::WatchedValue(s, 4), c.spent) << c.total << " " << c.current;
        EXPECT_EQ(AchievementRules::WatchedValue(s, 5), c.spent) << c.total << " " << c.current;
    }
}

// The balance every player starts with was never earned: a new player has earned nothing.
TEST(AchievementRules, CoinsEarnedLeaveOutTheStartingCoins) {
    // Bought coins lower the watched value but not the earned one: 1300 with 200 bought is 1000
    // earned and 800 watched. Both stop at 0, as with a total of 100, below the 300 to start, or
    // with 50 bought and nothing earned.
    struct Case {
        int total, inApp, earned, watched;
    } cases[] = {
        {300, 0, 0, 0}, {1300, 0, 1000, 1000}, {1300, 200, 1000, 800}, {100, 0, 0, 0}, {300, 50, 0, 0}};
    for (const Case& c : cases) {
        game::Stats s;
        s.TotalCoins = c.total;
        s.inAppCoins = c.inApp;
        EXPECT_EQ(game::CoinsEarned(s), c.earned) << c.total << " " << c.inApp;
        EXPECT_EQ(AchievementRules::WatchedValue(s, 8), c.watched) << c.total << " " << c.inApp;
    }
}

TEST(AchievementRules, GemsEarnedLeaveOutTheStartingGems) {
    // The starting balance of gems is 25, so 28 gives 3, and a total of 10 gives 0 rather than
    // -15.
    struct Case {
        int total, earned;
    } cases[] = {{25, 0}, {28, 3}, {125, 100}, {10, 0}};
    for (const Case& c : cases) {
        game::Stats s;
        s.TotalJems = c.total;
        EXPECT_EQ(game::GemsEarned(s), c.earned) << c.total;
    }
}
