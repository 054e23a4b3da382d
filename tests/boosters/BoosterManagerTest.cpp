// The booster buttons of the level panel on a small map scene: visibility, the unlock hand,
// choosing, buying for gems and the grants other parts of the game give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boosters/BoosterManager.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "level/EprisodeManager.h"
#include "platform/PlayerPrefs.h"
#include "platform/RemoteConfig.h"
#include "support/GameDataKit.h"
#include "support/HeadlessTest.h"
#include "support/SceneKit.h"
#include "support/Stepping.h"

namespace boosters_test {
namespace {

using engine::Node;
using game::Boosts;
using testutil::Shown;

// The map's side of the panel: its hand and the tutorial lock over every button of the scene.
class FakeMap : public engine::Component, public game::MapControls {
public:
    Node* hand = nullptr;
    // Counts the calls to SetHeader(), which lets the buying tests see whether the gem display was
    // told to refresh.
    int headers = 0;
    bool locked = false;
    // Locks the booster buttons along with the rest, so the one the hand points at has to be
    // switched on again after this call.
    void ButtonSetForTutorial() override {
        locked = true;
        for (auto* b : Buttons()) b->interactable = false;
    }
    void OnCompleteTutorial() override {
        locked = false;
        for (auto* b : Buttons()) b->interactable = true;
    }
    void SetHeader() override { ++headers; }
    Node* TutorialImage() override { return hand; }

private:
    // Climbs from the map's own node to the root, because the shop button and the booster buttons
    // are not below the map but beside it under the canvas.
    std::vector<engine::Button*> Buttons() {
        Node* root = node();
        while (root->parent()) root = root->parent();
        return root->GetComponentsInChildren<engine::Button>(true);
    }
};

// One booster button for Build() to create, with the level of the first restaurant from which it
// shows.
struct ButtonSpec {
    Boosts type;
    int unlockAt;
};

// Fixture for the panel tests. A test first changes `data` and registers prices if it needs them,
// then calls Build() and Open(), and then taps through the manager. The order matters: Build()
// hands `data` to the store, so later changes to the fixture's own `data` would come too late.
class BoosterPanel : public testutil::HeadlessTest {
protected:
    // An eighth of a second has an exact binary value, so the times the tests step, such as 0.375
    // or 1.0, are whole numbers of frames without rounding.
    static constexpr float kFrame = 0.125f;

    BoosterPanel() : HeadlessTest({.tag = "boosters", .remoteConfig = true}) {}

    void SetUp() override {
        HeadlessTest::SetUp();
        data = testutil::EmptyGameData();
        // With five levels reached, all the default buttons show, as they unlock at levels 1 to 5.
        // The 30 gems cover one booster at the default price of 25.
        data.restorent[0].unlockLevels = 5;
        data.playerData.stats.currentJems = 30;
    }

    // The booster prices the loading scene registers; `overrides` replace some of them.
    static void RegisterPrices(const std::map<std::string, platform::RemoteConfig::Value>& overrides = {}) {
        // Every booster in the table gets 25 first and the overrides are written over that, so a
        // test names just the prices it cares about.
        std::map<std::string, platform::RemoteConfig::Value> prices;
        for (const game::BoostInfo& b : game::kBoostTable) prices[*b.priceKey] = int64_t{25};
        for (const auto& [k, v] : overrides) prices[k] = v;
        platform::RemoteConfig::SetDefaults(prices);
    }

