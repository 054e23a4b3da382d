/*
 * Turns level numbers into kitchen effects, and item names into shop entries and readable text.
 * The functions keep no state, so a result depends on the arguments alone. LevelEffect builds its
 * sentences from the small level functions and from per-level lists read through AtLevel,
 * comparing a level with the one before it. Out-of-range levels are answered with a clamped value,
 * a default, false or an empty string instead of an error.
 */
#include "upgrades/UpgradeRules.h"

#include <algorithm>
#include <cctype>

#include "platform/Log.h"

namespace game {

bool UpgradeRules::IsBurnerName(std::string_view name) { return name == "stove" || name == "frier"; }

bool UpgradeRules::IsSpaceName(std::string_view name) { return name == "storage" || name == "emptyspace"; }

bool UpgradeRules::KeepsPicturesWhileLocked(std::string_view name) {
    return name == "chicken" || name == "frier" || name == "storage";
}

int UpgradeRules::OpenBurners(int level) {
    if (level <= 0) return 0;
    return level == 1 ? 1 : 2;
}

// Levels other than 3 and 4 give 15, including 0 and 5.
int UpgradeRules::BurnTime(int level) {
    if (level == 4) return 25;
    if (level == 3) return 20;
    return 15;
}

// Clamping covers both ends: level -1 gives 0 spots and level 6 gives 4.
int UpgradeRules::StorageSpots(int level) { return std::clamp(level, 0, 4); }

int UpgradeRules::EmptySpaces(int level) {
    if (level <= 0) return 0;
    return level > 1 ? 2 : 1;
}

bool UpgradeRules::FruiteReadyTime(int level, int& seconds) {
    static constexpr int kSeconds[] = {10, 7, 5};
    if (level < 1 || level > 3) return false;
    seconds = kSeconds[level - 1];
    return true;
}

std::string UpgradeRules::FoodItemId(const std::string& name, int level) {
    return name + "L" + std::to_string(level);
}

std::string UpgradeRules::FoodAddId(const std::string& name, int level) {
    return "+" + FoodItemId(name, level);
}

// On false, `out` keeps its old value, so callers set it beforehand. Level 1 reads entry 0.
bool UpgradeRules::AtLevel(const std::vector<int>& perLevel, int level, int& out) {
    if (level < 1 || level > static_cast<int>(perLevel.size())) return false;
    out = perLevel[static_cast<std::size_t>(level - 1)];
    return true;
}

namespace {

template <class Item>
int FindExact(const std::vector<Item>& list, std::string_view name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].itemName == name) return static_cast<int>(i);
    return -1;
}

int FindAppliance(const std::vector<Appliances>& list, std::string_view name) {
    // The exact pass runs over the whole list first, so an exact name wins even when an earlier
    // entry merely contains it.
    if (const int exact = FindExact(list, name); exact >= 0) return exact;
    int found = -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The search goes on after the first partial match only to log further ones; the index
        // returned stays that of the first.
        if (list[i].itemName.find(name) == std::string::npos) continue;
        if (found < 0) {
            found = static_cast<int>(i);
        } else {
            platform::Log::Warning("UpgradeRules: \"" + std::string(name) + "\" is in both \"" +
                                   list[static_cast<std::size_t>(found)].itemName + "\" and \"" +
                                   list[i].itemName + "\"; the first one is used");
        }
    }
    return found;
}

}  // namespace

int UpgradeRules::FindShopItem(const Restorentshop& shop, ItemType type, std::string_view name) {
    // An empty string is found inside every name, so without this check the partial search would
    // return the first appliance.
    if (name.empty()) return -1;
    switch (type) {
        case ItemType::Food:
            return FindExact(shop.foodItems, name);
        case ItemType::Applinces:
            return FindAppliance(shop.appliances, name);
        case ItemType::Storage:
            return FindExact(shop.appliances, name);
    }
    return -1;
}

