// Every table kept per restaurant covers the restaurant count exactly: a restaurant added to the
// count without one of its tables, or a table row left over after one is taken out, shows here.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "art/DecorArt.h"
#include "art/SoundArt.h"
#include "content/DefaultContent.h"
#include "content/KitchenPlan.h"
#include "content/Restaurants.h"
#include "scenes/RestaurantLayout.h"

namespace scenes_test {
namespace {

TEST(RestaurantContent, EveryTableHasARowForEachRestaurantAndNoMore) {
    const int levelTables = static_cast<int>(game::GenerateDefaultGameData().restorent.size());
    struct Table {
        const char* what;
        std::function<bool(int)> has;  // restaurant from 1
    };
    const Table tables[] = {
        {"kitchen plan", [](int r) { return game::FindKitchenPlan(r) != nullptr; }},
        {"levels in the shipped save", [levelTables](int r) { return r <= levelTables; }},
        {"floor layout", [](int r) { return game::FindRestaurantLayout(r) != nullptr; }},
        {"decor themes",
         [](int r) {
             for (int theme = 0; theme < game::DecorArt::kThemes; ++theme)
                 if (!game::DecorArt::Has("decor" + std::to_string(r) + "Bg" + std::to_string(theme)))
                     return false;
             return true;
         }},
        {"tunes",
         [](int r) {
             for (const char* mode : {"bg", "win", "fail"})
                 if (!game::SoundArt::Has(game::SoundArt::TuneName(mode, r))) return false;
             return true;
         }},
    };
    for (const Table& table : tables) {
        for (int r = 1; r <= game::kRestaurantCount; ++r)
            EXPECT_TRUE(table.has(r)) << table.what << " of " << r;
        EXPECT_FALSE(table.has(game::kRestaurantCount + 1)) << table.what << " past the last restaurant";
    }
}

}  // namespace
}  // namespace scenes_test
