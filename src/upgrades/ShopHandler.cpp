/*
 * Runs the shop of one restaurant, where each tile is named after an item and the level it sells.
 * RefreshTiles draws the tiles from the stored levels; OnClickItem opens the pop-up for one and
 * leaves itemNo, itemLevel and isFoodItemSelected for Buy, which a press of the pop-up's button
 * reaches through UpdateBtnPressed. ShowRecomended opens the shop at the upgrade the picked level
 * requires and may put the tutorial hand on it. Both the drawing and the buying follow one rule:
 * an item moves up one level at a time.
 */
#include "upgrades/ShopHandler.h"

#include <algorithm>
#include <charconv>

#include "context/MapControls.h"
#include "context/PointingHand.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/PanelAnimationHandler.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "services/CustomAnalytics.h"
#include "services/SoundManager.h"
#include "upgrades/UpgradePanel.h"
#include "upgrades/UpgradePurchase.h"

namespace game {
namespace {

// Returns the first match, or -1 when no item has the name.
template <class Item>
int FindByName(const std::vector<Item>& items, const std::string& itemName) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].itemName == itemName) return static_cast<int>(i);
    return -1;
}

// Restaurant numbers count from 1, so number 1 is element 0; 0 or a number past the end gives
// null.
Resturant* Restaurant(GameDataManager& store, int number) {
    if (number < 1 || number > static_cast<int>(store.data.restorent.size())) return nullptr;
    return &store.data.restorent[static_cast<std::size_t>(number - 1)];
}

void PlayEvent(engine::AudioClipPtr EventSounds::*clip) {
    if (auto* sound = SoundManager::Instance()) sound->SetEventSound(sound->eventSounds.*clip, false);
}

}  // namespace

void ShopHandler::OnEnable() {
    // The pop-up may have been left open when the shop was last closed.
    if (BuyPanel) BuyPanel->node()->SetActive(false);
    RefreshTiles();
}

ShopHandler::TileState ShopHandler::StateOf(int tileLevel, int currentLevel, int unlockOnLevel,
                                            int openLevels) {
    // The lock is tested first, so an item not open yet shows it on all its tiles. With the item
    // open and at level 1, tile 1 is Bought, tile 2 is Next and tile 3 is Later.
    if (unlockOnLevel > openLevels) return TileState::NotYetOpen;
    if (tileLevel <= currentLevel) return TileState::Bought;
    return tileLevel == currentLevel + 1 ? TileState::Next : TileState::Later;
}

