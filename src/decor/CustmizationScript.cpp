/*
 * Runs the decor screen, where the player steps through one restaurant's themes, buys them and
 * puts one in use. Start picks the page and must run before the handlers, because they work on the
 * indices it sets: the restaurant, the theme previewed and the theme in use. ChangeOption moves
 * only the preview; BuyOption pays in the save and goes on to SelectOption, which writes the
 * preferences and updates CustomizationManager. These indices count from 0, while DecorKeys takes
 * restaurant numbers from 1.
 */
#include "decor/CustmizationScript.h"

#include <algorithm>

#include "data/Counters.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "decor/CustomizationManager.h"
#include "engine/Node.h"
#include "engine/PanelAnimationHandler.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

namespace game {
namespace {

void SetShown(engine::Node* n, bool on) {
    if (n) n->SetActive(on);
}

}  // namespace

// Zero also stands for a restaurant without a page, so a caller that stops at zero may index
// restaurantTabs with currentRestaurant.
int CustmizationScript::Themes() const {
    if (currentRestaurant < 0 || currentRestaurant >= static_cast<int>(restaurantTabs.size())) return 0;
    return static_cast<int>(restaurantTabs[currentRestaurant].options.size());
}

void CustmizationScript::Start() {
    auto* store = GameDataManager::Instance();
    if (store) store->LoadJson();
    GameManager& run = *GameManager::Instance();
    const int pages = static_cast<int>(restaurantTabs.size());
    // CurrentRestorent counts from 1. Without it the last unlocked restaurant is taken, as each
    // later match overwrites the earlier one: with indices 0, 1 and 2 unlocked, page 2 opens.
    if (run.iSLevelBtnClicked) {
        currentRestaurant = run.CurrentRestorent - 1;
    } else {
        currentRestaurant = 0;
        if (store)
            for (int i = 0; i < static_cast<int>(store->data.restorent.size()); ++i)
                if (store->data.restorent[i].isUnlocked) currentRestaurant = i;
    }
    if (pages == 0) return;
    if (currentRestaurant < 0 || currentRestaurant >= pages) {
        platform::Log::Warning("Decor: no page for restaurant " + std::to_string(currentRestaurant + 1) +
                               "; showing restaurant 1");
        currentRestaurant = 0;
    }
    // The front table's key stands for the whole theme, since SelectOption stores the same number
    // for all five elements.
    currentOption = DecorKeys::Theme(currentRestaurant + 1, UiType::frontTable, Themes());
    for (int i = 0; i < pages; ++i) SetShown(restaurantTabs[i].mainPanel, i == currentRestaurant);
    ShowPreview();
    // Must precede ShowStatus, which marks this theme as in use.
    lastSelectedOption = currentOption;
    ShowStatus();
    SetShown(buyBtn, false);
    SetShown(selectBtn, false);
    if (CoinsText && store) CoinsText->text = std::to_string(store->data.playerData.stats.currentCoins);
    if (GemsText && store) GemsText->text = std::to_string(store->data.playerData.stats.currentJems);
}

void CustmizationScript::ShowPreview() {
    if (Themes() == 0) return;
    auto& options = restaurantTabs[currentRestaurant].options;
    for (int k = 0; k < static_cast<int>(options.size()); ++k) SetShown(options[k].panel, k == currentOption);
}

void CustmizationScript::ChangeOption(bool isNext) {
    const int themes = Themes();
    if (themes == 0) return;
    // Adding themes - 1 steps back without going negative: with 4 themes, back from 0 gives 3 % 4
    // = 3, and forward from 3 gives 4 % 4 = 0.
    currentOption = (currentOption + (isNext ? 1 : themes - 1)) % themes;
    ShowPreview();
    if (currentOption == lastSelectedOption) {
        SetShown(buyBtn, false);
        SetShown(selectBtn, false);
        return;
    }
    const BuyPrice& price = restaurantTabs[currentRestaurant].options[currentOption].buyPrice;
    // A theme with no coin price can be selected without being bought.
    if (!DecorKeys::Bought(currentRestaurant + 1, currentOption) && price.coins > 0) {
        SetShown(selectBtn, false);
        SetShown(buyBtn, true);
        if (priceText) priceText->text = std::to_string(price.coins);
    } else {
        SetShown(selectBtn, true);
        SetShown(buyBtn, false);
    }
}

void CustmizationScript::BuyOption() {
    auto* store = GameDataManager::Instance();
    if (!store || Themes() == 0) return;
    const BuyPrice price = restaurantTabs[currentRestaurant].options[currentOption].buyPrice;
    int coinsLeft = 0, gemsLeft = 0;
    bool afforded = false;
    const int theme = currentOption;
    // The coins and the ownership are one change of the save: both are kept, or neither.
    const bool bought = store->Purchase([&](GameData& data) {
        Stats& stats = data.playerData.stats;
        if (currentRestaurant >= static_cast<int>(data.restorent.size())) return false;
        // Both balances are tested before either is reduced: with 500 coins and 2 gems, a price of
        // 300 coins and 3 gems takes nothing.
        afforded = stats.currentCoins >= price.coins && stats.currentJems >= price.daimonds;
        if (!afforded) return false;
        SubtractSaturating(stats.currentCoins, price.coins);
        SubtractSaturating(stats.currentJems, price.daimonds);
        std::vector<int>& owned = data.restorent[static_cast<std::size_t>(currentRestaurant)].decorBought;
        if (std::find(owned.begin(), owned.end(), theme) == owned.end()) owned.push_back(theme);
        coinsLeft = stats.currentCoins;
        gemsLeft = stats.currentJems;
        return true;
    });
    if (!bought) {
        // Not saved: the banner says progress cannot be saved, and nothing was paid.
        if (!afforded) engine::PanelAnimationHandler::PanelOnOff(notEnoughtCoinsPanel, true, 0);
        return;
    }
    if (CoinsText) CoinsText->text = std::to_string(coinsLeft);
    if (GemsText) GemsText->text = std::to_string(gemsLeft);
    // A bought theme goes into use at once; SelectOption also hides the buy button.
    SelectOption();
}

void CustmizationScript::SelectOption() {
    if (Themes() == 0) return;
    // Written before the manager is asked, so the choice is kept even when Apply refuses it, and
    // Rebuild can read it later.
    for (int t = 0; t < kUiTypes; ++t)
        platform::PlayerPrefs::SetInt(DecorKeys::Element(currentRestaurant + 1, static_cast<UiType>(t)),
                                      currentOption);
    if (auto* manager = CustomizationManager::Instance();
        !manager || !manager->Apply(currentRestaurant, currentOption))
        platform::Log::Warning("Decor: the decor manager has no theme " + std::to_string(currentOption) +
                               " of restaurant " + std::to_string(currentRestaurant + 1));
    SetShown(buyBtn, false);
    SetShown(selectBtn, false);
    lastSelectedOption = currentOption;
    ShowStatus();
}

void CustmizationScript::ShowStatus() {
    if (Themes() == 0) return;
    auto& options = restaurantTabs[currentRestaurant].options;
    for (int k = 0; k < static_cast<int>(options.size()); ++k) {
        Option& o = options[k];
        if (!o.status) continue;
        // The order matters: a bought theme that is in use says IN USE, not OWNED. A theme with no
        // coin price that is not in use shows its own price text.
        if (k == lastSelectedOption)
            o.status->text = "IN USE";
        else if (o.buyPrice.coins > 0 && DecorKeys::Bought(currentRestaurant + 1, k))
            o.status->text = "OWNED";
        else
            o.status->text = o.priceText;
    }
}

void CustmizationScript::PanelOff(engine::Node* /*panel*/) {
    engine::PanelAnimationHandler::PanelOnOff(notEnoughtCoinsPanel, false, 0);
}

void CustmizationScript::BackToMapScene() {
    // A second press while the map loads would start another load.
    if (async) return;
    // The loading panel follows the run's restaurant, which can differ from the page shown when
    // Start chose another one.
    const int r = GameManager::Instance()->CurrentRestorent - 1;
    if (r >= 0 && r < static_cast<int>(loadingPanel.size())) SetShown(loadingPanel[r], true);
    async = engine::SceneManager::LoadSceneAsync("MapScene");
}

void CustmizationScript::Update() {
    if (!async) return;
    const int r = GameManager::Instance()->CurrentRestorent - 1;
    if (r < 0 || r >= static_cast<int>(FillBar.size()) || !FillBar[r]) return;
    FillBar[r]->fillAmount = async->ShownProgress();
}

}  // namespace game
