// The profile on a small scene with the real store: badges, a stage collected once, the last stage.
#include <gtest/gtest.h>

#include "data/GameDataManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/PlayerPrefs.h"
#include "rewards/SetProfileValues.h"
#include "scenes/BootScene.h"
#include "support/GameDataKit.h"
#include "support/HeadlessTest.h"
#include "support/Stepping.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Each test first writes its data with Save and then calls Open, which builds the page over that
// data. Until Open has run, profile is null and the row helpers must not be used; afterwards the
// node in the scene owns the component.
class Profile : public testutil::HeadlessTest {
protected:
    Profile() : HeadlessTest({.tag = "profile", .quietLog = true, .memoryAnalytics = true}) {}
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::SceneManager::Register("Boot", [](engine::Scene& s) { game::BootScene::Build(s); });
        engine::SceneManager::LoadScene("Boot");
    }
    // Thirteen achievements: row 0 counts customers served with targets 10, 50, 100.
    void Save(int served, std::vector<int> waiting = {}) {
        // The order of the writes matters. Every row first gets a target of 1000, which the
        // cleared stats do not reach, then row 0 gets its three stages, and the rows in waiting
        // get a target of 0, which a count of zero already meets. The served count is set after
        // the stats are cleared, or it would be lost.
        game::GameDataManager::Instance()->Change([&](game::GameData& d) {
            d.playerData.achievements.assign(13, game::Achievement{});
            for (auto& a : d.playerData.achievements) a.stage_targets = {{1000, 1}};
            d.playerData.achievements[0].stage_targets = {{10, 2}, {50, 3}, {100, 4}};
            for (int i : waiting) d.playerData.achievements[i].stage_targets = {{0, 1}};
            d.playerData.stats = {};
            d.playerData.stats.custmersServed = served;
        });
    }
    void Open() {
        engine::SceneManager::Register("Map", [this](engine::Scene& s) {
            engine::Node* n = s.root()->CreateChild("profile");
            profile = n->AddComponent<game::SetProfileValues>();
            for (int i = 0; i < 13; ++i) {
                game::AchievementRowUi ui;
                ui.row = n->CreateChild("row" + std::to_string(i));
                // Holds ui by reference and hangs each part under ui.row, so the row must be
                // created before the first call.
                auto part = [&ui](const char* name) { return ui.row->CreateChild(name); };
                ui.title = part("title")->AddComponent<engine::Text>();
                ui.picture = part("picture")->AddComponent<engine::Image>();
                ui.decoration = part("decoration");
                ui.reward = part("reward")->AddComponent<engine::Text>();
                ui.gemStart = part("gemStart");
                ui.bar = part("bar");
                // The fill and the label sit under the bar, so hiding the bar node hides them too.
                ui.fill = ui.bar->CreateChild("fill")->AddComponent<engine::Image>();
                ui.barLabel = ui.bar->CreateChild("label")->AddComponent<engine::Text>();
                ui.collect = part("collectBtn");
                ui.collect->AddComponent<engine::Button>();
                ui.done = part("done");
                // Stores a copy, so it comes last, when all the pointers are filled in.
                profile->achievements.push_back(ui);
            }
            profile->trophyImage = {"trophy", {10, 10}};
            // The text sits inside a badge node because it is the text's parent that is shown or
            // hidden with the count.
            profile->notificationText =
                n->CreateChild("badge")->CreateChild("t")->AddComponent<engine::Text>();
            profile->notificationInDialogueText =
                n->CreateChild("tab")->CreateChild("badge")->CreateChild("t")->AddComponent<engine::Text>();
            profile->diamondText = n->CreateChild("gems")->AddComponent<engine::Text>();
        });
        engine::SceneManager::LoadScene("Map");
        // Gives the page time to start and fill its rows before a test looks at them.
        testutil::StepSeconds(0.6f, kFrame);
    }
    const game::AchievementRowUi& Row(int r) { return profile->achievements[r]; }
    std::string BarText(int r) { return Row(r).barLabel->text; }
    // Reads the saved data rather than a label, so a reward counts only once it has reached the
    // store.
    int Gems() { return testutil::SavedGameData().playerData.stats.currentJems; }
    game::SetProfileValues* profile = nullptr;
};

TEST_F(Profile, StagesTenFiftyHundredCollectOnceEach) {
    // 60 customers pass the targets 10 and 50 but not 100, so two stages are due, one after the
    // other, and the badge counts the row once.
    Save(60);
    Open();
    EXPECT_TRUE(Row(0).collect->activeSelf());
    EXPECT_EQ(BarText(0), "10 / 10");
    EXPECT_EQ(profile->notificationText->text, "1");
    profile->btnCollectReward(0);
    profile->btnCollectReward(0);  // the second tap within the wait is refused
    testutil::StepSeconds(0.5f, kFrame);
    // Half a second later the wait still holds. Had this tap or the second one paid, the gems
    // below would be 5, not 2.
    profile->btnCollectReward(0);
    testutil::StepSeconds(0.7f, kFrame);
    EXPECT_EQ(Gems(), 2);
    EXPECT_TRUE(Row(0).collect->activeSelf()) << "stage 1 waits at once";
    profile->btnCollectReward(0);
    testutil::StepSeconds(1.2f, kFrame);
    // 2 for the first stage and 3 for the second.
    EXPECT_EQ(Gems(), 5);
    EXPECT_FALSE(Row(0).collect->activeSelf());
    EXPECT_EQ(BarText(0), "60 / 100");
    EXPECT_EQ(Row(0).title->text, "Serve 100 customers");
    EXPECT_FALSE(profile->notificationText->node()->parent()->activeSelf());
    // Four taps were made in all, but the counter moves only with the two stages paid.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("AchievementCollectCounter"), 2);
}

TEST_F(Profile, ThreeWaitingCountThreeOnBothBadgesAndSendThreeEvents) {
    Save(0, {3, 7, 12});
    Open();
    EXPECT_EQ(profile->notificationText->text, "3");
    EXPECT_EQ(profile->notificationInDialogueText->text, "3");
    EXPECT_TRUE(profile->notificationText->node()->parent()->activeSelf());
    int complete = 0;
    // The events are counted before anything is collected, so it is the waiting rows that send
    // them, one for each of 3, 7 and 12.
    for (auto& e : world.service->events())
        if (e.find("_Complete") != std::string::npos) ++complete;
    EXPECT_EQ(complete, 3);
    EXPECT_TRUE(profile->isInTutorial());
    profile->btnCollectReward(3);
    // Checked before any time is stepped: the tap itself ends the tutorial state, not the payout
    // that follows.
    EXPECT_FALSE(profile->isInTutorial());
    testutil::StepSeconds(1.2f, kFrame);
    EXPECT_EQ(Gems(), 1);
    EXPECT_TRUE(Row(3).done->activeSelf()) << "the only stage completes";
    EXPECT_FALSE(Row(3).bar->activeSelf());
    EXPECT_EQ(Row(3).picture->sprite.name, "trophy");
    // Rows 7 and 12 still wait.
    EXPECT_EQ(profile->notificationText->text, "2");
}

TEST_F(Profile, AShortListHidesTheMissingRows) {
    Save(0);
    // Cut after Save, which always writes thirteen, and before Open, so the page meets four
    // achievements with thirteen rows in the scene. Row 3 is the last with data and row 4 the
    // first without.
    game::GameDataManager::Instance()->Change([](game::GameData& d) { d.playerData.achievements.resize(4); });
    Open();
    EXPECT_TRUE(Row(3).row->activeSelf());
    EXPECT_FALSE(Row(4).row->activeSelf());
}

}  // namespace
