#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "GameShots.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Skeleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "level/EprisodeManager.h"
#include "map/GrouceryHandler.h"
#include "map/MapSelectionScript.h"
#include "platform/GamesServiceFake.h"
#include "service/StreetLife.h"
#include "support/GameDataKit.h"

namespace {

// Restaurant 1 played in the window backend, drawn at the moments a player sees most: the level's
// instructions, the level under way, a burnt item, an angry customer.
class RestaurantShotsTest : public GameShotsTest {
protected:
    engine::Skeleton* CustmerWith(const std::string& clip) {
        for (auto* s : engine::FindObjectsOfType<engine::Skeleton>())
            if (s->currentClip() == clip && s->node()->Path().find("custmer") != std::string::npos) return s;
        return nullptr;
    }

    // Level 1-1 loaded and its Play tapped, with its tutorial to run or done on an earlier play.
    void PlayLevelOne(bool tutorialDone) {
        if (tutorialDone) testutil::FinishTutorial(1, 1);
        ASSERT_NO_FATAL_FAILURE(StartLevel(1, 1));
        engine::Input::Tap(At("Restourent1/Canvas/instructionPanel/content/PlayBtn"));
    }
};

TEST_F(RestaurantShotsTest, ALevelOfRestaurantOneAsThePlayerSeesIt) {
    ASSERT_NO_FATAL_FAILURE(StartLongLevelOne());
    Shot("1-instruction-panel");

    PlayWithAnEggOn();
    engine::Input::Tap(At(kKitchen + "coffee"));
    ASSERT_TRUE(RunUntil([&] { return CustmerWith("idel_02") != nullptr; }, 20));
    Settle(1.5f);  // the order bubble comes up
    Shot("2-mid-level");

    ASSERT_TRUE(RunUntilTheFirstBurnerBurns(60));
    Shot("3-burnt-item");

    ASSERT_TRUE(RunUntil([&] { return CustmerWith("angry_04") != nullptr; }, 240));
    Settle(0.3f);
    Shot("4-angry-customer");
}

// Every kitchen half-way through a level of its middle, with customers seated at their tables. Each
// is a room of its own: any two of them differ in more than a quarter of their pixels, tint aside.
TEST_F(RestaurantShotsTest, EveryRestaurantMidLevel) {
    std::vector<std::string> shots;
    for (int r = 1; r <= 5; ++r) {
        SCOPED_TRACE(r);
        ASSERT_NO_FATAL_FAILURE(StartLevel(r, 30));
        const std::string canvas = "Restourent" + std::to_string(r) + "/Canvas/";
        if (engine::Node* skip = At(canvas + "StoreSkipBtn"); skip && skip->activeInHierarchy()) {
            engine::Input::Tap(skip);
            Settle(0.8f);
        }
        engine::Input::Tap(At(canvas + "instructionPanel/content/PlayBtn"));
        ASSERT_TRUE(RunUntil(
            [] {
                int seated = 0;
                for (auto* s : engine::FindObjectsOfType<engine::Skeleton>())
                    if (s->currentClip() == "idel_02" &&
                        s->node()->Path().find("custmer") != std::string::npos)
                        ++seated;
                return seated >= 2;
            },
            40));
        Settle(1.5f);
        const std::string name = std::to_string(4 + r) + "-restaurant" + std::to_string(r);
        Shot(name);
        shots.push_back(TempPath(name + ".png"));
    }
    for (std::size_t i = 0; i < shots.size(); ++i)
        for (std::size_t j = i + 1; j < shots.size(); ++j) {
            const double share = ChangedShare(shots[i], shots[j]);
            EXPECT_GT(share, 0.25) << "restaurants " << i + 1 << " and " << j + 1;
            std::printf("restaurants %zu and %zu differ in %.0f%% of their pixels\n", i + 1, j + 1,
                        share * 100);
        }
}

// The world map at the moments a player sees most: the start, each later street, a level's
// popup with its boosters, the shop at a recommended upgrade, the settings and the supplies run out.
TEST_F(RestaurantShotsTest, TheWorldMapAsThePlayerSeesIt) {
    const auto enter = [&](const std::function<void(game::GameData&)>& change) {
        testutil::ChangeSave(change);
        engine::SceneManager::LoadScene(game::MapSelectionScript::kSceneName);
        Settle(0.8f);
    };
    const std::string map = "MapScene/Canvas/";
    Settle(0.8f);
    Shot("map-start");

    // Each later street as it first opens: the ones before it played through, its own at an early level.
    for (int open = 2; open <= 5; ++open) {
        enter([open](game::GameData& d) {
            for (int r = 0; r < open; ++r) {
                game::Resturant& rest = d.restorent[static_cast<std::size_t>(r)];
                rest.isUnlocked = true;
                rest.unlockLevels = r + 1 < open ? 60 : 14;
                for (auto& e : rest.eprisode) e.eprisodeStars = 3;
            }
            d.playerData.stats.totalStars = 120 * (open - 1) + 10;  // this street open, the next not yet
        });
        if (engine::Node* close = engine::FindNodeByPath(map + "NewRestorentDailoge/content/closeBtn");
            close && close->activeInHierarchy())
            engine::Input::Tap(close);
        Settle(0.8f);
        Shot("map-restaurant" + std::to_string(open));
    }

    enter([](game::GameData& d) {
        for (int r = 1; r < 5; ++r) d.restorent[static_cast<std::size_t>(r)].isUnlocked = false;
        d.playerData.stats.totalStars = 0;
        d.restorent[0].unlockLevels = 13;
    });
    engine::Input::Tap(At(map + "map/content/restaurant0/levels/13"));
    Settle(0.8f);
    Shot("map-level-popup");
    engine::Input::Tap(At(map + "levelinfo/content/closeBtn"));
    Settle(0.8f);

    engine::Input::Tap(At(map + "map/content/restaurant0/levels/4"));  // it asks for a better stove
    Settle(0.8f);
    engine::Input::Tap(At(map + "levelinfo/content/storeBtn"));
    Settle(0.8f);
    Shot("map-shop-recommended");
    engine::Input::Tap(At(map + "shop0/content/foodPanel/list/tiles/egg_2"));
    Settle(0.8f);
    Shot("map-upgrade");

    enter([](game::GameData& d) {
        d.restorent[0].unlockLevels = 2;
        d.playerData.stats.currentCoins = 20;
    });
    engine::Input::Tap(At(map + "map/content/restaurant0/levels/2"));
    Settle(0.8f);
    Shot("map-level-popup-early");
    engine::Input::Tap(At(map + "levelinfo/content/closeBtn"));
    Settle(0.8f);
    engine::Input::Tap(At(map + "buttons/shopBtn"));
    Settle(0.8f);
    Shot("map-shop");
    engine::Input::Tap(At(map + "shop0/content/foodPanel/list/tiles/egg_2"));
    Settle(0.8f);
    engine::Input::Tap(At(map + "shop0/BuyPanel/content/updateBtn"));
    Settle(0.8f);
    Shot("map-upgrade-poor");

    enter([](game::GameData& d) { d.restorent[0].unlockLevels = 60; });
    At(map + "map")
        ->GetComponent<engine::ScrollRect>()
        ->SetNormalizedPosition({0.236f, 0});  // the second street from its restaurant
    Settle(0.8f);
    Shot("map-closed-street");

    platform::GamesServiceFake games;
    games.board = {
        {1, "Ana", 900, false}, {2, "Bo", 640, false}, {3, "You", 380, true}, {4, "Cy", 120, false}};
    platform::GamesService::SetCurrent(&games);
    enter([](game::GameData&) {});
    games.AnswerSignIn(true);
    Settle(0.8f);
    engine::Input::Tap(At(map + "buttons/leaderboardBtn"));
    Settle(0.8f);
    Shot("map-leaderboard");
    platform::GamesService::SetCurrent(nullptr);

    enter([](game::GameData&) {});
    engine::Input::Tap(At(map + "buttons/settingsBtn"));
    Settle(0.8f);
    Shot("map-settings");

    game::GrouceryHandler::SetLastTime();
    enter([](game::GameData& d) { d.playerData.stats.currentSupplies = 4; });
    game::GrouceryHandler::Instance()->UseGroucery();  // as the start that used them did
    engine::Input::Tap(At(map + "map/content/restaurant0/levels/13"));
    Settle(0.8f);
    engine::Input::Tap(At(map + "levelinfo/content/PlayBtn"));
    Settle(3);
    Shot("map-out-of-supplies");
}

}  // namespace

