// Extra missions watched during play and the second-chance offer: which report breaks which
// mission, the offer with its real-time countdown while the game stands, the rewards, and one offer
// at a time.
#include <gtest/gtest.h>

#include <string>

#include "data/GameManager.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "level/EprisodeManager.h"
#include "level/LevelSceneFixture.h"
#include "scenes/LevelEndPanels.h"
#include "services/AdsUtility.h"

namespace level_test {
namespace {

using game::LevelExtaraMission;
using game::RewardedVideoType;

enum class Report { Burn, Angry, Bin };

class SecondChance : public LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        for (auto& rest : data.restorent) rest.unlockLevels = 60;
    }
    void Start(LevelExtaraMission mission, float levelTime = 90) {
        Level().levelExtraMission = mission;
        Level().eprisodeTime = levelTime;
        Build();
        Play();
        Step(2);
    }
    void Send(Report r) {
        switch (r) {
            case Report::Burn:
                ctrl->isItemBurn = true;
                ctrl->burnedItemsCount += 1;
                ctrl->ItemBurn();
                break;
            case Report::Angry:
                ctrl->isCustmerAngery = true;
                ctrl->CustomerAngery();
                break;
            case Report::Bin:
                ctrl->ThrowItemInBin();
                break;
        }
    }
    // Real seconds of frames; the game clock may stand meanwhile.
    void Real(float seconds) { Step(seconds); }
    bool OfferUp() { return ctrl->IsRewardedVideoPanelOpen() && Shown("RewardedVideoPanel"); }
    std::string Title() { return TextOf("RewardedVideoPanel/content/title"); }
    std::string Countdown() { return TextOf("RewardedVideoPanel/content/timer"); }
    // Runs the clock out: ticks until the offer opens.
    void RunClockOut() {
        for (int i = 0; i < 2000 && !ctrl->IsRewardedVideoPanelOpen(); ++i) Step(kFrame);
        ASSERT_TRUE(ctrl->IsRewardedVideoPanelOpen());
    }
};

TEST_F(SecondChance, EachMissionWatchesItsOwnReport) {
    struct Case {
        LevelExtaraMission mission;
        Report report;
        bool offers;
    };
    const Case cases[] = {
        {LevelExtaraMission::noItemBurn, Report::Burn, true},
        {LevelExtaraMission::noItemBurn, Report::Angry, false},
        {LevelExtaraMission::noItemBurn, Report::Bin, false},
        {LevelExtaraMission::noCustomerUnhappy, Report::Angry, true},
        {LevelExtaraMission::noCustomerAngery, Report::Angry, true},
        {LevelExtaraMission::noCustomerUnhappy, Report::Burn, false},
        {LevelExtaraMission::noCustomerAngery, Report::Bin, false},
        {LevelExtaraMission::noItemTrash, Report::Bin, true},
        {LevelExtaraMission::noItemTrash, Report::Burn, false},
        {LevelExtaraMission::none, Report::Burn, false},
        {LevelExtaraMission::none, Report::Angry, false},
        {LevelExtaraMission::none, Report::Bin, false},
        {LevelExtaraMission::serveAllCustomer, Report::Angry, false},
        {LevelExtaraMission::specialCusomerServe, Report::Angry, false},
        {LevelExtaraMission::specialCusomerServe, Report::Burn, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mission) << " " << static_cast<int>(c.report));
        TearDown();
        SetUp();
        Start(c.mission);
        Send(c.report);
        EXPECT_EQ(OfferUp(), c.offers);
        EXPECT_EQ(ctrl->IsExtramisionCheck(), c.offers);
        EXPECT_FALSE(ctrl->IsEprisodeEnd());
        if (!c.offers) continue;
        EXPECT_EQ(Title(), "OOPS!");
        EXPECT_EQ(ctrl->CurrentRewardedVideoType(), RewardedVideoType::OnExtraMissionFail);
        EXPECT_TRUE(Shown("RewardedVideoPanel/content/mission"));
        EXPECT_FALSE(TextOf("RewardedVideoPanel/content/mission").empty());
    }
}

