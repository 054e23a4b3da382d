#include "engine/ui/Button.h"

namespace engine {

// A button that is not interactable still takes the tap (nothing behind it gets it) and does nothing.
void Button::OnPointerClick(Vec2) {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

}  // namespace engine
