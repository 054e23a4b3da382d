/*
 * Brings one kitchen object in line with its shop entry and sells the upgrade a level asks for.
 * Awake switches the object off, then CheckIsUnlock finds the entry and, if the level is high
 * enough, CheckIsUpdate switches it on and SetUpdate applies the stored level. CheckForUpdate then
 * decides whether the marker shows; a tap leads through OnRecommendedClick to Buy, and AfterBuy
 * runs the same chain again from CheckIsUnlock. The entry is remembered as itemNo plus
 * shopItemName and looked up afresh each time, so no pointer into the save is kept between calls.
 */
#include "upgrades/CheckUpdate.h"

#include "context/LevelEvents.h"
#include "data/GameDataManager.h"
#include "engine/PanelAnimationHandler.h"
#include "engine/Skeleton.h"
#include "engine/ui/Button.h"
#include "kitchen/ItemsProcessingScript.h"
#include "kitchen/MainFoodItem.h"
#include "kitchen/StorageLocationsScript.h"
#include "platform/Log.h"
#include "services/CustomAnalytics.h"
#include "services/SoundManager.h"
#include "upgrades/UpgradePanel.h"
#include "upgrades/UpgradePurchase.h"
#include "upgrades/UpgradeRules.h"

namespace game {

namespace {

void Show(engine::Node* n, bool on) {
    if (n) n->SetActive(on);
}

void ShowPicture(engine::Image* image, bool on) {
    if (image) image->SetEnabled(on);
}

void PlayEvent(engine::AudioClipPtr EventSounds::*clip) {
    if (auto* sound = SoundManager::Instance()) sound->SetEventSound(sound->eventSounds.*clip, false);
}

ItemsProcessingScript* StationOf(engine::Image* burner) {
    return burner ? burner->node()->GetComponentInChildren<ItemsProcessingScript>(true) : nullptr;
}

// Both the index and the name must match. If the list has changed since the index was taken, the
// result is null and not some other item's entry.
template <class Item>
Item* EntryAt(std::vector<Item>& list, int index, const std::string& itemName) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    Item& item = list[static_cast<std::size_t>(index)];
    return item.itemName == itemName ? &item : nullptr;
}

// The producer's time and capacity at an appliance level; the instant-cook booster still holds.
void SetProducerLevel(MainFoodItem& producer, const Appliances& appliance, int level) {
    int seconds = 0;
    if (UpgradeRules::AtLevel(appliance.cookingSpeed, level, seconds))
        producer.ReadyTime = seconds;
    else
        platform::Log::Warning("CheckUpdate: " + appliance.itemName + " has no time for level " +
                               std::to_string(level) + "; " + producer.name + " keeps its own");
    // Capacity equals the level, but only while the producer has a point for each item: with 3
    // points, level 3 gives 3, and level 4 leaves Maxitems as it was.
    if (static_cast<int>(producer.points.size()) >= level) producer.Maxitems = level;
    // Comes after ReadyTime is written, so the new time is in place when the producer sets its
    // cooking time.
    producer.SetCookingTime();
}

}  // namespace

// ---------------------------------------------------------------- creation

void CheckUpdate::Awake() {
    isOffFromStart = true;
    // The order matters: hiding and the shop lookup both go by the name, and hiding must come
    // before CheckIsUnlock, which may switch everything back on.
    TakeName();
    HideUntilUnlocked();
    // The request counts restaurants and levels from 1, while these two are indexes from 0;
    // CheckIsUnlock already needs cRestorent.
    cRestorent = context->request.restaurant - 1;
    cLevel = context->request.level - 1;
    CheckIsUnlock();
}

void CheckUpdate::TakeName() {
    if (auto* producer = GetComponentInChildren<MainFoodItem>(true))
        name = producer->name;
    else if (auto* station = GetComponentInChildren<ItemsProcessingScript>(true))
        name = station->name;
}

