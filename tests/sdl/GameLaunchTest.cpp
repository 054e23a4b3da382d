#include <gtest/gtest.h>

#include <filesystem>

#include "app/Bootstrap.h"
#include "app/GameLaunch.h"
#include "backend/headless/HeadlessBackend.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "platform/Log.h"

namespace {

class GameLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEchoToStderr(false);
        dir = ::testing::TempDir() + "/launch_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        app::BootOptions boot;
        boot.dataDir = dir;
        std::string error;
        ASSERT_TRUE(app::Bootstrap::Start(boot, backend, error)) << error;
    }
    void TearDown() override {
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
    static void OpenLevels(int upTo) {
        auto* store = game::GameDataManager::Instance();
        store->LoadJson();
        auto& levels = store->data.restorent[0].eprisode;
        for (int i = 0; i < upTo; ++i) levels[static_cast<std::size_t>(i)].isUnlocked = true;
        store->SaveJson();
    }

    engine::HeadlessBackend backend;
    std::string dir;
};

TEST_F(GameLaunchTest, PlayOpensTheNewestLevelAndComesBackToItAfterTheMap) {
    OpenLevels(3);
    EXPECT_EQ(app::GameLaunch::NewestOpenLevel(1), 3);
    std::string error;
    ASSERT_TRUE(app::GameLaunch::Start({"play"}, error)) << error;
    Frames(60);
    EXPECT_EQ(Active(), "Restourent1");
    EXPECT_EQ(game::GameManager::Instance()->CurrentLevel, 3);

    OpenLevels(4);  // the level was won: the next one is open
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

    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{},
                                                                                     {"fly"},
                                                                                     {"scene", "Nowhere"},
                                                                                     {"play", "one", "2"},
                                                                                     {"play", "9", "1"},
                                                                                     {"play", "1", "99"}}) {
        error.clear();
        EXPECT_FALSE(app::GameLaunch::Start(bad, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
