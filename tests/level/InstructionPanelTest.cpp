// Level start: the instruction panel with the level's goals and mission, the upgrade hint in
// front of it, the start counter, the music and the start event.
#include <gtest/gtest.h>

#include "data/GameManager.h"
#include "engine/Scene.h"
#include "level/EprisodeManager.h"
#include "level/LevelSceneFixture.h"
#include "services/SoundManager.h"

namespace level_test {
namespace {

using game::LevelExtaraMission;

// Builds a level from data set beforehand and checks what the player sees before play. The upgrade
// checkers are asked first: while one is still required, the shop hint stands in front of the
// instruction panel, and a skip or the last purchase clears the way to it. Play then closes the
// panel for good. Building also counts the start in the save, clears the flags of the previous
// run, sends the start event and plays the music.
class InstructionPanel : public LevelScene {};

TEST_F(InstructionPanel, ShowsTheLevelsGoals) {
    Level().targetCoins = 150;
    Level().eprisodeTime = 90.7f;
    // The customer goal is the length of this list.
    Level().custmer.resize(7);
    Build();
    EXPECT_TRUE(Shown(instructionPanel));
    EXPECT_FALSE(Shown(shopInstructionPanel));
    EXPECT_EQ(coinsGoal->text, "X150");
    EXPECT_EQ(timeGoal->text, "01:30");
    EXPECT_EQ(timerText->text, timeGoal->text);  // the HUD reads as the panel does
    EXPECT_EQ(custmersGoal->text, "X7");
    EXPECT_EQ(coinsText->text, "0");
    EXPECT_FALSE(Shown(storeSkipBtn));
}

TEST_F(InstructionPanel, ShowsTheMissionTextAndIcon) {
    struct Case {
        LevelExtaraMission mission;
        const char* text;
        int icon;  // -1: no icons
    };
    // `icon` is an index into MissionSprites(), with -1 kept away from the lookup below. Three
    // entries show why text and picture are checked apart: two missions share picture 0, and
    // specialCusomerServe has a picture but no text.
    const Case cases[] = {
        {LevelExtaraMission::none, "", -1},
        {LevelExtaraMission::noCustomerUnhappy, "STAY ALERT NO CUSTOMER GOING BACK UNSERVED", 0},
        {LevelExtaraMission::noItemBurn, " STAY ALERT NO ITEM BURN", 1},
        {LevelExtaraMission::noItemTrash, "NO USE OF TRASH", 2},
        {LevelExtaraMission::noCustomerAngery, "STAY ALERT NO CUSTOMER GOING BACK UNSURVED", 0},
        {LevelExtaraMission::serveAllCustomer, "PLAY FAST AND SERVE ALL THE CUSTOMER", 3},
        {LevelExtaraMission::specialCusomerServe, "", 4},
        {static_cast<LevelExtaraMission>(9), "", -1},  // from a newer build: nothing to show
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mission));
        TearDown();
        SetUp();
        Level().levelExtraMission = c.mission;
        Build();
        EXPECT_EQ(missionText->text, c.text);
        EXPECT_EQ(ctrl->LevelExtraMission(), c.mission);
        EXPECT_EQ(Shown(hudMission->node()), c.icon >= 0);
        EXPECT_EQ(Shown(panelMission->node()), c.icon >= 0);
        if (c.icon >= 0) {
            EXPECT_EQ(hudMission->sprite, MissionSprites()[c.icon]);
            EXPECT_EQ(panelMission->sprite, MissionSprites()[c.icon]);
        }
    }
}

TEST_F(InstructionPanel, NoRecommendedUpgradeSkipsTheHint) {
    Build({.checkers = 2});
    EXPECT_TRUE(Shown(instructionPanel));
    EXPECT_FALSE(Shown(shopInstructionPanel));
    EXPECT_EQ(ctrl->UpgradeCheckers().size(), 2u);
    // No checker is required here, yet each one still gets its skip when the panel opens.
    for (auto* c : checkers) EXPECT_EQ(c->skips, 1);
}

