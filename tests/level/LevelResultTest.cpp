// Judging a level at its end: win or fail by every road, stars, the panels, and what goes into the
// save (coins, stars, the next level, supplies, the fail counter, the leaderboard score).
#include <gtest/gtest.h>

#include <climits>

#include "data/GameConstants.h"
#include "data/GameManager.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level/EprisodeManager.h"
#include "level/LevelSceneFixture.h"
#include "service/TipScript.h"
#include "upgrades/CheckUpdate.h"

namespace level_test {
namespace {

using game::LevelExtaraMission;

class LevelResult : public LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        ShortLevel();
    }

    // Ends the level the way the spawner, a broken mission or a declined time-up offer does.
    void EndBy(bool allServed, bool missionFail) {
        // Neither flag set stands for time running out: the offer has to open and be declined
        // before the level is judged. The other two ways request the end directly. If both flags
        // are set, the broken mission decides.
        if (!allServed && !missionFail) {
            Step(7);  // the clock runs out and the offer opens
            // A failed ASSERT leaves only this helper, not the test that called it, so the checks
            // after EndBy still run.
            ASSERT_TRUE(ctrl->IsRewardedVideoPanelOpen());
            ctrl->OnRewardedVideoDialougeskip();
        } else {
            ctrl->OnLevelCheck(allServed, missionFail, "");
        }
    }

    int StarsShown() {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += Shown("winPanel/content/stars/star" + std::to_string(i)) ? 1 : 0;
        return n;
    }
};

TEST_F(LevelResult, EveryRoadOfTheJudgement) {
    struct Road {
        const char* name;
        LevelExtaraMission mission;
        bool allServed, missionFail, angry, burned;
        int coins;
        bool win;
        int stars;
        // The win panel's line under the stars (null at three) or the start of the fail panel's reason.
        const char* line;
    };
    // A win gives one star, serving everyone a second, and no burn with no angry customer a third:
    // time up with 100 coins and a burn makes 1, the same without the burn 2. With no mission,
    // serving everyone without anger wins even with 0 coins; otherwise the coins must reach 100,
    // so 99 fails. Under serveAllCustomer coins do not help, and a broken mission loses whatever
    // else went well.
    const Road roads[] = {
        {"all served, happy, nothing burned, few coins", LevelExtaraMission::none, true, false, false, false,
         10, true, 3, nullptr},
        {"all served, one angry, coins short", LevelExtaraMission::none, true, false, true, false, 50, false,
         0, "Coins 50 of 100"},
        {"all served, one angry, coins reach the target", LevelExtaraMission::none, true, false, true, false,
         100, true, 2, "More stars: no burnt food, no angry customer"},
        {"all served, happy, a burn", LevelExtaraMission::none, true, false, false, true, 0, true, 2,
         "More stars: no burnt food, no angry customer"},
        {"time up, coins reach the target, a burn", LevelExtaraMission::none, false, false, false, true, 100,
         true, 1, "More stars: serve every customer; no burnt food, no angry customer"},
        {"time up, coins reach the target, no burn", LevelExtaraMission::none, false, false, false, false,
         150, true, 2, "More stars: serve every customer"},
        {"time up, coins one short", LevelExtaraMission::none, false, false, false, false, 99, false, 0,
         "Coins 99 of 100"},
        {"broken mission, all served and rich", LevelExtaraMission::noItemBurn, true, true, false, false, 500,
         false, 0, "Mission failed: "},
        {"serve all: rich but one angry", LevelExtaraMission::serveAllCustomer, true, false, true, false, 500,
         false, 0, "Mission failed: "},
        {"serve all: time up and rich", LevelExtaraMission::serveAllCustomer, false, false, false, false, 500,
         false, 0, "Mission failed: "},
        {"serve all: everyone happy, no coins", LevelExtaraMission::serveAllCustomer, true, false, false,
         false, 0, true, 3, nullptr},
        {"special customer: judged as no mission", LevelExtaraMission::specialCusomerServe, false, false,
         false, false, 100, true, 2, "More stars: serve every customer"},
    };
    for (const Road& r : roads) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        Level().levelExtraMission = r.mission;
        Build();
        // Sounds from building the scene are dropped here, so the counts checked below cover only
        // the play and its end.
        audio().ClearRecords();
        Play();
        ctrl->isCustmerAngery = r.angry;
        ctrl->isItemBurn = r.burned;
        ctrl->EarnCoins(r.coins);
        EndBy(r.allServed, r.missionFail);
        FinishEnd();
        EXPECT_EQ(Shown("winPanel"), r.win);
        EXPECT_EQ(Shown("failPanel"), !r.win);
        EXPECT_EQ(ctrl->EarnedStars(), r.stars);
        EXPECT_EQ(StarsShown(), r.stars);
        // What was missing: the stars not earned, or what fell short.
        if (r.win) {
            EXPECT_EQ(Shown("winPanel/content/missingStarsText"), r.line != nullptr);
            if (r.line) {
                EXPECT_EQ(TextOf("winPanel/content/missingStarsText"), r.line);
            }
            for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown("winPanel/content/stars/slot" + std::to_string(i)));
        } else {
            // Only the start is compared, since the reason after "Mission failed: " is not spelled
            // out in the table. The win line above must match in full.
            EXPECT_EQ(TextOf("failPanel/content/failReasonText").rfind(r.line, 0), 0u)
                << TextOf("failPanel/content/failReasonText");
        }
        EXPECT_EQ(Saved().restorent[0].eprisode[0].eprisodeStars, r.stars);
        EXPECT_EQ(engine::Time::timeScale, 1);
        EXPECT_EQ(audio().PlayCount(r.win ? "win" : "fail"), 1);
        EXPECT_EQ(audio().PlayCount(r.win ? "fail" : "win"), 0);
        const std::string event = std::string(r.win ? "Complete" : "Fail") + "_Restorent1_Level1";
        EXPECT_EQ(world.appEvents->events().back(), event);
        // A win offers to double the coins; after a fail no rewarded video is on offer.
        EXPECT_EQ(ctrl->CurrentRewardedVideoType(),
                  r.win ? game::RewardedVideoType::DoubleCoins : game::RewardedVideoType::none);
    }
}