TEST_F(SecondChance, TheOfferHoldsTheGameAndCountsDownInRealTime) {
    Start(LevelExtaraMission::none, 5);
    RunClockOut();
    EXPECT_EQ(Title(), "TIMES UP!");
    EXPECT_FALSE(Shown("RewardedVideoPanel/content/mission"));
    EXPECT_EQ(Countdown(), "00:10");
    EXPECT_EQ(engine::Time::timeScale, 0);
    const double gameTime = engine::Time::time;
    // The pop animation runs on real time: the offer is whole and its buttons take taps.
    Real(0.625f);
    engine::Node* box = Canvas("RewardedVideoPanel/content");
    EXPECT_FLOAT_EQ(box->localScale.x, 1.0f);
    EXPECT_TRUE(Tap("RewardedVideoPanel/content/watchBtn"));
    EXPECT_EQ(VideosShown(), 1);
    CloseVideoEarly();  // no reward: the offer stays and counts on
    EXPECT_TRUE(ctrl->IsRewardedVideoPanelOpen());
    Real(0.375f);
    EXPECT_EQ(Countdown(), "00:09");
    Real(8);
    EXPECT_EQ(Countdown(), "00:01");
    Real(1);
    EXPECT_EQ(Countdown(), "00:00");
    EXPECT_EQ(engine::Time::time, gameTime);  // nothing of the game moved
    EXPECT_EQ(ctrl->RemainingTime(), -1);
    Real(1);
    EXPECT_TRUE(ctrl->IsRewardedVideoPanelOpen());
    Real(0.125f);  // 00:00 stays a second, then 0.1 s more
    EXPECT_FALSE(ctrl->IsRewardedVideoPanelOpen());
    EXPECT_TRUE(ctrl->IsEprisodeEnd());
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_EQ(ctrl->CurrentRewardedVideoType(), RewardedVideoType::none);
}

TEST_F(SecondChance, TheCountdownHoldsWhileTheVideoIsOnScreen) {
    Start(LevelExtaraMission::none, 5);
    RunClockOut();
    Real(3);
    EXPECT_EQ(Countdown(), "00:07");
    ASSERT_TRUE(Tap("RewardedVideoPanel/content/watchBtn"));
    EXPECT_TRUE(game::GameManager::Instance()->isRewadedAdPlaying);
    Real(30);
    EXPECT_TRUE(ctrl->IsRewardedVideoPanelOpen());
    EXPECT_EQ(Countdown(), "00:07");
    WatchVideo();
    EXPECT_FALSE(ctrl->IsRewardedVideoPanelOpen());
    EXPECT_FALSE(ctrl->IsEprisodeEnd());
}

TEST_F(SecondChance, TimeBackOnEveryTimeUp) {
    Start(LevelExtaraMission::none, 91);
    ctrl->EarnCoins(150);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        RunClockOut();
        EXPECT_EQ(ctrl->TimeUpCount(), round);
        EXPECT_EQ(Title(), "TIMES UP!");
        EXPECT_TRUE(Tap("RewardedVideoPanel/content/watchBtn"));
        WatchVideo();
        EXPECT_EQ(ctrl->RemainingTime(), 45);  // half of 91, rounded down
        EXPECT_EQ(engine::Time::timeScale, 1);
        EXPECT_EQ(ctrl->CurrentRewardedVideoType(), RewardedVideoType::none);
        Real(0.625f);
        EXPECT_FALSE(Shown("RewardedVideoPanel"));
        Step(1);
        EXPECT_EQ(ctrl->RemainingTime(), 44);
        EXPECT_EQ(timerText->text, "00:44");
    }
    // Declined at last: the time is over and the coins decide.
    RunClockOut();
    ASSERT_TRUE(Tap("RewardedVideoPanel/content/skipBtn"));
    EXPECT_TRUE(ctrl->IsEprisodeEnd());
    EXPECT_FALSE(ctrl->LastEndRequest().isExtraMissionFail);
    FinishEnd();
    EXPECT_TRUE(Shown("winPanel"));
    EXPECT_EQ(VideosShown(), 3);
}

