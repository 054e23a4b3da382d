// How the upgrade pop-up presents the next level of an item, and how an item's shop entry is found.
#include <gtest/gtest.h>

#include <string>

#include "engine/Node.h"
#include "engine/Skeleton.h"
#include "upgrades/UpgradePanel.h"
#include "upgrades/UpgradeRules.h"

namespace upgrades_test {
namespace {

// A pop-up outside any scene: the panel rule only writes its widgets.
struct PopUp {
    // The widgets hang below root and are held as raw pointers that nothing here deletes. coins,
    // diamonds, pos1 and pos2 are not filled in, so a test that calls ShowPrice has to set them
    // first.
    PopUp() {
        items = root.AddComponent<game::PopUpItems>();
        items->dis = root.CreateChild("dis")->AddComponent<engine::Text>();
        items->barName = root.CreateChild("barName")->AddComponent<engine::Text>();
        items->fillBar = root.CreateChild("fillBar")->AddComponent<engine::Image>();
        items->fillbarUper = root.CreateChild("fillbarUper")->AddComponent<engine::Image>();
    }
    engine::Node root{"shopPanel"};
    game::PopUpItems* items = nullptr;
};

// The last price, 12, stands for a full bar in the food rows, so changing it changes their
// fractions: at level 1 they expect salePrice[1] / 12 behind salePrice[0] / 12.
game::FoodItems Egg() {
    game::FoodItems f;
    f.itemName = "egg";
    f.MaxLevel = 4;
    f.salePrice = {6, 8, 10, 12};
    return f;
}

game::Appliances ApplianceOf(const std::string& name, int max, std::vector<int> speed) {
    game::Appliances a;
    a.itemName = name;
    a.MaxLevel = max;
    a.cookingSpeed = std::move(speed);
    return a;
}

struct BarCase {
    // Becomes the last part of the test's name, so gtest needs it to be unique in the table and
    // made of letters, digits or underscores.
    const char* name;
    bool food;
    game::Appliances appliance;  // when not food
    // The level the item has now; the panel previews the one after it. For food at 1 the text "6$
    // to 8$" pairs salePrice[0] with salePrice[1].
    int C;
    // The back bar is never the shorter one in these rows. For prices and spaces it shows the next
    // level and the front bar the present one. For times, which shrink, it is the other way round:
    // 8 / 8 now lies behind 7 / 8 next.
    float back, front;  // fillBar, fillbarUper
    const char* dis;
    const char* barName;
    // The string the fill call returns. In the rows "arrow" goes with profit and space, "arrow2"
    // with a time that gets shorter.
    const char* state;
};

class PanelBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(PanelBar, ShowsWhatTheNextLevelGives) {
    const BarCase& c = GetParam();
    PopUp p;
    const std::string state = c.food ? game::UpgradePanel::FillFood(*p.items, Egg(), c.C)
                                     : game::UpgradePanel::FillAppliance(*p.items, c.appliance, c.C);
    EXPECT_FLOAT_EQ(p.items->fillBar->fillAmount, c.back);
    EXPECT_FLOAT_EQ(p.items->fillbarUper->fillAmount, c.front);
    EXPECT_EQ(p.items->dis->text, c.dis);
    EXPECT_EQ(p.items->barName->text, c.barName);
    EXPECT_EQ(state, c.state);
}

// The step at C 1 goes to a second burner and not to a speed, so the times start one step late: C
// 2 expects entries 0 and 1 (8 to 7), and C 3 expects entries 1 and 2 (7 to 6).
const game::Appliances kStove = ApplianceOf("stove", 4, {8, 7, 6, 5});
const game::Appliances kFrier = ApplianceOf("frier", 4, {7, 6, 5, 4});
// There is no second burner here, so the times start at C 1 with entries 0 and 1 (6 to 5).
const game::Appliances kCoffee = ApplianceOf("coffeemachine", 3, {6, 5, 4});
// What grows is the number of spots, so the rows expect counts over MaxLevel and never these zero
// speeds: at C 3 the bars are 4 / 4 and 3 / 4.
const game::Appliances kStorage = ApplianceOf("storage", 4, {0, 0, 0, 0});
const game::Appliances kSpaces = ApplianceOf("emptyspace", 2, {0, 0});

// At C 0 there is no entry C - 1 to compare with, so the food row expects both bars at
// salePrice[0] / 12 = 0.5.
INSTANTIATE_TEST_SUITE_P(
    Table, PanelBar,
    ::testing::Values(BarCase{"foodFirstLevel", true, {}, 0, 0.5f, 0.5f, "", "Profit", "arrow"},
                      BarCase{"foodLevel2", true, {}, 1, 8 / 12.0f, 6 / 12.0f, "6$ to 8$", "Profit", "arrow"},
                      BarCase{"foodLevel4", true, {}, 3, 1.0f, 10 / 12.0f, "10$ to 12$", "Profit", "arrow"},
                      // At the highest level there is no next price to read; the bar stays on the last one.
                      BarCase{"foodMaxed", true, {}, 4, 1.0f, 1.0f, "12$ to 12$", "Profit", "arrow"},
                      BarCase{"stoveFirstLevel", false, kStove, 0, 1.0f, 1.0f, "", "Processing Time", ""},
                      BarCase{"stoveSecondBurner", false, kStove, 1, 1.0f, 0.5f, "+ 1", "Space", "arrow"},
                      BarCase{"stoveLevel3", false, kStove, 2, 1.0f, 7 / 8.0f, "8Sec to 7Sec",
                              "Processing Time", "arrow2"},
                      BarCase{"stoveLevel4", false, kStove, 3, 7 / 8.0f, 6 / 8.0f, "7Sec to 6Sec",
                              "Processing Time", "arrow2"},
                      BarCase{"frierSecondBurner", false, kFrier, 1, 1.0f, 0.5f, "+ 1", "Space", "arrow"},
                      BarCase{"machineLevel2", false, kCoffee, 1, 1.0f, 5 / 6.0f, "6Sec to 5Sec",
                              "Processing Time", "arrow2"},
                      BarCase{"machineLevel3", false, kCoffee, 2, 5 / 6.0f, 4 / 6.0f, "5Sec to 4Sec",
                              "Processing Time", "arrow2"},
                      BarCase{"storageFirstSpot", false, kStorage, 0, 0.25f, 0.0f, "+ 1", "Space", "arrow"},
                      BarCase{"storageFourthSpot", false, kStorage, 3, 1.0f, 0.75f, "+ 1", "Space", "arrow"},
                      BarCase{"secondEmptySpace", false, kSpaces, 1, 1.0f, 0.5f, "+ 1", "Space", "arrow"}),
    [](const auto& info) { return std::string(info.param.name); });

// The three calls share one pop-up, so each later call also has to undo the one before: the second
// must switch the gem group back on and move the coin group from 10 to -50.
TEST(PanelPrice, GemsOnlyWhenAsked) {
    PopUp p;
    // Each text gets a parent of its own because ShowPrice hides and moves the whole group, not
    // just the number in it.
    engine::Node* coinGroup = p.root.CreateChild("coinGroup");
    engine::Node* gemGroup = p.root.CreateChild("gemGroup");
    p.items->coins = coinGroup->CreateChild("coins")->AddComponent<engine::Text>();
    p.items->diamonds = gemGroup->CreateChild("diamonds")->AddComponent<engine::Text>();
    // pos1 is the coin group's place beside the gems and pos2 its place when it stands alone.
    // Their x values differ so that the checks can tell which one was used.
    p.items->pos1 = p.root.CreateChild("pos1");
    p.items->pos1->localPosition = {-50, 0, 0};
    p.items->pos2 = p.root.CreateChild("pos2");
    p.items->pos2->localPosition = {10, 0, 0};

    const game::BuyPrice coinsOnly{300, 0};
    game::UpgradePanel::ShowPrice(*p.items, &coinsOnly);
    EXPECT_FALSE(gemGroup->activeSelf());
    EXPECT_EQ(p.items->coins->text, "300");
    EXPECT_FLOAT_EQ(coinGroup->localPosition.x, 10);

    const game::BuyPrice both{3000, 10};
    game::UpgradePanel::ShowPrice(*p.items, &both);
    EXPECT_TRUE(gemGroup->activeSelf());
    EXPECT_EQ(p.items->diamonds->text, "10");
    EXPECT_EQ(p.items->coins->text, "3000");
    EXPECT_FLOAT_EQ(coinGroup->localPosition.x, -50);

    // A null price, which is what PriceOfLevel gives when there is no level to sell, has to hide
    // both groups.
    game::UpgradePanel::ShowPrice(*p.items, nullptr);
    EXPECT_FALSE(gemGroup->activeSelf());
    EXPECT_FALSE(coinGroup->activeSelf());
}

// ---------------------------------------------------------------- finding the shop entry

struct LookupCase {
    const char* name;
    game::ItemType type;
    std::vector<std::string> list;  // food items for Food, appliances otherwise
    const char* objectName;
    // Position in the row's own list, or -1 when nothing matches.
    int index;
};

class ShopLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ShopLookup, FindsTheObjectsOwnItem) {
    const LookupCase& c = GetParam();
    game::Restorentshop shop;
    for (const auto& n : c.list) {
        // Storage items live among the appliances, so Food is the single type that fills the other
        // vector. The unused vector stays empty, and the index can only refer to the list of the
        // row.
        if (c.type == game::ItemType::Food) {
            shop.foodItems.push_back({});
            shop.foodItems.back().itemName = n;
        } else {
            shop.appliances.push_back({});
            shop.appliances.back().itemName = n;
        }
    }
    EXPECT_EQ(game::UpgradeRules::FindShopItem(shop, c.type, c.objectName), c.index);
}

using game::ItemType;
// Food and storage must match the whole name. For Applinces a whole match wins wherever it stands,
// so "stove" gives 1 although "stovetop" comes first; failing that, the first item whose name
// contains the object's name is taken, as "coffee" finds "coffeemachine".
INSTANTIATE_TEST_SUITE_P(
    Table, ShopLookup,
    ::testing::Values(
        LookupCase{"cheeseNotCheesering", ItemType::Food, {"cheesering", "cheese"}, "cheese", 1},
        LookupCase{"cakeNotCupcake", ItemType::Food, {"cupcake", "cake"}, "cake", 1},
        LookupCase{"foodByPartOfItsName", ItemType::Food, {"cheesering"}, "cheese", -1},
        LookupCase{"machineByWhatItMakes", ItemType::Applinces, {"stove", "coffeemachine"}, "coffee", 1},
        LookupCase{"exactApplianceFirst", ItemType::Applinces, {"stovetop", "stove"}, "stove", 1},
        LookupCase{"firstOfTwoContaining", ItemType::Applinces, {"orangejuicer", "orangepress"}, "orange", 0},
        LookupCase{"storageExactly", ItemType::Storage, {"bigstorage", "storage"}, "storage", 1},
        LookupCase{"storageByPartOfItsName", ItemType::Storage, {"bigstorage"}, "storage", -1},
        LookupCase{"noName", ItemType::Applinces, {"stove"}, "", -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace upgrades_test
