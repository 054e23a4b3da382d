// What the shipped defaults must hold for the game to work, checked on the committed file.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "content/DefaultContent.h"
#include "content/KitchenPlan.h"
#include "content/ShippedData.h"
#include "data/JsonCodec.h"

namespace game {
namespace {

using test::OrderKey;
using test::ShippedData;

// Looks for an exact name in the restaurant's shop and gives null if it isn't there. The pointer
// leads into the shop's own list, so it holds only as long as that list is left alone.
const FoodItems* Food(const Resturant& r, std::string_view name) {
    for (const auto& f : r.shop.foodItems) {
        if (f.itemName == name) return &f;
    }
    return nullptr;
}

// The same lookup among the appliances, with the same rules for null and for how long the pointer
// holds.
const Appliances* Appliance(const Resturant& r, std::string_view name) {
    for (const auto& a : r.shop.appliances) {
        if (a.itemName == name) return &a;
    }
    return nullptr;
}

// Turns the loops' indices, which start at 0, into the numbers people use: Where(1, 39) gives
// "restaurant 2 level 40".
std::string Where(std::size_t r, std::size_t l) {
    return "restaurant " + std::to_string(r + 1) + " level " + std::to_string(l + 1);
}

// Decoding the file and encoding it again must give back the same text, character for character.
// Added spaces or line breaks would fail here even if the data still decodes well.
TEST(Defaults, FileDecodesThroughTheSaveCodec) {
    GameData data;
    const DecodeResult result = Decode(test::ShippedText(), data);
    ASSERT_TRUE(result.ok) << result.Message();
    EXPECT_EQ(Encode(data), test::ShippedText()) << "the file is not in the codec's own compact form";
}

TEST(Defaults, EveryRestaurantOfSixtyLevels) {
    const GameData& data = ShippedData();
    ASSERT_EQ(data.restorent.size(), static_cast<std::size_t>(kRestaurantCount));
    for (std::size_t r = 0; r < data.restorent.size(); ++r) {
        EXPECT_EQ(data.restorent[r].eprisode.size(), 60u) << "restaurant " << r + 1;
    }
}

TEST(Defaults, FirstRestaurantOpenOthersOpenByRisingStars) {
    const GameData& data = ShippedData();
    ASSERT_EQ(data.restorent.size(), static_cast<std::size_t>(kRestaurantCount));
    EXPECT_TRUE(data.restorent[0].isUnlocked);
    EXPECT_GE(data.restorent[0].unlockLevels, 1);
    // Starts at the second restaurant, since each threshold is compared with the one before it.
    for (std::size_t r = 1; r < data.restorent.size(); ++r) {
        const Resturant& rest = data.restorent[r];
        EXPECT_FALSE(rest.isUnlocked) << "restaurant " << r + 1;
        EXPECT_GE(rest.unlockLevels, 1)
            << "restaurant " << r + 1 << " must have its first level open once reached";
        // The thresholds must strictly rise, and none may pass three quarters of the stars of the
        // restaurants before it, at 180 each. For the third restaurant, r is 2 and the limit is 2
        // * 180 * 3 / 4 = 270.
        EXPECT_GT(rest.unlockOnStars, data.restorent[r - 1].unlockOnStars) << "restaurant " << r + 1;
        // Each opens well before every star of the restaurants before it is needed.
        EXPECT_LE(rest.unlockOnStars, static_cast<int>(r) * 180 * 3 / 4) << "restaurant " << r + 1;
    }
    // Allows 105 to 135 of the first restaurant's 180 stars.
    EXPECT_NEAR(data.restorent[1].unlockOnStars, 120, 15)
        << "about two thirds of the first restaurant's stars";
}

TEST(Defaults, LevelClocksAreWholeSecondsInRange) {
    const GameData& data = ShippedData();
    for (std::size_t r = 0; r < data.restorent.size(); ++r) {
        for (std::size_t l = 0; l < data.restorent[r].eprisode.size(); ++l) {
            const float t = data.restorent[r].eprisode[l].eprisodeTime;
            EXPECT_GE(t, LevelSizing::kMinSeconds) << Where(r, l);
            EXPECT_LE(t, LevelSizing::kMaxSeconds) << Where(r, l);
            // The cast to int drops any fraction, so the two sides agree just for whole seconds:
            // 90.5 would be compared with 90 and fail.
            EXPECT_EQ(t, static_cast<float>(static_cast<int>(t))) << Where(r, l);
        }
    }
}

// Splits every dish ordered into its words and looks each one up in the same restaurant's shop. A
// word without a food item, or one that unlocks later than the level, would have customers order
// what can't be made.
TEST(Defaults, EveryDishWordIsAFoodItemOpenByThatLevel) {
    const GameData& data = ShippedData();
    for (std::size_t r = 0; r < data.restorent.size(); ++r) {
        const Resturant& rest = data.restorent[r];
        for (std::size_t l = 0; l < rest.eprisode.size(); ++l) {
            for (const auto& c : rest.eprisode[l].custmer) {
                EXPECT_GE(c.orders.size(), 1u) << Where(r, l);
                EXPECT_LE(c.orders.size(), 3u) << Where(r, l) << ": the bubble has three slots";
                for (Order dish : c.orders) {
                    // Stops before the dish is split into words, because the lookup makes sense
                    // just for a known order.
                    ASSERT_TRUE(IsKnownOrder(dish)) << Where(r, l);
                    for (auto word : OrderWords(dish)) {
                        const FoodItems* item = Food(rest, word);
                        ASSERT_NE(item, nullptr) << Where(r, l) << ": " << word << " of " << OrderName(dish);
                        // The index l starts at 0 and unlockOnLevel at 1, hence the + 1. An item
                        // may be ordered on the very level that brings it.
                        EXPECT_LE(item->unlockOnLevel, static_cast<int>(l) + 1)
                            << Where(r, l) << ": " << word << " is not in the kitchen yet";
                    }
                }
            }
        }
    }
}

TEST(Defaults, LevelsMixTheirMenu) {
    const GameData& data = ShippedData();
    // Restaurants and kitchen plans are matched by index, so the loop stops at the end of the
    // shorter list.
    for (std::size_t r = 0; r < data.restorent.size() && r < KitchenPlans().size(); ++r) {
        for (std::size_t l = 0; l < data.restorent[r].eprisode.size(); ++l) {
            const std::size_t menu = DishesAt(KitchenPlans()[r], static_cast<int>(l) + 1).size();
            std::set<Order> used;
            for (const auto& c : data.restorent[r].eprisode[l].custmer)
                used.insert(c.orders.begin(), c.orders.end());
            // A menu of one dish asks for that one, and a longer menu asks for at least two
            // different dishes. The set drops repeats, so ten orders of the same dish count as
            // one.
            EXPECT_GE(used.size(), std::min<std::size_t>(menu, 2))
                << Where(r, l) << ": one dish over and over";
        }
    }
}

TEST(Defaults, ShopArraysCoverEveryLevel) {
    const GameData& data = ShippedData();
    for (std::size_t r = 0; r < data.restorent.size(); ++r) {
        const Restorentshop& shop = data.restorent[r].shop;
        for (const auto& f : shop.foodItems) {
            SCOPED_TRACE("restaurant " + std::to_string(r + 1) + " food " + f.itemName);
            EXPECT_GE(f.MaxLevel, 1);
            EXPECT_EQ(f.CurrentLevel, 1);
            EXPECT_EQ(f.isUpdateAble, f.MaxLevel > 1);
            // Prices are looked up at level - 1, so the lists need at least MaxLevel entries. They
            // may be longer.
            EXPECT_GE(static_cast<int>(f.salePrice.size()), f.MaxLevel);
            EXPECT_GE(static_cast<int>(f.buyPrice.size()), f.MaxLevel);
            // Neighbouring prices may be equal, since is_sorted just forbids a drop.
            EXPECT_TRUE(std::is_sorted(f.salePrice.begin(), f.salePrice.end()));
            for (int p : f.salePrice) EXPECT_GT(p, 0);
            // Upgrade tiles are named item_level and split at the underscore.
            EXPECT_EQ(f.itemName.find('_'), std::string::npos);
        }
        for (const auto& a : shop.appliances) {
            SCOPED_TRACE("restaurant " + std::to_string(r + 1) + " appliance " + a.itemName);
            EXPECT_GE(a.MaxLevel, 1);
            // Unlike food, which starts at level 1, an appliance may start at 0, and then even its
            // first level has to be bought.
            EXPECT_GE(a.CurrentLevel, 0);
            EXPECT_LE(a.CurrentLevel, a.MaxLevel);
            EXPECT_GE(static_cast<int>(a.cookingSpeed.size()), a.MaxLevel);
            EXPECT_GE(static_cast<int>(a.buyPrice.size()), a.MaxLevel);
            EXPECT_EQ(a.itemName.find('_'), std::string::npos);
            // Levels already owned cost nothing; the ones to buy cost something.
            for (int level = 1; level <= a.MaxLevel && level <= static_cast<int>(a.buyPrice.size());
                 ++level) {
                // An appliance with CurrentLevel 1 and MaxLevel 3 must have 0 coins at index 0 and
                // a real price at indices 1 and 2.
                if (level <= a.CurrentLevel) {
                    EXPECT_EQ(a.buyPrice[level - 1].coins, 0) << "level " << level;
                } else {
                    EXPECT_GT(a.buyPrice[level - 1].coins, 0) << "level " << level;
                }
            }
        }
    }
}

TEST(Defaults, SecondRestaurantLevelFortyCarriesThePatchedCustomer) {
    const GameData& data = ShippedData();
    ASSERT_GE(data.restorent.size(), 2u);
    ASSERT_GE(data.restorent[1].eprisode.size(), 40u);
    // Index 39 is level 40, and index 18 below is its nineteenth customer. The size checks are
    // ASSERTs because these places are read directly.
    const Eprisode& level = data.restorent[1].eprisode[39];
    ASSERT_GE(level.custmer.size(), 19u);
    ASSERT_FALSE(level.custmer[18].orders.empty());
    // The store's upgrade step writes this dish; the defaults already hold it, so it changes nothing.
    EXPECT_EQ(level.custmer[18].orders[0], Order::sausage_bun_cheese);
}

TEST(Defaults, ThirteenAchievementsWithThreeToFiveRisingStages) {
    const GameData& data = ShippedData();
    const auto& list = data.playerData.achievements;
    // An ASSERT, because entries 0 and 9 are read by index at the end of the test.
    ASSERT_EQ(list.size(), 13u);
    std::set<std::string> ids;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Achievement& a = list[i];
        SCOPED_TRACE("achievement " + std::to_string(i) + " " + a.name);
        EXPECT_FALSE(a.name.empty());
        // insert() reports false in `second` when the id is already in the set, so a duplicate is
        // caught at its second use.
        EXPECT_TRUE(ids.insert(a.id).second) << "duplicate id " << a.id;
        EXPECT_EQ(a.stage, 0);
        EXPECT_EQ(a.collect_achive, 0);
        EXPECT_EQ(a.no_collection, 0);
        EXPECT_GE(a.stage_targets.size(), 3u);
        EXPECT_LE(a.stage_targets.size(), 5u);
        for (std::size_t s = 0; s < a.stage_targets.size(); ++s) {
            EXPECT_GE(a.stage_targets[s].target, 1);
            EXPECT_GE(a.stage_targets[s].reward, 1);
            // The first stage has nothing before it to compare with. After it, targets must
            // strictly rise, while a reward may equal the one before.
            if (s > 0) {
                EXPECT_GT(a.stage_targets[s].target, a.stage_targets[s - 1].target);
                EXPECT_GE(a.stage_targets[s].reward, a.stage_targets[s - 1].reward);
            }
        }
    }
    // Both customer achievements watch the same count; the second one must not repeat the first's stages.
    EXPECT_GT(list[9].stage_targets.front().target, list[0].stage_targets.front().target);
}

TEST(Defaults, StartingBalancesAndZeroCounters) {
    const Stats& s = ShippedData().playerData.stats;
    EXPECT_GE(s.currentCoins, 200);
    EXPECT_LE(s.currentCoins, 900);
    EXPECT_GE(s.currentJems, 20);
    EXPECT_LE(s.currentJems, 30);
    EXPECT_EQ(s.currentSupplies, 100);
    const int counters[] = {
        s.suppliesUse,   s.xP,         s.burnItems,  s.orderDlivers, s.custmersServed, s.angryCustmers,
        s.HappyCustmers, s.totalStars, s.itemsInBin, s.levelFailed,  s.levelStart,     s.spinWheelCount,
        s.UpdateCount,   s.inAppCoins};
    // Plain ints compared in a loop, so a failure shows the value but not which counter held it.
    for (int c : counters) EXPECT_EQ(c, 0);
    // The totals hold the starting balance, so that nothing reads as spent yet.
    EXPECT_EQ(s.TotalCoins, s.currentCoins);
    EXPECT_EQ(s.TotalJems, s.currentJems);
}

TEST(Defaults, LevelRecordsStartUnplayed) {
    const GameData& data = ShippedData();
    for (std::size_t r = 0; r < data.restorent.size(); ++r) {
        for (std::size_t l = 0; l < data.restorent[r].eprisode.size(); ++l) {
            const Eprisode& e = data.restorent[r].eprisode[l];
            EXPECT_EQ(e.eprisodeStars, 0) << Where(r, l);
            EXPECT_EQ(e.eprisodeEarnedCoins, 0) << Where(r, l);
            EXPECT_FALSE(e.isTutorialCompleted) << Where(r, l);
            // The first level is open in every restaurant, even in those that are still locked
            // themselves.
            EXPECT_EQ(e.isUnlocked, l == 0) << Where(r, l);
            EXPECT_FALSE(e.name.empty()) << Where(r, l);
        }
    }
}

// The upgrade levels a player who follows every recommendation has at each level, read back from the
// recommendations themselves.
struct Progress {
    // Keys start with "f:" for food and "a:" for appliances, so a food and an appliance of the
    // same name keep separate levels.
    std::map<std::string, int> level;
    // Prefers the level reached through recommendations, then falls back to the level the shop
    // starts with, and gives 0 if the shop has no such item.
    int Of(const Resturant& r, const std::string& name, bool isFood) const {
        auto it = level.find((isFood ? "f:" : "a:") + name);
        if (it != level.end()) return it->second;
        if (isFood) return Food(r, name) ? Food(r, name)->CurrentLevel : 0;
        return Appliance(r, name) ? Appliance(r, name)->CurrentLevel : 0;
    }
};

// Plays through each restaurant in level order with a purse of coins. At each level the
// recommended upgrade is checked and paid first, and the level's target is earned afterwards, so
// an upgrade can't be paid from the level that asks for it.
TEST(Defaults, RecommendedUpgradesAreNextLevelsAPlayerCanPayFor) {
    const GameData& data = ShippedData();
    for (std::size_t r = 0; r < data.restorent.size(); ++r) {
        const Resturant& rest = data.restorent[r];
        // Levels and coins start afresh for each restaurant. What is left over at the end of one
        // isn't carried into the next.
        Progress progress;
        // A player who wins every level has at least its target; the first restaurant starts with the
        // starting coins, the later ones with what the generator counts on at their opening.
        int coins = r == 0 ? data.playerData.stats.currentCoins : Economy::kCoinsAtLaterOpening;
        int recommended = 0;
        for (std::size_t l = 0; l < rest.eprisode.size(); ++l) {
            const Eprisode& e = rest.eprisode[l];
            const UpdateRequiredOnLevel& u = e.updateRequiredOnLevel;
            if (u.isRequired) {
                ++recommended;
                SCOPED_TRACE(Where(r, l) + " recommends " + u.name + " " + std::to_string(u.level));
                EXPECT_FALSE(e.isNewItemUnlocked) << "a teaching level brings nothing else new";
                // A missing item counts as unlocking at 999, so it fails the check below instead
                // of being dereferenced. The guards are needed until the ASSERT on maxLevel has
                // shown that the item exists.
                const int unlock =
                    u.isFoodItem ? (Food(rest, u.name) ? Food(rest, u.name)->unlockOnLevel : 999)
                                 : (Appliance(rest, u.name) ? Appliance(rest, u.name)->unlockOnLevel : 999);
                // Strictly earlier than the level itself: an item that unlocks at level 6 can be
                // recommended from level 7 on.
                EXPECT_LT(unlock, static_cast<int>(l) + 1) << "the item must already be in the kitchen";
                const int maxLevel = u.isFoodItem
                                         ? (Food(rest, u.name) ? Food(rest, u.name)->MaxLevel : 0)
                                         : (Appliance(rest, u.name) ? Appliance(rest, u.name)->MaxLevel : 0);
                // A missing item has left maxLevel at 0 and stops the test here, so the price
                // lookup below can use the pointers without a check.
                ASSERT_GT(maxLevel, 0) << "no such item in the shop";
                ASSERT_LE(u.level, maxLevel);
                // If the player owns level 1, a recommendation of level 2 passes, and level 3 or a
                // repeated level 1 fails.
                EXPECT_EQ(progress.Of(rest, u.name, u.isFoodItem) + 1, u.level)
                    << "only the next level is marked";
                const BuyPrice price = u.isFoodItem ? Food(rest, u.name)->buyPrice[u.level - 1]
                                                    : Appliance(rest, u.name)->buyPrice[u.level - 1];
                EXPECT_EQ(price.daimonds, 0) << "recommendations are paid with coins";
                EXPECT_GE(coins, price.coins) << "not affordable when asked for";
                // With 500 coins, an upgrade for 300 leaves 200, and a target of 150 then brings
                // the purse to 350 for the next level.
                coins -= price.coins;
                progress.level[(u.isFoodItem ? "f:" : "a:") + u.name] = u.level;
            }
            // Added for each level, whether or not it recommends something.
            coins += e.targetCoins;
        }
        EXPECT_GE(recommended, 8) << "restaurant " << r + 1 << " asks for too few upgrades";
    }
}

// Adds up the price of every dish ordered on a level, at the food levels a player would own by
// then, and compares the target coins with that sum.
TEST(Defaults, TargetsAreAboutTwoThirdsOfServingEveryoneAtTheLevelsOwned) {
    const GameData& data = ShippedData();
    for (std::size_t r = 0; r < data.restorent.size(); ++r) {
        const Resturant& rest = data.restorent[r];
        // A copy, because the levels are raised along the way and the shipped data is shared by
        // the other tests.
        std::vector<FoodItems> food = rest.shop.foodItems;
        for (std::size_t l = 0; l < rest.eprisode.size(); ++l) {
            const Eprisode& e = rest.eprisode[l];
            const UpdateRequiredOnLevel& u = e.updateRequiredOnLevel;
            // Raised before the sum, so a recommended upgrade already counts on the level that
            // asks for it. Appliance upgrades are passed over, as the sum is worked out from the
            // food list.
            if (u.isRequired && u.isFoodItem) {
                for (auto& f : food) {
                    if (f.itemName == u.name) f.CurrentLevel = u.level;
                }
            }
            int all = 0;
            for (const auto& c : e.custmer) {
                for (Order dish : c.orders) {
                    int price = 0;
                    // Called for the price it writes through the last argument; its return value
                    // isn't needed here.
                    OrderKey(dish, food, &price);
                    all += price;
                }
            }
            // Stops before the division below, which needs a sum above zero.
            ASSERT_GT(all, 0) << Where(r, l);
            // The cast keeps the fraction, which dividing two ints would drop. A target of 130 out
            // of 200 gives 0.65, inside the range of 0.57 to 0.73.
            const double share = static_cast<double>(e.targetCoins) / all;
            EXPECT_GE(share, 0.57) << Where(r, l);
            EXPECT_LE(share, 0.73) << Where(r, l);
        }
    }
}

TEST(Defaults, MissionsHurryCustomersAndTeachingLevels) {
    const GameData& data = ShippedData();
    for (std::size_t r = 0; r < data.restorent.size(); ++r) {
        const Resturant& rest = data.restorent[r];
        int missions = 0;
        int hurried = 0;
        for (std::size_t l = 0; l < rest.eprisode.size(); ++l) {
            const Eprisode& e = rest.eprisode[l];
            const int level = static_cast<int>(l) + 1;
            // The first level always counts as new. Later levels count when a food item unlocks
            // there, and appliances have no say in it.
            bool newItem = level == 1;
            for (const auto& f : rest.shop.foodItems) newItem |= f.unlockOnLevel == level;
            EXPECT_EQ(e.isNewItemUnlocked, newItem) << Where(r, l);
            EXPECT_GE(e.HurryCustomerCount, 0) << Where(r, l);
            EXPECT_LE(e.HurryCustomerCount, 1) << Where(r, l) << ": only the first customer can hurry";
            EXPECT_TRUE(IsKnownLevelExtaraMission(e.levelExtraMission)) << Where(r, l);
            // A value that passes the check for known missions but still may not appear in the
            // defaults.
            EXPECT_NE(e.levelExtraMission, LevelExtaraMission::specialCusomerServe)
                << Where(r, l) << ": no rule";
            // Missions start at level 8 and keep away from levels with a new item. Hurried
            // customers keep away from those too, but a mission and a hurried customer may share a
            // level.
            if (e.levelExtraMission != LevelExtaraMission::none) {
                ++missions;
                EXPECT_GE(level, 8) << Where(r, l);
                EXPECT_FALSE(e.isNewItemUnlocked) << Where(r, l);
            }
            if (e.HurryCustomerCount > 0) {
                ++hurried;
                EXPECT_FALSE(e.isNewItemUnlocked) << Where(r, l);
            }
        }
        // Both counts have a floor and a ceiling for each restaurant, so they can be neither too
        // rare nor too frequent.
        EXPECT_GE(missions, 7) << "restaurant " << r + 1 << ": about one level in five";
        EXPECT_LE(missions, 14) << "restaurant " << r + 1;
        EXPECT_GE(hurried, 6) << "restaurant " << r + 1 << ": about one level in six";
        EXPECT_LE(hurried, 13) << "restaurant " << r + 1;
    }
}

TEST(Defaults, FirstRestaurantFollowsTheCurve) {
    const Resturant& rest = ShippedData().restorent.at(0);
    // Takes level numbers that start at 1. at() throws for a level that doesn't exist, which fails
    // the test instead of reading past the list.
    auto customers = [&](int level) { return static_cast<int>(rest.eprisode.at(level - 1).custmer.size()); };
    // The longest order of a single customer from level `from` to level `to`, both included.
    auto mostDishes = [&](int from, int to) {
        std::size_t most = 0;
        for (int l = from; l <= to; ++l) {
            for (const auto& c : rest.eprisode.at(l - 1).custmer) most = std::max(most, c.orders.size());
        }
        return most;
    };
    EXPECT_EQ(customers(1), 4);
    // Within 3 either way, so 9 to 15 customers at level 20, and 17 to 23 at level 60 below.
    EXPECT_NEAR(customers(20), 12, 3);
    EXPECT_NEAR(customers(60), 20, 3);
    // Exact values work in both directions: in levels 8 to 24 somebody must order two dishes and
    // nobody may order three.
    EXPECT_EQ(mostDishes(1, 7), 1u) << "one dish at first";
    EXPECT_EQ(mostDishes(8, 24), 2u) << "two from about level 8";
    EXPECT_EQ(mostDishes(25, 60), 3u) << "three from about level 25";
    // The first level teaches egg sandwiches and coffee with one customer each.
    const auto& first = rest.eprisode.at(0).custmer;
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[0].orders, std::vector<Order>{Order::egg_bread});
    EXPECT_EQ(first[1].orders, std::vector<Order>{Order::coffee});
    // New items come at the levels the win panel announces.
    std::set<int> teaching;
    // Items that unlock together leave one entry in the set, and the exact comparison below fails
    // for a missing level as well as for an extra one.
    for (const auto& f : rest.shop.foodItems) teaching.insert(f.unlockOnLevel);
    EXPECT_EQ(teaching, (std::set<int>{1, 6, 11, 16, 21, 26, 31}));
}