int UpgradeRules::RequiredLevel(const Resturant& restaurant, int cLevel, const std::string& itemName,
                                bool isFoodItem, int updateNo) {
    if (itemName.empty()) return 0;
    // Both ends are inclusive, hence the size minus one. An empty list gives -1 and the loop does
    // not run.
    const int last = std::min(cLevel, static_cast<int>(restaurant.eprisode.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        const UpdateRequiredOnLevel& need =
            restaurant.eprisode[static_cast<std::size_t>(i)].updateRequiredOnLevel;
        if (!need.isRequired) continue;
        // An item at level 1 matches only a requirement for level 2; one for level 3 is passed
        // over, since levels are bought one at a time.
        if (need.name == itemName && need.isFoodItem == isFoodItem && updateNo + 1 == need.level)
            return need.level;
    }
    return 0;
}

namespace {

// "what" `now`, "instead of `before`" when there was a level before.
std::string Against(const std::string& what, int now, int before, const std::string& unit, bool first) {
    // The unit follows the new number only. An unchanged value drops the comparison: storage at
    // level 5 reads "holds 4", as level 4 held 4 too.
    std::string s = what + " " + std::to_string(now) + unit;
    if (!first && before != now) s += " instead of " + std::to_string(before);
    return s;
}

}  // namespace

std::string UpgradeRules::LevelEffect(const FoodItems& item, int level) {
    int now = 0, before = 0;
    if (!AtLevel(item.salePrice, level, now)) return "";
    // Besides testing for an earlier entry, this call fills `before`; at level 1 it is skipped and
    // `before` stays 0, unused.
    const bool first = level <= 1 || !AtLevel(item.salePrice, level - 1, before);
    return Against("sells for", now, before, "", first);
}

std::string UpgradeRules::LevelEffect(const Appliances& item, int level) {
    const std::string& name = item.itemName;
    if (name == "storage")
        return Against("holds", StorageSpots(level), StorageSpots(level - 1), "", level <= 1);
    if (name == "emptyspace") {
        const int now = EmptySpaces(level);
        return Against("adds", now, EmptySpaces(level - 1), now == 1 ? " table" : " tables", level <= 1);
    }
    const bool burner = IsBurnerName(name);
    // This must come before the cooking times are read, because level 2 changes the number of
    // burners and not the speed.
    if (burner && level == 2) return Against("cooks on", OpenBurners(2), OpenBurners(1), " burners", false);
    // A burner's second level opens a burner, so its cooking times run a level behind.
    const int at = burner && level >= 3 ? level - 1 : level;
    int now = 0, before = 0;
    // With cooking times 8 and 6, a stove at level 3 has `at` = 2 and reads "cooks in 6 s instead
    // of 8". A time of zero or less gives no text.
    if (!AtLevel(item.cookingSpeed, at, now) || now <= 0) return "";
    const bool first = at <= 1 || !AtLevel(item.cookingSpeed, at - 1, before);
    return Against("cooks in", now, before, " s", first);
}

std::string UpgradeRules::ShownName(std::string_view itemName) {
    struct Name {
        std::string_view saved, shown;
    };
    // Names that upper-casing alone would not make readable; any other name falls through to the
    // conversion below.
    static constexpr Name kNames[] = {
        {"stake", "STEAK"},
        {"lattuce", "LETTUCE"},
        {"sandwitch", "SANDWICH"},
        {"fruite", "FRUIT BOWL"},
        {"pratzel", "PRETZEL"},
        {"carimal", "CARAMEL"},
        {"frier", "FRYER"},
        {"emptyspace", "TABLES"},
        {"coffeemachine", "COFFEE MACHINE"},
        {"cokemachine", "COLA MACHINE"},
        {"icecreammachine", "ICE CREAM MACHINE"},
        {"orangejuicer", "ORANGE JUICER"},
        {"pomegranatejuicer", "POMEGRANATE JUICER"},
        {"strawberryblender", "STRAWBERRY BLENDER"},
    };
    for (const Name& n : kNames)
        if (n.saved == itemName) return std::string(n.shown);
    std::string s(itemName);
    // toupper is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast to unsigned char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace game
