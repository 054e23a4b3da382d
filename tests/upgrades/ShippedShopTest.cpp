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
    ItemType type;
    // What the shop search is given.
    std::string name;
    // What the search must come to, taken from the plan and not from the rules under test.
    std::string shopItem;
};

// Lists the plan's objects in four groups: producers, stations, the storage and the empty spaces.
// Those without an upgrade are left out.
std::vector<PlannedObject> UpgradeableObjects(const game::KitchenPlan& plan) {
    std::vector<PlannedObject> out;
    // Whatever is not Applinces comes out as Food, so None has to be skipped before this is
    // called.
    auto kindOf = [](game::KitchenUpgrade u) {
        return u == game::KitchenUpgrade::Applinces ? ItemType::Applinces : ItemType::Food;
    };
    for (const auto& p : plan.producers) {
        if (p.upgrade == game::KitchenUpgrade::None) continue;
        // An appliance upgrade is sold under the appliance's name, a food upgrade under the name
        // of the producer itself.
        out.push_back(
            {kindOf(p.upgrade), p.name, p.upgrade == game::KitchenUpgrade::Applinces ? p.appliance : p.name});
    }
    for (const auto& s : plan.stations) {
        if (s.upgrade == game::KitchenUpgrade::None) continue;
        out.push_back({kindOf(s.upgrade), s.name,
                       s.upgrade == game::KitchenUpgrade::Applinces ? s.appliance : s.foodItem});
    }
    // The storage is one object however many spots it has, and so are the empty spaces; a kitchen
    // with none of them adds nothing.
    if (plan.storage.spots > 0) out.push_back({ItemType::Storage, "storage", plan.storage.appliance});
    if (plan.emptySpaces.spaces > 0)
        out.push_back({ItemType::Storage, "emptyspace", plan.emptySpaces.appliance});
    return out;
}

std::string ShopName(const game::Restorentshop& shop, ItemType type, int index) {
    // A search that found nothing shows up as a readable mismatch instead of indexing the list
    // with a negative number.
    if (index < 0) return "(none)";
    return type == ItemType::Food ? shop.foodItems[static_cast<std::size_t>(index)].itemName
                                  : shop.appliances[static_cast<std::size_t>(index)].itemName;
}

TEST(ShippedShop, EveryUpgradeableObjectFindsItsOwnItem) {
    const game::GameData data = game::GenerateDefaultGameData();
    for (const auto& plan : game::KitchenPlans()) {
        // Restaurants count from 1 in the plans and from 0 in the data.
        const game::Restorentshop& shop = data.restorent[static_cast<std::size_t>(plan.restorentNo - 1)].shop;
        for (const auto& object : UpgradeableObjects(plan)) {
            // The search sees only the kind and the object's name; the expected shop item is held
            // back for the comparison.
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
        // The flag tells food from appliances, so equal names of both kinds stay apart. Storage
        // and empty spaces go in with false, as appliances do.
        std::set<std::pair<std::string, bool>> sellable;
        for (const auto& object : UpgradeableObjects(plan))
            sellable.insert({object.shopItem, object.type == ItemType::Food});
        for (std::size_t level = 0; level < restaurant.eprisode.size(); ++level) {
            const game::UpdateRequiredOnLevel& need = restaurant.eprisode[level].updateRequiredOnLevel;
            // Levels that ask for no upgrade have nothing to check.
            if (!need.isRequired) continue;
            SCOPED_TRACE("restaurant " + std::to_string(plan.restorentNo) + " level " +
                         std::to_string(level + 1) + " asks for " + need.name + " at " +
                         std::to_string(need.level));
            // First half of the check: some object in this kitchen must stand for the item asked
            // for, or the player would have nothing to tap for it.
            EXPECT_TRUE(sellable.count({need.name, need.isFoodItem}));
            // Stays null when no shop entry has the name, so the last check catches a missing
            // entry as well as a level without a price.
            const game::BuyPrice* price = nullptr;
            // Food and appliances are separate lists with their own highest level and prices, so
            // the flag decides which one is searched.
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
