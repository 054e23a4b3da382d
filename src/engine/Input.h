#pragma once
#include <optional>
#include <string_view>

#include "engine/Math.h"

namespace engine {

class Component;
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

// The keys the game reads; Back is Esc on a keyboard and the phone's back button. Confirm taps the
// focused button, Next and Previous step the focus, TakeBack drops the waiter's last queued point and
// Digit1..9 pick a level's points. Recordings write keys by their words (KeyName).
enum class Key {
    Left,
    Right,
    Up,
    Down,
    Back,
    Confirm,
    TakeBack,
    Next,
    Previous,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
};
inline constexpr int kKeyCount = static_cast<int>(Key::Digit9) + 1;

// The key's word in recordings and runner scripts ("left", "confirm", "1"), and back.
const char* KeyName(Key key);
std::optional<Key> KeyNamed(std::string_view word);

// A game controller's buttons, in SDL_GameControllerButton's order.
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
// The key a pad button stands for (A confirms, B goes back, X takes back, the shoulders step, the
// d-pad is the arrows); none for buttons the game does not read.
std::optional<Key> KeyForPad(PadButton button);
// SDL's own names for the buttons ("a", "leftshoulder", "dpup").
std::optional<PadButton> PadButtonNamed(std::string_view word);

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
    // The handler a click at the point would go to (the nearest one at or above the hit node).
    static Component* ClickHandlerAt(Vec2 canvasPoint);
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
    // How often a backend's pointer went down since the start (as KeyPresses counts a key's); taps made
    // for the keys (Tap) do not count.
    static unsigned PointerPresses();
    static Vec2 pointerPosition();
    static void Reset();
    // Hands a backend's event to the pointer, the keys or the app pause; a quit is the backend's own.
    static void Apply(const InputEvent& event);
    static constexpr float kDragThreshold = 12.0f;
};

}  // namespace engine
