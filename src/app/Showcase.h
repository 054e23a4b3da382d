#pragma once
#include <string>

namespace engine {
class Scene;
}

namespace app {

// A busy scene that shows every kind of thing the renderer draws: the room, furniture, emoji and
// composed item pictures (raw, cooked, stacked, burnt), plain colours, horizontal, vertical and
// radial bars, texts that must shrink or wrap to fit, a scroll view, mirrored and rotated nodes,
// and figures in every motion (customers, waiter, chef, helper). Used to look at the art, by the
// renderer's tests and benchmark, and by the game while it has no restaurant scene to open.
class Showcase {
public:
    static void Build(engine::Scene& scene);
    // Registers the scene under kSceneName.
    static void Register();
    static constexpr const char* kSceneName = "Showcase";
};

}  // namespace app
