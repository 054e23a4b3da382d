#pragma once
#include <vector>

#include "decor/DecorTypes.h"
#include "engine/Component.h"
#include "engine/Singleton.h"

namespace game {

// The decor pictures every restaurant shows during the run, kept across scene changes. The first
// manager becomes the instance; a later one removes its own node.
class CustomizationManager : public engine::SingletonComponent<CustomizationManager> {
public:
    std::vector<RestaurantItems> restaurants;  // scene value, one per restaurant
    std::vector<CustomRestaurant> customRestaurant;

    void Start() override;

    // Builds customRestaurant from the keys (Start does it; a test may call it again).
    void Rebuild();
    // Theme `theme` of restaurant index `r` into customRestaurant; false when out of range.
    bool Apply(int r, int theme);
    // The five pictures restaurant index `r` shows now (none for an index out of range).
    std::vector<engine::Sprite> Chosen(int r) const;
};

// A decor picture of a restaurant scene: shows the current restaurant's picture of its element, drawn
// at the node's own size and in the theme's own colours.
class SetCustomization : public engine::Component {
public:
    UiType uiType = UiType::frontTable;
    void Start() override;
};

}  // namespace game
