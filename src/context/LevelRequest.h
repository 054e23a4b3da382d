#pragma once
#include <array>

#include "data/Boosts.h"

namespace game {

// One level start as the map asks for it: built once by LevelStart and handed to the restaurant's
// builder, which hands the level's components what they need of it.
struct LevelRequest {
    int restaurant = 1;  // 1-based
    int level = 1;       // 1-based within the restaurant
    // The boosters switched on in the map's level panel, in the booster table's order; the level takes
    // one of each from the stock.
    std::array<bool, kBoostCount> boosts{};
};

}  // namespace game
