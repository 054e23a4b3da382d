/*
 * Tests a point against the node's upright rectangle, edges included; rotation plays no part.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

bool Graphic::ContainsPoint(Vec2 canvasPoint) const {
    const Node* n = node();
    if (!n) return false;
    Vec3 centre = n->position();
    Vec3 scale = n->lossyScale();
    // A mirrored node stays hittable: size 100 at scale -2 gives 100, not -100.
    float halfW = std::fabs(n->size.x * scale.x) / 2;
    float halfH = std::fabs(n->size.y * scale.y) / 2;
    return std::fabs(canvasPoint.x - centre.x) <= halfW && std::fabs(canvasPoint.y - centre.y) <= halfH;
}

}  // namespace engine