namespace {

// A first start of level 1-1: the tutorial's hand on the egg, the instruction box opposite it, and
// after the cooking the hand on the customer with the customer's box.
TEST_F(RestaurantShotsTest, TheTutorialOfLevelOneShowsTheHand) {
    PlayLevelOne(false);
    engine::Node* hand = At("Restourent1/Canvas/tutorialHand");
    ASSERT_TRUE(RunUntil([&] { return hand->activeInHierarchy(); }, 20));
    Settle(1.0f);
    Shot("tutorial-1-1");
}

}  // namespace

namespace {

// The first video offer at the bottom edge, then its dialog.
TEST_F(RestaurantShotsTest, AVideoOfferAndItsDialog) {
    PlayLevelOne(true);
    engine::Node* offers = At("Restourent1/Canvas/sideOffers");
    engine::Node* shown = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (int i = 0; i < offers->childCount() && !shown; ++i)
                if (offers->GetChild(i)->Find("button")->activeInHierarchy()) shown = offers->GetChild(i);
            return shown != nullptr;
        },
        15));
    Settle(0.5f);
    Shot("side-offer");
    engine::Input::Tap(shown->Find("button"));
    Settle(0.8f);
    Shot("side-offer-dialog");
}

}  // namespace

namespace {

// Passers-by standing at the left window while the level runs.
TEST_F(RestaurantShotsTest, PassersByAtTheWindow) {
    PlayLevelOne(true);
    engine::Node* street = At("Restourent1/Canvas/street");
    auto standing = [&] {
        int n = 0;
        for (int i = 0; i < street->childCount(); ++i)
            if (auto* c = street->GetChild(i)->GetComponent<game::RandomCustmerScript>();
                c && c->isStanding())
                ++n;
        return n;
    };
    ASSERT_TRUE(RunUntil([&] { return standing() >= 1; }, 60));
    Shot("street-life");
}

}  // namespace

namespace {

// A won level with one star missing: its empty slot and the line saying what it needed. The end is
// asked for directly after a burn, as the last customer's leaving would ask for it.
TEST_F(RestaurantShotsTest, AWinWithOneEmptyStarSlot) {
    PlayLevelOne(true);
    Settle(1);
    game::EprisodeManager* ctrl = game::EprisodeManager::Instance();
    ASSERT_NE(ctrl, nullptr);
    ctrl->isItemBurn = true;
    ctrl->EarnCoins(30);
    ctrl->OnLevelCheck(true, false, "");
    engine::Node* buttons = At("Restourent1/Canvas/winPanel/content/buttons");
    ASSERT_TRUE(RunUntil([&] { return buttons->activeInHierarchy(); }, 15));
    Settle(1);
    Shot("win-one-empty-star");
}

}  // namespace
