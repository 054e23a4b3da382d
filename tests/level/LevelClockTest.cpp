// The level clock: one tick per second of game time once play has begun, truncated level time,
// the HUD format, time up, the tutorial, pause and the app going to the background.
#include <gtest/gtest.h>

#include "data/GameManager.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "level/EprisodeManager.h"
#include "level/LevelSceneFixture.h"
#include "level/TutorialScript.h"
#include "service/CustmerManager.h"

namespace level_test {
namespace {

using game::EprisodeManager;

// Steps simulated time through a built level and reads the remaining seconds, the HUD text and the
// engine's time scale. Play starts the repeating Timer and the customer spawner; the tutorial
// keeps the clock still. Reaching zero does not end the level: the next tick opens the rewarded
// video offer, and declining it does. Pausing stops the clock through the time scale, after a
// delay from the pause button but at once when the app goes to the background.
class LevelClock : public LevelScene {};

// One level time and the readings it must give. Whole seconds count, so 90.7 allows 90 ticks to
// zero.
struct ClockCase {
    float levelTime;
    const char* atStart;     // HUD before the first tick: the instruction panel's clock
    const char* afterFirst;  // HUD after one tick
    int ticksToZero;         // ticks until the HUD reads 00:00
};

TEST_F(LevelClock, TruncatesTheLevelTimeAndEndsOneTickAfterZero) {
    const ClockCase cases[] = {
        {90.7f, "01:30", "01:29", 90},
        {120.0f, "02:00", "01:59", 120},
        {59.99f, "00:59", "00:58", 59},
        {1.5f, "00:01", "00:00", 1},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.levelTime);
        TearDown();
        SetUp();
        Level().eprisodeTime = c.levelTime;
        Build();
        EXPECT_EQ(timerText->text, c.atStart);
        EXPECT_EQ(ctrl->EprisodeTime(), static_cast<int>(c.levelTime));
        Play();
        Step(1);
        EXPECT_EQ(timerText->text, c.afterFirst);
        // One tick is already spent. For 1.5 s this is a step of 0: the level began at 1 and
        // already stands at 0.
        Step(static_cast<float>(c.ticksToZero - 1));
        EXPECT_EQ(timerText->text, "00:00");
        EXPECT_EQ(ctrl->RemainingTime(), 0);
        EXPECT_EQ(ctrl->TimeUpCount(), 0);
        EXPECT_FALSE(ctrl->IsEprisodeEnd());
        // The tick past zero takes the count to -1 and opens the offer; the level is not over
        // until the offer is declined.
        Step(1);
        EXPECT_EQ(ctrl->TimeUpCount(), 1);
        EXPECT_TRUE(ctrl->IsRewardedVideoPanelOpen());
        EXPECT_FALSE(ctrl->IsEprisodeEnd());
        ctrl->OnRewardedVideoDialougeskip();
        EXPECT_TRUE(ctrl->IsEprisodeEnd());
        EXPECT_TRUE(game::GameManager::Instance()->isGameComplete);
        // Ticks after the end change nothing.
        Step(5);
        EXPECT_EQ(ctrl->RemainingTime(), -1);
        EXPECT_EQ(timerText->text, "00:00");
        EXPECT_EQ(ctrl->EndSequenceStarts(), 1);
    }
}

TEST_F(LevelClock, ShowsMinutesAndSeconds) {
    EXPECT_EQ(EprisodeManager::FormatClock(0), "00:00");
    EXPECT_EQ(EprisodeManager::FormatClock(61), "01:01");
    EXPECT_EQ(EprisodeManager::FormatClock(600), "10:00");
    // Minutes do not roll over into hours: 6000 / 60 = 100, and the field grows to three digits.
    EXPECT_EQ(EprisodeManager::FormatClock(6000), "100:00");
}

TEST_F(LevelClock, StandsStillUntilPlayAndCountsExactTicks) {
    Level().eprisodeTime = 300;
    Build();
    Step(20);
    EXPECT_EQ(ctrl->RemainingTime(), 300);
    EXPECT_EQ(timerText->text, "05:00");
    EXPECT_FALSE(ctrl->isGamePlayStart);
    Play();
    EXPECT_TRUE(ctrl->isGamePlayStart);
    // Eighths of a second are exact in binary, so this step and the next add up to exactly 1 s.
    Step(0.875f);
    EXPECT_EQ(ctrl->RemainingTime(), 300);
    Step(0.125f);
    EXPECT_EQ(ctrl->RemainingTime(), 299);
    Step(41);
    EXPECT_EQ(ctrl->RemainingTime(), 258);
    EXPECT_EQ(timerText->text, "04:18");
}

TEST_F(LevelClock, ASecondPlayTapDoesNotStartASecondClock) {
    Build();
    Play();
    Step(0.25f);
    Play();  // the play button is still on screen while its panel shrinks
    // Ten seconds from the first tap, so ten ticks, 90 to 80. A clock restarted by the second tap
    // would read 81, and two clocks together would read lower.
    Step(9.75f);
    EXPECT_EQ(ctrl->RemainingTime(), 80);
}

TEST_F(LevelClock, PlayStartsTheCustomers) {
    Build();
    EXPECT_FALSE(spawner->IsInvoking(&game::CustmerManager::CreateCustmer));
    Play();
    EXPECT_TRUE(spawner->IsInvoking(&game::CustmerManager::CreateCustmer));
    EXPECT_TRUE(ctrl->IsInvoking(&EprisodeManager::Timer));
}

TEST_F(LevelClock, NeverMovesDuringTheTutorial) {
    Level().eprisodeTime = 10;
    Build({.tutorial = true});
    game::GameManager::Instance()->isInTutorial = true;
    Play();
    EXPECT_TRUE(tutorial->isStarted());
    Step(100);
    EXPECT_EQ(ctrl->RemainingTime(), 10);
    EXPECT_EQ(timerText->text, "00:10");
    EXPECT_EQ(ctrl->TimeUpCount(), 0);
    EXPECT_FALSE(ctrl->IsEprisodeEnd());
}

TEST_F(LevelClock, PauseStopsTheGameClockAfterThePanelAnimation) {
    Build();
    Play();
    Step(10);
    ctrl->OnPause();
    EXPECT_TRUE(Shown(pausePanel));
    EXPECT_TRUE(engine::AudioListener::pause());
    Step(0.5f);
    EXPECT_EQ(engine::Time::timeScale, 1);
    Step(0.125f);
    EXPECT_EQ(engine::Time::timeScale, 0);
    Step(60);  // 0.6 s of game time went by before the stop: no tick yet
    EXPECT_EQ(ctrl->RemainingTime(), 80);
    ctrl->OnResume();
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(engine::AudioListener::pause());
    // The part of a second played before the pause is kept, so the next tick comes after 0.375 s
    // and not after a full second.
    Step(0.375f);
    EXPECT_EQ(ctrl->RemainingTime(), 79);
    Step(1);
    EXPECT_FALSE(Shown(pausePanel));
}

TEST_F(LevelClock, AResumeWithinThePauseDelayLeavesTheGameRunning) {
    Build();
    Play();
    ctrl->OnPause();
    Step(0.25f);
    // The stop is still pending here and has to be dropped, or it would freeze the game after the
    // resume. The 2.25 s played give two ticks, 90 to 88.
    ctrl->OnResume();
    Step(2);
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_EQ(ctrl->RemainingTime(), 88);
}

TEST_F(LevelClock, GoingToTheBackgroundPausesAtOnceUnlessAVideoPlays) {
    struct Case {
        bool played, videoOn, expectPause;
    };
    for (const Case& c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "played " << c.played << " video " << c.videoOn);
        TearDown();
        SetUp();
        Build();
        if (c.played) Play();
        game::GameManager::Instance()->isRewadedAdPlaying = c.videoOn;
        engine::Engine::Get().SetApplicationPaused(true);
        // Checked with no step in between: this pause does not wait for the panel's animation as
        // OnPause does.
        EXPECT_EQ(Shown(pausePanel), c.expectPause);
        EXPECT_EQ(engine::Time::timeScale, c.expectPause ? 0 : 1);
        EXPECT_EQ(engine::AudioListener::pause(), c.expectPause);
        engine::Engine::Get().SetApplicationPaused(false);
        Step(1);
        // Coming back changes nothing: the player resumes with the panel.
        EXPECT_EQ(Shown(pausePanel), c.expectPause);
        EXPECT_EQ(engine::Time::timeScale, c.expectPause ? 0 : 1);
        // Both are engine globals, put back by hand so that a paused case does not freeze the next
        // one.
        engine::Time::timeScale = 1;
        engine::AudioListener::SetPause(false);
    }
}

TEST_F(LevelClock, NoPauseOnBackgroundAfterTheLevelEnded) {
    Build();
    Play();
    ctrl->OnLevelCheck(true, false, "");
    engine::Engine::Get().SetApplicationPaused(true);
    EXPECT_FALSE(Shown(pausePanel));
    EXPECT_EQ(engine::Time::timeScale, 1);
}

}  // namespace
}  // namespace level_test