namespace {

template <class Item>
void MarkTile(const StoreItems& tile, const Item& item, int level, int openLevels) {
    using State = ShopHandler::TileState;
    const State state = ShopHandler::StateOf(level, item.CurrentLevel, item.unlockOnLevel, openLevels);
    const BuyPrice* price = UpgradePurchase::PriceOfLevel(level, item.MaxLevel, item.buyPrice);
    // Only tiles still to be bought show a price. Later tiles have one too, although their turn
    // has not come.
    const bool priced = price && state != State::Bought && state != State::NotYetOpen;
    // Bought and Next tiles are drawn in full; Later and NotYetOpen ones are faded to 0.4.
    const engine::Color shown = state == State::Bought || state == State::Next ? engine::Color{1, 1, 1, 1}
                                                                               : engine::Color{1, 1, 1, 0.4f};
    if (tile.plate) tile.plate->color = shown;
    if (tile.picture) tile.picture->color = shown;
    auto show = [](engine::Node* part, bool on) {
        if (part) part->SetActive(on);
    };
    show(tile.owned, state == State::Bought);
    show(tile.lock, state == State::NotYetOpen);
    show(tile.coinIcon, priced && price->coins > 0);
    show(tile.gemIcon, priced && price->daimonds > 0);
    engine::Text* text = tile.price;
    if (!text) return;
    if (state == State::Bought) {
        text->text = "OWNED";
    } else if (state == State::NotYetOpen) {
        text->text = "LEVEL " + std::to_string(item.unlockOnLevel);
    } else if (!price) {
        text->text = "";
    } else if (price->coins > 0 && price->daimonds > 0) {
        // A price in both currencies reads coins first: 100 coins and 5 gems give "100+5". With
        // one currency, the number stands alone beside its icon.
        text->text = std::to_string(price->coins) + "+" + std::to_string(price->daimonds);
    } else {
        text->text = std::to_string(price->coins > 0 ? price->coins : price->daimonds);
    }
}

// "egg_2": the item's name and the level the tile sells; false when the name does not end so.
bool SplitTileName(const std::string& tile, std::string& itemName, int& level) {
    // The last underscore is the one that counts, so an item name may contain others: "hot_dog_3"
    // gives "hot_dog" and 3.
    const auto cut = tile.rfind('_');
    if (cut == std::string::npos) return false;
    const char* first = tile.data() + cut + 1;
    const char* last = tile.data() + tile.size();
    auto r = std::from_chars(first, last, level);
    // The digits must run to the end of the name, so "egg_" and "egg_2x" both fail. On failure
    // itemName is untouched but level may already be changed, so callers must not use it.
    if (r.ec != std::errc() || r.ptr != last) return false;
    itemName = tile.substr(0, cut);
    return true;
}

template <class Item>
void MarkTiles(const std::vector<StoreItems>& tiles, const std::vector<Item>& items, int openLevels) {
    for (const StoreItems& tile : tiles) {
        std::string itemName;
        int level = 0;
        // Tiles without a node, with an unreadable name or without a matching item keep their look
        // from the scene.
        if (!tile.item || !SplitTileName(tile.name, itemName, level)) continue;
        const int i = FindByName(items, itemName);
        if (i >= 0) MarkTile(tile, items[static_cast<std::size_t>(i)], level, openLevels);
    }
}

}  // namespace

namespace {

// `sold` picks the items the shop has tiles for.
template <class Item, class Sold>
bool AnyAffordable(const std::vector<Item>& items, int openLevels, const Stats& stats, Sold sold) {
    for (const Item& item : items) {
        if (!sold(item)) continue;
        const int next = item.CurrentLevel + 1;
        // As next is always one above the current level, this test can only fail on the lock: it
        // drops the items the restaurant has not opened yet.
        if (ShopHandler::StateOf(next, item.CurrentLevel, item.unlockOnLevel, openLevels) !=
            ShopHandler::TileState::Next)
            continue;
        const BuyPrice* price = UpgradePurchase::PriceOfLevel(next, item.MaxLevel, item.buyPrice);
        // Check is asked for its verdict only; Bought here means the balance would cover the
        // price, and nothing is charged.
        if (price && UpgradePurchase::Check(price, stats).outcome == UpgradePurchase::Outcome::Bought)
            return true;
    }
    return false;
}

}  // namespace

bool ShopHandler::AnythingAffordable() const {
    const Resturant* own = Restaurant(*store, shopRestorentNo);
    if (!own) return false;
    const Stats& stats = store->data.playerData.stats;
    // Foods count only when they can be upgraded, while all appliances count, so an affordable
    // food without tiles does not raise a false hint.
    return AnyAffordable(own->shop.foodItems, own->unlockLevels, stats,
                         [](const FoodItems& f) { return f.isUpdateAble; }) ||
           AnyAffordable(own->shop.appliances, own->unlockLevels, stats, [](const auto&) { return true; });
}

void ShopHandler::RefreshTiles() {
    const Resturant* own = Restaurant(*store, shopRestorentNo);
    if (!own) return;
    MarkTiles(foodItems, own->shop.foodItems, own->unlockLevels);
    MarkTiles(Appliances, own->shop.appliances, own->unlockLevels);
}

void ShopHandler::OnStoreOpen() { ShowTab(0); }

void ShopHandler::ShowTab(std::size_t t) {
    // The two lists are matched by position: entry t of each is shown and the rest are hidden. An
    // index past the end hides them all.
    for (std::size_t i = 0; i < panels.size(); ++i) panels[i]->SetActive(i == t);
    for (std::size_t i = 0; i < mainPanels.size(); ++i) mainPanels[i]->SetActive(i == t);
}

