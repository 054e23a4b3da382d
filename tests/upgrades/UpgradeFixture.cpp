/*
 * Sets up a small restaurant in two stages. SetUp fills `data` with a known shop, levels and
 * balance, which a test may still change; Build then loads a boot scene holding the store and
 * sound service, and after it the restaurant scene with the pop-up, the test's kitchen objects and
 * the level controller. The Make functions are meant for the callback given to Build, and return
 * pointers to the nodes and components they create. Those pointers belong to the scene, so they
 * are of use while that scene is loaded.
 */
#include "upgrades/UpgradeFixture.h"

#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Scene.h"
#include "engine/Skeleton.h"
#include "kitchen/ItemsProcessingScript.h"
#include "kitchen/MainFoodItem.h"
#include "kitchen/StorageLocationsScript.h"
#include "level/EprisodeManager.h"
#include "scenes/LevelLinks.h"
#include "services/SoundManager.h"
#include "support/GameDataKit.h"
#include "support/Stepping.h"

namespace upgrades_test {

using engine::Node;

namespace {

using testutil::Clip;
using testutil::Panel;

engine::Text* TextIn(Node* parent, const std::string& name) {
    return testutil::Child<engine::Text>(parent, name);
}

engine::Image* ImageIn(Node* parent, const std::string& name) {
    return testutil::Child<engine::Image>(parent, name);
}

Node* Marker(Node* parent) { return testutil::Hidden(parent, "recommended"); }

// The speed and price lists hold one entry per level, level 1 first, so both should be `max` long.
game::Appliances MakeAppliance(std::string name, int current, int max, int unlock, std::vector<int> speed,
                               std::vector<game::BuyPrice> price) {
    game::Appliances a;
    a.itemName = std::move(name);
    a.CurrentLevel = current;
    a.MaxLevel = max;
    a.unlockOnLevel = unlock;
    a.cookingSpeed = std::move(speed);
    a.buyPrice = std::move(price);
    return a;
}

// Food starts at level 1 here, and `levelled` decides whether it can be upgraded at all. The sale
// and price lists run from level 1 to `max`.
game::FoodItems MakeFood(std::string name, bool levelled, int max, int unlock, std::vector<int> sale,
                         std::vector<game::BuyPrice> price) {
    game::FoodItems f;
    f.itemName = std::move(name);
    f.CurrentLevel = 1;
    f.MaxLevel = max;
    f.isUpdateAble = levelled;
    f.unlockOnLevel = unlock;
    f.salePrice = std::move(sale);
    f.buyPrice = std::move(price);
    return f;
}

}  // namespace

// Besides the name, the numbers differ per level, {41, 31} for the first and {42, 32} for the
// second, so pictures of two levels can't be mistaken for each other. Zero levels give an empty
// list.
std::vector<engine::Sprite> LevelSprites(const std::string& name, int levels) {
    std::vector<engine::Sprite> out;
    for (int i = 1; i <= levels; ++i) out.push_back({name + std::to_string(i), {40.0f + i, 30.0f + i}});
    return out;
}

// Prepares data and clips but no scene, so a test can still adjust the shop, the balance or
// `levelNo` before it calls Build().
void UpgradeScene::SetUp() {
    HeadlessTest::SetUp();
    popUp = Clip("popUpSound", 0.3f);
    itemBuy = Clip("ItemBuySound", 0.5f);
    noResources = Clip("NoResourcesSound", 0.5f);

    data = testutil::EmptyGameData();
    // Every level of every restaurant gets the same time, target and three customers, so a test
    // can pick another `levelNo` without filling in that level first.
    for (auto& rest : data.restorent) {
        for (auto& e : rest.eprisode) {
            e.eprisodeTime = 90;
            e.targetCoins = 100;
            e.custmer.resize(3);
        }
    }
    game::Restorentshop& shop = Restaurant().shop;
    // Storage starts at level 0, so its first level is still to be bought and has a price, {200,
    // 0}. The others start at level 1, and their first price is zero. Each speed and price list is
    // as long as the item's maximum level.
    shop.appliances = {
        MakeAppliance("stove", 1, 4, 1, {8, 7, 6, 5}, {{0, 0}, {250, 0}, {1200, 0}, {3000, 10}}),
        MakeAppliance("frier", 1, 4, 1, {7, 6, 5, 4}, {{0, 0}, {300, 0}, {900, 0}, {2000, 5}}),
        MakeAppliance("storage", 0, 4, 1, {0, 0, 0, 0}, {{200, 0}, {600, 0}, {1400, 0}, {2800, 5}}),
        MakeAppliance("emptyspace", 1, 2, 1, {0, 0}, {{0, 0}, {500, 0}}),
        MakeAppliance("coffeemachine", 1, 3, 1, {6, 5, 4}, {{0, 0}, {300, 0}, {900, 0}}),
    };
    // Bread and orange have a single level and can't be upgraded, and orange unlocks at level 11,
    // beyond the 5 unlocked below. The name "cheesering" begins with "cheese", so a lookup that
    // matched by prefix could confuse the two.
    shop.foodItems = {
        MakeFood("egg", true, 4, 1, {6, 8, 10, 12}, {{0, 0}, {350, 0}, {1000, 0}, {2400, 0}}),
        MakeFood("bread", false, 1, 1, {4}, {{0, 0}}),
        MakeFood("cheese", true, 3, 1, {4, 6, 8}, {{0, 0}, {600, 0}, {1500, 0}}),
        MakeFood("cheesering", true, 3, 1, {9, 10, 11}, {{0, 0}, {100, 0}, {200, 0}}),
        MakeFood("cake", true, 3, 1, {10, 12, 14}, {{0, 0}, {1000, 0}, {2200, 0}}),
        MakeFood("fruite", true, 3, 1, {5, 6, 7}, {{0, 0}, {400, 0}, {800, 0}}),
        MakeFood("orange", false, 1, 11, {10}, {{0, 0}}),
    };
    Restaurant().unlockLevels = 5;
    // The amounts fall between the shop's figures: 500 is above the 250 of stove level 2 and the
    // 350 of egg level 2, but below the 600 of cheese level 2.
    Balance().currentCoins = 500;
    Balance().currentJems = 20;
}

void UpgradeScene::TearDown() { HeadlessTest::TearDown(); }

// Returns a reference into `data`, so a test can edit the entry in place before Build(). An
// unknown name fails the test but still returns the first appliance, so the caller has a valid
// reference; that needs a list that isn't empty, which SetUp provides.
game::Appliances& UpgradeScene::Appliance(const std::string& itemName) {
    for (auto& a : Restaurant().shop.appliances)
        if (a.itemName == itemName) return a;
    ADD_FAILURE() << "no appliance " << itemName;
    return Restaurant().shop.appliances.front();
}

// Works like Appliance() on the food list: a miss is reported as a failure and the first item
// stands in for it.
game::FoodItems& UpgradeScene::Food(const std::string& itemName) {
    for (auto& f : Restaurant().shop.foodItems)
        if (f.itemName == itemName) return f;
    ADD_FAILURE() << "no food item " << itemName;
    return Restaurant().shop.foodItems.front();
}

// Overwrites the level's whole requirement, so a second call for the same level replaces the
// first. Levels count from 1, so level 5 writes entry 4; the index isn't checked and must lie
// within the restaurant's levels.
void UpgradeScene::Require(int level, const std::string& itemName, bool isFoodItem, int itemLevel) {
    Restaurant().eprisode[static_cast<std::size_t>(level - 1)].updateRequiredOnLevel = {
        true, itemName, isFoodItem, itemLevel};
}

game::GameData UpgradeScene::Saved() { return testutil::SavedGameData(); }

// Time moves in whole frames of 0.125 s, rounded to the nearest: 0.3 s is 2.4 frames, so 2 frames
// run and 0.25 s pass.
void UpgradeScene::Step(float seconds) { testutil::StepSeconds(seconds, kFrame); }

// Both builders capture `this` and fill the fixture's pointers while their scene is being built,
// so those pointers are null before Build(). The restaurant's builder keeps its own copy of
// `kitchen`, because the registered function can outlive the caller's argument.
void UpgradeScene::Build(const std::function<void(Node* root)>& kitchen) {
    engine::SceneManager::Register("Boot", [this](engine::Scene& scene) {
        Node* root = scene.root();
        // The store gets its own copy of `data`, so changes made to the fixture's `data` after
        // Build() don't reach the running game.
        root->CreateChild("GameDataManager")->AddComponent<game::GameDataManager>()->data = data;
        Node* s = root->CreateChild("SoundManager");
        sound = s->AddComponent<game::SoundManager>();
        sound->bgAudioSource = s->CreateChild("music")->AddComponent<engine::AudioSource>();
        sound->eventAudioSource = s->CreateChild("events")->AddComponent<engine::AudioSource>();
        sound->eventSounds.popUpSound = popUp;
        sound->eventSounds.ItemBuySound = itemBuy;
        sound->eventSounds.NoResourcesSound = noResources;
        for (int r = 1; r <= 5; ++r)
            sound->restorentSounds.push_back({Clip("bg" + std::to_string(r), 30), nullptr, nullptr});
    });
    engine::SceneManager::LoadScene("Boot");
    // Set between the two loads, because HandLevelContext reads both values while the restaurant
    // scene is being built.
    game::GameManager::Instance()->CurrentRestorent = 1;
    game::GameManager::Instance()->CurrentLevel = levelNo;

    engine::SceneManager::Register("Restourent1", [this, kitchen](engine::Scene& scene) {
        Node* root = scene.root();
        Node* canvas = root->CreateChild("Canvas");
        storeSkipBtn = canvas->CreateChild("StoreSkipBtn");
        storeSkipBtn->SetActive(false);
        instructionPanel = Panel(canvas, "instructionPanel");
        shopInstructionPanel = Panel(canvas, "shopInstructionPanel");

        Node* shop = Panel(canvas, "shopPanel");
        // Panel() puts the content node at child 0; the widgets go under it, while the pop-up
        // component sits on the switched-off panel itself.
        Node* content = shop->GetChild(0);
        popUpItems = shop->AddComponent<game::PopUpItems>();
        game::PopUpItems& p = *popUpItems;
        p.item = ImageIn(content, "item");
        p.name = TextIn(content, "name");
        coinGroup = content->CreateChild("coinGroup");
        // Starts away from both pos1 and pos2, so a test can see whether the pop-up moved the
        // group to one of them.
        coinGroup->localPosition = {30, 30, 0};
        p.coins = TextIn(coinGroup, "coins");
        gemGroup = content->CreateChild("gemGroup");
        p.diamonds = TextIn(gemGroup, "diamonds");
        pos1 = content->CreateChild("pos1");
        pos1->localPosition = {-60, -100, 0};
        pos2 = content->CreateChild("pos2");
        pos2->localPosition = {0, -100, 0};
        p.pos1 = pos1;
        p.pos2 = pos2;
        p.dis = TextIn(content, "dis");
        p.barName = TextIn(content, "barName");
        p.fillBar = ImageIn(content, "fillBar");
        p.fillbarUper = ImageIn(content, "fillbarUper");
        p.barAnim = content->CreateChild("bar")->AddComponent<engine::Animator>();
        // The button shares a node with its image, so hiding that node hides both.
        p.updateBtn = ImageIn(content, "updateBtn")->node()->AddComponent<engine::Button>();
        // The two balance texts hang on the canvas and not on the shop panel, so switching the
        // panel off doesn't hide them.
        p.cCoins = TextIn(canvas, "cCoins");
        p.cGems = TextIn(canvas, "cGems");
        notEnoughtPanel = Panel(canvas, "notEnoughtPanel");
        p.notEnoughtPanel = notEnoughtPanel;
        p.notEnoughtPanelText = TextIn(notEnoughtPanel->GetChild(0), "notEnoughtPanelText");

        // Runs before the context is handed out below, since parts added later would miss it.
        kitchen(root);

        ctrl = root->CreateChild("EprisodeManager")->AddComponent<game::EprisodeManager>();
        game::UiItems& ui = ctrl->UI;
        ui.panels.instructionPanel = instructionPanel;
        ui.panels.shopInstructionPanel = shopInstructionPanel;
        ui.panels.shopPanel = popUpItems;
        ui.otherPanelsItems.StoreSkipBtn = storeSkipBtn;
        // Needs the controller already under `root`, where it is looked up as the receiver of the
        // parts' reports. The links follow with the same controller, once its UI fields are set.
        testutil::HandLevelContext(root);
        game::HandLevelLinks(root, *ctrl);
    });
    engine::SceneManager::LoadScene("Restourent1");
    Step(kFrame);
}

// One node carries the CheckUpdate, the tap button, the picture and both burners. The name goes on
// the node and the two stations; the CheckUpdate itself is given none, unlike in MakeStorage.
Stove UpgradeScene::MakeStove(Node* root, const std::string& name) {
    Stove s;
    Node* n = root->CreateChild(name);
    s.button = ImageIn(n, "tap")->node()->AddComponent<engine::Button>();
    s.picture = ImageIn(n, "picture");
    for (int i = 0; i < 2; ++i) {
        const std::string suffix = std::to_string(i);
        s.lid[i] = ImageIn(n, "lid" + suffix);
        s.burner[i] = ImageIn(n, "burner" + suffix);
        s.station[i] = s.burner[i]->node()->AddComponent<game::ItemsProcessingScript>();
        s.station[i]->name = name;
        // Not one of the default stove's speeds (8, 7, 6, 5), so a time taken from the shop can be
        // told from this starting value.
        s.station[i]->ProcessingTime = 30;
        s.station[i]->burnTime = 99;
        s.station[i]->isBurnAble = true;
        s.station[i]->OpprationOnId = {"eggL1"};
        s.station[i]->AddId = "cooked";
        s.burner[i]->node()->AddComponent<engine::Button>();
        s.burner[i]->node()->SetActive(false);  // locked until the level opens it
    }
    s.check = n->AddComponent<game::CheckUpdate>();
    s.check->itemUpdateType = game::ItemType::Applinces;
    s.check->isUpdateAble = true;
    // Four pictures match the stove's maximum level of 4. The shop panel's sprites below have
    // names of their own, such as "stovePanel1" beside "stove1", so a test can tell which list a
    // picture came from.
    s.check->imagesToUpdate = {{LevelSprites(name, 4), s.picture}};
    s.check->Lid1 = s.lid[0];
    s.check->Lid2 = s.lid[1];
    s.check->ItemtoOpen1 = s.burner[0];
    s.check->ItemtoOpen2 = s.burner[1];
    s.check->recommended = Marker(n);
    s.check->shopPanelSprite = LevelSprites(name + "Panel", 4);
    return s;
}

// Makes four spots, all switched off, which fits the default shop where storage starts at level 0.
// `nodes` and `spots` are filled in step, so the same index means the same spot in both.
Places UpgradeScene::MakeStorage(Node* root) {
    Places p;
    Node* n = root->CreateChild("storage");
    p.picture = ImageIn(n, "picture");
    p.check = n->AddComponent<game::CheckUpdate>();
    p.check->itemUpdateType = game::ItemType::Storage;
    p.check->name = "storage";
    p.check->isUpdateAble = true;
    p.check->imagesToUpdate = {{LevelSprites("storage", 4), p.picture}};
    p.check->recommended = Marker(n);
    // Five panel sprites against four pictures: storage can stand at levels 0 to 4, which is five
    // different levels.
    p.check->shopPanelSprite = LevelSprites("storagePanel", 5);
    // Holds the addresses of the four separate fields, so the loop can assign s1 to s4 by index.
    engine::Node** slots[] = {&p.check->s1, &p.check->s2, &p.check->s3, &p.check->s4};
    for (int i = 0; i < 4; ++i) {
        Node* spot = n->CreateChild("spot" + std::to_string(i));
        auto* storage = spot->AddComponent<game::StorageLocationsScript>();
        storage->DealWithIds = {"eggL1cooked"};
        spot->SetActive(false);
        *slots[i] = spot;
        p.nodes.push_back(spot);
        p.spots.push_back(storage);
    }
    return p;
}

// Makes two spaces, as many as the item's maximum level, both switched off. They have no picture
// and no storage component, so `picture` stays null and `spots` empty in the result, and s3 and s4
// are left unset.
Places UpgradeScene::MakeEmptySpaces(Node* root) {
    Places p;
    Node* n = root->CreateChild("emptyspace");
    p.check = n->AddComponent<game::CheckUpdate>();
    p.check->itemUpdateType = game::ItemType::Storage;
    p.check->name = "emptyspace";
    p.check->isUpdateAble = true;
    p.check->recommended = Marker(n);
    for (int i = 0; i < 2; ++i) {
        Node* space = n->CreateChild("space" + std::to_string(i));
        space->SetActive(false);
        p.nodes.push_back(space);
    }
    p.check->s1 = p.nodes[0];
    p.check->s2 = p.nodes[1];
    return p;
}

// The default `readyTime` of 9 is not among the coffee machine's speeds (6, 5, 4), so a time taken
// from the shop stands out. The display slots start switched off, and zero slots leave the
// producer without points.
Producer UpgradeScene::MakeMachine(Node* root, const std::string& name, int slots, int readyTime) {
    Producer m;
    Node* n = root->CreateChild(name);
    m.button = ImageIn(n, "tap")->node()->AddComponent<engine::Button>();
    m.picture = ImageIn(n, "picture");
    m.producer = n->AddComponent<game::MainFoodItem>();
    m.producer->name = name;
    m.producer->ItemId = name;
    m.producer->ReadyTime = readyTime;
    m.producer->isAuto = true;
    for (int i = 0; i < slots; ++i) {
        Node* slot = n->CreateChild("point" + std::to_string(i));
        slot->SetActive(false);
        m.producer->points.push_back(slot);
    }
    m.check = n->AddComponent<game::CheckUpdate>();
    m.check->itemUpdateType = game::ItemType::Applinces;
    m.check->isUpdateAble = true;
    m.check->imagesToUpdate = {{LevelSprites(name, 3), m.picture}};
    m.check->recommended = Marker(n);
    m.check->shopPanelSprite = LevelSprites(name + "Panel", 3);
    return m;
}

Producer UpgradeScene::MakeFoodProducer(Node* root, const std::string& name, int slots, int readyTime,
                                        bool withPicture) {
    Producer f;
    Node* n = root->CreateChild(name);
    f.button = ImageIn(n, "tap")->node()->AddComponent<engine::Button>();
    f.producer = n->AddComponent<game::MainFoodItem>();
    f.producer->name = name;
    f.producer->ItemId = name;
    f.producer->ReadyTime = readyTime;
    // A ready time of 0 makes a tray that doesn't produce by itself; a positive one makes an
    // automatic producer.
    f.producer->isAuto = readyTime > 0;
    for (int i = 0; i < slots; ++i) {
        Node* slot = n->CreateChild("point" + std::to_string(i));
        slot->SetActive(false);
        f.producer->points.push_back(slot);
    }
    f.check = n->AddComponent<game::CheckUpdate>();
    f.check->itemUpdateType = game::ItemType::Food;
    f.check->isUpdateAble = true;
    // Without a picture `f.picture` stays null and the CheckUpdate gets no images to change, so a
    // test must ask for one before it reads it.
    if (withPicture) {
        f.picture = ImageIn(n, "picture");
        f.check->imagesToUpdate = {{LevelSprites(name, 3), f.picture}};
    }
    f.check->recommended = Marker(n);
    // Four sprites cover egg, which goes up to level 4; cheese, cake and fruite stop at 3 and
    // leave the last one over.
    f.check->shopPanelSprite = LevelSprites(name + "Panel", 4);
    return f;
}

// Builds a processing station sold as food. Unlike the stove's burners it starts unlocked and
// switched on, and it has no level pictures. For "cheese" the AddId becomes "+cheese". The button
// stays on the station's node and isn't part of the result.
Adder UpgradeScene::MakeAdder(Node* root, const std::string& name) {
    Adder a;
    Node* n = root->CreateChild(name);
    n->AddComponent<engine::Button>();
    a.station = n->AddComponent<game::ItemsProcessingScript>();
    a.station->name = name;
    a.station->isSingleServed = false;
    a.station->isunlocked = true;
    a.station->AddId = "+" + name;
    a.check = n->AddComponent<game::CheckUpdate>();
    a.check->itemUpdateType = game::ItemType::Food;
    a.check->isUpdateAble = true;
    a.check->recommended = Marker(n);
    a.check->shopPanelSprite = LevelSprites(name + "Panel", 3);
    return a;
}

}  // namespace upgrades_test
