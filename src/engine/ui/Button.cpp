#include "engine/ui/Button.h"

namespace engine {

// A button that is not interactable still takes the tap (nothing behind it gets it) and only says so.
void Button::OnPointerClick(Vec2) {
    if (!isActiveAndEnabled()) return;
    if (interactable)
        onClick.Invoke();
    else
        onRefused.Invoke();
}

void Button::OnPointerDown(Vec2) {
    pressed_ = interactable;
    auto* image = pressed_ ? GetComponent<Image>() : nullptr;
    if (!image) return;
    restColor_ = image->color;
    pressedColor_ = {restColor_.r * kPressedShade, restColor_.g * kPressedShade, restColor_.b * kPressedShade,
                     restColor_.a};
    image->color = pressedColor_;
}

// The colour comes back unless something else has set one meanwhile; that one stays.
void Button::OnPointerUp(Vec2) {
    if (pressed_)
        if (auto* image = GetComponent<Image>(); image && image->color == pressedColor_)
            image->color = restColor_;
    pressed_ = false;
}

}  // namespace engine
