#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/Time.h"

namespace engine {

namespace {

// One axis of a viewport over its content, in world units.
struct Span {
    float viewCentre = 0, viewExtent = 0, contentCentre = 0, contentExtent = 0;
    float slack() const { return contentExtent - viewExtent; }
    // 0 shows the low end (left, bottom), 1 the high end; content no larger than the view stays at `pinned`.
    float Normalized(float pinned) const {
        if (slack() <= 0) return pinned;
        return (viewCentre + slack() / 2 - contentCentre) / slack();
    }
    float CentreFor(float normalized) const { return viewCentre + slack() / 2 - normalized * slack(); }
};

Span SpanOf(const Node* view, const Node* content, bool vertical) {
    Vec3 vp = view->position(), cp = content->position();
    Vec3 vs = view->lossyScale(), cs = content->lossyScale();
    if (vertical) return {vp.y, std::fabs(view->size.y * vs.y), cp.y, std::fabs(content->size.y * cs.y)};
    return {vp.x, std::fabs(view->size.x * vs.x), cp.x, std::fabs(content->size.x * cs.x)};
}

// A short list sits at its left and top edge, as a list reads.
constexpr float kPinnedX = 0;
constexpr float kPinnedY = 1;

void SetCentre(Node* content, bool vertical, float centre) {
    Vec3 p = content->position();
    (vertical ? p.y : p.x) = centre;
    content->SetPosition(p);
}

}  // namespace

Vec2 ScrollRect::normalizedPosition() const {
    if (!content || !node()) return {kPinnedX, kPinnedY};
    return {SpanOf(node(), content, false).Normalized(kPinnedX),
            SpanOf(node(), content, true).Normalized(kPinnedY)};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    if (!content || !node()) return;
    Vec2 before = normalizedPosition();
    if (horizontal)
        SetCentre(content, false, SpanOf(node(), content, false).CentreFor(std::clamp(p.x, 0.0f, 1.0f)));
    if (vertical)
        SetCentre(content, true, SpanOf(node(), content, true).CentreFor(std::clamp(p.y, 0.0f, 1.0f)));
    Clamp();
    Vec2 after = normalizedPosition();
    if (after != before) onValueChanged.Invoke(after);
}

void ScrollRect::Move(Vec2 delta) {
    if (!content || !isActiveAndEnabled()) return;
    Vec2 before = normalizedPosition();
    Vec3 p = content->position();
    if (horizontal) p.x += delta.x;
    if (vertical) p.y += delta.y;
    content->SetPosition(p);
    Clamp();
    Vec2 after = normalizedPosition();
    if (after != before) onValueChanged.Invoke(after);
    // A glide that met an end stops there instead of pressing on.
    if (horizontal && (after.x <= 0 || after.x >= 1) && delta.x != 0) velocity_.x = 0;
    if (vertical && (after.y <= 0 || after.y >= 1) && delta.y != 0) velocity_.y = 0;
}

void ScrollRect::OnBeginDrag(Vec2) {
    dragging_ = true;
    dragThisFrame_ = {};
    velocity_ = {};
}

void ScrollRect::OnDrag(Vec2 delta, Vec2) {
    dragThisFrame_ = dragThisFrame_ + delta;
    Move(delta);
}

void ScrollRect::OnEndDrag(Vec2) {
    dragging_ = false;
    if (!inertia) velocity_ = {};
}

// Like a list on the desktop: with one axis, either wheel axis scrolls it; the wheel away from the
// player shows the top (or the left) end.
void ScrollRect::OnScroll(Vec2 steps, Vec2) {
    velocity_ = {};
    Vec2 d{-steps.x, -steps.y};
    if (horizontal && !vertical) d = {std::fabs(steps.y) > std::fabs(steps.x) ? steps.y : -steps.x, 0};
    if (vertical && !horizontal) d = {0, std::fabs(steps.x) > std::fabs(steps.y) ? steps.x : -steps.y};
    Move({d.x * scrollSensitivity, d.y * scrollSensitivity});
}

// The keys scroll a list only where a drag would: a panel open over it takes them from it.
bool ScrollRect::OnTop() const {
    const Vec3 centre = node()->position();
    for (Node* n = Input::HitTest({centre.x, centre.y}); n; n = n->parent()) {
        if (n == node()) return true;
        for (auto& c : n->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->enabled() && h->HandlesDrag())
                return false;
    }
    return false;
}

// The glide follows the drag's speed over its last frames; real time, so a paused game scrolls too.
void ScrollRect::LateUpdate() {
    const float dt = Time::unscaledDeltaTime;
    if (dt <= 0 || !content) return;
    if (dragging_) {
        const Vec2 now{dragThisFrame_.x / dt, dragThisFrame_.y / dt};
        const float k = std::min(1.0f, dt * 10);
        velocity_ = {velocity_.x + (now.x - velocity_.x) * k, velocity_.y + (now.y - velocity_.y) * k};
        dragThisFrame_ = {};
    } else if (inertia && (velocity_.x != 0 || velocity_.y != 0)) {
        const float left = std::pow(decelerationRate, dt);
        velocity_ = {velocity_.x * left, velocity_.y * left};
        if (std::hypot(velocity_.x, velocity_.y) < 1) velocity_ = {};
        Move({velocity_.x * dt, velocity_.y * dt});
    }
    if (keySpeed > 0 && !dragging_ &&
        (Input::KeyHeld(Key::Left) || Input::KeyHeld(Key::Right) || Input::KeyHeld(Key::Up) ||
         Input::KeyHeld(Key::Down)) &&
        OnTop()) {
        const float x = (Input::KeyHeld(Key::Left) ? 1.0f : 0) - (Input::KeyHeld(Key::Right) ? 1.0f : 0);
        const float y = (Input::KeyHeld(Key::Down) ? 1.0f : 0) - (Input::KeyHeld(Key::Up) ? 1.0f : 0);
        if (x != 0 || y != 0) {
            velocity_ = {};
            Move({x * keySpeed * dt, y * keySpeed * dt});
        }
    }
}

// Keeps the content covering the viewport on every scrolling axis.
void ScrollRect::Clamp() {
    if (horizontal) {
        Span s = SpanOf(node(), content, false);
        SetCentre(content, false, s.CentreFor(std::clamp(s.Normalized(kPinnedX), 0.0f, 1.0f)));
    }
    if (vertical) {
        Span s = SpanOf(node(), content, true);
        SetCentre(content, true, s.CentreFor(std::clamp(s.Normalized(kPinnedY), 0.0f, 1.0f)));
    }
}

// --- scroll bar ---

namespace {

constexpr float kMinHandleRatio = 0.1f;

struct Bar {
    float start = 0, length = 0, ratio = 1;  // ratio: the share of the bar the handle covers
    float travel() const { return length * (1 - ratio); }
};

Bar BarOf(const Scrollbar& bar, const Node* barNode) {
    Vec3 p = barNode->position(), s = barNode->lossyScale();
    float length = bar.vertical ? std::fabs(barNode->size.y * s.y) : std::fabs(barNode->size.x * s.x);
    float centre = bar.vertical ? p.y : p.x;
    float ratio = 1;
    if (bar.target && bar.target->content && bar.target->node()) {
        Span span = SpanOf(bar.target->node(), bar.target->content, bar.vertical);
        if (span.contentExtent > 0)
            ratio = std::clamp(span.viewExtent / span.contentExtent, kMinHandleRatio, 1.0f);
    }
    return {centre - length / 2, length, ratio};
}

}  // namespace

void Scrollbar::LateUpdate() {
    if (!target || !handle || !node()) return;
    Bar bar = BarOf(*this, node());
    Vec2 n = target->normalizedPosition();
    float along = vertical ? n.y : n.x;
    (vertical ? handle->size.y : handle->size.x) = (vertical ? node()->size.y : node()->size.x) * bar.ratio;
    Vec3 p = handle->position();
    (vertical ? p.y : p.x) = bar.start + bar.length * bar.ratio / 2 + along * bar.travel();
    handle->SetPosition(p);
}

void Scrollbar::OnDrag(Vec2 delta, Vec2) {
    if (!target || !node() || !isActiveAndEnabled()) return;
    Bar bar = BarOf(*this, node());
    if (bar.travel() <= 0) return;
    Vec2 n = target->normalizedPosition();
    if (vertical)
        n.y = std::clamp(n.y + delta.y / bar.travel(), 0.0f, 1.0f);
    else
        n.x = std::clamp(n.x + delta.x / bar.travel(), 0.0f, 1.0f);
    target->SetNormalizedPosition(n);
}

}  // namespace engine
