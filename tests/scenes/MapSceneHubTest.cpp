// The hub that stands in for the world map: PLAY of restaurant 1's newest level, too few supplies,
// the restart request of a level, and the leaderboard behind the sign-in.
#include <functional>
#include <string>

#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "platform/GamesServiceFake.h"
#include "scenes/MapSceneStandIn.h"
#include "scenes/SceneFixture.h"

namespace scenes_test {
namespace {

const std::string kHub = "MapScene/Canvas/";

class MapSceneHub : public SceneTest {
protected:
    // Changes the save, then switches the hub in again so that it starts from it.
    void Enter(const std::function<void(game::GameData&)>& change = {}) {
        auto* store = game::GameDataManager::Instance();
        store->LoadJson();
        if (change) change(store->data);
        store->SaveJson();
        engine::SceneManager::LoadScene(game::MapSceneStandIn::kSceneName);
        Step(0.1f);
    }
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene()->name(); }
    std::string TextAt(const std::string& path) { return Get<engine::Text>(path)->text; }
    // Steps until a restaurant has switched in, or a second has gone.
    void WaitForLevel() {
        for (int frame = 0; frame < 60 && ActiveScene() == game::MapSceneStandIn::kSceneName; ++frame)
            Step(kFrame);
    }
};

TEST_F(MapSceneHub, PlayStartsTheNewestOpenLevelOfTheFirstRestaurant) {
    Enter([](game::GameData& d) { d.restorent[0].unlockLevels = 3; });
    EXPECT_EQ(TextAt(kHub + "levelText"), "RESTAURANT 1 - LEVEL 3");
    EXPECT_EQ(TextAt(kHub + "suppliesText"), "100");
    EXPECT_EQ(TextAt(kHub + "coinsText"), "300");
    EXPECT_EQ(TextAt(kHub + "gemsText"), "25");
    ASSERT_EQ(engine::Input::Tap(At(kHub + "playBtn")), At(kHub + "playBtn"));
    engine::Input::Tap(At(kHub + "playBtn"));  // a second tap while loading starts nothing more
    WaitForLevel();
    EXPECT_EQ(ActiveScene(), "Restourent1");
    EXPECT_EQ(game::GameManager::Instance()->CurrentRestorent, 1);
    EXPECT_EQ(game::GameManager::Instance()->CurrentLevel, 3);
    EXPECT_EQ(Saved().playerData.stats.currentSupplies, 90);
}

TEST_F(MapSceneHub, TooFewSuppliesSayWhyAndChargeNothing) {
    Enter([](game::GameData& d) { d.playerData.stats.currentSupplies = 9; });
    EXPECT_FALSE(At(kHub + "messageText")->activeSelf());
    engine::Input::Tap(At(kHub + "playBtn"));
    Step(0.5f);
    EXPECT_EQ(ActiveScene(), game::MapSceneStandIn::kSceneName);
    EXPECT_TRUE(At(kHub + "messageText")->activeInHierarchy());
    EXPECT_EQ(TextAt(kHub + "messageText"), "Not enough supplies: a level takes 10, you have 9");
    EXPECT_EQ(Saved().playerData.stats.currentSupplies, 9);
    EXPECT_EQ(Saved().playerData.stats.suppliesUse, 0);
}

struct RestartCase {
    const char* name;
    int supplies;
    bool plays;
};

class MapSceneRestart : public MapSceneHub, public ::testing::WithParamInterface<RestartCase> {};

// A level that asked to be played again is played again (it costs a start like PLAY); the request
// is used up either way, so the next visit of the hub stays on the hub.
TEST_P(MapSceneRestart, TheRequestIsHonouredOnce) {
    const RestartCase c = GetParam();
    game::GameManager::Instance()->restartData = {true, 1, 2};
    Enter([&](game::GameData& d) { d.playerData.stats.currentSupplies = c.supplies; });
    WaitForLevel();
    EXPECT_FALSE(game::GameManager::Instance()->restartData.isRestart);
    EXPECT_EQ(ActiveScene(), c.plays ? "Restourent1" : game::MapSceneStandIn::kSceneName);
    EXPECT_EQ(Saved().playerData.stats.currentSupplies, c.plays ? c.supplies - 10 : c.supplies);
    if (c.plays) {
        EXPECT_EQ(game::GameManager::Instance()->CurrentLevel, 2);
        Enter();
        WaitForLevel();
        EXPECT_EQ(ActiveScene(), game::MapSceneStandIn::kSceneName);
    } else {
        EXPECT_TRUE(At(kHub + "messageText")->activeInHierarchy());
    }
}

INSTANTIATE_TEST_SUITE_P(Supplies, MapSceneRestart,
                         ::testing::Values(RestartCase{"enough", 10, true}, RestartCase{"short", 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapSceneHub, TheLeaderboardOpensOnceSignedInAndCloses) {
    platform::GamesServiceFake games;
    games.board = {{1, "Ana", 900, false}, {2, "You", 38, true}};
    platform::GamesService::SetCurrent(&games);
    struct Restore {
        ~Restore() { platform::GamesService::SetCurrent(nullptr); }
    } restore;
    Enter();
    EXPECT_EQ(games.signInRequests, 1) << "the hub signs in when it starts";
    games.AnswerSignIn(false);
    Step(0.1f);

    engine::Input::Tap(At(kHub + "leaderboardBtn"));
    Step(0.7f);
    EXPECT_EQ(games.signInRequests, 2) << "signed out, the button only asks for the sign-in";
    EXPECT_TRUE(games.shownLeaderboards.empty());
    EXPECT_FALSE(At(kHub + "leaderboard/panel")->activeSelf());

    games.AnswerSignIn(true);
    Step(0.1f);
    engine::Input::Tap(At(kHub + "leaderboardBtn"));
    Step(0.7f);
    ASSERT_EQ(games.shownLeaderboards.size(), 1u);
    EXPECT_TRUE(At(kHub + "leaderboard/panel")->activeInHierarchy());
    const std::string rows = kHub + "leaderboard/panel/content/";
    EXPECT_EQ(TextAt(rows + "row0/name"), "Ana");
    EXPECT_EQ(TextAt(rows + "row1/score"), "38");
    EXPECT_FALSE(At(rows + "row2")->activeSelf());
    EXPECT_FALSE(At(rows + "emptyText")->activeSelf());

    ASSERT_EQ(engine::Input::Tap(At(rows + "closeBtn")), At(rows + "closeBtn"));
    Step(0.7f);
    EXPECT_FALSE(At(kHub + "leaderboard/panel")->activeSelf());
}

}  // namespace
}  // namespace scenes_test