void CheckUpdate::HideUntilUnlocked() {
    for (auto* button : GetComponentsInChildren<engine::Button>(true)) button->interactable = false;
    SetWorking(false);
    // Some names keep their pictures while locked; their buttons, producers and stations are still
    // off.
    if (!UpgradeRules::KeepsPicturesWhileLocked(name))
        for (auto& picture : imagesToUpdate) ShowPicture(picture.ItemImage, false);
    // The tray is tied to the object having pictures at all; ShowPictures uses the same condition,
    // so what is hidden here comes back there.
    if (!imagesToUpdate.empty()) ShowPicture(trayImage, false);
}

// An item that is not in the level makes, cooks and shows nothing: its producers and stations stay
// off until the item is found in the level (they start then, with the level applied).
void CheckUpdate::SetWorking(bool on) {
    for (auto* producer : GetComponentsInChildren<MainFoodItem>(true)) producer->SetEnabled(on);
    for (auto* station : GetComponentsInChildren<ItemsProcessingScript>(true)) station->SetEnabled(on);
}

// Returns null, with an error logged, when the save has no such restaurant; callers then leave the
// object as it stands. The pointer goes straight into the store's data, so it is fetched again for
// each use.
Resturant* CheckUpdate::CurrentRestaurant() {
    auto& restaurants = context->store->data.restorent;
    if (cRestorent < 0 || cRestorent >= static_cast<int>(restaurants.size())) {
        platform::Log::Error("CheckUpdate " + name + ": the save has no restaurant " +
                             std::to_string(cRestorent + 1));
        return nullptr;
    }
    return &restaurants[static_cast<std::size_t>(cRestorent)];
}

void CheckUpdate::CheckIsUnlock() {
    // Reading only: the store's tree is the save as last loaded or written.
    Resturant* restaurant = CurrentRestaurant();
    if (!restaurant) return;
    Restorentshop& shop = restaurant->shop;
    const int index = UpgradeRules::FindShopItem(shop, itemUpdateType, name);
    // Returning here leaves the object as HideUntilUnlocked set it: buttons dead, producers and
    // stations off.
    if (index < 0) {
        platform::Log::Info("CheckUpdate: \"" + name + "\" is not in the shop; it stays out of the level");
        return;
    }
    // Anything that is not Food, Storage included, is read from the appliances list.
    isFoodItem = itemUpdateType == ItemType::Food;
    itemNo = index;
    const std::size_t i = static_cast<std::size_t>(index);
    shopItemName = isFoodItem ? shop.foodItems[i].itemName : shop.appliances[i].itemName;
    const int unlockOnLevel = isFoodItem ? shop.foodItems[i].unlockOnLevel : shop.appliances[i].unlockOnLevel;
    // The unlocking level itself counts: with unlockOnLevel 5, level 5 switches the object on and
    // level 4 leaves it off.
    if (context->request.level >= unlockOnLevel) CheckIsUpdate();
}

// ---------------------------------------------------------------- applying the stored level

void CheckUpdate::CheckIsUpdate() {
    Resturant* restaurant = CurrentRestaurant();
    if (!restaurant) return;
    auto& shop = restaurant->shop;
    // Undoes HideUntilUnlocked step by step before the level is applied, since SetUpdate only
    // adjusts an object that is already on. It also runs after a purchase, so each step must bear
    // being repeated.
    isAvalable = true;
    for (auto* button : GetComponentsInChildren<engine::Button>(true)) button->interactable = true;
    SetWorking(true);
    ShowPictures();
    // If the entry is not found, updateNo keeps its previous value, which is 0 on the first run.
    if (FoodItems* food = isFoodItem ? EntryAt(shop.foodItems, itemNo, shopItemName) : nullptr)
        updateNo = food->CurrentLevel;
    else if (Appliances* appliance = isFoodItem ? nullptr : EntryAt(shop.appliances, itemNo, shopItemName))
        updateNo = appliance->CurrentLevel;
    SetUpdate(name, updateNo);
}

void CheckUpdate::ShowPictures() {
    for (auto& picture : imagesToUpdate) {
        if (!picture.ItemImage) continue;
        picture.ItemImage->SetEnabled(true);
        picture.ItemImage->color = engine::Color::White();
    }
    if (!imagesToUpdate.empty()) ShowPicture(trayImage, true);
}