TEST_F(LevelResult, PanelsComeAfterTheEndsWaits) {
    struct Case {
        bool win;
        float panelAt;  // seconds after the end request
    };
    for (const Case c : {Case{false, 2.1f}, Case{true, 3.1f}}) {
        SCOPED_TRACE(c.win);
        TearDown();
        SetUp();
        Build();
        Play();
        // An angry customer with no coins earned is the simplest fail: serving everyone is no
        // longer enough, and the target is out of reach.
        ctrl->isCustmerAngery = !c.win;
        ctrl->OnLevelCheck(true, false, "");
        EXPECT_TRUE(game::GameManager::Instance()->isGameComplete);
        const char* panel = c.win ? "winPanel" : "failPanel";
        // The panel is looked for 0.2 s before its time and again 0.05 s after it: at 1.9 s and
        // 2.15 s for a fail, at 2.9 s and 3.15 s for a win.
        Step(c.panelAt - 0.2f);
        EXPECT_FALSE(Shown(panel));
        // Nothing is saved before the panel opens.
        EXPECT_EQ(Saved().playerData.stats.levelFailed, 0);
        Step(0.25f);
        EXPECT_TRUE(Shown(panel));
        EXPECT_EQ(Saved().playerData.stats.levelFailed, c.win ? 0 : 1);
        if (!c.win) continue;
        // The coin box comes 0.2 s after the panel, the buttons 2.5 s after the count starts.
        EXPECT_FALSE(Shown("winPanel/content/coinBox"));
        // This reaches 3.4 s, just past the coin box's time of 3.1 + 0.2 = 3.3 s.
        Step(0.25f);
        EXPECT_TRUE(Shown("winPanel/content/coinBox"));
        EXPECT_TRUE(Shown("winPanel/content/confinitePartical"));
        // The buttons are due at 3.3 + 2.5 = 5.8 s. This step stops at 5.775 s, with them still
        // hidden, and the next goes to 6.025 s.
        Step(2.375f);
        EXPECT_FALSE(Shown("winPanel/content/buttons"));
        Step(0.25f);
        EXPECT_TRUE(Shown("winPanel/content/buttons"));
        EXPECT_GE(audio().PlayCount("coinsAddSound"), 1);
    }
}

