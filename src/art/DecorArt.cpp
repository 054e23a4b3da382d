/*
 * Writes SVG text for a restaurant's furniture, wall and floor from a name such as
 * "decor2BackTable3": restaurant 2, the back table, theme 3. Parse splits the name, Svg looks up
 * the theme in kThemeTable and calls Wall, DiningFloor or SideTable, and these join fragments from
 * Rect, Oval, Ring and Poly. A later fragment covers an earlier one, so the order in which the
 * strings are joined is part of the picture. Restaurants count from 1 and themes from 0.
 */
#include "art/DecorArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace game {
namespace {

enum class WallKind { Planks, Checks, Leaves, Damask, Brick, Stripes, Tiles, Scallops, Waves };
enum class Piece { CoffeePot, Plant, Flowers, CakeStand, Bottles, Lantern, Jukebox, CandyJar, BreadBasket };
enum class Dining { Rug, Checker, Round, Runner, Dots };

// The table fills these fields by position, so a field added or moved here must be added or moved
// in every row. Colours go into the SVG text as they are written.
struct Theme {
    const char* name;
    const char* wall;     // the wall's ground
    const char* pattern;  // drawn over it
    const char* top;      // table tops, the wall's rail
    const char* edge;     // table faces, the wainscot
    const char* cloth;    // the dining floor, cloths
    const char* accent;   // small things that catch the eye
    WallKind wallKind;
    Piece piece;      // on the front and the centre table
    Piece backPiece;  // on the back table, under the window
    Dining dining;
};

using W = WallKind;
using P = Piece;
using D = Dining;

// Restaurant by restaurant, theme 0 first (it is free and in use from the start).
constexpr std::array<Theme, DecorArt::kThemes> kThemeTable[] = {
    {{
        // breakfast cafe
        {"Sunny cafe", "#fbcc9e", "#e9a877", "#b8804f", "#7f5233", "#f3c98f", "#e8504a", W::Planks,
         P::CoffeePot, P::Plant, D::Rug},
        {"Blue gingham", "#eaf3fb", "#9cc6ea", "#f4f7fb", "#3d76b8", "#bcd9f2", "#f2b632", W::Checks,
         P::Flowers, P::CoffeePot, D::Checker},
        {"Herb garden", "#e0f0cf", "#8ac46a", "#c99a62", "#3f7a33", "#cfe6b4", "#e46b8e", W::Leaves, P::Plant,
         P::Flowers, D::Round},
        {"Paris bistro", "#6e1f2c", "#8d3140", "#2b2b2b", "#d9a72b", "#e9dcc4", "#f2c94c", W::Damask,
         P::CakeStand, P::Lantern, D::Runner},
    }},
    {{
        // burger grill
        {"Red brick", "#b34a36", "#8f3627", "#5b3a25", "#3c2416", "#c9a27a", "#d8342f", W::Brick, P::Bottles,
         P::Lantern, D::Rug},
        {"Route 66", "#f2e6c9", "#2aa198", "#f7f3ea", "#1f6f69", "#e6d3a3", "#e8504a", W::Stripes, P::Bottles,
         P::Jukebox, D::Runner},
        {"Smokehouse", "#5a3b28", "#47301f", "#8a5a36", "#2e1d12", "#7a5236", "#f08a24", W::Planks,
         P::Lantern, P::Bottles, D::Rug},
        {"Neon night", "#24163a", "#3a2560", "#1b1b26", "#ff3fa4", "#33264d", "#3ff0ff", W::Tiles, P::Jukebox,
         P::Bottles, D::Dots},
    }},
    {{
        // dessert bar
        {"Strawberry cream", "#fde3ec", "#ffffff", "#fff6fa", "#f28bb0", "#fbd0de", "#e8365d", W::Scallops,
         P::CakeStand, P::CandyJar, D::Round},
        {"Mint chip", "#d5f5e8", "#5b3a29", "#fdfaf4", "#62c3a1", "#bff0dc", "#5b3a29", W::Leaves,
         P::CandyJar, P::CakeStand, D::Dots},
        {"Candy stripes", "#ffffff", "#ff8fb8", "#fff3f8", "#e2508a", "#ffd6e6", "#7ad3f0", W::Stripes,
         P::CandyJar, P::Flowers, D::Runner},
        {"Chocolate box", "#4a2a1c", "#6b3e2a", "#2f1a10", "#d9a72b", "#8a5538", "#f6c1cf", W::Damask,
         P::CakeStand, P::CandyJar, D::Rug},
    }},
    {{
        // pretzel bakery
        {"Village bakery", "#f4ead6", "#e1d2b3", "#c98a4b", "#8e5a2c", "#e7c99a", "#c7734a", W::Tiles,
         P::BreadBasket, P::Plant, D::Rug},
        {"Alpine lodge", "#d9a66b", "#b9824a", "#f7f1e6", "#6b4423", "#d8342f", "#2f7a3a", W::Planks,
         P::Flowers, P::BreadBasket, D::Checker},
        {"Wheat field", "#a9d8f0", "#e3b84f", "#b07a3a", "#5a8f3a", "#d9a73a", "#fff3c4", W::Waves,
         P::BreadBasket, P::Flowers, D::Runner},
        {"Golden oven", "#c9892f", "#a86d22", "#5a3515", "#ffd24a", "#a35a2a", "#ffe9a6", W::Brick,
         P::BreadBasket, P::Lantern, D::Round},
    }},
    {{
        // grand diner
        {"Chrome classic", "#f5f7f9", "#d9e0e6", "#aab4be", "#d4252f", "#f7f7f2", "#2b2f3a", W::Tiles,
         P::Jukebox, P::Bottles, D::Checker},
        {"Jukebox", "#40c4c4", "#ff7eb6", "#f7f7f2", "#1f6f8b", "#ffd34d", "#ff4f7a", W::Stripes, P::Jukebox,
         P::CakeStand, D::Dots},
        {"Ocean liner", "#1f3b66", "#ffffff", "#f2f2ee", "#c7ced6", "#3d6aa8", "#e8504a", W::Waves,
         P::Lantern, P::Flowers, D::Runner},
        {"Grand ballroom", "#5c3a7a", "#7d55a0", "#3b234f", "#d9a72b", "#a2263a", "#f2c94c", W::Damask,
         P::Flowers, P::CakeStand, D::Round},
    }},
};
// Follows the number of rows in the table. A name holds the restaurant as one digit, so Parse
// could not read a tenth row.
constexpr int kRestaurants = static_cast<int>(std::size(kThemeTable));

// The position is the element number that Parse returns and Svg tests: 2 is the back table, 3 the
// dining floor, 4 the wall. Names are matched letter for letter, so neither the order nor the
// spelling can change alone.
constexpr std::array<const char*, 5> kElements = {"FrontTable", "CenterTable", "BackTable", "DinningTable",
                                                  "Bg"};

// The buffer cuts off longer text, which would leave an unclosed element, so fill has to stay a
// short colour string. With r at 0 the corners are square.
std::string Rect(float x, float y, float w, float h, const char* fill, float r = 0) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" rx=\"%.1f\" fill=\"%s\"/>", x,
                  y, w, h, r, fill);
    return buf;
}

