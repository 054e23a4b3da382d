// Early levels of every restaurant of the shipped data, played to their last customer with taps through the
// hit test; the statistics in the save and the controller's end request are what they must be.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>

#include "app/LevelBot.h"
#include "data/GameConstants.h"
#include "data/GameManager.h"
#include "engine/Input.h"
#include "level/EprisodeManager.h"
#include "platform/PlayerPrefs.h"
#include "scenes/SceneFixture.h"
#include "service/CustmerManager.h"
#include "service/CustmersScript.h"
#include "support/GameDataKit.h"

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
    int restorent;
    int level;
    int stove;  // appliance levels bought before the level
    int storage;
};

class PlayLevelTest : public SceneTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(PlayLevelTest, EveryCustomerIsServedAndTheSaveCountsThem) {
    const LevelCase& param = GetParam();
    const int level = param.level, r = param.restorent;
    testutil::ChangeSave([&](game::GameData& data) {
        for (auto& a : data.restorent[r - 1].shop.appliances) {
            if (a.itemName == "stove") a.CurrentLevel = param.stove;
            if (a.itemName == "storage") a.CurrentLevel = param.storage;
        }
    });
    const game::GameData before = Saved();
    const auto& record = before.restorent[r - 1].eprisode[level - 1];
    const int custmers = static_cast<int>(record.custmer.size());
    Play(r, level);
    const std::string scene = "Restourent" + std::to_string(r);
    const std::string root = scene + "/Canvas/";
    StartPlay();

    app::LevelBot driver(r);
    ASSERT_TRUE(driver.PlayToEnd(record.eprisodeTime + 30)) << "the level never ended";
    const auto storageTakes =
        std::count_if(driver.tapped().begin(), driver.tapped().end(),
                      [](const std::string& p) { return p.find("/storage/") != p.npos; });
    for (const auto& p : driver.problems()) ADD_FAILURE() << p;
    for (const auto& c : complaints) ADD_FAILURE() << "logged: " << c;

    auto* ctrl = Get<game::EprisodeManager>(scene + "/EprisodeManager");
    EXPECT_EQ(ctrl->EndSequenceStarts(), 1);
    EXPECT_TRUE(ctrl->LastEndRequest().allCustmersServed)
        << "the end came from the clock, not the last customer";
    EXPECT_GT(ctrl->RemainingTime(), 0);
    EXPECT_TRUE(game::GameManager::Instance()->isGameComplete);
    auto* spawner = Get<game::CustmerManager>(scene + "/CustmerManager");
    EXPECT_EQ(spawner->custmersServed, custmers);
    EXPECT_EQ(spawner->custmersAngry, 0);
    EXPECT_EQ(spawner->RemainingCustmers(), 0);

    const int pay = FullPay(before, r, level);
    EXPECT_EQ(ctrl->EprisodeEarnedCoins(), pay);
    EXPECT_EQ(Get<engine::Text>(root + "HUD/coinsText")->text, std::to_string(pay));
    EXPECT_EQ(Get<engine::Text>(root + "HUD/custmerCountText")->text, "0");

    const game::Stats& was = before.playerData.stats;
    const game::Stats now = Saved().playerData.stats;
    EXPECT_EQ(now.custmersServed, was.custmersServed + custmers);
    EXPECT_EQ(now.HappyCustmers, was.HappyCustmers + custmers);
    EXPECT_EQ(now.angryCustmers, was.angryCustmers);
    EXPECT_EQ(now.orderDlivers, was.orderDlivers + Dishes(before, r, level));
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
                         ::testing::Values(LevelCase{1, 1, 1, 0}, LevelCase{1, 6, 1, 0},
                                           LevelCase{1, 16, 2, 2}));

// The first levels of the other kitchens at their shipped upgrades: burgers on the grill, ice cream
// and coffee from the machines, pretzels from the oven, the diner's egg sandwiches.
INSTANTIATE_TEST_SUITE_P(OtherRestaurants, PlayLevelTest,
                         ::testing::Values(LevelCase{2, 1, 2, 0}, LevelCase{2, 3, 2, 0},
                                           LevelCase{3, 1, 1, 0}, LevelCase{4, 1, 2, 0},
                                           LevelCase{4, 3, 2, 0}, LevelCase{5, 1, 2, 0}));

// Later levels, where the whole kitchen works: every upgrade bought, the bot plays to the end without a
// covered tap, a dish it cannot make or a logged complaint, and every kitchen object a dish of the
// level needs is used. Whether the clock is long enough for everyone is the level design's matter.
struct KitchenCase {
    int restorent;
    int level;
};

