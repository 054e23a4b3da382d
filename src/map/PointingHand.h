#pragma once

#include "engine/Node.h"

namespace game {

// Sets the hand's scale and puts it just above `target`, its fingertip (the bottom edge) on the
// target's top edge, so that the button's label stays readable under it.
inline void PlaceHandAbove(engine::Node* hand, const engine::Node* target, engine::Vec3 scale) {
    hand->localScale = scale;
    engine::Vec3 at = target->position();
    at.y += 0.5f * (target->size.y * target->lossyScale().y + hand->size.y * hand->lossyScale().y);
    hand->SetPosition(at);
}

}  // namespace game
