/*
 * Boots the whole game for each test on a headless backend with its save in a temporary folder,
 * and moves it on in frames of 1/60 s. Log messages above Info are gathered from before the start
 * until after the shutdown. Play brings a level's scene in, and StartPlay then taps through its
 * opening panels.
 */
#include "scenes/SceneFixture.h"

#include "app/Bootstrap.h"
#include "data/GameDataManager.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneDump.h"
#include "engine/ui/Text.h"
#include "map/LevelStart.h"
#include "platform/Log.h"
#include "support/GameDataKit.h"

namespace scenes_test {

void SceneTest::SetUp() {
    // mkdtemp, not the pid: under node every process has the same pid.
    temp_ = std::make_unique<testutil::TempDir>("scenes");
    ASSERT_FALSE(temp_->path().empty());
    dir = temp_->path();
    game::GameDataManager::SetVerifyWrites(true);
    platform::Log::SetEchoToStderr(false);
    complaints.clear();
    logSink_ = platform::Log::AddSink([this](platform::LogLevel level, std::string_view text) {
        if (level != platform::LogLevel::Info) complaints.emplace_back(text);
    });
    app::BootOptions boot;
    boot.dataDir = dir.string();
    // A fixed seed keeps random choices the same from run to run.
    boot.seed = 7;
    std::string error;
    ASSERT_TRUE(app::Bootstrap::Start(boot, backend, error)) << error;
}

void SceneTest::TearDown() {
    app::Bootstrap::Shutdown();
    // The sink captures this fixture, so it must go before the fixture does, yet after Shutdown,
    // whose messages it still collects.
    platform::Log::RemoveSink(logSink_);
    platform::Log::SetEchoToStderr(true);
    temp_.reset();
}

void SceneTest::Play(int restaurant, int level) {
    const game::LevelStart::Result start = game::LevelStart::Play(restaurant, level);
    const auto& load = start.load;
    ASSERT_TRUE(load) << start.message;
    for (int frame = 0; !load->isDone; ++frame) {
        // 600 frames are 10 seconds of game time.
        ASSERT_LT(frame, 600) << "the scene never switched in";
        engine::Engine::Get().Step(kFrame);
    }
}

void SceneTest::StartPlay() {
    Step(0.7f);
    const std::string canvas = engine::SceneManager::GetActiveScene()->name() + "/Canvas/";
    // Looked up directly and not through At, which would fail the test on levels without this
    // button.
    if (engine::Node* skip = engine::FindNodeByPath(canvas + "StoreSkipBtn");
        skip && skip->activeInHierarchy()) {
        engine::Input::Tap(skip);
        Step(0.7f);
    }
    engine::Node* play = At(canvas + "instructionPanel/content/PlayBtn");
    ASSERT_TRUE(play && play->activeInHierarchy());
    EXPECT_EQ(engine::Input::Tap(play), play);
    Step(0.7f);
}

void SceneTest::Step(float seconds) { engine::Engine::Get().StepFor(seconds, kFrame); }

engine::Node* SceneTest::At(const std::string& path) {
    engine::Node* n = engine::FindNodeByPath(path);
    EXPECT_NE(n, nullptr) << "no node at " << path;
    return n;
}

std::string SceneTest::TextAt(const std::string& path) {
    const engine::Text* text = Get<engine::Text>(path);
    return text ? text->text : std::string();
}

std::string SceneTest::ActiveScene() { return engine::SceneManager::GetActiveScene()->name(); }

game::GameData SceneTest::Saved() { return testutil::SavedGameData(); }

}  // namespace scenes_test
