#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "data/GameData.h"
#include "scenes/KitchenPlan.h"

namespace game {

// The upgrade levels a restaurant scene is built at: which kitchen objects are present in the level
// being played and at which stored level, read from the save's shop. The scene builder writes these
// into the producers, stations and spots it makes, the way the upgrade checkers apply a level when
// the scene is created (an object whose item is not unlocked in this level stays out; a stored level
// of 0 applies nothing, so the object keeps the scene's values, which lock it).
class KitchenLevels {
public:
    // Reloads the save and takes restaurant `restorentNo`'s shop; without a store or that restaurant
    // (logged) the plan's shipped levels stand in, so the scene can still be built.
    static KitchenLevels FromSave(const KitchenPlan& plan, int level);
    static KitchenLevels FromShop(const Restorentshop& shop, int level);
    static KitchenLevels FromPlan(const KitchenPlan& plan, int level);

    int playedLevel() const { return level_; }

    // Stored level; 0 when the shop has no such item.
    int FoodLevel(std::string_view itemName) const;
    int ApplianceLevel(std::string_view itemName) const;
    // The item is in the shop and unlocked at the level being played.
    bool FoodPresent(std::string_view itemName) const;
    bool AppliancePresent(std::string_view itemName) const;
    // Working seconds at the appliance's stored level; `fallback` when it has none for that level.
    int CookingSeconds(std::string_view appliance, int fallback) const;
    bool FoodIsUpdateAble(std::string_view itemName) const;

    const Restorentshop& shop() const { return shop_; }

private:
    const FoodItems* Food(std::string_view name) const;
    const Appliances* Appliance(std::string_view name) const;

    Restorentshop shop_;
    int level_ = 1;
};

// How a plan object is built at the given levels.
struct ProducerAtLevel {
    bool present = false;
    std::string ItemId;
    int ReadyTime = 0;
    int Maxitems = 1;
};
ProducerAtLevel ProducerAt(const ProducerPlan& p, const KitchenLevels& levels);

struct StationAtLevel {
    bool present = false;
    int open = 0;  // stations of this name that work (burners open by the appliance level)
    int ProcessingTime = 0;
    int burnTime = 0;
    std::string AddId;
};
StationAtLevel StationAt(const StationPlan& s, const KitchenLevels& levels);

// Storage spots unlocked, empty spaces shown.
int StorageSpotsAt(const KitchenPlan& plan, const KitchenLevels& levels);
int EmptySpacesAt(const KitchenPlan& plan, const KitchenLevels& levels);

}  // namespace game
