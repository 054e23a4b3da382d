#pragma once
#include <string>

#include "engine/ui/Image.h"

namespace game {

// What was upgraded during the running level, for the win panel; every level starts with none.
struct LevelUpdatedItem {
    bool isUpdateAnyThing = false;
    engine::Sprite updatedItemImage;
    std::string updatedItemName;
};

}  // namespace game
