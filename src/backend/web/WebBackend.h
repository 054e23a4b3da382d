#pragma once
#include <vector>

#include "backend/web/CanvasRenderer.h"
#include "backend/web/WebAudio.h"
#include "engine/Backend.h"
#include "engine/Input.h"

namespace engine {

// The browser game's backend: the page's canvas letterboxed at the device's pixel ratio, the pointer
// (mouse, pen or the first finger), the wheel and keys as the engine's input, the page hidden and shown
// again as the app pause, and the browser's monotonic clock. A page has no quit: the game shows a closing
// screen instead. Sound through WebAudio, from the first tap on.
class WebBackend : public Backend {
public:
    WebBackend();
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    AudioDevice& audio() override { return audio_; }
    void PollEvents() override;
    void Present(const std::vector<Scene*>& scenes) override;
    double RealSeconds() override;

    CanvasRenderer& renderer() { return renderer_; }
    // Whether the last Present drew; false when the canvas already showed that frame.
    bool lastFrameDrawn() const { return lastDrawn_; }
    // Seconds since the last press, move, wheel or key handed over.
    double SinceInput() { return RealSeconds() - lastInput_; }
    // What the page's handlers hand over, in window pixels (CSS pixels times the pixel ratio).
    void Queue(InputEvent::Kind kind, float x, float y, float stepX = 0, float stepY = 0,
               Key key = Key::Left);
    void SetHidden(bool hidden);
    // Window pixels to canvas units, with the last frame's letterbox.
    Vec2 ToCanvas(float x, float y) const { return renderer_.letterbox().ToCanvas({x, y}); }
    // Canvas units to window pixels.
    Vec2 ToPixels(Vec2 canvas) const { return renderer_.letterbox().ToPixels(canvas); }

    static WebBackend* Current();

private:
    WebAudio audio_;
    CanvasRenderer renderer_;
    std::vector<InputEvent> queue_;
    bool paused_ = false, pointerDown_ = false, lastDrawn_ = true;
    double lastInput_ = 0;
    Vec2 lastPoint_;
};

}  // namespace engine
