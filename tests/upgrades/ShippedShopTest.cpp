// The shipped kitchens and shops agree with the upgrade rules: every upgradeable kitchen object finds
// its own shop entry, and every upgrade a shipped level asks for lands on an object that can sell it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "content/DefaultContent.h"
#include "content/KitchenPlan.h"
#include "upgrades/UpgradePurchase.h"
#include "upgrades/UpgradeRules.h"

namespace upgrades_test {
namespace {

using game::ItemType;

// A kitchen object as the scene puts a CheckUpdate on it: its kind, its name, the shop item it means.
struct PlannedObject {
    // Picks the list the entry is looked up in: Food means the shop's food items, the other kinds
    // its appliances.
    ItemType type;
    std::string name;
    std::string shopItem;
};

// Flattens a kitchen plan into the objects that carry an upgrade, each with the shop entry it
// should find. The expected entry comes from the plan and not from FindShopItem, so the tests can
// hold one against the other.
std::vector<PlannedObject> UpgradeableObjects(const game::KitchenPlan& plan) {
    std::vector<PlannedObject> out;
    // Maps whatever is not Applinces to Food, None included, so both loops drop None before they
    // call it.
    auto kindOf = [](game::KitchenUpgrade u) {
        return u == game::KitchenUpgrade::Applinces ? ItemType::Applinces : ItemType::Food;
    };
    for (const auto& p : plan.producers) {
        if (p.upgrade == game::KitchenUpgrade::None) continue;
        out.push_back(
            {kindOf(p.upgrade), p.name, p.upgrade == game::KitchenUpgrade::Applinces ? p.appliance : p.name});
    }
    // A station's own name may differ from what it sells, so the expected entry is its appliance
    // or its foodItem.
    for (const auto& s : plan.stations) {
        if (s.upgrade == game::KitchenUpgrade::None) continue;
        out.push_back({kindOf(s.upgrade), s.name,
                       s.upgrade == game::KitchenUpgrade::Applinces ? s.appliance : s.foodItem});
    }
    // Spots and spaces are upgraded as a group: four storage spots still give one object, and a
    // count of zero gives none.
    if (plan.storage.spots > 0) out.push_back({ItemType::Storage, "storage", plan.storage.appliance});
    if (plan.emptySpaces.spaces > 0)
        out.push_back({ItemType::Storage, "emptyspace", plan.emptySpaces.appliance});
    return out;
}

// Turns a lookup result into a name that can be compared. A negative index becomes "(none)", so a
// failed lookup shows up as a readable mismatch instead of an out-of-range read.
std::string ShopName(const game::Restorentshop& shop, ItemType type, int index) {
    if (index < 0) return "(none)";
    return type == ItemType::Food ? shop.foodItems[static_cast<std::size_t>(index)].itemName
                                  : shop.appliances[static_cast<std::size_t>(index)].itemName;
}

TEST(ShippedShop, EveryUpgradeableObjectFindsItsOwnItem) {
    const game::GameData data = game::GenerateDefaultGameData();
    for (const auto& plan : game::KitchenPlans()) {
        // Restaurants are numbered from 1 while the list starts at 0, so restaurant 1 is read from
        // index 0.
        const game::Restorentshop& shop = data.restorent[static_cast<std::size_t>(plan.restorentNo - 1)].shop;
        for (const auto& object : UpgradeableObjects(plan)) {
            const int index = game::UpgradeRules::FindShopItem(shop, object.type, object.name);
            EXPECT_EQ(ShopName(shop, object.type, index), object.shopItem)
                << "restaurant " << plan.restorentNo << ", object " << object.name;
        }
    }
}

TEST(ShippedShop, EveryRequiredUpgradeCanBeSoldByAnObjectOfTheKitchen) {
    const game::GameData data = game::GenerateDefaultGameData();
    for (const auto& plan : game::KitchenPlans()) {
        const game::Resturant& restaurant = data.restorent[static_cast<std::size_t>(plan.restorentNo - 1)];
        // The flag is true for food, as in isFoodItem. Pairing it with the name keeps a food item
        // from satisfying a requirement for an appliance of the same name.
        std::set<std::pair<std::string, bool>> sellable;
        for (const auto& object : UpgradeableObjects(plan))
            sellable.insert({object.shopItem, object.type == ItemType::Food});
        for (std::size_t level = 0; level < restaurant.eprisode.size(); ++level) {
            const game::UpdateRequiredOnLevel& need = restaurant.eprisode[level].updateRequiredOnLevel;
            if (!need.isRequired) continue;
            // Names the restaurant, level and item in a failure of either check below; the level
            // is printed from 1, so index 0 reads as level 1.
            SCOPED_TRACE("restaurant " + std::to_string(plan.restorentNo) + " level " +
                         std::to_string(level + 1) + " asks for " + need.name + " at " +
                         std::to_string(need.level));
            EXPECT_TRUE(sellable.count({need.name, need.isFoodItem}));
            // Stays null when no entry of the right list has the name, so a missing shop entry
            // fails the price check too.
            const game::BuyPrice* price = nullptr;
            if (need.isFoodItem) {
                for (const auto& f : restaurant.shop.foodItems)
                    if (f.itemName == need.name)
                        price = game::UpgradePurchase::PriceOfLevel(need.level, f.MaxLevel, f.buyPrice);
            } else {
                for (const auto& a : restaurant.shop.appliances)
                    if (a.itemName == need.name)
                        price = game::UpgradePurchase::PriceOfLevel(need.level, a.MaxLevel, a.buyPrice);
            }
            EXPECT_NE(price, nullptr);
        }
    }
}

}  // namespace
}  // namespace upgrades_test

