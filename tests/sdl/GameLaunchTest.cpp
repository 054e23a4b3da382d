/*
 * Boots the game headless on a scratch save and launches it from word lists such as play, play 1 2
 * or scene Showcase. GameLaunch::Start acts on the words once; AfterFrame then has to run after
 * each engine step, because that is where a play launch moves on from the map to a level. Results
 * are read back from the active scene, GameManager, the save and the event log.
 */
#include <gtest/gtest.h>

#include "app/Bootstrap.h"
#include "app/GameLaunch.h"
#include "backend/headless/HeadlessBackend.h"
#include "data/GameManager.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneDump.h"
#include "engine/ui/Text.h"
#include "level/EprisodeManager.h"
#include "map/GrouceryHandler.h"
#include "platform/Analytics.h"
#include "platform/FileAnalyticsSink.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "support/GameDataKit.h"
#include "support/TempDir.h"

namespace {

class GameLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEchoToStderr(false);
        dir = scratch / "save";
        app::BootOptions boot;
        boot.dataDir = dir;
        std::string error;
        ASSERT_TRUE(app::Bootstrap::Start(boot, backend, error)) << error;
    }
    void TearDown() override {
        // GameLaunch is used through static calls, so Reset clears what this launch left behind
        // before the next test boots the game.
        app::GameLaunch::Reset();
        app::Bootstrap::Shutdown();
        platform::Log::SetEchoToStderr(true);
    }
    std::string Active() { return engine::SceneManager::GetActiveScene()->name(); }
    // Frames as the window game runs them: the engine's step, then the launch's follow-up.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Engine::Get().Step(1.0f / 60);
            app::GameLaunch::AfterFrame();
        }
    }
    // Unlocks the first upTo levels of restaurant 1 in the save. It opens levels and never closes
    // one, so a later call with a higher number adds to an earlier one. upTo must not exceed the
    // number of levels.
    static void OpenLevels(int upTo) {
        testutil::ChangeSave([upTo](game::GameData& data) {
            auto& levels = data.restorent[0].eprisode;
            for (int i = 0; i < upTo; ++i) levels[static_cast<std::size_t>(i)].isUnlocked = true;
        });
    }

    static game::Stats Stats() { return testutil::SavedGameData().playerData.stats; }
    // How often the level-start event of restaurant 1's level reached the app-event log.
    static int StartEvents(int level) {
        // A log that cannot be read is taken as empty and counts 0 events.
        const std::string log =
            platform::Storage::Read(platform::FileAnalyticsSink::FileNameFor(platform::Analytics::kAppEvents))
                .value_or("");
        // The closing quote is part of the search text, so counting level 1 does not also count
        // level 10.
        const std::string event = "\"Star_Restorent1_Level" + std::to_string(level) + "\"";
        int n = 0;
        for (auto at = log.find(event); at != std::string::npos; at = log.find(event, at + 1)) ++n;
        return n;
    }

    engine::HeadlessBackend backend;
    testutil::TempDir scratch{"launch"};  // another build's run of the same test may be at work
    std::string dir;
};

struct RestartCase {
    const char* button;
    int openAfter;  // levels open when the button is pressed: a win has opened the next one
};

class GameLaunchRestart : public GameLaunchTest, public ::testing::WithParamInterface<RestartCase> {};

// RETRY on the fail panel and RESTART on the win panel play the same level again, started once.
TEST_P(GameLaunchRestart, TheLevelStartsOnceMore) {
    OpenLevels(3);
    std::string error;
    ASSERT_TRUE(app::GameLaunch::Start({"play"}, error)) << error;
    Frames(60);
    ASSERT_EQ(Active(), "Restourent1");
    // Read after the first start has been paid for, so the differences checked below belong to the
    // restart alone.
    const game::Stats before = Stats();
    // For RESTART this opens level 4 while level 3 is still being played. The restart has to stay
    // on 3 even though 4 is now the newest open level.
    OpenLevels(GetParam().openAfter);
    auto* level = engine::FindObjectOfType<game::EprisodeManager>();
    ASSERT_NE(level, nullptr);
    level->OnRestartEprisodeBtnPressed();
    Frames(120);
    EXPECT_EQ(Active(), "Restourent1");
    EXPECT_EQ(game::GameManager::Instance()->CurrentLevel, 3);
    const game::Stats after = Stats();
    EXPECT_EQ(after.currentSupplies, before.currentSupplies - 10);
    EXPECT_EQ(after.suppliesUse, before.suppliesUse + 10);
    EXPECT_EQ(after.levelStart, before.levelStart + 1);
    // The log covers the whole test, unlike the before and after figures, so the first start
    // counts as well: 1 + 1 = 2.
    EXPECT_EQ(StartEvents(3), 2) << "the first start and the restart";
    EXPECT_EQ(StartEvents(4), 0);
}