class KitchenAtWorkTest : public SceneTest, public ::testing::WithParamInterface<KitchenCase> {};

TEST_P(KitchenAtWorkTest, EveryObjectTheDishesNeedWorks) {
    const KitchenCase& param = GetParam();
    const int r = param.restorent;
    testutil::ChangeSave([r](game::GameData& data) {
        for (auto& a : data.restorent[r - 1].shop.appliances) a.CurrentLevel = a.MaxLevel;
    });
    const game::GameData before = Saved();
    const auto& record = before.restorent[r - 1].eprisode[param.level - 1];
    testutil::FinishTutorial(r, param.level);  // the bot plays the level itself, not its tutorial
    Play(r, param.level);
    StartPlay();
    app::LevelBot driver(r);
    ASSERT_TRUE(driver.PlayToEnd(record.eprisodeTime + 30)) << "the level never ended";
    for (const auto& p : driver.problems()) ADD_FAILURE() << p;
    for (const auto& c : complaints) ADD_FAILURE() << "logged: " << c;
    EXPECT_GT(driver.served(), 0);

    const game::KitchenPlan& plan = *game::FindKitchenPlan(r);
    std::set<std::string> needed;
    for (const game::Custmer& c : record.custmer)
        for (game::Order o : c.orders) {
            const game::DishWalk walk = game::WalkDish(plan, o, [](std::string_view) { return 1; });
            ASSERT_TRUE(walk.ok) << walk.error;
            for (const game::DishStep& step : walk.steps) needed.insert(step.point);
        }
    for (const std::string& point : needed) {
        const bool used = std::any_of(
            driver.tapped().begin(), driver.tapped().end(),
            [&](const std::string& p) { return p.find("/kitchen/" + point) != std::string::npos; });
        EXPECT_TRUE(used) << "restaurant " << r << " level " << param.level << ": " << point
                          << " was never used";
    }
}

// A career at the limits: every stored count and balance at INT_MAX and the time stamps at the ends of
// their range. A whole level is played; nothing wraps (a wrapped count would turn negative).
TEST_F(SceneTest, ALevelAtTheLimitsOfEveryCounterAndStampWrapsNothing) {
    testutil::ChangeSave([](game::GameData& data) {
        game::Stats::fields(data.playerData.stats, [](std::string_view, int& v) { v = INT_MAX; });
        game::Bosters::fields(data.playerData.bosters, [](std::string_view, int& v) { v = INT_MAX; });
        for (auto& rest : data.restorent) rest.unlockLevels = INT_MAX;
    });
    using platform::PlayerPrefs;
    PlayerPrefs::SetString(game::GameConstants::lastMiliSec, std::to_string(INT64_MIN));
    PlayerPrefs::SetString(game::GameConstants::dailySpinInMiliSecondsToStore, std::to_string(INT64_MAX));
    PlayerPrefs::SetInt(game::GameConstants::rateUsCount, INT_MAX);
    PlayerPrefs::SetInt(game::GameConstants::achievementCollectCounter, INT_MAX);
    testutil::FinishTutorial(1, 1);
    const game::Eprisode record = Saved().restorent[0].eprisode[0];
    Play(1, 1);
    StartPlay();
    app::LevelBot driver(1);
    ASSERT_TRUE(driver.PlayToEnd(record.eprisodeTime + 30)) << "the level never ended";
    Step(3);
    const game::GameData after = Saved();
    game::Stats::fields(after.playerData.stats, [](std::string_view name, const int& v) {
        EXPECT_GE(v, INT_MAX - 10) << name << " wrapped or was lost";
    });
    game::Bosters::fields(after.playerData.bosters,
                          [](std::string_view name, const int& v) { EXPECT_GE(v, INT_MAX - 1) << name; });
    EXPECT_GT(driver.served(), 0);
    EXPECT_LT(after.playerData.stats.currentSupplies, INT_MAX) << "the level's cost was not taken";
    EXPECT_EQ(PlayerPrefs::GetInt(game::GameConstants::rateUsCount), INT_MAX);
}

// Toppings on burgers, the smoothie blender and the fruit bowl, nuts and sprinkles on pretzels, the
// diner's full menu.
INSTANTIATE_TEST_SUITE_P(LaterLevels, KitchenAtWorkTest,
                         ::testing::Values(KitchenCase{2, 26}, KitchenCase{3, 35}, KitchenCase{4, 50},
                                           KitchenCase{5, 59}));

}  // namespace
}  // namespace scenes_test
