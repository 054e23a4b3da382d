#pragma once
#include <string>

#include "engine/ui/Image.h"

namespace game {

// What was upgraded during the running level, for the win panel. The map starts a fresh one at Play.
struct LevelUpdatedItem {
    bool isUpdateAnyThing = false;
    engine::Sprite updatedItemImage;
    std::string updatedItemName;
};

}  // namespace game
