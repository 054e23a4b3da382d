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
    void OnPointerClick(Vec2) override;
    void OnPointerDown(Vec2) override { pressed_ = interactable; }
    void OnPointerUp(Vec2) override { pressed_ = false; }
    bool pressed() const { return pressed_; }

private:
    bool pressed_ = false;
};

}  // namespace engine
