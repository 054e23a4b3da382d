// The wheel on a small scene with the real store and sound service: the first visit, a claim, the
// next day's spin, a video spin.
#include <gtest/gtest.h>

#include <cmath>

#include "data/GameConstants.h"
#include "data/GameDataManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "platform/Notifications.h"
#include "platform/PlayerPrefs.h"
#include "platform/WallClock.h"
#include "rewards/SpinWheel.h"
#include "rewards/SpinWheelRules.h"
#include "scenes/BootScene.h"
#include "services/AdmobRewardedAd.h"
#include "services/SoundManager.h"
#include "support/GameDataKit.h"
#include "support/HeadlessTest.h"
#include "support/Stepping.h"

namespace {

using platform::PlayerPrefs;
constexpr float kFrame = 1.0f / 60;
constexpr int64_t kMorning = 63844797600000;  // a day at 10:00

// Fixture that builds a minimal wheel by hand in place of the shipped map. A test sets the clock
// and stored keys first, calls Open to make a visit, then steps frames; SpinToClaim carries a spin
// that has already started through to its payment.
class Wheel : public testutil::HeadlessTest {
protected:
    Wheel() : HeadlessTest({.tag = "wheel", .quietLog = true}) {}
    // The clock is fixed before the first scene loads, so nothing starts on the real time.
    // Leftover reminders are dropped because the tests count the scheduled ones exactly.
    void SetUp() override {
        HeadlessTest::SetUp();
        platform::Notifications::Unload();
        platform::WallClock::SetFixed(kMorning);
        engine::SceneManager::Register("Boot", [](engine::Scene& s) { game::BootScene::Build(s); });
        engine::SceneManager::LoadScene("Boot");
    }
    void TearDown() override {
        // The fixed time is set through a static call and would otherwise carry over into later
        // tests.
        platform::WallClock::Reset();
        platform::Notifications::Unload();
        HeadlessTest::TearDown();
    }
    // Each call registers and loads the scene afresh and points `wheel` at the new component.
    // Stored keys and the save are left alone, so a second Open within a test acts as a later
    // visit. Set keys and clock before calling it.
    void Open() {
        engine::SceneManager::Register("Map", [this](engine::Scene& s) {
            engine::Node* n = s.root()->CreateChild("wheel");
            wheel = n->AddComponent<game::SpinWheel>();
            wheel->dailySpin = n->CreateChild("dailySpin");
            engine::Node* box = wheel->dailySpin->CreateChild("box");
            wheel->spin = box->CreateChild("spin");
            // Starting away from 0 makes the turn account for the rest angle: from 300, segment 1
            // with 3 turns needs 825 degrees to stop on 1125, which is 45 past whole turns.
            wheel->spin->localRotation = 300;
            wheel->spinBtn = box->CreateChild("spinBtn");
            wheel->watchVideoBtn = box->CreateChild("watchVideoBtn");
            wheel->Timer = box->CreateChild("timer")->CreateChild("Timer")->AddComponent<engine::Text>();
            wheel->TimerText =
                n->CreateChild("timerOut")->CreateChild("TimerText")->AddComponent<engine::Text>();
            wheel->claimRewardDialogue = n->CreateChild("claim");
            wheel->claimRewardImage = wheel->claimRewardDialogue->AddComponent<engine::Image>();
            wheel->rewardText = wheel->claimRewardDialogue->CreateChild("text")->AddComponent<engine::Text>();
            // One picture and one caption for each 45 degree segment, with indices 0 to 7 matching
            // the segments ApplyPrize accepts.
            for (int i = 0; i < 8; ++i) {
                wheel->reward.push_back({"prize" + std::to_string(i), {10, 10}});
                wheel->rewardstring.push_back("caption" + std::to_string(i));
            }
            // At t = 1 this gives 1.3, so an 825 degree turn would end at 1072.5 if the curve had
            // the last word. The rest angle check in SpinToClaim fails unless the wheel still
            // stops on its exact target.
            wheel->animationCurves = {[](float t) { return t * t * 1.3f; }};  // overshoots on purpose
            wheel->startTutorial = [this] { ++tutorials; };
            wheel->dailySpin->SetActive(false);
        });
        engine::SceneManager::LoadScene("Map");
    }
    void Step(float s) { testutil::StepSeconds(s, kFrame); }
    // Callers check for a result of at least 0; a negative one means the condition did not come
    // true within the limit.
    float Until(const std::function<bool()>& done, float limit = 10) {
        return testutil::StepUntil(done, limit, kFrame);
    }
    // Reads the saved data, so a prize counts here only once it has been written to the save.
    game::Stats Stats() { return testutil::SavedGameData().playerData.stats; }
    // Waits for the prize, checks the rest angle, claims with two taps and waits for the close.
    void SpinToClaim() {
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_GE(Until([this] { return wheel->claimRewardDialogue->activeSelf(); }), 0);
        const float rest = wheel->spin->localRotation;
        EXPECT_FLOAT_EQ(rest, wheel->spinStartAngle() + wheel->spinTurn());
        // The angle is not wrapped at 360, so whole turns are taken off first: 1125 leaves 45,
        // which is segment 1.
        EXPECT_NEAR(std::fmod(rest, 360.0f), 45.0f * wheel->chosenItem(), 1e-3);
        // Taken after the wheel has stopped and before the first tap, so the difference seen later
        // is the claim alone.
        const game::Stats before = Stats();
        wheel->giveReward();
        wheel->giveReward();  // a second tap while the dialog shrinks
        Step(0.7f);
        ExpectPaidOnce(before);
        EXPECT_FALSE(wheel->isSpinning());
    }
    // The rules' tests pin each prize; here the chosen segment's prize is paid once since `before`.
    void ExpectPaidOnce(const game::Stats& before) {
        const game::Stats after = Stats();
        EXPECT_EQ(after.spinWheelCount, before.spinWheelCount + 1);
        // Applies the prize rule to a copy of the old stats and compares balances. A double
        // payment shows up: segment 1 raises coins by 150, and paying twice would raise them by
        // 300.
        game::Stats paid = before;
        ASSERT_TRUE(game::SpinWheelRules::ApplyPrize(paid, wheel->chosenItem()));
        EXPECT_EQ(after.currentCoins, paid.currentCoins);
        EXPECT_EQ(after.currentJems, paid.currentJems);
        EXPECT_EQ(after.currentSupplies, paid.currentSupplies);
    }
    game::SpinWheel* wheel = nullptr;
    int tutorials = 0;
};

TEST_F(Wheel, FirstVisitSpinsByItselfAndTheClaimStartsTheDay) {
    Open();
    // The panel opens within 1.1 s but the wheel is still at rest; by 2.1 s it is turning without
    // a tap.
    Step(1.1f);
    EXPECT_TRUE(wheel->dailySpin->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(game::GameConstants::isDailySpinForFirstTime), 1);
    EXPECT_FALSE(wheel->isSpinning());
    Step(1.0f);
    EXPECT_TRUE(wheel->isSpinning());
    wheel->clickOnCrossButton();  // refused while turning
    SpinToClaim();
    Step(0.7f);
    EXPECT_FALSE(wheel->dailySpin->activeSelf());
    EXPECT_EQ(tutorials, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(game::SpinWheel::kFreeRewardKey), 1);
    // Stepping frames does not move the fixed clock, so the stored claim time is exactly kMorning.
    EXPECT_EQ(PlayerPrefs::GetString(game::GameConstants::dailySpinInMiliSecondsToStore),
              std::to_string(kMorning));
    auto scheduled = platform::Notifications::Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].id, 1112);
    EXPECT_EQ(scheduled[0].dueMs, kMorning + 86400000);
    EXPECT_EQ(scheduled[0].title, "Sizzlora 🍳");
    EXPECT_EQ(scheduled[0].text, "Reward unlocked! Come and collet your loyalty reward.❤️");
    EXPECT_EQ(scheduled[0].options.color, (platform::NotificationRgba{255, 68, 68, 255}));
    EXPECT_EQ(scheduled[0].options.largeIcon, "notify_icon_big");
    platform::WallClock::SetFixed(kMorning + 1000);
    Step(1.0f);
    EXPECT_EQ(wheel->TimerText->text, "23:59:59");
}

