#pragma once

namespace engine {
class Scene;
}

namespace game {

// The first scene: the services that every later scene keeps, the game data store, the sound
// service with its channels, tunes and event sounds, and the rewarded-video service with its notice
// and video screen, the supplies that come back on the wall clock, the decor manager with every
// restaurant's themes, and the banners (saves failing, reminders due).
struct BootScene {
    static constexpr const char* kSceneName = "Boot";
    static void Build(engine::Scene& scene);
};

}  // namespace game
