// The buttons after a level: next (with the rating prompt after some levels), restart, the two
// rating panels with their reward, and the feedback mail's address.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameConstants.h"
#include "data/GameManager.h"
#include "engine/Scene.h"
#include "level/EprisodeManager.h"
#include "level/LevelSceneFixture.h"
#include "platform/AppInfo.h"
#include "platform/BuildSettings.h"
#include "platform/PlayerPrefs.h"
#include "platform/Storage.h"

namespace level_test {
namespace {

using game::EprisodeManager;

// Ends a level and presses its way out: next, restart, menu and the two rating panels.
// WinAndShowButtons brings a won level to its buttons, the tests tap by node path and step until
// MapScene is active, and the results are read from the app events, the preferences, the saved
// gems and the list of opened addresses. The loops over several cases call TearDown and SetUp
// themselves, so each case gets a fresh game, and they set the level and the data before the
// build. The last tests check the escaping and the feedback mail without a tap.
class WinButtons : public LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        // Opens 60 levels in each restaurant, so the tests can choose levels such as 14 or 17
        // freely.
        for (auto& rest : data.restorent) rest.unlockLevels = 60;
    }
    void WinAndShowButtons() {
        Build();
        Play();
        ctrl->OnLevelCheck(true, false, "");
        FinishEnd();
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(Shown("winPanel/content/buttons"));
        // Drops the events of the level and its end, so a test sees just those of the buttons.
        world.appEvents->Clear();
    }
    bool OnMap() const { return engine::SceneManager::GetActiveScene()->name() == "MapScene"; }
    void StepUntilMap() {
        // The limit of 40 frames keeps a missing map from hanging the test; the callers check
        // OnMap afterwards and report it.
        for (int i = 0; i < 40 && !OnMap(); ++i) Step(kFrame);
    }
};

TEST_F(WinButtons, TheRatingPromptFollowsEverySeventhLevelFromTheThird) {
    for (int l = 1; l <= 60; ++l) {
        // The levels are written out instead of computed, so the test does not repeat the rule it
        // checks: 3 and then every seventh, up to 3 + 8 * 7 = 59.
        const bool rating =
            l == 3 || l == 10 || l == 17 || l == 24 || l == 31 || l == 38 || l == 45 || l == 52 || l == 59;
        EXPECT_EQ(EprisodeManager::IsRatingLevel(l), rating) << l;
    }
}

TEST_F(WinButtons, NextGoesToTheMapOrOpensTheRatingPrompt) {
    struct Case {
        int level;
        bool prompt;
    };
    for (const Case c : {Case{10, true}, Case{11, false}, Case{3, true}}) {
        SCOPED_TRACE(c.level);
        // gtest has already run SetUp once and will run TearDown at the end, so this order keeps
        // the calls paired.
        TearDown();
        SetUp();
        level = c.level;
        WinAndShowButtons();
        audio().ClearRecords();
        ASSERT_TRUE(Tap("winPanel/content/buttons/nextBtn"));
        EXPECT_EQ(audio().PlayCount("buttonClick"), 1);
        if (!c.prompt) {
            StepUntilMap();
            EXPECT_TRUE(OnMap());
            // Level 11 gets no prompt, so the count of prompts shown must not move.
            EXPECT_EQ(platform::PlayerPrefs::GetInt(game::GameConstants::rateUsCount), 0);
            continue;
        }
        // The win panel goes, and a second later the prompt comes.
        Tap("winPanel/content/buttons/nextBtn");  // the panel is still shrinking under the finger
        // The two checks stand on either side of the prompt's delay: at 0.75 seconds the win panel
        // is gone and nothing has replaced it, at 1.125 the prompt is there.
        Step(0.75f);
        EXPECT_FALSE(Shown("winPanel"));
        EXPECT_FALSE(Shown("RateUsPanel"));
        Step(0.375f);
        EXPECT_TRUE(Shown("RateUsPanel"));
        EXPECT_FALSE(OnMap());
        EXPECT_EQ(platform::PlayerPrefs::GetInt(game::GameConstants::rateUsCount), 1);
        // The event ends in the count before this prompt, 0, while the preference already holds 1.
        // A single event also shows that the second tap did not open the prompt twice.
        EXPECT_EQ(world.appEvents->events(), std::vector<std::string>{"RateUsDailoug1eShow0"});
    }
}

