// The decor screen and the shared decor manager on a small scene with the real store.
#include <gtest/gtest.h>

#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "decor/CustmizationScript.h"
#include "decor/CustomizationManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "platform/FaultyFileOps.h"
#include "platform/PlayerPrefs.h"
#include "scenes/BootScene.h"
#include "scenes/SaveHealthBanner.h"
#include "support/GameDataKit.h"
#include "support/HeadlessTest.h"
#include "support/Stepping.h"

namespace {

using game::UiType;
using platform::PlayerPrefs;
constexpr float kFrame = 1.0f / 60;
constexpr int kThemes = 4;

// The name tells restaurant, element and theme apart, so comparing sprites shows exactly which
// picture was chosen: Pic(1, "bg", 2) is "r1bg2". Here `r` counts from 1.
engine::Sprite Pic(int r, const char* element, int k) {
    return {"r" + std::to_string(r) + element + std::to_string(k), {10, 10}};
}

// Runs in two steps: SetUp() loads the boot scene with the managers and the save, then a test
// calls Open() for the decor screen. Whatever the screen should find at its start, such as the
// tapped level, has to be set between the two.
class Decor : public testutil::HeadlessTest {
protected:
    // The base class is constructed before `ops`, so what it gets here is an address it must not
    // use until the fixture is complete.
    Decor() : HeadlessTest({.tag = "decor", .fileOps = &ops, .quietLog = true}) {}
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::SceneManager::Register("Boot", [](engine::Scene& s) {
            game::BootScene::Build(s);
            // The boot scene's own manager, with two small restaurants in place of the drawn themes.
            auto* m = s.root()->Find("CustomizationManager")->GetComponent<game::CustomizationManager>();
            m->restaurants.clear();
            // Restaurants count from 1 in the sprite names and in the preference keys, but from 0
            // in the vectors and in the save. The tests below use both, so check which one a call
            // takes.
            for (int r = 1; r <= 2; ++r) {
                game::RestaurantItems items;
                for (int k = 0; k < kThemes; ++k) {
                    items.frontTable.push_back(Pic(r, "front", k));
                    items.centerTable.push_back(Pic(r, "center", k));
                    items.backTable.push_back(Pic(r, "back", k));
                    items.dinningTable.push_back(Pic(r, "dining", k));
                    items.bg.push_back(Pic(r, "bg", k));
                }
                m->restaurants.push_back(items);
            }
        });
        engine::SceneManager::LoadScene("Boot");
        // One coin short of theme 2, which costs 500.
        SetCoins(499, 0);
    }
    // Goes through a real save, so faults armed in `ops` would hit it too. It also opens the
    // second restaurant, which makes index 1 the highest open one.
    void SetCoins(int coins, int gems) {
        testutil::ChangeSave([&](game::GameData& data) {
            data.playerData.stats.currentCoins = coins;
            data.playerData.stats.currentJems = gems;
            data.restorent[1].isUnlocked = true;
        });
    }
    // May be called more than once in a test. Each call builds a new scene and points `screen` at
    // the component in it, so pointers taken from the earlier screen must not be used afterwards.
    void Open() {
        engine::SceneManager::Register("Store", [this](engine::Scene& s) {
            engine::Node* n = s.root()->CreateChild("store");
            screen = n->AddComponent<game::CustmizationScript>();
            for (int r = 0; r < 2; ++r) {
                game::RestaurantPanels page;
                page.mainPanel = n->CreateChild("page" + std::to_string(r));
                for (int k = 0; k < kThemes; ++k) {
                    engine::Node* option = page.mainPanel->CreateChild("option" + std::to_string(k));
                    // Prices rise by 250 coins a theme: 0, 250, 500 and 750. Theme 0 is therefore
                    // free and theme 2 is the one the purchase tests can or cannot afford.
                    page.options.push_back({option,
                                            {k * 250, k == 3 ? 5 : 0},
                                            option->CreateChild("status")->AddComponent<engine::Text>(),
                                            std::to_string(k * 250) + " coins"});
                }
                screen->restaurantTabs.push_back(page);
            }
            screen->buyBtn = n->CreateChild("buyBtn");
            screen->selectBtn = n->CreateChild("selectBtn");
            screen->priceText = n->CreateChild("price")->AddComponent<engine::Text>();
            screen->CoinsText = n->CreateChild("coins")->AddComponent<engine::Text>();
            screen->notEnoughtCoinsPanel = n->CreateChild("notEnough");
            screen->notEnoughtCoinsPanel->CreateChild("box");
            // Hidden from the start, so finding it active later means that a purchase was refused
            // for lack of coins.
            screen->notEnoughtCoinsPanel->SetActive(false);
        });
        engine::SceneManager::LoadScene("Store");
        testutil::StepFrames(2, kFrame);
    }
    int Coins() { return testutil::SavedGameData().playerData.stats.currentCoins; }
    // `r` counts from 0 here, while DecorKeys::Bought() counts restaurants from 1: Owned(0) and
    // Bought(1, 2) speak of the same restaurant.
    static std::vector<int> Owned(int r) { return testutil::SavedGameData().restorent[r].decorBought; }
    testutil::FaultyFileOps ops;
    game::CustmizationScript* screen = nullptr;
};