// The close button while the prize shows takes the prize and closes the panel, paying it once.
TEST_F(Wheel, TheCloseButtonOverThePrizeClaimsItAndCloses) {
    Open();
    Step(2.1f);
    ASSERT_TRUE(wheel->isSpinning());
    ASSERT_GE(Until([this] { return wheel->claimRewardDialogue->activeSelf(); }), 0);
    const game::Stats before = Stats();
    // The same button is refused while the wheel turns; once the prize shows, it both claims and
    // closes.
    wheel->clickOnCrossButton();
    wheel->clickOnCrossButton();  // again while the dialog shrinks
    Step(2);
    ExpectPaidOnce(before);
    EXPECT_FALSE(wheel->dailySpin->activeSelf());
    EXPECT_EQ(tutorials, 1);
}

TEST_F(Wheel, NextDayOpensTheFreeSpinOnceAndAVideoSpinLeavesTheDayAlone) {
    // These three keys describe a returning player whose last claim was at kMorning. They must be
    // stored before Open, or the wheel would treat this as a first visit.
    PlayerPrefs::SetInt(game::GameConstants::isDailySpinForFirstTime, 1);
    PlayerPrefs::SetInt(game::SpinWheel::kFreeRewardKey, 1);
    PlayerPrefs::SetString(game::GameConstants::dailySpinInMiliSecondsToStore, std::to_string(kMorning));
    platform::WallClock::SetFixed(kMorning + 86400000 - 1);
    Open();
    Step(1.2f);
    EXPECT_FALSE(wheel->dailySpin->activeSelf()) << "1 ms short of a day";

    platform::WallClock::SetFixed(kMorning + 3 * 86400000LL);  // days later: one free spin
    Open();
    Step(1.2f);
    EXPECT_TRUE(wheel->dailySpin->activeSelf());
    // The key drops to 0 while a free spin is waiting and returns to 1 once it is claimed, which
    // decides whether ShowSpin offers the spin button or the video button.
    EXPECT_EQ(PlayerPrefs::GetInt(game::SpinWheel::kFreeRewardKey), 0);
    wheel->ShowSpin();
    EXPECT_TRUE(wheel->spinBtn->activeSelf());
    wheel->clickOnSpinbutton();
    auto* sound = game::SoundManager::Instance();
    ASSERT_TRUE(sound && sound->eventAudioSource);
    EXPECT_EQ(sound->eventAudioSource->clip, sound->eventSounds.spiningSound) << "the spin sounds at the tap";
    EXPECT_TRUE(sound->eventAudioSource->isPlaying());
    SpinToClaim();
    Step(0.7f);
    const std::string claimed = PlayerPrefs::GetString(game::GameConstants::dailySpinInMiliSecondsToStore);
    EXPECT_EQ(claimed, std::to_string(kMorning + 3 * 86400000LL));

    // A video spin: the day, the countdown and the reminder stay as they are.
    const int64_t countdown = wheel->remainingSeconds();
    const auto reminder = platform::Notifications::Scheduled();
    wheel->ShowSpin();
    EXPECT_TRUE(wheel->watchVideoBtn->activeSelf());
    wheel->ShowRewardedVideo();
    // Raised by hand in place of a finished ad. The spin must start within this call, since no
    // frame is stepped before the check.
    game::AdmobRewardedAd::onRewardedVideoAdCompletedEvent.Invoke();
    EXPECT_TRUE(wheel->isSpinning());
    SpinToClaim();
    Step(0.7f);
    EXPECT_EQ(PlayerPrefs::GetInt(game::SpinWheel::kFreeRewardKey), 1);
    EXPECT_EQ(PlayerPrefs::GetString(game::GameConstants::dailySpinInMiliSecondsToStore), claimed);
    // The countdown may run on while frames are stepped, but a video spin must not start it again
    // at a full day.
    EXPECT_LE(wheel->remainingSeconds(), countdown);
    EXPECT_EQ(platform::Notifications::Scheduled().size(), reminder.size());
    EXPECT_EQ(platform::Notifications::Scheduled()[0].dueMs, reminder[0].dueMs);
}

TEST_F(Wheel, ClockSetBackGivesNoSpinAndAtMostADayToWait) {
    PlayerPrefs::SetInt(game::GameConstants::isDailySpinForFirstTime, 1);
    PlayerPrefs::SetInt(game::SpinWheel::kFreeRewardKey, 1);
    PlayerPrefs::SetString(game::GameConstants::dailySpinInMiliSecondsToStore, std::to_string(kMorning));
    // Ten days before the claim, plain subtraction would leave 11 days, or 950400 s, to wait; the
    // rule caps it at 86400. The lower bound of 86390 leaves room for the 1.2 s stepped.
    platform::WallClock::SetFixed(kMorning - 10 * 86400000LL);
    Open();
    Step(1.2f);
    EXPECT_FALSE(wheel->dailySpin->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(game::SpinWheel::kFreeRewardKey), 1);
    EXPECT_LE(wheel->remainingSeconds(), 86400);
    EXPECT_GE(wheel->remainingSeconds(), 86390);
}

}  // namespace
