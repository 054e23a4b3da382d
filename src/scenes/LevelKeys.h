#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"

namespace engine {
class FocusNavigator;
class Node;
}  // namespace engine

namespace game {

// Put on a level's canvas next to its FocusNavigator: the number keys 1..9 tap the level's points in
// their order (see RestaurantScene.h), TakeBack (Backspace, the pad's X) takes back the waiter's last
// queued point. Taps go through the hit test, so an open panel keeps them from the floor.
class LevelKeys : public engine::Component {
public:
    engine::FocusNavigator* navigator = nullptr;  // scene reference; the ring follows a number key

    void OnEnable() override;
    void Update() override;
    // The points under the canvas's floor that are shown, in the order the scene lists them.
    std::vector<engine::Node*> Points() const;

private:
    unsigned seen_[10] = {};  // Digit1..Digit9, then TakeBack
};

}  // namespace game