TEST_F(SecondChance, TheTimeUpOfferLeftToRunOut) {
    for (int coins : {100, 99}) {
        SCOPED_TRACE(coins);
        TearDown();
        SetUp();
        Start(LevelExtaraMission::none, 5);
        ctrl->EarnCoins(coins);
        RunClockOut();
        Real(11.25f);
        EXPECT_TRUE(ctrl->IsEprisodeEnd());
        FinishEnd();
        EXPECT_EQ(Shown("winPanel"), coins >= 100);
        EXPECT_EQ(Shown("failPanel"), coins < 100);
        EXPECT_EQ(Saved().playerData.stats.levelFailed, coins < 100 ? 1 : 0);
    }
}

// The tester's road: NO THANKS clicked as the countdown ends, then the same spot clicked again.
// MENU grows over NO THANKS's place as the fail panel pops, so until the pop has finished its
// buttons take no tap; the level failed is seen before anything leaves it.
TEST_F(SecondChance, ClicksOnNoThanksNeverPassThroughTheFailPanel) {
    struct Case {
        float skipBefore;   // real seconds before the countdown's own end the skip is tapped
        float secondAfter;  // seconds after the fail panel opens that the same spot is clicked again
    };
    const Case cases[] = {{kFrame, 0}, {0, 0}, {-kFrame, 0}, {kFrame, 0.25f}, {0, 0.5f}, {-kFrame, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.skipBefore << " " << c.secondAfter);
        TearDown();
        SetUp();
        Start(LevelExtaraMission::none, 5);
        RunClockOut();
        // 10 s of countdown and its last pause after "00:00".
        Real(10.125f - c.skipBefore);
        engine::Node* skip = Canvas("RewardedVideoPanel/content/skipBtn");
        const engine::Vec3 at = skip->position();
        const engine::Vec2 spot{at.x, at.y};
        engine::Input::TapAt(spot);
        Step(kFrame);
        ASSERT_TRUE(ctrl->IsEprisodeEnd());
        for (int i = 0; i < 40 && !Shown("failPanel"); ++i) Step(kFrame);
        ASSERT_TRUE(Shown("failPanel"));
        if (c.secondAfter > 0) Step(c.secondAfter);
        engine::Input::TapAt(spot);
        Step(1);
        ASSERT_EQ(mapBuilds, 0) << "a click meant for the offer left the fail panel unseen";
        EXPECT_TRUE(Shown("failPanel"));
        // Once it stands, MENU works.
        ASSERT_TRUE(Tap("failPanel/content/menuBtn"));
        for (int i = 0; i < 40 && mapBuilds == 0; ++i) Step(kFrame);
        EXPECT_EQ(mapBuilds, 1);
    }
}

TEST_F(SecondChance, AMissionIsForgivenOnce) {
    Start(LevelExtaraMission::noItemBurn);
    Send(Report::Burn);
    ASSERT_TRUE(OfferUp());
    const int timeBefore = ctrl->RemainingTime();
    ASSERT_TRUE(Tap("RewardedVideoPanel/content/watchBtn"));
    WatchVideo();
    EXPECT_FALSE(ctrl->IsRewardedVideoPanelOpen());
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_EQ(ctrl->RemainingTime(), timeBefore);  // forgiving gives no time
    Step(10);
    EXPECT_FALSE(ctrl->IsEprisodeEnd());
    Send(Report::Burn);
    EXPECT_FALSE(ctrl->IsRewardedVideoPanelOpen());
    EXPECT_TRUE(ctrl->IsEprisodeEnd());
    EXPECT_TRUE(ctrl->LastEndRequest().isExtraMissionFail);
    FinishEnd();
    EXPECT_TRUE(Shown("failPanel"));
    EXPECT_EQ(Saved().playerData.stats.levelFailed, 1);
}

