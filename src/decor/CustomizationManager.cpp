/*
 * Holds the decor pictures in use for each restaurant and gives them to the scenes. Start rebuilds
 * them from the preferences, Apply switches one restaurant to another theme, and SetCustomization
 * puts the picture of its element into its node's image when it starts.
 */
#include "decor/CustomizationManager.h"

#include "data/GameManager.h"
#include "engine/Node.h"
#include "platform/Log.h"

namespace game {

void CustomizationManager::Start() {
    // A duplicate manager stops here, before it touches the keys.
    if (!IsInstance()) return;
    std::vector<int> themes;
    for (const RestaurantItems& items : restaurants) themes.push_back(items.themes());
    DecorKeys::CarryOverFromKeys(themes);
    Rebuild();
}

void CustomizationManager::Rebuild() {
    customRestaurant.clear();
    for (int i = 0; i < static_cast<int>(restaurants.size()); ++i) {
        CustomRestaurant c;
        const RestaurantItems& items = restaurants[i];
        const int themes = items.themes();
        // A restaurant without themes keeps empty pictures but is still pushed, so an index means
        // the same restaurant in both lists.
        for (int t = 0; t < kUiTypes && themes > 0; ++t) {
            const UiType type = static_cast<UiType>(t);
            c.Of(type) = items.Of(type)[DecorKeys::Theme(i + 1, type, themes)];
        }
        customRestaurant.push_back(c);
    }
}

bool CustomizationManager::Apply(int r, int theme) {
    // The theme must be below the shortest list's length, so it can index all five.
    if (r < 0 || r >= static_cast<int>(restaurants.size()) ||
        r >= static_cast<int>(customRestaurant.size()) || theme < 0 || theme >= restaurants[r].themes())
        return false;
    for (int t = 0; t < kUiTypes; ++t) {
        const UiType type = static_cast<UiType>(t);
        customRestaurant[r].Of(type) = restaurants[r].Of(type)[theme];
    }
    return true;
}

std::vector<engine::Sprite> CustomizationManager::Chosen(int r) const {
    std::vector<engine::Sprite> out;
    if (r < 0 || r >= static_cast<int>(customRestaurant.size())) return out;
    for (int t = 0; t < kUiTypes; ++t)
        if (const engine::Sprite& s = customRestaurant[r].Of(static_cast<UiType>(t)); !s.empty())
            out.push_back(s);
    return out;
}

void SetCustomization::Start() {
    CustomizationManager* manager = CustomizationManager::Instance();
    const int r = GameManager::Instance()->CurrentRestorent - 1;
    if (!manager || r < 0 || r >= static_cast<int>(manager->customRestaurant.size())) {
        platform::Log::Warning("Decor: no decor for restaurant " + std::to_string(r + 1) +
                               "; the scene's own picture stays");
        return;
    }
    const engine::Sprite& sprite = manager->customRestaurant[r].Of(uiType);
    // An empty picture leaves the scene's own in place.
    if (sprite.empty()) return;
    if (auto* image = GetComponent<engine::Image>()) {
        image->sprite = {sprite.name, node()->size};
        // White leaves the theme's colours as drawn, replacing a tint the scene had set.
        image->color = engine::Color::White();
    }
}

}  // namespace game
