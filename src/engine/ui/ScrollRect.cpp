#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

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

void ScrollRect::OnDrag(Vec2 delta, Vec2) {
    if (!content || !isActiveAndEnabled()) return;
    Vec2 before = normalizedPosition();
    Vec3 p = content->position();
    if (horizontal) p.x += delta.x;
    if (vertical) p.y += delta.y;
    content->SetPosition(p);
    Clamp();
    Vec2 after = normalizedPosition();
    if (after != before) onValueChanged.Invoke(after);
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