INSTANTIATE_TEST_SUITE_P(Panels, GameLaunchRestart,
                         ::testing::Values(RestartCase{"RETRY", 3}, RestartCase{"RESTART", 4}),
                         [](const auto& info) { return std::string(info.param.button); });

// Out of supplies the game opens on the map with its out-of-supplies panel instead of refusing to start.
TEST_F(GameLaunchTest, TooFewSuppliesOpenTheMapOnItsSuppliesPanel) {
    testutil::ChangeSave([](game::GameData& data) { data.playerData.stats.currentSupplies = 5; });
    game::GrouceryHandler::SetLastTime();  // none come back while the test runs
    for (const std::vector<std::string>& launch :
         std::vector<std::vector<std::string>>{{"play"}, {"play", "1", "1"}}) {
        // The map is loaded afresh for each launch, so the second one cannot pass on a panel the
        // first one left open.
        engine::SceneManager::LoadScene("MapScene");
        std::string error;
        // Start returns true here and still fills error: the launch went through, and the text
        // tells why it ended on the map.
        EXPECT_TRUE(app::GameLaunch::Start(launch, error)) << error;
        EXPECT_EQ(error, "Not enough supplies: a level takes 10, you have 5");
        Frames(30);
        EXPECT_EQ(Active(), "MapScene");
        engine::Node* panel = engine::FindNodeByPath("MapScene/Canvas/supplyFinishPanle");
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->activeInHierarchy());
        // A level that did not start costs nothing, so the 5 supplies are still there after both
        // launches.
        EXPECT_EQ(Stats().currentSupplies, 5);
    }
}

TEST_F(GameLaunchTest, PlayOpensTheNewestLevelAndComesBackToItAfterTheMap) {
    OpenLevels(3);
    EXPECT_EQ(app::GameLaunch::NewestOpenLevel(1), 3);
    std::string error;
    ASSERT_TRUE(app::GameLaunch::Start({"play"}, error)) << error;
    Frames(60);
    EXPECT_EQ(Active(), "Restourent1");
    EXPECT_EQ(game::GameManager::Instance()->CurrentLevel, 3);

    OpenLevels(4);  // the level was won: the next one is open
    // Nothing here asks for a level: the AfterFrame calls inside Frames have to see the map and
    // start the newest open level, now 4 instead of 3.
    engine::SceneManager::LoadScene("MapScene");
    Frames(60);
    EXPECT_EQ(Active(), "Restourent1");
    EXPECT_EQ(game::GameManager::Instance()->CurrentLevel, 4);
}

TEST_F(GameLaunchTest, OtherLaunchesAndTheirMistakes) {
    std::string error;
    EXPECT_TRUE(app::GameLaunch::Start({"scene", "Showcase"}, error)) << error;
    EXPECT_EQ(Active(), "Showcase");
    engine::SceneManager::LoadScene("MapScene");
    Frames(5);
    EXPECT_EQ(Active(), "MapScene");  // only "play" goes on by itself

    EXPECT_TRUE(app::GameLaunch::Start({"play", "1", "2"}, error)) << error;
    Frames(60);
    EXPECT_EQ(game::GameManager::Instance()->CurrentLevel, 2);

    // In turn: no words at all, an unknown command, an unknown scene, a word where a number
    // belongs, a restaurant out of range and a level out of range.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{},
                                                                                     {"fly"},
                                                                                     {"scene", "Nowhere"},
                                                                                     {"play", "one", "2"},
                                                                                     {"play", "9", "1"},
                                                                                     {"play", "1", "99"}}) {
        // Cleared each time so that a message left by the previous case cannot pass for this
        // one's.
        error.clear();
        EXPECT_FALSE(app::GameLaunch::Start(bad, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
