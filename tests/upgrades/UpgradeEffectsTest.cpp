// What a stored upgrade level does to each kind of kitchen object when the restaurant scene starts.
#include <string>

#include "data/GameManager.h"
#include "kitchen/ItemsProcessingScript.h"
#include "kitchen/MainFoodItem.h"
#include "kitchen/SetHelperAnimation.h"
#include "kitchen/StorageLocationsScript.h"
#include "upgrades/UpgradeFixture.h"

namespace upgrades_test {
namespace {

using engine::Node;

// ---------------------------------------------------------------- burners

struct BurnerCase {
    const char* appliance;
    // The stored level, set before the scene is built.
    int level;
    // Whether each of the two burners must be usable at that level.
    bool firstOpen, secondOpen;
    // Expected on both burners, the closed one included.
    int processingTime, burnTime;
};

// UpgradeScene is already a test fixture, so the parameter comes in through the interface class
// rather than TestWithParam.
class BurnerLevels : public UpgradeScene, public ::testing::WithParamInterface<BurnerCase> {};

TEST_P(BurnerLevels, OpenBurnersAndSetTheirTimes) {
    const BurnerCase c = GetParam();
    // Set before Build, because the level is applied when the scene starts.
    Appliance(c.appliance).CurrentLevel = c.level;
    Stove stove;
    Build([&](Node* root) { stove = MakeStove(root, c.appliance); });

    const bool open[2] = {c.firstOpen, c.secondOpen};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("burner " + std::to_string(i));
        EXPECT_EQ(Shown(stove.burner[i]->node()), open[i]);
        EXPECT_EQ(stove.station[i]->isunlocked, open[i]);
        EXPECT_EQ(stove.station[i]->isfree, open[i]);
        // The lid is the opposite of the burner: it shows just where the burner is closed.
        EXPECT_EQ(Shown(stove.lid[i]), !open[i]);
        // The times do not depend on the burner being open. At stove level 1 the second burner is
        // closed and still gets 8 and 15.
        EXPECT_EQ(stove.station[i]->ProcessingTime, c.processingTime);
        EXPECT_EQ(stove.station[i]->burnTime, c.burnTime);
    }
    // The picture for a level is named after the appliance and the level, such as stove2.
    EXPECT_EQ(stove.picture->sprite.name, std::string(c.appliance) + std::to_string(c.level));
    // The node takes the new sprite's own size, unlike the storage further down.
    EXPECT_EQ(stove.picture->node()->size, stove.picture->sprite.nativeSize);
    EXPECT_TRUE(stove.check->isAvalable);
    EXPECT_TRUE(stove.button->interactable);
}

// Level 1 opens one burner and the later levels both. Cooking gets a second shorter per level,
// while the burn time stays at 15 through level 2 and then grows. Test names come from appliance
// and level, such as frier3, so a pair may appear only once.
INSTANTIATE_TEST_SUITE_P(
    Table, BurnerLevels,
    ::testing::Values(BurnerCase{"stove", 1, true, false, 8, 15}, BurnerCase{"stove", 2, true, true, 7, 15},
                      BurnerCase{"stove", 3, true, true, 6, 20}, BurnerCase{"stove", 4, true, true, 5, 25},
                      BurnerCase{"frier", 1, true, false, 7, 15}, BurnerCase{"frier", 3, true, true, 5, 20}),
    [](const auto& info) { return std::string(info.param.appliance) + std::to_string(info.param.level); });

// ---------------------------------------------------------------- storage spots and empty spaces

class StorageLevels : public UpgradeScene, public ::testing::WithParamInterface<int> {};

// The level is the number of usable spots, counted from the first: at level 2 spots 0 and 1 are
// open, 2 and 3 are not.
TEST_P(StorageLevels, TheFirstSpotsUpToTheLevelAreUsable) {
    const int level = GetParam();
    Appliance("storage").CurrentLevel = level;
    Places storage;
    Build([&](Node* root) {
        storage = MakeStorage(root);
        // A sprite name and a node size that no level would set, with the sprite's 10 by 10
        // differing from the node's 99 by 99, so a picture or size that was changed can be told
        // from one left alone.
        storage.picture->sprite = {"sceneStorage", {10, 10}};
        storage.picture->node()->size = {99, 99};
    });
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("spot " + std::to_string(i));
        EXPECT_EQ(Shown(storage.nodes[i]), i < level);
        EXPECT_EQ(storage.spots[i]->isunlocked, i < level);
    }
    // The storage keeps its picture while locked; its size is the scene's at every level.
    EXPECT_TRUE(Shown(storage.picture));
    // Level 0 keeps the scene's sprite; level 3, for example, must show storage3.
    EXPECT_EQ(storage.picture->sprite.name, level == 0 ? "sceneStorage" : "storage" + std::to_string(level));
    EXPECT_EQ(storage.picture->node()->size, (engine::Vec2{99, 99}));
}

