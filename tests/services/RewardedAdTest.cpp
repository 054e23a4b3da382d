// The rewarded-video component over a fake ad service: every event of the service, the
// not-available notice, the singleton across scenes, and who gets paid for an earned reward.
#include <gtest/gtest.h>

#include "platform/AdsServiceFake.h"
#include "platform/BuildSettings.h"
#include "services/AdsTestScene.h"

namespace services_test {
namespace {

using game::AdmobRewardedAd;

class RewardedFake : public AdsScene {
protected:
    // The base class is constructed before the fake member, so AdsScene's constructor may store
    // this pointer but must not call through it.
    RewardedFake() : AdsScene(&fake) {}

    // Start-up as the loading scene does it, with the first video loaded.
    void StartLoaded() {
        // The order matters: Start brings up the scene with the component, Initilize creates the
        // video, and only then is there a video for RaiseLoaded to report on.
        Start();
        ad->Initilize();
        ASSERT_TRUE(fake.RaiseLoaded());
        ASSERT_TRUE(ad->IsLoaded());
    }
    enum class Who { Level, Offers };
    // A loaded video asked for by one of the callers and opened.
    void Watch(Who who, bool targeted = true) {
        // With targeted set to false the request does not name its caller, and the reward is then
        // offered to every callback instead of one.
        StartLoaded();
        (who == Who::Level ? level : offers)->Ask(targeted);
        // The component counts as showing from the request on, before the service has reported the
        // opening.
        ASSERT_TRUE(ad->isShowing());
        fake.RaiseOpening();
    }

