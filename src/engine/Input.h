#pragma once
#include "engine/Math.h"

namespace engine {

class Node;

// Implemented by components that react to the pointer (Button, Slider, ScrollRect, game tap areas).
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(Vec2 /*canvasPoint*/) {}
    virtual void OnPointerUp(Vec2 /*canvasPoint*/) {}
    virtual void OnPointerClick(Vec2 /*canvasPoint*/) {}
    virtual void OnBeginDrag(Vec2 /*canvasPoint*/) {}
    virtual void OnDrag(Vec2 /*delta*/, Vec2 /*canvasPoint*/) {}
    virtual void OnEndDrag(Vec2 /*canvasPoint*/) {}
    // Mouse wheel steps over the handler: y > 0 away from the player, x > 0 to the right.
    virtual void OnScroll(Vec2 /*steps*/, Vec2 /*canvasPoint*/) {}
    // Drags and the wheel go to the nearest handler that says yes here (a list under a button still
    // scrolls).
    virtual bool HandlesDrag() const { return false; }
};

// The keys the game reads; Back is Esc on a keyboard and the phone's back button.
enum class Key { Left, Right, Up, Down, Back };
inline constexpr int kKeyCount = static_cast<int>(Key::Back) + 1;

// One input as a backend hands it over, in the order it came; a recorder writes these down and a
// replay feeds them back at the same frames.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Pause, Resume, Quit, Wheel, KeyDown, KeyUp };
    InputEvent() = default;
    InputEvent(Kind k, Vec2 at, Vec2 turn = {}, Key pressed = Key::Left)
        : kind(k), point(at), steps(turn), key(pressed) {}
    Kind kind = Kind::PointerDown;
    Vec2 point;  // canvas units, for the pointer kinds and the wheel
    Vec2 steps;  // the wheel's turn (Input::Scroll)
    Key key = Key::Left;
};

// Pointer input in canvas coordinates (layout units, origin at the canvas centre, y up).
// The topmost raycast target under the pointer, in draw order, takes it, so an open panel
// blocks what lies behind it; the event then goes to the nearest PointerHandler at or above it.
class Input {
public:
    // A whole tap at the node's centre, through the hit test. Returns the node that took it (the
    // topmost raycast target there, which is not `node` when something covers it), or nullptr.
    static Node* Tap(Node* node);
    static Node* TapAt(Vec2 canvasPoint);
    // The raw pointer, as a backend feeds it. Moving past kDragThreshold turns a press into a drag.
    static void PointerDown(Vec2 canvasPoint);
    static void PointerMove(Vec2 canvasPoint);
    static void PointerUp(Vec2 canvasPoint);
    static Node* HitTest(Vec2 canvasPoint);
    // The mouse wheel turned by `steps` over a point: the nearest drag handler there takes it.
    static void Scroll(Vec2 canvasPoint, Vec2 steps);
    // Keys as a backend feeds them; held until released (a lost focus releases them all).
    static void KeyDown(Key key);
    static void KeyUp(Key key);
    static void ReleaseKeys();
    static bool KeyHeld(Key key);
    // How often the key went down since the start: a reader that keeps the last count it saw sees
    // every tap, even one pressed and released within a frame.
    static unsigned KeyPresses(Key key);
    static bool pointerPressed();
    static Vec2 pointerPosition();
    static void Reset();
    // Hands a backend's event to the pointer, the keys or the app pause; a quit is the backend's own.
    static void Apply(const InputEvent& event);
    static constexpr float kDragThreshold = 12.0f;
};

}  // namespace engine
