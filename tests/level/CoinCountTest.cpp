// The win panel's coin count: its steps, its last number, and the buttons that come after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/EprisodeManager.h"
#include "level/LevelSceneFixture.h"

namespace level_test {
namespace {

class CoinCount : public LevelScene {
protected:
    // Every number the count writes, frame by frame (one number a frame, whatever the frame rate).
    std::vector<std::string> CountOf(int coins) {
        Build();
        Play();
        ctrl->EarnCoins(coins);
        ctrl->OnLevelCheck(true, false, "");
        std::vector<std::string> shown;
        const std::string path = "winPanel/content/coinBox/winPanelEarneCoinText";
        for (int frame = 0; frame < 120; ++frame) {
            Step(kFrame);
            const std::string now = TextOf(path);
            if (Shown("winPanel/content/coinBox") && !now.empty() && (shown.empty() || shown.back() != now))
                shown.push_back(now);
        }
        return shown;
    }

    static std::vector<std::string> Numbers(int from, int step, int last) {
        std::vector<std::string> out;
        for (int v = from; v < last; v += step) out.push_back(std::to_string(v));
        out.push_back(std::to_string(last));
        return out;
    }
};

TEST_F(CoinCount, StepsOfAFiftiethEndingExactlyOnTheCoins) {
    struct Case {
        int coins;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {30, Numbers(1, 1, 30)},  // below fifty: steps of one
        {49, Numbers(1, 1, 49)},
        {50, Numbers(1, 1, 50)},  // 50 / 50
        {1000, Numbers(20, 20, 1000)},
        {149, Numbers(2, 2, 149)},  // the last step lands on the coins, not past them
        {0, {"0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        TearDown();
        SetUp();
        EXPECT_EQ(CountOf(c.coins), c.shown);
    }
}

TEST_F(CoinCount, ANewCountReplacesTheOneRunning) {
    Build();
    ctrl->ShowCOinsCounter(0, 1000);
    Step(kFrame * 3);
    ctrl->ShowCOinsCounter(500, 510);
    Step(kFrame * 60);
    EXPECT_EQ(TextOf("winPanel/content/coinBox/winPanelEarneCoinText"), "510");
}

}  // namespace
}  // namespace level_test
