/*
 * Turns the upgrade levels stored in a shop into the values that kitchen objects are built with. A
 * factory copies the shop and the level being played into a KitchenLevels; FromSave and FromPlan
 * differ only in where the shop comes from, and both end in FromShop. ProducerAt, StationAt,
 * StorageSpotsAt and EmptySpacesAt then query that copy by item name and combine the answers with
 * the plan. Since the shop is a copy, an upgrade made later shows only in a newly made
 * KitchenLevels.
 */
#include "scenes/KitchenLevels.h"

#include <algorithm>

#include "data/GameDataManager.h"
#include "platform/Log.h"

namespace game {

KitchenLevels KitchenLevels::FromShop(const Restorentshop& shop, int level) {
    KitchenLevels k;
    k.shop_ = shop;
    k.level_ = level;
    return k;
}

// Foods start at level 1, while appliances take the level the plan gives them.
KitchenLevels KitchenLevels::FromPlan(const KitchenPlan& plan, int level) {
    Restorentshop shop;
    for (const FoodItemPlan& f : plan.foodItems) {
        FoodItems item;
        item.itemName = f.itemName;
        item.CurrentLevel = 1;
        item.MaxLevel = f.MaxLevel;
        item.isUpdateAble = f.isUpdateAble;
        item.isCookable = f.isCookable;
        item.unlockOnLevel = f.unlockOnLevel;
        shop.foodItems.push_back(std::move(item));
    }
    for (const AppliancePlan& a : plan.appliances) {
        Appliances item;
        item.itemName = a.itemName;
        item.CurrentLevel = a.CurrentLevel;
        item.MaxLevel = a.MaxLevel;
        item.unlockOnLevel = a.unlockOnLevel;
        item.cookingSpeed = a.cookingSpeed;
        shop.appliances.push_back(std::move(item));
    }
    return FromShop(shop, level);
}

KitchenLevels KitchenLevels::FromSave(const KitchenPlan& plan, int level) {
    GameDataManager* store = GameDataManager::Instance();
    if (!store) {
        platform::Log::Error("KitchenLevels: no game data store; " + plan.sceneName +
                             " is built at the shipped upgrade levels");
        return FromPlan(plan, level);
    }
    // The reload comes before the list is read, so the shop copied below is the reloaded one.
    store->LoadJson();
    const auto& restaurants = store->data.restorent;
    // Restaurants count from 1 and the list from 0: restaurant 1 reads index 0, and number 0
    // becomes -1, which the range check sends to the plan.
    const int r = plan.restorentNo - 1;
    if (r < 0 || r >= static_cast<int>(restaurants.size())) {
        platform::Log::Error("KitchenLevels: the save has no restaurant " + std::to_string(plan.restorentNo) +
                             "; its scene is built at the shipped upgrade levels");
        return FromPlan(plan, level);
    }
    return FromShop(restaurants[r].shop, level);
}

// Returns a pointer into shop_, so it must not outlive this object. The first entry wins if a name
// appears twice.
const FoodItems* KitchenLevels::Food(std::string_view name) const {
    for (const FoodItems& f : shop_.foodItems)
        if (f.itemName == name) return &f;
    return nullptr;
}

const Appliances* KitchenLevels::Appliance(std::string_view name) const {
    for (const Appliances& a : shop_.appliances)
        if (a.itemName == name) return &a;
    return nullptr;
}

// A result of 0 can mean a missing item or a stored level of 0; callers treat both as "apply
// nothing".
int KitchenLevels::FoodLevel(std::string_view itemName) const {
    const FoodItems* f = Food(itemName);
    return f ? f->CurrentLevel : 0;
}

int KitchenLevels::ApplianceLevel(std::string_view itemName) const {
    const Appliances* a = Appliance(itemName);
    return a ? a->CurrentLevel : 0;
}

// Only the unlock level counts here, not the stored level: an item with unlockOnLevel 5 is present
// from level 5 on, even at CurrentLevel 0.
bool KitchenLevels::FoodPresent(std::string_view itemName) const {
    const FoodItems* f = Food(itemName);
    return f && level_ >= f->unlockOnLevel;
}

bool KitchenLevels::AppliancePresent(std::string_view itemName) const {
    const Appliances* a = Appliance(itemName);
    return a && level_ >= a->unlockOnLevel;
}

// Level n reads entry n - 1: with speeds {8, 6, 4}, level 2 gives 6. Level 0 or 4 would fall
// outside that list, so both return the fallback.
int KitchenLevels::CookingSeconds(std::string_view appliance, int fallback) const {
    const Appliances* a = Appliance(appliance);
    if (!a || a->CurrentLevel < 1 || a->CurrentLevel > static_cast<int>(a->cookingSpeed.size()))
        return fallback;
    return a->cookingSpeed[a->CurrentLevel - 1];
}

bool KitchenLevels::FoodIsUpdateAble(std::string_view itemName) const {
    const FoodItems* f = Food(itemName);
    return f && f->isUpdateAble;
}

// Starts from the plan's base values and overrides them only where a stored level above 0 applies.
ProducerAtLevel ProducerAt(const ProducerPlan& p, const KitchenLevels& levels) {
    ProducerAtLevel out;
    out.ReadyTime = p.ReadyTime;
    out.Maxitems = p.Maxitems;
    out.ItemId = AtLevel(p.ItemId, 1);
    const int food = levels.FoodLevel(p.name);
    // An upgradable food named "X" at level 3 yields "XL3"; otherwise the plan's level 1 id stays.
    if (levels.FoodIsUpdateAble(p.name) && food > 0) out.ItemId = p.name + "L" + std::to_string(food);
    if (!p.appliance.empty()) {
        out.present = levels.AppliancePresent(p.appliance) && levels.FoodPresent(p.name);
        const int level = levels.ApplianceLevel(p.appliance);
        if (level > 0) {
            out.ReadyTime = levels.CookingSeconds(p.appliance, AtLevel(p.ReadyTimePerLevel, level));
            // Capacity follows the appliance level only as far as the points allow: with 2 points,
            // level 2 gives 2, but level 3 keeps the plan's Maxitems.
            if (p.points >= level) out.Maxitems = level;
        }
        return out;
    }
    out.present = levels.FoodPresent(p.name);
    // A cooker whose own food level sets its time and capacity (the fruit bowl).
    if (food > 0 && p.ReadyTimePerLevel.size() > 1) out.ReadyTime = AtLevel(p.ReadyTimePerLevel, food);
    // A list of one entry is not treated as per-level data, so the plan's Maxitems stays.
    if (food > 0 && p.MaxitemsPerLevel.size() > 1) {
        const int slots = AtLevel(p.MaxitemsPerLevel, food);
        if (p.points >= slots) out.Maxitems = slots;
    }
    return out;
}

StationAtLevel StationAt(const StationPlan& s, const KitchenLevels& levels) {
    StationAtLevel out;
    out.AddId = AtLevel(s.AddId, 1);
    out.ProcessingTime = AtLevel(s.ProcessingTimePerLevel, 1);
    out.burnTime = AtLevel(s.burnTimePerLevel, 1);
    if (!s.appliance.empty()) {
        out.present = levels.AppliancePresent(s.appliance);
        const int level = levels.ApplianceLevel(s.appliance);
        if (level > 0) {
            // Never opens more stations than the plan has: count 2 with 3 burners gives 2. At
            // level 0 this is skipped and open stays 0, even if the station is present.
            out.open = std::min(s.count, AtLevel(s.burnersPerLevel, level));
            out.ProcessingTime = levels.CookingSeconds(s.appliance, AtLevel(s.ProcessingTimePerLevel, level));
            out.burnTime = AtLevel(s.burnTimePerLevel, level);
        }
        return out;
    }
    if (!s.foodItem.empty()) {
        out.present = levels.FoodPresent(s.foodItem);
        const int food = levels.FoodLevel(s.foodItem);
        if (levels.FoodIsUpdateAble(s.foodItem) && food > 0)
            out.AddId = "+" + s.foodItem + "L" + std::to_string(food);
    } else {
        out.present = true;
    }
    // Without an appliance nothing limits the burners, so the whole count is open.
    out.open = s.count;
    return out;
}

int StorageSpotsAt(const KitchenPlan& plan, const KitchenLevels& levels) {
    if (plan.storage.spots <= 0 || !levels.AppliancePresent(plan.storage.appliance)) return 0;
    // The stored level is the number of spots, capped by the plan: level 5 with 3 spots gives 3.
    return std::clamp(levels.ApplianceLevel(plan.storage.appliance), 0, plan.storage.spots);
}

int EmptySpacesAt(const KitchenPlan& plan, const KitchenLevels& levels) {
    if (plan.emptySpaces.spaces <= 0 || !levels.AppliancePresent(plan.emptySpaces.appliance)) return 0;
    const int level = levels.ApplianceLevel(plan.emptySpaces.appliance);
    if (level <= 0) return 0;
    // Level 1 shows one space and any higher level two, capped by the plan's number of spaces.
    return std::min(plan.emptySpaces.spaces, level > 1 ? 2 : 1);
}

}  // namespace game
