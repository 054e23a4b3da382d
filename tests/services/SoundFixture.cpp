/*
 * Sets up the scene in which the sound tests run. SetUp makes the clips; Build then puts a sound
 * service with a music source and an event source into a boot scene, loads it and steps one frame.
 * Build uses the clips, so it comes after SetUp, and the volume getters read the sources that
 * Build makes.
 */
#include "services/SoundFixture.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "services/SoundManager.h"
#include "support/SceneKit.h"
#include "support/Stepping.h"

namespace services_test {

void SoundScene::SetUp() {
    HeadlessTest::SetUp();
    bg1 = testutil::Clip("bg1", 20);
    win1 = testutil::Clip("win1", 3);
    fail1 = testutil::Clip("fail1", 3);
    bg2 = testutil::Clip("bg2", 20);
    win2 = testutil::Clip("win2", 3);
    mapTune = testutil::Clip("map", 20);
    click = testutil::Clip("buttonClick", 0.25f);
    popUp = testutil::Clip("popUpSound", 0.5f);
    coins = testutil::Clip("coinsAddSound", 1);
}

void SoundScene::Build(const std::function<void(game::SoundManager&)>& configure) {
    // configure is captured by copy, because the registered builder is kept beyond this call.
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
        // Runs last, so a test can replace any value set above before the first step.
        if (configure) configure(*sound);
    });
    engine::SceneManager::LoadScene("Boot");
    Step(kFrame);
}

void SoundScene::Step(float seconds) { testutil::StepSeconds(seconds, kFrame); }

float SoundScene::MusicVolume() const { return sound->bgAudioSource->volume; }
float SoundScene::EventVolume() const { return sound->eventAudioSource->volume; }

}  // namespace services_test
