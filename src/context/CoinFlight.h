#pragma once

namespace engine {
class Node;
}

namespace game {

// The coins that fly to a coin counter (a collected tip, the double-coins reward).
struct CoinFlight {
    static constexpr float kStagger = 0.025f;  // between one coin and the next
    static constexpr float kGrowSeconds = 0.05f;
    static constexpr float kFlySeconds = 0.5f;
    static constexpr float kReducedMotionFlySeconds = 0.2f;  // with reduced motion on
    static constexpr float kShrinkSeconds = 0.1f;
    static constexpr float kGrownScale = 0.75f;

    // From where it is, `coin` grows, flies to where `counter` is by then and shrinks to nothing.
    // A coin or counter destroyed on the way ends the flight quietly.
    static void Fly(engine::Node* coin, engine::Node* counter);
};

}  // namespace game
