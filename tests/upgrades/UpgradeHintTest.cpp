// The upgrade a level asks for: the marker, the hint before the level, the pop-up and buying there.
#include <algorithm>
#include <string>

#include "data/GameManager.h"
#include "kitchen/ItemsProcessingScript.h"
#include "kitchen/MainFoodItem.h"
#include "kitchen/StorageLocationsScript.h"
#include "level/EprisodeManager.h"
#include "upgrades/UpgradeFixture.h"

namespace upgrades_test {
namespace {

using engine::Node;

// A tap on a button that honours its interactable flag, as the input does.
bool Press(engine::Button* button) {
    if (!button || !button->interactable) return false;
    button->onClick.Invoke();
    return true;
}

// Compares whole event names, so the bought level is part of the match: "UpdateItem_stove_Level_3"
// is not found by the name for level 2.
bool Contains(const std::vector<std::string>& events, const std::string& name) {
    return std::find(events.begin(), events.end(), name) != events.end();
}

// Sets up the scenes of this suite. Stove levels and requirements go in before Build, because the
// marker is read as soon as Build returns; after that the tests drive the scene through clicks and
// Step.
class UpgradeHint : public UpgradeScene {
protected:
    // The stove at `stoveLevel`; this level (5) asks for it at `required`.
    void BuildStove(int stoveLevel, int required) {
        Appliance("stove").CurrentLevel = stoveLevel;
        Require(levelNo, "stove", false, required);
        Build([&](Node* root) { stove = MakeStove(root); });
    }
    // The instruction panel is open once the panel animation has run.
    bool LevelGoesOn() {
        Step(1.0f);
        return Shown(instructionPanel);
    }
    Stove stove;
};

// ---------------------------------------------------------------- the marker and the hint

struct MarkCase {
    int stoveLevel;
    bool marked;
};

class RequiredStove : public UpgradeHint, public ::testing::WithParamInterface<MarkCase> {};

// A buy from the hint raises the stove by one level, so the marker stands for a requirement that
// one purchase can meet. The same condition picks the panel that opens after a second: the shop
// hint when marked, the instructions when not.
TEST_P(RequiredStove, MarkedOnlyWhenOneLevelShort) {
    const MarkCase c = GetParam();
    BuildStove(c.stoveLevel, 3);
    EXPECT_EQ(stove.check->isUpdateRequired, c.marked);
    EXPECT_EQ(Shown(stove.check->recommended), c.marked);
    Step(1.0f);
    EXPECT_EQ(Shown(shopInstructionPanel), c.marked);
    EXPECT_EQ(Shown(instructionPanel), !c.marked);
}

// Against the required 3, level 1 is two short, 2 is one short and 3 meets it. The one marked case
// thus has an unmarked neighbour on either side.
INSTANTIATE_TEST_SUITE_P(StoveAt1To3, RequiredStove,
                         ::testing::Values(MarkCase{1, false}, MarkCase{2, true}, MarkCase{3, false}));

TEST_F(UpgradeHint, AnEarlierLevelsRequirementIsAskedAgainUntilMet) {
    levelNo = 9;
    Appliance("stove").CurrentLevel = 1;
    Require(2, "stove", false, 2);
    Require(12, "coffeemachine", false, 2);  // a later level's requirement is not asked yet
    Producer coffee;
    Build([&](Node* root) {
        stove = MakeStove(root);
        coffee = MakeMachine(root, "coffee", 3);
    });
    EXPECT_TRUE(stove.check->isUpdateRequired);
    EXPECT_EQ(stove.check->requiredLevel, 2);
    EXPECT_FALSE(coffee.check->isUpdateRequired);
}

// The stove stands at 2. Level 2 asks for 2 and is met, level 4 asks for 3 and level 8 for 4, so
// the first unmet entry gives requiredLevel 3. Taking the last one would give 4, two short, and by
// the one-level rule no marker.
TEST_F(UpgradeHint, TheRequirementOfTheStillEarlierLevelComesFirst) {
    levelNo = 9;
    Appliance("stove").CurrentLevel = 2;
    Require(2, "stove", false, 2);  // met
    Require(4, "stove", false, 3);  // one short
    Require(8, "stove", false, 4);  // two short
    Build([&](Node* root) { stove = MakeStove(root); });
    EXPECT_TRUE(stove.check->isUpdateRequired);
    EXPECT_EQ(stove.check->requiredLevel, 3);
}

// The machine is built from its product "coffee", while the requirement and the shop list say
// "coffeemachine". The check has to settle on the shop name; matching on the product name would
// find no requirement.
TEST_F(UpgradeHint, AMachineNamedAfterItsProductAnswersItsAppliancesRequirement) {
    Require(levelNo, "coffeemachine", false, 2);
    Producer coffee;
    Build([&](Node* root) { coffee = MakeMachine(root, "coffee", 3); });
    EXPECT_TRUE(coffee.check->isUpdateRequired);
    EXPECT_EQ(coffee.check->shopItemName, "coffeemachine");
}

// "cheese" starts "cheesering" and "cake" ends "cupcake", so a match on either end of a name would
// fail here.
TEST_F(UpgradeHint, ARequirementNamesOneItemExactly) {
    // "cheesering" and "cupcake" contain the names of other items; neither marks them.
    Require(3, "cheesering", true, 2);
    Require(levelNo, "cupcake", true, 2);
    Producer cake;
    Adder cheese, cheesering;
    Build([&](Node* root) {
        cheese = MakeAdder(root, "cheese");
        cheesering = MakeAdder(root, "cheesering");
        cake = MakeFoodProducer(root, "cake");
    });
    EXPECT_FALSE(cheese.check->isUpdateRequired);
    EXPECT_FALSE(cake.check->isUpdateRequired);
    // The marked item shows that the requirements were in force, so the two unmarked results above
    // do not come from an empty list.
    EXPECT_TRUE(cheesering.check->isUpdateRequired);
    EXPECT_EQ(cheese.station->AddId, "+cheeseL1");
    EXPECT_EQ(cheesering.station->AddId, "+cheeseringL1");
}

TEST_F(UpgradeHint, AFoodRequirementDoesNotMarkTheApplianceOfTheSameName) {
    Restaurant().shop.foodItems.push_back(Food("egg"));
    // A copy of the egg takes the name "stove", so the food list and the appliance list both hold
    // that name. The true passed to Require selects the food, and the appliance's check must tell
    // the two apart by kind.
    Restaurant().shop.foodItems.back().itemName = "stove";
    Require(levelNo, "stove", true, 2);
    Build([&](Node* root) { stove = MakeStove(root); });
    EXPECT_FALSE(stove.check->isUpdateRequired);
}

TEST_F(UpgradeHint, SkippingHidesTheMarkerAndOpensTheInstructions) {
    BuildStove(2, 3);
    Step(1.0f);
    ASSERT_TRUE(Shown(storeSkipBtn));
    ASSERT_TRUE(Shown(shopInstructionPanel));
    ctrl->OnStoreSkip();
    EXPECT_FALSE(Shown(stove.check->recommended));
    EXPECT_FALSE(Shown(storeSkipBtn));
    EXPECT_TRUE(LevelGoesOn());
    EXPECT_FALSE(Shown(shopInstructionPanel)) << "the hint closes with the skip";
    EXPECT_EQ(Saved().restorent[0].shop.appliances[0].CurrentLevel, 2);
}

// ---------------------------------------------------------------- the pop-up

TEST_F(UpgradeHint, PopUpShowsTheNextLevelAndItsPrice) {
    BuildStove(2, 3);
    Step(1.0f);
    audio().ClearRecords();
    stove.check->OnRecommendedClick();
    Step(1.0f);
    game::PopUpItems& p = *popUpItems;
    EXPECT_TRUE(Shown(p.node()));
    EXPECT_EQ(p.dis->text, "8Sec to 7Sec");
    EXPECT_EQ(p.barName->text, "Processing Time");
    EXPECT_EQ(p.barAnim->currentState(), "arrow2");
    EXPECT_EQ(p.coins->text, "1200");
    EXPECT_FALSE(Shown(gemGroup));
    EXPECT_EQ(coinGroup->position().x, pos2->position().x);
    EXPECT_EQ(p.item->sprite.name, "stovePanel3");
    EXPECT_EQ(p.name->text, "");
    EXPECT_EQ(p.cCoins->text, "500");
    EXPECT_EQ(p.cGems->text, "20");
    // The balance of 500 is below the price of 1200, yet the button stays live: a shortage is
    // reported on the press, as ShortOfMoney checks.
    EXPECT_TRUE(p.updateBtn->interactable);
    EXPECT_EQ(p.updateBtn->onClick.listenerCount(), 1);
    EXPECT_EQ(audio().PlayCount("popUpSound"), 1);
}

// With two listeners, one tap would ask for two purchases: 1200 coins for level 3, then 3000 for
// level 4. That is 4200, which the 5000 set here would cover.
TEST_F(UpgradeHint, OpeningThePopUpTwiceBindsOneBuy) {
    BuildStove(2, 3);
    Balance().currentCoins = 5000;
    stove.check->OnRecommendedClick();
    stove.check->OnRecommendedClick();
    EXPECT_EQ(popUpItems->updateBtn->onClick.listenerCount(), 1);
}

TEST_F(UpgradeHint, AGemPriceShowsTheGemGroupBesideTheCoins) {
    BuildStove(3, 4);
    stove.check->OnRecommendedClick();
    EXPECT_TRUE(Shown(gemGroup));
    EXPECT_EQ(popUpItems->diamonds->text, "10");
    EXPECT_EQ(popUpItems->coins->text, "3000");
    EXPECT_EQ(coinGroup->position().x, pos1->position().x);
}

// ---------------------------------------------------------------- buying from the hint

TEST_F(UpgradeHint, BuyingWithExactlyThePriceLetsTheLevelGoOn) {
    // Exactly the price of level 3, so the comparison has to accept equality: 1200 - 1200 leaves
    // 0.
    Balance().currentCoins = 1200;
    Balance().currentJems = 0;
    BuildStove(2, 3);
    Step(1.0f);
    ASSERT_TRUE(Shown(shopInstructionPanel));
    stove.check->OnRecommendedClick();
    ASSERT_TRUE(Press(popUpItems->updateBtn));

    const game::GameData saved = Saved();
    EXPECT_EQ(saved.restorent[0].shop.appliances[0].CurrentLevel, 3);
    EXPECT_EQ(saved.playerData.stats.currentCoins, 0);
    EXPECT_EQ(saved.playerData.stats.currentJems, 0);
    EXPECT_EQ(saved.playerData.stats.UpdateCount, 1);
    EXPECT_TRUE(Contains(Events(), "UpdateItem_stove_Level_3"));
    // The bought level works at once.
    EXPECT_EQ(stove.station[0]->burnTime, 20);
    EXPECT_EQ(stove.station[1]->ProcessingTime, 6);
    EXPECT_FALSE(stove.check->isUpdateRequired);
    EXPECT_FALSE(Shown(stove.check->recommended));
    EXPECT_FALSE(popUpItems->updateBtn->interactable);
    // The listener goes along with the interactable flag, so a further click has nothing left to
    // run and cannot charge again.
    EXPECT_EQ(popUpItems->updateBtn->onClick.listenerCount(), 0);
    EXPECT_TRUE(ctrl->context->upgradeBought.isUpdateAnyThing);
    EXPECT_EQ(ctrl->context->upgradeBought.updatedItemImage.name, "stovePanel3");
    EXPECT_EQ(audio().PlayCount("ItemBuySound"), 1);
    EXPECT_TRUE(LevelGoesOn());
    EXPECT_FALSE(Shown(shopInstructionPanel)) << "the hint closes once nothing is asked for";
    EXPECT_FALSE(Shown(popUpItems->node()));
    EXPECT_EQ(popUpItems->cCoins->text, "0");
}

TEST_F(UpgradeHint, BuyingWithCoinsAndGemsTakesBoth) {
    Balance().currentCoins = 3000;
    Balance().currentJems = 10;
    BuildStove(3, 4);
    stove.check->OnRecommendedClick();
    ASSERT_TRUE(Press(popUpItems->updateBtn));
    const game::Stats stats = Saved().playerData.stats;
    EXPECT_EQ(stats.currentCoins, 0);
    EXPECT_EQ(stats.currentJems, 0);
    EXPECT_EQ(stove.station[0]->burnTime, 25);
}

TEST_F(UpgradeHint, TheBoughtSecondBurnerTakesItems) {
    Balance().currentCoins = 250;
    BuildStove(1, 2);
    // Hidden at level 1, so its showing further down comes from the buy. The burner is read after
    // one frame has run.
    ASSERT_FALSE(Shown(stove.burner[1]->node()));
    stove.check->OnRecommendedClick();
    ASSERT_TRUE(Press(popUpItems->updateBtn));
    Step(kFrame);
    EXPECT_TRUE(Shown(stove.burner[1]->node()));
    EXPECT_TRUE(stove.station[1]->isunlocked);
    EXPECT_TRUE(stove.station[1]->isfree);
}

TEST_F(UpgradeHint, ABuyKeepsTheInstantCookBooster) {
    // Set before the stove is built. The buy gives the stations their times again, and the boosted
    // time of 1 has to survive that on the first burner and on the newly opened second one.
    game::GameManager::Instance()->isInstantCookBoostActive = true;
    BuildStove(1, 2);
    stove.check->OnRecommendedClick();
    ASSERT_TRUE(Press(popUpItems->updateBtn));
    EXPECT_EQ(stove.station[0]->ProcessingTime, 1);
    EXPECT_EQ(stove.station[1]->ProcessingTime, 1);
}

TEST_F(UpgradeHint, StorageBoughtFromNothingOpensItsFirstSpot) {
    // The storage starts at level 0, one short of the 1 asked for, so it is marked. The price of
    // 200 comes out of the starting 500 and leaves 300, and the buy opens one spot, not two.
    Require(levelNo, "storage", false, 1);
    Places storage;
    Build([&](Node* root) { storage = MakeStorage(root); });
    ASSERT_TRUE(storage.check->isUpdateRequired);
    storage.check->OnRecommendedClick();
    EXPECT_EQ(popUpItems->barName->text, "Space");
    ASSERT_TRUE(Press(popUpItems->updateBtn));
    EXPECT_EQ(Saved().playerData.stats.currentCoins, 300);
    EXPECT_TRUE(Shown(storage.nodes[0]));
    EXPECT_TRUE(storage.spots[0]->isunlocked);
    EXPECT_FALSE(storage.spots[1]->isunlocked);
}

TEST_F(UpgradeHint, BuyingAFoodItemChangesItsId) {
    Balance().currentCoins = 350;
    Require(levelNo, "egg", true, 2);
    Producer egg;
    Build([&](Node* root) { egg = MakeFoodProducer(root, "egg"); });
    egg.check->OnRecommendedClick();
    EXPECT_EQ(popUpItems->dis->text, "6$ to 8$");
    EXPECT_EQ(popUpItems->barName->text, "Profit");
    ASSERT_TRUE(Press(popUpItems->updateBtn));
    EXPECT_EQ(egg.producer->ItemId, "eggL2");
    EXPECT_EQ(Saved().restorent[0].shop.foodItems[0].CurrentLevel, 2);
    EXPECT_TRUE(Contains(Events(), "UpdateItem_egg_Level_2"));
}

// ---------------------------------------------------------------- not enough

struct ShortCase {
    // Becomes the suffix of the generated test's name, so it has to be unique in the table and
    // made of letters, digits or underscores.
    const char* name;
    int coins, gems;
    const char* message;
};

class ShortOfMoney : public UpgradeHint, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ShortOfMoney, NothingIsBoughtAndTheMessageSaysWhatIsMissing) {
    const ShortCase c = GetParam();
    Balance().currentCoins = c.coins;
    Balance().currentJems = c.gems;
    BuildStove(3, 4);  // 3000 coins and 10 gems
    stove.check->OnRecommendedClick();
    // The press itself succeeds though money is short; the refusal happens inside the listener,
    // and the second that follows lets the message panel open.
    ASSERT_TRUE(Press(popUpItems->updateBtn));
    Step(1.0f);

