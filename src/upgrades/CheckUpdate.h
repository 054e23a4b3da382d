#pragma once
#include <string>
#include <vector>

#include "context/LevelContext.h"
#include "context/LevelUpdatedItem.h"
#include "context/PopUpItems.h"
#include "context/UpgradeChecker.h"
#include "data/GameData.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "upgrades/ImagestoUpdate.h"
#include "upgrades/ItemType.h"

namespace game {

// One per upgradeable kitchen object of a restaurant scene. At creation it finds the object's item
// in the restaurant's shop, writes the stored level into the object's producers, burners and spots
// (or leaves the object out of the level when the item is not in it yet), marks an upgrade the level
// asks for and sells it from the upgrade pop-up.
class CheckUpdate : public engine::Component, public UpgradeChecker, public LevelPart {
public:
    // --- scene values ---
    ItemType itemUpdateType = ItemType::Food;
    std::string name;  // replaced at creation by the object's producer's or station's name
    engine::Image* trayImage = nullptr;
    std::vector<ImagestoUpdate> imagesToUpdate;
    engine::Image* Lid1 = nullptr;
    engine::Image* Lid2 = nullptr;
    engine::Image* ItemtoOpen1 = nullptr;  // burners: each node carries a station
    engine::Image* ItemtoOpen2 = nullptr;
    engine::Node* s1 = nullptr;  // storage spots, or the two empty spaces
    engine::Node* s2 = nullptr;
    engine::Node* s3 = nullptr;
    engine::Node* s4 = nullptr;
    engine::Node* recommended = nullptr;          // marker of a required upgrade
    std::vector<engine::Sprite> shopPanelSprite;  // pop-up picture by current level
    bool isUpdateAble = false;                    // takes part in the required-upgrade check

    // --- state ---
    bool isOffFromStart = false;
    int cRestorent = 0;
    int cLevel = 0;
    int updateNo = 0;
    int itemNo = -1;
    bool isFoodItem = false;
    PopUpItems* BuyPanel = nullptr;  // the level's upgrade pop-up, handed by the builder
    int requiredLevel = 0;           // level asked for by the matched requirement; 0 when none
    bool isAvalable = false;
    bool isUpdateRequired = false;
    std::string shopItemName;  // itemName of the shop entry the object stands for

    void Awake() override;

    void CheckIsUnlock();
    void CheckIsUpdate();
    void SetUpdate(const std::string& name, int updateNo);
    void CheckForUpdate();
    void OnRecommendedClick();
    void OnBuyFoodItem();
    void OnBuyApplinces();
    void SetHeader();
    void OnSkipBtnPress() override;
    bool IsUpdateRequired() const override { return isUpdateRequired; }
    bool IsAvailable() const override { return isAvalable; }

private:
    void OpenUpgradeFromTheItem();
    bool itemOpensUpgrade_ = false;
    void TakeName();
    void HideUntilUnlocked();
    void SetWorking(bool on);
    Resturant* CurrentRestaurant();
    void ShowPictures();
    void SetItemIds(const std::string& name, int level);
    void ApplyBurners(int level);
    void OpenBurner(engine::Image* burner, engine::Image* lid);
    void ApplySpots(int level);
    void ApplySpaces(int level);
    void ApplyMachine(int level);
    void ShowLevelPictures(int level, bool nativeSize);
    void Buy(bool food);
    void Bought(const std::string& itemName, int newLevel);
    void ShowShort(bool coinsShort, bool gemsShort);
    void AfterBuy();
    std::vector<engine::Node*> Spots() const;
};

}  // namespace game