// Covers both ends, no spot open at 0 and all four at 4.
INSTANTIATE_TEST_SUITE_P(Levels0To4, StorageLevels, ::testing::Values(0, 1, 2, 3, 4));

class EmptySpaceLevels : public UpgradeScene, public ::testing::WithParamInterface<int> {};

// Level 0 shows neither space.
TEST_P(EmptySpaceLevels, OneSpaceAtLevelOneTwoFromLevelTwo) {
    const int level = GetParam();
    Appliance("emptyspace").CurrentLevel = level;
    Places spaces;
    Build([&](Node* root) { spaces = MakeEmptySpaces(root); });
    EXPECT_EQ(Shown(spaces.nodes[0]), level >= 1);
    EXPECT_EQ(Shown(spaces.nodes[1]), level >= 2);
}

INSTANTIATE_TEST_SUITE_P(Levels0To2, EmptySpaceLevels, ::testing::Values(0, 1, 2));

// ---------------------------------------------------------------- machines

struct MachineCase {
    // Only the name of the test; the machine is coffee in all rows.
    const char* name;
    int level;
    // Slots the scene gives the machine, which cap its capacity.
    int slots;
    // Expected after the scene has started.
    int readyTime, maxitems;
};

class MachineLevels : public UpgradeScene, public ::testing::WithParamInterface<MachineCase> {};

TEST_P(MachineLevels, TimeAndCapacityFollowTheApplianceLevel) {
    const MachineCase c = GetParam();
    // The level is stored under coffeemachine while the object is called coffee, so this also
    // covers finding the one from the other.
    Appliance("coffeemachine").CurrentLevel = c.level;
    Producer coffee;
    Build([&](Node* root) { coffee = MakeMachine(root, "coffee", c.slots); });
    EXPECT_EQ(coffee.check->name, "coffee");
    EXPECT_EQ(coffee.producer->ReadyTime, c.readyTime);
    EXPECT_EQ(coffee.producer->Maxitems, c.maxitems);
    EXPECT_EQ(coffee.picture->sprite.name, "coffee" + std::to_string(c.level));
    EXPECT_TRUE(Shown(coffee.picture));
}

