#pragma once
#include "content/Restaurants.h"

namespace game {

// Map level numbers: button n (1 to 300) is level n of the map, sixty to a restaurant.
struct MapLevel {
    static constexpr int kLevelsPerRestaurant = 60;
    static constexpr int kRestaurants = kRestaurantCount;

    int restaurant = 1;  // 1-based
    int level = 1;       // 1 to 60

    static constexpr MapLevel FromNumber(int n) {
        return {n / kLevelsPerRestaurant + (n % kLevelsPerRestaurant != 0 ? 1 : 0),
                n % kLevelsPerRestaurant == 0 ? kLevelsPerRestaurant : n % kLevelsPerRestaurant};
    }
    // The index of the button in map order (number - 1).
    static constexpr int Index(int restaurant, int level) {
        return kLevelsPerRestaurant * (restaurant - 1) + level - 1;
    }
};

}  // namespace game
