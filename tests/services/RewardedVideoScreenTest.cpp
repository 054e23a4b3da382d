// Rewarded videos end to end on the local ad service: the in-game video screen counts down on
// real time, pays the caller that asked when it runs to its end, pays nothing when closed
// early, and the fill and failing-show settings bring up the not-available notice.
#include <gtest/gtest.h>

#include "platform/AdsRule.h"
#include "platform/AdsServiceLocal.h"
#include "services/AdsTestScene.h"

namespace services_test {
namespace {

using platform::AdsRule;
using platform::AdsServiceLocal;

class RewardedLocal : public AdsScene {
protected:
    RewardedLocal() : AdsScene(&local) {}

    // Called before StartAndInitialise, since the very first load already follows the fill rule.
    // The five seconds are the base for all the run times in these tests.
    void Configure(AdsRule fill, AdsRule failToShow = AdsRule::Never()) {
        AdsServiceLocal::Settings s;
        s.fill = fill;
        s.failToShow = failToShow;
        s.videoSeconds = 5;
        local.SetSettings(s);
    }
    // Start-up as the loading scene does it; the first load answers in the next frame.
    void StartAndInitialise() {
        Start();
        ad->Initilize();
        Frame();
    }
    // Tells whether the video screen itself is up. Playing is a separate flag, set by the ask and
    // cleared by an event from the queue, so the two can differ for a frame.
    bool OnScreen() const { return screen->node()->activeSelf(); }

