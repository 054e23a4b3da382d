/*
 * Ties each decor element to its picture, its list of pictures and its preference key, and reads
 * the stored choices back. Both Of methods go through one switch, while Element and UiTypeNamed
 * index tables by the enum's value, so a new UiType needs an entry in each. Theme and Bought build
 * their key first, then read PlayerPrefs.
 */
#include "decor/DecorTypes.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

namespace game {

namespace {
// Both records keep one member per decor element under the element's own name.
template <class Record>
auto& ElementOf(Record& r, UiType t) {
    switch (t) {
        case UiType::frontTable:
            return r.frontTable;
        case UiType::centerTable:
            return r.centerTable;
        case UiType::backTable:
            return r.backTable;
        case UiType::dinningTable:
            return r.dinningTable;
        // Leaves the switch so that the final return also covers a value outside the enum.
        case UiType::bg:
            break;
    }
    return r.bg;
}
}  // namespace

engine::Sprite& CustomRestaurant::Of(UiType t) { return ElementOf(*this, t); }

std::vector<engine::Sprite>& RestaurantItems::Of(UiType t) { return ElementOf(*this, t); }

// Lists of 3, 3, 2, 3 and 3 pictures give 2, so an index below the result is valid in all five.
int RestaurantItems::themes() const {
    return static_cast<int>(
        std::min({backTable.size(), centerTable.size(), frontTable.size(), dinningTable.size(), bg.size()}));
}

std::string DecorKeys::Element(int restaurant, UiType t) {
    // Must keep the order of UiType's values: restaurant 2 with backTable (2) takes the third
    // entry, giving "Restaurant2BackTable".
    static constexpr const char* parts[kUiTypes] = {frontTable, centerTable, backTable, dinningTable, bg};
    return res + std::to_string(restaurant) + parts[static_cast<int>(t)];
}

std::string DecorKeys::Option(int restaurant, int theme) {
    return res + std::to_string(restaurant) + "Option" + std::to_string(theme);
}

int DecorKeys::Theme(int restaurant, UiType t, int themes) {
    const std::string key = Element(restaurant, t);
    const int stored = platform::PlayerPrefs::GetInt(key, 0);
    // With themes at 0 no value passes and 0 is still returned, so check for an empty list before
    // indexing.
    if (stored >= 0 && stored < themes) return stored;
    platform::Log::Warning("Decor: " + key + " holds theme " + std::to_string(stored) + " of " +
                           std::to_string(themes) + "; shown as theme 0");
    return 0;
}

bool DecorKeys::Bought(int restaurant, int theme) {
    return platform::PlayerPrefs::GetInt(Option(restaurant, theme)) == 1;
}

std::optional<UiType> UiTypeNamed(std::string_view name) {
    static constexpr std::string_view kNames[kUiTypes] = {"frontTable", "centerTable", "backTable",
                                                          "dinningTable", "bg"};
    for (int t = 0; t < kUiTypes; ++t)
        if (kNames[t] == name) return static_cast<UiType>(t);
    return std::nullopt;
}

}  // namespace game
