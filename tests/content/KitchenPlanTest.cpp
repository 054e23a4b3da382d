// Every dish the shipped levels ask for can be made in its restaurant's kitchen, at every upgrade level
// of its food items, and comes out as exactly the order key a customer builds for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "content/KitchenPlan.h"
#include "content/ShippedData.h"

namespace game {
namespace {

using test::OrderKey;
using test::ShippedData;

// The pointer leads into the caller's vector, so it is good only until that vector reallocates or
// dies. The first item of that name wins, and null means no item has it.
FoodItems* Food(std::vector<FoodItems>& food, std::string_view name) {
    for (auto& f : food) {
        if (f.itemName == name) return &f;
    }
    return nullptr;
}

// Every combination of levels of the dish's food items, first item counting fastest.
template <class F>
void ForEachLevelCombination(Order dish, std::vector<FoodItems> food, F&& visit) {
    // These pointers lead into the by-value copy of the food list. Raising a level through them
    // shows up in what the visitor receives, while the caller's shop data stays unchanged.
    std::vector<FoodItems*> items;
    for (auto word : OrderWords(dish)) {
        FoodItems* item = Food(food, word);
        // Each item may appear only once. If a dish named a two-level item twice, its second entry
        // would raise it again right after the first had reset it, and the loop below would never
        // end.
        if (item && std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    }
    // Counting starts at level 1 whatever level the shop data holds, or the lower combinations
    // would be missed.
    for (auto* item : items) item->CurrentLevel = 1;
    // Works like an odometer. With tops of 3 and 2 the visits are (1,1), (2,1), (3,1), (1,2),
    // (2,2), (3,2), then it stops. A dish without any known item is still visited once, because
    // the end test comes after the visit.
    while (true) {
        visit(static_cast<const std::vector<FoodItems>&>(food));
        std::size_t i = 0;
        for (; i < items.size(); ++i) {
            // An item that cannot be upgraded stays at level 1, whatever its MaxLevel says.
            const int top = items[i]->isUpdateAble ? items[i]->MaxLevel : 1;
            if (items[i]->CurrentLevel < top) {
                ++items[i]->CurrentLevel;
                break;
            }
            // This item was at its top, so it falls back to 1 and the carry moves on to the next
            // one.
            items[i]->CurrentLevel = 1;
        }
        // The carry ran past the last item, so every combination has been visited.
        if (i == items.size()) return;
    }
}

// Names the failing combination in a trace, for example " egg=2 bread=1". Words without a food
// item are left out.
std::string LevelsText(const std::vector<FoodItems>& food, Order dish) {
    std::string text;
    for (auto word : OrderWords(dish)) {
        for (const auto& f : food) {
            if (f.itemName == word) text += " " + f.itemName + "=" + std::to_string(f.CurrentLevel);
        }
    }
    return text;
}

// The dish checks do not depend on the level that asks for the dish, only on the restaurant, so each
// (restaurant, dish) pair is walked once at every combination; the shipped levels' dishes and the menus
// are both covered.
TEST(KitchenPlan, EveryDishComesOutAsItsOrderKeyAtEveryUpgradeLevel) {
    const GameData& data = ShippedData();
    // The loop uses one index for both lists, so a difference in length has to stop the test here.
    ASSERT_EQ(data.restorent.size(), KitchenPlans().size());
    for (std::size_t r = 0; r < data.restorent.size(); ++r) {
        const Resturant& rest = data.restorent[r];
        const KitchenPlan& plan = KitchenPlans()[r];
        const std::vector<std::string> known = AllItemIds(plan);
        const std::set<std::string> holdable(known.begin(), known.end());
        // The set drops repeats, so a dish that many customers order is walked only once per
        // restaurant.
        std::set<Order> dishes(plan.dishes.begin(), plan.dishes.end());
        for (const auto& e : rest.eprisode) {
            for (const auto& c : e.custmer) dishes.insert(c.orders.begin(), c.orders.end());
        }
        for (Order dish : dishes) {
            ForEachLevelCombination(dish, rest.shop.foodItems, [&](const std::vector<FoodItems>& food) {
                SCOPED_TRACE("restaurant " + std::to_string(r + 1) + " " + std::string(OrderName(dish)) +
                             LevelsText(food, dish));
                // The expected key comes from the shop's food items and the walked id from the
                // kitchen plan, both at the same levels. Agreement therefore means that what the
                // kitchen makes is what the customer compares against.
                const std::string key = OrderKey(dish, food);
                const DishWalk walk = WalkDish(plan, dish, [&](std::string_view item) {
                    for (const auto& f : food) {
                        if (f.itemName == item) return f.CurrentLevel;
                    }
                    // An item missing from the shop's list reports level 0, which is below every
                    // real level.
                    return 0;
                });
                // A fatal assertion leaves only this lambda, so the remaining combinations are
                // still checked after a failure.
                ASSERT_TRUE(walk.ok) << walk.error;
                EXPECT_EQ(walk.id, key);
                ASSERT_FALSE(walk.steps.empty());
                EXPECT_TRUE(walk.steps.front().isProducer);
                for (std::size_t i = 0; i < walk.steps.size(); ++i) {
                    const DishStep& step = walk.steps[i];
                    EXPECT_TRUE(holdable.count(step.idOut))
                        << step.idOut << " is missing from the kitchen's ids";
                    // The steps form a chain in which each one takes exactly what the one before
                    // handed on. The first step has nothing before it to compare with.
                    if (i > 0) {
                        EXPECT_EQ(step.idIn, walk.steps[i - 1].idOut);
                    }
                    // Only stations have the acceptance and cooking rules below; a producer step
                    // hands out an item and is done.
                    if (step.isProducer) continue;
                    const StationPlan* station = FindStation(plan, step.point);
                    ASSERT_NE(station, nullptr) << step.point;
                    EXPECT_TRUE(Accepts(*station, step.idIn)) << step.point << " does not take " << step.idIn;
                    if (step.cooks) {
                        EXPECT_TRUE(station->isSingleServed);
                        // A burnable station can turn its result into the same id with "Burned" at
                        // the end, so that id must be known to the kitchen as well.
                        if (station->isBurnAble) {
                            EXPECT_TRUE(holdable.count(step.idOut + "Burned")) << step.idOut;
                        }
                        // Storage has its own list of accepted ids. It matters only where the
                        // kitchen has storage spots and this station uses them.
                        if (plan.storage.spots > 0 && station->usesStorage) {
                            const auto& deal = plan.storage.DealWithIds;
                            EXPECT_NE(std::find(deal.begin(), deal.end(), step.idOut), deal.end())
                                << step.idOut << " cannot wait in storage";
                        }
                    } else {
                        EXPECT_FALSE(station->isSingleServed) << step.point << " must add to the held item";
                    }
                }
            });
        }
    }
}

// Entries are compared by position, so the plan and the shipped shop must agree in order as well
// as in values. Lengths are asserted first because the loops index both lists.
TEST(KitchenPlan, AgreesWithTheShippedShop) {
    const GameData& data = ShippedData();
    ASSERT_EQ(data.restorent.size(), KitchenPlans().size());
    for (std::size_t r = 0; r < data.restorent.size(); ++r) {
        const Restorentshop& shop = data.restorent[r].shop;
        const KitchenPlan& plan = KitchenPlans()[r];
        SCOPED_TRACE("restaurant " + std::to_string(r + 1));
        EXPECT_EQ(plan.restorentNo, static_cast<int>(r) + 1);
        EXPECT_EQ(plan.sceneName, "Restourent" + std::to_string(r + 1));
        ASSERT_EQ(shop.foodItems.size(), plan.foodItems.size());
        for (std::size_t i = 0; i < plan.foodItems.size(); ++i) {
            const FoodItemPlan& f = plan.foodItems[i];
            EXPECT_EQ(shop.foodItems[i].itemName, f.itemName);
            EXPECT_EQ(shop.foodItems[i].isUpdateAble, f.isUpdateAble) << f.itemName;
            EXPECT_EQ(shop.foodItems[i].isCookable, f.isCookable) << f.itemName;
            EXPECT_EQ(shop.foodItems[i].MaxLevel, f.MaxLevel) << f.itemName;
            EXPECT_EQ(shop.foodItems[i].unlockOnLevel, f.unlockOnLevel) << f.itemName;
        }
        ASSERT_EQ(shop.appliances.size(), plan.appliances.size());
        for (std::size_t i = 0; i < plan.appliances.size(); ++i) {
            const AppliancePlan& a = plan.appliances[i];
            EXPECT_EQ(shop.appliances[i].itemName, a.itemName);
            EXPECT_EQ(shop.appliances[i].CurrentLevel, a.CurrentLevel) << a.itemName;
            EXPECT_EQ(shop.appliances[i].MaxLevel, a.MaxLevel) << a.itemName;
            EXPECT_EQ(shop.appliances[i].unlockOnLevel, a.unlockOnLevel) << a.itemName;
            EXPECT_EQ(shop.appliances[i].cookingSpeed, a.cookingSpeed) << a.itemName;
        }
    }
}

TEST(KitchenPlan, ObjectsMatchTheirItems) {
    for (const KitchenPlan& plan : KitchenPlans()) {
        SCOPED_TRACE("restaurant " + std::to_string(plan.restorentNo));
        for (const auto& p : plan.producers) {
            const FoodItemPlan* item = FindFoodItem(plan, p.name);
            ASSERT_NE(item, nullptr) << p.name;
            // There is one id per level: an item with three levels needs three ids, and one that
            // cannot be upgraded needs a single id.
            EXPECT_EQ(static_cast<int>(p.ItemId.size()), item->isUpdateAble ? item->MaxLevel : 1) << p.name;
            EXPECT_GE(p.points, p.Maxitems) << p.name;
            EXPECT_GE(p.points, 1) << p.name;
            // Comparing two conditions checks both directions: an endless supply has no ready
            // time, and nothing else may have a zero one. The next line ties the automatic kind to
            // its flag in the same way.
            EXPECT_EQ(p.kind == ProducerKind::EndlessSupply, p.ReadyTime == 0) << p.name;
            EXPECT_EQ(p.kind == ProducerKind::Automatic, p.isAuto) << p.name;
            if (!p.appliance.empty()) {
                const AppliancePlan* a = FindAppliance(plan, p.appliance);
                ASSERT_NE(a, nullptr) << p.appliance;
                // The machine shows up with its item, so a dish never waits on a hidden machine.
                EXPECT_EQ(a->unlockOnLevel, item->unlockOnLevel) << p.appliance;
                EXPECT_EQ(p.upgrade, KitchenUpgrade::Applinces) << p.name;
                EXPECT_FALSE(item->isUpdateAble) << p.name << ": one CheckUpdate per object";
            }
        }
        for (const auto& s : plan.stations) {
            // Stations come in two sorts: those that add a food item to what is held, and those
            // that cook a single item. Each sort has its own rules for AddId and for the shop
            // entry behind it.
            if (!s.isSingleServed) {
                const FoodItemPlan* item = FindFoodItem(plan, s.foodItem);
                ASSERT_NE(item, nullptr) << s.name;
                EXPECT_FALSE(item->isCookable) << s.name << " adds an item whose id would need \"cooked\"";
                EXPECT_EQ(static_cast<int>(s.AddId.size()), item->isUpdateAble ? item->MaxLevel : 1)
                    << s.name;
                EXPECT_EQ(AtLevel(s.ProcessingTimePerLevel, 1), 0)
                    << s.name << " must be an always-ready dispenser";
            } else {
                // Cooking only appends this suffix, so "eggL2" becomes "eggL2cooked", the same
                // form OrderKey gives a cookable item.
                EXPECT_EQ(s.AddId, std::vector<std::string>{"cooked"}) << s.name;
                ASSERT_NE(FindAppliance(plan, s.appliance), nullptr) << s.name;
                EXPECT_TRUE(s.name == "stove" || s.name == "frier") << s.name << " is not a levelled burner";
            }
        }
        for (const auto& f : plan.foodItems) {
            if (f.isCookable) {
                EXPECT_NE(FindProducer(plan, f.itemName), nullptr)
                    << f.itemName << " is cooked but never handed out";
            }
        }
        EXPECT_EQ(plan.emptySpaces.spaces, 2);
        EXPECT_TRUE(plan.dustbin);
        EXPECT_GE(plan.seats, 3);
        EXPECT_LE(plan.seats, 4);
        // The pool must exceed the seats by at least three: 3 seats need 6 or more, 4 seats need 7
        // or more.
        EXPECT_GT(plan.customerPool, plan.seats + 2);
    }
}

// The upgrade objects of a scene find their shop entry by name (appliances by containment), and a
// recommendation marks every object whose name it contains: each must reach exactly its own entry.
TEST(KitchenPlan, UpgradeNamesReachOnlyTheirOwnObjects) {
    const GameData& data = ShippedData();
    for (std::size_t r = 0; r < KitchenPlans().size(); ++r) {
        const KitchenPlan& plan = KitchenPlans()[r];
        SCOPED_TRACE("restaurant " + std::to_string(plan.restorentNo));
        // Pairs the name an object searches with and the shop entry it has to end up at. The two
        // differ when a producer or a cooking station is upgraded through its appliance.
        struct Object {
            std::string name;
            KitchenUpgrade type;
            std::string shopName;
        };
        std::vector<Object> objects;
        for (const auto& p : plan.producers) {
            objects.push_back(
                {p.name, p.upgrade, p.upgrade == KitchenUpgrade::Applinces ? p.appliance : p.name});
        }
        for (const auto& s : plan.stations) {
            objects.push_back({s.name, s.upgrade, s.isSingleServed ? s.appliance : s.foodItem});
        }
        // Storage counts as an object only where the kitchen has spots for it, while the empty
        // space is expected in every kitchen.
        if (plan.storage.spots > 0) objects.push_back({"storage", KitchenUpgrade::Storage, "storage"});
        objects.push_back({"emptyspace", KitchenUpgrade::Storage, "emptyspace"});
        for (const auto& o : objects) {
            int matches = 0;
            switch (o.type) {
                case KitchenUpgrade::Food:
                    for (const auto& f : plan.foodItems) matches += f.itemName == o.name;
                    EXPECT_EQ(o.shopName, o.name);
                    break;
                case KitchenUpgrade::Applinces:
                    for (const auto& a : plan.appliances) {
                        // Containment can hit several entries, since a short name may sit inside a
                        // longer one. Counting the hits exposes that, and the comparison below
                        // checks that the hit is the intended entry.
                        if (a.itemName.find(o.name) != std::string::npos) {
                            ++matches;
                            EXPECT_EQ(a.itemName, o.shopName) << o.name;
                        }
                    }
                    break;
                case KitchenUpgrade::Storage:
                    for (const auto& a : plan.appliances) matches += a.itemName == o.name;
                    break;
                case KitchenUpgrade::None:
                    // An object without an upgrade has no entry to find, so it is set to pass the
                    // shared count check below.
                    matches = 1;
                    break;
            }
            EXPECT_EQ(matches, 1) << o.name;
        }
        // The checks above need only the plan; those below need the shipped levels of the same
        // restaurant.
        if (r >= data.restorent.size()) continue;
        for (const auto& e : data.restorent[r].eprisode) {
            const UpdateRequiredOnLevel& u = e.updateRequiredOnLevel;
            if (!u.isRequired) continue;
            int marked = 0;
            for (const auto& o : objects) {
                // Here the recommendation's name is searched for the object's name. Several
                // objects may be marked, as long as all of them belong to the recommended entry.
                if (o.type == KitchenUpgrade::None || u.name.find(o.name) == std::string::npos) continue;
                EXPECT_EQ(o.shopName, u.name) << "recommending " << u.name << " also marks " << o.name;
                ++marked;
            }
            EXPECT_GE(marked, 1) << "no object shows the recommendation of " << u.name;
        }
    }
}

TEST(KitchenPlan, FirstRestaurantStartsSmall) {
    const KitchenPlan& plan = *FindKitchenPlan(1);
    const AppliancePlan* stove = FindAppliance(plan, "stove");
    const AppliancePlan* storage = FindAppliance(plan, "storage");
    ASSERT_NE(stove, nullptr);
    ASSERT_NE(storage, nullptr);
    const StationPlan* burners = FindStation(plan, "stove");
    ASSERT_NE(burners, nullptr);
    EXPECT_EQ(AtLevel(burners->burnersPerLevel, stove->CurrentLevel), 1) << "one burner at first";
    EXPECT_EQ(AtLevel(burners->burnersPerLevel, stove->MaxLevel), 2);
    EXPECT_EQ(storage->CurrentLevel, 0) << "no storage at first";
    EXPECT_EQ(plan.storage.spots, 4);
    EXPECT_EQ(burners->burnTimePerLevel, (std::vector<int>{15, 15, 20, 25}));
    // The worked example: egg at 2, cheese at 1.
    const DishWalk walk =
        WalkDish(plan, Order::egg_bread_cheese, [](std::string_view item) { return item == "egg" ? 2 : 1; });
    // The egg at level 2 is handed out as "eggL2", the stove makes it "eggL2cooked", then "+bread"
    // and "+cheeseL1" are added. Bread carries no level although the lookup returns 1 for it,
    // because it has no upgrades.
    ASSERT_TRUE(walk.ok) << walk.error;
    EXPECT_EQ(walk.id, "eggL2cooked+bread+cheeseL1");
    std::vector<std::string> points;
    for (const auto& s : walk.steps) points.push_back(s.point);
    EXPECT_EQ(points, (std::vector<std::string>{"egg", "stove", "bread", "cheese"}));
}

TEST(KitchenPlan, WalkExplainsWhatTheKitchenLacks) {
    const KitchenPlan& cafe = *FindKitchenPlan(1);
    // Puts every item at level 1, so the ids in the error texts are predictable.
    auto one = [](std::string_view) { return 1; };
    struct Case {
        Order dish;
        std::string error;
    };
    // Two dishes whose first item this kitchen does not hand out, and a number that names no dish.
    // The texts are compared in full, so rewording an error means changing it here too.
    const Case cases[] = {
        {Order::stake_bun, "no producer for stake"},
        {Order::pratzel_chocolate, "no producer for pratzel"},
        {static_cast<Order>(99), "unknown dish"},
    };
    for (const auto& c : cases) {
        const DishWalk walk = WalkDish(cafe, c.dish, one);
        EXPECT_FALSE(walk.ok);
        EXPECT_EQ(walk.error, c.error);
    }
    // An adder that is there but does not take what is in hand.
    KitchenPlan broken = cafe;
    // Only the copy is altered, so the shared plan stays intact for the other tests.
    for (auto& s : broken.stations) {
        if (s.name == "cheese") s.OpprationOnId.clear();
    }
    const DishWalk walk = WalkDish(broken, Order::egg_bread_cheese, one);
    EXPECT_FALSE(walk.ok);
    // The walk gets through egg, stove and bread before it fails, so the error names the id in
    // hand at that moment.
    EXPECT_EQ(walk.error, "cheese does not take eggL1cooked+bread");
    // Restaurants are numbered from 1 to 5; these are the numbers just outside each end.
    EXPECT_EQ(FindKitchenPlan(0), nullptr);
    EXPECT_EQ(FindKitchenPlan(6), nullptr);
}

TEST(KitchenPlan, TeachingLevelsOpenWithOneCustomerPerNewItem) {
    const GameData& data = ShippedData();
    for (std::size_t r = 0; r < data.restorent.size() && r < KitchenPlans().size(); ++r) {
        const KitchenPlan& plan = KitchenPlans()[r];
        for (int level = 1; level <= static_cast<int>(data.restorent[r].eprisode.size()); ++level) {
            if (!IsNewItemLevel(plan, level)) continue;
            SCOPED_TRACE("restaurant " + std::to_string(r + 1) + " level " + std::to_string(level));
            const auto& customers = data.restorent[r].eprisode[level - 1].custmer;
            std::set<std::string> shown;
            // Only the opening run of customers counts. It ends at the first one who does not
            // order exactly one dish, or whose dish holds no new item, so an item first shown
            // after that is not taught.
            for (const auto& c : customers) {
                if (c.orders.size() != 1) break;
                bool teaches = false;
                for (auto word : OrderWords(c.orders[0])) {
                    for (const auto& item : NewItemsAt(plan, level)) {
                        if (word == item) {
                            shown.insert(item);
                            teaches = true;
                        }
                    }
                }
                if (!teaches) break;
            }
            const auto items = NewItemsAt(plan, level);
            // Sets are compared, so the order of the customers and repeated lessons do not matter,
            // but each new item must have appeared.
            EXPECT_EQ(shown, std::set<std::string>(items.begin(), items.end()));
        }
    }
}

}  // namespace
}  // namespace game