void CheckUpdate::SetUpdate(const std::string& itemName, int level) {
    Resturant* restaurant = CurrentRestaurant();
    if (!restaurant) return;
    auto& shop = restaurant->shop;
    // Item ids are set for level 0 as well, unlike the changes below, which begin with level 1.
    if (isFoodItem) {
        const FoodItems* food = EntryAt(shop.foodItems, itemNo, shopItemName);
        if (food && food->isUpdateAble) SetItemIds(itemName, level);
    }
    // Level 0 means nothing has been bought, so the scene's own values stay. Above that the item's
    // name picks the kind of change: burners, storage spots and empty spaces have their own, and
    // other names are treated as a machine if there are pictures to change.
    if (level > 0 && !itemName.empty()) {
        if (UpgradeRules::IsBurnerName(itemName))
            ApplyBurners(level);
        else if (itemName == "storage")
            ApplySpots(level);
        else if (itemName == "emptyspace")
            ApplySpaces(level);
        else if (!imagesToUpdate.empty())
            ApplyMachine(level);
    }
    // An object still at level 0 is checked even when isUpdateAble is false; from level 1 on, the
    // flag decides.
    if (!itemName.empty() && (level <= 0 || isUpdateAble)) CheckForUpdate();
}

void CheckUpdate::SetItemIds(const std::string& itemName, int level) {
    // An object has its id on the producer if there is one; the station is used only when there is
    // none.
    if (auto* producer = GetComponentInChildren<MainFoodItem>(true))
        producer->ItemId = UpgradeRules::FoodItemId(itemName, level);
    else if (auto* station = GetComponentInChildren<ItemsProcessingScript>(true))
        station->AddId = UpgradeRules::FoodAddId(itemName, level);
}

void CheckUpdate::ApplyBurners(int level) {
    // Both burners are closed first and then as many opened as the level allows, so running this
    // again after a purchase ends in the same state as a fresh load.
    ItemsProcessingScript* stations[] = {StationOf(ItemtoOpen1), StationOf(ItemtoOpen2)};
    for (engine::Image* burner : {ItemtoOpen1, ItemtoOpen2})
        if (burner) Show(burner->node(), false);
    for (auto* station : stations)
        if (station) station->isunlocked = false;
    // A count other than 1 or 2 leaves both burners closed. The first burner is the one opened
    // when there is only one.
    const int open = UpgradeRules::OpenBurners(level);
    if (open == 1) {
        OpenBurner(ItemtoOpen1, Lid1);
    } else if (open == 2) {
        OpenBurner(ItemtoOpen2, Lid2);
        OpenBurner(ItemtoOpen1, Lid1);
    }
    ShowLevelPictures(level, true);

    Resturant* restaurant = CurrentRestaurant();
    const Appliances* appliance =
        restaurant ? EntryAt(restaurant->shop.appliances, itemNo, shopItemName) : nullptr;
    int seconds = 0;
    // Stays false if the entry is missing or its table has no time for the level; the burn time is
    // still written in that case, as it comes from the level alone.
    const bool timed = appliance && UpgradeRules::AtLevel(appliance->cookingSpeed, level, seconds);
    if (!timed)
        platform::Log::Warning("CheckUpdate " + name + ": no cooking time for level " +
                               std::to_string(level) + "; the burners keep their own");
    for (auto* station : stations) {
        if (!station) continue;
        if (timed) station->ProcessingTime = seconds;
        station->burnTime = UpgradeRules::BurnTime(level);
        // Called once both times are written, so the station does not set itself up from the old
        // ones.
        station->SetCookingTime();
    }
}

void CheckUpdate::OpenBurner(engine::Image* burner, engine::Image* lid) {
    // The lid goes even if the burner is not set in the scene.
    ShowPicture(lid, false);
    if (!burner) return;
    Show(burner->node(), true);
    if (auto* station = StationOf(burner)) station->isunlocked = true;
}

std::vector<engine::Node*> CheckUpdate::Spots() const { return {s1, s2, s3, s4}; }

