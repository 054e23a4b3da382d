#pragma once
#include <functional>

namespace engine {

class Node;

// The pop animation every panel of the game uses.
// Showing: child scale 0.6, panel on, then 1.2 in 0.3 s and 1.0 in 0.3 s.
// Hiding: 1.2 in 0.3 s, 0.6 in 0.3 s, then the panel off and the child's scale back to 1.0.
// Both directions play the pop-up sound through popUpSound.
// The latest call wins: it first kills the child's running tweens, so a show during a hide
// cancels the pending switch-off and the panel stays on.
class PanelAnimationHandler {
public:
    static void PanelOnOff(Node* panel, bool isOn, int child = 0);
    // The same animation on real time, for a panel that comes up while the game clock stands.
    static void PanelOnOffRealtime(Node* panel, bool isOn, int child = 0);
    static std::function<void()> popUpSound;  // filled in by the sound service
    // Reduced motion: panels switch on and off at once at their normal size, without the pop.
    static bool reducedMotion;
    static constexpr float kStepSeconds = 0.3f;
};

}  // namespace engine
