/*
 * Fits the whole canvas into the window by taking the smaller of the two size ratios.
 */
#include "engine/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Letterbox::Resize(int pixelWidth, int pixelHeight) {
    // At least one pixel, so the scale stays above zero and ToCanvas can divide by it.
    w_ = std::max(1, pixelWidth);
    h_ = std::max(1, pixelHeight);
    scale_ = std::min(static_cast<float>(w_) / kCanvasWidth, static_cast<float>(h_) / kCanvasHeight);
    cx_ = static_cast<float>(w_) / 2;
    cy_ = static_cast<float>(h_) / 2;
}

// A 1600 x 1200 window gives 1600 x 900 at (0, 150).
void Letterbox::CanvasRect(int& x, int& y, int& w, int& h) const {
    w = static_cast<int>(std::lround(kCanvasWidth * scale_));
    h = static_cast<int>(std::lround(kCanvasHeight * scale_));
    x = (w_ - w) / 2;
    y = (h_ - h) / 2;
}

}  // namespace engine