TEST_F(Decor, OpensOnTheHighestOpenRestaurantOrTheTappedLevelsOne) {
    Open();
    EXPECT_EQ(screen->restaurant(), 1);
    EXPECT_TRUE(screen->restaurantTabs[1].mainPanel->activeSelf());
    EXPECT_FALSE(screen->restaurantTabs[0].mainPanel->activeSelf());
    // With the flag set, the tapped level's restaurant wins over the highest open one.
    // CurrentRestorent counts from 1, so 1 becomes restaurant() 0.
    game::GameManager::Instance()->iSLevelBtnClicked = true;
    game::GameManager::Instance()->CurrentRestorent = 1;
    Open();
    EXPECT_EQ(screen->restaurant(), 0);
}

TEST_F(Decor, StepsWrapAndTheThemeInUseHidesBothButtons) {
    // CurrentRestorent keeps the value it has after boot. The checks on tab 0 rely on that being
    // the first restaurant.
    game::GameManager::Instance()->iSLevelBtnClicked = true;
    Open();
    EXPECT_FALSE(screen->buyBtn->activeSelf());
    EXPECT_FALSE(screen->selectBtn->activeSelf());
    // Stepping back from theme 0 wraps to theme 3, whose price is 3 * 250 = 750. The step forward
    // further down wraps from 3 to 0 again.
    screen->ChangeOption(false);
    EXPECT_EQ(screen->option(), kThemes - 1);
    EXPECT_TRUE(screen->restaurantTabs[0].options[kThemes - 1].panel->activeSelf());
    EXPECT_FALSE(screen->restaurantTabs[0].options[0].panel->activeSelf());
    EXPECT_TRUE(screen->buyBtn->activeSelf());
    EXPECT_EQ(screen->priceText->text, "750");
    screen->ChangeOption(true);
    EXPECT_EQ(screen->option(), 0);
    EXPECT_FALSE(screen->buyBtn->activeSelf());
    EXPECT_FALSE(screen->selectBtn->activeSelf());
}

TEST_F(Decor, BuyingAtFiveHundredSelectsAndTheNextLevelShowsIt) {
    game::GameManager::Instance()->iSLevelBtnClicked = true;
    Open();
    screen->ChangeOption(true);
    screen->ChangeOption(true);  // theme 2, 500 coins
    screen->BuyOption();         // 499 coins
    testutil::StepFrames(2, kFrame);
    EXPECT_TRUE(screen->notEnoughtCoinsPanel->activeSelf());
    // A refused purchase has to leave three things alone: the coins, the list of owned themes and
    // the key of the theme in use.
    EXPECT_EQ(Coins(), 499);
    EXPECT_TRUE(Owned(0).empty());
    EXPECT_EQ(PlayerPrefs::GetInt("Restaurant1FrontTable"), 0);
    screen->PanelOff(nullptr);
    // Exactly the price: 500 - 500 leaves 0, so having just enough counts as enough.
    SetCoins(500, 0);
    screen->BuyOption();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(screen->CoinsText->text, "0");
    EXPECT_EQ(Owned(0), std::vector<int>{2}) << "owned in the same save that took the coins";
    // One purchase switches the whole restaurant: each of its five elements has a key of its own,
    // and they must agree.
    for (const char* e : {"FrontTable", "BackTable", "CenterTable", "DinningTable", "BG"})
        EXPECT_EQ(PlayerPrefs::GetInt(std::string("Restaurant1") + e), 2) << e;
    EXPECT_EQ(screen->selected(), 2);
    // Looks the label up at the time of the call, so the same lambda serves before and after each
    // selection.
    const auto status = [this](int k) { return screen->restaurantTabs[0].options[k].status->text; };
    EXPECT_EQ(status(2), "IN USE");
    EXPECT_EQ(status(1), "250 coins") << "a theme not bought keeps its price";
    // Two steps back, from theme 2 over 1 to 0.
    screen->ChangeOption(false);
    screen->ChangeOption(false);
    screen->SelectOption();  // back to the free theme
    EXPECT_EQ(status(0), "IN USE");
    EXPECT_EQ(status(2), "OWNED") << "an owned theme shows no price";
    screen->ChangeOption(true);
    screen->ChangeOption(true);
    screen->SelectOption();  // theme 2 in use again

    // A level scene's decor picture paints itself from the manager.
    engine::SceneManager::Register("Level", [](engine::Scene& s) {
        engine::Node* n = s.root()->CreateChild("bg");
        n->size = {10, 10};  // drawn at the node's size, the pictures' own here
        n->AddComponent<engine::Image>();
        n->AddComponent<game::SetCustomization>()->uiType = UiType::bg;
    });
    engine::SceneManager::LoadScene("Level");
    testutil::StepFrames(2, kFrame);
    // Theme 2 of restaurant 1 has to travel from the purchase through the manager to a picture in
    // a scene that knows nothing of the screen.
    auto* bg = engine::SceneManager::GetActiveScene()->root()->Find("bg")->GetComponent<engine::Image>();
    EXPECT_EQ(bg->sprite, Pic(1, "bg", 2));
    // A manager started in a later run builds the same from the keys.
    auto* manager = game::CustomizationManager::Instance();
    // Read from the keys again and checked on another element, so a picture left over from the
    // background check cannot pass for it.
    manager->Rebuild();
    EXPECT_EQ(manager->customRestaurant[0].dinningTable, Pic(1, "dining", 2));
}

