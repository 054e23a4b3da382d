#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Something drawn in the node's rectangle; a raycast target takes taps in that rectangle.
class Graphic : public Component {
public:
    engine::Color color = engine::Color::White();
    bool raycastTarget = true;
    // The node's rectangle in canvas units (world position +- size * scale / 2).
    bool ContainsPoint(Vec2 canvasPoint) const;
};

// An invisible raycast target: a tap area for world objects that draw nothing of their own.
class TapArea : public Graphic {};

}  // namespace engine
