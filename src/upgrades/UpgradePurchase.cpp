/*
 * Finds the price of an upgrade level, compares it with the player's balance and deducts it. Buy
 * in the header runs PriceOfLevel, Check and Pay in that order, so Pay does no check of its own
 * and relies on Check having returned Bought.
 */
#include "upgrades/UpgradePurchase.h"

#include <algorithm>

#include "data/Counters.h"

namespace game {

const BuyPrice* UpgradePurchase::PriceOfLevel(int level, int maxLevel,
                                              const std::vector<BuyPrice>& buyPrice) {
    // The shorter limit wins: with a highest level of 4 but 3 prices, level 4 yields null.
    const int last = std::min(maxLevel, static_cast<int>(buyPrice.size()));
    if (level < 1 || level > last) return nullptr;
    return &buyPrice[static_cast<std::size_t>(level - 1)];
}

UpgradePurchase::Result UpgradePurchase::Check(const BuyPrice* price, const Stats& stats) {
    Result result;
    // A null price keeps the default outcome, Maxed.
    if (!price) return result;
    // Strict comparison lets 50 gems pay a price of 50.
    result.gemsShort = stats.currentJems < price->daimonds;
    result.coinsShort = stats.currentCoins < price->coins;
    result.outcome = (result.gemsShort || result.coinsShort) ? Outcome::Short : Outcome::Bought;
    return result;
}

void UpgradePurchase::Pay(const BuyPrice& price, Stats& stats) {
    SubtractSaturating(stats.currentJems, price.daimonds);
    SubtractSaturating(stats.currentCoins, price.coins);
    AddSaturating(stats.UpdateCount, 1);
}

std::string UpgradePurchase::NotEnoughText(bool coinsShort, bool gemsShort) {
    if (coinsShort && gemsShort)
        return "You are short of coins and gems, purchase pack of coins and gems to update";
    if (coinsShort) return "You are short of coins, purchase pack of coins to update";
    if (gemsShort) return "You are short of gems, purchase pack of gems to update";
    return "";
}

std::string UpgradePurchase::EventName(const std::string& itemName, int newLevel) {
    return "UpdateItem_" + itemName + "_Level_" + std::to_string(newLevel);
}

}  // namespace game
