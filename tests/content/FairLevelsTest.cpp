// Every shipped level played to its end by the level bot as a returning player, with the upgrades the
// levels before it recommend, on its own clock and with its extra mission: a player who reacts in
// 1.0 s (each move 1.0 s after it became possible) must win it and keep its mission, and one who
// reacts in 0.7 s must earn three stars on at least four of five seeds; every run must end, log
// nothing and leave no tapped point unserved. The seeds are levelcheck's judged ones, not those the
// clocks were fitted on. One test per ten levels, so that the runs spread over the machine's cores.
#include <gtest/gtest.h>

#include <cstdint>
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

// The run must have ended cleanly; returns the run for the caller's own expectations.
app::LevelRun Play(int restorent, int level, float reaction, std::uint64_t seed) {
    app::LevelRunOptions options;
    options.restorent = restorent;
    options.level = level;
    options.reactionSeconds = reaction;
    options.seed = seed;
    const app::LevelRun run = app::PlayShippedLevel(options);
    EXPECT_TRUE(run.played) << run.error;
    EXPECT_TRUE(run.ended) << "the run got stuck";
    for (const std::string& problem : run.problems) ADD_FAILURE() << problem;
    return run;
}

std::string Told(const app::LevelRun& run) {
    return std::to_string(run.served) + " of " + std::to_string(run.custmers) + " served, " +
           std::to_string(run.angry) + " angry, " + (run.burned ? "something burnt, " : "") +
           std::to_string(run.needed) + " s needed of a " + std::to_string(run.clock) + " s clock";
}

TEST_P(FairLevels, FairToAPlayerWhoReacts) {
    const Block& block = GetParam();
    if (!engine::SceneManager::IsRegistered(game::RestaurantScene::SceneName(block.restorent)))
        GTEST_SKIP() << "restaurant " << block.restorent << " has no scene yet; its levels are not played";
#ifdef __EMSCRIPTEN__
    // Under node the whole sweep takes a quarter of an hour in one process: the native builds judge
    // every level, and the first block shows that the bot plays the same there.
    if (block.restorent != 1 || block.first != 1) GTEST_SKIP() << "the native builds judge this block";
#endif
    constexpr int kSeeds = 5, kThreeStarSeeds = 4;
    for (int level = block.first; level < block.first + 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(block.restorent) + "-" + std::to_string(level));
        const app::LevelRun fair = Play(block.restorent, level, app::LevelBot::kFairReaction, 1);
        EXPECT_TRUE(fair.won && !fair.missionFailed)
            << "react 1.0 " << (fair.missionFailed ? "broke the " + fair.mission + " mission" : "lost")
            << ": " << Told(fair);
        int three = 0;
        std::string missed;
        for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
            const app::LevelRun quick = Play(block.restorent, level, app::LevelBot::kQuickReaction, seed);
            if (quick.stars == 3)
                ++three;
            else
                missed += "\n  seed " + std::to_string(seed) + ": " + std::to_string(quick.stars) +
                          " stars, " + Told(quick);
        }
        EXPECT_GE(three, kThreeStarSeeds)
            << "react 0.7 earned three stars on " << three << " of " << kSeeds << " seeds:" << missed;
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
