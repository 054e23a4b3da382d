#pragma once

namespace engine {
class Node;
}

namespace game {

class EprisodeManager;
struct RestaurantLayout;

// A level's interface over the floor: the HUD, the instruction and upgrade-hint panels, the skip
// button, the upgrade pop-up, the pause panel, the end panels and the loading panel (node paths in
// RestaurantScene.h), wired to the level's controller.
class LevelUi {
public:
    // Builds it under `canvas`; returns the HUD's coin icon, where collected tips fly to.
    static engine::Node* Build(engine::Node* canvas, EprisodeManager* ctrl, const RestaurantLayout& layout,
                               int restorentNo);
};

}  // namespace game
