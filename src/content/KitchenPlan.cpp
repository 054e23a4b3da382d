/*
 * Builds the fixed plan of each restaurant's kitchen and answers questions about it: what unlocks
 * when, and which steps turn a dish's words into a finished item. Items are tracked as text ids
 * that grow along the way: a producer hands out a raw id, a burner appends "cooked", and an adder
 * appends "+" and its own id. A station accepts an id by exact match, so the accept lists and the
 * suffixes must be built from the same pieces. Each kitchen is filled in a fixed order, because
 * producers and stations look up food items and appliances, and storage is derived from the
 * stations. The plans are built once, on first use, and the lookups return pointers into them.
 */
#include "content/KitchenPlan.h"

#include <algorithm>
#include <set>

namespace game {
namespace {

// Burners open one at level 1 and both from level 2; they burn after 15, 15, 20, 25 s.
const std::vector<int> kBurnersPerLevel = {1, 2, 2, 2};
const std::vector<int> kBurnTimePerLevel = {15, 15, 20, 25};

FoodItemPlan Plain(std::string name, int unlockOnLevel) {
    return {std::move(name), false, false, 1, unlockOnLevel};
}
FoodItemPlan Levelled(std::string name, int maxLevel, int unlockOnLevel) {
    return {std::move(name), true, false, maxLevel, unlockOnLevel};
}
// The two flags are what separates the three helpers: both off for a plain item, the first on for
// one with levels, both on for one that is also cooked.
FoodItemPlan Cookable(std::string name, int maxLevel, int unlockOnLevel) {
    return {std::move(name), true, true, maxLevel, unlockOnLevel};
}

// The item's part of a dish at every level, without "cooked" (what a producer hands out).
std::vector<std::string> RawIds(const FoodItemPlan& item) {
    // An item without upgrades keeps its bare name, so bread gives just "bread", while egg with
    // four levels gives eggL1 to eggL4. Entry i belongs to level i + 1, which is how AtLevel later
    // picks the right id.
    if (!item.isUpdateAble) return {item.itemName};
    std::vector<std::string> ids;
    for (int level = 1; level <= item.MaxLevel; ++level)
        ids.push_back(item.itemName + "L" + std::to_string(level));
    return ids;
}

// Gives a reference even for an unknown name, by falling back to one shared default plan, so
// callers need no null check. A found item is a reference into k.foodItems, so that list must be
// filled first and not be changed while the reference is in use.
const FoodItemPlan& Item(const KitchenPlan& k, std::string_view name) {
    const FoodItemPlan* item = FindFoodItem(k, name);
    static const FoodItemPlan none;
    return item ? *item : none;
}

// Raw ingredient tray: always one piece, the id carries the item's level.
ProducerPlan Tray(const KitchenPlan& k, const std::string& name, bool cake = false) {
    ProducerPlan p;
    p.name = name;
    p.kind = ProducerKind::EndlessSupply;
    p.SetCakePieces = cake;
    p.ItemId = RawIds(Item(k, name));
    // One entry is enough for every level, since AtLevel clamps to the end of the list: a tray is
    // ready at once whatever the item's level.
    p.ReadyTimePerLevel = {0};
    p.MaxitemsPerLevel = {1};
    return p;
}

// A machine levelled by its appliance: faster and one more slot per level.
ProducerPlan Machine(const KitchenPlan& k, const std::string& name, const std::string& appliance,
                     bool juice) {
    // The appliance must already be in k.appliances. If it is not found, the block below is
    // skipped and the times and slots keep their defaults.
    const AppliancePlan* a = FindAppliance(k, appliance);
    ProducerPlan p;
    p.name = name;
    p.appliance = appliance;
    p.upgrade = KitchenUpgrade::Applinces;
    p.kind = ProducerKind::Automatic;
    p.isAuto = true;
    p.JuiceFiledImage = juice;
    p.ItemId = RawIds(Item(k, name));
    if (a) {
        p.ReadyTimePerLevel = a->cookingSpeed;
        p.points = a->MaxLevel;
        // Slots equal the level: a coffee machine with three levels holds 1, 2 and 3 cups, next to
        // times of 6, 5 and 4 s.
        for (int level = 1; level <= a->MaxLevel; ++level) p.MaxitemsPerLevel.push_back(level);
        // The starting values come from the appliance's current level, with level 0 counted as
        // level 1. A coffee machine at level 1 starts with 6 s and one slot.
        p.ReadyTime = AtLevel(p.ReadyTimePerLevel, std::max(1, a->CurrentLevel));
        p.Maxitems = AtLevel(p.MaxitemsPerLevel, std::max(1, a->CurrentLevel));
    }
    return p;
}

// An automatic producer of a food item with levels; its time is a scene value.
ProducerPlan Cooker(const KitchenPlan& k, const std::string& name, int readyTime, int slots) {
    ProducerPlan p;
    p.name = name;
    p.kind = ProducerKind::Automatic;
    p.isAuto = true;
    p.ReadyTime = readyTime;
    p.Maxitems = slots;
    p.points = slots;
    p.ItemId = RawIds(Item(k, name));
    // Lists of one entry make the time and slots the same at every item level. Corn, for example,
    // stays at 6 s and 2 slots. A caller that wants them to vary replaces the lists afterwards, as
    // the dessert bar does for its fruit.
    p.ReadyTimePerLevel = {readyTime};
    p.MaxitemsPerLevel = {slots};
    return p;
}

// Every raw id of `items` at every level.
std::vector<std::string> RawIdsOf(const KitchenPlan& k, const std::vector<std::string>& items) {
    std::vector<std::string> ids;
    for (const auto& name : items) {
        // The ids are moved out of a temporary list that nothing else holds, so no plan data is
        // emptied.
        for (auto& id : RawIds(Item(k, name))) ids.push_back(std::move(id));
    }
    return ids;
}

// Works on its own copy, so the caller's list stays as it was and can be extended in several ways.
// Chained calls spell out a preparation: eggL1, then eggL1cooked, then eggL1cooked+bread.
std::vector<std::string> Suffixed(std::vector<std::string> ids, const std::string& suffix) {
    for (auto& id : ids) id += suffix;
    return ids;
}

// Two burners under one appliance ("stove" or "frier") cooking `items`; products go to storage.
StationPlan Burner(const KitchenPlan& k, const std::string& appliance,
                   const std::vector<std::string>& items) {
    StationPlan s;
    s.name = appliance;
    s.appliance = appliance;
    s.upgrade = KitchenUpgrade::Applinces;
    s.count = 2;
    s.burnersPerLevel = kBurnersPerLevel;
    // Copies the appliance's times, so the appliance list has to be complete before any burner is
    // made.
    if (const AppliancePlan* a = FindAppliance(k, appliance)) s.ProcessingTimePerLevel = a->cookingSpeed;
    s.burnTimePerLevel = kBurnTimePerLevel;
    s.isBurnAble = true;
    // This flag is what marks a station as a burner for the lookups: WalkDish searches for cookers
    // among the stations that have it, and FindAdder skips them.
    s.isSingleServed = true;
    s.OpprationOnId = RawIdsOf(k, items);
    // No "+" here, unlike an adder's suffix. The single entry serves every level, since the item's
    // level is already in the raw id.
    s.AddId = {"cooked"};
    s.usesStorage = true;
    return s;
}

// A dispenser that adds its item to what the waiter holds; it never takes an item in, so it is always
// ready and nothing put on it can be lost.
StationPlan Adder(const KitchenPlan& k, const std::string& item, std::vector<std::string> accepts) {
    // `accepts` must list complete ids, with levels and everything added before, because Accepts
    // compares whole strings. That list alone decides at which point of a dish the item may be
    // added.
    StationPlan s;
    s.name = item;
    s.foodItem = item;
    s.upgrade = KitchenUpgrade::Food;
    s.ProcessingTimePerLevel = {0};
    s.burnTimePerLevel = {0};
    s.isSingleServed = false;
    s.OpprationOnId = std::move(accepts);
    // One suffix per level of the item, in level order, so that AtLevel can pick the suffix from
    // the player's level of that item.
    for (const auto& id : RawIds(Item(k, item))) s.AddId.push_back("+" + id);
    return s;
}

// Derives the ids storage handles from the burners' inputs, so eggL1 on the stove yields
// eggL1cooked. Call it after k.stations is set, and once per kitchen, since it appends to the
// list.
void AddStorage(KitchenPlan& k) {
    k.storage.spots = 4;
    for (const auto& s : k.stations) {
        if (!s.usesStorage) continue;
        for (const auto& id : s.OpprationOnId) k.storage.DealWithIds.push_back(id + AtLevel(s.AddId, 1));
    }
}

AppliancePlan Appliance(std::string name, int current, int maxLevel, int unlock, std::vector<int> speed) {
    return {std::move(name), current, maxLevel, unlock, std::move(speed)};
}
// Storage is the one appliance here that starts at level 0. No machine or burner is built on it,
// so its zero speeds only keep one entry per level.
AppliancePlan StorageAppliance(int unlock) { return Appliance("storage", 0, 4, unlock, {0, 0, 0, 0}); }
AppliancePlan EmptySpaceAppliance() { return Appliance("emptyspace", 1, 2, 1, {0, 0}); }

KitchenPlan Kitchen(int restorentNo, int seats) {
    KitchenPlan k;
    k.restorentNo = restorentNo;
    k.sceneName = "Restourent" + std::to_string(restorentNo);
    k.seats = seats;
    // Three seats give a pool of 7 (3 seated, 3 leaving, 1 arriving), four seats give 9.
    k.customerPool = 2 * seats + 1;  // every seat taken and as many walking out, and one arriving
    return k;
}

// Breakfast cafe: egg sandwiches from one burner, coffee, then juices, meats and pastries.
KitchenPlan BreakfastCafe() {
    KitchenPlan k = Kitchen(1, 3);
    k.foodItems = {
        Cookable("egg", 4, 1),    Plain("bread", 1),          Plain("coffee", 1),
        Levelled("cheese", 3, 6), Plain("orange", 11),        Plain("pomegranate", 11),
        Cookable("bacon", 3, 16), Cookable("sausage", 3, 16), Levelled("cake", 3, 21),
        Plain("cheesering", 21),  Cookable("chicken", 3, 26), Cookable("turkey", 3, 26),
        Levelled("corn", 3, 31),  Plain("strawberry", 31),
    };
    k.appliances = {
        Appliance("stove", 1, 4, 1, {8, 7, 6, 5}),
        StorageAppliance(1),
        EmptySpaceAppliance(),
        Appliance("coffeemachine", 1, 3, 1, {6, 5, 4}),
        Appliance("orangejuicer", 1, 3, 11, {7, 6, 5}),
        Appliance("pomegranatejuicer", 1, 3, 11, {8, 7, 6}),
        Appliance("strawberryblender", 1, 3, 31, {8, 7, 6}),
    };
    const std::vector<std::string> meats = {"egg", "bacon", "sausage", "chicken", "turkey"};
    // Tray, Machine and Cooker read the two lists above, so this assignment cannot move ahead of
    // them.
    k.producers = {
        Tray(k, "egg"),
        Machine(k, "coffee", "coffeemachine", false),
        Machine(k, "orange", "orangejuicer", true),
        Machine(k, "pomegranate", "pomegranatejuicer", true),
        Tray(k, "bacon"),
        Tray(k, "sausage"),
        Tray(k, "cake", true),
        Tray(k, "cheesering"),
        Tray(k, "chicken"),
        Tray(k, "turkey"),
        Cooker(k, "corn", 6, 2),
        Machine(k, "strawberry", "strawberryblender", true),
    };
    // Four egg levels and three for each of the other four meats make 16 cooked ids. Bread accepts
    // exactly these, and cheese accepts the same 16 with "+bread" appended, so cheese can only
    // follow bread.
    const std::vector<std::string> cooked = Suffixed(RawIdsOf(k, meats), "cooked");
    k.stations = {
        Burner(k, "stove", meats),
        Adder(k, "bread", cooked),
        Adder(k, "cheese", Suffixed(cooked, "+bread")),
    };
    // Has to come after the stations, or there would be no burner to take the storage ids from.
    AddStorage(k);
    k.dishes = {
        Order::egg_bread,
        Order::coffee,
        Order::egg_bread_cheese,
        Order::orange,
        Order::pomegranate,
        Order::bacon_bread,
        Order::bacon_bread_cheese,
        Order::sausage_bread,
        Order::sausage_bread_cheese,
        Order::cake,
        Order::cheesering,
        Order::chicken_bread,
        Order::chicken_bread_cheese,
        Order::turkey_bread,
        Order::turkey_bread_cheese,
        Order::corn,
        Order::strawberry,
    };
    return k;
}

// Burger grill: steaks and sausages on the grill, fries in the frier, buns with one topping.
KitchenPlan BurgerGrill() {
    KitchenPlan k = Kitchen(2, 4);
    k.foodItems = {
        Cookable("stake", 3, 1),    Plain("bun", 1),          Plain("coke", 1),
        Cookable("fries", 3, 11),   Levelled("chips", 3, 11), Levelled("cheese", 3, 16),
        Cookable("sausage", 3, 21), Levelled("bacon", 3, 26), Levelled("lattuce", 3, 26),
    };
    // The stove starts at level 2, where kBurnersPerLevel opens both burners; the frier starts at
    // level 1 with one.
    k.appliances = {
        Appliance("stove", 2, 4, 1, {9, 8, 7, 6}),
        Appliance("frier", 1, 4, 11, {7, 6, 5, 4}),
        StorageAppliance(1),
        EmptySpaceAppliance(),
        Appliance("cokemachine", 1, 3, 1, {6, 5, 4}),
    };
    k.producers = {
        Tray(k, "stake"),   Machine(k, "coke", "cokemachine", true), Tray(k, "fries"), Tray(k, "chips"),
        Tray(k, "sausage"),
    };
    const std::vector<std::string> patties = {"stake", "sausage"};
    // Six ids, such as stakeL1cooked+bun. The three topping adders accept only these, and no
    // station accepts an id that already has a topping, which is what limits a burger to one. A
    // new adder for a second topping would need its own accept list.
    const std::vector<std::string> inBun = Suffixed(Suffixed(RawIdsOf(k, patties), "cooked"), "+bun");
    k.stations = {
        Burner(k, "stove", patties),
        Burner(k, "frier", {"fries"}),
        Adder(k, "bun", Suffixed(RawIdsOf(k, patties), "cooked")),
        Adder(k, "cheese", inBun),
        Adder(k, "bacon", inBun),
        Adder(k, "lattuce", inBun),
    };
    AddStorage(k);
    k.dishes = {
        Order::stake_bun,
        Order::coke,
        Order::fries,
        Order::chips,
        Order::stake_bun_cheese,
        Order::sausage_bun,
        Order::sausage_bun_cheese,
        Order::stake_bun_bacon,
        Order::stake_bun_lattuce,
        Order::sausage_bun_bacon,
        Order::sausage_bun_lattuce,
    };
    return k;
}

// Dessert and sandwich bar: machines and trays, one press for toasted sandwiches.
KitchenPlan DessertBar() {
    KitchenPlan k = Kitchen(3, 4);
    k.foodItems = {
        Plain("icecream", 1),         Plain("coffee", 1),         Levelled("cupcake", 3, 11),
        Cookable("sandwitch", 3, 16), Levelled("cookies", 3, 21), Levelled("fruite", 3, 26),
        Plain("strawberry", 31),
    };
    k.appliances = {
        Appliance("icecreammachine", 1, 3, 1, {7, 6, 5}),
        Appliance("coffeemachine", 1, 3, 1, {6, 5, 4}),
        Appliance("stove", 1, 4, 16, {8, 7, 6, 5}),
        StorageAppliance(16),
        EmptySpaceAppliance(),
        Appliance("strawberryblender", 1, 3, 31, {8, 7, 6}),
    };
    ProducerPlan fruite = Cooker(k, "fruite", 10, 3);
    // The fruit bowl's level sets its time and capacity by itself.
    fruite.ReadyTimePerLevel = {10, 7, 5};
    fruite.MaxitemsPerLevel = {1, 2, 3};
    // Cooker set this to its slot count of 3, so it is put back to the level 1 figure of the list
    // above. ReadyTime is already 10, the first entry of its list, and points stays at 3.
    fruite.Maxitems = 1;
    k.producers = {
        Machine(k, "icecream", "icecreammachine", false),
        Machine(k, "coffee", "coffeemachine", false),
        Tray(k, "cupcake"),
        Tray(k, "sandwitch"),
        Tray(k, "cookies"),
        fruite,
        Machine(k, "strawberry", "strawberryblender", true),
    };
    // With no adders in this kitchen, every dish is a single item: the sandwich goes through the
    // press and the rest are served as the producer gives them.
    k.stations = {Burner(k, "stove", {"sandwitch"})};
    AddStorage(k);
    k.dishes = {Order::icecream, Order::coffee, Order::cupcake,   Order::sandwitch,
                Order::cookies,  Order::fruite, Order::strawberry};
    return k;
}

// Pretzel bakery: pretzels from the oven, dipped and topped.
KitchenPlan PretzelBakery() {
    KitchenPlan k = Kitchen(4, 4);
    k.foodItems = {
        Cookable("pratzel", 4, 1), Plain("coffee", 1),         Levelled("chocolate", 3, 9),
        Plain("orange", 18),       Levelled("carimal", 3, 27), Plain("sprinkel", 36),
        Plain("nut", 45),
    };
    k.appliances = {
        Appliance("stove", 2, 4, 1, {9, 8, 7, 6}),
        StorageAppliance(1),
        EmptySpaceAppliance(),
        Appliance("coffeemachine", 1, 3, 1, {6, 5, 4}),
        Appliance("orangejuicer", 1, 3, 18, {7, 6, 5}),
    };
    k.producers = {
        Tray(k, "pratzel"),
        Machine(k, "coffee", "coffeemachine", false),
        Machine(k, "orange", "orangejuicer", true),
    };
    const std::vector<std::string> baked = Suffixed(RawIdsOf(k, {"pratzel"}), "cooked");
    std::vector<std::string> withChocolate, withCarimal;
    // Pairs each cooked pretzel with each level of a topping: 4 pretzel levels times 3 topping
    // levels give 12 ids per list. The "+" must be written just as Adder writes it, or the second
    // topping would never match.
    for (const auto& id : baked) {
        for (const auto& add : RawIds(Item(k, "chocolate"))) withChocolate.push_back(id + "+" + add);
        for (const auto& add : RawIds(Item(k, "carimal"))) withCarimal.push_back(id + "+" + add);
    }
    // Sprinkles accept only chocolate pretzels and nuts only caramel ones, so the first topping
    // decides which second one is possible.
    k.stations = {
        Burner(k, "stove", {"pratzel"}),     Adder(k, "chocolate", baked), Adder(k, "carimal", baked),
        Adder(k, "sprinkel", withChocolate), Adder(k, "nut", withCarimal),
    };
    AddStorage(k);
    k.dishes = {Order::pratzel,
                Order::coffee,
                Order::pratzel_chocolate,
                Order::orange,
                Order::pratzel_carimal,
                Order::pratzel_chocolate_sprinkel,
                Order::pratzel_carimal_nut};
    return k;
}

// Grand diner: the best of the other four.
KitchenPlan GrandDiner() {
    KitchenPlan k = Kitchen(5, 4);
    // A dish opens with its latest ingredient. Cheese arrives at level 17 but steak and bun at 25,
    // so the steak with cheese waits until 25.
    k.foodItems = {
        Cookable("egg", 4, 1),    Plain("bread", 1),          Plain("coffee", 1),
        Plain("coke", 1),         Levelled("cake", 3, 9),     Levelled("cheese", 3, 17),
        Cookable("stake", 3, 25), Plain("bun", 25),           Cookable("fries", 3, 33),
        Plain("icecream", 41),    Cookable("pratzel", 4, 49), Levelled("carimal", 3, 57),
        Plain("nut", 57),
    };
    k.appliances = {
        Appliance("stove", 2, 4, 1, {8, 7, 6, 5}),
        Appliance("frier", 1, 4, 33, {7, 6, 5, 4}),
        StorageAppliance(1),
        EmptySpaceAppliance(),
        Appliance("coffeemachine", 1, 3, 1, {6, 5, 4}),
        Appliance("cokemachine", 1, 3, 1, {6, 5, 4}),
        Appliance("icecreammachine", 1, 3, 41, {7, 6, 5}),
    };
    k.producers = {
        Tray(k, "egg"),
        Machine(k, "coffee", "coffeemachine", false),
        Machine(k, "coke", "cokemachine", true),
        Tray(k, "cake", true),
        Tray(k, "stake"),
        Tray(k, "fries"),
        Machine(k, "icecream", "icecreammachine", false),
        Tray(k, "pratzel"),
    };
    const std::vector<std::string> eggs = Suffixed(RawIdsOf(k, {"egg"}), "cooked");
    const std::vector<std::string> steaks = Suffixed(RawIdsOf(k, {"stake"}), "cooked");
    const std::vector<std::string> baked = Suffixed(RawIdsOf(k, {"pratzel"}), "cooked");
    // Cheese goes on both kinds of sandwich here, so its accept list joins 4 egg ids ending in
    // "+bread" with 3 steak ids ending in "+bun".
    std::vector<std::string> sandwiches = Suffixed(eggs, "+bread");
    for (const auto& id : Suffixed(steaks, "+bun")) sandwiches.push_back(id);
    std::vector<std::string> withCarimal;
    for (const auto& id : baked) {
        for (const auto& add : RawIds(Item(k, "carimal"))) withCarimal.push_back(id + "+" + add);
    }
    // One stove cooks three different items; its accept list holds 4 egg, 3 steak and 4 pretzel
    // ids.
    k.stations = {
        Burner(k, "stove", {"egg", "stake", "pratzel"}),
        Burner(k, "frier", {"fries"}),
        Adder(k, "bread", eggs),
        Adder(k, "bun", steaks),
        Adder(k, "cheese", sandwiches),
        Adder(k, "carimal", baked),
        Adder(k, "nut", withCarimal),
    };
    AddStorage(k);
    k.dishes = {Order::egg_bread,
                Order::coffee,
                Order::coke,
                Order::cake,
                Order::egg_bread_cheese,
                Order::stake_bun,
                Order::stake_bun_cheese,
                Order::fries,
                Order::icecream,
                Order::pratzel,
                Order::pratzel_carimal,
                Order::pratzel_carimal_nut};
    return k;
}

// Returns the first match, or null if there is none. The pointer refers to the element inside
// `list`, so it is good only while that vector lives and is not resized.
template <class T, class Pred>
const T* FindIf(const std::vector<T>& list, Pred pred) {
    auto it = std::find_if(list.begin(), list.end(), pred);
    return it == list.end() ? nullptr : &*it;
}

}  // namespace

const std::vector<KitchenPlan>& KitchenPlans() {
    // The position in this array is the restaurant number minus one. FindKitchenPlan relies on
    // that, so the order must agree with the number each function passes to Kitchen.
    static constexpr KitchenPlan (*kKitchens[])() = {BreakfastCafe, BurgerGrill, DessertBar, PretzelBakery,
                                                     GrandDiner};
    static_assert(std::size(kKitchens) == kRestaurantCount, "one kitchen plan a restaurant");
    // Built by the first call and then kept until the program ends, so pointers into the plans can
    // be held on to. Initialising a local static is thread-safe in C++.
    static const std::vector<KitchenPlan> plans = [] {
        std::vector<KitchenPlan> out;
        for (auto* make : kKitchens) out.push_back(make());
        return out;
    }();
    return plans;
}

const KitchenPlan* FindKitchenPlan(int restorentNo) {
    const auto& plans = KitchenPlans();
    // Restaurant numbers start at 1; 0, negative numbers and anything past the last plan give
    // null.
    if (restorentNo < 1 || restorentNo > static_cast<int>(plans.size())) return nullptr;
    return &plans[restorentNo - 1];
}

const FoodItemPlan* FindFoodItem(const KitchenPlan& plan, std::string_view itemName) {
    return FindIf(plan.foodItems, [&](const FoodItemPlan& f) { return f.itemName == itemName; });
}
const AppliancePlan* FindAppliance(const KitchenPlan& plan, std::string_view itemName) {
    return FindIf(plan.appliances, [&](const AppliancePlan& a) { return a.itemName == itemName; });
}
// Matches the producer's own name, which the builders above set to the food item it hands out, not
// to its appliance: "coffee" is found, "coffeemachine" is not.
const ProducerPlan* FindProducer(const KitchenPlan& plan, std::string_view foodItem) {
    return FindIf(plan.producers, [&](const ProducerPlan& p) { return p.name == foodItem; });
}
const StationPlan* FindAdder(const KitchenPlan& plan, std::string_view foodItem) {
    return FindIf(plan.stations,
                  [&](const StationPlan& s) { return !s.isSingleServed && s.foodItem == foodItem; });
}
// Burners go by their appliance ("stove", "frier") and adders by their food item, so both kinds
// can be found here.
const StationPlan* FindStation(const KitchenPlan& plan, std::string_view name) {
    return FindIf(plan.stations, [&](const StationPlan& s) { return s.name == name; });
}

// Levels count from 1 and are clamped to the list. The reference points into `perLevel`, or to a
// shared empty string if the list is empty, so do not pass a temporary list and keep the result.
const std::string& AtLevel(const std::vector<std::string>& perLevel, int level) {
    static const std::string empty;
    if (perLevel.empty()) return empty;
    const int i = std::clamp(level, 1, static_cast<int>(perLevel.size())) - 1;
    return perLevel[i];
}
// With {8, 7, 6, 5}, level 0 gives 8, level 3 gives 6 and level 9 gives 5. An empty list gives 0,
// which a caller cannot tell from a real 0.
int AtLevel(const std::vector<int>& perLevel, int level) {
    if (perLevel.empty()) return 0;
    const int i = std::clamp(level, 1, static_cast<int>(perLevel.size())) - 1;
    return perLevel[i];
}

// Compares the whole id, levels included: the bread adder takes eggL1cooked but neither eggL1 nor
// eggL1cooked+bread.
bool Accepts(const StationPlan& station, std::string_view id) {
    return std::find(station.OpprationOnId.begin(), station.OpprationOnId.end(), id) !=
           station.OpprationOnId.end();
}

// The highest unlock level among the dish's ingredients: egg 1, bread 1 and cheese 6 give 6. The
// result is 0 when the dish has no words or this kitchen lacks one of its items, so 0 means "not
// available here", not "from the start".
int DishUnlockLevel(const KitchenPlan& plan, Order dish) {
    int level = 0;
    const auto words = OrderWords(dish);
    if (words.empty()) return 0;
    for (auto word : words) {
        const FoodItemPlan* item = FindFoodItem(plan, word);
        if (!item) return 0;
        level = std::max(level, item->unlockOnLevel);
    }
    return level;
}

std::vector<Order> DishesAt(const KitchenPlan& plan, int level) {
    std::vector<Order> dishes;
    for (Order dish : plan.dishes) {
        const int from = DishUnlockLevel(plan, dish);
        // Without the test for 0, a dish this kitchen cannot make would count as unlocked at every
        // level.
        if (from > 0 && from <= level) dishes.push_back(dish);
    }
    return dishes;
}

std::vector<std::string> NewItemsAt(const KitchenPlan& plan, int level) {
    std::vector<std::string> items;
    for (const auto& item : plan.foodItems) {
        // Equality, not "up to": only items that arrive exactly at this level. They keep the order
        // of foodItems.
        if (item.unlockOnLevel == level) items.push_back(item.itemName);
    }
    return items;
}

bool IsNewItemLevel(const KitchenPlan& plan, int level) { return !NewItemsAt(plan, level).empty(); }

// Picks the dish with the fewest ingredients that uses `foodItem` and is open at `level`. For
// bacon at level 16 of the breakfast cafe that is bacon with bread rather than the one with
// cheese. `out` is written only when the result is true.
bool TutorialDish(const KitchenPlan& plan, std::string_view foodItem, int level, Order& out) {
    std::size_t best = 0;
    bool found = false;
    for (Order dish : DishesAt(plan, level)) {
        const auto words = OrderWords(dish);
        if (std::find(words.begin(), words.end(), foodItem) == words.end()) continue;
        // The strict comparison keeps the earlier dish of plan.dishes on a tie, so the order of
        // that list matters.
        if (!found || words.size() < best) {
            best = words.size();
            out = dish;
            found = true;
        }
    }
    return found;
}

std::vector<Order> TutorialDishes(const KitchenPlan& plan, int level) {
    std::vector<Order> dishes;
    for (const auto& item : NewItemsAt(plan, level)) {
        Order dish{};
        // Several new items can lead to the same dish, which should be taught once. At level 1 of
        // the breakfast cafe, egg and bread both lead to the egg sandwich and coffee to itself, so
        // three items give two dishes.
        if (TutorialDish(plan, item, level, dish) &&
            std::find(dishes.begin(), dishes.end(), dish) == dishes.end())
            dishes.push_back(dish);
    }
    return dishes;
}

// Plays through the making of a dish and records each step with the id before and after it.
// `levelOf` is asked for the level of each word. With egg at 2 and cheese at 1, the id goes eggL2,
// eggL2cooked, eggL2cooked+bread, eggL2cooked+bread+cheeseL1. On failure `error` gives the reason
// and the steps made so far stay in the result.
DishWalk WalkDish(const KitchenPlan& plan, Order dish, const std::function<int(std::string_view)>& levelOf) {
    DishWalk walk;
    const auto words = OrderWords(dish);
    if (words.empty()) {
        walk.error = "unknown dish";
        return walk;
    }
    const ProducerPlan* producer = FindProducer(plan, words[0]);
    if (!producer) {
        walk.error = "no producer for " + std::string(words[0]);
        return walk;
    }
    std::string id = AtLevel(producer->ItemId, levelOf(words[0]));
    walk.steps.push_back({producer->name, true, false, "", id});
    // Burners in turn while one takes the id (raw fries -> frier); a cooked id is taken by none.
    for (int guard = 0; guard < 4; ++guard) {
        const StationPlan* cooker =
            FindIf(plan.stations, [&](const StationPlan& s) { return s.isSingleServed && Accepts(s, id); });
        // Items that need no cooking, such as coffee, leave on the first turn. The limit of four
        // turns ends the loop even if a plan had a burner that accepts its own product.
        if (!cooker) break;
        const std::string in = id;
        id += AtLevel(cooker->AddId, 1);
        walk.steps.push_back({cooker->name, false, true, in, id});
    }
    // The words after the first are added in the order the dish lists them, so that order has to
    // agree with the accept lists: cheese before bread would fail.
    for (std::size_t i = 1; i < words.size(); ++i) {
        const StationPlan* adder = FindAdder(plan, words[i]);
        if (!adder) {
            walk.error = "no adder for " + std::string(words[i]);
            return walk;
        }
        // An adder existing for the word is not enough; it must also take the id in its present
        // state.
        if (!Accepts(*adder, id)) {
            walk.error = adder->name + " does not take " + id;
            return walk;
        }
        const std::string in = id;
        id += AtLevel(adder->AddId, levelOf(words[i]));
        walk.steps.push_back({adder->name, false, false, in, id});
    }
    // Reached only when every word found its station, so `ok` and the final `id` are set together.
    walk.ok = true;
    walk.id = id;
    return walk;
}

// Collects every id that can arise in this kitchen, starting from what the producers hand out. The
// accept lists are finite, so the passes end, and the order of the stations affects only how many
// are needed, not the result.
std::vector<std::string> AllItemIds(const KitchenPlan& plan) {
    std::set<std::string> ids;
    for (const auto& p : plan.producers) ids.insert(p.ItemId.begin(), p.ItemId.end());
    // Apply every station to every id it takes until nothing new appears.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& s : plan.stations) {
            for (const auto& in : s.OpprationOnId) {
                // An id on an accept list counts only once something has produced it, so
                // combinations that cannot be reached are left out.
                if (!ids.count(in)) continue;
                for (const auto& add : s.AddId) {
                    // insert reports whether the id was new. One new id is enough for another
                    // pass, because a station handled earlier in this pass may accept it.
                    grew |= ids.insert(in + add).second;
                    // A burnt id is the finished product with "Burned" after it, as in
                    // eggL1cookedBurned. No station in these plans accepts such an id, so it leads
                    // no further.
                    if (s.isBurnAble) grew |= ids.insert(in + add + "Burned").second;
                }
            }
        }
    }
    // The set has removed duplicates and sorted the ids, so the result has the same order on every
    // run.
    return {ids.begin(), ids.end()};
}

}  // namespace game
