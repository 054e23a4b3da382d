// The world map on the shipped data: the newest open level, the popup and its play button, too few
// supplies and their shop, the restart return, restaurants opening by stars and the leaderboard.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/Achievements.h"
#include "data/GameManager.h"
#include "engine/Audio.h"
#include "engine/DrawOrder.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "map/GrouceryHandler.h"
#include "map/MapSelectionScript.h"
#include "platform/GamesServiceFake.h"
#include "platform/PlayerPrefs.h"
#include "rewards/AchievementRules.h"
#include "rewards/SetProfileValues.h"
#include "scenes/SceneFixture.h"
#include "services/SettingScript.h"
#include "services/SoundManager.h"
#include "support/GameDataKit.h"
#include "support/Stepping.h"

namespace scenes_test {
namespace {

const std::string kMap = "MapScene/Canvas/";
const std::string kLevels = kMap + "map/content/restaurant";

// The contrast ratio of two colours, 1 (none) to 21 (black on white), as screen readers measure it.
double Contrast(engine::Color a, engine::Color b) {
    const auto lum = [](engine::Color c) {
        const auto lin = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
    };
    const double x = lum(a), y = lum(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

class MapSceneTest : public SceneTest {
protected:
    // Changes the save, then switches the map in again so that it starts from it.
    void Enter(const std::function<void(game::GameData&)>& change = {}) {
        testutil::ChangeSave([&](game::GameData& data) {
            if (change) change(data);
        });
        engine::SceneManager::LoadScene(game::MapSelectionScript::kSceneName);
        Step(0.2f);
    }
    static std::string Button(int n) {
        return kLevels + std::to_string((n - 1) / 60) + "/levels/" + std::to_string(n);
    }
    game::MapSelectionScript* Map() { return engine::FindObjectOfType<game::MapSelectionScript>(); }
    void WaitForLevel() {
        testutil::StepUntil([] { return ActiveScene() != game::MapSelectionScript::kSceneName; }, 2, kFrame);
    }
};

// The map is drawn in the very frame it switches in: that frame shows the save, while a restaurant
// that the stars open still opens with the screen's start.
TEST_F(MapSceneTest, TheFrameTheMapSwitchesInShowsTheSave) {
    testutil::ChangeSave([](game::GameData& data) {
        data.playerData.stats.currentCoins = 1234;
        data.playerData.stats.totalStars = data.restorent[2].unlockOnStars;
        data.restorent[0].unlockLevels = 30;
        data.restorent[1].isUnlocked = true;
        data.restorent[1].unlockLevels = 5;
    });
    engine::SceneManager::LoadScene(game::MapSelectionScript::kSceneName);  // switched in, no frame yet
    EXPECT_EQ(TextAt(kMap + "header/coins"), "1234");
    EXPECT_TRUE(At(kLevels + "1/levels")->activeSelf());
    EXPECT_TRUE(At(kLevels + "1/billboard")->activeSelf());
    EXPECT_FALSE(At(kLevels + "1/constractionSite")->activeSelf());
    EXPECT_TRUE(At(Button(65) + "/ProPic")->activeSelf());
    EXPECT_FALSE(At(Button(30) + "/ProPic")->activeSelf());
    EXPECT_FALSE(At(Button(66) + "/levelNo0")->activeSelf());
    EXPECT_FALSE(Saved().restorent[2].isUnlocked) << "opening by stars waits for the start";
    Step(0.2f);
    EXPECT_TRUE(Saved().restorent[2].isUnlocked);
    EXPECT_TRUE(At(kMap + "NewRestorentDailoge")->activeInHierarchy());
    EXPECT_TRUE(At(Button(121) + "/ProPic")->activeSelf());
}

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
    // Level 3 offers the decor screen first; "later" goes on to the popup.
    ASSERT_TRUE(At(kMap + "customizationDailouge")->activeInHierarchy());
    engine::Input::Tap(At(kMap + "customizationDailouge/content/noBtn"));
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

// A level seen earlier in the run has nothing left to prepare and still shows the loading panel a frame.
TEST_F(MapSceneTest, ALevelSeenBeforeStillShowsItsLoadingPanelAFrame) {
    for (int visit = 1; visit <= 2; ++visit) {
        Enter();
        engine::Input::Tap(At(Button(1)));
        Step(0.7f);
        engine::Input::Tap(At(kMap + "levelinfo/content/PlayBtn"));
        EXPECT_TRUE(At(kMap + "loadingPanel0")->activeInHierarchy()) << "visit " << visit;
        Step(kFrame);
        EXPECT_EQ(ActiveScene(), game::MapSelectionScript::kSceneName) << "visit " << visit;
        Step(kFrame);
        if (visit == 2) {
            EXPECT_EQ(ActiveScene(), "Restourent1") << "prepared on the first visit";
        }
        WaitForLevel();
        EXPECT_EQ(ActiveScene(), "Restourent1");
    }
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

// A waiting achievement on a new player's map points at PROFILE and locks the rest; a restart's
// popup must not open over that lock. The tutorial waits for the next plain visit instead.
TEST_F(MapSceneTest, ARestartPopupIsNeverLockedByTheAchievementTutorial) {
    const auto waiting = [](game::GameData& d) { d.playerData.stats.custmersServed = 1000; };
    const auto tappable = [this](const std::string& path) {
        return Get<engine::Button>(kMap + path)->interactable;
    };
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        platform::PlayerPrefs::DeleteKey(game::SetProfileValues::kTutorialKey);
        game::GameManager::Instance()->restartData = {true, 1, level};
        Enter(waiting);
        Step(1.5f);
        ASSERT_TRUE(At(kMap + "levelinfo")->activeInHierarchy());
        EXPECT_FALSE(At(kMap + "tutorialImage")->activeSelf());
        for (const char* path : {"levelinfo/content/PlayBtn", "levelinfo/content/closeBtn", "profileBtn",
                                 "buttons/shopBtn", "buttons/playBtn"})
            EXPECT_TRUE(tappable(path)) << path;
    }
    Enter(waiting);
    Step(0.6f);
    EXPECT_TRUE(At(kMap + "tutorialImage")->activeSelf()) << "a plain visit points at PROFILE again";
    EXPECT_TRUE(tappable("profileBtn"));
    EXPECT_FALSE(tappable("buttons/playBtn"));
}

// Under the achievement hand a tap on a locked button does nothing but is answered: the hand bounces
// once and settles where it was; once the lock is gone the same button works.
TEST_F(MapSceneTest, ATapOnAButtonTheHandLocksMakesTheHandBounce) {
    platform::PlayerPrefs::DeleteKey(game::SetProfileValues::kTutorialKey);
    Enter([](game::GameData& d) { d.playerData.stats.custmersServed = 1000; });
    Step(0.6f);
    engine::Node* hand = At(kMap + "tutorialImage");
    ASSERT_TRUE(hand->activeSelf());
    const engine::Vec3 rest = hand->localScale;
    engine::Input::Tap(At(kMap + "buttons/settingsBtn"));
    Step(0.1f);
    EXPECT_GT(hand->localScale.x, rest.x * 1.05f) << "the hand answers the tap";
    EXPECT_FALSE(At(kMap + "settingsPanel")->activeSelf());
    engine::Input::Tap(At(kMap + "buttons/shopBtn"));  // a second tap mid-bounce keeps the rest size
    Step(0.5f);
    EXPECT_FLOAT_EQ(hand->localScale.x, rest.x);
    Map()->OnCompleteTutorial();
    engine::Input::Tap(At(kMap + "buttons/settingsBtn"));
    Step(0.5f);
    EXPECT_FLOAT_EQ(hand->localScale.x, rest.x) << "a free button no longer moves the hand";
    EXPECT_TRUE(At(kMap + "settingsPanel")->activeSelf());
}

// A new player has spent nothing: the spending rows start at 0.
TEST_F(MapSceneTest, ANewPlayersSpendingAchievementsStartAtZero) {
    Enter();
    Step(0.6f);
    const std::string rows = kMap + "profile/content/achievementsPage/list/content/row";
    for (int row : {4, 5}) {
        const std::string bar = TextAt(rows + std::to_string(row) + "/bar/label");
        EXPECT_EQ(bar.rfind("0 / ", 0), 0u) << row << ": " << bar;
    }
}

// Row i of the profile is achievement i of the table: its title, its picture and the save's stage.
TEST_F(MapSceneTest, EachProfileRowReadsItsAchievementOfTheTable) {
    Enter();
    Step(0.6f);
    const std::string rows = kMap + "profile/content/achievementsPage/list/content/row";
    const auto& designs = game::AchievementDesigns();
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const game::AchievementDesign& a = designs[i];
        const std::string row = rows + std::to_string(i);
        EXPECT_EQ(TextAt(row + "/title"),
                  game::AchievementRules::Title(a.left, a.stages.front().target, a.right))
            << a.id;
        const auto* picture = Get<engine::Image>(row + "/picture");
        ASSERT_NE(picture, nullptr) << a.id;
        EXPECT_NE(picture->sprite.name.find(a.icon), std::string::npos)
            << a.id << ": " << picture->sprite.name;
    }
    EXPECT_EQ(At(kMap + "profile/content/achievementsPage/list/content")->childCount(),
              static_cast<int>(designs.size()))
        << "no row past the table";
}

// The hand's fingertip rests on the button's top edge: the label under it stays in sight.
TEST_F(MapSceneTest, TheFirstLevelHandLeavesThePlayLabelReadable) {
    platform::PlayerPrefs::DeleteKey(game::MapSelectionScript::kGameStartKey);
    Enter();
    Map()->StartTutorial();
    engine::Input::Tap(At(Button(1)));
    Step(1.5f);
    const engine::Node* hand = At(kMap + "tutorialImage");
    const engine::Node* play = At(kMap + "levelinfo/content/PlayBtn");
    ASSERT_TRUE(hand->activeSelf());
    const float handBottom = hand->position().y - 0.5f * hand->size.y * hand->lossyScale().y;
    const float playTop = play->position().y + 0.5f * play->size.y * play->lossyScale().y;
    EXPECT_NEAR(handBottom, playTop, 2.0f);
    EXPECT_NEAR(hand->position().x, play->position().x, 1.0f);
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
    // Every row reads against the panel: at least the contrast of body text on a page.
    const engine::Color back = Get<engine::Image>(kMap + "leaderboard/panel/content")->color;
    for (const char* row : {"row0/name", "row1/name"})
        EXPECT_GE(Contrast(Get<engine::Text>(rows + row)->color, back), 4.5) << row;
    engine::Input::Tap(At(rows + "closeBtn"));
    Step(0.7f);
    EXPECT_FALSE(At(kMap + "leaderboard/panel")->activeSelf());
}

// The map opens on the newest open level of the highest open restaurant, wherever that is.
TEST_F(MapSceneTest, TheMapOpensScrolledToTheNewestOpenLevel) {
    struct Case {
        int firstOpen, secondOpen, thirdOpen;
        int newest;  // map number
    };
    const Case cases[] = {{1, 0, 0, 1}, {12, 0, 0, 12}, {60, 0, 0, 60}, {60, 60, 20, 140}, {60, 0, 7, 127}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newest);
        Enter([&](game::GameData& d) {
            d.restorent[0].unlockLevels = c.firstOpen;
            d.restorent[1].unlockLevels = c.secondOpen;
            d.restorent[1].isUnlocked = c.secondOpen > 0;
            d.restorent[2].unlockLevels = c.thirdOpen;
            d.restorent[2].isUnlocked = c.thirdOpen > 0;
        });
        EXPECT_EQ(Map()->lastLevelUnlocked, c.newest - 1);
        const engine::Vec3 at = At(Button(c.newest))->position();
        EXPECT_GT(at.x, -960 + 70) << "on screen, not cut at the left";
        EXPECT_LT(at.x, 960 - 70) << "on screen, not cut at the right";
        EXPECT_TRUE(At(Button(c.newest) + "/ProPic")->activeSelf());
    }
}

// Scrolled to its very end the map shows the whole last street: every marker of it is on screen whole.
TEST_F(MapSceneTest, TheEndOfTheMapCutsNoMarkerOfTheLastStreet) {
    Enter([](game::GameData& d) {
        for (game::Resturant& r : d.restorent) {
            r.isUnlocked = true;
            r.unlockLevels = 60;
        }
    });
    Map()->scrollBar->SetNormalizedPosition({1, 0});
    Step(0.1f);
    for (int n = 241; n <= 300; ++n) {
        SCOPED_TRACE(n);
        const engine::Node* marker = At(Button(n));
        const float half = marker->size.x * marker->lossyScale().x / 2;
        EXPECT_GE(marker->position().x - half, -960);
        EXPECT_LE(marker->position().x + half, 960);
    }
}

// A tap on a locked level opens nothing and says, over the marker and whole on screen, which level
// opens it; the note goes by itself, and an open level still opens its popup.
TEST_F(MapSceneTest, ATapOnALockedLevelSaysWhichLevelOpensIt) {
    Enter([](game::GameData& d) { d.restorent[0].unlockLevels = 3; });
    engine::Node* note = At(kMap + "map/content/lockedNote");
    struct Case {
        int level;
        const char* text;
    };
    for (const Case& c : {Case{4, "OPENS AFTER LEVEL 3"}, Case{9, "OPENS AFTER LEVEL 8"}}) {
        SCOPED_TRACE(c.level);
        Map()->scrollBar->SetNormalizedPosition({Get<game::LevelScript>(Button(c.level))->scrollValue, 0});
        Step(0.1f);
        engine::Input::Tap(At(Button(c.level)));
        Step(0.7f);
        EXPECT_FALSE(At(kMap + "levelinfo")->activeInHierarchy());
        ASSERT_TRUE(note->activeInHierarchy());
        EXPECT_EQ(TextAt(kMap + "map/content/lockedNote"), c.text);
        EXPECT_GT(note->position().y, At(Button(c.level))->position().y);
        EXPECT_GE(note->position().x - note->size.x / 2, -960);
        EXPECT_LE(note->position().x + note->size.x / 2, 960);
        Step(1.5f);
        EXPECT_FALSE(note->activeInHierarchy());
    }
    engine::Input::Tap(At(Button(2)));
    Step(0.7f);
    EXPECT_TRUE(At(kMap + "levelinfo")->activeInHierarchy());
    EXPECT_FALSE(note->activeInHierarchy());
}

// A dialog opened while a guiding hand shows covers the hand with its shade like all else under it;
// the hand still sits over what it points at.
TEST_F(MapSceneTest, ADialogOpenedOverTheHandCoversIt) {
    platform::PlayerPrefs::DeleteKey(game::SetProfileValues::kTutorialKey);
    Enter([](game::GameData& d) { d.playerData.stats.custmersServed = 1000; });
    Step(0.6f);
    engine::Node* hand = At(kMap + "tutorialImage");
    ASSERT_TRUE(hand->activeSelf());
    engine::Input::KeyDown(engine::Key::Back);
    engine::Input::KeyUp(engine::Key::Back);
    Step(0.7f);
    ASSERT_TRUE(At(kMap + "exitPanel")->activeInHierarchy());
    const std::vector<engine::Node*> drawn = engine::DrawOrder::Collect();
    const auto place = [&drawn](const engine::Node* n) {
        return std::find(drawn.begin(), drawn.end(), n) - drawn.begin();
    };
    EXPECT_LT(place(hand), place(At(kMap + "exitPanel"))) << "the exit dialog's shade lies over the hand";
    EXPECT_GT(place(hand), place(At(kMap + "profileBtn"))) << "the hand lies over the button it points at";
}

// The shop's hand leads from the tile into the pop-up the tile opens and is drawn over the UPGRADE it
// points at there.
TEST_F(MapSceneTest, TheShopsHandPointsOverThePopUpItLeadsInto) {
    Enter([](game::GameData& d) {
        d.restorent[0].unlockLevels = 4;
        d.playerData.stats.currentCoins = 1000;
    });
    engine::Input::Tap(At(Button(4)));
    Step(1);
    engine::Input::Tap(At(kMap + "levelinfo/content/storeBtn"));
    Step(1);
    engine::Node* hand = At(kMap + "shop0/tutorialImage");
    ASSERT_TRUE(hand->activeInHierarchy());
    engine::Input::Tap(At(kMap + "shop0/content/appliancePanel/list/tiles/stove_2"));
    Step(0.7f);
    ASSERT_TRUE(At(kMap + "shop0/BuyPanel")->activeInHierarchy());
    ASSERT_TRUE(hand->activeInHierarchy());
    const std::vector<engine::Node*> drawn = engine::DrawOrder::Collect();
    const auto place = [&drawn](const engine::Node* n) {
        return std::find(drawn.begin(), drawn.end(), n) - drawn.begin();
    };
    EXPECT_GT(place(hand), place(At(kMap + "shop0/BuyPanel/content/updateBtn")));
}

// Open levels wear their street's colour at full size and no lock; locked ones are small, grey and
// behind a lock.
TEST_F(MapSceneTest, LockedLevelsLookLocked) {
    Enter([](game::GameData& d) { d.restorent[0].unlockLevels = 2; });
    for (int n : {1, 2, 3, 61}) {
        SCOPED_TRACE(n);
        const bool open = n <= 2;
        EXPECT_EQ(At(Button(n) + "/lock")->activeSelf(), !open);
        EXPECT_FLOAT_EQ(At(Button(n))->localScale.x, open ? 1.0f : game::LevelScript::kLockedScale);
        const engine::Color face = Get<engine::Image>(Button(n))->color;
        if (open)
            EXPECT_NE(face, game::LevelScript::kLockedColor);
        else
            EXPECT_EQ(face, game::LevelScript::kLockedColor);
    }
}

// Dragging, the wheel and the arrow keys scroll the map; a drag that starts on a level button never
// opens its popup, a tap does.
TEST_F(MapSceneTest, TheMapScrollsAndADragNeverOpensALevel) {
    Enter([](game::GameData& d) { d.restorent[0].unlockLevels = 3; });
    engine::Node* content = At(kMap + "map/content");
    const auto x = [content] { return content->position().x; };
    const engine::Vec3 start = At(Button(2))->position();
    float before = x();
    engine::Input::PointerDown({start.x, start.y});
    for (int i = 1; i <= 10; ++i) {
        engine::Input::PointerMove({start.x - 30.0f * static_cast<float>(i), start.y});
        Step(kFrame);
    }
    engine::Input::PointerUp({start.x - 300, start.y});
    EXPECT_LE(x(), before - 300 + 1e-3f);
    Step(0.7f);
    EXPECT_FALSE(At(kMap + "levelinfo")->activeInHierarchy()) << "a drag is not a tap";
    EXPECT_LT(x(), before - 300) << "the released map glides on";

    before = x();
    engine::Input::Scroll({0, 0}, {0, -1});
    EXPECT_NEAR(x(), before - 120, 1e-3f);
    before = x();
    engine::Input::KeyDown(engine::Key::Right);
    Step(0.2f);
    engine::Input::KeyUp(engine::Key::Right);
    EXPECT_LT(x(), before - 100);
    before = x();
    engine::Input::KeyDown(engine::Key::Left);
    Step(0.2f);
    engine::Input::KeyUp(engine::Key::Left);
    EXPECT_GT(x(), before + 100);
    before = x();
    engine::Input::KeyDown(engine::Key::Right);  // a tap, down and up within a frame
    engine::Input::KeyUp(engine::Key::Right);
    Step(0.5f);
    EXPECT_NEAR(x(), before - 220, 1) << "a tap moves about one level button";

    engine::Input::Tap(At(Button(2)));
    Step(0.7f);
    EXPECT_TRUE(At(kMap + "levelinfo")->activeInHierarchy());
    EXPECT_EQ(TextAt(kMap + "levelinfo/content/levelNo"), "LEVEL - 2");
}

// Back (Esc, the phone's back button) closes the topmost open panel by its own close button, one panel
// a press; on the bare map it asks whether to leave.
TEST_F(MapSceneTest, BackClosesTheTopmostPanelAndOnTheBareMapAsksToLeave) {
    Enter([](game::GameData& d) { d.restorent[0].unlockLevels = 3; });
    const auto back = [this] {
        engine::Input::KeyDown(engine::Key::Back);
        engine::Input::KeyUp(engine::Key::Back);
        Step(0.7f);
    };
    const auto open = [this](const std::string& path) { return At(kMap + path)->activeInHierarchy(); };
    struct Case {
        std::string opener, panel;
    };
    const Case cases[] = {
        {"buttons/settingsBtn", "settingsPanel"},
        {"buttons/shopBtn", "shop0"},
        {"header/addSuppliesBtn", "supplyBuyPanle"},
        {"map/content/restaurant0/levels/2", "levelinfo"},
        {"profileBtn", "profile"},
        {"wheelBtn", "dailySpin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        engine::Input::Tap(At(kMap + c.opener));
        Step(0.7f);
        ASSERT_TRUE(open(c.panel));
        back();
        EXPECT_FALSE(open(c.panel));
        EXPECT_FALSE(open("exitPanel")) << "one press closes one panel";
    }
    // The shop's pop-up lies over the shop: the first press closes the pop-up only.
    engine::Input::Tap(At(kMap + "buttons/shopBtn"));
    Step(0.7f);
    engine::Input::Tap(At(kMap + "shop0/content/foodPanel/list/tiles/egg_2"));
    Step(0.7f);
    ASSERT_TRUE(open("shop0/BuyPanel"));
    back();
    EXPECT_FALSE(open("shop0/BuyPanel"));
    EXPECT_TRUE(open("shop0"));
    back();
    EXPECT_FALSE(open("shop0"));

    back();
    EXPECT_TRUE(open("exitPanel"));
    EXPECT_EQ(ActiveScene(), game::MapSelectionScript::kSceneName);
    back();
    EXPECT_FALSE(open("exitPanel")) << "Back on the exit dialog answers no";
    EXPECT_EQ(ActiveScene(), game::MapSelectionScript::kSceneName);
}

// Nothing in the header covers another: each balance, the supplies' "+" and the timer's hourglass and
// countdown keep their own room.
TEST_F(MapSceneTest, TheHeaderItemsDoNotCoverEachOther) {
    Enter();
    engine::Node* header = At(kMap + "header");
    std::vector<engine::Node*> items;
    for (int i = 0; i < header->childCount(); ++i) {
        engine::Node* n = header->GetChild(i);
        if (n->name() == "bar") continue;
        if (n->name() == "supplyTimer")
            for (int j = 0; j < n->childCount(); ++j) items.push_back(n->GetChild(j));
        else
            items.push_back(n);
    }
    ASSERT_GT(items.size(), 2u);
    for (std::size_t a = 0; a < items.size(); ++a)
        for (std::size_t b = a + 1; b < items.size(); ++b) {
            const engine::Vec3 p = items[a]->position(), q = items[b]->position();
            const engine::Vec2 s = items[a]->size, t = items[b]->size;
            const bool apart =
                std::abs(p.x - q.x) >= (s.x + t.x) / 2 || std::abs(p.y - q.y) >= (s.y + t.y) / 2;
            EXPECT_TRUE(apart) << items[a]->name() << " covers " << items[b]->name();
        }
}

// The map plays its own tune; its settings switch sound and music and keep the volumes for the
// next visit.
TEST_F(MapSceneTest, TheMapPlaysItsTuneAndTheSettingsSwitchSoundAndMusic) {
    Enter();
    game::SoundManager* sound = game::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->bgAudioSource->clip, sound->MapSelectionBgSound);
    EXPECT_TRUE(sound->bgAudioSource->isPlaying());
    const std::string box = kMap + "settingsPanel/content/";
    engine::Input::Tap(At(kMap + "buttons/settingsBtn"));
    Step(0.7f);
    ASSERT_TRUE(At(kMap + "settingsPanel")->activeInHierarchy());
    struct Case {
        const char* button;
        bool game::SoundManager::*off;
    };
    for (const Case& c : {Case{"soundBtn", &game::SoundManager::isSoundOff},
                          Case{"musicBtn", &game::SoundManager::isMusicOff}}) {
        SCOPED_TRACE(c.button);
        auto* settings = Get<game::SettingScript>(kMap + "settingsPanel");
        const bool music = std::string(c.button) == "musicBtn";
        const engine::Sprite& offSprite = music ? settings->musicOffSprite : settings->soundOffSprite;
        engine::Input::Tap(At(box + c.button));
        EXPECT_TRUE(sound->*c.off);
        EXPECT_EQ(Get<engine::Image>(box + c.button)->sprite.name, offSprite.name);
        engine::Input::Tap(At(box + c.button));
        EXPECT_FALSE(sound->*c.off);
    }
    engine::Input::Tap(At(box + "soundBtn"));
    Get<engine::Slider>(box + "musicSlider")->SetValue(0.25f);
    EXPECT_FLOAT_EQ(game::SoundManager::StoredMusicVolume(1), 0.25f);
    engine::Input::Tap(At(box + "closeBtn"));
    Step(0.7f);
    EXPECT_FALSE(At(kMap + "settingsPanel")->activeSelf());

    Enter();  // the next visit shows what was chosen
    engine::Input::Tap(At(kMap + "buttons/settingsBtn"));
    Step(0.7f);
    EXPECT_EQ(Get<engine::Image>(box + "soundBtn")->sprite.name,
              Get<game::SettingScript>(kMap + "settingsPanel")->soundOffSprite.name);
    EXPECT_FLOAT_EQ(Get<engine::Slider>(box + "musicSlider")->value(), 0.25f);
    engine::Input::Tap(At(box + "soundBtn"));  // leave the sound on for the tests after this one
}

// The supplies offers on the real panel: bought supplies are not capped at 100, and exactly the cost
// of a level is enough to start it.
TEST_F(MapSceneTest, SuppliesBoughtWithGemsAreNotCappedAndExactlyTenStartALevel) {
    struct Case {
        int supplies, gems, offer;
        int suppliesAfter, gemsAfter;
    };
    const Case cases[] = {{95, 25, 18, 195, 7}, {0, 3, 3, 10, 0}, {50, 10, 10, 100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offer);
        game::GrouceryHandler::SetLastTime();  // none come back meanwhile
        Enter([&](game::GameData& d) {
            d.playerData.stats.currentSupplies = c.supplies;
            d.playerData.stats.currentJems = c.gems;
        });
        engine::Input::Tap(At(kMap + "header/addSuppliesBtn"));
        Step(0.7f);
        ASSERT_TRUE(At(kMap + "supplyBuyPanle")->activeInHierarchy());
        engine::Input::Tap(At(kMap + "supplyBuyPanle/content/buy" + std::to_string(c.offer)));
        Step(0.7f);
        EXPECT_FALSE(At(kMap + "supplyBuyPanle")->activeSelf());
        EXPECT_EQ(Saved().playerData.stats.currentSupplies, c.suppliesAfter);
        EXPECT_EQ(Saved().playerData.stats.currentJems, c.gemsAfter);
        EXPECT_EQ(TextAt(kMap + "header/vegitables"), std::to_string(c.suppliesAfter));
    }
    // Exactly 10: the start takes them all.
    game::GrouceryHandler::SetLastTime();
    Enter([](game::GameData& d) { d.playerData.stats.currentSupplies = 10; });
    engine::Input::Tap(At(Button(1)));
    Step(0.7f);
    engine::Input::Tap(At(kMap + "levelinfo/content/PlayBtn"));
    WaitForLevel();
    EXPECT_EQ(ActiveScene(), "Restourent1");
    EXPECT_EQ(Saved().playerData.stats.currentSupplies, 0);
}

// The decor dialog comes before the popup at level 3 and at a 60th level, once per level number, and
// only when the decor scene exists to go to.
TEST_F(MapSceneTest, TheDecorDialogComesAtLevelThreeAndAtASixtiethLevel) {
    Enter([](game::GameData& d) {
        d.restorent[0].unlockLevels = 60;
        d.restorent[1].isUnlocked = true;
        d.restorent[1].unlockLevels = 3;
        for (auto* shop : {&d.restorent[0].shop, &d.restorent[1].shop}) {  // nothing to recommend
            for (auto& f : shop->foodItems) f.CurrentLevel = f.MaxLevel;
            for (auto& a : shop->appliances) a.CurrentLevel = a.MaxLevel;
        }
    });
    // A game without the decor screen.
    engine::SceneManager::Unregister(game::MapSelectionScript::kDecorSceneName);
    Enter();
    engine::Input::Tap(At(Button(3)));
    Step(0.7f);
    EXPECT_FALSE(At(kMap + "customizationDailouge")->activeSelf()) << "no decor scene: straight to the popup";
    EXPECT_TRUE(At(kMap + "levelinfo")->activeInHierarchy());
    EXPECT_FALSE(At(kMap + "buttons/customizationBtn")->activeSelf());

    engine::SceneManager::Register(game::MapSelectionScript::kDecorSceneName, [](engine::Scene&) {});
    Enter();
    EXPECT_TRUE(At(kMap + "buttons/customizationBtn")->activeSelf()) << "four levels are open";
    struct Case {
        int n;
        bool dialog;
    };
    // The key holds a level number, not a restaurant: 63 is level 3 again, after a 60th level.
    const Case taps[] = {{3, true}, {3, false}, {2, false}, {60, true}, {63, true}};
    for (const Case& c : taps) {
        SCOPED_TRACE(c.n);
        engine::Input::Tap(At(Button(c.n)));
        Step(0.7f);
        EXPECT_EQ(At(kMap + "customizationDailouge")->activeInHierarchy(), c.dialog);
        EXPECT_EQ(At(kMap + "levelinfo")->activeInHierarchy(), !c.dialog);
        // NO leads on to the level's popup; its close button leaves the map as it was.
        if (c.dialog) {
            engine::Input::Tap(At(kMap + "customizationDailouge/content/noBtn"));
            Step(0.7f);
            EXPECT_TRUE(At(kMap + "levelinfo")->activeInHierarchy());
        }
        engine::Input::Tap(At(kMap + "levelinfo/content/closeBtn"));
        Step(0.7f);
    }
}

// The first restaurant's shop sells only the next level of an item: that tile's upgrade button works,
// a tile of a level already owned or further ahead does not.
TEST_F(MapSceneTest, OnlyTheNextLevelOfAnItemIsBuyable) {
    Enter([](game::GameData& d) { d.playerData.stats.currentCoins = 100000; });
    engine::Input::Tap(At(kMap + "buttons/shopBtn"));
    Step(0.7f);
    const std::string shop = kMap + "shop0/content/";
    ASSERT_TRUE(At(kMap + "shop0")->activeInHierarchy());
    const auto buyable = [&](const std::string& tile) {
        engine::Input::Tap(At(shop + "foodPanel/list/tiles/" + tile));
        Step(0.7f);
        const bool can = Get<engine::Button>(kMap + "shop0/BuyPanel/content/updateBtn")->interactable;
        engine::Input::Tap(At(kMap + "shop0/BuyPanel/content/closeBtn"));
        Step(0.7f);
        return can;
    };
    const int eggBefore = Saved().restorent[0].shop.foodItems[0].CurrentLevel;
    ASSERT_EQ(eggBefore, 1);
    EXPECT_TRUE(buyable("egg_2"));
    // A later level sells nothing: its UPGRADE says which level comes first.
    const std::string message = kMap + "shop0/BuyPanel/notEnoughtPanel";
    for (const char* later : {"egg_3", "egg_4"}) {
        engine::Input::Tap(At(shop + "foodPanel/list/tiles/" + later));
        Step(0.7f);
        engine::Input::Tap(At(kMap + "shop0/BuyPanel/content/updateBtn"));
        Step(0.7f);
        EXPECT_TRUE(At(message)->activeSelf()) << later;
        EXPECT_EQ(TextAt(message + "/content/notEnoughtPanelText"), "Upgrade to LV 2 first.") << later;
        EXPECT_EQ(Saved().restorent[0].shop.foodItems[0].CurrentLevel, 1) << later;
        engine::Input::Tap(At(message + "/content/closeBtn"));
        Step(0.7f);
        engine::Input::Tap(At(kMap + "shop0/BuyPanel/content/closeBtn"));
        Step(0.7f);
    }
    engine::Input::Tap(At(shop + "foodPanel/list/tiles/egg_2"));
    Step(0.7f);
    engine::Input::Tap(At(kMap + "shop0/BuyPanel/content/updateBtn"));
    Step(0.7f);
    EXPECT_EQ(Saved().restorent[0].shop.foodItems[0].CurrentLevel, 2);
    EXPECT_LT(Saved().playerData.stats.currentCoins, 100000);
    EXPECT_FALSE(At(kMap + "shop0")->activeSelf()) << "a purchase closes the shop";
    engine::Input::Tap(At(kMap + "buttons/shopBtn"));
    Step(0.7f);
    EXPECT_FALSE(buyable("egg_2")) << "bought: no second time";
    EXPECT_TRUE(buyable("egg_3"));
}

// A shop tile says what its level is to the player: bought, the next one with its price, a later one
// dimmed, or an item the restaurant's levels have not brought yet, locked with the level that brings it.
// UPGRADE takes a tap on the next level (it buys) and on a later one (it says which level comes first).
TEST_F(MapSceneTest, ShopTilesShowPricesBoughtLevelsAndLockedItems) {
    struct Case {
        int openLevels;
        std::string tile, price;
        bool owned, locked, dim;
        bool tappable;
    };
    const Case cases[] = {
        {3, "egg_1", "OWNED", true, false, false, false},
        {3, "egg_2", "350", false, false, false, true},
        {3, "egg_3", "1000", false, false, true, true},
        {3, "bacon_1", "LEVEL 16", false, true, true, false},
        {3, "bacon_2", "LEVEL 16", false, true, true, false},
        {16, "bacon_2", "900", false, false, false, true},
        {16, "bacon_1", "OWNED", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile + " with " + std::to_string(c.openLevels) + " levels open");
        Enter([&](game::GameData& d) {
            d.restorent[0].unlockLevels = c.openLevels;
            d.playerData.stats.currentCoins = 100000;
        });
        engine::Input::Tap(At(kMap + "buttons/shopBtn"));
        Step(0.7f);
        const std::string tile = kMap + "shop0/content/foodPanel/list/tiles/" + c.tile;
        EXPECT_EQ(TextAt(tile + "/price"), c.price);
        EXPECT_EQ(At(tile + "/owned")->activeSelf(), c.owned);
        EXPECT_EQ(At(tile + "/lock")->activeSelf(), c.locked);
        EXPECT_EQ(Get<engine::Image>(tile)->color.a < 1, c.dim);
        engine::Input::Tap(At(tile));
        Step(0.7f);
        EXPECT_EQ(Get<engine::Button>(kMap + "shop0/BuyPanel/content/updateBtn")->interactable, c.tappable);
    }
}

// Before the first booster opens, the popup says when it will instead of leaving its row empty; the
// UPGRADE button sparkles only when the shop has an upgrade the player can pay for.
TEST_F(MapSceneTest, ThePopupSaysWhenBoostersOpenAndSparklesOnlyForAnAffordableUpgrade) {
    struct Case {
        int openLevels, coins;
        bool coming, sparkle;
    };
    const Case cases[] = {
        {2, 0, true, false},
        {2, 100000, true, true},
        {5, 0, false, false},
        {5, 100000, false, true},
    };
    const std::string box = kMap + "levelinfo/content/";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.openLevels) + " levels open, " + std::to_string(c.coins) + " coins");
        Enter([&](game::GameData& d) {
            d.restorent[0].unlockLevels = c.openLevels;
            d.playerData.stats.currentCoins = c.coins;
            d.playerData.stats.currentJems = 0;
        });
        engine::Input::Tap(At(Button(2)));
        Step(0.7f);
        ASSERT_TRUE(At(kMap + "levelinfo")->activeInHierarchy());
        EXPECT_EQ(At(box + "boostersComing")->activeSelf(), c.coming);
        if (c.coming) {
            EXPECT_EQ(TextAt(box + "boostersComing"), "Boosters open at level 4");
        }
        EXPECT_EQ(At(box + "storeBtn/storeBtnIndigater")->activeSelf(), c.sparkle);
    }
}