namespace {

// A shop tile says in numbers what its level does against the level before it.
TEST(ShopTileEffect, SaysWhatTheLevelChangesInNumbers) {
    game::FoodItems egg;
    egg.itemName = "egg";
    egg.salePrice = {6, 8, 10};
    game::Appliances machine;
    machine.itemName = "coffeemachine";
    machine.cookingSpeed = {6, 5, 4};
    // The stove's second level adds a burner, so its speeds lag one level behind the machine's:
    // level 3 compares 7 with 8, the second and first numbers, where the machine's level 2 already
    // compares 5 with 6.
    game::Appliances stove;
    stove.itemName = "stove";
    stove.cookingSpeed = {8, 7, 6, 5};
    game::Appliances storage;
    // Storage and tables are given no numbers here; their expected texts come from the level
    // itself, such as 3 instead of 2 for storage level 3.
    storage.itemName = "storage";
    game::Appliances tables;
    tables.itemName = "emptyspace";
    struct Case {
        std::string effect, expected;
    };
    const Case cases[] = {
        {game::UpgradeRules::LevelEffect(egg, 1), "sells for 6"},
        {game::UpgradeRules::LevelEffect(egg, 3), "sells for 10 instead of 8"},
        {game::UpgradeRules::LevelEffect(egg, 4), ""},  // past the list: nothing made up
        {game::UpgradeRules::LevelEffect(machine, 1), "cooks in 6 s"},
        {game::UpgradeRules::LevelEffect(machine, 2), "cooks in 5 s instead of 6"},
        {game::UpgradeRules::LevelEffect(stove, 2), "cooks on 2 burners instead of 1"},
        {game::UpgradeRules::LevelEffect(stove, 3), "cooks in 7 s instead of 8"},
        {game::UpgradeRules::LevelEffect(storage, 3), "holds 3 instead of 2"},
        {game::UpgradeRules::LevelEffect(tables, 2), "adds 2 tables instead of 1"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.effect, c.expected);
    EXPECT_EQ(game::UpgradeRules::ShownName("coffeemachine"), "COFFEE MACHINE");
    EXPECT_EQ(game::UpgradeRules::ShownName("stake"), "STEAK");
    EXPECT_EQ(game::UpgradeRules::ShownName("egg"), "EGG");
}

}  // namespace
