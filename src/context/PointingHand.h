#pragma once

#include "engine/Node.h"

namespace game {

// Draws the hand right over the part of its parent that holds `target` (the panel or button it points
// into), so that a dialog opened later covers the hand with its shade like everything under it.
inline void SitHandOver(engine::Node* hand, const engine::Node* target) {
    const engine::Node* parent = hand->parent();
    const engine::Node* host = target;
    while (host && host->parent() != parent) host = host->parent();
    if (!parent || !host || host == hand) return;
    const int at = host->GetSiblingIndex(), from = hand->GetSiblingIndex();
    hand->SetSiblingIndex(from > at ? at + 1 : at);
}

// Sets the hand's scale and puts it just above `target`, its fingertip (the bottom edge) on the
// target's top edge, so that the button's label stays readable under it.
inline void PlaceHandAbove(engine::Node* hand, const engine::Node* target, engine::Vec3 scale) {
    hand->localScale = scale;
    engine::Vec3 at = target->position();
    at.y += 0.5f * (target->size.y * target->lossyScale().y + hand->size.y * hand->lossyScale().y);
    hand->SetPosition(at);
    SitHandOver(hand, target);
}

}  // namespace game
