// Taking the boosters switched on for this level: one of each kind from the save, with its icon.
#include <gtest/gtest.h>

#include "data/GameManager.h"
#include "level/EprisodeManager.h"
#include "level/LevelSceneFixture.h"

namespace level_test {
namespace {

// Starts a level with chosen booster flags and compares the saved stock and the icons with what
// those flags should cost. SetUp fills the stock, a test then sets flags on the shared
// GameManager, and Build starts the level, which takes the boosters. Flags and stock therefore
// have to be in place before Build, and Saved() is read after it.
class Boosters : public LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        data.playerData.bosters = {3, 3, 3, 3, 3};  // noBurn, speedUp, instantCook, noAngery, doubleCoins
    }
};

TEST_F(Boosters, TakesOneOfEachKindSwitchedOn) {
    struct Case {
        bool doubleCoins, instantCook, noAngery, noBurn, waiter;
    };
    const Case cases[] = {
        {true, false, false, false, false}, {false, true, false, false, false},
        {false, false, true, false, false}, {false, false, false, true, false},
        {false, false, false, false, true}, {true, true, true, true, true},
        {false, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.doubleCoins << c.instantCook << c.noAngery << c.noBurn << c.waiter);
        // The framework has already run SetUp once, so each case first tears that down and starts
        // again with three of each kind. Without this the stock taken by one case would carry over
        // into the next.
        TearDown();
        SetUp();
        game::GameManager& run = *game::GameManager::Instance();
        run.is2XCoinsBoostActive = c.doubleCoins;
        run.isInstantCookBoostActive = c.instantCook;
        run.isNoAngeryBoostActive = c.noAngery;
        run.isNoBurnBoostActive = c.noBurn;
        // The waiter flag has a different name from its stock: it is paid from speedUp and shows
        // the speedUp icon.
        run.isWaiterBoostActive = c.waiter;
        Build();
        const game::Bosters saved = Saved().playerData.bosters;
        // A kind that is switched on goes from 3 to 2; the others must stay at 3, which catches a
        // flag paid from the wrong stock.
        EXPECT_EQ(saved.doubleCoins, c.doubleCoins ? 2 : 3);
        EXPECT_EQ(saved.instantCook, c.instantCook ? 2 : 3);
        EXPECT_EQ(saved.noAngery, c.noAngery ? 2 : 3);
        EXPECT_EQ(saved.noBurn, c.noBurn ? 2 : 3);
        EXPECT_EQ(saved.speedUp, c.waiter ? 2 : 3);
        EXPECT_EQ(Shown(doubleCoin), c.doubleCoins);
        EXPECT_EQ(Shown(instantCook), c.instantCook);
        EXPECT_EQ(Shown(noAngery), c.noAngery);
        EXPECT_EQ(Shown(noBurn), c.noBurn);
        EXPECT_EQ(Shown(speedUp), c.waiter);
        // The flags stay on: the level reads them during play.
        EXPECT_EQ(run.is2XCoinsBoostActive, c.doubleCoins);
    }
}

TEST_F(Boosters, NothingSwitchedOnLeavesTheSaveAsItWas) {
    data.playerData.stats.currentCoins = 77;
    Build();
    const game::GameData saved = Saved();
    EXPECT_EQ(saved.playerData.bosters, data.playerData.bosters);
    EXPECT_EQ(saved.playerData.stats.currentCoins, 77);
    for (auto* icon : {doubleCoin, instantCook, noAngery, noBurn, speedUp}) EXPECT_FALSE(Shown(icon));
}

// With nothing left the stock stays at 0, yet the icon still appears: it follows the flag and not
// the stock.
TEST_F(Boosters, AFlagWithoutStockNeverTakesTheStockBelowZero) {
    data.playerData.bosters.doubleCoins = 0;
    game::GameManager::Instance()->is2XCoinsBoostActive = true;
    Build();
    EXPECT_EQ(Saved().playerData.bosters.doubleCoins, 0);
    EXPECT_TRUE(Shown(doubleCoin));
}

// The flag is still on when the scene loads again, so the second start pays once more: 3 to 2 in
// Build, then 2 to 1.
TEST_F(Boosters, EveryLevelStartTakesAnotherOne) {
    game::GameManager::Instance()->isNoBurnBoostActive = true;
    Build();
    engine::SceneManager::LoadScene("Restourent1");
    Step(kFrame);
    EXPECT_EQ(Saved().playerData.bosters.noBurn, 1);
}

}  // namespace
}  // namespace level_test