// The booster row of the popup: a booster in stock is ticked and unticked, one out of stock opens the
// buy dialog with its price; gems buy it, too few buy nothing and the dialog still closes.
TEST_F(MapSceneTest, TheBoosterRowChoosesAndSellsBoosters) {
    Enter([](game::GameData& d) {
        d.restorent[0].unlockLevels = 13;  // every booster shows, none for the first time
        d.playerData.bosters.noAngery = 0;
        d.playerData.stats.currentJems = 30;
    });
    engine::Input::Tap(At(Button(13)));
    Step(0.7f);
    ASSERT_TRUE(At(kMap + "levelinfo")->activeInHierarchy());
    const std::string row = kMap + "levelinfo/content/boosters/";
    engine::Input::Tap(At(row + "noBurn"));
    EXPECT_TRUE(At(row + "noBurn/tickImage")->activeSelf());
    EXPECT_EQ(TextAt(row + "noBurn/countText"), "0");
    EXPECT_TRUE(game::GameManager::Instance()->isNoBurnBoostActive);
    engine::Input::Tap(At(row + "noBurn"));
    EXPECT_FALSE(At(row + "noBurn/tickImage")->activeSelf());
    EXPECT_EQ(TextAt(row + "noBurn/countText"), "1");
    EXPECT_FALSE(game::GameManager::Instance()->isNoBurnBoostActive);

    engine::Input::Tap(At(row + "noAngery"));
    Step(0.7f);
    ASSERT_TRUE(At(kMap + "boosterBuyDialouge")->activeInHierarchy());
    EXPECT_EQ(TextAt(kMap + "boosterBuyDialouge/content/price"), "25");
    engine::Input::Tap(At(kMap + "boosterBuyDialouge/content/buyBtn"));
    Step(0.7f);
    EXPECT_FALSE(At(kMap + "boosterBuyDialouge")->activeSelf());
    EXPECT_EQ(Saved().playerData.bosters.noAngery, 1);
    EXPECT_EQ(Saved().playerData.stats.currentJems, 5);
    EXPECT_EQ(TextAt(kMap + "header/daimonds"), "5");
    EXPECT_EQ(TextAt(row + "noAngery/countText"), "1");

    Enter([](game::GameData& d) {
        d.restorent[0].unlockLevels = 13;
        d.playerData.bosters.doubleCoins = 0;
    });
    engine::Input::Tap(At(Button(13)));
    Step(0.7f);
    engine::Input::Tap(At(row + "doubleCoins"));
    Step(0.7f);
    engine::Input::Tap(At(kMap + "boosterBuyDialouge/content/buyBtn"));  // 5 gems
    Step(0.7f);
    EXPECT_TRUE(At(kMap + "boosterBuyDialouge")->activeInHierarchy()) << "too few gems: nothing bought";
    EXPECT_EQ(Saved().playerData.bosters.doubleCoins, 0);
    EXPECT_EQ(Saved().playerData.stats.currentJems, 5);
    engine::Input::Tap(At(kMap + "boosterBuyDialouge/content/closeBtn"));
    Step(0.7f);
    EXPECT_FALSE(At(kMap + "boosterBuyDialouge")->activeSelf());
}

