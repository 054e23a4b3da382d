#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Image;
}

namespace game {

// Steam or smoke rising from a station while it is shown: the picture drifts up, swells and fades
// (with reduced motion it stands still),
// then starts again from where it was placed. It runs on the game clock from the moment it is shown,
// so a pause stops it and a replay draws the same frames.
class Puff : public engine::Component {
public:
    float rise = 40;       // layout units over one puff
    float seconds = 1.2f;  // one puff
    float sway = 6;        // sideways, there and back once per puff

    void OnEnable() override;
    void Update() override;

private:
    void Place();
    bool placed_ = false;
    engine::Vec3 base_, baseScale_;
    float alpha_ = 1;
    double elapsed_ = 0;
    engine::Image* image_ = nullptr;
};

}  // namespace game
