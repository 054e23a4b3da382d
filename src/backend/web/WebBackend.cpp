/*
 * Collects browser input in a queue, applies it to Input when polled, and presents scenes through
 * the canvas renderer. The page reports events through Queue and visibility through SetHidden;
 * nothing reaches the game before PollEvents. Current gives the backend constructed last, until
 * that one is destroyed.
 */
#include "backend/web/WebBackend.h"

#include <emscripten.h>

namespace {
engine::WebBackend* current = nullptr;
}

// clang-format off
EM_JS(int, sz_canvas_width, (), { return Module.szCanvasPixels()[0]; });
EM_JS(int, sz_canvas_height, (), { return Module.szCanvasPixels()[1]; });
// clang-format on

namespace engine {

WebBackend::WebBackend() { current = this; }
WebBackend::~WebBackend() {
    if (current == this) current = nullptr;
}
WebBackend* WebBackend::Current() { return current; }

double WebBackend::RealSeconds() { return emscripten_get_now() / 1000.0; }

void WebBackend::Queue(InputEvent::Kind kind, float x, float y, float stepX, float stepY, Key key) {
    if (paused_ && kind != InputEvent::Kind::Resume) return;
    using K = InputEvent::Kind;
    const bool pointer =
        kind == K::PointerDown || kind == K::PointerMove || kind == K::PointerUp || kind == K::Wheel;
    const Vec2 at = pointer ? ToCanvas(x, y) : Vec2{};
    if (kind == K::PointerMove && !pointerDown_) return;  // hovering is nothing to the game
    if (kind == K::PointerDown) pointerDown_ = true;
    if (kind == K::PointerUp) {
        // A release without a recorded press is dropped, for instance when SetHidden has already
        // queued one.
        if (!pointerDown_) return;
        pointerDown_ = false;
    }
    if (pointer) lastPoint_ = at;
    lastInput_ = RealSeconds();
    queue_.emplace_back(kind, at, Vec2{stepX, stepY}, key);
}

// The releases are queued ahead of Pause, so the game sees them first. They go straight into the
// queue and leave lastInput_ alone, as the player did nothing.
void WebBackend::SetHidden(bool hidden) {
    if (hidden == paused_) return;
    if (hidden) {
        // A press or a key held when the page goes away must not stay held.
        if (pointerDown_) queue_.emplace_back(InputEvent::Kind::PointerUp, lastPoint_);
        pointerDown_ = false;
        for (int k = 0; k < kKeyCount; ++k)
            if (Input::KeyHeld(Key(k))) queue_.emplace_back(InputEvent::Kind::KeyUp, Vec2{}, Vec2{}, Key(k));
        queue_.emplace_back(InputEvent::Kind::Pause, Vec2{});
    } else {
        queue_.emplace_back(InputEvent::Kind::Resume, Vec2{});
    }
    paused_ = hidden;
}

void WebBackend::PollEvents() {
    std::vector<InputEvent> events;
    // Taking the list out first means an event queued while these are applied waits for the next
    // poll and cannot disturb the loop.
    events.swap(queue_);
    for (const InputEvent& e : events) Input::Apply(e);
}

void WebBackend::Present(const std::vector<Scene*>& scenes) {
    lastDrawn_ = renderer_.Draw(scenes, sz_canvas_width(), sz_canvas_height());
}

}  // namespace engine