TEST_F(SecondChance, DecliningTheMissionsOfferFailsTheLevel) {
    Start(LevelExtaraMission::noItemTrash);
    ctrl->EarnCoins(1000);
    Send(Report::Bin);
    ASSERT_TRUE(OfferUp());
    ASSERT_TRUE(Tap("RewardedVideoPanel/content/skipBtn"));
    EXPECT_TRUE(ctrl->IsEprisodeEnd());
    EXPECT_TRUE(ctrl->LastEndRequest().isExtraMissionFail);
    EXPECT_EQ(ctrl->CurrentRewardedVideoType(), RewardedVideoType::none);
    // The countdown was stopped with the offer: no second skip when it would have run out.
    Real(12);
    EXPECT_EQ(ctrl->EndSequenceStarts(), 1);
    EXPECT_EQ(ctrl->LateEndRequests(), 0);
    FinishEnd();
    EXPECT_TRUE(Shown("failPanel"));
}

TEST_F(SecondChance, OneOfferAtATime) {
    // Under "OOPS!" a second break is the same break: forgiven with it.
    Start(LevelExtaraMission::noCustomerAngery);
    Send(Report::Angry);
    Send(Report::Angry);
    EXPECT_FALSE(ctrl->IsEprisodeEnd());
    ASSERT_TRUE(Tap("RewardedVideoPanel/content/watchBtn"));
    WatchVideo();
    Step(5);
    EXPECT_FALSE(ctrl->IsEprisodeEnd());

    // Under "TIMES UP!" a break waits for the answer: time back, then its own offer.
    TearDown();
    SetUp();
    Start(LevelExtaraMission::noItemBurn, 5);
    RunClockOut();
    Send(Report::Burn);
    ctrl->ShowRewardedVideoPanel("TIMES UP!", RewardedVideoType::OnTimeUp);
    EXPECT_EQ(Title(), "TIMES UP!");
    EXPECT_EQ(ctrl->TimeUpCount(), 1);
    Real(2);
    EXPECT_EQ(Countdown(), "00:08");  // one countdown only
    ASSERT_TRUE(Tap("RewardedVideoPanel/content/watchBtn"));
    WatchVideo();
    EXPECT_TRUE(OfferUp());
    EXPECT_EQ(Title(), "OOPS!");
    EXPECT_EQ(Countdown(), "00:10");
    EXPECT_EQ(ctrl->RemainingTime(), 2);

    // ... or, declined, the level ends as failed.
    TearDown();
    SetUp();
    Start(LevelExtaraMission::noItemBurn, 5);
    ctrl->EarnCoins(1000);
    RunClockOut();
    Send(Report::Burn);
    ctrl->OnRewardedVideoDialougeskip();
    EXPECT_TRUE(ctrl->LastEndRequest().isExtraMissionFail);
    FinishEnd();
    EXPECT_TRUE(Shown("failPanel"));
}

TEST_F(SecondChance, NoPauseUnderTheOffer) {
    Start(LevelExtaraMission::none, 5);
    RunClockOut();
    engine::Engine::Get().SetApplicationPaused(true);
    engine::Engine::Get().SetApplicationPaused(false);
    EXPECT_FALSE(Shown(pausePanel));
    ctrl->OnPause();
    ctrl->OnResume();  // a resume must not let the game run under the offer
    EXPECT_EQ(engine::Time::timeScale, 0);
    ctrl->OnRewardedVideoDialougeskip();
    EXPECT_EQ(engine::Time::timeScale, 1);
}

TEST_F(SecondChance, ARewardNobodyHereAskedForGrantsNothing) {
    Start(LevelExtaraMission::noItemBurn, 30);
    const int before = ctrl->RemainingTime();
    game::AdsUtility::showRewardedVideo(6);  // an in-level offer's video, for every listener
    WatchVideo();
    EXPECT_EQ(ctrl->RemainingTime(), before);
    EXPECT_FALSE(ctrl->IsEprisodeEnd());
    EXPECT_FALSE(ctrl->IsExtramisionCheck());
    // A late reward after the offer was declined grants nothing either.
    Send(Report::Burn);
    ctrl->OnRewardedVideoDialougeskip();
    game::AdsUtility::showRewardedVideo(6);
    WatchVideo();
    EXPECT_TRUE(ctrl->IsEprisodeEnd());
    EXPECT_FALSE(ctrl->IsRewardedVideoPanelOpen());
}

