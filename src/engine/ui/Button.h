#pragma once
#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/ui/Image.h"

namespace engine {

// Needs a raycast target on its node or a child (an Image or a TapArea).
class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    Event<> onClick;
    // A tap while not interactable: the screen may show why (a guiding hand nudges), so no tap is silent.
    Event<> onRefused;
    void OnPointerClick(Vec2) override;
    // While held, the button's own picture is drawn darker, so a press shows before the release.
    void OnPointerDown(Vec2) override;
    void OnPointerUp(Vec2) override;
    bool pressed() const { return pressed_; }
    static constexpr float kPressedShade = 0.8f;

private:
    bool pressed_ = false;
    Color restColor_, pressedColor_;
};

}  // namespace engine
