#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "data/GameConstants.h"
#include "data/GameData.h"
#include "data/GameManager.h"

namespace game {

// The one-level boosters; None means no booster.
enum class Boosts : int {
    None = 0,
    NOBurn = 1,
    NoAngery = 2,
    InstantCook = 3,
    WaiterspeedUp = 4,
    doubleCoins = 5,
};

// Everything the map's panel, its buy dialog and the level know of one booster.
struct BoostInfo {
    Boosts id;
    std::string_view name;        // the value's name, "NOBurn"
    std::string_view button;      // its button on the map's level panel, "noBurn"
    std::string_view icon;        // that button's picture
    std::string_view hudMark;     // its mark on the level's screen while it is on
    std::string_view hudIcon;     // that mark's picture
    int unlockAt;                 // unlocked levels of the first restaurant from which its button shows
    int Bosters::*stock;          // its stock in the save
    bool GameManager::*flag;      // the run flag that switches it on for the next level
    const std::string* priceKey;  // the remote value key of its gem price
};

// In the order of the map's panel and the level's marks.
inline constexpr BoostInfo kBoostTable[] = {
    {Boosts::NOBurn, "NOBurn", "noBurn", "fire-extinguisher", "noBurn", "fire-extinguisher", 4,
     &Bosters::noBurn, &GameManager::isNoBurnBoostActive, &GameConstants::remortPriceNoBurnBoost},
    {Boosts::NoAngery, "NoAngery", "noAngery", "smiling-face-with-halo", "noAngery", "smiling-face-with-halo",
     6, &Bosters::noAngery, &GameManager::isNoAngeryBoostActive,
     &GameConstants::remortPriceNoCustmerAngeryBoost},
    {Boosts::InstantCook, "InstantCook", "instantCook", "high-voltage", "instantCook", "high-voltage", 8,
     &Bosters::instantCook, &GameManager::isInstantCookBoostActive,
     &GameConstants::remortPriceInstantCookBoost},
    {Boosts::WaiterspeedUp, "WaiterspeedUp", "speedUp", "running-shoe", "speedUp", "running-shoe", 10,
     &Bosters::speedUp, &GameManager::isWaiterBoostActive, &GameConstants::remortPriceInstantDeliveBoost},
    {Boosts::doubleCoins, "doubleCoins", "doubleCoins", "money-bag", "doubleCoin", "money-with-wings", 12,
     &Bosters::doubleCoins, &GameManager::is2XCoinsBoostActive, &GameConstants::remortPriceDoubleCoinsBoost},
};
inline constexpr std::size_t kBoostCount = std::size(kBoostTable);

// The booster's row; null for None or a number outside the table.
const BoostInfo* FindBoost(Boosts boost);
// Its place in the table, or kBoostCount.
std::size_t BoostIndex(Boosts boost);
// The value's name ("NOBurn", "None"); "" for a number outside the table.
std::string_view BoostsName(Boosts boost);

}  // namespace game
