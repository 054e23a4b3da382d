/*
 * Turns node transforms into canvas rectangles and gathers what drawing a node needs, such as its
 * clipping ancestor and its skeleton's animation state. FrameOf reads the world transform and
 * Place maps a piece from node units through it; PlainImageQuad hands Place a box cut down to the
 * fill amount.
 */
#include "engine/Placement.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Node.h"
#include "engine/Skeleton.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

Vec2 Rotate(Vec2 v, float degrees) {
    constexpr float kPi = 3.14159265358979f;
    const float r = degrees * kPi / 180;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

DrawFrame FrameOf(const Node* node) {
    const Vec3 p = node->position();
    const Vec3 s = node->lossyScale();
    return {{p.x, p.y}, {s.x, s.y}, node->rotation()};
}

DrawQuad Place(const DrawFrame& f, Vec2 centre, Vec2 size, float angle) {
    DrawQuad q;
    const Vec2 scaled{centre.x * f.scale.x, centre.y * f.scale.y};
    q.centre = f.position + Rotate(scaled, f.rotation);
    q.size = {std::fabs(size.x * f.scale.x), std::fabs(size.y * f.scale.y)};
    q.flipH = f.scale.x < 0;
    q.flipV = f.scale.y < 0;
    // Mirroring one axis reverses the sense of turning; mirroring both does not. Scale (-1, 1)
    // with rotation 10 and angle 30 gives 10 - 30 = -20.
    const bool mirrored = q.flipH != q.flipV;
    q.angle = f.rotation + (mirrored ? -angle : angle);
    return q;
}

Node* ClipOwnerOf(const Node* node) {
    for (Node* n = node ? node->parent() : nullptr; n; n = n->parent())
        if (auto* scroll = n->GetComponent<ScrollRect>(); scroll && scroll->enabled()) return n;
    return nullptr;
}

DrawQuad PlainImageQuad(const DrawFrame& frame, Vec2 box, const Image& image) {
    if (image.type != Image::Type::Filled || image.fillMethod == Image::FillMethod::Radial360)
        return Place(frame, {0, 0}, box);
    const float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
    const bool horizontal = image.fillMethod == Image::FillMethod::Horizontal;
    const Vec2 size = horizontal ? Vec2{box.x * f, box.y} : Vec2{box.x, box.y * f};
    // The shift keeps the left or bottom edge in place: a box 100 wide at fill 0.25 becomes 25
    // wide with its centre at -37.5, so it spans -50 to -25.
    const Vec2 centre = horizontal ? Vec2{(size.x - box.x) / 2, 0} : Vec2{0, (size.y - box.y) / 2};
    return Place(frame, centre, size);
}

FigureState FigureStateOf(const Skeleton& skeleton, std::string picture) {
    FigureState state;
    state.skin = skeleton.skin();
    state.picture = std::move(picture);
    state.clip = skeleton.currentClip();
    state.loop = skeleton.loop();
    // Never negative, even if the clip's start time lies ahead of the clock.
    state.elapsed = std::max(0.0, (Time::time - skeleton.clipStartTime()) * skeleton.speed());
    return state;
}

}  // namespace engine
