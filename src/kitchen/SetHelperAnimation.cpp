/*
 * Sends the helper to the place that asked last and returns it to idle when that same place is
 * done.
 */
#include "kitchen/SetHelperAnimation.h"

#include "context/UpgradeChecker.h"
#include "engine/Tween.h"

namespace game {

void SetHelperAnimation::Start() {
    // The helper only works in levels where the cheese producer is present.
    if (sG && cheese && cheese->IsAvailable()) sG->node()->SetActive(true);
}

engine::Node* SetHelperAnimation::PositionFor(const std::string& pos) const {
    if (pos == "cheese") return cheesePos;
    if (pos == "bacon") return baconPos;
    if (pos == "lattuce") return lattucePos;
    return nullptr;
}

void SetHelperAnimation::WantHelper(const std::string& pos) {
    helperWorkon = pos;
    if (!sG) return;
    engine::Node* figure = sG->node();
    // Ends an earlier walk, so that two moves do not pull at the figure.
    engine::Tween::Kill(figure);
    ismove = false;
    engine::Node* target = PositionFor(pos);
    // A name without a spot makes the helper cut where it stands.
    if (!target) {
        PlayCutting();
        return;
    }
    ismove = true;
    engine::Tween::Move(figure, target->position(), kWalkSeconds).OnComplete([this] {
        ismove = false;
        PlayCutting();
    });
}

void SetHelperAnimation::PlayCutting() {
    if (sG) sG->PlayClip(kCutClip, true, 1);
}

void SetHelperAnimation::FreeHelper(const std::string& pos) {
    // If bacon asks after cheese, a later release from cheese is ignored, as the helper now works
    // for bacon.
    if (pos != helperWorkon || !sG) return;
    sG->PlayClip(kIdleClip, true, 1);
}

}  // namespace game