std::string Oval(float cx, float cy, float rx, float ry, const char* fill) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "<ellipse cx=\"%.1f\" cy=\"%.1f\" rx=\"%.1f\" ry=\"%.1f\" fill=\"%s\"/>",
                  cx, cy, rx, ry, fill);
    return buf;
}

// SVG centres a stroke on the outline, so a width of 6 reaches 3 beyond rx and ry and 3 inside
// them.
std::string Ring(float cx, float cy, float rx, float ry, const char* stroke, float width) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "<ellipse cx=\"%.1f\" cy=\"%.1f\" rx=\"%.1f\" ry=\"%.1f\" fill=\"none\" stroke=\"%s\" "
                  "stroke-width=\"%.1f\"/>",
                  cx, cy, rx, ry, stroke, width);
    return buf;
}

std::string Poly(const char* fill, std::initializer_list<float> xy) {
    std::string d;
    char buf[48];
    int i = 0;
    for (float v : xy) {
        std::snprintf(buf, sizeof buf, "%s%.1f ", i == 0 ? "M " : (i % 2 == 0 ? "L " : ""), v);
        d += buf;
        ++i;
    }
    return "<path d=\"" + d + "Z\" fill=\"" + fill + "\"/>";
}

// The wall behind the room, in the theme's pattern, with its wainscot along the bottom.
std::string Wall(const Theme& t, float w, float h) {
    std::string s = Rect(0, 0, w, h, t.wall);
    // Patterns start rows only above this height and may hang below it, because the wainscot is
    // drawn over them afterwards. With h at 400 the band is 288: the last row of checks starts at
    // 280 and ends at 320, and its lower 32 are hidden.
    const float band = h * 0.72f;
    switch (t.wallKind) {
        case W::Planks:
            // The step is a share of the width, so a wide wall gets wider planks, not more of
            // them. The 4 wide line is the joint between two planks.
            for (float x = 0; x < w; x += w / 24) s += Rect(x, 0, 4, band, t.pattern);
            break;
        case W::Checks:
            // Column plus row must be even: the first row fills columns 0, 2, 4 and the next one
            // 1, 3, 5.
            for (float y = 0; y < band; y += 40)
                for (float x = 0; x < w; x += 40)
                    if (static_cast<int>(x / 40 + y / 40) % 2 == 0) s += Rect(x, y, 40, 40, t.pattern);
            break;
        case W::Leaves:
            // The rows lie at 24, 72, 120 and so on, so the remainder by 96 alternates between 24
            // and 72. Half of it moves the first leaf to x 42 in one row and 66 in the next, which
            // staggers them.
            for (float y = 24; y < band; y += 48)
                for (float x = 30 + std::fmod(y, 96.0f) / 2; x < w; x += 96)
                    s += Oval(x, y, 14, 7, t.pattern) + Oval(x + 12, y - 6, 6, 3, t.accent);
            break;
        case W::Damask:
            // The same stagger as the leaves: the remainder by 160 is 40 or 120, so rows of
            // diamonds start at x 60 and 100 in turn.
            for (float y = 40; y < band; y += 80)
                for (float x = 40 + std::fmod(y, 160.0f) / 2; x < w; x += 120)
                    s += Poly(t.pattern, {x, y - 28, x + 18, y, x, y + 28, x - 18, y});
            // Drawn after the diamonds so that it covers the tips that reach into it, just above
            // the rail.
            s += Rect(0, band - 10, w, 8, t.edge);
            break;
        case W::Brick:
            // Every second row starts at -40, half a brick to the left, so the joints do not line
            // up and no gap is left at the wall's edge. A brick of 74 by 26 in a cell of 80 by 32
            // leaves joints 6 wide in the wall's ground colour.
            for (float y = 0; y < band; y += 32)
                for (float x = -(std::fmod(y, 64.0f) > 1 ? 40.0f : 0.0f); x < w; x += 80)
                    s += Rect(x + 3, y + 3, 74, 26, t.pattern, 2);
            break;
        case W::Stripes:
            for (float x = 0; x < w; x += 80) s += Rect(x, 0, 40, band, t.pattern);
            break;
        case W::Tiles:
            // Laid like the bricks, with cells of 60 by 30 and joints 4 wide; every second row
            // starts half a tile to the left.
            for (float y = 0; y < band; y += 30)
                for (float x = (std::fmod(y, 60.0f) > 1 ? -30.0f : 0.0f); x < w; x += 60)
                    s += Rect(x + 2, y + 2, 56, 26, t.pattern, 4);
            break;
        case W::Scallops:
            // Here x is the centre of an oval, so the rows that start at 0 show only its right
            // half at the left edge.
            for (float y = 0; y < band; y += 60)
                for (float x = (std::fmod(y, 120.0f) > 1 ? 30.0f : 0.0f); x < w; x += 60)
                    s += Oval(x, y + 30, 28, 26, t.pattern);
            break;
        case W::Waves:
            // The second oval has the wall's own colour and lies 6 lower, so it hides all of the
            // first but a thin crescent along its top: the crest of the wave.
            for (float y = 30; y < band; y += 50)
                for (float x = 0; x < w; x += 80)
                    s += Oval(x + 40, y, 38, 10, t.pattern) + Oval(x + 40, y + 6, 38, 10, t.wall);
            break;
    }
    // These two come last, because they hide the ends of the pattern below the band. The rail then
    // lies over the upper edge of the wainscot.
    s += Rect(0, band, w, h - band, t.edge);
    s += Rect(0, band, w, h * 0.03f, t.top);
    return s;
}