// The ready time falls 6, 5, 4 over the levels, and the capacity equals the level as long as there
// are slots for it.
INSTANTIATE_TEST_SUITE_P(Table, MachineLevels,
                         ::testing::Values(MachineCase{"level1", 1, 3, 6, 1},
                                           MachineCase{"level2", 2, 3, 5, 2},
                                           MachineCase{"level3", 3, 3, 4, 3},
                                           // Fewer slots than the level: the capacity stays the scene's.
                                           MachineCase{"level3OneSlot", 3, 1, 4, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The CheckUpdate sits on the bar and the producers on its children, so the level has to reach
// both cups and not just the first.
TEST_F(UpgradeScene, MachineUnderAParentLevelsEveryProducerBelowIt) {
    Appliance("coffeemachine").CurrentLevel = 2;
    std::vector<game::MainFoodItem*> cups;
    Build([&](Node* root) {
        Node* bar = root->CreateChild("coffeeBar");
        auto* picture = bar->CreateChild("picture")->AddComponent<engine::Image>();
        for (int i = 0; i < 2; ++i) {
            auto* cup = bar->CreateChild("cup" + std::to_string(i))->AddComponent<game::MainFoodItem>();
            cup->name = "coffee";
            // Differs from the 5 expected at level 2, so a cup that was passed over is noticed.
            cup->ReadyTime = 9;
            // Two points per cup leave room for the capacity of 2.
            cup->points = {bar->CreateChild("a" + std::to_string(i)),
                           bar->CreateChild("b" + std::to_string(i))};
            cups.push_back(cup);
        }
        auto* check = bar->AddComponent<game::CheckUpdate>();
        check->itemUpdateType = game::ItemType::Applinces;
        check->imagesToUpdate = {{LevelSprites("coffee", 3), picture}};
    });
    for (auto* cup : cups) {
        EXPECT_EQ(cup->ReadyTime, 5);
        EXPECT_EQ(cup->Maxitems, 2);
    }
}

// ---------------------------------------------------------------- food items

TEST_F(UpgradeScene, LevelledFoodCarriesItsLevelInItsIds) {
    // Egg and cheese get different levels, so one taking the other's level would show.
    Food("egg").CurrentLevel = 2;
    Food("cheese").CurrentLevel = 3;
    Producer egg, bread;
    Adder cheese;
    Build([&](Node* root) {
        egg = MakeFoodProducer(root, "egg");
        bread = MakeFoodProducer(root, "bread");
        cheese = MakeAdder(root, "cheese");
    });
    // A producer carries the level in its ItemId and an adder in its AddId, both as an L and the
    // number at the end.
    EXPECT_EQ(egg.producer->ItemId, "eggL2");
    EXPECT_EQ(cheese.station->AddId, "+cheeseL3");
    // Without levels the scene's id stays.
    EXPECT_EQ(bread.producer->ItemId, "bread");
    EXPECT_TRUE(bread.check->isAvalable);
}

struct FruiteCase {
    int level;
    int readyTime, maxitems;
};

// The fruit bowl is food, yet its level sets time and capacity as well as the id.
class FruiteLevels : public UpgradeScene, public ::testing::WithParamInterface<FruiteCase> {};

TEST_P(FruiteLevels, TheFruitBowlHasItsOwnTimes) {
    const FruiteCase c = GetParam();
    Food("fruite").CurrentLevel = c.level;
    Producer fruite;
    Build([&](Node* root) { fruite = MakeFoodProducer(root, "fruite", 3, 12, true); });
    EXPECT_EQ(fruite.producer->ReadyTime, c.readyTime);
    EXPECT_EQ(fruite.producer->Maxitems, c.maxitems);
    EXPECT_EQ(fruite.producer->ItemId, "fruiteL" + std::to_string(c.level));
}

// Capacity equals the level, while the time drops unevenly: 10, 7, 5.
INSTANTIATE_TEST_SUITE_P(Levels1To3, FruiteLevels,
                         ::testing::Values(FruiteCase{1, 10, 1}, FruiteCase{2, 7, 2}, FruiteCase{3, 5, 3}));

// ---------------------------------------------------------------- objects out of the level

TEST_F(UpgradeScene, ItemsNotInTheLevelStayHiddenAndUntappable) {
    Food("cake").unlockOnLevel = 11;
    Producer cake, teapot;
    Build([&](Node* root) {
        cake = MakeFoodProducer(root, "cake", 2, 9, true);  // comes in at level 11
        teapot = MakeMachine(root, "teapot", 2);            // not in the shop at all
    });
    // Two different reasons, one item unlocked later and one the shop does not know, must end in
    // the same state.
    for (const Producer* p : {&cake, &teapot}) {
        SCOPED_TRACE(p->producer->name);
        EXPECT_FALSE(p->check->isAvalable);
        EXPECT_TRUE(p->check->isOffFromStart);
        EXPECT_FALSE(p->button->interactable);
        EXPECT_FALSE(Shown(p->picture));
        // An object that is not in the level must not ask for an upgrade either.
        EXPECT_FALSE(p->check->isUpdateRequired);
        // Still the scene's own time, so no level was applied.
        EXPECT_EQ(p->producer->ReadyTime, 9);
    }
}

TEST_F(UpgradeScene, AnApplianceOfALaterLevelIsNotInThisOne) {
    Appliance("coffeemachine").unlockOnLevel = 6;
    // At level 3 the machine would get a time of 4 and a capacity of 3, as in the table above. The
    // 9 and 1 expected below show that the unlock level is looked at before the stored one.
    Appliance("coffeemachine").CurrentLevel = 3;
    Producer coffee;
    Build([&](Node* root) { coffee = MakeMachine(root, "coffee", 3); });
    EXPECT_FALSE(coffee.check->isAvalable);
    EXPECT_FALSE(coffee.button->interactable);
    EXPECT_EQ(coffee.producer->ReadyTime, 9);
    EXPECT_EQ(coffee.producer->Maxitems, 1);
}

TEST_F(UpgradeScene, AStoredLevelOfZeroLeavesTheSceneValues) {
    Appliance("stove").CurrentLevel = 0;
    Stove stove;
    Build([&](Node* root) { stove = MakeStove(root); });
    // Level 0 is not the same as absent: the stove counts as available, but its burners stay
    // closed and keep the times from the scene.
    EXPECT_TRUE(stove.check->isAvalable);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(stove.station[i]->isunlocked);
        EXPECT_EQ(stove.station[i]->ProcessingTime, 30);
        EXPECT_EQ(stove.station[i]->burnTime, 99);
    }
}

TEST_F(UpgradeScene, InstantCookStillHoldsOnLevelledBurnersAndMachines) {
    // Switched on before Build, so it is already active when the levels are applied.
    game::GameManager::Instance()->isInstantCookBoostActive = true;
    Appliance("stove").CurrentLevel = 2;
    Stove stove;
    Producer coffee;
    Build([&](Node* root) {
        stove = MakeStove(root);
        coffee = MakeMachine(root, "coffee", 3);
    });
    // Without the boost level 2 would give 7 here. The boost has to win over the level's time, on
    // burners and machines alike.
    EXPECT_EQ(stove.station[0]->ProcessingTime, 1);
    EXPECT_EQ(stove.station[1]->ProcessingTime, 1);
    EXPECT_EQ(coffee.producer->ReadyTime, 1);
}

class HelperWithCheese : public UpgradeScene, public ::testing::WithParamInterface<int> {};

// The kitchen helper comes out only in levels where the cheese is in the kitchen.
TEST_P(HelperWithCheese, ShowsOnlyWhenTheCheeseIsPresent) {
    // The parameter is the level from which the cheese is unlocked.
    const int cheeseFrom = GetParam();
    Food("cheese").unlockOnLevel = cheeseFrom;
    Node* figure = nullptr;
    Build([&](Node* root) {
        Adder cheese = MakeAdder(root, "cheese");
        auto* helper = root->CreateChild("helper")->AddComponent<game::SetHelperAnimation>();
        figure = root->CreateChild("figure");
        // Starts hidden, so a visible figure can only come from the helper.
        figure->SetActive(false);
        helper->sG = figure->AddComponent<engine::Skeleton>();
        // The helper is given the cheese's own CheckUpdate, which ties the figure to whether the
        // cheese is in the level.
        helper->cheese = cheese.check;
    });
    // An unlock level equal to the scene's own level already counts as present.
    EXPECT_EQ(Shown(figure), cheeseFrom <= levelNo);
}

// One value on each side of the scene's level: 1 brings the cheese in, 6 is too late, as for the
// coffee machine above.
INSTANTIATE_TEST_SUITE_P(CheeseFromLevel, HelperWithCheese, ::testing::Values(1, 6));

}  // namespace
}  // namespace upgrades_test