void CheckUpdate::ApplySpots(int level) {
    const auto spots = Spots();
    // Must not exceed 4, the length of Spots(), because the loop indexes that list directly. Spots
    // past the count are left as the scene has them, not closed.
    const int usable = UpgradeRules::StorageSpots(level);
    for (int i = 0; i < usable; ++i) {
        engine::Node* spot = spots[static_cast<std::size_t>(i)];
        if (!spot) continue;
        spot->SetActive(true);
        if (auto* storage = spot->GetComponentInChildren<StorageLocationsScript>(true))
            storage->isunlocked = true;
    }
    // Keeps the picture's size from the scene; burners and machines take the sprite's own size
    // instead.
    ShowLevelPictures(level, false);
}

void CheckUpdate::ApplySpaces(int level) {
    Show(s1, true);
    if (UpgradeRules::EmptySpaces(level) > 1) Show(s2, true);
}

void CheckUpdate::ApplyMachine(int level) {
    Resturant* restaurant = CurrentRestaurant();
    if (restaurant && itemUpdateType == ItemType::Applinces) {
        if (const Appliances* appliance = EntryAt(restaurant->shop.appliances, itemNo, shopItemName)) {
            // A producer on the object's own node is the only one changed; without one, the level
            // goes to all the producers below it. Either way time and capacity come from the same
            // appliance entry.
            if (auto* own = GetComponent<MainFoodItem>()) {
                SetProducerLevel(*own, *appliance, level);
            } else {
                for (auto* producer : GetComponentsInChildren<MainFoodItem>(true))
                    SetProducerLevel(*producer, *appliance, level);
            }
        }
    } else if (itemUpdateType == ItemType::Food) {
        auto* own = GetComponent<MainFoodItem>();
        int seconds = 0;
        // Of the foods, only this producer gets a time and capacity by level, and its time comes
        // from UpgradeRules and not from the shop entry. Other foods change just their pictures
        // here.
        if (own && own->name == "fruite") {
            if (UpgradeRules::FruiteReadyTime(level, seconds)) own->ReadyTime = seconds;
            if (static_cast<int>(own->points.size()) >= level) own->Maxitems = level;
            own->SetCookingTime();
        }
    }
    ShowLevelPictures(level, true);
}

void CheckUpdate::ShowLevelPictures(int level, bool nativeSize) {
    for (auto& picture : imagesToUpdate) {
        if (!picture.ItemImage) continue;
        // Level 2 shows entry 1. A level without a sprite keeps that picture as it is, and the
        // loop goes on to the object's other pictures.
        if (level < 1 || level > static_cast<int>(picture.updateSprites.size())) {
            platform::Log::Warning("CheckUpdate " + name + ": no picture for level " + std::to_string(level));
            continue;
        }
        picture.ItemImage->sprite = picture.updateSprites[static_cast<std::size_t>(level - 1)];
        if (nativeSize) picture.ItemImage->SetNativeSize();
    }
}

// ---------------------------------------------------------------- the upgrade the level asks for

void CheckUpdate::CheckForUpdate() {
    Resturant* restaurant = CurrentRestaurant();
    // RequiredLevel gets the level as an index from 0, and updateNo as the level the object
    // already has; a result of 0 means nothing is asked for and hides the marker.
    requiredLevel =
        restaurant ? UpgradeRules::RequiredLevel(*restaurant, cLevel, shopItemName, isFoodItem, updateNo) : 0;
    isUpdateRequired = requiredLevel > 0;
    Show(recommended, isUpdateRequired);
    if (isUpdateRequired) OpenUpgradeFromTheItem();
}

// While the marker shows, a tap on the item itself opens its upgrade, as the marker does.
void CheckUpdate::OpenUpgradeFromTheItem() {
    // CheckForUpdate can run again after a purchase. Without this flag each run would add another
    // listener, and one tap would open the pop-up several times.
    if (itemOpensUpgrade_) return;
    itemOpensUpgrade_ = true;
    for (engine::Button* button : GetComponentsInChildren<engine::Button>(true)) {
        // The marker's own button is left out, so a tap on it is not handled twice.
        if (recommended && button->node() == recommended) continue;
        button->onClick.AddListener([this] {
            // The listeners are never removed, so whether the marker shows is asked at the moment
            // of the tap; while it is hidden the item behaves as usual.
            if (recommended && recommended->activeInHierarchy()) OnRecommendedClick();
        });
    }
}