TEST_F(LevelResult, WhatTheSaveGets) {
    struct Case {
        const char* name;
        int level, unlockLevels;
        int starsBefore;
        bool win;
        bool allServed;  // with the win: 3 stars, else 1 (time up with a burn)
        // expected
        int starsAfter, totalStarsAdded, unlockLevelsAfter, suppliesAdded, failsAdded;
        bool nextOpens;
    };
    // Only an improvement adds to the total: a replay going from 1 star to 3 adds 2, and one
    // earning 1 where 3 were saved adds nothing. Winning the newest level raises unlockLevels by
    // one and gives no supplies. A replay, or the last level 60, which has no next one to open,
    // gives 5 supplies instead.
    const Case cases[] = {
        {"the newest level won opens the next", 1, 1, 0, true, true, 3, 3, 2, 0, 0, true},
        {"a replayed level won adds supplies", 1, 4, 1, true, true, 3, 2, 4, 5, 0, false},
        {"stars never go down", 2, 4, 3, true, false, 3, 0, 4, 5, 0, false},
        {"the last level won adds supplies every time", 60, 60, 2, true, false, 2, 0, 60, 5, 0, false},
        {"the newest level failed", 3, 3, 0, false, false, 0, 0, 3, 0, 1, false},
        {"a replayed level failed", 1, 5, 2, false, false, 2, 0, 5, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The level is chosen first, because Level() below has to write to this case's level and
        // not to the default one.
        level = c.level;
        data.restorent[0].unlockLevels = c.unlockLevels;
        Level().eprisodeTime = 5;
        Level().eprisodeStars = c.starsBefore;
        // A leftover from an earlier play: the result must replace it with 120 or 30, neither
        // adding to it nor keeping the higher number.
        Level().eprisodeEarnedCoins = 999;
        data.playerData.stats = {};
        data.playerData.stats.currentCoins = 300;
        data.playerData.stats.TotalCoins = 1000;
        data.playerData.stats.totalStars = 10;
        data.playerData.stats.currentSupplies = 40;
        data.playerData.stats.levelFailed = 2;
        Build();
        Play();
        ctrl->isCustmerAngery = !c.win;
        // A win without allServed ends by time-up with a burn, which leaves 1 star. A fail has 30
        // coins, short of the target, so it loses when the time is up.
        ctrl->isItemBurn = !c.allServed;
        ctrl->EarnCoins(c.win ? 120 : 30);
        EndBy(c.win && c.allServed, false);
        FinishEnd();
        const game::GameData saved = Saved();
        const game::Resturant& rest = saved.restorent[0];
        const game::Stats& stats = saved.playerData.stats;
        const int coins = c.win ? 120 : 30;
        EXPECT_EQ(rest.eprisode[c.level - 1].eprisodeEarnedCoins, coins);
        EXPECT_EQ(stats.currentCoins, 300 + coins);
        EXPECT_EQ(stats.TotalCoins, 1000 + coins);
        EXPECT_EQ(rest.eprisode[c.level - 1].eprisodeStars, c.starsAfter);
        EXPECT_EQ(stats.totalStars, 10 + c.totalStarsAdded);
        EXPECT_EQ(rest.unlockLevels, c.unlockLevelsAfter);
        // Levels count from 1 and the list from 0, so index c.level is the next level. Level 60 is
        // skipped, as no next level is expected there.
        if (c.level < 60) {
            EXPECT_EQ(rest.eprisode[c.level].isUnlocked, c.nextOpens);
        }
        EXPECT_EQ(stats.currentSupplies, 40 + c.suppliesAdded);
        EXPECT_EQ(stats.levelFailed, 2 + c.failsAdded);
    }
}

TEST_F(LevelResult, TheScoreGoesToTheLeaderboardOnlyWhenSignedIn) {
    for (bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn);
        TearDown();
        SetUp();
        data.playerData.stats.TotalCoins = 900;
        data.playerData.stats.inAppCoins = 250;
        games.signedIn = signedIn;
        Build();
        Play();
        ctrl->EarnCoins(40);
        ctrl->OnLevelCheck(true, false, "");
        FinishEnd();
        if (signedIn) {
            ASSERT_EQ(games.reports.size(), 1u);
            EXPECT_EQ(games.reports[0].leaderboardId, game::GameConstants::leaderBoardID());
            // The score is the total after this level, less inAppCoins: 900 + 40 - 250 = 690.
            EXPECT_EQ(games.reports[0].score, 900 + 40 - 250);
        } else {
            EXPECT_TRUE(games.reports.empty());
            EXPECT_EQ(games.signInRequests, 0);  // no sign-in is asked for at a level's end
        }
    }
}

