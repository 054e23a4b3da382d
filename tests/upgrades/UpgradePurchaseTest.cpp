// The buying rule shared by the level's upgrade hint and the shop.
#include <gtest/gtest.h>

#include <string>

#include "upgrades/UpgradePurchase.h"

namespace upgrades_test {
namespace {

using Outcome = game::UpgradePurchase::Outcome;

// buyPrice[n - 1] is the price of level n: level 2 costs 250 coins, level 4 costs 3000 coins and
// 10 gems.
game::Appliances Stove(int current) {
    game::Appliances a;
    a.itemName = "stove";
    a.CurrentLevel = current;
    a.MaxLevel = 4;
    a.buyPrice = {{0, 0}, {250, 0}, {1200, 0}, {3000, 10}};
    return a;
}

struct BuyCase {
    const char* name;
    int current, newLevel;
    int coins, gems;
    Outcome outcome;
    // Both can be set at once, and both stay false when the outcome is Maxed, since then there is
    // no price to fall short of.
    bool coinsShort, gemsShort;
    int coinsAfter, gemsAfter;
};

class Purchase : public ::testing::TestWithParam<BuyCase> {};

// Buying is all or nothing: unless the outcome is Bought, the coins, gems, level and UpdateCount
// must be as they were. With 5000 coins and 9 gems, level 4 fails on the gems and the coins stay
// at 5000.
TEST_P(Purchase, PaysThePriceOfTheLevelBought) {
    const BuyCase& c = GetParam();
    game::Appliances stove = Stove(c.current);
    game::Stats stats;
    stats.currentCoins = c.coins;
    stats.currentJems = c.gems;
    const auto result = game::UpgradePurchase::Buy(stove, c.newLevel, stats);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.coinsShort, c.coinsShort);
    EXPECT_EQ(result.gemsShort, c.gemsShort);
    EXPECT_EQ(stats.currentCoins, c.coinsAfter);
    EXPECT_EQ(stats.currentJems, c.gemsAfter);
    const bool bought = c.outcome == Outcome::Bought;
    EXPECT_EQ(stove.CurrentLevel, bought ? c.newLevel : c.current);
    EXPECT_EQ(stats.UpdateCount, bought ? 1 : 0);
}

// The withChange row pays buyPrice[1]: 400 - 250 leaves 150 coins, and the 7 gems are untouched.
// Levels 5 and 0 lie outside 1 to MaxLevel and give Maxed however much money there is.
INSTANTIATE_TEST_SUITE_P(
    Table, Purchase,
    ::testing::Values(BuyCase{"exactCoins", 2, 3, 1200, 0, Outcome::Bought, false, false, 0, 0},
                      BuyCase{"exactCoinsAndGems", 3, 4, 3000, 10, Outcome::Bought, false, false, 0, 0},
                      BuyCase{"withChange", 1, 2, 400, 7, Outcome::Bought, false, false, 150, 7},
                      BuyCase{"oneCoinShort", 2, 3, 1199, 50, Outcome::Short, true, false, 1199, 50},
                      BuyCase{"oneGemShort", 3, 4, 5000, 9, Outcome::Short, false, true, 5000, 9},
                      BuyCase{"bothShort", 3, 4, 2999, 9, Outcome::Short, true, true, 2999, 9},
                      BuyCase{"pastTheHighestLevel", 4, 5, 99999, 999, Outcome::Maxed, false, false, 99999,
                              999},
                      BuyCase{"noLevelZero", 0, 0, 100, 0, Outcome::Maxed, false, false, 100, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PurchasePrice, AShortPriceListEndsTheLevelsForSale) {
    game::Appliances stove = Stove(2);
    // MaxLevel is still 4, but prices now exist for levels 1 and 2 alone, so the list is what
    // stops level 3.
    stove.buyPrice.resize(2);
    // The result points into the vector itself, so it must not be kept across a change of
    // buyPrice.
    EXPECT_EQ(game::UpgradePurchase::PriceOfLevel(2, stove.MaxLevel, stove.buyPrice), &stove.buyPrice[1]);
    EXPECT_EQ(game::UpgradePurchase::PriceOfLevel(3, stove.MaxLevel, stove.buyPrice), nullptr);
    game::Stats stats;
    stats.currentCoins = 100000;
    EXPECT_EQ(game::UpgradePurchase::Buy(stove, 3, stats).outcome, Outcome::Maxed);
    EXPECT_EQ(stove.CurrentLevel, 2);
}

}  // namespace
}  // namespace upgrades_test
