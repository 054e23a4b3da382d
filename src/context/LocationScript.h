#pragma once
#include "engine/Component.h"

namespace game {

// A standing spot in front of a route point: the two loop corners it lies between.
class LocationScript : public engine::Component {
public:
    int leftCorner = 0;
    int rightCorner = 0;
};

}  // namespace game