// What stands on a side table, drawn in the box above the table's top (x from 0 to w, y from 0 to h).
std::string PieceOn(const Theme& t, Piece p, float w, float h) {
    // Positions and sizes are shares of the box, so a piece stretches with its table, while most
    // corner radii and line widths are plain units and do not.
    const float cx = w / 2;
    switch (p) {
        case P::CoffeePot:
            return Rect(cx - w * 0.14f, h * 0.3f, w * 0.28f, h * 0.7f, t.accent, 8) +
                   Rect(cx - w * 0.08f, h * 0.14f, w * 0.16f, h * 0.18f, t.edge, 4) +
                   Ring(cx + w * 0.18f, h * 0.62f, w * 0.07f, h * 0.16f, t.accent, 5);
        case P::Plant:
            // The pot goes first and the leaves over it: they reach down to 0.64 and 0.68 of the
            // height, past the rim at 0.6, so no gap shows between them.
            return Rect(cx - w * 0.12f, h * 0.6f, w * 0.24f, h * 0.4f, t.edge, 5) +
                   Oval(cx, h * 0.34f, w * 0.1f, h * 0.3f, "#4f9a3a") +
                   Oval(cx - w * 0.14f, h * 0.46f, w * 0.1f, h * 0.22f, "#6cb84c") +
                   Oval(cx + w * 0.14f, h * 0.46f, w * 0.1f, h * 0.22f, "#6cb84c");
        case P::Flowers:
            return Rect(cx - w * 0.09f, h * 0.55f, w * 0.18f, h * 0.45f, t.top, 6) +
                   Oval(cx - w * 0.12f, h * 0.3f, w * 0.08f, h * 0.14f, t.accent) +
                   Oval(cx + w * 0.12f, h * 0.28f, w * 0.08f, h * 0.14f, t.accent) +
                   Oval(cx, h * 0.16f, w * 0.08f, h * 0.14f, "#ffffff") +
                   Oval(cx, h * 0.38f, w * 0.06f, h * 0.1f, "#f2c94c");
        case P::CakeStand:
            // The cake ends at 0.68 of the height, below the top of the plate at 0.64, and is
            // drawn after it, so it seems to stand on the plate.
            return Rect(cx - w * 0.04f, h * 0.7f, w * 0.08f, h * 0.3f, t.edge) +
                   Oval(cx, h * 0.7f, w * 0.32f, h * 0.06f, t.edge) +
                   Rect(cx - w * 0.26f, h * 0.34f, w * 0.52f, h * 0.34f, t.cloth, 6) +
                   Rect(cx - w * 0.26f, h * 0.34f, w * 0.52f, h * 0.08f, "#ffffff", 4) +
                   Oval(cx, h * 0.26f, w * 0.06f, h * 0.09f, t.accent);
        case P::Bottles:
            // The bottles keep their own red and yellow in every theme. Each neck runs a little
            // into its body, which hides the seam.
            return Rect(cx - w * 0.22f, h * 0.3f, w * 0.16f, h * 0.7f, "#d8342f", 6) +
                   Rect(cx - w * 0.18f, h * 0.16f, w * 0.08f, h * 0.16f, "#d8342f", 3) +
                   Rect(cx + w * 0.06f, h * 0.3f, w * 0.16f, h * 0.7f, "#f2c230", 6) +
                   Rect(cx + w * 0.1f, h * 0.16f, w * 0.08f, h * 0.16f, "#f2c230", 3);
        case P::Lantern:
            return Rect(cx - w * 0.16f, h * 0.28f, w * 0.32f, h * 0.64f, t.edge, 6) +
                   Rect(cx - w * 0.11f, h * 0.36f, w * 0.22f, h * 0.46f, "#ffd46b", 4) +
                   Ring(cx, h * 0.22f, w * 0.08f, h * 0.08f, t.edge, 4);
        case P::Jukebox:
            return Rect(cx - w * 0.28f, h * 0.1f, w * 0.56f, h * 0.9f, t.accent, w * 0.2f) +
                   Rect(cx - w * 0.2f, h * 0.24f, w * 0.4f, h * 0.3f, "#fff3c4", w * 0.12f) +
                   Rect(cx - w * 0.2f, h * 0.62f, w * 0.4f, h * 0.06f, t.edge) +
                   Rect(cx - w * 0.2f, h * 0.76f, w * 0.4f, h * 0.06f, t.edge);
        case P::CandyJar:
            // The sweets are drawn over the glass, since its fill is opaque and would hide them.
            return Oval(cx, h * 0.6f, w * 0.22f, h * 0.36f, "#e9f6fb") +
                   Oval(cx - w * 0.08f, h * 0.7f, w * 0.06f, h * 0.08f, t.accent) +
                   Oval(cx + w * 0.08f, h * 0.64f, w * 0.06f, h * 0.08f, t.cloth) +
                   Oval(cx, h * 0.78f, w * 0.06f, h * 0.08f, t.edge) +
                   Rect(cx - w * 0.14f, h * 0.18f, w * 0.28f, h * 0.1f, t.edge, 4);
        case P::BreadBasket:
            // The loaves come first so that the basket, from 0.58 of the height down, covers their
            // lower parts.
            return Oval(cx - w * 0.12f, h * 0.5f, w * 0.16f, h * 0.2f, "#d49a4f") +
                   Oval(cx + w * 0.12f, h * 0.48f, w * 0.16f, h * 0.2f, "#c0843c") +
                   Rect(cx - w * 0.34f, h * 0.58f, w * 0.68f, h * 0.42f, "#a8672f", 10) +
                   Rect(cx - w * 0.3f, h * 0.68f, w * 0.6f, 4, "#7a4a24");
    }
    // Each Piece returns above, so only a value outside the enum gets here, and it draws nothing.
    return {};
}