    AdsServiceLocal local;
};

TEST_F(RewardedLocal, AVideoWatchedToItsEndPaysTheCallerThatAsked) {
    Configure(AdsRule::Always());
    StartAndInitialise();
    ASSERT_TRUE(ad->IsLoaded());
    // The offer would accept a reward if its callback were run, so its zero calls show that only
    // the caller that asked is reached.
    offers->pending = true;
    level->Ask();
    EXPECT_TRUE(Playing());
    EXPECT_TRUE(OnScreen());
    EXPECT_EQ(screen->countdownText->text, "REWARD IN 5");
    Run(1.0f);
    EXPECT_EQ(screen->countdownText->text, "REWARD IN 4");
    EXPECT_TRUE(log.Contains("HandleRewardBasedVideoOpened event received"));
    // The steps add up to 4.9 s, just short of the end, so nothing is paid yet; the next 0.2 s
    // carry the video past 5 s.
    Run(3.9f);
    EXPECT_TRUE(OnScreen());
    EXPECT_TRUE(Playing());
    EXPECT_EQ(level->calls, 0);
    Run(0.2f);
    EXPECT_FALSE(OnScreen());
    Frame();  // the end reaches the game through the main-thread queue
    EXPECT_EQ(level->grants, 1);
    EXPECT_EQ(offers->calls, 0);
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(log.Contains("HandleRewardBasedVideoRewarded event received for 1 Reward"));
    EXPECT_TRUE(log.Contains("HandleRewardBasedVideoClosed event received"));
    // The close started a new load in the frame before, and its answer takes one more frame.
    Frame();
    EXPECT_TRUE(ad->IsLoaded()) << "a fresh video is loaded after the close";
}

TEST_F(RewardedLocal, ClosingTheVideoEarlyPaysNothingAndLoadsANewOne) {
    Configure(AdsRule::Always());
    StartAndInitialise();
    level->Ask();
    Run(2);
    ASSERT_EQ(engine::Input::Tap(closeBtn), closeBtn);
    EXPECT_FALSE(OnScreen());
    // Two frames are needed: the first delivers the close and starts the next load, the second
    // brings that load's answer.
    Frame();
    Frame();
    EXPECT_EQ(level->calls, 0);
    EXPECT_TRUE(level->pending);
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(local.loadCount(), 2);
    // Three seconds were left on the countdown, so running five shows that the closed video does
    // not go on counting unseen.
    Run(5);
    EXPECT_EQ(level->calls, 0) << "nothing is paid later either";
}

TEST_F(RewardedLocal, TheScreenCoversTheGameAndStopsItsClockAndSound) {
    Configure(AdsRule::Always());
    StartAndInitialise();
    behind->localPosition = {0, 0};
    level->Ask();
    // Tap returns the node that took the tap, so getting anything other than the button shows that
    // it was covered.
    EXPECT_NE(engine::Input::Tap(behind), behind) << "the screen takes the tap";
    EXPECT_EQ(behindClicks, 0);
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_TRUE(engine::AudioListener::pause());
    const double gameTime = engine::Time::time;
    Run(2);
    // The video advances on real time while the game's time does not move at all.
    EXPECT_DOUBLE_EQ(engine::Time::time, gameTime);
    // Now 5.2 s in, the video has ended, and the same tap as before gets through to the button.
    Run(3.2f);
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(engine::AudioListener::pause());
    engine::Input::Tap(behind);
    EXPECT_EQ(behindClicks, 1);
}

TEST_F(RewardedLocal, TheClockComesBackAsItWasOrAsSetMeanwhile) {
    struct Case {
        const char* name;
        float before;        // the clock when the video was asked for
        float setMeanwhile;  // < 0: nothing touches the clock during the video
        float after;
    };
    // The video stops the clock at 0 and puts back what it found, 1 or 0. In the last row
    // something sets the clock to 1 during the video; restoring the earlier 0 would freeze the
    // game, so the newer value has to stand.
    const Case cases[] = {
        {"running game", 1, -1, 1},
        {"second-chance offer already stopped the game", 0, -1, 0},
        {"its countdown ran out during the video", 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row needs a scene of its own, and gtest has already set one up for the first.
        TearDown();
        SetUp();
        Configure(AdsRule::Always());
        StartAndInitialise();
        engine::Time::timeScale = c.before;
        level->Ask();
        Run(2);
        if (c.setMeanwhile >= 0) engine::Time::timeScale = c.setMeanwhile;
        Run(3.2f);
        EXPECT_FALSE(OnScreen());
        EXPECT_EQ(engine::Time::timeScale, c.after);
    }
}

TEST_F(RewardedLocal, WithNoFillEveryAskShowsTheNoticeAndNothingIsPaid) {
    Configure(AdsRule::Never());
    StartAndInitialise();
    EXPECT_TRUE(log.Contains("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
    for (int ask = 0; ask < 3; ++ask) {
        level->Ask();
        EXPECT_TRUE(NoticeShown());
        EXPECT_FALSE(OnScreen());
        Run(1);
    }
    // Every ask without a video starts exactly one load, so three asks and the start-up load make
    // four.
    EXPECT_EQ(local.loadCount(), 4) << "the start-up load and one per ask";
    // The last ask was one second ago and restarted the notice, so it has had 6 s by the end of
    // this run.
    Run(5);
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(level->calls, 0);
    EXPECT_FALSE(Playing());
}

TEST_F(RewardedLocal, WithEveryThirdLoadFilledTheThirdAskPlays) {
    Configure(AdsRule::EveryNth(3));
    StartAndInitialise();  // load 1: no fill
    level->Ask();          // notice, load 2: no fill
    Frame();
    EXPECT_TRUE(NoticeShown());
    level->Ask();  // notice, load 3: filled
    Frame();
    ASSERT_TRUE(ad->IsLoaded());
    level->Ask();
    EXPECT_TRUE(OnScreen());
    // Only this last of the three asks finds a loaded video, so the single grant comes from it.
    Run(5.2f);
    EXPECT_EQ(level->grants, 1);
}

TEST_F(RewardedLocal, AFailingShowBringsTheNoticeAndClearsTheVideoFlag) {
    Configure(AdsRule::Always(), AdsRule::Always());
    StartAndInitialise();
    level->Ask();
    EXPECT_TRUE(Playing()) << "set when the show is asked for";
    // The failure is reported through the queue, so the flag set by the ask stays up until this
    // frame and is then cleared as the notice appears.
    Frame();
    EXPECT_TRUE(log.Contains("HandleRewardBasedVideo fail to show"));
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(NoticeShown());
    EXPECT_FALSE(OnScreen());
    Run(5.1f);
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(level->calls, 0);
}

}  // namespace
}  // namespace services_test
