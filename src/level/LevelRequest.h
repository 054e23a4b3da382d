#pragma once

namespace game {

// One level start as the map asks for it: built once by LevelStart and handed to the restaurant's
// builder, which hands the level's components what they need of it.
struct LevelRequest {
    int restaurant = 1;  // 1-based
    int level = 1;       // 1-based within the restaurant
    // The boosters switched on in the map's level panel; the level takes one of each from the stock.
    bool isNoBurnBoostActive = false;
    bool isNoAngeryBoostActive = false;
    bool isInstantCookBoostActive = false;
    bool is2XCoinsBoostActive = false;
    bool isWaiterBoostActive = false;
};

}  // namespace game