    // The map with the level panel closed; Open() shows it.
    void Build(std::vector<ButtonSpec> specs = {{Boosts::NOBurn, 1},
                                                {Boosts::NoAngery, 2},
                                                {Boosts::InstantCook, 3},
                                                {Boosts::WaiterspeedUp, 4},
                                                {Boosts::doubleCoins, 5}}) {
        // The Boot scene must load first: the map scene below asks for GameDataManager::Instance()
        // while it is being built, and the store comes into being here.
        engine::SceneManager::Register("Boot", [this](engine::Scene& scene) {
            scene.root()->CreateChild("GameDataManager")->AddComponent<game::GameDataManager>()->data = data;
        });
        engine::SceneManager::LoadScene("Boot");
        // `specs` is captured by value because the registered builder stays with the SceneManager
        // after Build() has returned and its parameter is gone.
        engine::SceneManager::Register("MapScene", [this, specs](engine::Scene& scene) {
            Node* canvas = scene.root()->CreateChild("Canvas");
            map = canvas->CreateChild("map")->AddComponent<FakeMap>();
            map->hand = canvas->CreateChild("tutorialImage");
            map->hand->SetActive(false);
            otherButton = canvas->CreateChild("shopBtn")->AddComponent<engine::Button>();
            levelinfo = canvas->CreateChild("levelinfo");
            // Switched off before the manager and the buttons are added, so that all their fields
            // are filled in by the time Open() shows the panel.
            levelinfo->SetActive(false);
            manager = levelinfo->AddComponent<game::BoosterManager>();
            manager->mSS = map;
            manager->store = game::GameDataManager::Instance();
            manager->run = game::GameManager::Instance();
            buttons.clear();
            for (std::size_t i = 0; i < specs.size(); ++i) {
                Node* n = levelinfo->CreateChild("boost" + std::to_string(i));
                // The buttons stand 100 apart, which gives each its own position. The hand test
                // relies on this to tell which button is pointed at.
                n->localPosition = {100.0f * static_cast<float>(i), -200, 0};
                n->AddComponent<engine::Image>()->sprite = {
                    "boost" + std::string(game::BoostsName(specs[i].type)), {80, 80}};
                n->AddComponent<engine::Button>();
                auto* boost = n->AddComponent<game::Boost>();
                boost->boosterType = specs[i].type;
                boost->unlockAt = specs[i].unlockAt;
                boost->countText = n->CreateChild("countText")->AddComponent<engine::Text>();
                boost->tickImage = n->CreateChild("tickImage");
                boost->tickImage->SetActive(false);
                manager->boostButtons.push_back(boost);
                buttons.push_back(boost);
            }
            dialog = canvas->CreateChild("boosterBuyDialouge");
            // Must be the dialog's first child, since the price and the image are hung below
            // GetChild(0).
            dialog->CreateChild("content");
            dialog->SetActive(false);
            manager->boosterBuyDialouge = dialog;
            manager->price = dialog->GetChild(0)->CreateChild("price")->AddComponent<engine::Text>();
            manager->boosterImage =
                dialog->GetChild(0)->CreateChild("boosterImage")->AddComponent<engine::Image>();
        });
        engine::SceneManager::LoadScene("MapScene");
        Step(kFrame);
    }
    // Takes one frame of 0.125 s, which tests that time something from the opening have to count
    // in.
    void Open() {
        levelinfo->SetActive(true);
        Step(kFrame);
    }
    void Close() {
        levelinfo->SetActive(false);
        Step(kFrame);
    }
    void Step(float seconds) { testutil::StepSeconds(seconds, kFrame); }
    static game::GameData Saved() { return testutil::SavedGameData(); }
    // Gives null for a type that was not among the specs passed to Build().
    game::Boost* Button(Boosts type) {
        for (auto* b : buttons)
            if (b->boosterType == type) return b;
        return nullptr;
    }
    // Finds the stock field through the booster table and returns a reference, so the same helper
    // sets up `data` and reads a saved copy. The type must have an entry in the table, so
    // Boosts::None is not for this.
    static int& Stock(game::GameData& d, Boosts type) {
        return d.playerData.bosters.*game::FindBoost(type)->stock;
    }

