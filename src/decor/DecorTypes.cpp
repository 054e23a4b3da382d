/*
 * Maps a decor element to its picture member, its preference key and its node name, and reads
 * which theme is chosen and which are bought. The choice lives in the preferences, one key per
 * element; ownership lives in the save, where CarryOverFromKeys puts what the older keys recorded.
 * Restaurant numbers count from 1 here, so a save entry is found at number - 1.
 */
#include "decor/DecorTypes.h"

#include <algorithm>

#include "data/GameDataManager.h"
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
        case UiType::bg:
            break;
    }
    return r.bg;
}
}  // namespace

engine::Sprite& CustomRestaurant::Of(UiType t) { return ElementOf(*this, t); }

std::vector<engine::Sprite>& RestaurantItems::Of(UiType t) { return ElementOf(*this, t); }

int RestaurantItems::themes() const {
    // The shortest list decides, so a theme below this count has a picture in each: lengths 5, 5,
    // 4, 5 and 5 give 4.
    return static_cast<int>(
        std::min({backTable.size(), centerTable.size(), frontTable.size(), dinningTable.size(), bg.size()}));
}

std::string DecorKeys::Element(int restaurant, UiType t) {
    // In UiType's numeric order, since the value is the index: restaurant 2 with centerTable gives
    // Restaurant2CenterTable.
    static constexpr const char* parts[kUiTypes] = {frontTable, centerTable, backTable, dinningTable, bg};
    return res + std::to_string(restaurant) + parts[static_cast<int>(t)];
}

std::string DecorKeys::Option(int restaurant, int theme) {
    return res + std::to_string(restaurant) + "Option" + std::to_string(theme);
}

int DecorKeys::Theme(int restaurant, UiType t, int themes) {
    const std::string key = Element(restaurant, t);
    const int stored = platform::PlayerPrefs::GetInt(key, 0);
    // With no themes even 0 is out of range, yet 0 comes back, so a caller must check the count
    // before indexing with it.
    if (stored >= 0 && stored < themes) return stored;
    platform::Log::Warning("Decor: " + key + " holds theme " + std::to_string(stored) + " of " +
                           std::to_string(themes) + "; shown as theme 0");
    return 0;
}

bool DecorKeys::Bought(int restaurant, int theme) {
    const GameDataManager* store = GameDataManager::Instance();
    if (!store || restaurant < 1 || restaurant > static_cast<int>(store->data.restorent.size())) return false;
    const std::vector<int>& bought =
        store->data.restorent[static_cast<std::size_t>(restaurant - 1)].decorBought;
    return std::find(bought.begin(), bought.end(), theme) != bought.end();
}

void DecorKeys::CarryOverFromKeys(const std::vector<int>& themes) {
    // Takes each key present for a theme in range, whatever its value, so that it can be deleted
    // at the end; only the value 1 counts as bought.
    std::vector<std::pair<int, int>> found;  // restaurant number, theme
    for (int r = 1; r <= static_cast<int>(themes.size()); ++r)
        for (int k = 0; k < themes[static_cast<std::size_t>(r - 1)]; ++k)
            if (platform::PlayerPrefs::HasKey(Option(r, k))) found.emplace_back(r, k);
    GameDataManager* store = GameDataManager::Instance();
    if (found.empty() || !store) return;
    int moved = 0;
    const bool saved = store->ChangeIf([&](GameData& data) {
        for (auto [r, k] : found) {
            if (platform::PlayerPrefs::GetInt(Option(r, k)) != 1) continue;
            if (r > static_cast<int>(data.restorent.size())) continue;
            std::vector<int>& bought = data.restorent[static_cast<std::size_t>(r - 1)].decorBought;
            // Already owned: not counted, so a run that finds only such themes reports no change
            // to save.
            if (std::find(bought.begin(), bought.end(), k) != bought.end()) continue;
            bought.push_back(k);
            ++moved;
        }
        return moved > 0;
    });
    // When nothing moved there is no save to wait for, and the old keys are deleted as well.
    if (moved > 0 && !saved) return;  // the keys stay for the next start
    for (auto [r, k] : found) platform::PlayerPrefs::DeleteKey(Option(r, k));
    platform::Log::Info("Decor: " + std::to_string(moved) +
                        " bought theme(s) moved from the preferences into the save");
}

std::optional<UiType> UiTypeNamed(std::string_view name) {
    // Same order as UiType, and case matters: frontTable is found, but FrontTable, the spelling in
    // the keys, is not.
    static constexpr std::string_view kNames[kUiTypes] = {"frontTable", "centerTable", "backTable",
                                                          "dinningTable", "bg"};
    for (int t = 0; t < kUiTypes; ++t)
        if (kNames[t] == name) return static_cast<UiType>(t);
    return std::nullopt;
}

}  // namespace game
