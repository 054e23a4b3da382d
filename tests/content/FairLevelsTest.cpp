// Every shipped level played to its end by the level bot at a human pace (0.7 s between taps), with
// the upgrades the levels before it recommend, on its own clock and with its extra mission: each one
// must be won with three stars, and the run must end, log nothing and leave no tapped point
// unserved. One test per ten levels, so that the runs spread over the machine's cores.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/Bootstrap.h"
#include "app/LevelBot.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/Scene.h"
#include "platform/Log.h"
#include "scenes/RestaurantScene.h"
#include "support/TempDir.h"

namespace {

struct Block {
    int restorent;
    int first;  // levels first .. first + 9
};
void PrintTo(const Block& b, std::ostream* os) { *os << b.restorent << "-" << b.first; }

class FairLevels : public ::testing::TestWithParam<Block> {
protected:
    void SetUp() override {
        platform::Log::SetEchoToStderr(false);
        app::BootOptions boot;
        boot.dataDir = dir.path();
        boot.seed = 7;
        std::string error;
        ASSERT_TRUE(app::Bootstrap::Start(boot, backend, error)) << error;
    }
    void TearDown() override {
        app::Bootstrap::Shutdown();
        platform::Log::SetEchoToStderr(true);
    }

    testutil::TempDir dir{"fair-levels"};
    engine::HeadlessBackend backend;
};

TEST_P(FairLevels, WonWithThreeStarsAtAHumanPace) {
    const Block& block = GetParam();
    if (!engine::SceneManager::IsRegistered(game::RestaurantScene::SceneName(block.restorent)))
        GTEST_SKIP() << "restaurant " << block.restorent << " has no scene yet; its levels are not played";
    for (int level = block.first; level < block.first + 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(block.restorent) + "-" + std::to_string(level));
        app::LevelRunOptions options;
        options.restorent = block.restorent;
        options.level = level;
        options.reactionSeconds = app::LevelBot::kHumanPace;
        const app::LevelRun run = app::PlayShippedLevel(options);
        ASSERT_TRUE(run.played) << run.error;
        EXPECT_TRUE(run.ended) << "the run got stuck";
        for (const std::string& problem : run.problems) ADD_FAILURE() << problem;
        EXPECT_EQ(run.stars, 3) << run.served << " of " << run.custmers << " served, " << run.angry
                                << " angry, " << (run.burned ? "something burnt, " : "") << run.needed
                                << " s needed of a " << run.clock << " s clock";
    }
}

std::vector<Block> AllBlocks() {
    std::vector<Block> blocks;
    for (int r = 1; r <= 5; ++r)
        for (int first = 1; first <= 60; first += 10) blocks.push_back({r, first});
    return blocks;
}

INSTANTIATE_TEST_SUITE_P(Shipped, FairLevels, ::testing::ValuesIn(AllBlocks()),
                         [](const ::testing::TestParamInfo<Block>& info) {
                             return "Restaurant" + std::to_string(info.param.restorent) + "Levels" +
                                    std::to_string(info.param.first) + "To" +
                                    std::to_string(info.param.first + 9);
                         });

}  // namespace