TEST_F(InstructionPanel, AMissingUpgradeShowsTheHintUntilSkipped) {
    Build({.checkers = 3, .requiredCheckers = 1});
    EXPECT_TRUE(Shown(shopInstructionPanel));
    EXPECT_TRUE(Shown(storeSkipBtn));
    EXPECT_FALSE(Shown(instructionPanel));
    // No skip reaches a checker while the hint waits for the player.
    for (auto* c : checkers) EXPECT_EQ(c->skips, 0);
    ctrl->OnStoreSkip();
    EXPECT_FALSE(Shown(storeSkipBtn));
    EXPECT_TRUE(Shown(instructionPanel));
    for (auto* c : checkers) EXPECT_EQ(c->skips, 1);
}

TEST_F(InstructionPanel, BuyingEveryMissingUpgradeGoesOnAsASkip) {
    Build({.checkers = 2, .requiredCheckers = 2});
    // Clearing `required` stands for a purchase. The first report still finds checkers[1] missing
    // and changes nothing; the second finds none missing and opens the panel without OnStoreSkip.
    checkers[0]->required = false;
    ctrl->CheckStoreUpdateComplete();
    EXPECT_FALSE(Shown(instructionPanel));
    EXPECT_EQ(checkers[1]->skips, 0);
    checkers[1]->required = false;
    ctrl->CheckStoreUpdateComplete();
    EXPECT_TRUE(Shown(instructionPanel));
    EXPECT_FALSE(Shown(storeSkipBtn));
    for (auto* c : checkers) EXPECT_EQ(c->skips, 1);
}

TEST_F(InstructionPanel, PlayHidesThePanelAndTheInstructionsStayClosed) {
    Build({.checkers = 1});
    Play();
    Step(1);
    EXPECT_FALSE(Shown(instructionPanel));
    // Before play, a report with nothing required opens the panel. Once play has begun it must
    // not, and the checker keeps the one skip it got at the build.
    ctrl->CheckStoreUpdateComplete();  // a late upgrade report during play
    Step(1);
    EXPECT_FALSE(Shown(instructionPanel));
    EXPECT_EQ(checkers[0]->skips, 1);
}

TEST_F(InstructionPanel, CountsTheStartAndClearsTheRunFlags) {
    restorent = 2;
    level = 7;
    data.playerData.stats.levelStart = 4;
    game::GameManager::Instance()->isGameComplete = true;
    // The same restaurant and level as above, as after a restart; the build has to clear
    // isRestart.
    game::GameManager::Instance()->restartData = {true, 2, 7};
    Build();
    // 4 + 1, written at the build, before play begins.
    EXPECT_EQ(Saved().playerData.stats.levelStart, 5);
    EXPECT_FALSE(game::GameManager::Instance()->isGameComplete);
    EXPECT_FALSE(game::GameManager::Instance()->restartData.isRestart);
    EXPECT_EQ(world.appEvents->events(), std::vector<std::string>{"Star_Restorent2_Level7"});
    EXPECT_EQ(world.service->events(), std::vector<std::string>{"Star_Restorent2_Level7"});
    EXPECT_TRUE(audio().IsClipPlaying("bg2"));
    EXPECT_EQ(audio().PlayCount("bg2"), 1);
}

TEST_F(InstructionPanel, ASecondControllerRemovesItself) {
    data.playerData.stats.levelStart = 0;
    Build({.controllers = 2});
    EXPECT_EQ(game::EprisodeManager::Instance(), controllers[0]);
    // The second controller must leave before it counts, or one level would be saved as two
    // starts.
    EXPECT_EQ(Saved().playerData.stats.levelStart, 1);
    EXPECT_EQ(engine::FindObjectsOfType<game::EprisodeManager>().size(), 1u);
}

}  // namespace
}  // namespace level_test
