// The start-up the runner and the game share: the services kept for the whole run, the per-frame
// hooks, and the scenes by name.
#include <gtest/gtest.h>

#include "data/GameDataManager.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "map/MapSelectionScript.h"
#include "platform/MainThread.h"
#include "platform/PlayerPrefs.h"
#include "platform/Storage.h"
#include "scenes/SceneFixture.h"
#include "services/AdmobRewardedAd.h"
#include "services/SoundManager.h"

namespace scenes_test {
namespace {

using BootstrapTest = SceneTest;

// The pointers are taken before a level is played and compared after it: the same address means
// the service was kept, not built again by the next scene.
TEST_F(BootstrapTest, TheRunsServicesOutliveTheScenes) {
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), game::MapSelectionScript::kSceneName);
    auto* store = game::GameDataManager::Instance();
    auto* sound = game::SoundManager::Instance();
    auto* ads = game::AdmobRewardedAd::Instance();
    // Without this check a missing service would pass the comparisons below, since null equals
    // null.
    ASSERT_TRUE(store && sound && ads);
    for (const char* path : {"DontDestroyOnLoad/GameDataManager", "DontDestroyOnLoad/SoundManager",
                             "DontDestroyOnLoad/AdmobRewardedAd"})
        At(path);
    Play(1, 1);
    EXPECT_EQ(game::GameDataManager::Instance(), store);
    EXPECT_EQ(game::SoundManager::Instance(), sound);
    EXPECT_EQ(game::AdmobRewardedAd::Instance(), ads);
    EXPECT_FALSE(At("DontDestroyOnLoad/AdmobRewardedAd/notice")->activeSelf());
    EXPECT_FALSE(At("DontDestroyOnLoad/AdmobRewardedAd/rewardedVideoScreen")->activeSelf());
    // The test never asks for a video, so one that is loaded after this second must come from the
    // start-up.
    Step(1);
    EXPECT_TRUE(ads->IsLoaded()) << "the first video was not asked for at start-up";
}

// The free-gem video's close button says what it does: a cross on its plate, not a bare square.
TEST_F(BootstrapTest, TheVideosCloseButtonShowsACross) {
    engine::Node* close = At("DontDestroyOnLoad/AdmobRewardedAd/rewardedVideoScreen/closeBtn");
    engine::Node* icon = close->Find("icon");
    // Stops the test here, because the next line goes through the pointer.
    ASSERT_NE(icon, nullptr);
    auto* mark = icon->GetComponent<engine::Image>();
    ASSERT_NE(mark, nullptr);
    // Part of the name is enough, so the sprite may carry a path or a suffix around it.
    EXPECT_NE(mark->sprite.name.find("cross-mark"), std::string::npos) << mark->sprite.name;
}

TEST_F(BootstrapTest, TheSoundServiceHasEveryClipAndPlaysTheRestaurantsTune) {
    auto* sound = game::SoundManager::Instance();
    const game::EventSounds& e = sound->eventSounds;
    // Each field is paired with the name its clip must carry. A clip assigned to the wrong field
    // would pass the null check but fail on the name, and the match is case-sensitive, as in
    // "ItemBuySound".
    const std::pair<const char*, engine::AudioClipPtr> clips[] = {
        {"buttonClick", e.buttonClick},
        {"spiningSound", e.spiningSound},
        {"spiningStopSound", e.spiningStopSound},
        {"popUpSound", e.popUpSound},
        {"itemClickSound", e.itemClickSound},
        {"ItemBuySound", e.ItemBuySound},
        {"coinsAddSound", e.coinsAddSound},
        {"gemsAddSound", e.gemsAddSound},
        {"NoResourcesSound", e.NoResourcesSound},
        {"sparkelsSound", e.sparkelsSound},
        {"starsAddSound", e.starsAddSound},
        {"starsShowSound", e.starsShowSound},
        {"addSupplies", e.addSupplies},
        {"useSupplies", e.useSupplies},
        {"IncreaseXP", e.IncreaseXP},
        {"Happy", e.Happy},
    };
    for (const auto& [name, clip] : clips) {
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->length, 0) << name;
    }
    // Five sets are expected, and each needs its background, win and fail tune.
    ASSERT_EQ(sound->restorentSounds.size(), 5u);
    for (const auto& tunes : sound->restorentSounds)
        EXPECT_TRUE(tunes.BgSound && tunes.WinSound && tunes.FailSound);
    EXPECT_TRUE(sound->MapSelectionBgSound);
    // Having the clips is not enough: starting restaurant 1 must also set its own tune playing.
    Play(1, 1);
    EXPECT_TRUE(backend.headlessAudio().IsClipPlaying("bg_restorent1"));
}

// The value and the task are both queued before a single Step, so one frame has to deal with both.
TEST_F(BootstrapTest, PreferencesAndThreadWorkAreHandledAtTheEndOfEveryFrame) {
    platform::PlayerPrefs::SetInt("BootstrapTestKey", 5);
    bool ran = false;
    // The task holds a reference to a local variable, so it must run before the test returns.
    platform::MainThread::Post([&ran] { ran = true; });
    engine::Engine::Get().Step(kFrame);
    EXPECT_TRUE(ran);
    // The file is read directly, because GetInt could answer from memory without anything having
    // been written.
    const auto prefs = platform::Storage::Read(platform::PlayerPrefs::kFileName);
    ASSERT_TRUE(prefs);
    EXPECT_NE(prefs->find("BootstrapTestKey"), std::string::npos);
}

}  // namespace
}  // namespace scenes_test
