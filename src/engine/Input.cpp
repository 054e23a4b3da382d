/*
 * Turns raw pointer, wheel and key events into calls on game components. A press is hit-tested
 * against the draw order, and the handlers found at or above the hit node are remembered in one
 * shared pointer state; later moves and the release go to those handlers, wherever the pointer is
 * by then. Keys call nobody: they keep a held flag and a press count that readers poll. Apply
 * feeds backend events into the same functions that Tap and TapAt use, so both take the same path.
 */
#include "engine/Input.h"

#include <array>
#include <cmath>

#include "engine/Component.h"
#include "engine/DrawOrder.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/detail/Systems.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// State of the single pointer between press and release. The handlers are kept as Refs because a
// component may be destroyed while the pointer is still down on it.
struct Pointer {
    bool pressed = false;
    bool dragging = false;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 lastDragPosition;
    Ref<Component> press;  // takes down, up and click
    Ref<Component> drag;   // takes the drag once the press moves far enough
};

Pointer& pointer() {
    static Pointer p;
    return p;
}

unsigned& pointerPresses() {
    static unsigned count = 0;
    return count;
}

std::array<bool, kKeyCount>& keys() {
    static std::array<bool, kKeyCount> held{};
    return held;
}

std::array<unsigned, kKeyCount>& presses() {
    static std::array<unsigned, kKeyCount> count{};
    return count;
}

// A disabled graphic, or one with raycastTarget off, lets the point through to whatever is drawn
// behind it.
bool TakesRaycasts(const Node* n, Vec2 p) {
    for (auto& c : n->components()) {
        auto* g = dynamic_cast<const Graphic*>(c.get());
        if (g && g->enabled() && g->raycastTarget && g->ContainsPoint(p)) return true;
    }
    return false;
}

// The nearest enabled handler at or above `n`; with `forDrag`, only one that handles drags.
Component* HandlerFor(Node* n, bool forDrag) {
    // Climbs from the hit node towards the root, so a press on a button's label reaches the
    // button. With forDrag, a button that handles no drags is passed over and a list above it is
    // found.
    for (; n; n = n->parent()) {
        for (auto& c : n->components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && c->enabled() && (!forDrag || h->HandlesDrag())) return c.get();
        }
    }
    return nullptr;
}

// Checked again before each callback, since an earlier one may have disabled the component or
// destroyed its node. Null then means the event is dropped, not passed to another handler.
PointerHandler* AsHandler(const Ref<Component>& c) {
    Component* alive = c.get();
    if (!alive || !alive->enabled() || !alive->node() || alive->node()->isDestroyed()) return nullptr;
    return dynamic_cast<PointerHandler*>(alive);
}

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

Node* Input::HitTest(Vec2 canvasPoint) {
    // Nodes drawn later lie on top, so the list is searched from its end.
    std::vector<Node*> order = DrawOrder::Collect();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (TakesRaycasts(*it, canvasPoint)) return *it;
    return nullptr;
}

Component* Input::ClickHandlerAt(Vec2 canvasPoint) { return HandlerFor(HitTest(canvasPoint), false); }

namespace {
// Indexed by the Key value, so the words must stay in the order of the enum.
constexpr const char* kKeyWords[kKeyCount] = {"left",     "right", "up",       "down", "back", "confirm",
                                              "takeback", "next",  "previous", "1",    "2",    "3",
                                              "4",        "5",     "6",        "7",    "8",    "9"};
// The position of a word is its PadButton value; reordering either side alone would map names to
// the wrong buttons.
constexpr const char* kPadWords[] = {"a",
                                     "b",
                                     "x",
                                     "y",
                                     "back",
                                     "guide",
                                     "start",
                                     "leftstick",
                                     "rightstick",
                                     "leftshoulder",
                                     "rightshoulder",
                                     "dpup",
                                     "dpdown",
                                     "dpleft",
                                     "dpright"};
}  // namespace

const char* KeyName(Key key) { return kKeyWords[static_cast<std::size_t>(key)]; }

std::optional<Key> KeyNamed(std::string_view word) {
    for (int i = 0; i < kKeyCount; ++i)
        if (word == kKeyWords[i]) return Key(i);
    return std::nullopt;
}

std::optional<PadButton> PadButtonNamed(std::string_view word) {
    for (std::size_t i = 0; i < std::size(kPadWords); ++i)
        if (word == kPadWords[i]) return PadButton(i);
    return std::nullopt;
}

std::optional<Key> KeyForPad(PadButton button) {
    switch (button) {
        case PadButton::A:
            return Key::Confirm;
        case PadButton::B:
        case PadButton::Start:
            return Key::Back;
        case PadButton::X:
            return Key::TakeBack;
        case PadButton::LeftShoulder:
            return Key::Previous;
        case PadButton::RightShoulder:
            return Key::Next;
        case PadButton::DpadUp:
            return Key::Up;
        case PadButton::DpadDown:
            return Key::Down;
        case PadButton::DpadLeft:
            return Key::Left;
        case PadButton::DpadRight:
            return Key::Right;
        default:
            return std::nullopt;
    }
}

Node* Input::Tap(Node* node) {
    if (!node) return nullptr;
    Vec3 centre = node->position();
    return TapAt({centre.x, centre.y});
}

// The hit is looked up before the press is sent, because a handler may change what lies under the
// point. The result therefore names the node that was there when the tap began.
Node* Input::TapAt(Vec2 canvasPoint) {
    Node* hit = HitTest(canvasPoint);
    PointerDown(canvasPoint);
    PointerUp(canvasPoint);
    return hit;
}