// Only the picked level's own requirement counts here, not one left over from an earlier level.
bool ShopHandler::CheckRecomended() {
    // Two restaurants are involved: the requirement is read from the one picked on the map, while
    // the item and its level come from the one this shop belongs to.
    const GameManager& run = *selection;
    Resturant* picked = Restaurant(*store, run.CurrentRestorent);
    if (!picked || run.CurrentLevel < 1 || run.CurrentLevel > static_cast<int>(picked->eprisode.size()))
        return false;
    const UpdateRequiredOnLevel& required =
        picked->eprisode[static_cast<std::size_t>(run.CurrentLevel - 1)].updateRequiredOnLevel;
    if (!required.isRequired) return false;
    // These fields are overwritten before the remaining checks, so after a false result they can
    // describe a requirement that is already met; they are meaningful only after true.
    isfooditem = required.isFoodItem;
    name = required.name;
    requiredLevel = required.level;
    Resturant* own = Restaurant(*store, shopRestorentNo);
    if (!own) return false;
    int current = 0;
    const BuyPrice* price = nullptr;
    // Only the next level is sold: that is the one to pay on the way to the required one.
    auto look = [&](const auto& list) {
        const int i = FindByName(list, name);
        if (i < 0) return false;
        const auto& item = list[static_cast<std::size_t>(i)];
        current = item.CurrentLevel;
        // With the item at level 1 and level 3 required, this is the price of level 2, though the
        // tile pointed out further down is the one for level 3.
        price = UpgradePurchase::PriceOfLevel(current + 1, item.MaxLevel, item.buyPrice);
        return true;
    };
    if (!(isfooditem ? look(own->shop.foodItems) : look(own->shop.appliances))) return false;
    if (current >= requiredLevel) return false;
    // Kept for MayGuideToRecomended, so CheckRecomended has to run before it.
    canPayRecomended_ = price && UpgradePurchase::Check(price, store->data.playerData.stats).outcome ==
                                     UpgradePurchase::Outcome::Bought;
    // From here on name is a tile name: "egg" with level 3 becomes "egg_3", the form SetPanel
    // compares with.
    name += "_" + std::to_string(requiredLevel);
    return true;
}

namespace {
// One number for a restaurant and its level: restaurant 2, level 7 gives 2007. Pairs stay distinct
// as long as levels are below 1000.
int GuidedLevelKey(const GameManager& run) { return run.CurrentRestorent * 1000 + run.CurrentLevel; }
}  // namespace

bool ShopHandler::MayGuideToRecomended() const {
    // Buy stores the level's key when a guided purchase falls short. From then on that level is
    // not guided again, so the player is not led back to something they cannot pay for. Once the
    // upgrade is affordable the key is deleted and guiding resumes; a different level is not held
    // back by it.
    if (canPayRecomended_) {
        platform::PlayerPrefs::DeleteKey(kShortGuideKey);
        return true;
    }
    return platform::PlayerPrefs::GetInt(kShortGuideKey) != GuidedLevelKey(*selection);
}

void ShopHandler::ShowRecomended() {
    if (!CheckRecomended()) {
        // Cleared so that a later click or purchase is not taken for a guided one.
        recomend = false;
        engine::PanelAnimationHandler::PanelOnOff(node(), true, 0);
        OnStoreOpen();
        return;
    }
    recomend = true;
    // Must come before the tile search below, which recognises the tile by the marker SetPanel has
    // just lit.
    SetPanel(isfooditem ? foodItems : Appliances, name);
    node()->SetActive(true);
    // The shop is already open at the right tile by now; what is skipped is just the hand and the
    // tutorial.
    if (selection->CurrentLevel > kGuidedLevels || !MayGuideToRecomended()) return;
    const auto& tiles = isfooditem ? foodItems : Appliances;
    const StoreItems* tile = nullptr;
    for (const auto* list : {&foodItems, &Appliances})
        for (const StoreItems& t : *list)
            if (recomended && t.recommended == recomended) tile = &t;
    // Without a lit marker the hand goes to the first tile of the list the requirement belongs to.
    if (!tile && !tiles.empty()) tile = &tiles.front();
    if (!tile || !tile->item) return;
    Guide(tile->item, tile->picture ? tile->picture->node() : nullptr);
    // The player is being told to press this tile, so it has to respond.
    if (auto* button = tile->item->GetComponent<engine::Button>()) button->interactable = true;
}