TEST_F(WinButtons, EveryWayOutOfTheRatingPanels) {
    struct Case {
        const char* name;
        std::vector<std::string> taps;  // after the first panel is up
        std::vector<std::string> events;
        bool mailed, rated;
    };
    const Case cases[] = {
        {"not now on the first", {"RateUsPanel/content/notNowBtn"}, {"ClickOnRateUs1Btn2"}, false, false},
        {"feedback", {"RateUsPanel/content/feedBackBtn"}, {"ClickOnRateUsFeedBackBtn2"}, true, false},
        {"like, then not now",
         {"RateUsPanel/content/likeBtn", "RateUsPanel2/content/notNowBtn"},
         {"RateUsDailouge2Show2", "ClickOnRateUs2Btn2"},
         false,
         false},
        {"like, then rate",
         {"RateUsPanel/content/likeBtn", "RateUsPanel2/content/rateUsBtn"},
         {"RateUsDailouge2Show2", "ClickOnRateUsRateBtn2"},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        level = 17;
        data.playerData.stats.currentJems = 10;
        data.playerData.stats.TotalJems = 30;
        platform::PlayerPrefs::SetInt(game::GameConstants::rateUsCount, 2);  // shown twice before
        WinAndShowButtons();
        Tap("winPanel/content/buttons/nextBtn");
        // Longer than the 1.125 seconds by which the prompt is known to be up, so the next tap
        // finds it.
        Step(1.25f);
        // Removes the event of the first panel's showing; the rows list only what the taps cause.
        world.appEvents->Clear();
        for (const std::string& tap : c.taps) {
            ASSERT_TRUE(Tap(tap)) << tap;
            Step(1.25f);
        }
        StepUntilMap();
        EXPECT_TRUE(OnMap());
        EXPECT_EQ(world.appEvents->events(), c.events);
        EXPECT_EQ(platform::PlayerPrefs::GetInt(game::GameConstants::rateUsCount), 3);
        // Built as a list so that the comparison also fails on an address opened twice or in a row
        // that should open none.
        std::vector<std::string> want;
        if (c.mailed) want.push_back(EprisodeManager::FeedbackMailAddress());
        if (c.rated) want.push_back(platform::BuildSettings::Get().storeRatingAddress);
        EXPECT_EQ(opened, want);
        const game::Stats stats = Saved().playerData.stats;
        // Rating pays 5 gems into both balances, 10 to 15 and 30 to 35; the other ways out leave
        // them alone.
        EXPECT_EQ(stats.currentJems, c.rated ? 15 : 10);
        EXPECT_EQ(stats.TotalJems, c.rated ? 35 : 30);
    }
}

TEST_F(WinButtons, TheRateRewardComesWithEveryPress) {
    data.playerData.stats.currentJems = 0;
    Build();
    // Nothing remembers an earlier reward: two calls pay 5 each, so the balance goes from 0 to 10.
    ctrl->GiveRateReward();
    ctrl->GiveRateReward();
    EXPECT_EQ(Saved().playerData.stats.currentJems, 10);
    EXPECT_EQ(Saved().playerData.stats.TotalJems, 10);
}

TEST_F(WinButtons, RestartFromTheWinAndTheFailPanel) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win);
        TearDown();
        SetUp();
        restorent = 2;
        level = 14;
        Build();
        Play();
        // The level check below gets the same arguments in both rounds; an angry customer alone
        // turns the served level into a fail.
        ctrl->isCustmerAngery = !win;
        ctrl->OnLevelCheck(true, false, "");
        FinishEnd();
        audio().ClearRecords();
        ASSERT_TRUE(Tap(win ? "winPanel/content/buttons/restartBtn" : "failPanel/content/restartBtn"));
        EXPECT_EQ(audio().PlayCount("buttonClick"), 1);
        // Restart does not rebuild the level here: it leaves the restaurant and level in the
        // GameManager and goes to the map, so both halves are checked.
        const game::RestartData& restart = game::GameManager::Instance()->restartData;
        EXPECT_TRUE(restart.isRestart);
        EXPECT_EQ(restart.restorentNo, 2);
        EXPECT_EQ(restart.LevelNo, 14);
        StepUntilMap();
        EXPECT_TRUE(OnMap());
    }
}

