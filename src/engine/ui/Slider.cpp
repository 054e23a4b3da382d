/*
 * Turns a tap or drag position into a value and shows that value through the fill image and the
 * handle. Pointer input passes through SetFromPoint to SetValue, which clamps, redraws and then
 * notifies. Drawing reads back the clamped value, so the handle stops at the track's ends.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

namespace {

// The slider's track in world units: left end and width.
struct Track {
    float left = 0, width = 0;
};

Track TrackOf(const Node* n) {
    float width = std::fabs(n->size.x * n->lossyScale().x);
    // Takes the node's position as the track's centre; fabs keeps the width positive under a
    // mirrored scale.
    return {n->position().x - width / 2, width};
}

}  // namespace

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float v) {
    float before = value_;
    SetValueWithoutNotify(v);
    // Compared after clamping, so dragging on past an end raises no further events.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    // The bounds are ordered here because minValue may be the larger one.
    value_ = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    Refresh();
}

void Slider::OnPointerDown(Vec2 p) { SetFromPoint(p); }

void Slider::OnDrag(Vec2, Vec2 p) { SetFromPoint(p); }

void Slider::SetFromPoint(Vec2 p) {
    if (!interactable || !isActiveAndEnabled() || !node()) return;
    Track track = TrackOf(node());
    if (track.width <= 0) return;
    float t = std::clamp((p.x - track.left) / track.width, 0.0f, 1.0f);
    // With a range of 0 to 10, left 100 and width 200, a tap at x 150 gives t 0.25 and value 2.5.
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::Refresh() {
    float t = normalizedValue();
    if (fillRect) fillRect->fillAmount = t;
    if (handle && node()) {
        Track track = TrackOf(node());
        Vec3 at = handle->position();
        at.x = track.left + t * track.width;
        handle->SetPosition(at);
    }
}

}  // namespace engine