void ShopHandler::Guide(engine::Node* at, const engine::Node* picture) {
    if (tutorialImage && at) {
        // The hand points down at the tile's picture and leaves its words readable.
        const engine::Vec3 target = (picture ? picture : at)->position();
        tutorialImage->SetPosition({target.x, target.y + (picture ? kHandAbove : 0), target.z});
        SitHandOver(tutorialImage, at);
        tutorialImage->SetActive(true);
    }
    if (!mSS) return;
    if (engine::Node* hand = mSS->TutorialImage()) hand->localScale = {1.8f, 1.8f, 1};
    mSS->ButtonSetForTutorial();
}

void ShopHandler::SetPanel(const std::vector<StoreItems>& items, const std::string& tileName) {
    for (const StoreItems& tile : items) {
        if (tile.name != tileName || !tile.item) continue;
        // The tab whose list holds the tile, with its header.
        for (std::size_t t = 0; t < panels.size(); ++t)
            for (engine::Node* up = tile.item->parent(); up; up = up->parent())
                if (up == panels[t]) ShowTab(t);
        // Scrolling comes after the tab holding the tile has been shown. The tab is found by
        // climbing from the tile through its parents until one of the panels is met.
        ScrollTo(tile.item);
        if (tile.recommended) {
            recomended = tile.recommended;
            recomended->SetActive(true);
        }
    }
}

void ShopHandler::ScrollTo(engine::Node* tile) {
    // Relies on the nesting tile, content, view, with the ScrollRect on the view; in any other
    // layout, or without vertical scrolling, nothing moves.
    engine::Node* content = tile->parent();
    engine::Node* view = content ? content->parent() : nullptr;
    auto* scroll = view ? view->GetComponent<engine::ScrollRect>() : nullptr;
    if (!scroll || !scroll->vertical) return;
    const float slack = content->size.y - view->size.y;
    // A list that fits its view has nothing to scroll, and the division further down needs slack
    // above 0.
    if (slack <= 0) return;
    // From the list's top to the tile, less half a view: the tile in the middle where it can be.
    const float down =
        std::clamp(content->size.y / 2 - tile->localPosition.y - view->size.y / 2, 0.0f, slack);
    // Position 1 is the top of the list and 0 the bottom. With content 1000 high, a view of 400
    // and a tile at y 100 above the content's centre, down is 500 - 100 - 200 = 200 of 600, giving
    // about 0.67. A tile at y 450 would give -150, which is clamped to 0 and shows the top.
    scroll->SetNormalizedPosition({0.5f, 1 - down / slack});
}

namespace {

// The pop-up's UPGRADE of an item not open yet is greyed and says the level that opens it.
void ShowWhyClosed(engine::Button& upgrade, int opensAt) {
    // An opensAt of 0 means the item is open. Both cases write colour and label, because the same
    // button serves one item after another and would otherwise keep the last one's look.
    if (auto* image = upgrade.GetComponent<engine::Image>()) image->color.a = opensAt ? 0.4f : 1.0f;
    engine::Node* label = upgrade.node()->Find("label");
    if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr)
        text->text = opensAt ? "OPENS AT LEVEL " + std::to_string(opensAt) : "UPGRADE";
}

}  // namespace