    platform::AdsServiceFake fake;
};

TEST_F(RewardedFake, InitialisingMakesAVideoForTheBuildsIdsAndLoadsIt) {
    Start();
    ad->Initilize();
    EXPECT_EQ(fake.initializeCount, 1);
    EXPECT_EQ(fake.lastAppId, platform::BuildSettings::Get().adAppId);
    ASSERT_NE(fake.newest(), nullptr);
    EXPECT_EQ(fake.newest()->adUnitId, platform::BuildSettings::Get().rewardedAdUnitId);
    EXPECT_EQ(fake.newest()->loads, 1);
    EXPECT_FALSE(NoticeShown());
}

TEST_F(RewardedFake, EachEventOfTheServiceIsHandledAsItsTableSays) {
    // Each row starts from a level video that has already been opened. The expected values are the
    // state after one further event, so "loaded" leaves the playing flag on, while a failure or a
    // close clears it.
    struct Case {
        const char* name;
        std::function<void(platform::AdsServiceFake&)> raise;
        const char* logLine;
        bool playingAfter;
        bool noticeAfter;
        int videosAfter;  // the close makes a fresh video and loads it
        int grants;
    };
    const Case cases[] = {
        {"loaded", [](auto& f) { f.RaiseLoaded(); }, "HandleRewardBasedVideoLoaded event received", true,
         false, 1, 0},
        {"failed to load", [](auto& f) { f.RaiseFailedToLoad("No fill"); },
         "HandleRewardBasedVideoFailedToLoad event received with message: No fill", false, false, 1, 0},
        {"opening", [](auto& f) { f.RaiseOpening(); }, "HandleRewardBasedVideoOpened event received", true,
         false, 1, 0},
        {"failed to show", [](auto& f) { f.RaiseFailedToShow("busy"); },
         "HandleRewardBasedVideo fail to show", false, true, 1, 0},
        {"earned reward",
         [](auto& f) {
             f.RaiseEarnedReward({"Reward", 10});
         },
         "HandleRewardBasedVideoRewarded event received for 10 Reward", true, false, 1, 1},
        {"closed", [](auto& f) { f.RaiseClosed(); }, "HandleRewardBasedVideoClosed event received", false,
         false, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp once, so each row first takes that scene down. The fake is
        // replaced while no scene is up, and by assignment, so its address stays the one AdsScene
        // was given. The last row's scene is left for gtest's own TearDown.
        TearDown();
        fake = platform::AdsServiceFake();
        SetUp();
        Watch(Who::Level);
        ASSERT_TRUE(Playing());
        c.raise(fake);
        EXPECT_TRUE(log.Contains(c.logLine));
        EXPECT_EQ(Playing(), c.playingAfter);
        EXPECT_EQ(NoticeShown(), c.noticeAfter);
        EXPECT_EQ(fake.videosCreated(), c.videosAfter);
        // Even after the close, with two videos created in all, one is alive: the old video is
        // released when the fresh one takes its place.
        EXPECT_EQ(fake.liveVideos(), 1);
        EXPECT_EQ(level->grants, c.grants);
        EXPECT_EQ(fake.newest()->loads, 1) << "the newest video is loading";
    }
}

TEST_F(RewardedFake, AWatchedVideoPaysItsCallerOnceAndLoadsTheNext) {
    Watch(Who::Level);
    EXPECT_EQ(fake.totalShows(), 1);
    fake.RaiseEarnedReward({"Reward", 2.5});
    // The repeated event is logged as ignored and the callback is not run again, so calls stays at
    // 1.
    fake.RaiseEarnedReward({"Reward", 2.5});  // a service that says it twice
    EXPECT_EQ(level->calls, 1);
    EXPECT_TRUE(log.Contains("event received for 2.5 Reward"));
    EXPECT_TRUE(log.Contains("one already paid, is ignored"));
    fake.RaiseClosed();
    EXPECT_FALSE(Playing());
    EXPECT_FALSE(ad->isShowing());
    EXPECT_EQ(fake.videosCreated(), 2);
    // The fresh video has only been asked to load by the close; it must be reported loaded before
    // the next Ask can show it.
    fake.RaiseLoaded();
    level->Ask();
    fake.RaiseEarnedReward({"Reward", 1});
    // One grant from each of the two videos: what marks a reward as paid belongs to one request
    // and does not carry over to the next.
    EXPECT_EQ(level->grants, 2) << "the next video pays again";
}

// The close alone must not forget who asked, since a service may report the reward afterwards. The
// component clears its playing state and starts the next load, yet keeps the caller for the late
// event.
TEST_F(RewardedFake, ARewardToldAfterTheCloseStillPaysItsCaller) {
    Watch(Who::Level);
    fake.RaiseClosed();
    fake.RaiseEarnedReward({"Reward", 1});
    EXPECT_EQ(level->grants, 1);
    EXPECT_EQ(offers->calls, 0);
}

TEST_F(RewardedFake, AVideoClosedEarlyPaysNothing) {
    Watch(Who::Level);
    fake.RaiseClosed();
    EXPECT_EQ(level->calls, 0);
    EXPECT_TRUE(level->pending) << "the caller's screen stays as it was";
    EXPECT_FALSE(Playing());
    EXPECT_EQ(fake.videosCreated(), 2);
}

TEST_F(RewardedFake, OnlyTheRequestingCallerIsPaid) {
    StartLoaded();
    // Pending is what makes an offer pay when its callback runs, so without targeting this dialog
    // would be paid for a video it never asked for.
    offers->pending = true;  // an offer dialog left open: its request would be pending too
    level->Ask();
    fake.RaiseEarnedReward({"Reward", 1});
    EXPECT_EQ(level->grants, 1);
    EXPECT_EQ(offers->calls, 0);
    EXPECT_EQ(offers->grants, 0);
}

// Here calls and grants part ways: the event runs both callbacks, and each decides by its own
// pending flag. The offer has one pending and grants; the level was called too but has nothing to
// grant.
TEST_F(RewardedFake, ARequestWithoutItsCallerLetsEveryCallbackDecide) {
    Watch(Who::Offers, /*targeted=*/false);
    fake.RaiseEarnedReward({"Reward", 1});
    EXPECT_EQ(level->calls, 1);
    EXPECT_EQ(offers->calls, 1);
    EXPECT_EQ(level->grants, 0) << "nothing was pending for it";
    EXPECT_EQ(offers->grants, 1);
}

TEST_F(RewardedFake, ARewardForACallerThatIsGoneReachesNoOne) {
    Watch(Who::Level);
    // The load frees the caller that asked, while the ad component and its open video outlive the
    // scene. The reward therefore still arrives, finds its caller gone, and must not fall back to
    // the callbacks of the new scene.
    engine::SceneManager::LoadScene("Restourent1");  // the level scene is built afresh
    Frame();
    fake.RaiseEarnedReward({"Reward", 1});
    EXPECT_EQ(level->calls, 0);
    EXPECT_EQ(offers->calls, 0);
    EXPECT_TRUE(log.Contains("the caller that asked for the video is gone"));
}

TEST_F(RewardedFake, ACallbackOfAFreedComponentNeverRuns) {
    StartLoaded();
    int runs = 0;
    {
        engine::Node* temp = level->node()->parent()->CreateChild("temp");
        auto* c = temp->AddComponent<engine::Image>();
        // The component passed as owner ties the callback to its lifetime, so a missing Remove
        // does no harm once the owner is freed.
        AdmobRewardedAd::onRewardedVideoAdCompletedEvent.Add(*c, [&runs] { ++runs; });  // never removed
        temp->Destroy();
        // A frame passes so that the destroyed node is gone before the reward comes.
        Frame();
    }
    // An untargeted request is essential here: a targeted one would pass over the freed owner's
    // callback anyway and prove nothing.
    level->Ask(/*targeted=*/false);
    fake.RaiseEarnedReward({"Reward", 1});
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(level->grants, 1);
}

// Each ask without a loaded video replaces it and loads once more: one video from start-up and one
// for each of two asks make three videos and three loads, with no show.
TEST_F(RewardedFake, NoVideoLoadedShowsTheNoticeAndLoadsAgainEachTime) {
    Start();
    ad->Initilize();
    fake.RaiseFailedToLoad("No fill");
    level->Ask();
    EXPECT_TRUE(NoticeShown());
    EXPECT_FALSE(Playing());
    EXPECT_EQ(fake.videosCreated(), 2);
    Run(3);
    level->Ask();
    EXPECT_EQ(fake.videosCreated(), 3);
    EXPECT_EQ(fake.totalLoads(), 3);
    EXPECT_EQ(fake.totalShows(), 0);
    // This is 7.5 s after the first ask but 4.5 s after the second, so the notice is still up only
    // because the second ask restarted its time. Another 0.6 s makes 5.1 s and ends it.
    Run(4.5f);
    EXPECT_TRUE(NoticeShown()) << "the second ask gives the notice its full 5 s";
    Run(0.6f);
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(level->calls, 0);
}

// Initilize is left out, so no video is loaded and the ask leads straight to the notice. It has to
// go away at 5 s of real time, between 4.9 s and 5.05 s here, although the game clock does not
// move.
TEST_F(RewardedFake, TheNoticeCountsRealTimeWhileTheGameClockStandsStill) {
    Start();
    engine::Time::timeScale = 0;  // a second-chance offer has stopped the game
    level->Ask();
    ASSERT_TRUE(NoticeShown());
    Run(4.9f);
    EXPECT_TRUE(NoticeShown());
    Run(0.15f);
    EXPECT_FALSE(NoticeShown());
}

TEST_F(RewardedFake, AFailedShowShowsTheNoticeForFiveSeconds) {
    Watch(Who::Level);
    fake.RaiseFailedToShow("Another video is on screen");
    EXPECT_TRUE(NoticeShown());
    EXPECT_FALSE(Playing());
    EXPECT_FALSE(ad->isShowing());
    Run(5.1f);
    EXPECT_FALSE(NoticeShown());
    // Unlike a close, a failed show drops the request, so a reward that comes later has no caller
    // to pay.
    fake.RaiseEarnedReward({"Reward", 1});  // a stray reward after the failure
    EXPECT_EQ(level->calls, 0) << "a video that failed to show pays nothing";
}

// The second ask is refused before it touches anything: no new video, no notice, and the level
// stays the caller on record, which is why the reward goes to it and not to the offer.
TEST_F(RewardedFake, AskingWhileAVideoIsOnScreenChangesNothing) {
    Watch(Who::Level);
    offers->Ask();
    EXPECT_EQ(fake.videosCreated(), 1);
    EXPECT_FALSE(NoticeShown());
    EXPECT_TRUE(Playing());
    EXPECT_TRUE(log.Contains("a video is already on screen"));
    fake.RaiseEarnedReward({"Reward", 1});
    EXPECT_EQ(level->grants, 1);
    EXPECT_EQ(offers->calls, 0);
}

TEST_F(RewardedFake, OneInstanceSurvivesSceneChangesAndADuplicateRemovesItself) {
    Start();
    AdmobRewardedAd* first = ad;
    EXPECT_EQ(AdmobRewardedAd::Instance(), first);
    // The frames that follow let the duplicate from this scene remove itself before the components
    // are counted. Instance must keep pointing at the first one throughout.
    engine::SceneManager::LoadScene("Boot");  // a second boot scene brings a second one
    Frame();
    Frame();
    EXPECT_EQ(AdmobRewardedAd::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<AdmobRewardedAd>().size(), 1u);
    engine::SceneManager::LoadScene("Restourent1");
    Frame();
    EXPECT_EQ(AdmobRewardedAd::Instance(), first);
    EXPECT_EQ(platform::AdsService::Current().videoSurface(), nullptr) << "the fake has no surface";
}

// The level scene is loaded directly, without Start, so no ad component exists. The ask must cope
// with a null instance and not create a video on its own.
TEST_F(RewardedFake, WithoutTheComponentAnAskIsOnlyLogged) {
    engine::SceneManager::LoadScene("Restourent1");
    Frame();
    level->Ask();
    EXPECT_TRUE(log.Contains("Rewarded Button Clicked... showRewardedVideo"));
    EXPECT_TRUE(log.Contains("there is no AdmobRewardedAd in the loaded scenes"));
    EXPECT_EQ(fake.videosCreated(), 0);
}

}  // namespace
}  // namespace services_test
