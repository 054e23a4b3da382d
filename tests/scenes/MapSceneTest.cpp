// The world map on the shipped data: the newest open level, the popup and its play button, too few
// supplies and their shop, the restart return, restaurants opening by stars and the leaderboard.
#include <functional>
#include <string>

#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "map/GrouceryHandler.h"
#include "map/MapSelectionScript.h"
#include "platform/GamesServiceFake.h"
#include "platform/PlayerPrefs.h"
#include "scenes/SceneFixture.h"

namespace scenes_test {
namespace {

const std::string kMap = "MapScene/Canvas/";
const std::string kLevels = kMap + "map/content/restaurant";

class MapSceneTest : public SceneTest {
protected:
    // Changes the save, then switches the map in again so that it starts from it.
    void Enter(const std::function<void(game::GameData&)>& change = {}) {
        auto* store = game::GameDataManager::Instance();
        store->LoadJson();
        if (change) change(store->data);
        store->SaveJson();
        engine::SceneManager::LoadScene(game::MapSelectionScript::kSceneName);
        Step(0.2f);
    }
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene()->name(); }
    std::string TextAt(const std::string& path) { return Get<engine::Text>(path)->text; }
    static std::string Button(int n) {
        return kLevels + std::to_string((n - 1) / 60) + "/levels/" + std::to_string(n);
    }
    game::MapSelectionScript* Map() { return engine::FindObjectOfType<game::MapSelectionScript>(); }
    void WaitForLevel() {
        for (int frame = 0; frame < 120 && ActiveScene() == game::MapSelectionScript::kSceneName; ++frame)
            Step(kFrame);
    }
};

TEST_F(MapSceneTest, TheNewestOpenLevelHoldsTheMarkerAndPlayGoesThroughThePopup) {
    Enter([](game::GameData& d) { d.restorent[0].unlockLevels = 3; });
    EXPECT_EQ(TextAt(kMap + "header/vegitables"), "100");
    EXPECT_EQ(TextAt(kMap + "header/coins"), "300");
    EXPECT_EQ(TextAt(kMap + "header/daimonds"), "25");
    EXPECT_TRUE(At(Button(3) + "/ProPic")->activeSelf());
    EXPECT_FALSE(At(Button(1) + "/ProPic")->activeSelf());
    EXPECT_FALSE(At(Button(4) + "/levelNo0")->activeSelf()) << "a locked level hides its number";
    EXPECT_EQ(Map()->lastLevelUnlocked, 2);
    engine::Input::Tap(At(kMap + "buttons/playBtn"));
    Step(0.7f);
    ASSERT_TRUE(At(kMap + "levelinfo")->activeInHierarchy());
    EXPECT_EQ(TextAt(kMap + "levelinfo/content/levelNo"), "LEVEL - 3");
    engine::Input::Tap(At(kMap + "levelinfo/content/PlayBtn"));
    engine::Input::Tap(At(kMap + "levelinfo/content/PlayBtn"));  // a second tap while loading starts nothing
    WaitForLevel();
    EXPECT_EQ(ActiveScene(), "Restourent1");
    EXPECT_EQ(game::GameManager::Instance()->CurrentLevel, 3);
    EXPECT_EQ(Saved().playerData.stats.currentSupplies, 90);
}

TEST_F(MapSceneTest, TooFewSuppliesOpenTheShopAndBuyingLetsThePlayStart) {
    // The last grant just now: the supplies do not fill up while the test looks.
    game::GrouceryHandler::SetLastTime();
    Enter([](game::GameData& d) {
        d.playerData.stats.currentSupplies = 9;
        d.playerData.stats.currentJems = 4;
    });
    engine::Input::Tap(At(Button(1)));
    Step(0.7f);
    engine::Input::Tap(At(kMap + "levelinfo/content/PlayBtn"));
    Step(0.7f);
    EXPECT_EQ(ActiveScene(), game::MapSelectionScript::kSceneName);
    ASSERT_TRUE(At(kMap + "supplyFinishPanle")->activeInHierarchy());
    EXPECT_EQ(Saved().playerData.stats.suppliesUse, 0);
    engine::Input::Tap(At(kMap + "supplyFinishPanle/content/buy5"));
    Step(0.7f);
    EXPECT_TRUE(At(kMap + "NotEnought")->activeInHierarchy()) << "4 gems do not buy the offer of 5";
    EXPECT_EQ(Saved().playerData.stats.currentSupplies, 9);
    engine::Input::Tap(At(kMap + "NotEnought/content/closeBtn"));
    Step(0.7f);
    engine::Input::Tap(At(kMap + "supplyFinishPanle/content/buy3"));
    Step(0.7f);
    EXPECT_FALSE(At(kMap + "supplyFinishPanle")->activeInHierarchy());
    EXPECT_EQ(Saved().playerData.stats.currentSupplies, 19);
    EXPECT_EQ(Saved().playerData.stats.currentJems, 1);
    EXPECT_EQ(TextAt(kMap + "header/vegitables"), "19");
    engine::Input::Tap(At(kMap + "levelinfo/content/PlayBtn"));
    WaitForLevel();
    EXPECT_EQ(ActiveScene(), "Restourent1");
}

// The restart return opens the popup of the level again instead of starting it.
TEST_F(MapSceneTest, ARestartRequestOpensThatLevelsPopupOnce) {
    game::GameManager::Instance()->restartData = {true, 1, 2};
    Enter([](game::GameData& d) { d.restorent[0].unlockLevels = 2; });
    Step(1.5f);
    EXPECT_FALSE(game::GameManager::Instance()->restartData.isRestart);
    EXPECT_EQ(ActiveScene(), game::MapSelectionScript::kSceneName);
    EXPECT_TRUE(At(kMap + "levelinfo")->activeInHierarchy());
    EXPECT_EQ(TextAt(kMap + "levelinfo/content/levelNo"), "LEVEL - 2");
    EXPECT_EQ(Saved().playerData.stats.currentSupplies, 100);
}

TEST_F(MapSceneTest, StarsOpenRestaurantsWithOneDialogAndTheirBillboards) {
    Enter([](game::GameData& d) {
        d.playerData.stats.totalStars = d.restorent[2].unlockOnStars;
        d.restorent[0].unlockLevels = 30;
        d.restorent[1].unlockLevels = 20;
        d.restorent[2].unlockLevels = 1;
    });
    EXPECT_TRUE(At(kMap + "NewRestorentDailoge")->activeInHierarchy());
    EXPECT_TRUE(Saved().restorent[1].isUnlocked);
    EXPECT_TRUE(Saved().restorent[2].isUnlocked);
    EXPECT_FALSE(Saved().restorent[3].isUnlocked);
    EXPECT_TRUE(At(kLevels + "1/billboard")->activeSelf());
    EXPECT_FALSE(At(kLevels + "1/constractionSite")->activeSelf());
    EXPECT_TRUE(At(kLevels + "3/constractionSite")->activeSelf());
    // The marker moved on to the third restaurant; the one on 80 (index 79) stays, 30 is cleared.
    EXPECT_TRUE(At(Button(121) + "/ProPic")->activeSelf());
    EXPECT_TRUE(At(Button(80) + "/ProPic")->activeSelf());
    EXPECT_FALSE(At(Button(30) + "/ProPic")->activeSelf());
    EXPECT_EQ(Map()->lastLevelUnlocked, 120);
    Enter();
    EXPECT_FALSE(At(kMap + "NewRestorentDailoge")->activeInHierarchy()) << "shown only on the opening visit";
}

TEST_F(MapSceneTest, TheLeaderboardOpensOnceSignedInAndCloses) {
    platform::GamesServiceFake games;
    games.board = {{1, "Ana", 900, false}, {2, "You", 38, true}};
    platform::GamesService::SetCurrent(&games);
    struct Restore {
        ~Restore() { platform::GamesService::SetCurrent(nullptr); }
    } restore;
    Enter();
    EXPECT_GE(games.signInRequests, 1) << "the map signs in when it starts";
    games.AnswerSignIn(false);
    Step(0.1f);
    const int before = games.signInRequests;
    engine::Input::Tap(At(kMap + "buttons/leaderboardBtn"));
    Step(0.7f);
    EXPECT_EQ(games.signInRequests, before + 1) << "signed out, the button only asks for the sign-in";
    EXPECT_TRUE(games.shownLeaderboards.empty());
    games.AnswerSignIn(true);
    Step(0.1f);
    engine::Input::Tap(At(kMap + "buttons/leaderboardBtn"));
    Step(0.7f);
    ASSERT_EQ(games.shownLeaderboards.size(), 1u);
    const std::string rows = kMap + "leaderboard/panel/content/";
    EXPECT_TRUE(At(kMap + "leaderboard/panel")->activeInHierarchy());
    EXPECT_EQ(TextAt(rows + "row0/name"), "Ana");
    EXPECT_EQ(TextAt(rows + "row1/score"), "38");
    engine::Input::Tap(At(rows + "closeBtn"));
    Step(0.7f);
    EXPECT_FALSE(At(kMap + "leaderboard/panel")->activeSelf());
}

}  // namespace
}  // namespace scenes_test