void CheckUpdate::OnSkipBtnPress() {
    // Only the marker goes; isUpdateRequired keeps its value.
    Show(recommended, false);
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
}

// ---------------------------------------------------------------- the upgrade pop-up

void CheckUpdate::OnRecommendedClick() {
    if (!BuyPanel) {
        platform::Log::Error("CheckUpdate " + name + ": no upgrade pop-up in the scene");
        return;
    }
    PopUpItems& panel = *BuyPanel;
    Resturant* restaurant = CurrentRestaurant();
    std::string barState;
    // Falls back to the applied level for the picture below when the entry is not found.
    int C = updateNo;
    const BuyPrice* price = nullptr;
    bool filled = false;
    if (restaurant && isFoodItem) {
        if (const FoodItems* food = EntryAt(restaurant->shop.foodItems, itemNo, shopItemName)) {
            C = food->CurrentLevel;
            barState = UpgradePanel::FillFood(panel, *food, C);
            // The offer is the level after the current one: at level 1 the price is that of level
            // 2. A null price is treated below as the item being at its highest level.
            price = UpgradePurchase::PriceOfLevel(C + 1, food->MaxLevel, food->buyPrice);
            filled = true;
        }
    } else if (restaurant) {
        if (const Appliances* appliance = EntryAt(restaurant->shop.appliances, itemNo, shopItemName)) {
            C = appliance->CurrentLevel;
            barState = UpgradePanel::FillAppliance(panel, *appliance, C);
            price = UpgradePurchase::PriceOfLevel(C + 1, appliance->MaxLevel, appliance->buyPrice);
            filled = true;
        }
    }
    if (filled) {
        UpgradePanel::ShowPrice(panel, price);
        if (engine::Button* button = panel.updateBtn) {
            // The pop-up outlives a single use, so listeners from an earlier opening must go, or
            // one press would buy more than once.
            button->onClick.RemoveAllListeners();
            // Buying is open only if there is a next level and the level applied in the kitchen is
            // still the stored one.
            button->interactable = price && updateNo == C;
            if (!price) platform::Log::Info("CheckUpdate: " + shopItemName + " is at its highest level");
            if (button->interactable) {
                // The button can hold its listener longer than this object lives, so it captures a
                // Ref and checks it on each press instead of using a bare this.
                engine::Ref<CheckUpdate> self = this;
                const bool food = isFoodItem;
                button->onClick.AddListener([self, food] {
                    if (CheckUpdate* checker = self.get())
                        food ? checker->OnBuyFoodItem() : checker->OnBuyApplinces();
                });
            }
        }
    }
    if (panel.name) panel.name->text = "";
    // Unlike updateSprites, this list has an entry for level 0: current level 1 shows entry 1.
    if (panel.item && C >= 0 && C < static_cast<int>(shopPanelSprite.size())) {
        panel.item->sprite = shopPanelSprite[static_cast<std::size_t>(C)];
        panel.item->SetNativeSize();
    }
    SetHeader();
    // The pop animation plays the pop-up sound.
    engine::PanelAnimationHandler::PanelOnOff(panel.node(), true, 0);
    UpgradePanel::PlayBar(panel, barState);
}

void CheckUpdate::SetHeader() {
    if (!BuyPanel) return;
    UpgradePanel::ShowBalance(*BuyPanel, context->store->data.playerData.stats);
}

// ---------------------------------------------------------------- buying

void CheckUpdate::OnBuyFoodItem() { Buy(true); }
void CheckUpdate::OnBuyApplinces() { Buy(false); }

