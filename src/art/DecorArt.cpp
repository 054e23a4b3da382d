/*
 * Draws restaurant decor as SVG text, from a name that joins an element and a theme digit. Parse
 * turns the name into two indices; Svg uses them to choose a row of kThemeColours and one of the
 * painters Wall, Dining or Counter. The painters place shapes as fractions of the width and
 * height, and later shapes cover earlier ones. Name and Names build the names that Parse reads, so
 * the prefix, the element list and the single final digit must stay in step.
 */
#include "art/DecorArt.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace game {
namespace {

// SVG fill values. What a field colours depends on the painter: cloth is the wave line in Wall,
// the stripes in Counter and the tablecloth in Dining.
struct Theme {
    const char* wall;
    const char* pattern;
    const char* top;
    const char* edge;
    const char* cloth;
    const char* accent;
};

// The row number is the theme digit, and the painters switch on the same number. Moving a row
// would pair its colours with another theme's pattern.
constexpr std::array<Theme, DecorArt::kThemes> kThemeColours = {{
    {"#fbcc9e", "#e9a877", "#b8804f", "#7f5233", "#f6efe2", "#cc8550"},  // wooden cafe
    {"#d6eefa", "#ffffff", "#f4f7fb", "#2f6fb0", "#4c9be0", "#e8504a"},  // seaside
    {"#e0f0cf", "#a8d38a", "#8ac46a", "#3f7a33", "#fdf6d8", "#e46b8e"},  // garden
    {"#5c3a7a", "#7d55a0", "#3b234f", "#d9a72b", "#a2263a", "#f2c94c"},  // royal
}};

// Svg picks the painter by position here: 3 is the dining table, 4 the wall, and the rest are
// counters. The spellings are part of the picture names.
constexpr std::array<const char*, 5> kElements = {"FrontTable", "CenterTable", "BackTable", "DinningTable",
                                                  "Bg"};

// The format must take four floats and then one string, in that order; the compiler may not catch
// a mismatch, as the format arrives as a parameter.
std::string Fmt(const char* f, float a, float b, float c, float d, const char* colour) {
    char buf[256];
    std::snprintf(buf, sizeof buf, f, a, b, c, d, colour);
    return buf;
}

std::string Rect(float x, float y, float w, float h, const char* fill, float r = 0) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" rx=\"%.1f\" fill=\"%s\"/>", x,
                  y, w, h, r, fill);
    return buf;
}

// Separate radii let a dot stretch with the picture when width and height scale differently.
std::string Circle(float cx, float cy, float rx, float ry, const char* fill) {
    return Fmt("<ellipse cx=\"%.1f\" cy=\"%.1f\" rx=\"%.1f\" ry=\"%.1f\" fill=\"%s\"/>", cx, cy, rx, ry,
               fill);
}

// The wall behind the room: a different pattern per theme.
std::string Wall(const Theme& t, int theme, float w, float h) {
    std::string s = Rect(0, 0, w, h, t.wall);
    switch (theme) {
        case 0:  // wooden planks
            for (float x = 0; x < w; x += w / 16) s += Rect(x, 0, w / 160, h * 0.7f, t.pattern);
            s += Rect(0, h * 0.7f, w, h * 0.3f, t.edge);
            break;
        case 1:  // beach stripes and a wave line
            for (float x = 0; x < w; x += w / 10) s += Rect(x, 0, w / 20, h * 0.75f, t.pattern);
            s += Rect(0, h * 0.75f, w, h * 0.25f, t.edge);
            // The radius is half the step, so the ellipses touch: with w = 800 they are 20 in
            // radius and 40 apart. They come after the band because they straddle its upper edge.
            for (float x = 0; x < w; x += w / 20) s += Circle(x, h * 0.75f, w / 40, h / 40, t.cloth);
            break;
        case 2:  // leaves
            // With h = 100 the rows fall at about 8, 22, 37, 51 and 65, all above the band that
            // starts at 72.
            for (float y = h * 0.08f; y < h * 0.7f; y += h / 7)
                for (float x = w / 24; x < w; x += w / 12) s += Circle(x, y, w / 60, h / 60, t.pattern);
            s += Rect(0, h * 0.72f, w, h * 0.28f, t.edge);
            break;
        default:  // damask diamonds and a gold rail
            for (float y = h * 0.1f; y < h * 0.7f; y += h / 6)
                for (float x = w / 20; x < w; x += w / 10) s += Circle(x, y, w / 50, h / 28, t.pattern);
            s += Rect(0, h * 0.7f, w, h * 0.04f, t.edge);
            s += Rect(0, h * 0.74f, w, h * 0.26f, t.top);
            break;
    }
    return s;
}

