#pragma once
#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/ui/Image.h"

namespace engine {

// A horizontal slider over the node's width; tapping or dragging sets the value.
class Slider : public Component, public PointerHandler {
public:
    float minValue = 0, maxValue = 1;
    bool interactable = true;
    Event<float> onValueChanged;
    Image* fillRect = nullptr;  // scene reference: shows the value as fillAmount
    Node* handle = nullptr;     // scene reference: moved along the width

    float value() const { return value_; }
    void SetValue(float v);  // notifies when it changes
    void SetValueWithoutNotify(float v);
    void OnPointerDown(Vec2 p) override;
    void OnDrag(Vec2, Vec2 p) override;
    bool HandlesDrag() const override { return true; }
    float normalizedValue() const;  // 0 at minValue, 1 at maxValue

private:
    void SetFromPoint(Vec2 p);
    void Refresh();
    float value_ = 0;
};

}  // namespace engine
