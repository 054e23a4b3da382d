// The plot of one restaurant: four panels over the 60 levels (content, clock against need, seeds won
// and seeds with three stars per pace), drawn on an SDL software surface and saved with SDL2_image.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Report.h"

#ifndef SIZZLORA_SOURCE_ASSETS_DIR
// Joined to the font path at compile time, so it must stay a string literal; this fallback is
// relative and is looked up from the working directory.
#define SIZZLORA_SOURCE_ASSETS_DIR "assets"
#endif

namespace levelcheck {
namespace {

constexpr int kWidth = 1400;
constexpr int kPanelHeight = 260;
constexpr int kPanels = 4;
constexpr int kLeft = 80, kRight = 220, kTop = 40, kGap = 40;

struct Colour {
    Uint8 r, g, b;
};
constexpr Colour kInk{40, 40, 48}, kGrid{215, 215, 222}, kBlue{52, 110, 200}, kOrange{230, 120, 30},
    kGreen{40, 160, 90}, kRed{200, 50, 50}, kGrey{150, 150, 160}, kBand{220, 240, 225};
// Indexed by pace, in the order of kPaceNames; a pace added beyond these four would be drawn in
// black until it gets a colour.
constexpr Colour kPaceColours[kPaces] = {kGreen, kBlue, kOrange, kRed};

// Two routes lead to the one surface: shapes go through the renderer, text is blitted straight
// onto it. Their order holds because Text flushes the renderer first. A failed setup leaves null
// members, so ok() has to be asked before drawing.
class Canvas {
public:
    Canvas() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kTop + kPanels * (kPanelHeight + kGap), 32,
                                                  SDL_PIXELFORMAT_RGBA32);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (TTF_WasInit() || TTF_Init() == 0)
            font_ = TTF_OpenFont(SIZZLORA_SOURCE_ASSETS_DIR "/fonts/Quicksand-Medium.ttf", 15);
        if (renderer_) {
            SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
            SDL_RenderClear(renderer_);
        }
    }
    ~Canvas() {
        if (font_) TTF_CloseFont(font_);
        // The renderer draws into the surface's pixels, so it goes first.
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ok() const { return renderer_ && font_; }

    void SetColour(const levelcheck::Colour& c) { SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255); }
    void Line(double x0, double y0, double x1, double y1, const levelcheck::Colour& c, int width = 2) {
        SetColour(c);
        for (int d = 0; d < width; ++d)
            SDL_RenderDrawLineF(renderer_, float(x0), float(y0 + d), float(x1), float(y1 + d));
    }
    void Box(double x, double y, double w, double h, const levelcheck::Colour& c) {
        SetColour(c);
        const SDL_FRect r{float(x), float(y), float(w), float(h)};
        SDL_RenderFillRectF(renderer_, &r);
    }
    void Text(const std::string& text, int x, int y, const levelcheck::Colour& c, bool right = false) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{c.r, c.g, c.b, 255});
        if (!s) return;
        SDL_Rect at{right ? x - s->w : x, y - s->h / 2, s->w, s->h};
        // Runs the queued shapes before the blit; left in the queue they could be painted later,
        // over the text.
        SDL_RenderPresent(renderer_);
        SDL_BlitSurface(s, nullptr, surface_, &at);
        SDL_FreeSurface(s);
    }
    bool Save(const std::string& path) {
        SDL_RenderPresent(renderer_);
        return IMG_SavePNG(surface_, path.c_str()) == 0;
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    TTF_Font* font_ = nullptr;
};

struct Series {
    std::string name;
    levelcheck::Colour colour;
    std::vector<double> values;  // one per level; NaN where there is none
    bool bars = false;
    int slot = 0, slots = 1;  // bars side by side: this series' place among `slots`
};