TEST_F(SecondChance, ListensForRewardsOnlyWhileActive) {
    Build();
    EXPECT_EQ(RewardListeners(), 1);
    ctrl->node()->SetActive(false);
    EXPECT_EQ(RewardListeners(), 0);
    ctrl->node()->SetActive(true);
    EXPECT_EQ(RewardListeners(), 1);
}

TEST_F(SecondChance, DoubleCoinsOnTheWinPanel) {
    data.playerData.stats.currentCoins = 300;
    data.playerData.stats.TotalCoins = 2000;
    Build();
    Play();
    ctrl->EarnCoins(80);
    ctrl->OnLevelCheck(true, false, "");
    FinishEnd();
    Step(10);  // one number a frame: eighty frames at this test's frame rate
    EXPECT_EQ(TextOf("winPanel/content/coinBox/winPanelEarneCoinText"), "80");
    ASSERT_TRUE(Tap("winPanel/content/buttons/doubleCoinsBtn"));
    EXPECT_EQ(VideosShown(), 1);
    audio().ClearRecords();
    WatchVideo();
    EXPECT_FALSE(Shown("winPanel/content/buttons/doubleCoinsBtn"));
    EXPECT_TRUE(Shown("winPanel/content/coinsParticals"));
    EXPECT_TRUE(ctrl->IsrewardedVideoCompleted());
    EXPECT_EQ(audio().PlayCount("coinsAddSound"), 1);
    Step(kFrame);
    EXPECT_EQ(TextOf("winPanel/content/coinBox/winPanelEarneCoinText"), "81");
    Step(10);
    EXPECT_EQ(TextOf("winPanel/content/coinBox/winPanelEarneCoinText"), "160");
    game::GameData saved = Saved();
    EXPECT_EQ(saved.playerData.stats.currentCoins, 300 + 80 + 80);
    EXPECT_EQ(saved.playerData.stats.TotalCoins, 2000 + 80 + 80);
    EXPECT_EQ(saved.restorent[0].eprisode[0].eprisodeEarnedCoins, 80);
    // Every coin flew to the coin box and vanished there.
    engine::Node* coins = Canvas("winPanel/content/coinsParent");
    const engine::Vec3 box = Canvas("winPanel/content/coinBox")->position();
    for (int i = 0; i < coins->childCount(); ++i) {
        EXPECT_FLOAT_EQ(coins->GetChild(i)->localScale.x, 0) << i;
        EXPECT_FLOAT_EQ(coins->GetChild(i)->position().x, box.x) << i;
    }
    // The reward is granted once.
    ctrl->ShowRewardedVideo();
    WatchVideo();
    EXPECT_EQ(Saved().playerData.stats.currentCoins, 460);
}

TEST_F(SecondChance, TheCoinsFlyOneAfterAnother) {
    Build();
    Play();
    ctrl->EarnCoins(10);
    ctrl->OnLevelCheck(true, false, "");
    FinishEnd();
    ASSERT_TRUE(Tap("winPanel/content/buttons/doubleCoinsBtn"));
    WatchVideo();
    engine::Node* coins = Canvas("winPanel/content/coinsParent");
    // Coin k starts 0.025 * k * (k + 1) / 2 s after the first.
    const float dt = 0.005f;
    float t = 0;
    float startOf[4] = {-1, -1, -1, -1};
    while (t < 0.3f) {
        for (int k = 0; k < 4; ++k)
            if (startOf[k] < 0 && coins->GetChild(k)->localScale.x > 0) startOf[k] = t;
        engine::Engine::Get().Step(dt);
        t += dt;
    }
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(startOf[k], 0.025f * k * (k + 1) / 2, 0.011f) << k;
}

}  // namespace
}  // namespace level_test
