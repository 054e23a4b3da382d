#pragma once
#include <vector>

#include "context/PointType.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace game {

// A tappable place of the restaurant with its standing spots; the waiter serves it on arrival.
class PointScript : public engine::Component {
public:
    std::vector<engine::Node*> LocationPoints;  // each carries a LocationScript
    PointType pointType = PointType::Custmer;
    std::vector<engine::Node*> Item;  // pictures that hop when the point is tapped or served
    int anim = 1;                     // 1: one after another, 2: all together
    bool isInAnim = false;

    static constexpr float kHopSeconds = 0.4f;

    void PlayItemAnimation();
    void OnDisable() override;

private:
    engine::Routine ItemHop();
    void HopItem(int i, float height, float delay);

    std::vector<engine::Vec3> restPositions_;  // where each item sits when not hopping
};

}  // namespace game
