#pragma once
#include "data/Boosts.h"
#include "engine/Component.h"
#include "engine/ui/Text.h"

namespace game {

// One booster button of the level panel; sits on the button's node, whose picture the buy dialog shows.
class Boost : public engine::Component {
public:
    Boosts boosterType = Boosts::None;
    engine::Text* countText = nullptr;
    engine::Node* tickImage = nullptr;  // selection mark
    int unlockAt = 0;                   // unlocked levels of the first restaurant from which the button shows
};

}  // namespace game
