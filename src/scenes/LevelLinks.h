#pragma once

namespace engine {
class Node;
}

namespace game {

class EprisodeManager;

// Hands every component of a restaurant scene under `root` what it reaches of its level: the
// controller as its LevelEvents, and the controller's scene references (the waiter, the spawner, the
// tutorial, the HUD and panels). Run once the scene is built, before its first frame.
void HandLevelLinks(engine::Node* root, EprisodeManager& level);

}  // namespace game
