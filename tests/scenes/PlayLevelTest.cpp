// Levels of restaurant 1 of the shipped data, played to their last customer with taps through the hit
// test; the statistics in the save and the controller's end request are what they must be.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/LevelBot.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Input.h"
#include "level/EprisodeManager.h"
#include "scenes/SceneFixture.h"
#include "service/CustmerManager.h"
#include "service/CustmersScript.h"

namespace scenes_test {
namespace {

// What a level of the shipped data pays when every customer is served once.
int FullPay(const game::GameData& data, int restorent, int level) {
    const auto& rest = data.restorent[restorent - 1];
    int coins = 0;
    for (const game::Custmer& c : rest.eprisode[level - 1].custmer)
        for (game::Order o : c.orders)
            coins += game::CustmersScript::MakeOrderKey(std::string(game::OrderName(o)), rest.shop.foodItems)
                         .price;
    return coins;
}

int Dishes(const game::GameData& data, int restorent, int level) {
    int dishes = 0;
    for (const game::Custmer& c : data.restorent[restorent - 1].eprisode[level - 1].custmer)
        dishes += static_cast<int>(c.orders.size());
    return dishes;
}

struct LevelCase {
    int level;
    int stove;  // appliance levels bought before the level
    int storage;
};

class PlayLevelTest : public SceneTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(PlayLevelTest, EveryCustomerIsServedAndTheSaveCountsThem) {
    const LevelCase& param = GetParam();
    const int level = param.level;
    auto* store = game::GameDataManager::Instance();
    store->LoadJson();
    for (auto& a : store->data.restorent[0].shop.appliances) {
        if (a.itemName == "stove") a.CurrentLevel = param.stove;
        if (a.itemName == "storage") a.CurrentLevel = param.storage;
    }
    store->SaveJson();
    const game::GameData before = Saved();
    const auto& record = before.restorent[0].eprisode[level - 1];
    const int custmers = static_cast<int>(record.custmer.size());
    Play(1, level);
    const std::string root = "Restourent1/Canvas/";
    StartPlay();

    app::LevelBot driver(1);
    ASSERT_TRUE(driver.PlayToEnd(record.eprisodeTime + 30)) << "the level never ended";
    const auto storageTakes =
        std::count_if(driver.tapped().begin(), driver.tapped().end(),
                      [](const std::string& p) { return p.find("/storage/") != p.npos; });
    for (const auto& p : driver.problems()) ADD_FAILURE() << p;
    for (const auto& c : complaints) ADD_FAILURE() << "logged: " << c;

    auto* ctrl = Get<game::EprisodeManager>("Restourent1/EprisodeManager");
    EXPECT_EQ(ctrl->EndSequenceStarts(), 1);
    EXPECT_TRUE(ctrl->LastEndRequest().allCustmersServed)
        << "the end came from the clock, not the last customer";
    EXPECT_GT(ctrl->RemainingTime(), 0);
    EXPECT_TRUE(game::GameManager::Instance()->isGameComplete);
    auto* spawner = Get<game::CustmerManager>("Restourent1/CustmerManager");
    EXPECT_EQ(spawner->custmersServed, custmers);
    EXPECT_EQ(spawner->custmersAngry, 0);
    EXPECT_EQ(spawner->RemainingCustmers(), 0);

    const int pay = FullPay(before, 1, level);
    EXPECT_EQ(ctrl->EprisodeEarnedCoins(), pay);
    EXPECT_EQ(Get<engine::Text>(root + "HUD/coinsText")->text, std::to_string(pay));
    EXPECT_EQ(Get<engine::Text>(root + "HUD/custmerCountText")->text, "0");

    const game::Stats& was = before.playerData.stats;
    const game::Stats now = Saved().playerData.stats;
    EXPECT_EQ(now.custmersServed, was.custmersServed + custmers);
    EXPECT_EQ(now.HappyCustmers, was.HappyCustmers + custmers);
    EXPECT_EQ(now.angryCustmers, was.angryCustmers);
    EXPECT_EQ(now.orderDlivers, was.orderDlivers + Dishes(before, 1, level));
    EXPECT_EQ(now.levelStart, was.levelStart + 1);
    EXPECT_EQ(now.currentSupplies, was.currentSupplies - 10);
    EXPECT_EQ(now.suppliesUse, was.suppliesUse + 10);
    EXPECT_GT(now.xP, was.xP);
    EXPECT_EQ(now.burnItems, was.burnItems);
    if (param.storage > 0) {
        EXPECT_GT(storageTakes, 0) << "nothing went through the storage spots";
    }
    // The coins of the level reach the balance with the level results, not before.
    EXPECT_EQ(now.currentCoins, was.currentCoins);
}

// 1: egg sandwiches and coffee on one burner; 6: the cheese adder joins; 16: bacon and sausage on
// two burners whose products wait on the storage spots.
INSTANTIATE_TEST_SUITE_P(Restaurant1, PlayLevelTest,
                         ::testing::Values(LevelCase{1, 1, 0}, LevelCase{6, 1, 0}, LevelCase{16, 2, 2}));

}  // namespace
}  // namespace scenes_test
