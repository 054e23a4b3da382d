/*
 * Shows the mark above a given point and restarts its hide timer, so repeated refusals extend one
 * display.
 */
#include "service/Feedback.h"

#include "engine/Node.h"

namespace game {

void RefusalMark::Show(engine::Vec3 world) {
    node()->SetPosition(world + engine::Vec3{0, kLift, 0});
    node()->SetActive(true);
    CancelInvoke(&RefusalMark::Hide);
    Invoke(&RefusalMark::Hide, kSeconds);
}

void RefusalMark::Hide() { node()->SetActive(false); }

}  // namespace game
