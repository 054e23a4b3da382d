#pragma once
#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/ui/Image.h"

namespace engine {

// A viewport (this node's rectangle) over a larger `content` child moved by drags.
class ScrollRect : public Component, public PointerHandler {
public:
    Node* content = nullptr;  // scene reference
    bool horizontal = false, vertical = true;
    Event<Vec2> onValueChanged;

    // 0..1 per axis: (0,0) shows the bottom-left end of the content, (1,1) the top-right.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    void OnDrag(Vec2 delta, Vec2 p) override;
    bool HandlesDrag() const override { return true; }

private:
    void Clamp();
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
