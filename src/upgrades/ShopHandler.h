#pragma once
#include <functional>
#include <string>
#include <vector>

#include "context/PopUpItems.h"
#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class GameDataManager;
class GameManager;
class MapControls;

// A tile of the shop: its name ("stove_3"), its node and the parts ShopHandler marks, as the map's
// builder made them.
struct StoreItems {
    std::string name;
    engine::Node* item = nullptr;
    engine::Image* plate = nullptr;
    engine::Image* picture = nullptr;     // the item on its plate; fades with the plate
    engine::Node* recommended = nullptr;  // the ring around a recommended tile
    engine::Node* owned = nullptr;
    engine::Node* lock = nullptr;
    engine::Node* coinIcon = nullptr;
    engine::Node* gemIcon = nullptr;
    engine::Text* price = nullptr;
};

// One tile's record: which item and level it sells and its own picture.
class ItemData : public engine::Component {
public:
    std::string Name;  // itemName + "_" + level
    bool isFoodItem = false;
    engine::Sprite itemImage;
};

// The upgrade shop of one restaurant on the world map: a tab of food items and one of appliances,
// a tile for every level of every item; only the next level of an item can be bought.
class ShopHandler : public engine::Component {
public:
    // --- scene values ---
    int shopRestorentNo = 1;
    std::vector<StoreItems> foodItems, Appliances;
    std::vector<engine::Node*> panels, mainPanels;
    PopUpItems* BuyPanel = nullptr;
    engine::Node* tutorialImage = nullptr;
    MapControls* mSS = nullptr;
    GameDataManager* store = nullptr;        // the save; never null in a built map
    const GameManager* selection = nullptr;  // the restaurant and level the map's level panel shows
    // The map's store indicator is stopped and the screen closed through these (the map's own).
    std::function<void()> storeIndigaterOff;
    std::function<void(engine::Node*)> hidePanel;

    // --- state ---
    bool isfooditem = false;
    std::string name;
    int requiredLevel = 0;
    engine::Node* recomended = nullptr;
    bool recomend = false;
    bool canPayRecomended_ = false;  // state: the next level of the recommended item
    bool isFoodItemSelected = false;
    int itemNo = -1;
    int itemLevel = 0;

    static constexpr int kGuidedLevels = 9;
    // The level (restaurant * 1000 + level) whose guided upgrade the player last could not pay.
    static constexpr const char* kShortGuideKey = "GuidedUpgradeShortOnLevel";

    // What a tile shows of its level: bought, the next one to buy, one after it, or an item the
    // restaurant's levels have not brought yet.
    enum class TileState { Bought, Next, Later, NotYetOpen };
    static TileState StateOf(int tileLevel, int currentLevel, int unlockOnLevel, int openLevels);
    // Marks every tile by its state and puts the price of its level on it.
    void RefreshTiles();
    // Whether the player can pay for the next level of anything this shop sells now.
    bool AnythingAffordable() const;

    void OnEnable() override;
    void OnStoreOpen();
    // Shows tab t (0 food, 1 appliances) and its header, hides the others.
    void ShowTab(std::size_t t);
    bool CheckRecomended();
    // After CheckRecomended: whether the guided hand may point at the upgrade. Once the player was
    // told they cannot pay it, the hand stays away from that level until they can.
    bool MayGuideToRecomended() const;
    void ShowRecomended();
    void SetPanel(const std::vector<StoreItems>& items, const std::string& tileName);
    void OnClickItem(ItemData* item);
    void UpdateBtnPressed();
    void OnBuyFoodItem();
    void OnBuyApplinces();

private:
    static constexpr float kHandAbove = 70;  // the guiding hand's centre over the picture it points at

    void Buy(bool food);
    // The hand over `at`, or over `picture` on it when there is one.
    void Guide(engine::Node* at, const engine::Node* picture = nullptr);
    // Scrolls the list that holds `tile` (when it scrolls) so that the tile is in view.
    static void ScrollTo(engine::Node* tile);
};

}  // namespace game
