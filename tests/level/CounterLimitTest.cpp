// A balance or a count already at the int limit stays there when a level adds to it, won or failed;
// it never wraps round to a negative number.
#include <gtest/gtest.h>

#include <climits>

#include "level/EprisodeManager.h"
#include "level/LevelSceneFixture.h"

namespace level_test {
namespace {

class CounterLimit : public LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        for (auto& rest : data.restorent) rest.unlockLevels = 1;
        Level().eprisodeTime = 5;
        Level().targetCoins = 100;
    }
};

TEST_F(CounterLimit, ALevelOnBalancesAtTheLimitLeavesThemThere) {
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "failed");
        TearDown();
        SetUp();
        game::Stats& s = data.playerData.stats;
        s.currentCoins = s.TotalCoins = s.levelStart = s.levelFailed = s.totalStars = INT_MAX;
        s.currentSupplies = INT_MAX - 1;
        Build();
        Play();
        ctrl->isCustmerAngery = !win;
        ctrl->EarnCoins(win ? 120 : 30);
        ctrl->OnLevelCheck(true, false, "");
        FinishEnd();
        const game::Stats saved = Saved().playerData.stats;
        EXPECT_EQ(saved.currentCoins, INT_MAX);
        EXPECT_EQ(saved.TotalCoins, INT_MAX);
        EXPECT_EQ(saved.levelStart, INT_MAX);
        EXPECT_EQ(saved.levelFailed, INT_MAX);
        EXPECT_EQ(saved.totalStars, INT_MAX);
        EXPECT_GE(saved.currentSupplies, INT_MAX - 1);
    }
}

}  // namespace
}  // namespace level_test