// On a full disk the purchase is not made: no coins taken, no theme owned, before or after a
// restart, and the banner shows until a save works again.
TEST_F(Decor, APurchaseThatCannotBeSavedIsNotMade) {
    SetCoins(600, 0);
    game::GameManager::Instance()->iSLevelBtnClicked = true;  // restaurant 1
    Open();
    screen->ChangeOption(true);
    screen->ChangeOption(true);  // theme 2, 500 coins
    // Armed after SetCoins() and Open(), because the 600 coins must still reach the disk.
    for (int n = 0; n < 4; ++n) ops.FailNth(testutil::FaultyFileOps::Step::Write, 1, ENOSPC);  // a full disk
    screen->BuyOption();
    auto* store = game::GameDataManager::Instance();
    EXPECT_TRUE(store->SavesFailing());
    EXPECT_FALSE(screen->notEnoughtCoinsPanel->activeSelf()) << "the coins were enough";
    // The store's data in memory has to be taken back as well, not just the file, or the next save
    // would write the purchase after all.
    EXPECT_EQ(store->data.playerData.stats.currentCoins, 600);
    EXPECT_FALSE(game::DecorKeys::Bought(1, 2));
    EXPECT_EQ(PlayerPrefs::GetInt("Restaurant1FrontTable"), 0) << "nothing selected either";
    ops.Clear();
    // The change is empty, but it makes the store save again. Anything left of the failed purchase
    // in memory would reach the disk here.
    testutil::ChangeSave([](game::GameData&) {});  // a later save does not bring the purchase back
    EXPECT_FALSE(store->SavesFailing());
    EXPECT_EQ(Coins(), 600);
    EXPECT_TRUE(Owned(0).empty());
    // The screen still stands on theme 2, so the same call now goes through: 600 - 500 = 100.
    screen->BuyOption();
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Owned(0), std::vector<int>{2});
}

// Themes an earlier build kept in "Option" keys are carried into the save once; the keys go.
TEST_F(Decor, ThemesBoughtByAnEarlierBuildMoveIntoTheSaveOnce) {
    PlayerPrefs::SetInt("Restaurant1Option3", 1);
    PlayerPrefs::SetInt("Restaurant2Option1", 1);
    // A key with 0 is a theme that was not bought: it is not carried over, but the key has to go
    // like the others.
    PlayerPrefs::SetInt("Restaurant2Option2", 0);
    auto* manager = game::CustomizationManager::Instance();
    // Called by hand because the boot scene was loaded in SetUp(), before these keys existed.
    manager->Start();
    EXPECT_EQ(Owned(0), std::vector<int>{3});
    EXPECT_EQ(Owned(1), std::vector<int>{1});
    for (const char* key : {"Restaurant1Option3", "Restaurant2Option1", "Restaurant2Option2"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    PlayerPrefs::SetInt("Restaurant1Option3", 1);  // as if written again by an older build
    // The theme is already in the save, so this second move has to find it there and add nothing.
    manager->Start();
    EXPECT_EQ(Owned(0), std::vector<int>{3}) << "never listed twice";
    EXPECT_TRUE(game::DecorKeys::Bought(1, 3));
    EXPECT_FALSE(game::DecorKeys::Bought(1, 2));
}

TEST_F(Decor, AThemeKeyOutOfRangeIsShownAsTheFirstTheme) {
    // Valid themes are 0 to 3, so 9 lies past the end and -1 before the start. Used as an index
    // unchecked, either would read outside the vector of pictures. Rebuild() takes theme 0
    // instead.
    for (int bad : {9, -1}) {
        PlayerPrefs::SetInt("Restaurant2CenterTable", bad);
        auto* manager = game::CustomizationManager::Instance();
        manager->Rebuild();
        EXPECT_EQ(manager->customRestaurant[1].centerTable, Pic(2, "center", 0)) << bad;
    }
}

}  // namespace
