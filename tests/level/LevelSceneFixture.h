#pragma once
// A small restaurant scene for the level controller: HUD texts, the panels it opens, a spawner
// without seats, optional upgrade checkers and tutorial, a boot scene with the game data store and
// the sound service, and a save in the headless world's data folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/UpgradeChecker.h"
#include "data/GameData.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/AdsServiceFake.h"
#include "platform/GamesServiceFake.h"
#include "support/GameDataKit.h"
#include "support/HeadlessTest.h"
#include "support/SceneKit.h"

namespace game {
class CustmerManager;
class EprisodeManager;
class SoundManager;
class TutorialScript;
class SideOffersHandler;
}  // namespace game

namespace level_test {

// Stands in for an upgradeable kitchen object.
class FakeChecker : public engine::Component, public game::UpgradeChecker {
public:
    bool required = false;
    int skips = 0;
    bool IsUpdateRequired() const override { return required; }
    void OnSkipBtnPress() override { ++skips; }
    bool IsAvailable() const override { return true; }
};

struct LevelSpec {
    int checkers = 0;          // upgrade checkers in the scene
    int requiredCheckers = 0;  // how many of them ask for an upgrade
    bool tutorial = false;     // the scene has a tutorial
    bool sideOffers = false;   // the scene has the video offers, their dialogs and handler
    int controllers = 1;
};

class LevelScene : public testutil::HeadlessTest {
protected:
    // Exact in binary, so whole seconds are whole numbers of frames.
    static constexpr float kFrame = 0.125f;

    LevelScene() : HeadlessTest({.tag = "level", .memoryAnalytics = true, .mainThread = true}) {}

    void SetUp() override;
    void TearDown() override;

    // The level played; its record in `data` may be changed before Build().
    game::Eprisode& Level();
    // Every restaurant's levels open up to the first; the level played lasts 5 s and asks 100 coins.
    void ShortLevel();
    void Build(LevelSpec spec = {});
    void Play();
    void Step(float seconds);

    void WriteSave();
    static game::GameData Saved() { return testutil::SavedGameData(); }
    static bool Shown(const engine::Node* n) { return testutil::Shown(n); }
    bool Shown(const std::string& canvasPath) const { return Shown(Canvas(canvasPath)); }
    // A node of the restaurant's canvas by path ("winPanel/content/buttons/nextBtn").
    engine::Node* Canvas(const std::string& path) const;
    std::string TextOf(const std::string& canvasPath) const;
    // Taps a node of the canvas through the hit test; false when something else took the tap.
    bool Tap(const std::string& canvasPath);
    // Plays until the end sequence has shown its panel and, on a win, the buttons.
    void FinishEnd() { Step(kEndSeconds); }
    static constexpr float kEndSeconds = 7;
    // The video on screen is watched to its end (reward, then close); the next one loads.
    void WatchVideo();
    // The video on screen is closed before its end.
    void CloseVideoEarly();
    int VideosShown() const { return ads.totalShows(); }
    int RewardListeners() const;

    game::GameData data;
    int restorent = 1, level = 1;
    int mapBuilds = 0;
    // The ad and games services under the game's own AdmobRewardedAd and GoogleGameCenter.
    platform::AdsServiceFake ads;
    platform::GamesServiceFake games;
    std::vector<std::string> opened;  // addresses given to the browser

    game::SoundManager* sound = nullptr;
    game::EprisodeManager* ctrl = nullptr;
    game::CustmerManager* spawner = nullptr;
    game::TutorialScript* tutorial = nullptr;
    game::SideOffersHandler* offers = nullptr;
    std::vector<FakeChecker*> checkers;
    std::vector<game::EprisodeManager*> controllers;
    engine::AudioClipPtr buttonClick, popUp, coinsAdd;
    std::vector<engine::AudioClipPtr> bgTunes;

    engine::Text *coinsText = nullptr, *timerText = nullptr;
    engine::Image* hudMission = nullptr;
    engine::Node* canvas = nullptr;
    engine::Node *instructionPanel = nullptr, *shopInstructionPanel = nullptr, *pausePanel = nullptr,
                 *loadingPanel = nullptr, *storeSkipBtn = nullptr;
    engine::Text *coinsGoal = nullptr, *timeGoal = nullptr, *custmersGoal = nullptr, *missionText = nullptr;
    engine::Image* panelMission = nullptr;
    engine::Image* loadingFillBar = nullptr;
    engine::Node *noBurn = nullptr, *noAngery = nullptr, *instantCook = nullptr, *speedUp = nullptr,
                 *doubleCoin = nullptr;
};

// The mission icons of the fixture, by index.
std::vector<engine::Sprite> MissionSprites();

}  // namespace level_test