// A counter or table seen from the front: its top, its face and what the theme puts on it.
std::string Counter(const Theme& t, int theme, float w, float h) {
    // The face starts at 0.25 of the height and the top, drawn over it, ends at 0.3. With h = 200
    // they overlap from 50 to 60, so the face's rounded upper corners lie behind the top.
    std::string s = Rect(0, h * 0.25f, w, h * 0.75f, t.edge, h * 0.05f);
    s += Rect(0, 0, w, h * 0.3f, t.top, h * 0.08f);
    switch (theme) {
        case 1:
            for (float x = 0; x < w; x += w / 6) s += Rect(x, h * 0.35f, w / 12, h * 0.65f, t.cloth);
            break;
        case 2:
            for (float x = w / 10; x < w; x += w / 5) s += Circle(x, h * 0.62f, w / 22, h / 7, t.accent);
            break;
        case 3:
            s += Rect(w * 0.05f, h * 0.4f, w * 0.9f, h * 0.08f, t.accent);
            s += Rect(w * 0.05f, h * 0.8f, w * 0.9f, h * 0.08f, t.accent);
            break;
        default:
            // The added 2 keeps the slats visible on a narrow counter: with w = 80 they are 3 wide
            // instead of 1.
            for (float x = w / 8; x < w; x += w / 4) s += Rect(x, h * 0.4f, w / 80 + 2, h * 0.5f, t.pattern);
            break;
    }
    return s;
}

// A dining table seen from above: round with a cloth in the light themes, square in the others.
std::string Dining(const Theme& t, int theme, float w, float h) {
    std::string s;
    if (theme == 0 || theme == 3) {
        s += Rect(w * 0.05f, h * 0.05f, w * 0.9f, h * 0.9f, t.edge, w * 0.08f);
        s += Rect(w * 0.1f, h * 0.1f, w * 0.8f, h * 0.8f, t.top, w * 0.06f);
        if (theme == 3) s += Rect(w * 0.2f, h * 0.45f, w * 0.6f, h * 0.1f, t.accent);
    } else {
        s += Circle(w / 2, h / 2, w * 0.47f, h * 0.47f, t.edge);
        // The smaller radius leaves a rim of the edge colour around the cloth, 0.05 of the width
        // at the sides.
        s += Circle(w / 2, h / 2, w * 0.42f, h * 0.42f, t.cloth);
        s += Circle(w / 2, h / 2, w * 0.12f, h * 0.12f, t.accent);
    }
    return s;
}

bool Parse(std::string_view name, int& element, int& theme) {
    // Seven is the five letters of the prefix, at least one for the element and the digit. The
    // outputs are written only on a full match.
    if (!name.starts_with("decor") || name.size() < 7) return false;
    const char last = name.back();
    if (last < '0' || last >= '0' + DecorArt::kThemes) return false;
    // "decorBg1" has 8 characters, so this takes 2 from position 5, "Bg", and the digit gives
    // theme 1.
    const std::string_view middle = name.substr(5, name.size() - 6);
    for (int e = 0; e < static_cast<int>(kElements.size()); ++e)
        if (middle == kElements[e]) {
            element = e;
            theme = last - '0';
            return true;
        }
    return false;
}

}  // namespace

// A theme out of range is pulled to the nearest one, so -1 gives 0. The element is not checked;
// Has tells whether the result is a known name.
std::string DecorArt::Name(std::string_view element, int theme) {
    return "decor" + std::string(element) + std::to_string(std::clamp(theme, 0, kThemes - 1));
}

std::optional<std::string> DecorArt::Svg(std::string_view name, engine::Vec2 size) {
    int element = 0, theme = 0;
    if (!Parse(name, element, theme)) return std::nullopt;
    // A side of zero would make a viewBox that SVG does not render, so each side is at least 1.
    const float w = std::max(size.x, 1.0f), h = std::max(size.y, 1.0f);
    const Theme& t = kThemeColours[theme];
    std::string body = element == 4   ? Wall(t, theme, w, h)
                       : element == 3 ? Dining(t, theme, w, h)
                                      : Counter(t, theme, w, h);
    char head[200];
    std::snprintf(
        head, sizeof head,
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.2f\" height=\"%.2f\" viewBox=\"0 0 %.2f %.2f\">",
        w, h, w, h);
    return std::string(head) + body + "</svg>";
}

bool DecorArt::Has(std::string_view name) {
    int element = 0, theme = 0;
    return Parse(name, element, theme);
}

std::vector<std::string_view> DecorArt::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const char* e : kElements)
            for (int t = 0; t < kThemes; ++t) out.push_back(Name(e, t));
        return out;
    }();
    // The views point into the static strings, which stay for the rest of the run, so callers may
    // keep them.
    return {names.begin(), names.end()};
}

}  // namespace game