// Handlers are game code: a scene they switch away from is freed only after they return.
void Input::PointerDown(Vec2 canvasPoint) {
    CallbackScope scope;
    Pointer& p = pointer();
    if (p.pressed) PointerUp(p.position);  // one pointer: a second press ends the first
    Node* hit = HitTest(canvasPoint);
    // Starts from a clean state, so no drag flag or handler of an earlier press leaks into this
    // one.
    p = Pointer{};
    p.pressed = true;
    p.position = p.pressPosition = p.lastDragPosition = canvasPoint;
    // Both handlers are chosen at the press and may differ: a button inside a list takes the press
    // while the list takes the drag.
    p.press = HandlerFor(hit, false);
    p.drag = HandlerFor(hit, true);
    if (auto* h = AsHandler(p.press)) h->OnPointerDown(canvasPoint);
}

void Input::PointerMove(Vec2 canvasPoint) {
    CallbackScope scope;
    Pointer& p = pointer();
    p.position = canvasPoint;
    if (!p.pressed) return;
    if (!p.dragging) {
        // The threshold itself still counts as a press: from (0, 0), a move to (12, 0) returns
        // here, while (13, 0) starts a drag whose first delta is (13, 0).
        if (Distance(canvasPoint, p.pressPosition) <= kDragThreshold) return;
        // Set even when nothing handles the drag, so a press that has wandered too far no longer
        // ends in a click.
        p.dragging = true;
        if (auto* h = AsHandler(p.drag)) h->OnBeginDrag(p.pressPosition);
    }
    // The first drag step covers the way from the press point, so content follows the finger.
    Vec2 delta = canvasPoint - p.lastDragPosition;
    p.lastDragPosition = canvasPoint;
    if (auto* h = AsHandler(p.drag)) h->OnDrag(delta, canvasPoint);
}

void Input::PointerUp(Vec2 canvasPoint) {
    CallbackScope scope;
    Pointer& p = pointer();
    if (!p.pressed) return;
    // Delivers the last stretch of movement first, which can still turn the press into a drag just
    // before the release.
    if (canvasPoint != p.position) PointerMove(canvasPoint);
    // Cleared before the handlers run, so a PointerUp made from inside one of them returns at
    // once.
    p.pressed = false;
    Ref<Component> press = p.press;
    bool dragged = p.dragging;
    if (auto* h = AsHandler(press)) h->OnPointerUp(canvasPoint);
    // A drag ends with OnEndDrag and never clicks. Otherwise the handlers are compared, not the
    // nodes, so pressing a button's label and releasing over its background still clicks.
    if (dragged) {
        if (auto* h = AsHandler(p.drag)) h->OnEndDrag(canvasPoint);
    } else if (press.get() && HandlerFor(HitTest(canvasPoint), false) == press.get()) {
        // A click needs the release over what was pressed.
        if (auto* h = AsHandler(press)) h->OnPointerClick(canvasPoint);
    }
    p.dragging = false;
    p.press = {};
    p.drag = {};
}

void Input::Scroll(Vec2 canvasPoint, Vec2 steps) {
    CallbackScope scope;
    Component* c = HandlerFor(HitTest(canvasPoint), true);
    if (auto* h = AsHandler(Ref<Component>(c))) h->OnScroll(steps, canvasPoint);
}

void Input::KeyDown(Key key) {
    const auto k = static_cast<std::size_t>(key);
    // Counts only the change from up to down. A repeated KeyDown while the key is held adds
    // nothing: down, down, up, down counts as two presses.
    if (!keys()[k]) ++presses()[k];
    keys()[k] = true;
}

void Input::KeyUp(Key key) { keys()[static_cast<std::size_t>(key)] = false; }

// Clears the held flags but not the counts, so readers comparing against the last count they saw
// are not upset.
void Input::ReleaseKeys() { keys() = {}; }

bool Input::KeyHeld(Key key) { return keys()[static_cast<std::size_t>(key)]; }

unsigned Input::KeyPresses(Key key) { return presses()[static_cast<std::size_t>(key)]; }

bool Input::pointerPressed() { return pointer().pressed; }

unsigned Input::PointerPresses() { return pointerPresses(); }

Vec2 Input::pointerPosition() { return pointer().position; }

void Input::Apply(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::PointerDown:
            // Counted here and not in PointerDown, which TapAt also calls.
            ++pointerPresses();
            PointerDown(event.point);
            break;
        case InputEvent::Kind::PointerMove:
            PointerMove(event.point);
            break;
        case InputEvent::Kind::PointerUp:
            PointerUp(event.point);
            break;
        case InputEvent::Kind::Pause:
            Engine::Get().SetApplicationPaused(true);
            break;
        case InputEvent::Kind::Resume:
            Engine::Get().SetApplicationPaused(false);
            break;
        case InputEvent::Kind::Quit:
            break;
        case InputEvent::Kind::Wheel:
            Scroll(event.point, event.steps);
            break;
        case InputEvent::Kind::KeyDown:
            KeyDown(event.key);
            break;
        case InputEvent::Kind::KeyUp:
            KeyUp(event.key);
            break;
    }
}

// Drops a press in progress without calling its handler: no OnPointerUp, OnEndDrag or click
// follows. The press counts carry on.
void Input::Reset() {
    pointer() = Pointer{};
    ReleaseKeys();
}

namespace detail {
void ResetInput() { Input::Reset(); }
}  // namespace detail

}  // namespace engine
