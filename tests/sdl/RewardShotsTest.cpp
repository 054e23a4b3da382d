/*
 * Drives scenes by tapping nodes found by path, lets time run with Settle or RunUntil, and then
 * takes a picture with Shot or Capture. A test that needs a certain save or preference writes it
 * before loading the scene that shows it. One test joins two captures into a single image, and
 * another compares captures in pairs and fails when two are too alike.
 */
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

#include "GameShots.h"
#include "data/GameConstants.h"
#include "engine/Input.h"
#include "engine/ui/Image.h"
#include "platform/PlayerPrefs.h"
#include "rewards/SpinWheel.h"
#include "scenes/CustomizationStore.h"
#include "support/GameDataKit.h"

namespace {

// The screens around the map as the player sees them: the consent dialog, the daily wheel turning
// and its prize, the profile with an achievement waiting, the decor screen, and one restaurant in
// two themes side by side.
class RewardShotsTest : public GameShotsTest {
protected:
    // Input::Tap has to return the very node asked for, so a tap that reports another node, or
    // none, fails with the path in the message. A missing node ends only this helper, because a
    // fatal assertion returns from the function it stands in.
    void Tap(const std::string& path) {
        engine::Node* n = At(path);
        ASSERT_TRUE(n);
        EXPECT_EQ(engine::Input::Tap(n), n) << path;
    }
    // The decor test calls this before and after its purchase: the same level and the same wait
    // make the two captures comparable.
    void PlayMidLevel() {
        ASSERT_NO_FATAL_FAILURE(StartLevel(1, 1));
        Tap("Restourent1/Canvas/instructionPanel/content/PlayBtn");
        Settle(8);
    }
};

class FirstLaunchShotsTest : public RewardShotsTest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the flag is already set when
    // set-up begins.
    FirstLaunchShotsTest() { startAtLoadingScene = true; }
};

TEST_F(FirstLaunchShotsTest, TheConsentDialogAndTheLoadingBar) {
    Settle(0.8f);
    Shot("consent");
    Tap("LoadingScene/ConsentScript/dilog/content/yesBtn");
    // The bar while the map's pictures are made, before the map switches in.
    auto* fill = At("LoadingScene/Canvas/loadingBar/fill")->GetComponent<engine::Image>();
    ASSERT_TRUE(RunUntil([&] { return fill->fillAmount > 0; }, 5));
    // Without this check, a wait that ran on into the map would leave a picture of the wrong
    // screen under the loading bar's name.
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "LoadingScene");
    Capture(TempPath("loading.png"));
}

TEST_F(RewardShotsTest, TheWheelTurningAndItsPrize) {
    // A first visit, as on a new install.
    platform::PlayerPrefs::SetInt(game::GameConstants::isDailySpinForFirstTime, 0);
    platform::PlayerPrefs::SetString(game::GameConstants::dailySpinInMiliSecondsToStore, "0");
    // Both preferences are written before this load, so the map finds them when it starts.
    Load("MapScene");
    auto* wheel = engine::FindObjectOfType<game::SpinWheel>();
    // Nothing is tapped: on a first visit the wheel has to start turning by itself.
    ASSERT_TRUE(RunUntil([&] { return wheel->isSpinning(); }, 4));
    Settle(0.3f);  // half-way round, slowing down
    Shot("wheel-turning");
    ASSERT_TRUE(RunUntil(
        [&] { return At("MapScene/Canvas/dailySpin/content/claimRewardDialogue")->activeSelf(); }, 8));
    Settle(0.7f);
    Shot("wheel-prize");
}

TEST_F(RewardShotsTest, TheProfileWithAnAchievementWaiting) {
    // The counts agree with each other: 11 happy and 1 angry customer make the 12 served.
    testutil::ChangeSave([](game::GameData& d) {
        game::Stats& s = d.playerData.stats;
        s.custmersServed = 12;
        s.orderDlivers = 15;
        s.TotalCoins = 820;
        s.TotalJems = 30;
        s.levelStart = 5;
        s.levelFailed = 1;
        s.HappyCustmers = 11;
        s.angryCustmers = 1;
        s.burnItems = 2;
        s.totalStars = 9;
        s.suppliesUse = 50;
    });
    Load("MapScene");
    Settle(1);
    Tap("MapScene/Canvas/profileBtn");
    Settle(0.8f);
    Tap("MapScene/Canvas/profile/content/achievementsTab");
    Settle(0.5f);
    Shot("profile");
}