    game::GameData data;
    // The pointers from here on are null until Build() fills them, and they point into the map
    // scene.
    FakeMap* map = nullptr;
    engine::Button* otherButton = nullptr;
    Node* levelinfo = nullptr;
    Node* dialog = nullptr;
    game::BoosterManager* manager = nullptr;
    // In the order of the specs, the same as in the manager's own list.
    std::vector<game::Boost*> buttons;
};

// ---------------------------------------------------------------- opening the panel

TEST_F(BoosterPanel, OpeningClearsEveryChoice) {
    // With two of each in stock, the taps below choose boosters. An empty stock would open the buy
    // dialog instead.
    for (const game::BoostInfo& b : game::kBoostTable) Stock(data, b.id) = 2;
    Build();
    Open();
    for (auto* b : buttons) manager->ClickOnBoostBtn(b);
    game::GameManager& run = *game::GameManager::Instance();
    // Shows that the taps took effect. Without it, the flags found false after reopening would
    // prove nothing.
    ASSERT_TRUE(run.isNoBurnBoostActive && run.is2XCoinsBoostActive);
    Close();
    Open();
    for (const game::BoostInfo& b : game::kBoostTable) EXPECT_FALSE(run.*b.flag) << b.name;
    for (auto* b : buttons) {
        EXPECT_FALSE(Shown(b->tickImage));
        // The count reads 2 again, although choosing had lowered it to 1 on the button: nothing
        // was taken from the stock.
        EXPECT_EQ(b->countText->text, "2");
    }
}

TEST_F(BoosterPanel, ButtonsShowFromTheirUnlockLevelWithTheirStock) {
    // Level 3 is reached, so the buttons that unlock at 1, 2 and 3 show and those for 4 and 5 stay
    // hidden. A stock of zero reads as "+", not as "0".
    data.restorent[0].unlockLevels = 3;
    Stock(data, Boosts::NOBurn) = 2;
    Stock(data, Boosts::NoAngery) = 0;
    Stock(data, Boosts::InstantCook) = 7;
    Build();
    Open();
    EXPECT_TRUE(Shown(Button(Boosts::NOBurn)->node()));
    EXPECT_TRUE(Shown(Button(Boosts::NoAngery)->node()));
    EXPECT_TRUE(Shown(Button(Boosts::InstantCook)->node()));
    EXPECT_FALSE(Shown(Button(Boosts::WaiterspeedUp)->node()));
    EXPECT_FALSE(Shown(Button(Boosts::doubleCoins)->node()));
    EXPECT_EQ(Button(Boosts::NOBurn)->countText->text, "2");
    EXPECT_EQ(Button(Boosts::NoAngery)->countText->text, "+");
    EXPECT_EQ(Button(Boosts::InstantCook)->countText->text, "7");
}

// ---------------------------------------------------------------- the unlock hand

TEST_F(BoosterPanel, TheHandPointsOnceAtTheBoosterThatJustUnlocked) {
    // Equal to the unlock level of InstantCook in the default specs, which makes that booster the
    // one just unlocked.
    data.restorent[0].unlockLevels = 3;
    Build();
    Open();
    game::Boost* fresh = Button(Boosts::InstantCook);
    Step(0.375f);  // 0.5 s since the panel opened
    EXPECT_FALSE(Shown(map->hand));
    // Brings the time since opening to 0.75 s, so the hand has to appear after the half second and
    // within these two frames.
    Step(0.25f);
    ASSERT_TRUE(Shown(map->hand));
    EXPECT_EQ(map->hand->position(), fresh->node()->position());
    EXPECT_EQ(map->hand->localScale, (engine::Vec3{0.75f, 0.75f, 1.0f}));
    EXPECT_EQ(platform::PlayerPrefs::GetString("LastUnlockBoost"), "InstantCook");
    // The map is locked but for the booster the hand points at.
    EXPECT_TRUE(map->locked);
    EXPECT_FALSE(otherButton->interactable);
    EXPECT_FALSE(Button(Boosts::NOBurn)->GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(fresh->GetComponent<engine::Button>()->interactable);

    // The tap on it frees the map and hides the hand.
    manager->ClickOnBoostBtn(fresh);
    EXPECT_FALSE(map->locked);
    EXPECT_TRUE(otherButton->interactable);
    EXPECT_FALSE(Shown(map->hand));

    // The level reached is still 3, so what keeps the hand away now must have been remembered from
    // its first showing. The full second gives it ample time to appear if it were going to.
    Close();
    Open();
    Step(1.0f);
    EXPECT_FALSE(Shown(map->hand));
}

TEST_F(BoosterPanel, NoHandForABoosterUnlockedEarlier) {
    // No button unlocks at level 4, and the newest one came at 3. The hand stays away and no
    // booster name is stored, so the preference still reads as empty.
    data.restorent[0].unlockLevels = 4;
    Build({{Boosts::NOBurn, 1}, {Boosts::InstantCook, 3}});
    Open();
    Step(1.0f);
    EXPECT_FALSE(Shown(map->hand));
    EXPECT_EQ(platform::PlayerPrefs::GetString("LastUnlockBoost"), "");
}

// ---------------------------------------------------------------- choosing

// Each booster, the run flag that switches it on and its stock in the save.
struct Kind {
    Boosts type;
    bool game::GameManager::*flag;
    int game::Bosters::*stock;
};

// Spells out each flag and stock field by hand instead of reading them from kBoostTable, so the
// expected values don't come from the table that the other tests use.
const Kind kKinds[] = {
    {Boosts::NOBurn, &game::GameManager::isNoBurnBoostActive, &game::Bosters::noBurn},
    {Boosts::NoAngery, &game::GameManager::isNoAngeryBoostActive, &game::Bosters::noAngery},
    {Boosts::InstantCook, &game::GameManager::isInstantCookBoostActive, &game::Bosters::instantCook},
    {Boosts::WaiterspeedUp, &game::GameManager::isWaiterBoostActive, &game::Bosters::speedUp},
    {Boosts::doubleCoins, &game::GameManager::is2XCoinsBoostActive, &game::Bosters::doubleCoins},
};

class ChoosingEachKind : public BoosterPanel, public ::testing::WithParamInterface<Kind> {};

// Runs once for each kind, with two of that kind in stock. One tap must choose it and a second tap
// must undo the choice.
TEST_P(ChoosingEachKind, SwitchesItsOwnFlagAndShowsWhatWillBeLeft) {
    const Kind kind = GetParam();
    data.playerData.bosters.*kind.stock = 2;
    Build();
    Open();
    game::GameManager& run = *game::GameManager::Instance();
    game::Boost* button = Button(kind.type);

    manager->ClickOnBoostBtn(button);
    // Goes through all five kinds, so a tap that switched on a neighbour's flag as well would fail
    // too.
    for (const Kind& other : kKinds)
        EXPECT_EQ(run.*other.flag, other.type == kind.type) << game::BoostsName(other.type);
    EXPECT_TRUE(Shown(button->tickImage));
    // Shows what would remain after the level start: 2 in stock less the 1 chosen.
    EXPECT_EQ(button->countText->text, "1");
    // Choosing charges nothing; the level start does.
    EXPECT_EQ(Saved().playerData.bosters.*kind.stock, 2);

    manager->ClickOnBoostBtn(button);
    EXPECT_FALSE(run.*kind.flag);
    EXPECT_FALSE(Shown(button->tickImage));
    EXPECT_EQ(button->countText->text, "2");
    // Neither tap may open the buy dialog, because there was stock to choose from.
    EXPECT_FALSE(Shown(dialog));
}

INSTANTIATE_TEST_SUITE_P(AllFive, ChoosingEachKind, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(game::BoostsName(info.param.type)); });

// Two boosters have stock but just one is chosen. The waiter booster must go from 2 to 1, and the
// other must keep its 1, which shows that having a booster is not enough to be charged for it.
TEST_F(BoosterPanel, TheLevelStartTakesOneOfEachChosenBooster) {
    Stock(data, Boosts::WaiterspeedUp) = 2;
    Stock(data, Boosts::NOBurn) = 1;
    Build();
    Open();
    manager->ClickOnBoostBtn(Button(Boosts::WaiterspeedUp));
    // A bare level scene with the manager that runs the level start. The choice made on the map
    // has to outlast the change of scene for the charge to happen here.
    engine::SceneManager::Register("Restourent1", [](engine::Scene& scene) {
        scene.root()->CreateChild("EprisodeManager")->AddComponent<game::EprisodeManager>();
        testutil::HandLevelContext(scene.root());
    });
    engine::SceneManager::LoadScene("Restourent1");
    Step(kFrame);
    game::GameData saved = Saved();
    EXPECT_EQ(Stock(saved, Boosts::WaiterspeedUp), 1);
    EXPECT_EQ(Stock(saved, Boosts::NOBurn), 1);
}

TEST_F(BoosterPanel, AnEmptyStockOpensTheBuyDialogInstead) {
    // This booster costs 40 while the others stay at 25, so the dialog's text shows whether it
    // took the price of the tapped booster.
    RegisterPrices({{"PriceNoCustmerAngeryBoost", int64_t{40}}});
    Build();
    Open();
    game::Boost* button = Button(Boosts::NoAngery);
    manager->ClickOnBoostBtn(button);
    Step(1.0f);
    EXPECT_TRUE(Shown(dialog));
    EXPECT_EQ(manager->price->text, "40");
    // The name Build() gave to the tapped button's sprite, so the dialog must show the picture of
    // that booster.
    EXPECT_EQ(manager->boosterImage->sprite.name, "boostNoAngery");
    // ClickOnBuyBtn() takes no argument, so this field is what tells it which booster to buy.
    EXPECT_EQ(manager->currentBoosterClicked, Boosts::NoAngery);
    EXPECT_FALSE(game::GameManager::Instance()->isNoAngeryBoostActive);
    EXPECT_FALSE(Shown(button->tickImage));
    EXPECT_EQ(button->countText->text, "+");
}

// ---------------------------------------------------------------- buying

struct BuyCase {
    const char* name;
    int gems;
    bool bought;
    int gemsAfter;
};

class BuyingForGems : public BoosterPanel, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyingForGems, ThePriceInGemsBuysOne) {
    const BuyCase c = GetParam();
    RegisterPrices();
    data.playerData.stats.currentJems = c.gems;
    Build();
    Open();
    // Nothing of this booster is in stock, so the tap opens the buy dialog and sets up the
    // purchase.
    game::Boost* button = Button(Boosts::doubleCoins);
    manager->ClickOnBoostBtn(button);
    Step(1.0f);
    manager->ClickOnBuyBtn();
    Step(1.0f);

