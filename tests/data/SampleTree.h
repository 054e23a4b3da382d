/*
 * Builds a complete game data tree in memory, so tests have realistic content without reading a
 * file. Nested loops fill each restaurant's shop and levels, then the player's stats and
 * achievements are added. Customer counts, dishes and a few level settings come from one generator
 * whose state runs through the whole build, so adding, removing or reordering a draw changes
 * everything drawn after it.
 */
#pragma once
#include <string>

#include "data/GameData.h"

namespace game::testing {

// A tree shaped like the shipped defaults: 5 restaurants x 60 levels x about 10 customers with 1 to 3
// dishes each, shops with upgrade tables and 13 achievements. Deterministic for a given seed.
inline GameData MakeSampleTree(unsigned seed = 1) {
    // Unsigned arithmetic wraps on overflow, which is well defined, so a seed gives the same
    // sequence wherever unsigned has the same width.
    unsigned state = seed * 2654435761u + 1;
    auto next = [&](unsigned bound) {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat in short cycles, so they are shifted out before
        // the remainder is taken. The bound must not be zero.
        return static_cast<int>((state >> 8) % bound);
    };
    GameData data;
    for (int r = 0; r < 5; ++r) {
        Resturant& rest = data.restorent.emplace_back();
        rest.isUnlocked = r == 0;
        rest.name = "Restaurant " + std::to_string(r + 1);
        rest.discription = "A place to cook, \"fresh\" every day";
        rest.unlockAt = "Unlock at " + std::to_string(r * 40) + " stars";
        rest.unlockOnStars = r * 40;
        rest.unlockLevels = r == 0 ? 1 : 0;
        for (int a = 0; a < 4; ++a) {
            Appliances& app = rest.shop.appliances.emplace_back();
            app.itemName = "appliance" + std::to_string(a);
            app.CurrentLevel = 1;
            app.MaxLevel = 5;
            app.unlockOnLevel = a * 10 + 1;
            // One entry per level up to MaxLevel: speeds run 10 down to 6 and the first price
            // number runs 100 to 500.
            for (int l = 0; l < 5; ++l) {
                app.cookingSpeed.push_back(10 - l);
                app.buyPrice.push_back({100 * (l + 1), l});
            }
        }
        for (int f = 0; f < 8; ++f) {
            FoodItems& food = rest.shop.foodItems.emplace_back();
            // The modulo keeps the cast inside the valid orders, since r = 4 and f = 7 already
            // reach 39.
            food.itemName = std::string(OrderName(static_cast<Order>((r * 8 + f) % kOrderCount)));
            food.CurrentLevel = 1;
            food.MaxLevel = 3;
            food.isUpdateAble = f % 2 == 0;
            food.unlockOnLevel = f * 5 + 1;
            food.isCookable = f % 3 == 0;
            for (int l = 0; l < 3; ++l) {
                food.salePrice.push_back(5 + l * 3);
                food.buyPrice.push_back({50 * (l + 1), 0});
            }
        }
        for (int e = 0; e < 60; ++e) {
            Eprisode& ep = rest.eprisode.emplace_back();
            ep.name = "Level " + std::to_string(e + 1);
            ep.objectiveDiscription = "Serve the customers";
            // Normally 8 to 12 customers; the 40th level of the second restaurant gets 20 to 24,
            // one unusually long level.
            const int customers = 8 + next(5) + (r == 1 && e == 39 ? 12 : 0);
            for (int c = 0; c < customers; ++c) {
                Custmer& cu = ep.custmer.emplace_back();
                cu.time = c * 7;
                const int dishes = 1 + next(3);
                for (int d = 0; d < dishes; ++d) cu.orders.push_back(static_cast<Order>(next(kOrderCount)));
            }
            ep.targetCoins = 100 + e * 15;
            ep.eprisodeTime = 90.0f + static_cast<float>(e) * 1.5f;
            ep.isUnlocked = e == 0;
            ep.isNewItemUnlocked = e % 12 == 0;
            ep.HurryCustomerCount = next(3);
            // Levels at index 0, 9, 18 and so on draw a mission from 1 to 6. The others get 0 and
            // make no draw.
            ep.levelExtraMission = static_cast<LevelExtaraMission>(e % 9 == 0 ? 1 + next(6) : 0);
            ep.updateRequiredOnLevel = {e % 7 == 3, "appliance1", false, 2};
        }
    }
    Stats& stats = data.playerData.stats;
    stats.currentCoins = 500;
    stats.currentJems = 20;
    stats.currentSupplies = 100;
    for (int a = 0; a < 13; ++a) {
        Achievement& ach = data.playerData.achievements.emplace_back();
        ach.name = "Achievement " + std::to_string(a);
        ach.id = "ach_" + std::to_string(a);
        for (int s = 0; s < 5; ++s) ach.stage_targets.push_back({(s + 1) * 50, (s + 1) * 5});
    }
    return data;
}

}  // namespace game::testing
