/*
 * Checks the run-wide state object: its values on first access, and that scene changes neither
 * replace nor clear it. The object outlives scenes, so it has to be reset explicitly between
 * tests.
 */
#include <gtest/gtest.h>

#include "data/GameManager.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace game {
namespace {

class RunState : public ::testing::Test {
protected:
    void SetUp() override {
        // Resetting the engine does not stand in for the second call: the state object is reset on
        // its own, or values from an earlier test would show up in the first-access checks.
        engine::Engine::Get().Reset();
        GameManager::ResetForNewRun();
    }
    void TearDown() override { engine::Engine::Get().Reset(); }
};

TEST_F(RunState, FirstAccessIsRestaurantOneLevelOneWithEveryFlagOff) {
    const GameManager* gm = GameManager::Instance();
    EXPECT_EQ(gm->CurrentRestorent, 1);
    EXPECT_EQ(gm->CurrentLevel, 1);
    EXPECT_FALSE(gm->isInTutorial || gm->isGameComplete || gm->isRewadedAdPlaying || gm->iSLevelBtnClicked);
    EXPECT_FALSE(gm->isNoBurnBoostActive || gm->isNoAngeryBoostActive || gm->isInstantCookBoostActive ||
                 gm->is2XCoinsBoostActive || gm->isWaiterBoostActive);
    EXPECT_FALSE(gm->restartData.isRestart);
}

TEST_F(RunState, LaterAccessesInOtherScenesSeeTheSameObjectAndItsChanges) {
    // The values are written while the scene is being built, before the test takes its first
    // pointer, so the later checks also cover changes made by other code.
    engine::SceneManager::Register("MapScene", [](engine::Scene&) {
        GameManager* gm = GameManager::Instance();
        gm->CurrentRestorent = 2;
        gm->CurrentLevel = 40;
        gm->isNoBurnBoostActive = true;
        gm->restartData = {true, 2, 40};
    });
    engine::SceneManager::Register("Restourent2", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("MapScene");
    GameManager* first = GameManager::Instance();
    engine::SceneManager::LoadScene("Restourent2");
    // A frame runs in the new scene so that work done after loading is covered too.
    engine::Engine::Get().Step(0.02f);
    GameManager* second = GameManager::Instance();
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->CurrentRestorent, 2);
    EXPECT_EQ(second->CurrentLevel, 40);
    EXPECT_TRUE(second->isNoBurnBoostActive);  // stays on until a screen switches it off
    EXPECT_TRUE(second->restartData.isRestart);
    EXPECT_EQ(second->restartData.LevelNo, 40);
}

}  // namespace
}  // namespace game