// A side table seen from the front: its top, its face in the theme's pattern and its piece on top.
std::string SideTable(const Theme& t, Piece p, float w, float h) {
    const float topY = h * 0.52f;
    // The box is 4 taller than the space above the table, so the foot of the piece reaches below
    // the edge of the top. The top is drawn later and covers that, which leaves no gap under the
    // piece.
    std::string s = PieceOn(t, p, w, topY + 4);
    // The face starts inside the height of the top and is narrower than it. With h at 200 the top
    // spans 104 to 128 and the face 120 to 200, so the top overlaps it by 8.
    s += Rect(w * 0.06f, topY + h * 0.08f, w * 0.88f, h - topY - h * 0.08f, t.edge, h * 0.05f);
    s += Rect(0, topY, w, h * 0.12f, t.top, h * 0.04f);
    // Themes with a striped or checked wall get five strips of cloth, from 0.12 to 0.84 of the
    // width; the others get a single accent line.
    if (t.wallKind == W::Stripes || t.wallKind == W::Checks)
        for (float x = w * 0.12f; x < w * 0.88f; x += w * 0.16f)
            s += Rect(x, topY + h * 0.18f, w * 0.08f, h * 0.26f, t.cloth);
    else
        s += Rect(w * 0.16f, topY + h * 0.2f, w * 0.68f, h * 0.06f, t.accent, 2);
    return s;
}

