#pragma once

namespace game {

// Which shop list an upgradeable kitchen object belongs to; stored as its number in scenes.
enum class ItemType : int {
    Food = 0,
    Applinces = 1,
    Storage = 2,
};

}  // namespace game
