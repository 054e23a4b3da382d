#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/Restaurants.h"
#include "data/GameData.h"

// What each restaurant's kitchen is made of, as plain data: the scene builder lays these objects out,
// levelgen writes the matching shop lists and sizes the levels from them, and the tests walk every dish
// through them. Field names are those of the kitchen components the plan describes.
//
// Ids follow one grammar: a food item's part of a dish is its name, plus "L" and its level when it has
// levels, plus "cooked" when a burner cooks it. The first word of a dish comes from a producer (and a
// burner when cookable); every further word is added by an adder station, so added items are never
// cookable.

namespace game {

// Which CheckUpdate the scene puts on an object (its itemUpdateType), or none.
enum class KitchenUpgrade { None, Food, Applinces, Storage };

struct FoodItemPlan {
    std::string itemName;
    bool isUpdateAble = false;
    bool isCookable = false;
    int MaxLevel = 1;
    int unlockOnLevel = 1;  // level within the restaurant from which the item is in the kitchen
};

struct AppliancePlan {
    std::string itemName;  // shop name; the object's CheckUpdate finds it by containing the object's name
    int CurrentLevel = 1;  // level in the shipped defaults; 0 for storage that is bought later
    int MaxLevel = 1;
    int unlockOnLevel = 1;
    std::vector<int> cookingSpeed;  // working seconds at level L (index L-1); 0 where nothing works
};

enum class ProducerKind {
    Manual,         // one piece per tap, while it holds none
    Automatic,      // makes pieces by itself up to Maxitems
    EndlessSupply,  // ReadyTime 0: always one piece
};

struct ProducerPlan {
    std::string name;       // MainFoodItem.name: the food item it makes (also the tutorial step id)
    std::string appliance;  // appliance that sets ReadyTime and Maxitems; "" when none
    KitchenUpgrade upgrade = KitchenUpgrade::Food;
    ProducerKind kind = ProducerKind::EndlessSupply;
    bool isAuto = false;
    bool isStartManually = false;
    int ReadyTime = 0;  // scene value at the defaults' levels
    int Maxitems = 1;
    int points = 1;  // display slots
    bool JuiceFiledImage = false;
    bool SetCakePieces = false;
    std::vector<std::string> ItemId;     // at level L of its food item (index L-1); one entry when fixed
    std::vector<int> ReadyTimePerLevel;  // at level L of whatever levels it; one entry when fixed
    std::vector<int> MaxitemsPerLevel;   // same indexing
};

struct StationPlan {
    std::string name;       // ItemsProcessingScript.name
    std::string appliance;  // "stove"/"frier": burners opened and timed by that appliance; "" otherwise
    std::string foodItem;   // the food item an adder adds; "" for a burner
    KitchenUpgrade upgrade = KitchenUpgrade::None;
    int count = 1;                            // stations of this name (two burners under one stove)
    std::vector<int> burnersPerLevel;         // burners open at appliance level L (index L-1)
    std::vector<int> ProcessingTimePerLevel;  // same indexing; one entry when fixed; 0: dispenser
    std::vector<int> burnTimePerLevel;        // same indexing; one entry when fixed
    bool isBurnAble = false;
    bool isSingleServed = true;              // false: an adder, the held id gains AddId
    std::vector<std::string> OpprationOnId;  // every id accepted, at every level of its inputs
    std::vector<std::string> AddId;          // at level L of foodItem (index L-1); one entry when fixed
    bool usesStorage = false;                // storagePlaces are the kitchen's storage spots
};

struct StoragePlan {
    std::string appliance = "storage";
    int spots = 0;                         // s1..s4; 0 when the kitchen has none
    std::vector<std::string> DealWithIds;  // every finished burner product
};

struct EmptySpacePlan {
    std::string appliance = "emptyspace";
    int spaces = 2;
};

struct KitchenPlan {
    int restorentNo = 0;  // from 1
    std::string sceneName;
    int seats = 4;
    int customerPool = 7;  // more than can be seated plus those walking out
    std::vector<FoodItemPlan> foodItems;
    std::vector<AppliancePlan> appliances;
    std::vector<ProducerPlan> producers;
    std::vector<StationPlan> stations;
    StoragePlan storage;
    EmptySpacePlan emptySpaces;
    bool dustbin = true;
    std::vector<Order> dishes;  // the menu, simplest first
};

// The kitchens, element r-1 for restaurant r.
const std::vector<KitchenPlan>& KitchenPlans();
// nullptr outside 1..kRestaurantCount.
const KitchenPlan* FindKitchenPlan(int restorentNo);

const FoodItemPlan* FindFoodItem(const KitchenPlan& plan, std::string_view itemName);
const AppliancePlan* FindAppliance(const KitchenPlan& plan, std::string_view itemName);
// The producer that makes `foodItem`.
const ProducerPlan* FindProducer(const KitchenPlan& plan, std::string_view foodItem);
// The adder that adds `foodItem`.
const StationPlan* FindAdder(const KitchenPlan& plan, std::string_view foodItem);
const StationPlan* FindStation(const KitchenPlan& plan, std::string_view name);

// Entry `level` (from 1) of a per-level list; the single entry of a fixed one; the last when past it.
const std::string& AtLevel(const std::vector<std::string>& perLevel, int level);
int AtLevel(const std::vector<int>& perLevel, int level);

bool Accepts(const StationPlan& station, std::string_view id);

// The level within the restaurant from which every word of `dish` is in the kitchen; 0 when a word
// has no food item here.
int DishUnlockLevel(const KitchenPlan& plan, Order dish);
// Dishes of the menu whose words are all in the kitchen at `level`.
std::vector<Order> DishesAt(const KitchenPlan& plan, int level);
// Food items that first appear at `level`.
std::vector<std::string> NewItemsAt(const KitchenPlan& plan, int level);
// Levels that bring new items (level 1 included).
bool IsNewItemLevel(const KitchenPlan& plan, int level);
// The simplest menu dish that shows `foodItem` off at `level` (fewest words, menu order); the tutorial
// customer of that item orders it.
bool TutorialDish(const KitchenPlan& plan, std::string_view foodItem, int level, Order& out);

// The tutorial customers of `level`, in arrival order: one per dish that shows a new item off (items
// sharing a dish share its customer).
std::vector<Order> TutorialDishes(const KitchenPlan& plan, int level);

// One point the waiter visits while making a dish, and the id in hand afterwards.
struct DishStep {
    std::string point;  // producer or station name
    bool isProducer = false;
    bool cooks = false;  // a single-served station: put in, wait, take out (or from storage)
    std::string idIn;
    std::string idOut;
};

struct DishWalk {
    bool ok = false;
    std::string error;  // why the kitchen cannot make it
    std::vector<DishStep> steps;
    std::string id;  // the finished dish's id
};

// Makes `dish` in `plan` with each food item at `levelOf(itemName)`: the producer's id, every burner
// that takes it, then one adder per further word.
DishWalk WalkDish(const KitchenPlan& plan, Order dish, const std::function<int(std::string_view)>& levelOf);

// Every id the kitchen can put in a hand, burnt ones included (the picture tables must cover them).
std::vector<std::string> AllItemIds(const KitchenPlan& plan);

}  // namespace game
