#pragma once
#include "engine/Math.h"

namespace engine {

// The 1920 x 1080 design canvas fitted into a window of any size, centred, with bars on the two
// sides that are too long. Canvas points have their origin at the canvas centre and y up; pixels
// have theirs at the top-left corner of the window and y down.
class Letterbox {
public:
    static constexpr float kCanvasWidth = 1920;
    static constexpr float kCanvasHeight = 1080;

    void Resize(int pixelWidth, int pixelHeight);
    Vec2 ToPixels(Vec2 canvas) const { return {cx_ + canvas.x * scale_, cy_ - canvas.y * scale_}; }
    Vec2 ToCanvas(Vec2 pixel) const { return {(pixel.x - cx_) / scale_, (cy_ - pixel.y) / scale_}; }
    // Pixels per layout unit.
    float scale() const { return scale_; }
    int pixelWidth() const { return w_; }
    int pixelHeight() const { return h_; }
    // The canvas area in pixels: x, y of its top-left corner, then its size.
    void CanvasRect(int& x, int& y, int& w, int& h) const;

private:
    int w_ = 1920, h_ = 1080;
    float scale_ = 1, cx_ = 960, cy_ = 540;
};

}  // namespace engine
