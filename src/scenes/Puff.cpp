/*
 * Loops a node through one puff: OnEnable restarts the clock, and Place works out position, scale
 * and alpha from the elapsed time alone.
 */
#include "scenes/Puff.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "services/ComfortSettings.h"

namespace game {

void Puff::OnEnable() {
    // Taken once, since a later enable finds the node wherever the last puff left it.
    if (!placed_) {
        base_ = node()->localPosition;
        baseScale_ = node()->localScale;
        image_ = GetComponent<engine::Image>();
        if (image_) alpha_ = image_->color.a;
        placed_ = true;
    }
    elapsed_ = 0;
    Place();
}

void Puff::Update() {
    elapsed_ += engine::Time::deltaTime;
    Place();
}

void Puff::Place() {
    // Reduced motion: the puff stands still where it was placed, a little faded.
    if (ComfortSettings::Current().reducedMotion) {
        node()->localPosition = base_;
        node()->localScale = baseScale_;
        if (image_) image_->color.a = alpha_ * 0.7f;
        return;
    }
    // With seconds at 1.2 and elapsed_ at 1.5, phase is 0.25: a quarter risen, at full sway, grown
    // to 0.925.
    const float phase = static_cast<float>(std::fmod(elapsed_, static_cast<double>(seconds)) / seconds);
    const float grow = 0.85f + 0.3f * phase;
    node()->localPosition = {base_.x + sway * std::sin(phase * 6.2831853f), base_.y + rise * phase, base_.z};
    node()->localScale = {baseScale_.x * grow, baseScale_.y * grow, baseScale_.z};
    if (image_) image_->color.a = alpha_ * (1 - 0.6f * phase);
}

}  // namespace game
