// The screens around the map on the shipped data: the loading scene with the consent dialog, the
// daily wheel's first visit, the profile with a waiting achievement, and the decor screen.
#include <cmath>
#include <functional>
#include <string>

#include "art/ArtCatalogue.h"
#include "data/GameConstants.h"
#include "data/GameManager.h"
#include "decor/CustomizationManager.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Skeleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/MapSelectionScript.h"
#include "platform/Notifications.h"
#include "platform/PlayerPrefs.h"
#include "platform/WallClock.h"
#include "rewards/SetProfileValues.h"
#include "rewards/SpinWheel.h"
#include "rewards/SpinWheelRules.h"
#include "scenes/CustomizationStore.h"
#include "scenes/LoadingScene.h"
#include "scenes/NotificationBanner.h"
#include "scenes/SceneFixture.h"
#include "services/ConsentScript.h"
#include "support/GameDataKit.h"
#include "support/Stepping.h"

namespace scenes_test {
namespace {

using platform::PlayerPrefs;

// The longer prefixes are built from this one. Globals in one source file are initialised in the
// order they are written, so it has to stay above them.
const std::string kMap = "MapScene/Canvas/";
const std::string kWheel = kMap + "dailySpin/content/";
const std::string kProfile = kMap + "profile/content/";
const std::string kStore = "CustomizationStore/Canvas/";
const std::string kLoading = "LoadingScene/";

// Tests drive the game as a player would, through paths, taps and stepped frames, then check the
// screen and the save. The helpers return void or bool, so an ASSERT that fails inside Tap leaves
// only Tap, and the test itself carries on.
class RewardScreens : public SceneTest {
protected:
    void Open(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        Step(kFrame);
    }
    bool Shown(const std::string& path) { return At(path)->activeInHierarchy(); }
    void Tap(const std::string& path) {
        engine::Node* n = At(path);
        ASSERT_TRUE(n && n->activeInHierarchy()) << path << " is not on screen";
        // Input::Tap returns the node that received the tap. Comparing it with the target catches
        // a button that is visible but covered by something else. Whether the button then acts on
        // the tap is for the caller to check.
        EXPECT_EQ(engine::Input::Tap(n), n) << path << " did not take the tap";
    }
};

TEST_F(RewardScreens, TheFirstLaunchAsksForConsentThenTheBarFollowsTheMapLoad) {
    game::ArtCatalogue::ForgetPrepared();  // a first launch has not shown the map yet
    Open(game::LoadingScene::kSceneName);
    ASSERT_TRUE(Shown(kLoading + "ConsentScript/dilog"));
    EXPECT_FALSE(Get<engine::Animator>(kLoading + "Canvas/title")->enabled())
        << "the title waits for consent";
    // Three seconds are 180 frames, enough for a load that did not wait for the answer to move the
    // bar or switch the scene.
    Step(3);
    EXPECT_EQ(ActiveScene(), game::LoadingScene::kSceneName) << "nothing loads before the answer";
    auto* fill = Get<engine::Image>(kLoading + "Canvas/loadingBar/fill");
    EXPECT_EQ(fill->fillAmount, 0);

    Tap(kLoading + "ConsentScript/dilog/content/noBtn");
    Step(kFrame);
    EXPECT_FALSE(Shown(kLoading + "ConsentScript/dilog"));
    EXPECT_TRUE(Get<engine::Animator>(kLoading + "Canvas/title")->enabled());
    EXPECT_FALSE(TextAt(kLoading + "Canvas/ShowText").empty()) << "a tip shows while it loads";
    EXPECT_EQ(PlayerPrefs::GetInt(game::ConsentScript::kConsentKey), 0);
    // The bar rises with the map's pictures and is full before the map switches in.
    float last = 0;
    // Only growth to a value below 1 is counted. A bar going 0, 0.3, 0.7, 1 scores two rises and
    // passes; one going 0, 0.5, 1 scores one and fails, as does a straight jump from 0 to 1.
    int rises = 0, frames = 0;
    while (ActiveScene() == game::LoadingScene::kSceneName) {
        const float now = fill->fillAmount;
        ASSERT_GE(now, last);
        rises += now > last && now < 1;
        last = now;
        Step(kFrame);
        // 3600 frames are 60 seconds of game time. The limit turns a load that hangs into a
        // failure instead of an endless loop.
        ASSERT_LT(++frames, 3600) << "the map never switched in";
        // The step above may have switched the scene. The loading bar's path then finds nothing
        // and At would report a failure, so the loop has to leave before the lookup.
        if (ActiveScene() != game::LoadingScene::kSceneName) break;
        fill = Get<engine::Image>(kLoading + "Canvas/loadingBar/fill");
    }
    EXPECT_GT(rises, 1) << "the bar jumped instead of following the load";
    EXPECT_EQ(ActiveScene(), game::MapSelectionScript::kSceneName);

    // Next launch: the dialog is back, since the answer was no.
    Open(game::LoadingScene::kSceneName);
    EXPECT_TRUE(Shown(kLoading + "ConsentScript/dilog"));
    Tap(kLoading + "ConsentScript/dilog/content/yesBtn");
    EXPECT_EQ(PlayerPrefs::GetInt(game::ConsentScript::kConsentKey), 1);
    Open(game::LoadingScene::kSceneName);
    EXPECT_FALSE(Shown(kLoading + "ConsentScript/dilog")) << "accepted once, never asked again";
    // StepUntil is expected to give a negative number when the condition is not met within the
    // limit, hence the comparison with 0.
    ASSERT_GE(testutil::StepUntil([&] { return ActiveScene() == game::MapSelectionScript::kSceneName; }, 30,
                                  kFrame),
              0)
        << "the map loads by itself";
}

TEST_F(RewardScreens, TheFirstVisitSpinsTheWheelSmoothlyAndTheClaimPaysAndCountsDown) {
    // Zero marks the first visit as still to come. It is set before the map opens, because the map
    // decides by itself to show the wheel.
    PlayerPrefs::SetInt(game::GameConstants::isDailySpinForFirstTime, 0);
    Open(game::MapSelectionScript::kSceneName);
    Step(1.1f);
    ASSERT_TRUE(Shown(kMap + "dailySpin")) << "the first visit opens the wheel";
    auto* wheel = engine::FindObjectOfType<game::SpinWheel>();
    ASSERT_GE(testutil::StepUntil([&] { return wheel->isSpinning(); }, 2, kFrame), 0)
        << "the wheel spins by itself";
    engine::Node* spin = At(kWheel + "wheel");
    // Every frame turns it a little further, none jumps.
    float last = spin->localRotation;
    int frames = 0;
    while (!wheel->isSpinStoppedNow()) {
        Step(kFrame);
        const float now = spin->localRotation;
        // The angle has to keep growing past 360 during the spin. Wrapping it back to 0 would look
        // like a turn backwards here, and that is why the whole turns are taken off only at the
        // end.
        EXPECT_GE(now, last - 0.01f);
        // 40 degrees a frame is 2400 degrees a second, between six and seven turns, so the limit
        // leaves room for a fast spin and still catches a skip.
        EXPECT_LT(now - last, 40) << "a jump of " << now - last << " degrees in one frame";
        last = now;
        ++frames;
    }
    // Two seconds are 120 frames. The bound is a little lower because the spin has already begun
    // when the counting starts.
    EXPECT_GE(frames, 110) << "a spin of 2 to 4 s turns over many frames";
    const int segment = wheel->chosenItem();
    // Eight segments of 45 degrees fill the circle, and the wheel must rest exactly on the chosen
    // one. For segment 3, a final angle of 1935 is five whole turns plus 135, which is 3 times 45.
    EXPECT_NEAR(std::fmod(spin->localRotation, 360.0f), 45.0f * segment, 0.01f);
    Tap(kWheel + "closeBtn");  // refused while the prize waits
    ASSERT_GE(testutil::StepUntil([&] { return Shown(kWheel + "claimRewardDialogue"); }, 2, kFrame), 0)
        << "the prize dialog opens";
    EXPECT_EQ(TextAt(kWheel + "claimRewardDialogue/rewardText"),
              game::SpinWheelRules::kPrizes[segment].caption);

    // Read after the spin has stopped and before the claim, so the differences checked below, the
    // spin count included, come from claiming and not from spinning.
    const game::Stats before = Saved().playerData.stats;
    Tap(kWheel + "claimRewardDialogue/claimBtn");
    Step(1.5f);
    // The prize is random, so the expected balances come from applying the same prize rule to a
    // copy of the old stats. The test holds whichever segment came up.
    game::Stats paid = before;
    game::SpinWheelRules::ApplyPrize(paid, segment);
    const game::Stats after = Saved().playerData.stats;
    EXPECT_EQ(after.currentCoins, paid.currentCoins);
    EXPECT_EQ(after.currentJems, paid.currentJems);
    EXPECT_EQ(after.currentSupplies, paid.currentSupplies);
    EXPECT_EQ(after.spinWheelCount, before.spinWheelCount + 1);
    EXPECT_FALSE(Shown(kMap + "dailySpin")) << "the claim closes the panel";
    EXPECT_TRUE(engine::FindObjectOfType<game::MapSelectionScript>()->isFirstLevel)
        << "closing the wheel starts the first-level tutorial";
    Step(1);
    // The countdown starts from 24 hours. Only hours and minutes are compared, since the seconds
    // depend on how long the steps above took.
    EXPECT_EQ(TextAt(kMap + "wheelBtn/wheelTimer/TimerText").substr(0, 5), "23:59") << "a second on";
    Tap(kMap + "wheelBtn");
    Step(0.7f);
    EXPECT_TRUE(Shown(kWheel + "watchVideoBtn")) << "today's free spin is gone";
    EXPECT_FALSE(Shown(kWheel + "spinBtn"));
}

TEST_F(RewardScreens, AWaitingAchievementIsBadgedLedToAndCollectedOnce) {
    // Twelve is past the first goal of 10 and short of the next one of 100, so exactly one
    // collection is waiting.
    testutil::ChangeSave([](game::GameData& d) { d.playerData.stats.custmersServed = 12; });
    PlayerPrefs::SetInt(game::SetProfileValues::kTutorialKey, 0);  // never led to a collection yet
    Open(game::MapSelectionScript::kSceneName);
    Step(0.7f);
    EXPECT_EQ(TextAt(kMap + "profileBtn/badge/notificationText"), "1");
    EXPECT_TRUE(Get<engine::Animator>(kMap + "profileBtn")->enabled());
    ASSERT_TRUE(Shown(kMap + "tutorialImage")) << "the hand points at the stats button";
    Tap(kMap + "profileBtn");
    Step(0.7f);
    ASSERT_TRUE(Shown(kMap + "profile"));
    EXPECT_EQ(TextAt(kProfile + "statsPage/customer_served/value"), "12");
    Tap(kProfile + "achievementsTab");
    Step(0.2f);
    EXPECT_EQ(TextAt(kProfile + "achievementsTab/badge/notificationInDialogueText"),
              TextAt(kMap + "profileBtn/badge/notificationText"))
        << "the button and the tab count the same waiting collections";
    const std::string row = kProfile + "achievementsPage/list/content/row0/";
    EXPECT_EQ(TextAt(row + "title"), "Serve 10 customers");
    // The bar stops at the goal while the reward waits, showing 10 although 12 were served. Once
    // collected, the row moves on to the next goal and shows the real count, 12 / 100.
    EXPECT_EQ(TextAt(row + "bar/label"), "10 / 10");
    ASSERT_TRUE(Shown(row + "collectBtn"));
    const int gems = Saved().playerData.stats.currentJems;
    // No frame is stepped between the two taps, so the button must refuse the second by itself and
    // not rely on being hidden later. The 1.5 seconds after them let the flight finish.
    Tap(row + "collectBtn");
    Tap(row + "collectBtn");  // a second tap during the flight pays nothing more
    Step(1.5f);
    EXPECT_EQ(Saved().playerData.stats.currentJems, gems + 2);
    EXPECT_EQ(PlayerPrefs::GetInt(game::GameConstants::achievementCollectCounter), 1);
    EXPECT_EQ(TextAt(row + "bar/label"), "12 / 100");
    EXPECT_FALSE(Shown(row + "collectBtn"));
    EXPECT_FALSE(Shown(kMap + "profileBtn/badge"));
    EXPECT_EQ(TextAt(kProfile + "diamondText"), std::to_string(gems + 2));
}

// The hand's fingertip (its bottom edge) must fall on the top edge of the button it leads to, in world
// space, once the profile has finished opening: on the button, yet clear of its label.
TEST_F(RewardScreens, TheProfileHandPointsAtTheAchievementsTabThenAtCollect) {
    testutil::ChangeSave([](game::GameData& d) { d.playerData.stats.custmersServed = 12; });
    PlayerPrefs::SetInt(game::SetProfileValues::kTutorialKey, 0);
    Open(game::MapSelectionScript::kSceneName);
    Step(0.7f);
    const engine::Node* hand = At(kMap + "tutorialImage");
    // All sizes are multiplied by the world scale, because the hand and its targets sit under
    // different parents that may be scaled.
    auto expectFingertipOn = [&](const std::string& path) {
        const engine::Node* target = At(path);
        ASSERT_TRUE(hand->activeInHierarchy()) << "no hand for " << path;
        const engine::Vec3 at = target->position(), scale = target->lossyScale();
        const float tipX = hand->position().x;
        const float tipY = hand->position().y - 0.5f * hand->size.y * hand->lossyScale().y;
        EXPECT_LE(std::abs(tipX - at.x), 0.5f * target->size.x * scale.x) << path << " tip x " << tipX;
        EXPECT_LE(std::abs(tipY - at.y), 0.5f * target->size.y * scale.y + 1.0f) << path << " tip y " << tipY;
        // Together with the check above, this holds the tip within one unit of the target's top
        // edge. For a button 80 high centred at y 100, the tip must lie between 139 and 141.
        EXPECT_GE(tipY, at.y + 0.5f * target->size.y * scale.y - 1.0f) << path << " covers its label";
    };
    Step(0.5f);
    expectFingertipOn(kMap + "profileBtn");
    Tap(kMap + "profileBtn");
    Step(1.0f);  // the opening bounce is over
    expectFingertipOn(kProfile + "achievementsTab");
    const engine::Node* title = At(kProfile + "title");
    const engine::Vec3 h = hand->position(), t = title->position();
    // Two boxes are clear of each other on an axis when their centres are at least half their
    // summed sizes apart: widths of 100 and 300 need 200. One clear axis is enough.
    const bool apartX = std::abs(h.x - t.x) >=
                        0.5f * (hand->size.x * hand->lossyScale().x + title->size.x * title->lossyScale().x);
    const bool apartY = std::abs(h.y - t.y) >=
                        0.5f * (hand->size.y * hand->lossyScale().y + title->size.y * title->lossyScale().y);
    EXPECT_TRUE(apartX || apartY) << "the hand covers the profile's title";
    Tap(kProfile + "achievementsTab");
    Step(0.5f);
    expectFingertipOn(kProfile + "achievementsPage/list/content/row0/collectBtn");
}

TEST_F(RewardScreens, TheDecorScreenBuysAndSelectsAThemeAndGoesBackToTheMap) {
    testutil::ChangeSave([](game::GameData& d) { d.playerData.stats.currentCoins = 499; });
    Open(game::CustomizationStore::kSceneName);
    EXPECT_TRUE(Shown(kStore + "restaurant0/option0"));
    EXPECT_FALSE(Shown(kStore + "restaurant1")) << "restaurant 2 is not open yet";
    EXPECT_FALSE(Shown(kStore + "buyBtn"));
    EXPECT_EQ(TextAt(kStore + "CoinsText"), "499");
    Tap(kStore + "prevBtn");
    EXPECT_TRUE(Shown(kStore + "restaurant0/option3")) << "back from the first theme wraps to the last";
    // The screen stands on theme 3 after the wrap, so three steps go 3, 0, 1, 2 and end on theme
    // 2, the one bought below.
    for (int theme = 0; theme <= 2; ++theme) Tap(kStore + "nextBtn");
    ASSERT_TRUE(Shown(kStore + "buyBtn"));
    EXPECT_EQ(TextAt(kStore + "buyBtn/priceText"), "500");
    Tap(kStore + "buyBtn");
    Step(0.7f);
    EXPECT_TRUE(Shown(kStore + "notEnoughtCoinsPanel")) << "499 coins do not buy a theme of 500";
    Tap(kStore + "notEnoughtCoinsPanel/content/closeBtn");
    Step(0.7f);
    EXPECT_FALSE(Shown(kStore + "notEnoughtCoinsPanel"));

    // The save changes while the screen is open, so the purchase must go by the saved balance and
    // not by the 499 read earlier. Exactly 500 must be enough.
    testutil::ChangeSave([](game::GameData& d) { d.playerData.stats.currentCoins = 500; });
    Tap(kStore + "buyBtn");
    EXPECT_EQ(Saved().playerData.stats.currentCoins, 0);
    EXPECT_EQ(TextAt(kStore + "CoinsText"), "0");
    EXPECT_EQ(Saved().restorent[0].decorBought, std::vector<int>{2});
    // The preference key counts restaurants from 1, the save's list from 0. Buying also puts the
    // theme in use, with no separate select.
    EXPECT_EQ(PlayerPrefs::GetInt("Restaurant1BG"), 2);
    EXPECT_FALSE(Shown(kStore + "buyBtn"));
    EXPECT_FALSE(Shown(kStore + "selectBtn")) << "the theme in use shows neither button";
    auto* decor = game::CustomizationManager::Instance();
    ASSERT_NE(decor, nullptr);
    EXPECT_EQ(decor->customRestaurant[0].bg.name, "shape:decor1Bg2");

    // Theme 0 is free: it is selected, not bought.
    Tap(kStore + "prevBtn");
    Tap(kStore + "prevBtn");
    ASSERT_TRUE(Shown(kStore + "selectBtn"));
    Tap(kStore + "selectBtn");
    EXPECT_EQ(PlayerPrefs::GetInt("Restaurant1FrontTable"), 0);

    Tap(kStore + "backBtn");
    EXPECT_TRUE(Shown(kStore + "loadingPanel0"));
    ASSERT_GE(testutil::StepUntil([&] { return ActiveScene() == game::MapSelectionScript::kSceneName; }, 10,
                                  kFrame),
              0)
        << "back to the map";
}

TEST_F(RewardScreens, TheThemeSelectedIsWhatTheNextLevelShows) {
    testutil::ChangeSave([](game::GameData& d) { d.playerData.stats.currentCoins = 5000; });
    Open(game::CustomizationStore::kSceneName);
    Tap(kStore + "nextBtn");
    Tap(kStore + "nextBtn");
    Tap(kStore + "buyBtn");
    ASSERT_EQ(Saved().restorent[0].decorBought, std::vector<int>{2});
    Play(1, 1);
    Step(kFrame);
    const std::string decor = "Restourent1/Canvas/floor/decor/";
    for (const char* element : {"frontTable", "centerTable", "backTable", "dinningTable", "bg"}) {
        auto* image = Get<engine::Image>(decor + element);
        const std::string name = image->sprite.name;
        // The sprite's name ends in the theme's number, as in decor1Bg2. One character is enough
        // while themes run from 0 to 3.
        EXPECT_EQ(name.substr(name.size() - 1), "2") << element << " shows " << name;
        EXPECT_EQ(image->sprite.nativeSize, image->node()->size) << element << " is drawn at its own size";
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}

TEST_F(RewardScreens, ADueReminderIsShownOnceOverTheMap) {
    const int64_t now = platform::WallClock::NowMs();
    // The clock is frozen, so stepping frames does not bring the reminder closer. Only the jump of
    // 61 seconds below takes it past its 60.
    platform::WallClock::SetFixed(now);
    ASSERT_TRUE(platform::Notifications::Schedule(7, 60, "Sizzlora", "Come back!"));
    Step(2);
    const std::string strip = "DontDestroyOnLoad/NotificationBanner/strip";
    EXPECT_FALSE(Shown(strip)) << "not before its time";
    platform::WallClock::SetFixed(now + 61000);
    Play(1, 1);
    Step(2);
    EXPECT_FALSE(Shown(strip)) << "a level is not interrupted, and the map left early shows it again";
    Open(game::MapSelectionScript::kSceneName);
    Step(0.1f);
    ASSERT_TRUE(Shown(strip));
    EXPECT_EQ(TextAt(strip + "/text"), "Come back!");
    Step(game::NotificationBanner::kShowSeconds);
    EXPECT_FALSE(Shown(strip));
    // Other reminders may still be pending, so an empty list is not required. It is tested first
    // because front() needs an element.
    EXPECT_TRUE(platform::Notifications::Scheduled().empty() ||
                platform::Notifications::Scheduled().front().id != 7);
    Open(game::MapSelectionScript::kSceneName);
    Step(2);
    EXPECT_FALSE(Shown(strip)) << "shown once";
    // The fixed time is shared by the whole process and would carry over into later tests.
    platform::WallClock::Reset();
}

}  // namespace
}  // namespace scenes_test