void CheckUpdate::Buy(bool food) {
    GameDataManager* store = context->store;
    // Decided inside the save change; the pop-up, the sounds and the level hear of it afterwards.
    bool sold = false;
    UpgradePurchase::Result result;
    std::string itemName;
    const bool saved = store->Purchase([&](GameData& data) {
        Resturant* restaurant = CurrentRestaurant();
        // Generic because FoodItems and Appliances are separate types with the same member names.
        // An item already at the required level is passed over without a message, which covers a
        // press that comes too late.
        auto consider = [&](auto* item) {
            if (!item || item->CurrentLevel >= requiredLevel) return;
            // The hint sells the next level only; a requirement further ahead waits for its turn.
            if (item->CurrentLevel + 1 != requiredLevel) {
                // With requiredLevel 3, an item at level 1 is refused here since 1 + 1 is not 3,
                // and an item at level 2 is sold.
                platform::Log::Warning("CheckUpdate: " + item->itemName + " is at level " +
                                       std::to_string(item->CurrentLevel) + ", not one short of " +
                                       std::to_string(requiredLevel) + "; nothing is sold");
                return;
            }
            itemName = item->itemName;
            // Means that a sale was tried, not that it succeeded; the outcome in result tells
            // which.
            sold = true;
            result = UpgradePurchase::Buy(*item, requiredLevel, data.playerData.stats);
        };
        if (restaurant) {
            if (food)
                consider(EntryAt(restaurant->shop.foodItems, itemNo, shopItemName));
            else
                consider(EntryAt(restaurant->shop.appliances, itemNo, shopItemName));
        }
        // True only for a completed purchase, so a shortage or a maxed item does not count as a
        // change to the save.
        return sold && result.outcome == UpgradePurchase::Outcome::Bought;
    });
    if (sold) {
        switch (result.outcome) {
            case UpgradePurchase::Outcome::Bought:
                if (saved) Bought(itemName, requiredLevel);  // else not bought; the banner says why
                break;
            case UpgradePurchase::Outcome::Short:
                ShowShort(result.coinsShort, result.gemsShort);
                break;
            case UpgradePurchase::Outcome::Maxed:
                platform::Log::Warning("CheckUpdate: " + itemName + " has no level " +
                                       std::to_string(requiredLevel) + " to sell; nothing is bought");
                break;
        }
    }
    // Runs after every outcome, and must come last: it works out requiredLevel anew, while the
    // lines above still need the level that was sold.
    AfterBuy();
}

void CheckUpdate::Bought(const std::string& itemName, int newLevel) {
    if (BuyPanel && BuyPanel->updateBtn) {
        // Disabled and emptied at once, so a second tap while the pop-up is closing does nothing.
        BuyPanel->updateBtn->interactable = false;
        BuyPanel->updateBtn->onClick.RemoveAllListeners();
    }
    CustomAnalytics::LogEvent(UpgradePurchase::EventName(itemName, newLevel));
    if (BuyPanel) engine::PanelAnimationHandler::PanelOnOff(BuyPanel->node(), false, 0);
    // After the pop-up's own sound, so that the one event channel ends on the buy.
    PlayEvent(&EventSounds::ItemBuySound);
    LevelUpdatedItem& record = context->upgradeBought;
    record.isUpdateAnyThing = true;
    record.updatedItemImage = BuyPanel && BuyPanel->item ? BuyPanel->item->sprite : engine::Sprite{};
    record.updatedItemName = BuyPanel && BuyPanel->name ? BuyPanel->name->text : std::string();
}

void CheckUpdate::ShowShort(bool coinsShort, bool gemsShort) {
    // The text is written before the panel opens, so the player does not see an earlier message.
    if (BuyPanel && BuyPanel->notEnoughtPanelText)
        BuyPanel->notEnoughtPanelText->text = UpgradePurchase::NotEnoughText(coinsShort, gemsShort);
    if (BuyPanel && BuyPanel->notEnoughtPanel)
        engine::PanelAnimationHandler::PanelOnOff(BuyPanel->notEnoughtPanel, true, 0);
    PlayEvent(&EventSounds::NoResourcesSound);
}

void CheckUpdate::AfterBuy() {
    if (node()->childCount() > 0) node()->GetChild(0)->SetActive(true);
    // Hidden before CheckIsUnlock, which can show the marker again if the level still asks for an
    // upgrade.
    Show(recommended, false);
    SetHeader();
    CheckIsUnlock();
    if (LevelEvents* level = events()) level->UpgradeBought();
}

}  // namespace game