TEST(Defaults, LaterRestaurantsBringItemsWhereTheWinPanelSays) {
    const GameData& data = ShippedData();
    // Takes the restaurant's index from 0, so teaching(1) is the second restaurant.
    auto teaching = [&](std::size_t r) {
        std::set<int> levels;
        for (const auto& f : data.restorent.at(r).shop.foodItems) levels.insert(f.unlockOnLevel);
        return levels;
    };
    EXPECT_EQ(teaching(1), (std::set<int>{1, 11, 16, 21, 26}));
    EXPECT_EQ(teaching(2), (std::set<int>{1, 11, 16, 21, 26, 31}));
    // The fourth and fifth restaurants are held to a spacing instead of fixed levels.
    for (std::size_t r : {3u, 4u}) {
        const std::set<int> levels = teaching(r);
        int previous = 1;
        // The set runs in rising order, so each level is compared with the one before, beginning
        // at level 1. Levels 1, 10 and 19 pass with gaps of 9, while 1, 10 and 21 fail on the gap
        // of 11.
        for (int level : levels) {
            if (level == 1) continue;
            EXPECT_GE(level - previous, 8) << "restaurant " << r + 1;
            EXPECT_LE(level - previous, 10) << "restaurant " << r + 1;
            previous = level;
        }
    }
}

}  // namespace
}  // namespace game
