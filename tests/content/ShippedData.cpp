/*
 * Gives the content tests one shared copy of the shipped game data and an order key to check
 * kitchens against. The text is read on first use and decoded from there, and both stay in memory
 * for the rest of the run, so callers may keep the references.
 */
#include "content/ShippedData.h"

#include <fstream>
#include <iterator>

#include "data/JsonCodec.h"

namespace game::test {

const std::string& ShippedText() {
    static const std::string text = [] {
        std::ifstream in(std::string(SIZZLORA_SOURCE_ASSETS_DIR) + "/GameData.json", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return text;
}

const GameData& ShippedData() {
    static const GameData data = [] {
        GameData out;
        (void)Decode(ShippedText(), out);
        return out;
    }();
    return data;
}

std::string OrderKey(Order dish, const std::vector<FoodItems>& foodItems, int* price) {
    std::string key;
    int total = 0;
    for (auto word : OrderWords(dish)) {
        if (!key.empty()) key += "+";
        const FoodItems* item = nullptr;
        for (const auto& f : foodItems) {
            if (f.itemName == word) {
                item = &f;
                break;
            }
        }
        if (!item) {
            key += word;
            continue;
        }
        key += item->itemName;
        if (item->isUpdateAble) key += "L" + std::to_string(item->CurrentLevel);
        if (item->isCookable) key += "cooked";
        // Prices are stored from index 0, so level 2 reads salePrice[1]. Level 0, or a level
        // beyond the list, adds nothing to the total.
        const int index = item->isUpdateAble ? item->CurrentLevel - 1 : 0;
        if (index >= 0 && index < static_cast<int>(item->salePrice.size())) total += item->salePrice[index];
    }
    if (price) *price = total;
    return key;
}

}  // namespace game::test
