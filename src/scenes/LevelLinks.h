#pragma once

namespace engine {
class Node;
}

namespace game {

class EprisodeManager;

// Hands every component of a restaurant scene under `root` the controller's scene references it
// works with (the waiter, the spawner, the HUD and panels); what they report goes through the level's
// context. Run once the scene is built, before its first frame.
void HandLevelLinks(engine::Node* root, EprisodeManager& level);

}  // namespace game
