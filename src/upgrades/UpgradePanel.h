#pragma once
#include <string>

#include "context/PopUpItems.h"
#include "data/GameData.h"

namespace game {

// How the upgrade pop-up presents buying the next level T = C + 1 of an item at level C: the
// comparison bar, what the upgrade gives and its price. Used by the level's upgrade hint and the shop.
class UpgradePanel {
public:
    static constexpr const char* kArrow = "arrow";
    static constexpr const char* kArrow2 = "arrow2";

    // Fill of the bar, `dis` and `barName` for a food item; returns the bar state.
    static std::string FillFood(PopUpItems& panel, const FoodItems& item, int C);
    // The same for an appliance (burners, places and machines each have their own bar).
    static std::string FillAppliance(PopUpItems& panel, const Appliances& item, int C);
    // The price of the next level with the gem group only when gems are asked; with no price (the
    // item is at its highest level) both groups are hidden.
    static void ShowPrice(PopUpItems& panel, const BuyPrice* price);
    // The player's coins and gems.
    static void ShowBalance(PopUpItems& panel, const Stats& stats);
    // The bar animation plays `state`.
    static void PlayBar(PopUpItems& panel, const std::string& state);
};

}  // namespace game
