#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "data/GameData.h"
#include "upgrades/ItemType.h"

namespace game {

// What an upgrade level means for each kind of kitchen object, and how a kitchen object finds its
// entry in the restaurant's shop and the upgrade a level asks for. Levels count from 1.
class UpgradeRules {
public:
    // The two appliances whose level opens burners.
    static bool IsBurnerName(std::string_view name);
    // The two appliances whose level is a count of places.
    static bool IsSpaceName(std::string_view name);
    // Objects whose level pictures stay on screen while the item is not in the level yet.
    static bool KeepsPicturesWhileLocked(std::string_view name);

    // Burners open at a burner appliance's level: one at 1, both from 2.
    static int OpenBurners(int level);
    // Seconds from done to burnt on a burner: 15, 15, 20, 25.
    static int BurnTime(int level);
    // Storage spots usable at a "storage" level (at most four).
    static int StorageSpots(int level);
    // Empty spaces shown at an "emptyspace" level (at most two).
    static int EmptySpaces(int level);
    // The fruit bowl's making time at its food level: 10, 7, 5 s; false at other levels.
    static bool FruiteReadyTime(int level, int& seconds);

    // An upgradeable food item's id at a level, as producers hand it out ("cheeseL2").
    static std::string FoodItemId(const std::string& name, int level);
    // What an adder station of an upgradeable food item appends ("+cheeseL2").
    static std::string FoodAddId(const std::string& name, int level);

    // What buying `level` of an item does, in numbers against the level before it ("sells for 10
    // instead of 8", "cooks in 6 s instead of 7"); level 1 says what the item starts with.
    static std::string LevelEffect(const FoodItems& item, int level);
    static std::string LevelEffect(const Appliances& item, int level);
    // The name a player reads for a shop item ("coffeemachine" is "COFFEE MACHINE").
    static std::string ShownName(std::string_view itemName);

    // Entry `level` - 1 of a per-level list; false when the list does not reach that level.
    static bool AtLevel(const std::vector<int>& perLevel, int level, int& out);

    // Index of the shop entry a kitchen object named `name` stands for, or -1. Food and storage
    // objects match the item name exactly; a machine named after what it makes ("coffee") matches
    // the appliance whose name contains it ("coffeemachine"), an exact name winning.
    static int FindShopItem(const Restorentshop& shop, ItemType type, std::string_view name);

    // The upgrade the levels 0..`cLevel` of `restaurant` ask of the shop item `itemName` (a food item
    // when `isFoodItem`) when it stands at `updateNo`: the first of those levels whose requirement
    // names exactly that item at level `updateNo` + 1. Returns that level (0 when none asks).
    static int RequiredLevel(const Resturant& restaurant, int cLevel, const std::string& itemName,
                             bool isFoodItem, int updateNo);
};

}  // namespace game
