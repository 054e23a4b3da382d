#pragma once
#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/ui/Image.h"

namespace engine {

// A viewport (this node's rectangle) over a larger `content` child moved by drags and the mouse
// wheel; with `inertia` a released drag glides on and slows down, with `keySpeed` the arrow keys
// scroll it.
class ScrollRect : public Component, public PointerHandler {
public:
    Node* content = nullptr;  // scene reference
    bool horizontal = false, vertical = true;
    bool inertia = false;
    float decelerationRate = 0.135f;  // the share of the glide's speed left after one second
    float scrollSensitivity = 120;    // canvas units per wheel step
    float keySpeed = 0;               // canvas units a second while an arrow key is held; 0: keys off
    float keyStep = 0;                // canvas units one tap of an arrow key glides; held, keySpeed goes on
    Event<Vec2> onValueChanged;

    // 0..1 per axis: (0,0) shows the bottom-left end of the content, (1,1) the top-right.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    void OnBeginDrag(Vec2 p) override;
    void OnDrag(Vec2 delta, Vec2 p) override;
    void OnEndDrag(Vec2 p) override;
    void OnScroll(Vec2 steps, Vec2 p) override;
    bool HandlesDrag() const override { return true; }
    void OnEnable() override;
    void LateUpdate() override;
    // The glide's speed in canvas units a second; zero when it stands.
    Vec2 velocity() const { return velocity_; }
    // The arrow keys scroll this list now: keys are on and nothing covers it.
    bool TakesArrowKeys() const { return keySpeed > 0 && OnTop(); }

private:
    // Moves the content by `delta` within its bounds.
    void Move(Vec2 delta);
    void Clamp();
    bool OnTop() const;

    void ArrowKeys(float dt);

    bool dragging_ = false;
    Vec2 dragThisFrame_;
    Vec2 velocity_;
    Vec2 stepLeft_;                 // what the taps still have to glide
    unsigned seenPresses_[4] = {};  // Left, Right, Up, Down
};

// A bar bound to a ScrollRect axis; shows the position, drags scroll.
class Scrollbar : public Component, public PointerHandler {
public:
    ScrollRect* target = nullptr;  // scene reference
    bool vertical = true;
    Node* handle = nullptr;
    void LateUpdate() override;
    void OnDrag(Vec2 delta, Vec2 p) override;
    bool HandlesDrag() const override { return true; }
};

}  // namespace engine