// The floor of the dining area under the tables.
std::string DiningFloor(const Theme& t, float w, float h) {
    // Spacing, borders and corners are mostly taken from the shorter side, so a long floor gets
    // more motifs rather than stretched ones.
    const float m = std::min(w, h);
    std::string s;
    switch (t.dining) {
        case D::Rug:
            s += Rect(0, 0, w, h, t.edge, m * 0.2f) +
                 Rect(m * 0.06f, m * 0.06f, w - m * 0.12f, h - m * 0.12f, t.cloth, m * 0.16f);
            // On a floor of 400 by 100 the dots sit at 30, 80 and so on up to 330; the next, at
            // 380, would come too near the border.
            for (float x = m * 0.3f; x < w - m * 0.3f; x += m * 0.5f)
                s += Oval(x, h / 2, m * 0.08f, m * 0.08f, t.accent);
            break;
        case D::Checker:
            s += Rect(0, 0, w, h, t.cloth, m * 0.1f);
            // Four cells fit across the shorter side, and the last ones are cut to the floor: at
            // 230 by 100 a cell is 25 and the last column, at 225, is 5 wide. Since x and y are
            // sums of fractions, a quotient may fall just under a whole number; the added 0.01
            // keeps the cast from dropping it to the number below, which would break the pattern.
            for (float y = 0; y < h; y += m / 4)
                for (float x = 0; x < w; x += m / 4)
                    if (static_cast<int>(x / (m / 4) + y / (m / 4) + 0.01f) % 2 == 0)
                        s += Rect(x, y, std::min(m / 4, w - x), std::min(m / 4, h - y), t.edge);
            break;
        case D::Round:
            // Centres are 1.1 of the shorter side apart and each outer oval is 0.55 wide on either
            // side, so neighbours just touch.
            for (float x = m * 0.5f; x < w; x += m * 1.1f)
                s += Oval(x, h / 2, m * 0.55f, m * 0.48f, t.edge) +
                     Oval(x, h / 2, m * 0.48f, m * 0.41f, t.cloth) +
                     Ring(x, h / 2, m * 0.3f, m * 0.26f, t.accent, 6);
            break;
        case D::Runner:
            s += Rect(0, h * 0.12f, w, h * 0.76f, t.cloth, m * 0.05f);
            // Each line is 0.06 high, so the lower one ends at 0.8 and both keep the same distance
            // from their side of the floor.
            for (float y : {0.2f, 0.74f}) s += Rect(0, h * y, w, h * 0.06f, t.edge);
            for (float x = m * 0.2f; x < w; x += m * 0.4f)
                s += Poly(t.accent,
                          {x, h * 0.4f, x + m * 0.08f, h * 0.5f, x, h * 0.6f, x - m * 0.08f, h * 0.5f});
            break;
        case D::Dots:
            s += Rect(0, 0, w, h, t.cloth, m * 0.2f);
            // Half the remainder shifts every second row by half a step: with a shorter side of
            // 100, rows start at x 22.5 and 37.5 in turn, and dots are 30 apart.
            for (float y = m * 0.15f; y < h; y += m * 0.3f)
                for (float x = m * 0.15f + std::fmod(y, m * 0.6f) / 2; x < w; x += m * 0.3f)
                    s += Oval(x, y, m * 0.05f, m * 0.05f, t.accent);
            break;
    }
    return s;
}

