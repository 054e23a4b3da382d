// Asking whether the level is over: the conditions, the single start of the end sequence, and
// leaving for the map.
#include <gtest/gtest.h>

#include "data/GameManager.h"
#include "engine/Audio.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "level/EprisodeManager.h"
#include "level/LevelSceneFixture.h"

namespace level_test {
namespace {

// Builds a level scene through the fixture, starts play, then asks the controller to end the level
// and reads back its counters, flags and HUD texts. OnLevelCheck is the way in for a served or
// failed level; the first request that ends the level fixes the outcome, and later ones are
// counted apart. The last test leaves a paused level by the menu button and follows the load,
// frame by frame, into the map scene.
class EndRequest : public LevelScene {};

TEST_F(EndRequest, EndsOnlyWhenServedFailedOrOutOfTime) {
    struct Case {
        bool allServed, missionFail;
        float played;  // seconds of play before the request
        bool ends;
    };
    const Case cases[] = {
        {false, false, 10, false},
        {true, false, 10, true},
        {false, true, 10, true},
        {false, false, 90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.allServed << c.missionFail << c.played);
        TearDown();
        SetUp();
        Build();
        Play();
        // The level lasts 90 s unless a test sets it, so 10 s leaves time on the clock and 90 s
        // brings it to exactly zero. Time up would come one tick later, so in the last case it is
        // the request below that ends the level.
        Step(c.played);
        ctrl->OnLevelCheck(c.allServed, c.missionFail, "");
        EXPECT_EQ(ctrl->IsEprisodeEnd(), c.ends);
        EXPECT_EQ(ctrl->EndSequenceStarts(), c.ends ? 1 : 0);
        EXPECT_EQ(game::GameManager::Instance()->isGameComplete, c.ends);
        if (c.ends) {
            EXPECT_EQ(ctrl->LastEndRequest().allCustmersServed, c.allServed);
            EXPECT_EQ(ctrl->LastEndRequest().isExtraMissionFail, c.missionFail);
        }
    }
}

TEST_F(EndRequest, StartsOncePerLevel) {
    Build();
    Play();
    Step(5);
    ctrl->OnLevelCheck(true, false, "");
    ctrl->OnLevelCheck(false, true, "");  // a customer turning angry as the level closes
    ctrl->OnLevelCheck(true, false, "");
    EXPECT_EQ(ctrl->EndSequenceStarts(), 1);
    EXPECT_EQ(ctrl->LateEndRequests(), 2);
    EXPECT_TRUE(ctrl->LastEndRequest().allCustmersServed);
    EXPECT_FALSE(ctrl->LastEndRequest().isExtraMissionFail);
    // The clock stops counting once the level is over.
    const std::string shown = timerText->text;
    Step(5);
    EXPECT_EQ(timerText->text, shown);
    EXPECT_EQ(ctrl->RemainingTime(), 85);
}

TEST_F(EndRequest, TimeUpAfterTheLastCustomerLeftDoesNotStartAgain) {
    Level().eprisodeTime = 5;
    Build();
    Play();
    Step(3);
    ctrl->OnLevelCheck(true, false, "");
    // Two seconds were left; had the level not ended, the clock would have passed zero and
    // reported time up.
    Step(10);
    EXPECT_EQ(ctrl->EndSequenceStarts(), 1);
    EXPECT_EQ(ctrl->TimeUpCount(), 0);
}

TEST_F(EndRequest, EarnedCoinsAddUpOnTheHud) {
    Build();
    ctrl->EarnCoins(12);
    ctrl->EarnCoins(30);
    EXPECT_EQ(ctrl->EprisodeEarnedCoins(), 42);
    EXPECT_EQ(coinsText->text, "42");
}

TEST_F(EndRequest, TheMenuButtonLoadsTheMapOnce) {
    Build();
    Play();
    ctrl->OnPause();
    // Outlasts the pause delay, so the game clock really stands at 0 and the menu button has
    // something to undo.
    Step(1);
    ASSERT_EQ(engine::Time::timeScale, 0);
    audio().ClearRecords();
    ctrl->OnMenuBtnPressed();
    ctrl->OnMenuBtnPressed();  // a second tap while the map loads
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(audio().PlayCount("buttonClick"), 2);
    EXPECT_TRUE(Shown(loadingPanel));
    EXPECT_TRUE(audio().IsClipPlaying("bg1"));
    EXPECT_EQ(audio().PlayCount("bg1"), 0);  // the tune that plays is not restarted
    float shownMost = 0;
    // Stops at the map scene, or after 20 frames if the load hangs.
    for (int i = 0; i < 20 && engine::SceneManager::GetActiveScene()->name() != "MapScene"; ++i) {
        Step(kFrame);
        if (engine::SceneManager::GetActiveScene()->name() == "Restourent1") {
            EXPECT_TRUE(loadingFillBar->fillAmount == 1.0f || loadingFillBar->fillAmount < 0.9f);
            EXPECT_GE(loadingFillBar->fillAmount, shownMost);
            shownMost = loadingFillBar->fillAmount;
        }
    }
    // Needed because a bar that stayed at 0 would pass both checks in the loop.
    EXPECT_GT(shownMost, 0.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "MapScene");
    // A load started by the second tap would build the map again.
    EXPECT_EQ(mapBuilds, 1);
}

}  // namespace
}  // namespace level_test