// A table of the scene: its tip shows `amount`, waiting to be tapped.
game::TipScript* TipOnTable(engine::Node* root, int amount) {
    engine::Node* n = root->CreateChild("tip");
    auto* tip = n->AddComponent<game::TipScript>();
    // The context is looked up in the scene, so this helper can only be used after Build.
    tip->context = engine::FindObjectOfType<game::LevelContext>();
    engine::Node* button = n->CreateChild("button");
    button->AddComponent<engine::Button>();
    tip->tipImage = button->CreateChild("tipImage")->AddComponent<engine::Image>();
    tip->SetTipImage(amount, 0);
    return tip;
}

TEST_F(LevelResult, TipsLeftOnTheTablesCountForTheResult) {
    Build();
    Play();
    game::TipScript* tip = TipOnTable(canvas, 60);
    // With an angry customer the coins have to reach the target. The 50 earned fall short, and
    // only the tip of 60 left on the table lifts them to 110, so the win proves the tip was
    // counted before judging.
    ctrl->EarnCoins(50);
    ctrl->isCustmerAngery = true;
    ctrl->OnLevelCheck(true, false, "");
    Step(1.125f);
    EXPECT_FALSE(tip->isShowing());
    EXPECT_EQ(ctrl->EprisodeEarnedCoins(), 110);
    FinishEnd();
    EXPECT_TRUE(Shown("winPanel"));
    EXPECT_EQ(Saved().playerData.stats.currentCoins, data.playerData.stats.currentCoins + 110);
}

TEST_F(LevelResult, WhatHappensAfterTheEndBeganDoesNotChangeTheResult) {
    // With this mission a burn would lose the level, so the late burn below is a real threat to
    // the result.
    Level().levelExtraMission = LevelExtaraMission::noItemBurn;
    Build();
    Play();
    ctrl->OnLevelCheck(true, false, "");
    Step(0.5f);
    // A stove burns and a customer gives up while the level closes.
    ctrl->isItemBurn = true;
    ctrl->ItemBurn();
    ctrl->isCustmerAngery = true;
    // A second end request, this time for a broken mission, arrives while the first is still
    // running. It is counted as late and dropped: no second ending starts, no offer opens, and no
    // fail reaches the save.
    ctrl->OnLevelCheck(false, true, "");
    EXPECT_FALSE(ctrl->IsRewardedVideoPanelOpen());
    FinishEnd();
    EXPECT_TRUE(Shown("winPanel"));
    // Still three stars, although both flags are now true: they were judged as they stood when the
    // end began.
    EXPECT_EQ(ctrl->EarnedStars(), 3);
    EXPECT_EQ(ctrl->EndSequenceStarts(), 1);
    EXPECT_EQ(ctrl->LateEndRequests(), 1);
    EXPECT_EQ(Saved().playerData.stats.levelFailed, 0);
}