// A save claiming more open levels than a restaurant has opens the ones it has and says so (a save
// short of restaurants never gets this far: the store restores the last good one).
TEST_F(MapSceneTest, ASaveClaimingMoreThanSixtyLevelsOpensTheSixty) {
    Enter([](game::GameData& d) {
        d.restorent[0].unlockLevels = 75;
        d.restorent[1].isUnlocked = true;
        d.restorent[1].unlockLevels = 61;
    });
    EXPECT_EQ(ActiveScene(), game::MapSelectionScript::kSceneName);
    for (int n : {60, 61, 120}) EXPECT_TRUE(At(Button(n) + "/levelNo0")->activeSelf()) << n;
    EXPECT_FALSE(At(Button(121) + "/levelNo0")->activeSelf()) << "the next restaurant stays closed";
    EXPECT_EQ(Map()->lastLevelUnlocked, 119) << "the last level the second restaurant has";
    EXPECT_TRUE(At(Button(120) + "/ProPic")->activeSelf());
    const bool said = std::any_of(complaints.begin(), complaints.end(), [](const std::string& c) {
        return c.find("claims 75 open levels") != std::string::npos;
    });
    EXPECT_TRUE(said);
}

// A tile of an item the restaurant has not opened yet ("LEVEL 6") opens a pop-up that says why it
// sells nothing: no price and a greyed UPGRADE naming the level; an open item's pop-up is as before.
TEST_F(MapSceneTest, ATileNotOpenYetSaysInItsPopUpWhichLevelOpensIt) {
    Enter([](game::GameData& d) { d.playerData.stats.currentCoins = 100000; });
    engine::Input::Tap(At(kMap + "buttons/shopBtn"));
    Step(0.7f);
    const std::string shop = kMap + "shop0/content/", popUp = kMap + "shop0/BuyPanel/content/";
    std::string closed, opensAt;
    for (const char* list : {"foodPanel/list/tiles", "appliancePanel/list/tiles"}) {
        const engine::Node* tiles = At(shop + list);
        for (int i = 0; closed.empty() && i < tiles->childCount(); ++i) {
            const engine::Node* tile = tiles->GetChild(i);
            const engine::Node* price = tile->Find("price");
            const std::string text = price ? price->GetComponent<engine::Text>()->text : "";
            if (text.rfind("LEVEL ", 0) == 0) {
                closed = shop + list + "/" + tile->name();
                opensAt = text.substr(6);
            }
        }
    }
    ASSERT_FALSE(closed.empty()) << "the first restaurant's shop shows an item that opens later";
    const auto* upgrade = Get<engine::Button>(popUp + "updateBtn");
    engine::Input::Tap(At(closed));
    Step(0.7f);
    ASSERT_TRUE(At(kMap + "shop0/BuyPanel")->activeInHierarchy());
    EXPECT_EQ(TextAt(popUp + "updateBtn/label"), "OPENS AT LEVEL " + opensAt) << closed;
    EXPECT_FALSE(upgrade->interactable);
    EXPECT_LT(Get<engine::Image>(popUp + "updateBtn")->color.a, 1.0f) << "greyed";
    EXPECT_FALSE(At(popUp + "coinGroup")->activeSelf()) << "no price for what cannot be bought";
    EXPECT_FALSE(At(popUp + "gemGroup")->activeSelf());
    engine::Input::Tap(At(kMap + "shop0/BuyPanel/content/closeBtn"));
    Step(0.7f);

    engine::Input::Tap(At(shop + "foodPanel/list/tiles/egg_2"));
    Step(0.7f);
    EXPECT_EQ(TextAt(popUp + "updateBtn/label"), "UPGRADE");
    EXPECT_TRUE(upgrade->interactable);
    EXPECT_EQ(Get<engine::Image>(popUp + "updateBtn")->color.a, 1.0f);
    EXPECT_TRUE(At(popUp + "coinGroup")->activeSelf());
}

}  // namespace
}  // namespace scenes_test