void ShopHandler::OnClickItem(ItemData* item) {
    if (!item || !BuyPanel) return;
    // The store is loaded again before a pointer into its data is taken, so the pop-up is filled
    // from the stored state.
    store->LoadJson();
    std::string itemName;
    int T = 0;
    if (!SplitTileName(item->Name, itemName, T)) {
        platform::Log::Error("ShopHandler: the tile \"" + item->Name + "\" does not end in _ and a level");
        return;
    }
    for (engine::Node* p : mainPanels) p->SetActive(false);
    PopUpItems& panel = *BuyPanel;
    Resturant* own = Restaurant(*store, shopRestorentNo);
    std::string barState;
    bool buyable = false, later = false;
    int opensAt = 0;  // a tile of an item the restaurant has not opened yet: the level that opens it
    const BuyPrice* price = nullptr;
    // Fills the pop-up from one list and records the choice for Buy. It is generic so that foods
    // and appliances, which are separate types, share it. It returns false, with the earlier
    // choice unchanged, when no item matches the tile.
    auto fill = [&](const auto& list, bool food, auto filler) {
        const int i = FindByName(list, itemName);
        if (i < 0) return false;
        const auto& entry = list[static_cast<std::size_t>(i)];
        isFoodItemSelected = food;
        itemNo = i;
        itemLevel = T;
        // The filler takes the level upgraded from: the tile "egg_2" is shown as the step from
        // level 1 to level 2.
        barState = filler(panel, entry, T - 1);
        price = UpgradePurchase::PriceOfLevel(T, entry.MaxLevel, entry.buyPrice);
        const TileState state = StateOf(T, entry.CurrentLevel, entry.unlockOnLevel, own->unlockLevels);
        buyable = state == TileState::Next;
        later = state == TileState::Later;  // its UPGRADE says which level comes first
        if (state == TileState::NotYetOpen) opensAt = entry.unlockOnLevel;
        return true;
    };
    bool found = false;
    if (own && item->isFoodItem)
        found = fill(own->shop.foodItems, true, &UpgradePanel::FillFood);
    else if (own)
        found = fill(own->shop.appliances, false, &UpgradePanel::FillAppliance);
    if (found) {
        // For an item not open yet the button names the level that opens it, so no price is shown.
        UpgradePanel::ShowPrice(panel, opensAt ? nullptr : price);
        UpgradePanel::ShowBalance(panel, store->data.playerData.stats);
    } else {
        platform::Log::Warning("ShopHandler: no shop item for the tile \"" + item->Name + "\"");
    }
    if (panel.updateBtn) {
        // A Later tile keeps its button live on purpose: pressing it makes Buy explain which level
        // comes first. Bought and closed items, and levels without a price, have it disabled.
        panel.updateBtn->interactable = found && (buyable || later) && price;
        // The pop-up is reused from click to click, so the previous listener must go or one press
        // would buy twice.
        panel.updateBtn->onClick.RemoveAllListeners();
        panel.updateBtn->onClick.AddListener([this] { UpdateBtnPressed(); });
        ShowWhyClosed(*panel.updateBtn, opensAt);
        // The second half of the guided path: the hand moves from the tile to the button, provided
        // this tile can be bought now.
        if (found && buyable && price && recomend && selection->CurrentLevel <= kGuidedLevels &&
            MayGuideToRecomended()) {
            Guide(panel.updateBtn->node());
            panel.updateBtn->interactable = true;
        }
    }
    if (panel.name) panel.name->text = "";
    if (panel.item) {
        panel.item->sprite = item->itemImage;
        panel.item->SetNativeSize();
    }
    PlayEvent(&EventSounds::popUpSound);
    panel.node()->SetActive(true);
    UpgradePanel::PlayBar(panel, barState);
}

void ShopHandler::UpdateBtnPressed() {
    // The tutorial ends with the press itself, before the outcome of the purchase is known.
    if (selection->CurrentLevel <= kGuidedLevels && recomend) {
        if (tutorialImage) tutorialImage->SetActive(false);
        if (mSS) mSS->OnCompleteTutorial();
    }
    isFoodItemSelected ? OnBuyFoodItem() : OnBuyApplinces();
}

