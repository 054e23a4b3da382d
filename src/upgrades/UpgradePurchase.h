#pragma once
#include <string>
#include <vector>

#include "data/GameData.h"

namespace game {

// The buying rule of every upgrade, in the level and in the shop: the price of the level bought is
// paid in coins and gems at once, the exact price is enough, and an item at its highest level is
// never sold again.
class UpgradePurchase {
public:
    enum class Outcome {
        Bought,
        Short,  // not enough coins or gems; nothing changed
        Maxed,  // the item has no such level; nothing changed
    };
    struct Result {
        Outcome outcome = Outcome::Maxed;
        bool coinsShort = false;
        bool gemsShort = false;
    };

    // The price of reaching `level`; null when the item has no such level (past its highest level
    // or past its price list).
    static const BuyPrice* PriceOfLevel(int level, int maxLevel, const std::vector<BuyPrice>& buyPrice);

    // Sets `item` to `newLevel` and pays its price out of `stats` (and counts the upgrade), when the
    // item has that level and the player can pay for it.
    template <class Item>
    static Result Buy(Item& item, int newLevel, Stats& stats) {
        const BuyPrice* price = PriceOfLevel(newLevel, item.MaxLevel, item.buyPrice);
        Result result = Check(price, stats);
        if (result.outcome != Outcome::Bought) return result;
        item.CurrentLevel = newLevel;
        Pay(*price, stats);
        return result;
    }

    // The message of the not-enough panel.
    static std::string NotEnoughText(bool coinsShort, bool gemsShort);
    // The analytics event of a bought upgrade ("UpdateItem_stove_Level_2").
    static std::string EventName(const std::string& itemName, int newLevel);

    // Whether `stats` can pay `price` (Bought when it can); nothing is paid.
    static Result Check(const BuyPrice* price, const Stats& stats);

private:
    static void Pay(const BuyPrice& price, Stats& stats);
};

}  // namespace game
