#pragma once
#include <vector>

#include "data/GameData.h"
#include "decor/DecorTypes.h"
#include "engine/Math.h"

namespace engine {
class Scene;
}

namespace game {

// Builds "CustomizationStore", the decor screen: one page per restaurant with a preview of each
// theme, arrows, buy and select, the price, the player's coins, the not-enough panel and the loading
// panel back to the map. Also the decor pictures of every restaurant that the shared decor manager
// holds (the boot scene fills it from here).
//
// Node paths (stable: the runner and tests use them; R counts restaurants from 0, k themes from 0):
//   CustomizationStore/CustmizationScript                  the screen's controller
//   CustomizationStore/Canvas/background, title, CoinsText, prevBtn, nextBtn, backBtn,
//     buyBtn/priceText, selectBtn
//   CustomizationStore/Canvas/restaurantR/name, option{k}/{bg, floor, dinningTable, backTable,
//     centerTable, frontTable, themeName, price}
//   CustomizationStore/Canvas/notEnoughtCoinsPanel/content/text, closeBtn
//   CustomizationStore/Canvas/loadingPanelR/content/FillBar
struct CustomizationStore {
    static constexpr const char* kSceneName = "CustomizationStore";
    static void Build(engine::Scene& scene);
    static void Register();

    // The price of theme `theme` of restaurant number `restaurant` (1-based); theme 0 is free.
    static BuyPrice Price(int restaurant, int theme);
    // Every theme's pictures, per restaurant, for the decor manager.
    static std::vector<RestaurantItems> Items();
    // The size a decor element is drawn at in the restaurant scenes (its picture's own size).
    static engine::Vec2 ElementSize(UiType t);
};

}  // namespace game
