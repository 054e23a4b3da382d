#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameData.h"
#include "engine/ui/Image.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// The decor element a picture shows.
enum class UiType { frontTable = 0, centerTable = 1, backTable = 2, dinningTable = 3, bg = 4 };
inline constexpr int kUiTypes = 5;
// The element a decor node of this name shows ("frontTable", "bg"...); none for another name.
std::optional<UiType> UiTypeNamed(std::string_view name);

// The chosen pictures of one restaurant.
struct CustomRestaurant {
    engine::Sprite backTable, centerTable, frontTable, dinningTable, bg;
    engine::Sprite& Of(UiType t);
    const engine::Sprite& Of(UiType t) const { return const_cast<CustomRestaurant*>(this)->Of(t); }
};

// Every picture of one restaurant by theme: entry k of each list belongs to theme k.
struct RestaurantItems {
    std::vector<engine::Sprite> backTable, centerTable, frontTable, dinningTable, bg;
    std::vector<engine::Sprite>& Of(UiType t);
    const std::vector<engine::Sprite>& Of(UiType t) const {
        return const_cast<RestaurantItems*>(this)->Of(t);
    }
    int themes() const;  // the length all five lists share (the shortest one, should they differ)
};

struct Option {
    engine::Node* panel = nullptr;  // the theme's preview
    BuyPrice buyPrice;
    engine::Text* status = nullptr;  // under the preview: the price, "OWNED" or "IN USE"
    std::string priceText;           // what `status` says while the theme is not owned
};

struct RestaurantPanels {
    engine::Node* mainPanel = nullptr;
    std::vector<Option> options;
};

// The decor preference keys: "Restaurant" + n + element and, in earlier builds, "Restaurant" + n +
// "Option" + k, with n the 1-based restaurant number.
struct DecorKeys {
    static constexpr const char* res = "Restaurant";
    static constexpr const char* frontTable = "FrontTable";
    static constexpr const char* backTable = "BackTable";
    static constexpr const char* centerTable = "CenterTable";
    static constexpr const char* dinningTable = "DinningTable";
    static constexpr const char* bg = "BG";

    static std::string Element(int restaurant, UiType t);
    static std::string Option(int restaurant, int theme);
    // The stored theme of an element; a value outside 0..themes-1 is logged and read as theme 0.
    static int Theme(int restaurant, UiType t, int themes);
    // Whether the save lists the theme as bought.
    static bool Bought(int restaurant, int theme);
    // Themes bought by builds that kept them in the "Option" keys move into the save, once: the keys
    // are removed when the save holds them. `themes[r]` is the theme count of restaurant index r.
    static void CarryOverFromKeys(const std::vector<int>& themes);
};

}  // namespace game
