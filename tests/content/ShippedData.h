#pragma once
#include <string>
#include <vector>

#include "data/GameData.h"

namespace game::test {

// The committed assets/GameData.json, read once through the save codec; empty tree if it cannot be read
// (the first test that needs it then fails on the shape checks).
const GameData& ShippedData();
// The raw text of that file.
const std::string& ShippedText();

// A dish's order key and price from a restaurant's food items: each word's first food item, plus "L" and
// its level when it has levels, plus "cooked" when cookable, joined by "+"; an unknown word stays as it
// is and adds nothing.
std::string OrderKey(Order dish, const std::vector<FoodItems>& foodItems, int* price = nullptr);

}  // namespace game::test
