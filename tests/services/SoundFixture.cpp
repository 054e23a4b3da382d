#include "services/SoundFixture.h"

#include <unistd.h>

#include <atomic>

#include "data/GameManager.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/PlayerPrefs.h"
#include "platform/Storage.h"
#include "services/SoundManager.h"

namespace services_test {

engine::AudioClipPtr SoundScene::Clip(const std::string& name, float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->length = seconds;
    return clip;
}

void SoundScene::SetUp() {
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          ("sizzlora-sound-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    platform::StorageConfig storage;
    storage.dir = dir.string();
    platform::Storage::Init(storage);
    platform::PlayerPrefs::Unload();
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetBackend(&backend);
    game::GameManager::Instance()->CurrentRestorent = 1;
    bg1 = Clip("bg1", 20);
    win1 = Clip("win1", 3);
    fail1 = Clip("fail1", 3);
    bg2 = Clip("bg2", 20);
    win2 = Clip("win2", 3);
    mapTune = Clip("map", 20);
    click = Clip("buttonClick", 0.25f);
    popUp = Clip("popUpSound", 0.5f);
    coins = Clip("coinsAddSound", 1);
}

void SoundScene::TearDown() {
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetBackend(nullptr);
    game::GameManager::Instance()->CurrentRestorent = 1;
    platform::PlayerPrefs::Unload();
    platform::Storage::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void SoundScene::Build(const std::function<void(game::SoundManager&)>& configure) {
    engine::SceneManager::Register("Boot", [this, configure](engine::Scene& scene) {
        engine::Node* n = scene.root()->CreateChild("SoundManager");
        sound = n->AddComponent<game::SoundManager>();
        sound->bgAudioSource = n->CreateChild("music")->AddComponent<engine::AudioSource>();
        sound->eventAudioSource = n->CreateChild("events")->AddComponent<engine::AudioSource>();
        sound->eventAudioSource->loop = true;  // the service switches looping off
        sound->restorentSounds = {{bg1, win1, fail1}, {bg2, win2, nullptr}};
        sound->MapSelectionBgSound = mapTune;
        sound->eventSounds.buttonClick = click;
        sound->eventSounds.popUpSound = popUp;
        sound->eventSounds.coinsAddSound = coins;
        if (configure) configure(*sound);
    });
    engine::SceneManager::LoadScene("Boot");
    Step(kFrame);
}

void SoundScene::Step(float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) engine::Engine::Get().Step(kFrame);
}

float SoundScene::MusicVolume() const { return sound->bgAudioSource->volume; }
float SoundScene::EventVolume() const { return sound->eventAudioSource->volume; }

}  // namespace services_test