// One panel: level on x, the series on a shared y axis from 0 to the largest value.
void Panel(Canvas& c, int index, const std::string& title, const std::vector<Series>& series,
           double lowBand = -1, double highBand = -1, double fixedTop = 0) {
    // An empty range means no band: the defaults and the 0, 0 that WritePlot passes for the
    // percent panels both end up here as -1.
    if (lowBand >= highBand) lowBand = -1;
    const int y0 = kTop + index * (kPanelHeight + kGap);
    const int plotW = kWidth - kLeft - kRight;
    std::size_t n = 0;
    double top = fixedTop;
    for (const auto& s : series) {
        n = std::max(n, s.values.size());
        for (double v : s.values)
            if (!std::isnan(v) && fixedTop <= 0) top = std::max(top, v);
    }
    if (n == 0) return;
    if (top <= 0) top = 1;
    // Measured data gets a tenth of headroom. A fixed top of 100 stays exact, so the grid reads 0,
    // 25, 50, 75, 100.
    top *= fixedTop > 0 ? 1.0 : 1.1;
    // Centres a level in its column: with 60 levels, 1100 pixels give 18.3 each, so level 1 sits
    // at 80 + 9.2 = 89.2.
    auto X = [&](double level) { return kLeft + (level - 0.5) * plotW / double(n); };
    // Screen y grows downwards, so 0 maps to the panel's foot and top to y0; the clamp keeps
    // larger values inside the panel.
    auto Y = [&](double v) { return y0 + kPanelHeight - std::clamp(v, 0.0, top) / top * kPanelHeight; };
    c.Text(title, kLeft, y0 - 14, kInk);
    if (lowBand >= 0) c.Box(kLeft, Y(highBand), plotW, Y(lowBand) - Y(highBand), kBand);
    for (int g = 0; g <= 4; ++g) {
        const double v = top * g / 4;
        c.Line(kLeft, Y(v), kLeft + plotW, Y(v), kGrid, 1);
        c.Text(std::to_string(int(std::lround(v))), kLeft - 8, int(Y(v)), kGrey, true);
    }
    for (std::size_t l = 1; l <= n; l += (l == 1 ? 4 : 5))
        c.Text(std::to_string(l), int(X(double(l))) - 4, y0 + kPanelHeight + 12, kGrey);
    const double barW = plotW / double(n) * 0.7;
    int legend = 0;
    for (const auto& s : series) {
        for (std::size_t i = 0; i < s.values.size(); ++i) {
            const double v = s.values[i];
            if (std::isnan(v)) continue;
            if (s.bars) {
                // Splits the level's bar width among the series: 60 levels leave 12.8 pixels, so
                // four paces get 3.2 each, side by side.
                const double w = barW / s.slots;
                c.Box(X(double(i + 1)) - barW / 2 + s.slot * w, Y(v), w, Y(0) - Y(v), s.colour);
            } else if (i + 1 < s.values.size() && !std::isnan(s.values[i + 1])) {
                // A segment needs a value at both ends, so a NaN leaves a gap in the line.
                c.Line(X(double(i + 1)), Y(v), X(double(i + 2)), Y(s.values[i + 1]), s.colour);
            }
        }
        const int ly = y0 + 20 + 24 * legend++;
        c.Box(kWidth - kRight + 20, ly - 5, 24, 10, s.colour);
        c.Text(s.name, kWidth - kRight + 52, ly, kInk);
    }
    c.Line(kLeft, Y(0), kLeft + plotW, Y(0), kInk, 1);
}

}  // namespace

bool WritePlot(const std::vector<LevelResult>& levels, const std::string& path, std::string& error) {
    Canvas c;
    if (!c.ok()) {
        error = std::string("cannot draw the plot: ") + SDL_GetError();
        return false;
    }
    const double none = std::nan("");
    Series custmers{"customers", kBlue, {}, true}, dishes{"dishes", kOrange, {}};
    Series clock{"clock", kInk, {}}, fair{"need, react 1.0", kOrange, {}},
        perfect{"need, perfect", kGreen, {}};
    std::vector<Series> won, three;
    for (int p = 0; p < kPaces; ++p) {
        won.push_back({kPaceNames[p], kPaceColours[p], {}, true, p, kPaces});
        three.push_back({kPaceNames[p], kPaceColours[p], {}, true, p, kPaces});
    }
    // Each pass adds one value to each series, NaN where there is none, so an index means the same
    // level in all of them. Panel labels by that index, so the levels are expected in order from
    // 1.
    for (const LevelResult& r : levels) {
        custmers.values.push_back(r.custmers);
        dishes.values.push_back(r.dishes);
        clock.values.push_back(r.clock);
        // FitNeed gives -1 when there is no fitting run or one did not end; as NaN it is left out
        // instead of pulling the line to 0.
        fair.values.push_back(r.FitNeed(true) >= 0 ? r.FitNeed(true) : none);
        perfect.values.push_back(r.FitNeed(false) >= 0 ? r.FitNeed(false) : none);
        const int seeds = r.Seeds();
        for (int p = 0; p < kPaces; ++p) {
            // Without judged seeds there is no share to show, and the test also avoids dividing by
            // zero; 100.0 keeps the fraction, so 1 of 3 gives 33.3.
            won[p].values.push_back(seeds ? 100.0 * r.Won(p) / seeds : none);
            three[p].values.push_back(seeds ? 100.0 * r.ThreeStars(p) / seeds : none);
        }
    }
    const std::string name =
        levels.empty() ? "" : " of restaurant " + std::to_string(levels.front().restorent);
    Panel(c, 0, "Content" + name + " per level", {custmers, dishes});
    Panel(c, 1, "Clock against the seconds needed (slowest fitting seed)", {clock, fair, perfect});
    Panel(c, 2, "Judged seeds won (%) per pace", won, 0, 0, 100);
    Panel(c, 3, "Judged seeds with three stars (%) per pace", three, 0, 0, 100);
    if (!c.Save(path)) {
        error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace levelcheck