    game::GameData saved = Saved();
    EXPECT_EQ(saved.playerData.stats.currentJems, c.gemsAfter);
    EXPECT_EQ(Stock(saved, Boosts::doubleCoins), c.bought ? 1 : 0);
    // The dialog closes after a purchase and stays open when the gems fall short.
    EXPECT_EQ(Shown(dialog), !c.bought);
    EXPECT_EQ(button->countText->text, c.bought ? "1" : "+");
    // The header refresh and the cleared selection below are expected in both outcomes, not just
    // after a purchase.
    EXPECT_EQ(map->headers, 1);
    EXPECT_EQ(manager->currentBoosterClicked, Boosts::None);
    // Bought, not chosen: choosing is the next tap.
    EXPECT_FALSE(game::GameManager::Instance()->is2XCoinsBoostActive);
}

// The cases sit around the price: 25 gems buy one and leave 0, 26 leave 1, and 24 buy nothing and
// stay 24.
INSTANTIATE_TEST_SUITE_P(Table, BuyingForGems,
                         ::testing::Values(BuyCase{"exactlyThePrice", 25, true, 0},
                                           BuyCase{"oneMore", 26, true, 1},
                                           BuyCase{"oneShort", 24, false, 24}, BuyCase{"none", 0, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoosterPanel, BuyingWithNothingPickedOnlyRefreshes) {
    RegisterPrices();
    Build();
    Open();
    // No booster button was tapped before, so there is nothing to buy. The gems and stocks stay as
    // they were, yet the header is still refreshed once.
    manager->ClickOnBuyBtn();
    game::GameData saved = Saved();
    EXPECT_EQ(saved.playerData.stats.currentJems, 30);
    for (const game::BoostInfo& b : game::kBoostTable) EXPECT_EQ(Stock(saved, b.id), 0);
    EXPECT_EQ(map->headers, 1);
}

TEST_F(BoosterPanel, ANegativePriceSellsNothing) {
    // Being able to pay is not enough here: 30 gems exceed -5, and subtracting that price would
    // raise the balance to 35. The balance must stay at 30 and the stock at 0.
    RegisterPrices({{"PriceNoBurnBoost", int64_t{-5}}});
    Build();
    Open();
    manager->ClickOnBoostBtn(Button(Boosts::NOBurn));
    manager->ClickOnBuyBtn();
    game::GameData saved = Saved();
    EXPECT_EQ(saved.playerData.stats.currentJems, 30);
    EXPECT_EQ(Stock(saved, Boosts::NOBurn), 0);
}

// ---------------------------------------------------------------- grants

TEST_F(BoosterPanel, GrantsAddToTheStockInTheSave) {
    data.playerData.bosters.instantCook = 1;
    Build();
    // Grants go straight to the store, and the panel is never opened here. InstantCook rises from
    // 1 to 3, and the 5 granted to None must leave every stock as it is.
    game::BoosterManager::AddBooster(*game::GameDataManager::Instance(), Boosts::InstantCook, 2);
    game::BoosterManager::AddBooster(*game::GameDataManager::Instance(), Boosts::None, 5);
    game::Bosters stock = Saved().playerData.bosters;
    EXPECT_EQ(stock, (game::Bosters{0, 0, 3, 0, 0}));

    // Adds one to each kind on top of what is there, so instantCook goes from 3 to 4 and the
    // others from 0 to 1.
    game::BoosterManager::AddAllBoosters(*game::GameDataManager::Instance(), 1);
    stock = Saved().playerData.bosters;
    EXPECT_EQ(stock, (game::Bosters{1, 1, 4, 1, 1}));
}

}  // namespace
}  // namespace boosters_test
