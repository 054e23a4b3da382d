#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

// A cross that pops up for a moment over what a tap did nothing at: a point the waiter reached but
// could not use, a customer who turned a dish down. It only shows; nothing of the game moves.
class RefusalMark : public engine::Component {
public:
    void Show(engine::Vec3 world);
    void Hide();
    static constexpr float kSeconds = 0.6f;
    static constexpr float kLift = 90;  // above the point's centre
};

}  // namespace game