TEST_F(WinButtons, TheFailPanelsMenuGoesToTheMap) {
    Build();
    Play();
    ctrl->OnLevelCheck(false, true, "");
    FinishEnd();
    ASSERT_TRUE(Tap("failPanel/content/menuBtn"));
    StepUntilMap();
    EXPECT_TRUE(OnMap());
    // The menu button takes the same road to the map, and this flag is what tells it from a
    // restart.
    EXPECT_FALSE(game::GameManager::Instance()->restartData.isRestart);
}

TEST_F(WinButtons, EscapingForAnAddress) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Letters, digits, dot, underscore, hyphen and star stay as they are, and other characters
    // become a percent sign and two capital hex digits per byte. An accented letter of two UTF-8
    // bytes therefore gives two such groups, and a blank gives %20, not a plus.
    const Case cases[] = {
        {"", ""},
        {"Feedback :", "Feedback%20%3A"},
        {"a b  c", "a%20b%20%20c"},
        {"1+1=2", "1%2B1%3D2"},  // a plus of the text is not a blank
        {"x&y?z#w%", "x%26y%3Fz%23w%25"},
        {"com.sizzlora_game-1*", "com.sizzlora_game-1*"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"line\nbreak", "line%0Abreak"},
    };
    for (const Case& c : cases) EXPECT_EQ(EprisodeManager::MyEscapeURL(c.in), c.out) << c.in;
}

TEST_F(WinButtons, TheFeedbackMailsAddress) {
    struct Case {
        const char* supportEmail;
        const char* recipient;  // as it stands in the address
    };
    const Case cases[] = {
        {"support@sizzlora.example", "support@sizzlora.example"},
        {"help+games@sizzlora.example", "help+games@sizzlora.example"},
        // A configured value must not end the address early or add headers of its own.
        {"a@b.example?bcc=c@d.example", "a@b.example%3Fbcc%3Dc@d.example"},
        {"a b@c.example&body=x", "a%20b@c.example%26body%3Dx"},
        {"x@y.example#frag%", "x@y.example%23frag%25"},
    };
    const std::string version(platform::AppInfo::Version());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.supportEmail);
        platform::Storage::Write(platform::BuildSettings::kOverrideFileName,
                                 std::string(R"({"supportEmail": ")") + c.supportEmail +
                                     R"(", "storePlatformName": "Linux Store"})");
        // The settings are held in memory, so the file just written counts only after a reload.
        platform::BuildSettings::Reload();
        // The parts of the subject are joined by bars, escaped as %7C. The recipient follows a
        // milder rule than MyEscapeURL: its at sign and plus stay readable, as the second row
        // shows.
        const std::string want = std::string("mailto:") + c.recipient +
                                 "?subject=Feedback%20%3ASizzlora%7Ccom.sizzlora.game%7C" +
                                 EprisodeManager::MyEscapeURL(version) + "%7CLinux%20Store&body=";
        EXPECT_EQ(EprisodeManager::FeedbackMailAddress(), want);
        // The cases share one fixture, so the list is emptied to hold just this case's address.
        opened.clear();
        Build();
        ctrl->SendMail();
        EXPECT_EQ(opened, std::vector<std::string>{want});
    }
}

}  // namespace
}  // namespace level_test
