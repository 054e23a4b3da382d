#pragma once
// A small restaurant scene for the upgrade rules: the level controller with its upgrade hint, the
// instruction panel and the upgrade pop-up, and whichever kitchen objects a test adds (a stove with
// two burners, storage spots, empty spaces, a machine, food trays and an adder), each with its
// CheckUpdate. The save lives in a temporary folder; the store and the sound service in a boot scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "context/PopUpItems.h"
#include "data/GameData.h"
#include "engine/Audio.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/HeadlessTest.h"
#include "support/SceneKit.h"
#include "upgrades/CheckUpdate.h"

namespace game {
class EprisodeManager;
class ItemsProcessingScript;
class MainFoodItem;
class SoundManager;
class StorageLocationsScript;
}  // namespace game

namespace upgrades_test {

using testutil::Shown;

// The stove as the scene builds it: two burners with lids under one object.
struct Stove {
    game::CheckUpdate* check = nullptr;
    engine::Image* picture = nullptr;
    engine::Image* lid[2] = {};
    engine::Image* burner[2] = {};
    game::ItemsProcessingScript* station[2] = {};
    engine::Button* button = nullptr;
};

struct Places {
    game::CheckUpdate* check = nullptr;
    engine::Image* picture = nullptr;
    std::vector<engine::Node*> nodes;
    std::vector<game::StorageLocationsScript*> spots;  // storage only
};

struct Producer {
    game::CheckUpdate* check = nullptr;
    game::MainFoodItem* producer = nullptr;
    engine::Image* picture = nullptr;
    engine::Button* button = nullptr;
};

struct Adder {
    game::CheckUpdate* check = nullptr;
    game::ItemsProcessingScript* station = nullptr;
};

class UpgradeScene : public testutil::HeadlessTest {
protected:
    static constexpr float kFrame = 0.125f;

    UpgradeScene() : HeadlessTest({.tag = "upgrades", .memoryAnalytics = true}) {}
    void SetUp() override;
    void TearDown() override;

    // The shop of restaurant 1 and its levels; change before Build().
    game::Resturant& Restaurant() { return data.restorent[0]; }
    game::Appliances& Appliance(const std::string& itemName);
    game::FoodItems& Food(const std::string& itemName);
    // Level `levelNo` (from 1) of restaurant 1 asks for `itemName` at `level`.
    void Require(int levelNo, const std::string& itemName, bool isFoodItem, int level);
    game::Stats& Balance() { return data.playerData.stats; }

    // Builds the boot scene and the restaurant with the objects `kitchen` adds, and runs the first frame.
    void Build(const std::function<void(engine::Node* root)>& kitchen);
    void Step(float seconds);
    game::GameData Saved();

    // --- kitchen objects; each sits at the root of the restaurant scene ---
    Stove MakeStove(engine::Node* root, const std::string& name = "stove");
    Places MakeStorage(engine::Node* root);
    Places MakeEmptySpaces(engine::Node* root);
    // A machine (an appliance) named after what it makes, with `slots` display slots.
    Producer MakeMachine(engine::Node* root, const std::string& name, int slots, int readyTime = 9);
    // A food tray or producer of a food item.
    Producer MakeFoodProducer(engine::Node* root, const std::string& name, int slots = 1, int readyTime = 0,
                              bool withPicture = false);
    Adder MakeAdder(engine::Node* root, const std::string& name);

    std::vector<std::string> Events() const { return world.appEvents->events(); }

    game::GameData data;
    int levelNo = 5;
    engine::AudioClipPtr popUp, itemBuy, noResources;

    game::SoundManager* sound = nullptr;
    game::EprisodeManager* ctrl = nullptr;
    engine::Node *instructionPanel = nullptr, *shopInstructionPanel = nullptr, *storeSkipBtn = nullptr;
    // The upgrade pop-up and its widgets.
    game::PopUpItems* popUpItems = nullptr;
    engine::Node *coinGroup = nullptr, *gemGroup = nullptr, *pos1 = nullptr, *pos2 = nullptr,
                 *notEnoughtPanel = nullptr;
};

// A picture per level: name + "1", name + "2", ...
std::vector<engine::Sprite> LevelSprites(const std::string& name, int levels);

}  // namespace upgrades_test
