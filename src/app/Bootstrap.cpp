#include "app/Bootstrap.h"

#include "art/Art.h"
#include "art/SoundArt.h"
#include "data/Counters.h"
#include "data/GameConstants.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "data/SaveHealthBanner.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/BuildSettings.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/Storage.h"
#include "scenes/MapSceneStandIn.h"
#include "scenes/RestaurantScene.h"
#include "services/AdmobRewardedAd.h"
#include "services/RemoteValues.h"
#include "services/RewardedVideoScreen.h"
#include "services/SoundManager.h"
#include "upgrades/CheckUpdate.h"

namespace app {
namespace {

std::string SaveFileName() { return game::GameConstants::GameDataJsonName + ".json"; }

void StartPlatform(const BootOptions& options) {
    platform::PlayerPrefs::Unload();  // a new data directory has its own preferences
    if (!options.assetsDir.empty()) platform::Resources::SetAssetsDir(options.assetsDir);
    platform::BuildSettings::Reload();
}

void StartEngine(engine::Backend& backend, std::uint64_t seed) {
    engine::Engine& e = engine::Engine::Get();
    e.Reset();
    e.SetBackend(&backend);
    e.AddEndOfFrameHook([] { platform::PlayerPrefs::EndOfFrame(); });
    e.AddEndOfFrameHook([] { platform::MainThread::Drain(); });
    engine::Random::Seed(seed);
}

void FillSounds(game::SoundManager& sound) {
    using game::SoundArt;
    for (int r = 1; r <= SoundArt::kRestaurants; ++r)
        sound.restorentSounds.push_back({SoundArt::Clip(SoundArt::TuneName("bg", r)),
                                         SoundArt::Clip(SoundArt::TuneName("win", r)),
                                         SoundArt::Clip(SoundArt::TuneName("fail", r))});
    sound.MapSelectionBgSound = SoundArt::Clip("bg_map");
    game::EventSounds& e = sound.eventSounds;
    e.buttonClick = SoundArt::Clip("buttonClick");
    e.spiningSound = SoundArt::Clip("spiningSound");
    e.spiningStopSound = SoundArt::Clip("spiningStopSound");
    e.popUpSound = SoundArt::Clip("popUpSound");
    e.itemClickSound = SoundArt::Clip("itemClickSound");
    e.ItemBuySound = SoundArt::Clip("ItemBuySound");
    e.coinsAddSound = SoundArt::Clip("coinsAddSound");
    e.gemsAddSound = SoundArt::Clip("gemsAddSound");
    e.NoResourcesSound = SoundArt::Clip("NoResourcesSound");
    e.sparkelsSound = SoundArt::Clip("sparkelsSound");
    e.starsAddSound = SoundArt::Clip("starsAddSound");
    e.starsShowSound = SoundArt::Clip("starsShowSound");
    e.addSupplies = SoundArt::Clip("addSupplies");
    e.useSupplies = SoundArt::Clip("useSupplies");
    e.IncreaseXP = SoundArt::Clip("IncreaseXP");
    e.Happy = SoundArt::Clip("Happy");
}

engine::Text* Label(engine::Node* parent, const std::string& name, const std::string& text, engine::Vec3 at,
                    float fontSize) {
    engine::Node* n = parent->CreateChild(name);
    n->localPosition = at;
    n->size = {fontSize * 16, fontSize * 1.4f};
    auto* t = n->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    return t;
}

// The rewarded-video service: its first child is the not-available notice, and the full-screen
// video screen that counts a local video down plays over every scene.
void CreateVideoService(engine::Node* parent) {
    engine::Node* n = parent->CreateChild("AdmobRewardedAd");
    auto* ad = n->AddComponent<game::AdmobRewardedAd>();
    engine::Node* notice = n->CreateChild("notice");
    notice->localPosition = {0, -300, 0};
    notice->size = {700, 160};
    notice->AddComponent<engine::Image>()->sprite = game::Art::Shape("panel", notice->size);
    Label(notice, "text", "VIDEO NOT AVAILABLE, TRY AGAIN LATER", {}, 36);
    engine::Node* screen = n->CreateChild("rewardedVideoScreen");
    screen->size = {1920, 1080};
    auto* shade = screen->AddComponent<engine::Image>();
    shade->sprite = game::Art::Shape("shade", screen->size);
    shade->color = {0, 0, 0, 1};
    auto* video = screen->AddComponent<game::RewardedVideoScreen>();
    video->countdownText = Label(screen, "countdownText", "", {}, 72);
    engine::Node* close = screen->CreateChild("closeBtn");
    close->localPosition = {860, 490, 0};
    close->size = {100, 100};
    close->AddComponent<engine::Image>()->sprite = game::Art::Shape("button", close->size);
    video->closeBtn = close->AddComponent<engine::Button>();
    video->closeBtn->onClick.AddListener([video] { video->OnCloseBtnClicked(); });
    screen->SetActive(false);
    ad->videoScreen = video;
}

}  // namespace

void Bootstrap::CreatePersistentServices(engine::Node* parent) {
    // Shipped defaults come from the resource "GameData" on the first start.
    parent->CreateChild("GameDataManager")->AddComponent<game::GameDataManager>();
    engine::Node* s = parent->CreateChild("SoundManager");
    auto* sound = s->AddComponent<game::SoundManager>();
    sound->bgAudioSource = s->CreateChild("music")->AddComponent<engine::AudioSource>();
    sound->eventAudioSource = s->CreateChild("events")->AddComponent<engine::AudioSource>();
    FillSounds(*sound);
    CreateVideoService(parent);
    game::SaveHealthBanner::Create(parent);
}

void Bootstrap::RegisterScenes() {
    engine::SceneManager::Register(kBootScene,
                                   [](engine::Scene& scene) { CreatePersistentServices(scene.root()); });
    engine::SceneManager::Register(game::MapSceneStandIn::kSceneName, [](engine::Scene& scene) {
        game::MapSceneStandIn::Build(scene, &Bootstrap::PlayLevel);
    });
    game::RestaurantScene::RegisterAll();
}

bool Bootstrap::Start(const BootOptions& options, engine::Backend& backend, std::string& error) {
    platform::StorageConfig storage;
    storage.dir = options.dataDir;
    if (!platform::Storage::Init(storage)) {
        error = "cannot use the data directory '" +
                (options.dataDir.empty() ? platform::Storage::DefaultDir() : options.dataDir) + "'";
        return false;
    }
    StartPlatform(options);
    StartEngine(backend, options.seed);
    game::GameManager::ResetForNewRun();
    RegisterScenes();
    engine::SceneManager::LoadScene(kBootScene);
    game::GameDataManager* store = game::GameDataManager::Instance();
    if (!store || store->data.restorent.empty()) {
        error = "no game data: neither a save nor the shipped defaults could be read";
        return false;
    }
    // The services the consent step starts: remote values and the first video load.
    game::RemoteValues::Instance().Initialize();
    if (game::AdmobRewardedAd* ad = game::AdmobRewardedAd::Instance()) ad->Initilize();
    engine::SceneManager::LoadScene(game::MapSceneStandIn::kSceneName);
    return true;
}

void Bootstrap::Shutdown() {
    engine::Engine& e = engine::Engine::Get();
    e.Quit();
    platform::PlayerPrefs::Save();
    e.Reset();
    e.SetBackend(nullptr);
    platform::MainThread::Clear();
    platform::Storage::Shutdown();
}

std::shared_ptr<engine::AsyncOperation> Bootstrap::PlayLevel(int restaurant, int level, std::string& error) {
    game::GameDataManager* store = game::GameDataManager::Instance();
    if (!store) {
        error = "no game data store";
        return nullptr;
    }
    store->LoadJson();
    const auto& restaurants = store->data.restorent;
    if (restaurant < 1 || restaurant > static_cast<int>(restaurants.size())) {
        error = "the save has no restaurant " + std::to_string(restaurant);
        return nullptr;
    }
    if (level < 1 || level > static_cast<int>(restaurants[restaurant - 1].eprisode.size())) {
        error = "restaurant " + std::to_string(restaurant) + " has no level " + std::to_string(level);
        return nullptr;
    }
    const std::string scene = game::RestaurantScene::SceneName(restaurant);
    if (!engine::SceneManager::IsRegistered(scene)) {
        error = "the scene " + scene + " is not built yet";
        return nullptr;
    }
    game::Stats& stats = store->data.playerData.stats;
    if (stats.currentSupplies < kLevelSupplies) {
        error = "not enough supplies to start a level: " + std::to_string(stats.currentSupplies) + " of " +
                std::to_string(kLevelSupplies);
        return nullptr;
    }
    game::CheckUpdate::levelUpdatedItem = {};  // what this level's upgrades will show on its win panel
    game::AddSaturating(stats.currentSupplies, -kLevelSupplies);
    game::AddSaturating(stats.suppliesUse, kLevelSupplies);
    store->SaveJson();
    game::GameManager& run = *game::GameManager::Instance();
    run.CurrentRestorent = restaurant;
    run.CurrentLevel = level;
    platform::Log::Info("Bootstrap: playing restaurant " + std::to_string(restaurant) + " level " +
                        std::to_string(level));
    return engine::SceneManager::LoadSceneAsync(scene);
}

std::string Bootstrap::SaveText() { return platform::Storage::Read(SaveFileName()).value_or(""); }

}  // namespace app
