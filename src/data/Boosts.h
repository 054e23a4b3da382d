#pragma once
#include <string>
#include <string_view>

#include "data/GameData.h"

namespace game {

class GameManager;

// The five one-level boosters; None means no booster.
enum class Boosts : int {
    None = 0,
    NOBurn = 1,
    NoAngery = 2,
    InstantCook = 3,
    WaiterspeedUp = 4,
    doubleCoins = 5,
};

inline constexpr Boosts kAllBoosts[] = {Boosts::NOBurn, Boosts::NoAngery, Boosts::InstantCook,
                                        Boosts::WaiterspeedUp, Boosts::doubleCoins};

// The value's name ("NOBurn"); "" for a number outside the table.
std::string_view BoostsName(Boosts boost);
// The booster's stock in the save; null for None.
int* BoostStock(Bosters& stock, Boosts boost);
// The run flag that switches the booster on for the next level; null for None.
bool* BoostFlag(GameManager& run, Boosts boost);
// The remote value key of its gem price; "" for None.
const std::string& BoostPriceKey(Boosts boost);

}  // namespace game
