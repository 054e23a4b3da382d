#pragma once
#include "engine/Component.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace game {

// Marks an open panel as the one the Back key (Esc, the phone's back button) closes, by a tap of its
// own close button; without a button the panel keeps the key (a loading screen cannot be left).
class ClosesOnBack : public engine::Component {
public:
    engine::Button* button = nullptr;  // scene reference
};

// Put on a scene's canvas: a press of Back taps the close button of the topmost open panel marked
// ClosesOnBack; with none open it taps `fallback` (the map's exit button, say).
class BackKey : public engine::Component {
public:
    engine::Button* fallback = nullptr;  // scene reference

    void OnEnable() override;
    void Update() override;
    // The topmost open marked panel under the canvas, in draw order; nullptr when none is open.
    ClosesOnBack* Topmost() const;

private:
    unsigned seen_ = 0;
};

// Marks `panel` as closed by Back through `button`.
void CloseOnBack(engine::Node* panel, engine::Button* button);

}  // namespace game
