// Every id a hand, a slot, a station or a bubble can show in any restaurant has a picture by the
// item picture rule, and the scene's picture table (the waiter's, shared by bubbles and burners)
// holds it: raw, cooked, half-made, finished and burnt items, and the order key of every dish of
// every shipped level at every upgrade level of its food items.
#include <gtest/gtest.h>

#include <set>

#include "art/ArtCatalogue.h"
#include "art/ItemArt.h"
#include "content/KitchenPlan.h"
#include "data/GameDataManager.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "platform/Resources.h"
#include "scenes/SceneFixture.h"
#include "service/CustmersScript.h"
#include "service/WaiterScript.h"

namespace scenes_test {
namespace {

// Every order key of `dish` over all level combinations of its upgradeable food items.
void EveryKey(game::Order dish, std::vector<game::FoodItems> food, std::set<std::string>& out) {
    std::vector<game::FoodItems*> levelled;
    for (auto word : game::OrderWords(dish))
        for (auto& f : food)
            if (f.itemName == word && f.isUpdateAble) levelled.push_back(&f);
    for (auto* f : levelled) f->CurrentLevel = 1;
    while (true) {
        out.insert(game::CustmersScript::MakeOrderKey(std::string(game::OrderName(dish)), food).key);
        std::size_t i = 0;
        for (; i < levelled.size(); ++i) {
            if (levelled[i]->CurrentLevel < levelled[i]->MaxLevel) {
                ++levelled[i]->CurrentLevel;
                break;
            }
            levelled[i]->CurrentLevel = 1;
        }
        if (i == levelled.size()) return;
    }
}

using PictureCatalogueTest = SceneTest;

TEST_F(PictureCatalogueTest, EveryIdOfEveryRestaurantHasAPicture) {
    const game::GameData data = Saved();
    for (int r = 1; r <= static_cast<int>(data.restorent.size()); ++r) {
        SCOPED_TRACE("restaurant " + std::to_string(r));
        const game::Resturant& rest = data.restorent.at(r - 1);
        std::set<std::string> keys;
        for (const game::Eprisode& level : rest.eprisode)
            for (const game::Custmer& c : level.custmer)
                for (game::Order dish : c.orders) EveryKey(dish, rest.shop.foodItems, keys);
        ASSERT_FALSE(keys.empty());
        const std::vector<std::string> kitchenIds = game::AllItemIds(*game::FindKitchenPlan(r));

        Play(r, 1);
        const auto& table =
            Get<game::WaiterScript>("Restourent" + std::to_string(r) + "/Canvas/floor/waiter")->items;
        std::set<std::string> all(kitchenIds.begin(), kitchenIds.end());
        all.insert(keys.begin(), keys.end());
        for (const std::string& id : all) {
            EXPECT_TRUE(game::ItemArt::HasPicture(id)) << id;
            auto it = table.find(id);
            ASSERT_NE(it, table.end()) << id << " is missing from the scene's picture table";
            EXPECT_EQ(it->second.name, "item:" + id);
            EXPECT_TRUE(game::ArtCatalogue::IsPictureName(it->second.name)) << id;
        }
        if (r == 1) {
            // The kitchen makes burnt items too; they have pictures but no customer asks for them.
            EXPECT_TRUE(all.count("eggL1cookedBurned"));
            EXPECT_FALSE(keys.count("eggL1cookedBurned"));
        }
    }
}

}  // namespace
}  // namespace scenes_test

namespace scenes_test {
namespace {

// Walks a whole tree, hidden nodes too: a picture shown only later (an upgrade marker, a panel)
// must ship as well.
void CollectIcons(const engine::Node* n, std::set<std::string>& out) {
    if (auto* img = n->GetComponent<engine::Image>(); img && img->sprite.name.starts_with("icon:"))
        out.insert(img->sprite.name.substr(5));
    for (int i = 0; i < n->childCount(); ++i) CollectIcons(n->GetChild(i), out);
}

TEST_F(PictureCatalogueTest, EveryIconTheScenesUseShipsAsAFile) {
    std::set<std::string> icons;
    for (int r = 1; r <= 5; ++r) {
        Play(r, 4);  // restaurant 1's level 4 has the upgrade hint, so its marker is built as well
        for (engine::Scene* s :
             {engine::SceneManager::GetActiveScene(), engine::SceneManager::PersistentScene()})
            if (s) CollectIcons(s->root(), icons);
    }
    ASSERT_FALSE(icons.empty());
    const std::filesystem::path svg = std::filesystem::path(platform::Resources::AssetsDir()) / "svg";
    for (const auto& name : icons)
        EXPECT_TRUE(std::filesystem::exists(svg / (name + ".svg")) ||
                    std::filesystem::exists(svg / (name + "-default.svg")))
            << "no picture file for icon:" << name;
}

}  // namespace
}  // namespace scenes_test