TEST_F(RewardShotsTest, TheDecorScreenAndOneRestaurantInTwoThemes) {
    testutil::ChangeSave([](game::GameData& d) { d.playerData.stats.currentCoins = 2000; });
    PlayMidLevel();
    const std::string plain = TempPath("plain.png");
    ASSERT_NO_FATAL_FAILURE(Capture(plain));

    Load(game::CustomizationStore::kSceneName);
    Settle(0.3f);
    Tap("CustomizationStore/Canvas/nextBtn");
    Tap("CustomizationStore/Canvas/nextBtn");
    Settle(0.2f);
    Shot("decor-screen");
    Tap("CustomizationStore/Canvas/buyBtn");
    PlayMidLevel();
    const std::string garden = TempPath("garden.png");
    ASSERT_NO_FATAL_FAILURE(Capture(garden));

    // The two frames at half size, side by side.
    SDL_Surface* left = IMG_Load(plain.c_str());
    SDL_Surface* right = IMG_Load(garden.c_str());
    // IMG_Load returns null on failure, and the sizes below are read through these pointers.
    ASSERT_TRUE(left && right);
    SDL_Surface* both = SDL_CreateRGBSurfaceWithFormat(0, left->w, left->h / 2, 24, SDL_PIXELFORMAT_RGB24);
    // Halving both sides keeps the proportions: two frames of 1920 x 1080 give a picture of 1920 x
    // 540, with the left one at x 0 and the right one at x 960, each 960 x 540.
    SDL_Rect l{0, 0, left->w / 2, left->h / 2}, r{left->w / 2, 0, left->w / 2, left->h / 2};
    EXPECT_EQ(SDL_BlitScaled(left, nullptr, both, &l), 0);
    EXPECT_EQ(SDL_BlitScaled(right, nullptr, both, &r), 0);
    const std::string out = TempPath("decor-two-themes.png");
    EXPECT_EQ(IMG_SavePNG(both, out.c_str()), 0);
    SDL_FreeSurface(both);
    SDL_FreeSurface(left);
    SDL_FreeSurface(right);
    Keep(out, "decor-two-themes");
}

// Each restaurant's four themes, as the decor screen previews them, are four different rooms: any two
// differ in more than a quarter of the preview's pixels, tint aside.
TEST_F(RewardShotsTest, EveryRestaurantsFourThemesLookDifferent) {
    Load(game::CustomizationStore::kSceneName);
    Settle(0.3f);
    // Only this area is compared, since unchanged pixels around the preview would lower the share.
    const engine::Vec2 previewAt{0, 40}, previewSize{760, 450};
    for (int r = 0; r < 5; ++r) {
        std::vector<std::string> shots;
        for (int k = 0; k < 4; ++k) {
            // Sets the pages directly instead of tapping through the screen. For r = 1 and k = 2,
            // restaurant1 is the one active page and option2 its one active option; pages left on
            // from the round before are switched off.
            for (int p = 0; p < 5; ++p) {
                engine::Node* page = At("CustomizationStore/Canvas/restaurant" + std::to_string(p));
                ASSERT_TRUE(page);
                page->SetActive(p == r);
                for (int o = 0; o < 4; ++o) page->Find("option" + std::to_string(o))->SetActive(o == k);
            }
            shots.push_back(TempPath("theme" + std::to_string(r) + std::to_string(k) + ".png"));
            ASSERT_NO_FATAL_FAILURE(Capture(shots.back()));
        }
        // Starts at 1, the whole preview changed, so the first pair can only keep or lower it.
        // Four themes make six pairs.
        double least = 1;
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j) {
                const double share = ChangedShare(shots[i], shots[j], previewAt, previewSize);
                EXPECT_GT(share, 0.25) << "restaurant " << r + 1 << ", themes " << i << " and " << j;
                least = std::min(least, share);
            }
        std::printf("restaurant %d: its themes differ in at least %.0f%% of the preview\n", r + 1,
                    least * 100);
    }
}

}  // namespace
