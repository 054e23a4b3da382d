#pragma once
#include <vector>

#include "engine/ui/Image.h"

namespace game {

// A picture of a kitchen object that changes with its upgrade level.
struct ImagestoUpdate {
    std::vector<engine::Sprite> updateSprites;  // entry L-1 shows level L
    engine::Image* ItemImage = nullptr;
};

}  // namespace game
