/*
 * Pins down the names and numbers of the two enums in the game data and the starting values of its
 * records. The number is what goes into a save and the name is what lookups and word splitting
 * use, so the tests go from number to name and back. Values outside the tables must give empty
 * results, because a save can contain them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/GameData.h"

namespace game {
namespace {

using Words = std::vector<std::string_view>;

TEST(OrderNames, SplitIntoFoodItemWords) {
    EXPECT_EQ(OrderWords(Order::pratzel_carimal_nut), (Words{"pratzel", "carimal", "nut"}));
    EXPECT_EQ(OrderWords(Order::coke), (Words{"coke"}));
    EXPECT_EQ(OrderWords(Order::sausage_bun_cheese), (Words{"sausage", "bun", "cheese"}));
    // An empty name gives no words at all, not one empty word.
    EXPECT_EQ(SplitOrderName(""), Words{});
}

TEST(OrderNames, TableMatchesValuesAndGivesTheKnownWords) {
    EXPECT_EQ(OrderName(Order::egg_bread), "egg_bread");
    EXPECT_EQ(OrderName(Order::sausage_bun_cheese), "sausage_bun_cheese");
    // The number is fixed because saves store it; moving an entry in the enum would change the
    // dishes of existing saves.
    EXPECT_EQ(static_cast<int>(Order::sausage_bun_cheese), 23);
    EXPECT_EQ(OrderName(Order::pratzel_carimal_nut), "pratzel_carimal_nut");

    const std::set<std::string_view> expected = {
        "egg",    "bread",   "coffee",    "orange",  "pomegranate", "cake",    "cheesering", "strawberry",
        "cheese", "bacon",   "corn",      "chicken", "turkey",      "sausage", "coke",       "chips",
        "fries",  "stake",   "bun",       "lattuce", "icecream",    "cupcake", "sandwitch",  "cookies",
        "fruite", "pratzel", "chocolate", "carimal", "sprinkel",    "nut"};
    // Collects the words of the whole table. Comparing sets fails both on a word that is missing
    // and on one that is new, and the spelling has to match exactly.
    std::set<std::string_view> words;
    for (int i = 0; i < kOrderCount; ++i) {
        const auto order = static_cast<Order>(i);
        Order back{};
        ASSERT_TRUE(OrderFromName(OrderName(order), back)) << i;
        EXPECT_EQ(back, order);
        for (auto w : OrderWords(order)) words.insert(w);
    }
    EXPECT_EQ(words, expected);
}

TEST(OrderNames, NumbersOutsideTheTableHaveNoName) {
    // Covers one below the first value, one past the last, and a number far outside.
    for (int bad : {-1, kOrderCount, 1000}) {
        EXPECT_EQ(OrderName(static_cast<Order>(bad)), "");
        EXPECT_FALSE(IsKnownOrder(static_cast<Order>(bad)));
        EXPECT_TRUE(OrderWords(static_cast<Order>(bad)).empty());
    }
    // A near miss must not match, and a failed lookup must leave the caller's value as it was,
    // hence the start value that is checked again below.
    Order out = Order::coke;
    EXPECT_FALSE(OrderFromName("cokee", out));
    EXPECT_EQ(out, Order::coke);
}

TEST(LevelExtaraMissionNames, ValuesAndNames) {
    const std::vector<std::string_view> names = {"none",
                                                 "noCustomerUnhappy",
                                                 "noItemBurn",
                                                 "noItemTrash",
                                                 "noCustomerAngery",
                                                 "serveAllCustomer",
                                                 "specialCusomerServe"};
    for (int i = 0; i < kLevelExtaraMissionCount; ++i) {
        EXPECT_EQ(LevelExtaraMissionName(static_cast<LevelExtaraMission>(i)), names[i]);
        LevelExtaraMission back{};
        ASSERT_TRUE(LevelExtaraMissionFromName(names[i], back));
        EXPECT_EQ(static_cast<int>(back), i);
    }
    EXPECT_EQ(static_cast<int>(LevelExtaraMission::serveAllCustomer), 5);
    // There are seven names, numbered 0 to 6, so 7 is the first number without one.
    EXPECT_EQ(LevelExtaraMissionName(static_cast<LevelExtaraMission>(7)), "");
}

TEST(Records, NewRecordsStartEmpty) {
    // A key absent from a save keeps these starting values, so they decide what an older save
    // reads as.
    const GameData data;
    EXPECT_TRUE(data.restorent.empty());
    EXPECT_TRUE(data.playerData.achievements.empty());
    EXPECT_EQ(data.playerData.stats.currentCoins, 0);
    const Eprisode level;
    EXPECT_EQ(level.levelExtraMission, LevelExtaraMission::none);
    EXPECT_EQ(level.eprisodeTime, 0.0f);
    EXPECT_FALSE(level.updateRequiredOnLevel.isRequired);
}

}  // namespace
}  // namespace game