void ShopHandler::OnBuyFoodItem() { Buy(true); }
void ShopHandler::OnBuyApplinces() { Buy(false); }

void ShopHandler::Buy(bool food) {
    UpgradePurchase::Result result;
    std::string itemName;
    bool tried = false;
    int nextLevel = 0;  // set when a level further ahead than the next one was asked for
    const bool saved = store->Purchase([&](GameData& data) {
        Resturant* own = Restaurant(*store, shopRestorentNo);
        auto buy = [&](auto& list) {
            // The item is addressed by its position from the last OnClickItem, so the range is
            // checked against the list as it is now.
            if (itemNo < 0 || itemNo >= static_cast<int>(list.size())) return false;
            auto& entry = list[static_cast<std::size_t>(itemNo)];
            // Only the next level is sold, even if a stale panel asks for another.
            if (itemLevel > entry.CurrentLevel + 1) nextLevel = entry.CurrentLevel + 1;
            // With the item at level 1, a request for level 3 sets nextLevel to 2 and stops here,
            // while level 2 goes on to the sale. A request for level 1, already owned, stops
            // without setting nextLevel, and then no message appears.
            if (itemLevel != entry.CurrentLevel + 1) return false;
            itemName = entry.itemName;
            result = UpgradePurchase::Buy(entry, itemLevel, data.playerData.stats);
            return true;
        };
        // Becomes true once the sale has been put to UpgradePurchase, whatever the answer; the
        // branches below need it to tell a real outcome from an untouched result.
        tried = own && (food ? buy(own->shop.foodItems) : buy(own->shop.appliances));
        return tried && result.outcome == UpgradePurchase::Outcome::Bought;
    });
    // Asked before the plain Bought case, since the outcome alone does not show that the change
    // failed to be saved.
    if (tried && result.outcome == UpgradePurchase::Outcome::Bought && !saved) {
        PlayEvent(&EventSounds::NoResourcesSound);  // not saved, so not bought; the banner says why
    } else if (tried && result.outcome == UpgradePurchase::Outcome::Bought) {
        // Stops a second press while the shop is being hidden.
        if (BuyPanel && BuyPanel->updateBtn) BuyPanel->updateBtn->interactable = false;
        if (recomended) recomended->SetActive(false);
        if (storeIndigaterOff) storeIndigaterOff();
        if (hidePanel) hidePanel(node());
        PlayEvent(&EventSounds::ItemBuySound);
        CustomAnalytics::LogEvent(UpgradePurchase::EventName(itemName, itemLevel));
    } else if (tried && result.outcome == UpgradePurchase::Outcome::Short) {
        // Remembers that guiding led to a shortage on this level; MayGuideToRecomended reads the
        // key.
        if (recomend && selection->CurrentLevel <= kGuidedLevels)
            platform::PlayerPrefs::SetInt(kShortGuideKey, GuidedLevelKey(*selection));
        PlayEvent(&EventSounds::NoResourcesSound);
        if (BuyPanel && BuyPanel->notEnoughtPanelText)
            BuyPanel->notEnoughtPanelText->text =
                UpgradePurchase::NotEnoughText(result.coinsShort, result.gemsShort);
        if (BuyPanel && BuyPanel->notEnoughtPanel)
            engine::PanelAnimationHandler::PanelOnOff(BuyPanel->notEnoughtPanel, true, 0);
    } else if (nextLevel > 0 && BuyPanel && BuyPanel->notEnoughtPanel) {
        // A later level's tile opens the pop-up too: its UPGRADE says what comes first.
        PlayEvent(&EventSounds::NoResourcesSound);
        if (BuyPanel->notEnoughtPanelText)
            BuyPanel->notEnoughtPanelText->text = "Upgrade to LV " + std::to_string(nextLevel) + " first.";
        engine::PanelAnimationHandler::PanelOnOff(BuyPanel->notEnoughtPanel, true, 0);
    }
    // Runs after every outcome, so the header shows the balance as it now stands.
    if (mSS) mSS->SetHeader();
}

}  // namespace game
