#pragma once
#include <string>

#include "engine/ui/Image.h"

namespace game {

// An item id with its picture; the scene builds these lists, components turn them into tables.
struct ItemsSprites {
    std::string Id;
    engine::Sprite sprite;
};

}  // namespace game
