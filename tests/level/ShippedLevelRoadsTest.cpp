// Levels of the shipped data ended by the roads that need a rewarded video, played by runner
// scripts (tests/level/roads/*.sim) on the game as the runner starts it, with the game's own
// rewarded-video component over the local ad service: its "video" is a five-second screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Bootstrap.h"
#include "app/SimScript.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/AdsService.h"
#include "platform/AdsServiceLocal.h"
#include "platform/Log.h"
#include "services/AdmobRewardedAd.h"
#include "services/RewardedVideoScreen.h"

namespace level_test {
namespace {

// Plays each road of the shipped data as a script against the real game. SetUp boots the app
// headless with an empty data folder and a fixed seed, then builds the rewarded-video node by
// hand, so the local ad service has a surface to show its video on. The test body parses a script
// and hands it to a runner, which starts levels through PlayHook and reads saves through
// Bootstrap. The ad service must be current before the boot, and TearDown undoes the process-wide
// state in turn, so the next case starts fresh.
class ShippedLevelRoads : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id keeps parallel test processes apart and the counter keeps the cases of
        // one process apart.
        dir = std::filesystem::temp_directory_path() /
              ("sizzlora-roads-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir);
        platform::AdsService::SetCurrent(&ads);
        app::BootOptions boot;
        boot.dataDir = dir.string();
        // A fixed seed makes the level's random draws repeat, which a script with fixed
        // expectations needs.
        boot.seed = 1;
        std::string error;
        ASSERT_TRUE(app::Bootstrap::Start(boot, backend, error)) << error;
        AddRewardedVideo();
    }
    void TearDown() override {
        app::Bootstrap::Shutdown();
        platform::AdsService::SetCurrent(nullptr);
        // The event is static and outlives the scene, so listeners left in it would reach into the
        // next case.
        game::AdmobRewardedAd::onRewardedVideoAdCompletedEvent.Clear();
        // With an error code the removal cannot throw, so a failed clean-up does not fail the
        // case.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // The rewarded-video component kept for the run, with its notice and its video screen, and
    // a first video loaded, as the loading scene leaves it.
    void AddRewardedVideo() {
        engine::Node* n = engine::SceneManager::GetActiveScene()->root()->CreateChild("AdmobRewardedAd");
        auto* ad = n->AddComponent<game::AdmobRewardedAd>();
        n->CreateChild("notice")->SetActive(false);
        engine::Node* sn = n->CreateChild("rewardedVideoScreen");
        sn->size = {1920, 1080};
        sn->AddComponent<engine::Image>();
        auto* screen = sn->AddComponent<game::RewardedVideoScreen>();
        screen->countdownText = sn->CreateChild("countdownText")->AddComponent<engine::Text>();
        engine::Node* close = sn->CreateChild("closeBtn");
        close->size = {100, 100};
        close->AddComponent<engine::Image>();
        screen->closeBtn = close->AddComponent<engine::Button>();
        screen->closeBtn->onClick.AddListener([screen] { screen->OnCloseBtnClicked(); });
        sn->SetActive(false);
        ad->videoScreen = screen;
        // The runner loads further scenes; without this the node would go with the scene that is
        // active now.
        engine::DontDestroyOnLoad(n);
        engine::Engine::Get().Step(app::SimRunner::kFrame);
        ads.SetVideoSurface(screen);
        game::AdmobRewardedAd::Instance()->Initilize();
        engine::Engine::Get().Step(app::SimRunner::kFrame);
    }

    static bool PlayHook(int restaurant, int level, std::string& error) {
        auto load = app::Bootstrap::PlayLevel(restaurant, level, error);
        if (!load) return false;
        // The limit turns a load that never ends into an error: after 1801 frames the hook gives
        // up instead of hanging the run.
        for (int frame = 0; !load->isDone; ++frame) {
            if (frame > 1800) {
                error = "the restaurant scene did not finish loading";
                return false;
            }
            engine::Engine::Get().Step(app::SimRunner::kFrame);
        }
        return true;
    }

    engine::HeadlessBackend backend;
    platform::AdsServiceLocal ads;
    std::filesystem::path dir;
};

TEST_P(ShippedLevelRoads, EndsAsTheScriptExpects) {
    // The path is relative, so the test must run from the folder that holds tests/.
    const std::string path = std::string("tests/level/roads/") + GetParam() + ".sim";
    std::ifstream in(path);
    ASSERT_TRUE(in) << "cannot read " << path;
    std::stringstream text;
    text << in.rdbuf();
    std::vector<app::SimCommand> commands;
    std::string error;
    ASSERT_TRUE(app::ParseSimScript(text.str(), commands, error)) << error;
    app::SimRunner runner({PlayHook, app::Bootstrap::SaveText});
    std::ostringstream out, err;
    EXPECT_EQ(runner.Run(commands, out, err), 0) << err.str();
}

// Each value is both the test parameter and the script's file name without its ending, so a new
// road needs a script file and its name here.
INSTANTIATE_TEST_SUITE_P(Roads, ShippedLevelRoads,
                         testing::Values("end_time_up_video", "end_mission_broken_video",
                                         "end_won_double_coins"));

}  // namespace
}  // namespace level_test
