/*
 * Pins down how a food id turns into pictures. The parsing tests compare ids with the layers they
 * should split into and list the ids that must be turned away. The kitchen test builds raw and
 * cooked ids from the kitchen plans and compares their bottom pictures through FoodPart().
 */
#include <gtest/gtest.h>

#include "art/ItemArt.h"
#include "art/ShapeArt.h"
#include "content/KitchenPlan.h"
#include "engine/Artwork.h"

namespace {

using game::ItemArt;

// Layers are joined by '+', and each may carry a level after 'L' and then "cooked". Level 0 means
// that none was written, and a level may have several digits, as carimalL12 shows. "Burned"
// belongs to the whole picture, so it sets one flag and no layer.
TEST(ItemArt, ParsesEveryShapeOfId) {
    struct Case {
        const char* id;
        std::vector<std::tuple<std::string, int, bool>> layers;
        bool burned;
    };
    const Case cases[] = {
        {"coffee", {{"coffee", 0, false}}, false},
        {"eggL2", {{"egg", 2, false}}, false},
        {"eggL2cooked", {{"egg", 2, true}}, false},
        {"eggL2cooked+bread", {{"egg", 2, true}, {"bread", 0, false}}, false},
        {"eggL2cooked+bread+cheeseL1", {{"egg", 2, true}, {"bread", 0, false}, {"cheese", 1, false}}, false},
        {"eggL3cookedBurned", {{"egg", 3, true}}, true},
        {"pratzel+carimalL12+nut", {{"pratzel", 0, false}, {"carimal", 12, false}, {"nut", 0, false}}, false},
    };
    // The two ASSERTs guard what follows: the optional must hold a picture before it is
    // dereferenced, and the layer counts must match before both lists are indexed with i.
    for (const auto& c : cases) {
        auto pic = ItemArt::Parse(c.id);
        ASSERT_TRUE(pic) << c.id;
        EXPECT_EQ(pic->burned, c.burned) << c.id;
        ASSERT_EQ(pic->layers.size(), c.layers.size()) << c.id;
        for (size_t i = 0; i < c.layers.size(); ++i) {
            EXPECT_EQ(pic->layers[i].word, std::get<0>(c.layers[i])) << c.id;
            EXPECT_EQ(pic->layers[i].level, std::get<1>(c.layers[i])) << c.id;
            EXPECT_EQ(pic->layers[i].cooked, std::get<2>(c.layers[i])) << c.id;
        }
    }
}

// An empty layer on either side of a '+' spoils the whole id, and so does a suffix without a word
// before it ("Burned", "L2") or an 'L' without digits ("eggL").
TEST(ItemArt, RejectsIdsWithoutAPicture) {
    for (const char* id : {"", "canceled", "egg+", "+egg", "egg++bread", "Burned", "L2", "eggL"}) {
        EXPECT_FALSE(ItemArt::HasPicture(id)) << id;
    }
}

TEST(ItemArt, EveryFoodWordHasAnIcon) {
    const char* words[] = {"egg",        "bread",      "coffee",    "orange",  "pomegranate", "cake",
                           "cheesering", "strawberry", "cheese",    "bacon",   "corn",        "chicken",
                           "turkey",     "sausage",    "coke",      "chips",   "fries",       "stake",
                           "bun",        "lattuce",    "icecream",  "cupcake", "sandwitch",   "cookies",
                           "fruite",     "pratzel",    "chocolate", "carimal", "sprinkel",    "nut"};
    for (const char* w : words) EXPECT_FALSE(ItemArt::WordIcon(w).empty()) << w;
}

// The pictures of one id's bottom layer (the food itself) and its tint.
engine::PicturePart FoodPart(const std::string& id) {
    // EXPECT is used because ASSERT macros can't return from a function with a result. On failure
    // an empty part goes back, and the caller's comparisons carry on.
    std::vector<engine::PicturePart> parts;
    EXPECT_TRUE(ItemArt::Parts(id, {96, 96}, engine::Color::White(), parts)) << id;
    return parts.empty() ? engine::PicturePart{} : parts.front();
}

// Every cookable item of every kitchen, raw and cooked at each of its levels, alone and under what
// the adders put on it: the cooked one is another drawing, not the raw picture tinted.
TEST(ItemArt, EveryCookableItemLooksCookedInEveryKitchen) {
    // Counts the comparisons made, so that empty plans or plans without cookable food fail at the
    // end instead of passing unnoticed.
    int checked = 0;
    for (const game::KitchenPlan& plan : game::KitchenPlans()) {
        for (const game::FoodItemPlan& food : plan.foodItems) {
            if (!food.isCookable) continue;
            // A food whose MaxLevel is 0 is still checked once, as level 1.
            for (int level = 1; level <= std::max(1, food.MaxLevel); ++level) {
                // The level goes into the id just for food that can be upgraded: egg at level 2
                // would become "eggL2", while other food keeps its bare name.
                const std::string raw =
                    food.isUpdateAble ? food.itemName + "L" + std::to_string(level) : food.itemName;
                SCOPED_TRACE(plan.sceneName + " " + raw);
                const engine::PicturePart r = FoodPart(raw), c = FoodPart(raw + "cooked");
                EXPECT_NE(r.picture, c.picture) << "the cooked picture is the raw one";
                EXPECT_EQ(c.tint, engine::Color::White()) << "a cooked look is drawn, not tinted";
                // "shape:" has six characters, so substr(6) leaves the bare shape name to look up.
                // Names with another prefix are not looked up here.
                for (const auto& name : {r.picture, c.picture}) {
                    if (name.rfind("shape:", 0) == 0)
                        EXPECT_TRUE(game::ShapeArt::Has(name.substr(6))) << name;
                }
                // Neither a topping nor burning may change the bottom picture, since whatever they
                // add has to come after it in the list.
                EXPECT_EQ(FoodPart(raw + "cooked+bread").picture, c.picture);
                EXPECT_EQ(FoodPart(raw + "cookedBurned").picture, c.picture);
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(ItemArt, SpriteNamesCarryTheId) {
    auto s = ItemArt::SpriteFor("eggL1cooked");
    EXPECT_EQ(s.name, "item:eggL1cooked");
    EXPECT_GT(s.nativeSize.x, 0);
}

}  // namespace