    const game::GameData saved = Saved();
    EXPECT_EQ(saved.restorent[0].shop.appliances[0].CurrentLevel, 3);
    EXPECT_EQ(saved.playerData.stats.currentCoins, c.coins);
    EXPECT_EQ(saved.playerData.stats.currentJems, c.gems);
    EXPECT_EQ(saved.playerData.stats.UpdateCount, 0);
    EXPECT_EQ(popUpItems->notEnoughtPanelText->text, c.message);
    EXPECT_TRUE(Shown(notEnoughtPanel));
    EXPECT_EQ(audio().PlayCount("NoResourcesSound"), 1);
    EXPECT_FALSE(ctrl->context->upgradeBought.isUpdateAnyThing);
    // Still asked for: the marker returns and the level waits.
    EXPECT_TRUE(stove.check->isUpdateRequired);
    EXPECT_TRUE(Shown(stove.check->recommended));
    EXPECT_FALSE(Shown(instructionPanel));
    EXPECT_TRUE(Shown(shopInstructionPanel));
    EXPECT_TRUE(popUpItems->updateBtn->interactable);
}

// Each case misses the price of 3000 coins and 10 gems by a single unit, in coins, in gems or in
// both, so a comparison that is off by one would let a purchase through.
INSTANTIATE_TEST_SUITE_P(
    Table, ShortOfMoney,
    ::testing::Values(
        ShortCase{"coins", 2999, 10, "You are short of coins, purchase pack of coins to update"},
        ShortCase{"gems", 3000, 9, "You are short of gems, purchase pack of gems to update"},
        ShortCase{"both", 2999, 9,
                  "You are short of coins and gems, purchase pack of coins and gems to update"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the highest level

TEST_F(UpgradeHint, AnItemAtItsHighestLevelIsNotSold) {
    // Far above the prices in these tests, so a shortage cannot be what stops the sale.
    Balance().currentCoins = 100000;
    Balance().currentJems = 1000;
    BuildStove(4, 5);  // a requirement past the stove's last level
    ASSERT_TRUE(stove.check->isUpdateRequired);
    stove.check->OnRecommendedClick();
    EXPECT_FALSE(popUpItems->updateBtn->interactable);
    EXPECT_FALSE(Shown(coinGroup));
    EXPECT_FALSE(Shown(gemGroup));
    // A disabled button stops taps alone; the buy method has to refuse by itself and leave level,
    // coins and counter as they were.
    stove.check->OnBuyApplinces();  // even when called directly
    const game::GameData saved = Saved();
    EXPECT_EQ(saved.restorent[0].shop.appliances[0].CurrentLevel, 4);
    EXPECT_EQ(saved.playerData.stats.currentCoins, 100000);
    EXPECT_EQ(saved.playerData.stats.UpdateCount, 0);
}

TEST_F(UpgradeHint, APriceListShorterThanTheLevelsEndsTheSale) {
    Food("cheese").CurrentLevel = 2;
    // Prices for levels 1 and 2 remain, so the one for level 3 would lie at index 2, just past the
    // end. Opening the pop-up and buying must both respect the list's length before reading a
    // price.
    Food("cheese").buyPrice.resize(2);  // no price for level 3
    Require(levelNo, "cheese", true, 3);
    Adder cheese;
    Build([&](Node* root) { cheese = MakeAdder(root, "cheese"); });
    cheese.check->OnRecommendedClick();
    EXPECT_FALSE(popUpItems->updateBtn->interactable);
    cheese.check->OnBuyFoodItem();
    EXPECT_EQ(Saved().restorent[0].shop.foodItems[2].CurrentLevel, 2);
    EXPECT_EQ(Saved().playerData.stats.currentCoins, 500);
}

TEST_F(UpgradeHint, ABuyOfAnItemNotAskedForSellsNothing) {
    Balance().currentCoins = 5000;
    Appliance("stove").CurrentLevel = 1;
    Require(3, "coffeemachine", false, 3);  // the last requirement seen is another item's, two levels up
    Build([&](Node* root) { stove = MakeStove(root); });
    ASSERT_FALSE(stove.check->isUpdateRequired);
    // Called without a marker and with coins to spare. The level 3 asked of the coffeemachine must
    // not be carried over to the stove, which has no requirement of its own here.
    stove.check->OnBuyApplinces();
    EXPECT_EQ(Saved().restorent[0].shop.appliances[0].CurrentLevel, 1);
    EXPECT_EQ(Saved().playerData.stats.currentCoins, 5000);
}

}  // namespace
}  // namespace upgrades_test