TEST_F(LevelResult, TheNextItemLine) {
    struct Case {
        int restorent, level;
        const char* text;  // nullptr: the line is left alone
        int sprite;        // -1: no picture
    };
    // The next item is the first whose level lies above the current one, so level 5 shows 6 and
    // level 6 already shows 11. The number shown runs on across restorents, 60 levels each: in the
    // second, level 11 leads to 16 and reads 60 + 16 = 76; in the third, level 26 leads to 31 and
    // reads 120 + 31 = 151.
    const Case cases[] = {
        {1, 1, "Next Item Unlock On Level 6", 0},
        {1, 5, "Next Item Unlock On Level 6", 0},
        {1, 6, "Next Item Unlock On Level 11", 1},
        {1, 30, "Next Item Unlock On Level 31", 5},
        {1, 31, "No Item To Unlock", -1},
        {1, 60, "No Item To Unlock", -1},
        {2, 10, "Next Item Unlock On Level 71", 0},
        {2, 11, "Next Item Unlock On Level 76", 1},
        {2, 25, "Next Item Unlock On Level 86", 3},
        {2, 26, "No Item To Unlock", -1},
        {3, 1, "Next Item Unlock On Level 131", 0},
        {3, 26, "Next Item Unlock On Level 151", 4},
        {3, 31, "No Item To Unlock", -1},
        {4, 1, nullptr, -1},
        {5, 40, nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.restorent << "/" << c.level);
        TearDown();
        SetUp();
        restorent = c.restorent;
        level = c.level;
        // The same six items, unlocking at 6, 11, 16, 21, 26 and 31, go into whichever restorent
        // is tested. The expected lines still differ: the second and third begin at 11, and the
        // second ends at 26.
        for (int i = 0; i < 6; ++i) {
            game::FoodItems item;
            item.itemName = "food" + std::to_string(i);
            item.unlockOnLevel = 6 + 5 * i;
            data.restorent[c.restorent - 1].shop.foodItems.push_back(item);
        }
        Build();
        ctrl->SetLevelCompletePanel();
        EXPECT_EQ(TextOf("winPanel/content/nextUnlockItemText"), c.text ? c.text : "");
        engine::Node* picture = Canvas("winPanel/content/nextUnlockItemImage");
        // The panel is only filled in here, not opened by a level's end, so the picture's own flag
        // is read.
        EXPECT_EQ(picture->activeSelf(), c.sprite >= 0);
        if (c.sprite >= 0) {
            EXPECT_EQ(picture->GetComponent<engine::Image>()->sprite,
                      ctrl->UI.winPanelItems.nextUnlockItemsSprites[c.sprite]);
        }
        EXPECT_FALSE(Canvas("winPanel/content/UpdatedItemImage")->activeSelf());
    }
}

TEST_F(LevelResult, AnUpgradeBoughtForTheLevelShowsInsteadOfTheNextItem) {
    // An item is still to come at level 6, so without the upgrade the next-item line would have
    // something to show. The checks below expect that line empty and its picture hidden.
    data.restorent[0].shop.foodItems.push_back({"cheese", 0, 0, false, 6, false, {}, {}});
    Build();
    ctrl->context->upgradeBought = {true, {"item:stove", {96, 96}}, "STOVE"};
    Play();
    ctrl->OnLevelCheck(true, false, "");
    FinishEnd();
    ASSERT_TRUE(Shown("winPanel"));
    EXPECT_TRUE(Shown("winPanel/content/UpdatedItemImage"));
    EXPECT_EQ(Canvas("winPanel/content/UpdatedItemImage")->GetComponent<engine::Image>()->sprite.name,
              "item:stove");
    EXPECT_FALSE(Shown("winPanel/content/nextUnlockItemImage"));
    EXPECT_EQ(TextOf("winPanel/content/nextUnlockItemText"), "");
}

// A balance or a count already at the int limit stays there when a level adds to it, won or failed;
// it never wraps round to a negative number.
TEST_F(LevelResult, ALevelOnBalancesAtTheIntLimitLeavesThemThere) {
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "failed");
        TearDown();
        SetUp();
        game::Stats& s = data.playerData.stats;
        s.currentCoins = s.TotalCoins = s.levelStart = s.levelFailed = s.totalStars = INT_MAX;
        // One below the limit, so that even a small gift of supplies would overflow. Staying here
        // or stopping at INT_MAX both pass; a wrapped sum would be negative and fail the check.
        s.currentSupplies = INT_MAX - 1;
        Build();
        Play();
        // The failed pass has an angry customer and 30 coins, so it tries to raise levelFailed,
        // while the won pass tries to raise totalStars. Both add coins to the two balances.
        ctrl->isCustmerAngery = !win;
        ctrl->EarnCoins(win ? 120 : 30);
        ctrl->OnLevelCheck(true, false, "");
        FinishEnd();
        const game::Stats saved = Saved().playerData.stats;
        EXPECT_EQ(saved.currentCoins, INT_MAX);
        EXPECT_EQ(saved.TotalCoins, INT_MAX);
        EXPECT_EQ(saved.levelStart, INT_MAX);
        EXPECT_EQ(saved.levelFailed, INT_MAX);
        EXPECT_EQ(saved.totalStars, INT_MAX);
        EXPECT_GE(saved.currentSupplies, INT_MAX - 1);
    }
}

}  // namespace
}  // namespace level_test