// "decor" + restaurant digit + element + theme digit.
bool Parse(std::string_view name, int& restaurant, int& element, int& theme) {
    // Eight is the prefix, two digits and at least one letter between them. The reads by index and
    // the length worked out below rely on this check.
    if (!name.starts_with("decor") || name.size() < 8) return false;
    const char r = name[5], last = name.back();
    if (r < '1' || r >= '1' + kRestaurants || last < '0' || last >= '0' + DecorArt::kThemes) return false;
    // Drops six characters in front and one behind: "decor2BackTable0" has 16, so 9 are taken and
    // "BackTable" is left.
    const std::string_view middle = name.substr(6, name.size() - 7);
    for (int e = 0; e < static_cast<int>(kElements.size()); ++e)
        if (middle == kElements[e]) {
            // The results are written only on a full match, so a failed call leaves the caller's
            // values alone.
            restaurant = r - '0';
            element = e;
            theme = last - '0';
            return true;
        }
    return false;
}

}  // namespace

// Numbers out of range are moved to the nearest valid one, so restaurant 9 gives "decor5". The
// element is not checked: an unknown one makes a name that Has refuses.
std::string DecorArt::Name(int restaurant, std::string_view element, int theme) {
    return "decor" + std::to_string(std::clamp(restaurant, 1, kRestaurants)) + std::string(element) +
           std::to_string(std::clamp(theme, 0, kThemes - 1));
}

// Callers count restaurants from 1 and the table from 0, hence the minus one after the clamp.
const char* DecorArt::ThemeName(int restaurant, int theme) {
    return kThemeTable[std::clamp(restaurant, 1, kRestaurants) - 1][std::clamp(theme, 0, kThemes - 1)].name;
}

std::optional<std::string> DecorArt::Svg(std::string_view name, engine::Vec2 size) {
    int restaurant = 0, element = 0, theme = 0;
    if (!Parse(name, restaurant, element, theme)) return std::nullopt;
    // At least 1 each way, because loops in Wall and DiningFloor step by a share of these sizes:
    // with a width of 0 the step would be 0, and a loop could go on without end.
    const float w = std::max(size.x, 1.0f), h = std::max(size.y, 1.0f);
    const Theme& t = kThemeTable[restaurant - 1][theme];
    // Elements 0 to 2 are the side tables, and of these only the back one takes the theme's second
    // piece.
    const std::string body = element == 4   ? Wall(t, w, h)
                             : element == 3 ? DiningFloor(t, w, h)
                                            : SideTable(t, element == 2 ? t.backPiece : t.piece, w, h);
    char head[200];
    // The view box equals the size, so one unit in the drawing code is one unit of the requested
    // size.
    std::snprintf(
        head, sizeof head,
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.2f\" height=\"%.2f\" viewBox=\"0 0 %.2f %.2f\">",
        w, h, w, h);
    return std::string(head) + body + "</svg>";
}

// Uses the same Parse as Svg, so the two agree on which names exist.
bool DecorArt::Has(std::string_view name) {
    int restaurant = 0, element = 0, theme = 0;
    return Parse(name, restaurant, element, theme);
}

// The strings are built once, on the first call, and the views point into them. That list must
// stay static and unchanged, or views handed out earlier would point at freed text.
std::vector<std::string_view> DecorArt::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (int r = 1; r <= kRestaurants; ++r)
            for (const char* e : kElements)
                for (int t = 0; t < kThemes; ++t) out.push_back(Name(r, e, t));
        return out;
    }();
    return {names.begin(), names.end()};
}

}  // namespace game
