/*
 * Turns a picture name and a size into the text of an SVG document. A table pairs names with
 * drawing functions; a name is looked up whole, then without an upgrade level at its end, and what
 * the table lacks is passed to the food pictures and last to the decor pictures. The function
 * found paints on a fresh SvgWriter of the size asked for, and since elements land in the document
 * in call order, later ones cover earlier ones. Most measures are fractions of the box, often of
 * its shorter side, with fixed units for repeating patterns. The drawing functions share no state
 * beyond the writer they are handed.
 */
#include "art/ShapeArt.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>

#include "art/Art.h"
#include "art/DecorArt.h"
#include "art/FoodArt.h"

namespace game {
namespace {

using engine::Color;

// A few SVG elements written into one document; coordinates are layout units, y down.
class SvgWriter {
public:
    // The size is the drawing's coordinate range, from 0,0 at the top left to w,h at the bottom
    // right. Nothing in the writer clips, so a pattern may run past these edges and end up outside
    // the viewBox.
    SvgWriter(float w, float h) : w_(w), h_(h) {}
    float w() const { return w_; }
    float h() const { return h_; }

    // The corner radius is held to half the shorter side, so a caller can ask for more and get a
    // pill: a 100 x 20 bar with radius 36 is written with 10.
    void Rect(float x, float y, float w, float h, float r, Color fill) {
        r = std::min(r, std::min(w, h) / 2);
        Append("<rect x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\" rx=\"%s\" ry=\"%s\" %s/>", N(x), N(y),
               N(w), N(h), N(r), N(r), Fill(fill));
    }
    // The stroke is centred on the outline, so half of `sw` falls outside the given rectangle.
    // Callers inset the rectangle to keep the line within the box.
    void RectStroke(float x, float y, float w, float h, float r, Color fill, Color stroke, float sw) {
        r = std::min(r, std::min(w, h) / 2);
        Append("<rect x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\" rx=\"%s\" ry=\"%s\" %s %s/>", N(x), N(y),
               N(w), N(h), N(r), N(r), Fill(fill), Stroke(stroke, sw));
    }
    void Ellipse(float cx, float cy, float rx, float ry, Color fill) {
        Append("<ellipse cx=\"%s\" cy=\"%s\" rx=\"%s\" ry=\"%s\" %s/>", N(cx), N(cy), N(rx), N(ry),
               Fill(fill));
    }
    void EllipseStroke(float cx, float cy, float rx, float ry, Color stroke, float sw) {
        Append("<ellipse cx=\"%s\" cy=\"%s\" rx=\"%s\" ry=\"%s\" fill=\"none\" %s/>", N(cx), N(cy), N(rx),
               N(ry), Stroke(stroke, sw));
    }
    // The path data has to fit into the 1024 bytes of Append together with the rest of the
    // element; a longer one would be cut off before its closing mark.
    void Path(const std::string& d, Color fill) { Append("<path d=\"%s\" %s/>", d.c_str(), Fill(fill)); }
    void PathStroke(const std::string& d, Color stroke, float sw) {
        Append("<path d=\"%s\" fill=\"none\" stroke-linecap=\"round\" %s/>", d.c_str(), Stroke(stroke, sw));
    }
    // A soft round spot: `inner` at the centre fading to transparent at the edge.
    void Glow(float cx, float cy, float rx, float ry, Color inner) {
        // Each glow in a document needs an id of its own, because its ellipse finds the gradient
        // by that id. Counting up before use gives g1, g2 and so on.
        const int id = ++gradients_;
        char buf[512];
        // The gradient's percentages are measured on the ellipse's own bounding box, so the fade
        // reaches zero at the rim even when rx and ry differ. Both stops have the same colour and
        // differ in opacity alone, which keeps the fade from shifting in hue.
        std::snprintf(buf, sizeof buf,
                      "<defs><radialGradient id=\"g%d\" cx=\"50%%\" cy=\"50%%\" r=\"50%%\">"
                      "<stop offset=\"0\" stop-color=\"%s\" stop-opacity=\"%.3f\"/>"
                      "<stop offset=\"1\" stop-color=\"%s\" stop-opacity=\"0\"/></radialGradient></defs>",
                      id, Hex(inner).c_str(), inner.a, Hex(inner).c_str());
        body_ += buf;
        Append("<ellipse cx=\"%s\" cy=\"%s\" rx=\"%s\" ry=\"%s\" fill=\"url(#g%d)\"/>", N(cx), N(cy), N(rx),
               N(ry), id);
    }

    // Width and height equal the viewBox, so one layout unit is one unit of the picture. The body
    // is copied, not consumed, so the writer could go on drawing afterwards.
    std::string Finish() const {
        char head[256];
        std::snprintf(head, sizeof head,
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.2f\" height=\"%.2f\" "
                      "viewBox=\"0 0 %.2f %.2f\">",
                      w_, h_, w_, h_);
        return head + body_ + "</svg>";
    }

    // Alpha is left out here; Fill, Stroke and Glow write it as a separate opacity attribute. The
    // buffer holds exactly the hash sign, six digits and the terminator.
    static std::string Hex(Color c) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", Color::Byte(c.r), Color::Byte(c.g), Color::Byte(c.b));
        return buf;
    }

private:
    // Numbers and attributes live in a small ring of buffers so one Append can take several.
    const char* N(float v) {
        std::string& s = Slot();
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", v);
        s = buf;
        return s.c_str();
    }
    const char* Fill(Color c) {
        std::string& s = Slot();
        char buf[64];
        std::snprintf(buf, sizeof buf, "fill=\"%s\" fill-opacity=\"%.3f\"", Hex(c).c_str(), c.a);
        s = buf;
        return s.c_str();
    }
    const char* Stroke(Color c, float width) {
        std::string& s = Slot();
        char buf[96];
        std::snprintf(buf, sizeof buf, "stroke=\"%s\" stroke-opacity=\"%.3f\" stroke-width=\"%.2f\"",
                      Hex(c).c_str(), c.a, width);
        s = buf;
        return s.c_str();
    }
    // Hands out the next of twelve strings. RectStroke needs the most for one element, eight, so
    // no text is overwritten before Append has read it; an element with more than twelve such
    // arguments would lose its first ones. As each argument gets its own string, the order in
    // which the compiler evaluates them does not matter.
    std::string& Slot() { return slots_[next_++ % slots_.size()]; }
    template <class... Args>
    void Append(const char* format, Args... args) {
        // The formatted element must stay under 1024 bytes. snprintf stops at that limit without
        // an error, and the document would then hold a broken element.
        char buf[1024];
        std::snprintf(buf, sizeof buf, format, args...);
        body_ += buf;
        // The text is in the body by now, so the strings can be used again from the first one.
        next_ = 0;
    }

    float w_, h_;
    std::string body_;
    std::array<std::string, 12> slots_;
    std::size_t next_ = 0;
    int gradients_ = 0;
};

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

// Replaces the alpha instead of scaling it, so a palette colour's own transparency is lost.
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
// A factor above 1 lightens: Tray uses 1.15 and CounterSpace 1.1. The channels are not held to 1
// here, and alpha stays as it was.
Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Every argument is cast to double, so plain integers such as 0 can be passed, but the format may
// use floating-point conversions alone; a %d or %s would read the wrong type. The result is cut at
// 511 characters.
template <class... Args>
std::string Fmt(const char* format, Args... args) {
    char buf[512];
    std::snprintf(buf, sizeof buf, format, static_cast<double>(args)...);
    return buf;
}

// --- the room ---

void Floor(SvgWriter& s) {
    s.Rect(0, 0, s.w(), s.h(), 0, palette::kFloor);
    const float tile = 120;
    // The loops run while a tile's near corner is still inside, so the last row and column may
    // stick out past the edge. At a width of 500 the fifth column starts at 480 and shows 20 of
    // its 120 units. Tiles whose row and column add up to an odd number stay in the base colour.
    for (int row = 0; row * tile < s.h(); ++row)
        for (int col = 0; col * tile < s.w(); ++col)
            if ((row + col) % 2 == 0) s.Rect(col * tile, row * tile, tile, tile, 0, palette::kFloorTile);
    // The joints start at 1, leaving none on the left edge, and the shift of 1.5 centres the 3
    // unit line on the seam between two tiles.
    for (int col = 1; col * tile < s.w(); ++col)
        s.Rect(col * tile - 1.5f, 0, 3, s.h(), 0, WithAlpha(palette::kWallTrim, 0.18f));
    for (int row = 1; row * tile < s.h(); ++row)
        s.Rect(0, row * tile - 1.5f, s.w(), 3, 0, WithAlpha(palette::kWallTrim, 0.18f));
}

// The whole tile is filled first and a smaller face laid on it, so the first colour is left as a
// rim 6% of the width or height on each side.
void FloorTile(SvgWriter& s) {
    s.Rect(0, 0, s.w(), s.h(), std::min(s.w(), s.h()) * 0.08f, palette::kFloorTile);
    s.Rect(s.w() * 0.06f, s.h() * 0.06f, s.w() * 0.88f, s.h() * 0.88f, std::min(s.w(), s.h()) * 0.06f,
           palette::kFloor);
}

void Wall(SvgWriter& s) {
    s.Rect(0, 0, s.w(), s.h(), 0, palette::kWall);
    for (float x = 30; x < s.w(); x += 60) s.Rect(x, 0, 14, s.h(), 0, WithAlpha(kWhite, 0.18f));
    // The lowest 22% is a skirting drawn over the stripes, which run the full height. The dark
    // line on its upper edge keeps at least 4 units, so it does not vanish on a low wall.
    const float trim = s.h() * 0.22f;
    s.Rect(0, s.h() - trim, s.w(), trim, 0, palette::kWallTrim);
    s.Rect(0, s.h() - trim, s.w(), std::max(4.0f, trim * 0.12f), 0, Darker(palette::kWallTrim, 0.8f));
}

void Window(SvgWriter& s) {
    const float m = std::min(s.w(), s.h());
    s.Rect(0, 0, s.w(), s.h(), m * 0.08f, palette::kPanelEdge);
    // Thickness of the frame and of the cross bars, taken from the shorter side so that upright
    // and level parts match in a window of any proportions.
    const float b = m * 0.07f;
    s.Rect(b, b, s.w() - 2 * b, s.h() - 2 * b, m * 0.04f, palette::kSky);
    // A slanted band of light from the bottom of the pane to its top, leaning right: it covers 15%
    // to 30% of the width below and 45% to 60% above, both counted from the frame.
    s.Path(Fmt("M %.1f %.1f L %.1f %.1f L %.1f %.1f L %.1f %.1f Z", b + s.w() * 0.15f, s.h() - b,
               b + s.w() * 0.45f, b, b + s.w() * 0.6f, b, b + s.w() * 0.3f, s.h() - b),
           WithAlpha(kWhite, 0.35f));
    // The bars come after the light, so the reflection stays behind them.
    s.Rect(s.w() / 2 - b / 2, b, b, s.h() - 2 * b, 0, palette::kPanelEdge);
    s.Rect(b, s.h() / 2 - b / 2, s.w() - 2 * b, b, 0, palette::kPanelEdge);
}

void Door(SvgWriter& s) {
    const float m = std::min(s.w(), s.h());
    s.Rect(0, 0, s.w(), s.h(), m * 0.12f, palette::kTableEdge);
    // The leaf starts 5% below the top and runs to the bottom edge, so the frame shows above and
    // at the sides while the door stands on the floor.
    s.Rect(s.w() * 0.08f, s.h() * 0.05f, s.w() * 0.84f, s.h() * 0.95f, m * 0.1f, palette::kCounter);
    s.Rect(s.w() * 0.18f, s.h() * 0.12f, s.w() * 0.64f, s.h() * 0.3f, m * 0.06f,
           WithAlpha(palette::kSky, 0.9f));
    s.Rect(s.w() * 0.18f, s.h() * 0.5f, s.w() * 0.64f, s.h() * 0.4f, m * 0.06f,
           Darker(palette::kCounter, 0.85f));
    s.Ellipse(s.w() * 0.8f, s.h() * 0.55f, m * 0.05f, m * 0.05f, palette::kPatienceSad);
}

void Street(SvgWriter& s) {
    s.Rect(0, 0, s.w(), s.h(), 0, palette::kRoad);
    s.Rect(0, 0, s.w(), s.h() * 0.06f, 0, palette::kButtonGrey);
    s.Rect(0, s.h() * 0.94f, s.w(), s.h() * 0.06f, 0, palette::kButtonGrey);
    // Dashes 90 long repeat every 160, leaving gaps of 70, in a band from 48% to 52% of the
    // height.
    for (float x = 20; x < s.w(); x += 160)
        s.Rect(x, s.h() * 0.48f, 90, s.h() * 0.04f, 3, WithAlpha(kWhite, 0.9f));
}

void Grass(SvgWriter& s) {
    s.Rect(0, 0, s.w(), s.h(), 0, palette::kGrass);
    // The remainder shifts each row by a different amount, so the tufts do not stand in columns:
    // rows at y 20, 75 and 130 move right by 20, 15 and 10. It uses no random numbers, so the same
    // size gives the same grass each time.
    for (float x = 25; x < s.w(); x += 70)
        for (float y = 20; y < s.h(); y += 55)
            s.Ellipse(x + std::fmod(y * 7, 30.0f), y, 10, 4, Darker(palette::kGrass, 0.85f));
}

// --- furniture ---

void Counter(SvgWriter& s) {
    const float m = std::min(s.w(), s.h());
    // The worktop takes 24% of the height but at least 14 units, which leaves room for the shine
    // and the 4 unit shadow line on a low counter.
    const float top = std::max(14.0f, s.h() * 0.24f);
    s.Rect(0, 0, s.w(), s.h(), m * 0.08f, palette::kCounter);
    // Grooves at each eighth of the width, seven in all: at 800 wide they lie at 100 to 700.
    // Stopping 1 unit short of the width keeps rounding in the added steps from putting an eighth
    // one on the right edge.
    for (float x = s.w() / 8; x < s.w() - 1; x += s.w() / 8)
        s.Rect(x - 2, top, 4, s.h() - top, 0, Darker(palette::kCounter, 0.85f));
    s.Rect(0, 0, s.w(), top, m * 0.08f, palette::kCounterTop);
    s.Rect(0, top * 0.15f, s.w(), top * 0.25f, 0, WithAlpha(kWhite, 0.25f));
    s.Rect(0, top - 4, s.w(), 4, 0, Darker(palette::kCounter, 0.8f));
}

// Both ellipses begin 4% from the top, but the edge reaches down to 100% and the top surface to
// 88%. The crescent left below it reads as the table's thickness.
void Table(SvgWriter& s) {
    s.Ellipse(s.w() / 2, s.h() * 0.52f, s.w() * 0.5f, s.h() * 0.48f, palette::kTableEdge);
    s.Ellipse(s.w() / 2, s.h() * 0.46f, s.w() * 0.47f, s.h() * 0.42f, palette::kTable);
    s.Ellipse(s.w() * 0.38f, s.h() * 0.32f, s.w() * 0.2f, s.h() * 0.1f, WithAlpha(kWhite, 0.22f));
}

void Chair(SvgWriter& s) {
    const float m = std::min(s.w(), s.h());
    s.Rect(0, 0, s.w(), s.h(), m * 0.25f, palette::kTableEdge);
    // The padding covers 10% to 80% of the height, so twice as much of the frame shows below it as
    // above.
    s.Rect(s.w() * 0.12f, s.h() * 0.1f, s.w() * 0.76f, s.h() * 0.7f, m * 0.2f, palette::kButtonRed);
    s.Rect(s.w() * 0.2f, s.h() * 0.16f, s.w() * 0.4f, s.h() * 0.15f, m * 0.08f, WithAlpha(kWhite, 0.25f));
}

// The decor pieces a theme dresses; theme 0 is drawn here.

// Bunting along the top of the wall, where the counter leaves it bare.
void WallArt(SvgWriter& s) {
    const float y = s.h() * 0.25f, flag = s.h() * 0.15f;
    const Color colours[] = {palette::kButtonRed, palette::kPatienceSad, palette::kButtonBlue,
                             palette::kButtonGreen};
    s.PathStroke(Fmt("M 0 %.1f L %.1f %.1f", y, s.w(), y), palette::kPanelEdge, 3);
    int i = 0;
    // A flag is drawn if it fits with its full width of 40. On a wall 200 wide there are two, at
    // 20 and 90, since one at 160 would end exactly on the edge. The counter runs along with x to
    // step through the four colours.
    for (float x = 20; x + 40 < s.w(); x += 70, ++i)
        s.Path(Fmt("M %.1f %.1f L %.1f %.1f L %.1f %.1f Z", x, y, x + 40, y, x + 20, y + flag),
               colours[i % 4]);
}

void SideTable(SvgWriter& s) {
    const float w = s.w(), h = s.h();
    // The legs start at 45% of the height, inside the board that is drawn over them from 35% to
    // 51%, so no gap can open at the joint.
    s.Rect(w * 0.1f, h * 0.45f, w * 0.08f, h * 0.55f, 3, palette::kTableEdge);
    s.Rect(w * 0.82f, h * 0.45f, w * 0.08f, h * 0.55f, 3, palette::kTableEdge);
    s.Rect(0, h * 0.35f, w, h * 0.16f, 6, palette::kTable);
    s.Rect(w * 0.35f, h * 0.05f, w * 0.3f, h * 0.3f, 8, palette::kButtonBlue);
    s.Ellipse(w * 0.5f, h * 0.08f, w * 0.14f, h * 0.08f, palette::kButtonRed);
}

// The floor of the dining area under the tables.
void Rug(SvgWriter& s) {
    const float m = std::min(s.w(), s.h());
    s.Rect(0, 0, s.w(), s.h(), m * 0.2f, WithAlpha(palette::kWallTrim, 0.55f));
    // Both the ground and this inner field are translucent, so the floor behind still shows and
    // the two tints add up inside the border.
    s.RectStroke(m * 0.08f, m * 0.08f, s.w() - m * 0.16f, s.h() - m * 0.16f, m * 0.15f,
                 WithAlpha(palette::kFloorTile, 0.6f), WithAlpha(kWhite, 0.7f), std::max(3.0f, m * 0.025f));
}

// A low table with a potted plant.
void PlantTable(SvgWriter& s) {
    const float w = s.w(), h = s.h();
    s.Ellipse(w * 0.5f, h * 0.78f, w * 0.48f, h * 0.2f, palette::kTableEdge);
    s.Ellipse(w * 0.5f, h * 0.74f, w * 0.45f, h * 0.16f, palette::kTable);
    s.Rect(w * 0.36f, h * 0.42f, w * 0.28f, h * 0.3f, 6, palette::kWallTrim);
    // The middle leaf is centred at 28% of the height and the outer two at 44%, because the
    // sideways distance is also added downwards. They come after the pot and so hang over its rim.
    for (float dx : {-0.16f, 0.0f, 0.16f})
        s.Ellipse(w * (0.5f + dx), h * (0.28f + std::fabs(dx)), w * 0.12f, h * 0.2f, palette::kGrass);
}

void Stove(SvgWriter& s) {
    const float m = std::min(s.w(), s.h());
    s.Rect(0, 0, s.w(), s.h(), m * 0.1f, Darker(palette::kSteel, 0.8f));
    // The rim is 5% of the shorter side all round; with fractions of width and height a wide stove
    // would get thicker rims at its sides.
    s.Rect(m * 0.05f, m * 0.05f, s.w() - m * 0.1f, s.h() - m * 0.1f, m * 0.08f, palette::kSteel);
    s.Rect(m * 0.05f, m * 0.05f, s.w() - m * 0.1f, s.h() * 0.12f, m * 0.08f, WithAlpha(kWhite, 0.3f));
}

void Burner(SvgWriter& s) {
    const float rx = s.w() / 2, ry = s.h() / 2;
    s.Ellipse(rx, ry, rx, ry, palette::kBurner);
    s.EllipseStroke(rx, ry, rx * 0.72f, ry * 0.72f, palette::kSteel, std::min(rx, ry) * 0.08f);
    s.EllipseStroke(rx, ry, rx * 0.42f, ry * 0.42f, palette::kSteel, std::min(rx, ry) * 0.08f);
    s.Ellipse(rx, ry, rx * 0.14f, ry * 0.14f, palette::kSteel);
}

void Shelf(SvgWriter& s) {
    s.Rect(0, 0, s.w(), s.h(), 6, Darker(palette::kCounter, 0.9f));
    const int planks = 3;
    // Three planks split the height into four equal gaps, at 25%, 50% and 75%. The multiplication
    // by the float height comes first, so the division is not an integer one.
    for (int i = 1; i <= planks; ++i)
        s.Rect(0, s.h() * i / (planks + 1) - 5, s.w(), 10, 3, palette::kCounterTop);
}

// --- kitchen appliances and their parts ---

void Tray(SvgWriter& s) {
    const float m = std::min(s.w(), s.h());
    s.Rect(0, s.h() * 0.2f, s.w(), s.h() * 0.8f, m * 0.25f, Darker(palette::kSteel, 0.75f));
    s.Rect(s.w() * 0.04f, s.h() * 0.12f, s.w() * 0.92f, s.h() * 0.7f, m * 0.22f, palette::kSteel);
    s.Rect(s.w() * 0.12f, s.h() * 0.22f, s.w() * 0.76f, s.h() * 0.42f, m * 0.15f,
           Darker(palette::kSteel, 1.15f));
}

void CounterSpace(SvgWriter& s) {
    const float m = std::min(s.w(), s.h());
    s.Rect(0, 0, s.w(), s.h(), m * 0.2f, Darker(palette::kCounterTop, 0.9f));
    s.RectStroke(m * 0.08f, m * 0.08f, s.w() - m * 0.16f, s.h() - m * 0.16f, m * 0.14f,
                 Darker(palette::kCounterTop, 1.1f), WithAlpha(kWhite, 0.5f), std::max(2.0f, m * 0.03f));
}

// An appliance body: a rounded box of `body` colour with a darker base, a window or panel, knobs.
void Appliance(SvgWriter& s, Color body, Color panel, bool dome) {
    const float w = s.w(), h = s.h(), m = std::min(w, h);
    // The base is drawn first, from 86% down, and both kinds of body reach to 90% over it, so a
    // strip of 10% stays visible and no gap can appear between them.
    s.Rect(w * 0.06f, h * 0.86f, w * 0.88f, h * 0.14f, m * 0.06f, Darker(body, 0.6f));
    // With a dome, `panel` colours a translucent bowl from 6% to 78% of the height over a body
    // that starts at 50%, so the body shimmers through its lower part. Without one, `panel` fills
    // the window of a tall box that has two knobs and a slot below it.
    if (dome) {
        s.Rect(w * 0.12f, h * 0.5f, w * 0.76f, h * 0.4f, m * 0.12f, body);
        s.Ellipse(w * 0.5f, h * 0.42f, w * 0.34f, h * 0.36f, WithAlpha(panel, 0.85f));
        s.Ellipse(w * 0.38f, h * 0.3f, w * 0.08f, h * 0.12f, WithAlpha(kWhite, 0.55f));
        s.Rect(w * 0.44f, h * 0.02f, w * 0.12f, h * 0.1f, m * 0.04f, Darker(body, 0.7f));
    } else {
        s.Rect(w * 0.08f, h * 0.04f, w * 0.84f, h * 0.86f, m * 0.14f, body);
        s.Rect(w * 0.2f, h * 0.16f, w * 0.6f, h * 0.36f, m * 0.08f, panel);
        s.Rect(w * 0.24f, h * 0.2f, w * 0.2f, h * 0.1f, m * 0.04f, WithAlpha(kWhite, 0.45f));
        s.Ellipse(w * 0.32f, h * 0.68f, m * 0.06f, m * 0.06f, Darker(body, 0.55f));
        s.Ellipse(w * 0.5f, h * 0.68f, m * 0.06f, m * 0.06f, Darker(body, 0.55f));
        s.Rect(w * 0.62f, h * 0.62f, w * 0.14f, h * 0.16f, m * 0.03f, Darker(body, 0.55f));
    }
    s.Rect(w * 0.1f, h * 0.06f, w * 0.8f, h * 0.05f, m * 0.03f, WithAlpha(kWhite, 0.3f));
}

// This appliance and the ones after it differ in their two colours and in the dome alone, so a
// change in Appliance reaches them all.
void Cooker(SvgWriter& s) { Appliance(s, palette::kSteel, {0.25f, 0.18f, 0.15f, 1}, false); }
void Machine(SvgWriter& s) { Appliance(s, {0.55f, 0.62f, 0.70f, 1}, {0.20f, 0.24f, 0.30f, 1}, false); }
void CoffeeMachine(SvgWriter& s) { Appliance(s, {0.30f, 0.24f, 0.22f, 1}, {0.80f, 0.30f, 0.22f, 1}, false); }
void CokeMachine(SvgWriter& s) { Appliance(s, {0.85f, 0.16f, 0.16f, 1}, {0.98f, 0.95f, 0.92f, 1}, false); }
void IcecreamMachine(SvgWriter& s) {
    Appliance(s, {0.96f, 0.72f, 0.80f, 1}, {0.99f, 0.96f, 0.88f, 1}, false);
}
void OrangeJuicer(SvgWriter& s) { Appliance(s, palette::kSteel, {0.98f, 0.62f, 0.15f, 1}, true); }
void PomegranateJuicer(SvgWriter& s) { Appliance(s, palette::kSteel, {0.78f, 0.12f, 0.22f, 1}, true); }
void StrawberryBlender(SvgWriter& s) {
    Appliance(s, {0.30f, 0.30f, 0.34f, 1}, {0.95f, 0.40f, 0.52f, 1}, true);
}

void Frier(SvgWriter& s) {
    const float w = s.w(), h = s.h(), m = std::min(w, h);
    s.Rect(0, h * 0.1f, w, h * 0.9f, m * 0.1f, Darker(palette::kSteel, 0.8f));
    s.Rect(m * 0.05f, h * 0.14f, w - m * 0.1f, h * 0.8f, m * 0.08f, palette::kSteel);
    s.Rect(w * 0.08f, h * 0.22f, w * 0.84f, h * 0.34f, m * 0.06f, {0.85f, 0.62f, 0.18f, 1});  // the oil
    // Wires every 12% of the width starting at 14%. They run from 24% to 54% of the height, within
    // the oil's 22% to 56%, and must follow the oil to be seen on it.
    for (float x = w * 0.14f; x < w * 0.86f; x += w * 0.12f)
        s.Rect(x, h * 0.24f, w * 0.02f, h * 0.3f, 1,
               WithAlpha(palette::kBurner, 0.5f));  // the basket's wires
    s.Rect(w * 0.1f, h * 0.16f, w * 0.8f, h * 0.05f, m * 0.02f, WithAlpha(kWhite, 0.35f));
}

void Lid(SvgWriter& s) {
    const float w = s.w(), h = s.h();
    s.Ellipse(w / 2, h * 0.62f, w * 0.5f, h * 0.34f, Darker(palette::kSteel, 0.8f));
    s.Ellipse(w / 2, h * 0.56f, w * 0.46f, h * 0.32f, palette::kSteel);
    s.Ellipse(w * 0.38f, h * 0.46f, w * 0.16f, h * 0.08f, WithAlpha(kWhite, 0.45f));
    // The handle reaches from 12% to 28% of the height while the lid's top lies at 24%, so the two
    // overlap and stay joined.
    s.Rect(w * 0.42f, h * 0.12f, w * 0.16f, h * 0.16f, h * 0.06f, palette::kBurner);
}

void CupLid(SvgWriter& s) {
    const float w = s.w(), h = s.h();
    s.Rect(0, h * 0.35f, w, h * 0.65f, h * 0.3f, {0.95f, 0.94f, 0.92f, 1});
    s.Rect(w * 0.15f, 0, w * 0.7f, h * 0.55f, h * 0.25f, {0.88f, 0.87f, 0.85f, 1});
    s.Rect(w * 0.05f, h * 0.62f, w * 0.9f, h * 0.14f, h * 0.07f, {0.55f, 0.36f, 0.24f, 1});
}

void DarkSmoke(SvgWriter& s) {
    const float m = std::min(s.w(), s.h());
    const Color soot{0.18f, 0.16f, 0.16f, 1};
    // Each row holds the centre x, centre y, radius and opacity of one puff, as fractions. They go
    // from the bottom up and thin out on the way, from 0.8 at 78% of the height to 0.4 at 14%.
    const float puffs[][4] = {{0.5f, 0.78f, 0.22f, 0.8f},
                              {0.32f, 0.58f, 0.2f, 0.7f},
                              {0.66f, 0.5f, 0.22f, 0.65f},
                              {0.46f, 0.3f, 0.2f, 0.55f},
                              {0.62f, 0.14f, 0.15f, 0.4f}};
    for (auto& p : puffs)
        s.Glow(s.w() * p[0], s.h() * p[1], m * p[2] * 1.3f, m * p[2] * 1.3f, WithAlpha(soot, p[3]));
}

void GlassFill(SvgWriter& s) {
    const float w = s.w(), h = s.h(), m = std::min(w, h);
    s.Rect(0, 0, w, h, m * 0.18f, palette::kCooking);
    s.Rect(w * 0.14f, h * 0.08f, w * 0.16f, h * 0.8f, m * 0.08f, WithAlpha(kWhite, 0.35f));
}

void Pour(SvgWriter& s) { s.Rect(0, 0, s.w(), s.h(), std::min(s.w(), s.h()) / 2, palette::kCooking); }

// A round cake seen from above with `slices` of its six pieces left.
void Cake(SvgWriter& s, int slices) {
    const float cx = s.w() / 2, cy = s.h() / 2, rx = s.w() * 0.48f, ry = s.h() * 0.46f;
    constexpr float kPi = 3.14159265f;
    s.Ellipse(cx, cy + ry * 0.08f, rx, ry,
              Darker(palette::kTable, 0.9f));  // the plate shows where pieces went
    for (int i = 0; i < slices; ++i) {
        // Angles start at the top and, as y points down, grow clockwise. Each piece spans 60
        // degrees, so two pieces fill the cake from the top to 120 degrees clockwise.
        const float a0 = -kPi / 2 + i * kPi / 3, a1 = a0 + kPi / 3;
        // One wedge: centre, rim at a0, arc to a1, back. The arc is under half a turn, so its
        // large-arc flag is 0, and the sweep flag 1 takes it clockwise. Even the whole cake is
        // made of six wedges, since a single arc that ends where it starts would draw nothing.
        s.Path(Fmt("M %.2f %.2f L %.2f %.2f A %.2f %.2f 0 0 1 %.2f %.2f Z", cx, cy, cx + rx * std::cos(a0),
                   cy + ry * std::sin(a0), rx, ry, cx + rx * std::cos(a1), cy + ry * std::sin(a1)),
               {0.98f, 0.80f, 0.84f, 1});
        // The topping sits on the middle line of its piece, 62% of the way out.
        const float am = (a0 + a1) / 2;
        s.Ellipse(cx + rx * 0.62f * std::cos(am), cy + ry * 0.62f * std::sin(am), rx * 0.1f, ry * 0.1f,
                  palette::kButtonRed);
    }
    // The cuts have a loop of their own after the wedges, so no later wedge paints over one. There
    // is one more cut than there are pieces, as both outer sides need a line, and the second
    // condition leaves an empty plate without any. For six pieces the last line falls on the
    // first.
    for (int i = 0; i <= slices && slices > 0; ++i) {
        const float a = -kPi / 2 + i * kPi / 3;
        s.PathStroke(Fmt("M %.2f %.2f L %.2f %.2f", cx, cy, cx + rx * std::cos(a), cy + ry * std::sin(a)),
                     {0.85f, 0.60f, 0.64f, 1}, std::max(1.5f, rx * 0.03f));
    }
}

// Light, for the dark texts of the palette to stand on.
void HudBar(SvgWriter& s) {
    s.Rect(0, 0, s.w(), s.h(), 0, WithAlpha(palette::kPanel, 0.88f));
    s.Rect(0, s.h() - 5, s.w(), 5, 0, WithAlpha(palette::kPanelEdge, 0.6f));
}

// --- interface boxes ---

// White inside, so the image colour (the palette's kPanel) is its face.
void Panel(SvgWriter& s) {
    const float m = std::min(s.w(), s.h());
    // The corner radius stops growing at 36 and the edge stays between 3 and 8. A 400 x 300 panel
    // gets a radius of 36 and an edge of 7.5; the inner box takes 28.5, which keeps the edge
    // equally wide round the corners.
    const float r = std::min(36.0f, m * 0.12f);
    const float edge = std::clamp(m * 0.025f, 3.0f, 8.0f);
    s.Rect(0, 0, s.w(), s.h(), r, palette::kPanelEdge);
    s.Rect(edge, edge, s.w() - 2 * edge, s.h() - 2 * edge, r - edge, kWhite);
    s.Rect(edge * 2, edge * 2, s.w() - 4 * edge, std::min(40.0f, s.h() * 0.1f), r * 0.6f,
           WithAlpha(kWhite, 0.6f));
}

void PanelDark(SvgWriter& s) {
    const float m = std::min(s.w(), s.h());
    s.RectStroke(2, 2, s.w() - 4, s.h() - 4, std::min(30.0f, m * 0.15f), {0.12f, 0.08f, 0.06f, 0.78f},
                 WithAlpha(kWhite, 0.35f), 3);
}

void Hud(SvgWriter& s) {
    s.RectStroke(2, 2, s.w() - 4, s.h() - 4, (s.h() - 4) / 2, {0.18f, 0.10f, 0.06f, 0.55f},
                 WithAlpha(kWhite, 0.6f), 3);
}

void Bubble(SvgWriter& s) {
    // The body takes the upper 84% of the height and leaves the rest to the tail. The order of the
    // three steps matters: the tail in the edge colour, the body with its outline, then a smaller
    // tail in the face colour that wipes out the outline where tail and body join. At a height of
    // 100 that outline lies at 79 to 83, and the last tail starts at 74.
    const float body = s.h() * 0.84f;
    const float r = std::min(s.w(), body) * 0.22f;
    const Color edge = WithAlpha(palette::kPanelEdge, 0.55f);
    s.Path(Fmt("M %.1f %.1f L %.1f %.1f L %.1f %.1f Z", s.w() * 0.2f, body - 6, s.w() * 0.14f, s.h() - 2,
               s.w() * 0.38f, body - 6),
           edge);
    s.RectStroke(3, 3, s.w() - 6, body - 6, r, palette::kBubble, edge, 4);
    s.Path(Fmt("M %.1f %.1f L %.1f %.1f L %.1f %.1f Z", s.w() * 0.21f, body - 10, s.w() * 0.155f, s.h() - 8,
               s.w() * 0.36f, body - 10),
           palette::kBubble);
}

void Tip(SvgWriter& s) {
    s.Ellipse(s.w() / 2, s.h() / 2, s.w() / 2, s.h() / 2, Darker(palette::kPanel, 0.85f));
    s.Ellipse(s.w() / 2, s.h() * 0.47f, s.w() * 0.42f, s.h() * 0.38f, palette::kPanel);
}

void Button(SvgWriter& s, Color face, Color edge) {
    const float r = s.h() * 0.32f;
    // Face and edge are the same size, but the edge sits one lip lower, so it shows as a raised
    // rim along the bottom. At a height of 80 the lip is 8: the face covers 0 to 72 and the edge 8
    // to 80.
    const float lip = std::max(4.0f, s.h() * 0.1f);
    s.Rect(0, lip, s.w(), s.h() - lip, r, edge);
    s.Rect(0, 0, s.w(), s.h() - lip, r, face);
    s.Rect(s.w() * 0.06f, s.h() * 0.08f, s.w() * 0.88f, s.h() * 0.3f, r * 0.7f, WithAlpha(kWhite, 0.3f));
}

void ButtonOf(SvgWriter& s, Color face) { Button(s, face, Darker(face, 0.72f)); }

// White, so that the image colour becomes the colour of the bar; the radius of half the shorter
// side rounds the ends fully.
void Bar(SvgWriter& s) { s.Rect(0, 0, s.w(), s.h(), std::min(s.w(), s.h()) / 2, kWhite); }
void BarBack(SvgWriter& s) { s.Rect(0, 0, s.w(), s.h(), std::min(s.w(), s.h()) / 2, palette::kBarBack); }
void BarFrame(SvgWriter& s) {
    // The line is centred on its rectangle, so the rectangle moves in by half the line's width and
    // the outer side of the line meets the box. For 200 x 20 the line is 3.6 wide, the inset 1.8
    // and the radius 8.2.
    const float sw = std::clamp(std::min(s.w(), s.h()) * 0.18f, 2.0f, 6.0f);
    s.RectStroke(sw / 2, sw / 2, s.w() - sw, s.h() - sw, (std::min(s.w(), s.h()) - sw) / 2, palette::kBarBack,
                 kWhite, sw);
}

// --- plain pieces ---

void Rect(SvgWriter& s) { s.Rect(0, 0, s.w(), s.h(), 0, kWhite); }
void Rounded(SvgWriter& s) { s.Rect(0, 0, s.w(), s.h(), std::min(s.w(), s.h()) * 0.2f, kWhite); }
void Circle(SvgWriter& s) { s.Ellipse(s.w() / 2, s.h() / 2, s.w() / 2, s.h() / 2, kWhite); }
void Ring(SvgWriter& s) {
    // The radii give up half the line's width, so the outer side touches the box: at 100 x 100 the
    // line is 12 wide on a radius of 44, reaching 50.
    const float sw = std::min(s.w(), s.h()) * 0.12f;
    s.EllipseStroke(s.w() / 2, s.h() / 2, (s.w() - sw) / 2, (s.h() - sw) / 2, kWhite, sw);
}
// A fried egg seen from above: the cooked egg must not look like the raw one beside the stove.
void FriedEgg(SvgWriter& s) {
    const float w = s.w(), h = s.h();
    const Color edge{0.91f, 0.86f, 0.76f, 1}, white{0.99f, 0.98f, 0.95f, 1};
    // Centre x, centre y, radius x and radius y of three overlapping ovals, as fractions of the
    // box.
    const float blobs[][4] = {
        {0.46f, 0.52f, 0.36f, 0.30f}, {0.62f, 0.46f, 0.30f, 0.28f}, {0.40f, 0.40f, 0.26f, 0.24f}};
    // The rims of all three ovals come first, 3% lower, and the whites follow in a second pass. In
    // a single pass the rim of one oval would cut across the white of another.
    for (const auto& b : blobs) s.Ellipse(w * b[0], h * (b[1] + 0.03f), w * b[2], h * b[3], edge);
    for (const auto& b : blobs) s.Ellipse(w * b[0], h * b[1], w * b[2] * 0.96f, h * b[3] * 0.94f, white);
    // The yolk sits low, so that it still shows under the bread of a sandwich.
    s.Ellipse(w * 0.52f, h * 0.57f, w * 0.17f, h * 0.16f, {0.93f, 0.58f, 0.05f, 1});
    s.Ellipse(w * 0.51f, h * 0.55f, w * 0.15f, h * 0.14f, {0.99f, 0.74f, 0.12f, 1});
    s.Ellipse(w * 0.47f, h * 0.50f, w * 0.05f, h * 0.035f, WithAlpha(kWhite, 0.8f));
}
// Black: the image colour's alpha (kShade) says how dark.
// The top half of a ring with a band 0.39 of its height: a road's turn, drawn as one picture.
void Arch(SvgWriter& s) {
    // The outer curve uses half the width and the full height as radii, the inner one is smaller
    // by the band in both directions. At 200 x 100 that is 100 by 100 outside and 61 by 61 inside.
    // The box must be wider than 0.78 of its height, or no inner radius is left.
    const float outer = s.w() / 2, band = s.h() * 0.39f, inner = outer - band;
    // Goes clockwise over the top from the bottom left to the bottom right, in along the base by
    // the width of the band, and back along the inner curve with sweep flag 0.
    s.Path(Fmt("M 0 %.2f A %.2f %.2f 0 0 1 %.2f %.2f L %.2f %.2f A %.2f %.2f 0 0 0 %.2f %.2f Z", s.h(), outer,
               s.h(), s.w(), s.h(), s.w() - band, s.h(), inner, s.h() - band, band, s.h()),
           kWhite);
}
void Shade(SvgWriter& s) { s.Rect(0, 0, s.w(), s.h(), 0, kBlack); }
void GlowShape(SvgWriter& s) { s.Glow(s.w() / 2, s.h() / 2, s.w() / 2, s.h() / 2, WithAlpha(kWhite, 0.9f)); }
void Shadow(SvgWriter& s) { s.Glow(s.w() / 2, s.h() / 2, s.w() / 2, s.h() / 2, WithAlpha(kBlack, 0.35f)); }

void Smoke(SvgWriter& s) {
    struct Puff {
        float x, y, r, a;
    };
    const Puff puffs[] = {{0.5f, 0.78f, 0.22f, 0.7f},
                          {0.32f, 0.6f, 0.2f, 0.6f},
                          {0.64f, 0.5f, 0.22f, 0.55f},
                          {0.45f, 0.34f, 0.2f, 0.45f},
                          {0.6f, 0.18f, 0.16f, 0.3f}};
    const float m = std::min(s.w(), s.h());
    // The radii follow the shorter side, so the puffs stay round in a stretched box. The factor
    // 1.3 widens them, as a glow is already clear at its rim.
    for (auto& p : puffs)
        s.Glow(s.w() * p.x, s.h() * p.y, m * p.r * 1.3f, m * p.r * 1.3f, WithAlpha(kWhite, p.a));
}

// --- figure parts (white, tinted by the look) ---

void Torso(SvgWriter& s) {
    // Two curves rise from the hem, which is narrower by 8% on each side, and meet at the middle
    // of the top edge. The line between them goes to the point where the first curve ended, so it
    // has no length.
    s.Path(Fmt("M %.1f %.1f Q %.1f %.1f %.1f %.1f L %.1f %.1f Q %.1f %.1f %.1f %.1f Z", s.w() * 0.08f, s.h(),
               s.w() * 0.0f, s.h() * 0.05f, s.w() * 0.5f, 0, s.w() * 0.5f, 0, s.w() * 1.0f, s.h() * 0.05f,
               s.w() * 0.92f, s.h()),
           kWhite);
}
void Limb(SvgWriter& s) { s.Rect(0, 0, s.w(), s.h(), std::min(s.w(), s.h()) / 2, kWhite); }
void Leg(SvgWriter& s) {
    s.Rect(0, 0, s.w(), s.h(), std::min(s.w(), s.h()) * 0.35f, kWhite);
    // The shoe is 1 unit wider than the leg on both sides, so no white sliver of the leg shows
    // beside it. It has a dark colour of its own instead of white.
    s.Rect(-1, s.h() * 0.82f, s.w() + 2, s.h() * 0.18f, s.h() * 0.08f, {0.2f, 0.16f, 0.14f, 1});
}
void Hair(SvgWriter& s) {
    // The last curve bends upwards along the bottom to leave the face free. Its control point lies
    // at 45% of the height and both ends at 100%, so the hair is 72.5% deep in the middle.
    s.Path(Fmt("M 0 %.1f Q 0 0 %.1f 0 Q %.1f 0 %.1f %.1f Q %.1f %.1f %.1f %.1f Z", s.h(), s.w() / 2, s.w(),
               s.w(), s.h(), s.w() * 0.5f, s.h() * 0.45f, 0, s.h()),
           kWhite);
}
void HairLong(SvgWriter& s) {
    // Like the short hair, but the inner curve starts 18% in from each side and leaves a lock
    // hanging there down to the bottom edge. In the middle the hair ends at 62.5% of the height.
    s.Path(
        Fmt("M 0 %.1f Q 0 0 %.1f 0 Q %.1f 0 %.1f %.1f L %.1f %.1f Q %.1f %.1f %.1f %.1f Z", s.h(), s.w() / 2,
            s.w(), s.w(), s.h(), s.w() * 0.82f, s.h(), s.w() * 0.5f, s.h() * 0.25f, s.w() * 0.18f, s.h()),
        kWhite);
    // Fills out the left lock alone, straight down along the box's edge from 40% of the height.
    s.Rect(0, s.h() * 0.4f, s.w() * 0.18f, s.h() * 0.6f, s.w() * 0.08f, kWhite);
}
void ChefHat(SvgWriter& s) {
    const Color shade{0.86f, 0.86f, 0.9f, 1};
    s.Rect(s.w() * 0.12f, s.h() * 0.62f, s.w() * 0.76f, s.h() * 0.38f, s.h() * 0.08f, shade);
    s.Ellipse(s.w() * 0.28f, s.h() * 0.42f, s.w() * 0.24f, s.h() * 0.26f, kWhite);
    s.Ellipse(s.w() * 0.72f, s.h() * 0.42f, s.w() * 0.24f, s.h() * 0.26f, kWhite);
    s.Ellipse(s.w() * 0.5f, s.h() * 0.3f, s.w() * 0.3f, s.h() * 0.3f, kWhite);
    // This white strip covers the seam where the puffs meet the band, and leaves the grey band
    // visible from 74% of the height down.
    s.Rect(s.w() * 0.14f, s.h() * 0.6f, s.w() * 0.72f, s.h() * 0.14f, 2, kWhite);
}
void Cap(SvgWriter& s) {
    // A quadratic curve goes halfway towards its control point: with the ends at 75% of the height
    // and the control point at 0, the crown peaks at 37.5%. The brim drawn next covers its foot.
    s.Path(Fmt("M %.1f %.1f Q %.1f 0 %.1f %.1f Z", s.w() * 0.08f, s.h() * 0.75f, s.w() * 0.5f, s.w() * 0.92f,
               s.h() * 0.75f),
           kWhite);
    s.Rect(0, s.h() * 0.68f, s.w(), s.h() * 0.2f, s.h() * 0.1f, kWhite);
}
void Apron(SvgWriter& s) {
    s.Rect(0, 0, s.w(), s.h(), std::min(s.w(), s.h()) * 0.15f, kWhite);
    s.Rect(s.w() * 0.3f, s.h() * 0.55f, s.w() * 0.4f, s.h() * 0.2f, 4, {0.9f, 0.9f, 0.92f, 1});
}
void Bowtie(SvgWriter& s) {
    s.Path(Fmt("M 0 0 L %.1f %.1f L 0 %.1f Z", s.w() / 2, s.h() / 2, s.h(), 0), kWhite);
    s.Path(Fmt("M %.1f 0 L %.1f %.1f L %.1f %.1f Z", s.w(), s.w() / 2, s.h() / 2, s.w(), s.h()), kWhite);
    // The knot hides the point in the middle where the two triangles touch.
    s.Ellipse(s.w() / 2, s.h() / 2, s.w() * 0.12f, s.h() * 0.3f, kWhite);
}

// --- the five rooms: each restaurant's floor, counter, tables, seats and wall fixtures ---

constexpr Color Rgb(unsigned rgb, float a = 1) {
    // Takes the bytes in the order red, green, blue: 0xfff3c4 becomes about 1.0, 0.95 and 0.77.
    // Bits above the lowest 24 are ignored, and the opacity is given separately.
    return {static_cast<float>((rgb >> 16) & 0xff) / 255, static_cast<float>((rgb >> 8) & 0xff) / 255,
            static_cast<float>(rgb & 0xff) / 255, a};
}

// The room's light: a soft pool of `light` over the middle of the floor.
void RoomLight(SvgWriter& s, Color light) {
    // The ellipse is a little wider than the room, so the light fades out past the side walls. The
    // floors call this after their pattern, as it has to lie on top.
    s.Glow(s.w() / 2, s.h() * 0.55f, s.w() * 0.55f, s.h() * 0.6f, light);
}

// Breakfast cafe: the cream checker in a warm morning light.
void FloorCafe(SvgWriter& s) {
    Floor(s);
    RoomLight(s, Rgb(0xfff3c4, 0.45f));
}

// Burger grill: dark oak planks laid in staggered rows.
void FloorPlanks(SvgWriter& s) {
    s.Rect(0, 0, s.w(), s.h(), 0, Rgb(0x6b3f26));
    const float row = 54;
    const Color shades[] = {Rgb(0x8a5233), Rgb(0x7a4a2d), Rgb(0x94603c)};
    for (int r = 0; r * row < s.h(); ++r) {
        // Rows start 0, 140 or 280 units left of the room, a third of a 420 unit plank each time,
        // so the joints line up again in the fourth row. Starting to the left also leaves no bare
        // strip at the wall.
        const float offset = (r % 3) * 140.0f;
        // The shade starts from the row's number and moves on with each plank, so neighbours in a
        // row differ.
        int k = r;
        for (float x = -offset; x < s.w(); x += 420, ++k)
            s.Rect(x + 2, r * row + 2, 416, row - 4, 3, shades[k % 3]);
    }
    RoomLight(s, Rgb(0xffb060, 0.35f));
}

// Dessert bar: pink and mint harlequin diamonds.
void FloorPastel(SvgWriter& s) {
    s.Rect(0, 0, s.w(), s.h(), 0, Rgb(0xfbe3ec));
    const float dw = 160, dh = 120;
    // Each row lies half a diamond, 60 units, below the last, and odd rows move 80 to the right,
    // so the points of one row fit between those of the next. Both loops run one diamond past the
    // far edges to fill the corners there.
    for (int r = 0; r * dh / 2 < s.h() + dh; ++r)
        for (int c = 0; c * dw < s.w() + dw; ++c) {
            const float cx = c * dw + (r % 2) * dw / 2, cy = r * dh / 2;
            s.Path(Fmt("M %.1f %.1f L %.1f %.1f L %.1f %.1f L %.1f %.1f Z", cx, cy - dh / 2, cx + dw / 2, cy,
                       cx, cy + dh / 2, cx - dw / 2, cy),
                   (r + c) % 2 ? Rgb(0xc9f0df) : Rgb(0xf7c8d8));
        }
    RoomLight(s, Rgb(0xffffff, 0.4f));
}

// Pretzel bakery: terracotta tiles in offset rows with pale grout.
void FloorTerracotta(SvgWriter& s) {
    s.Rect(0, 0, s.w(), s.h(), 0, Rgb(0xe9d2ae));
    const float tw = 150, th = 90;
    const Color shades[] = {Rgb(0xc7734a), Rgb(0xb9653f), Rgb(0xd08256)};
    // Columns begin at -1 because odd rows move right by half a tile; without that extra tile they
    // would leave a gap of 75 at the left. The 3 added to the colour index keeps it from going
    // negative: row 0, column -1 gives 2.
    for (int r = 0; r * th < s.h(); ++r)
        for (int c = -1; c * tw < s.w(); ++c)
            s.Rect(c * tw + (r % 2) * tw / 2 + 4, r * th + 4, tw - 8, th - 8, 8, shades[(r * 2 + c + 3) % 3]);
    RoomLight(s, Rgb(0xffd27a, 0.4f));
}

// Grand diner: small black and white checks under a cool light.
void FloorDiner(SvgWriter& s) {
    s.Rect(0, 0, s.w(), s.h(), 0, Rgb(0xf4f6f8));
    const float tile = 80;
    for (int r = 0; r * tile < s.h(); ++r)
        for (int c = 0; c * tile < s.w(); ++c)
            if ((r + c) % 2 == 0) s.Rect(c * tile, r * tile, tile, tile, 0, Rgb(0x2b2f3a));
    RoomLight(s, Rgb(0xbfe3ff, 0.35f));
}

// A counter front: `body` with `top` along its upper edge and a thin shine.
void CounterTop(SvgWriter& s, Color top, float part) {
    // Draws the upper strip alone, `part` of the height but at least 14 units. The counters call
    // it last, so it cuts their pattern off cleanly along the top.
    const float m = std::min(s.w(), s.h()), t = std::max(14.0f, s.h() * part);
    s.Rect(0, 0, s.w(), t, m * 0.06f, top);
    s.Rect(0, t * 0.15f, s.w(), t * 0.25f, 0, WithAlpha(kWhite, 0.3f));
    s.Rect(0, t - 4, s.w(), 4, 0, Darker(top, 0.75f));
}

// Burger grill: red brick under a steel top.
void CounterBrick(SvgWriter& s) {
    s.Rect(0, 0, s.w(), s.h(), 8, Rgb(0xd9c8b4));
    const float bw = 70, bh = 26;
    const Color bricks[] = {Rgb(0xa8432e), Rgb(0x94392a), Rgb(0xb94f34)};
    // Odd rows are offset by half a brick, 35 units, and column -1 fills the gap this leaves at
    // the left. Adding 4 keeps the colour index from going negative there.
    for (int r = 0; r * bh < s.h(); ++r)
        for (int c = -1; c * bw < s.w(); ++c)
            s.Rect(c * bw + (r % 2) * bw / 2 + 2, r * bh + 2, bw - 4, bh - 4, 2, bricks[(r + c + 4) % 3]);
    CounterTop(s, palette::kSteel, 0.22f);
}

// Dessert bar: a pink glass display with a mint band and a white scalloped edge.
void CounterPastel(SvgWriter& s) {
    s.Rect(0, 0, s.w(), s.h(), 16, Rgb(0xf6a9c2));
    s.Rect(0, s.h() * 0.62f, s.w(), s.h() * 0.14f, 0, Rgb(0xa8e6cf));
    // The ovals are 60 wide and touch each other. At a height of 200 they span 32 to 64 and the
    // top strip drawn later covers them down to 44, so the lower 20 units hang out as scallops.
    for (float x = 0; x < s.w(); x += 60) s.Ellipse(x + 30, s.h() * 0.24f, 30, 16, Rgb(0xfff8fb));
    for (float x = 30; x < s.w(); x += 120)
        s.Rect(x, s.h() * 0.34f, 60, s.h() * 0.24f, 10, WithAlpha(kWhite, 0.35f));
    CounterTop(s, Rgb(0xfff8fb), 0.22f);
}

// Pretzel bakery: warm oak panels with wheat-gold insets under a flour-white stone top.
void CounterBakery(SvgWriter& s) {
    s.Rect(0, 0, s.w(), s.h(), 10, Rgb(0xb7793f));
    // Panels 155 wide repeat every 175, which leaves 20 units of the oak ground between them.
    for (float x = 20; x + 150 < s.w(); x += 175) {
        s.Rect(x, s.h() * 0.32f, 155, s.h() * 0.58f, 8, Rgb(0x8e5a2c));
        s.Rect(x + 10, s.h() * 0.36f, 135, s.h() * 0.5f, 6, Rgb(0xe8b65a));
    }
    CounterTop(s, Rgb(0xe9e2d4), 0.22f);
}

// Grand diner: red enamel striped with chrome under a white top.
void CounterChrome(SvgWriter& s) {
    s.Rect(0, 0, s.w(), s.h(), 12, Rgb(0xd4252f));
    for (float y : {0.40f, 0.58f, 0.76f}) {
        s.Rect(0, s.h() * y, s.w(), 10, 0, Rgb(0xdfe5ea));
        s.Rect(0, s.h() * y + 7, s.w(), 3, 0, Rgb(0x8a96a3));
    }
    CounterTop(s, Rgb(0xf7f7f2), 0.24f);
}

// Square-topped tables (a booth table, a bakery table): `top` with `edge` below and a cloth on it.
void SquareTable(SvgWriter& s, Color top, Color edge, Color cloth, bool checks) {
    const float w = s.w(), h = s.h(), m = std::min(w, h);
    // The edge fills the box from 10% down and the top covers it as far as 82%, so the remaining
    // 18% looks like the front side of the board.
    s.Rect(0, h * 0.1f, w, h * 0.9f, m * 0.1f, edge);
    s.Rect(0, 0, w, h * 0.82f, m * 0.1f, top);
    // The checks recover the column and row number by dividing the distances, which can come out a
    // hair below a whole number. The 0.01 lifts 2.9999 over 3 before the cast cuts the fraction
    // off; without it single squares could get the wrong colour.
    if (checks) {
        for (float x = w * 0.2f; x < w * 0.8f; x += w * 0.1f)
            for (float y = h * 0.15f; y < h * 0.65f; y += h * 0.1f)
                if (static_cast<int>((x - w * 0.2f) / (w * 0.1f) + (y - h * 0.15f) / (h * 0.1f) + 0.01f) %
                        2 ==
                    0)
                    s.Rect(x, y, w * 0.1f, h * 0.1f, 0, cloth);
    } else {
        s.Rect(w * 0.2f, h * 0.15f, w * 0.6f, h * 0.5f, m * 0.05f, cloth);
    }
}

void TableBooth(SvgWriter& s) { SquareTable(s, Rgb(0x5b3a25), Rgb(0x3c2416), Rgb(0xd8342f), true); }
void TableSquare(SvgWriter& s) { SquareTable(s, Rgb(0xd9a86a), Rgb(0x9c6a3a), Rgb(0xf6efe2), false); }

// Round tables: marble with a gold rim (dessert bar), formica with a chrome rim (diner).
void RoundTable(SvgWriter& s, Color rim, Color top, Color fleck) {
    s.Ellipse(s.w() / 2, s.h() * 0.52f, s.w() * 0.5f, s.h() * 0.48f, rim);
    s.Ellipse(s.w() / 2, s.h() * 0.47f, s.w() * 0.46f, s.h() * 0.41f, top);
    // Seven flecks on an oval ring, at angles from 0.2 to 5.6 radians. The gap from the last back
    // to the first is about 0.88, close to the step of 0.9, so they look evenly spread.
    for (float a = 0.2f; a < 6.2f; a += 0.9f)
        s.Ellipse(s.w() / 2 + std::cos(a) * s.w() * 0.28f, s.h() * 0.47f + std::sin(a) * s.h() * 0.22f,
                  s.w() * 0.05f, s.h() * 0.03f, fleck);
    s.Ellipse(s.w() * 0.38f, s.h() * 0.3f, s.w() * 0.18f, s.h() * 0.08f, WithAlpha(kWhite, 0.3f));
}

void TableMarble(SvgWriter& s) { RoundTable(s, Rgb(0xd8a93a), Rgb(0xfdf4f7), Rgb(0xf2c6d6)); }
void TableDiner(SvgWriter& s) { RoundTable(s, Rgb(0xb9c3cc), Rgb(0x9fe0d2), Rgb(0xffffff, 0.7f)); }

// A booth's high padded back, seen from the room: `vinyl` in tufted panels, `piping` round the edge.
void BoothOf(SvgWriter& s, Color vinyl, Color piping) {
    const float w = s.w(), h = s.h(), m = std::min(w, h);
    s.Rect(0, 0, w, h, m * 0.2f, piping);
    // The vinyl leaves 4% of the piping at the sides, 5% above and 10% below. The seams that
    // follow lie at 20%, 40%, 60% and 80% of the width.
    s.Rect(w * 0.04f, h * 0.05f, w * 0.92f, h * 0.85f, m * 0.18f, vinyl);
    for (float x = w * 0.2f; x < w * 0.9f; x += w * 0.2f)
        s.Rect(x - 2, h * 0.12f, 4, h * 0.7f, 2, Darker(vinyl, 0.8f));
    s.Rect(w * 0.1f, h * 0.1f, w * 0.5f, h * 0.1f, m * 0.05f, WithAlpha(kWhite, 0.25f));
}

void Booth(SvgWriter& s) { BoothOf(s, Rgb(0x7b4a2a), Rgb(0x4a2a18)); }
void BoothRed(SvgWriter& s) { BoothOf(s, Rgb(0xd23a3a), Rgb(0xf4f1ea)); }

// A bar stool: a round pink cushion on a chrome pole with a foot ring.
void Stool(SvgWriter& s) {
    const float w = s.w(), h = s.h();
    // The pole comes first: the foot and the cushion drawn later cover its ends, the cushion
    // reaching down to 46% of the height where the pole begins at 30%.
    s.Rect(w * 0.44f, h * 0.3f, w * 0.12f, h * 0.68f, 3, Rgb(0xc7ced6));
    s.EllipseStroke(w * 0.5f, h * 0.72f, w * 0.26f, h * 0.06f, Rgb(0xaab3bd), 5);
    s.Ellipse(w * 0.5f, h * 0.95f, w * 0.3f, h * 0.05f, Rgb(0x9aa3ad));
    s.Ellipse(w * 0.5f, h * 0.26f, w * 0.48f, h * 0.2f, Rgb(0xc2607f));
    s.Ellipse(w * 0.5f, h * 0.22f, w * 0.44f, h * 0.16f, Rgb(0xf4a3bf));
}

// A bakery chair: a spindle back in honey wood.
void ChairWood(SvgWriter& s) {
    const float w = s.w(), h = s.h(), m = std::min(w, h);
    const Color wood = Rgb(0xc98a4b), dark = Rgb(0x8e5a2c);
    s.Rect(0, 0, w, h * 0.22f, m * 0.1f, wood);
    // Five spindles from 18% to 78% of the height. They begin within the top rail, which ends at
    // 22%, and the seat drawn afterwards from 72% covers their lower ends.
    for (float x = w * 0.14f; x < w * 0.9f; x += w * 0.18f)
        s.Rect(x, h * 0.18f, w * 0.08f, h * 0.6f, 3, dark);
    s.Rect(0, h * 0.72f, w, h * 0.2f, m * 0.08f, wood);
    s.Rect(w * 0.08f, h * 0.04f, w * 0.5f, h * 0.06f, 3, WithAlpha(kWhite, 0.3f));
}

// A window onto the street: the sky, the houses across the road, the pavement the passers-by walk on.
void WindowStreet(SvgWriter& s) {
    const float m = std::min(s.w(), s.h()), b = m * 0.07f, w = s.w(), h = s.h();
    s.Rect(0, 0, w, h, m * 0.08f, palette::kPanelEdge);
    s.Rect(b, b, w - 2 * b, h - 2 * b, m * 0.04f, palette::kSky);
    const Color houses[] = {Rgb(0xe8b28f), Rgb(0xb8c9e0), Rgb(0xe9d9a6)};
    for (int i = 0; i < 3; ++i) {
        // Each house takes a third of the pane. The outer two begin at 28% of the height and the
        // middle one at 36%, and all end at 62%, where the pavement starts.
        const float x = b + (w - 2 * b) * i / 3.0f, top = h * (0.28f + 0.08f * (i % 2));
        s.Rect(x + 2, top, (w - 2 * b) / 3 - 4, h * 0.62f - top, 2, houses[i]);
        s.Rect(x + (w - 2 * b) / 9, top + h * 0.08f, (w - 2 * b) / 9, h * 0.08f, 1, WithAlpha(kWhite, 0.8f));
    }
    s.Rect(b, h * 0.62f, w - 2 * b, h * 0.38f - b, 0, Rgb(0xc9c4bc));
    s.Rect(b, h * 0.62f, w - 2 * b, 4, 0, Rgb(0x9d968c));
    // Unlike the bar in Window, this one is just 20% of the height long, so the view of the street
    // below stays open.
    s.Rect(w / 2 - b / 2, b, b, h * 0.2f, 0, palette::kPanelEdge);
    s.Rect(b, b, w - 2 * b, b * 0.7f, 0, WithAlpha(kWhite, 0.35f));
}

// A menu board on the wall: `face` inside a `frame`, with lines of writing the dishes' pictures sit on.
void BoardOf(SvgWriter& s, Color frame, Color face, Color writing) {
    const float w = s.w(), h = s.h(), m = std::min(w, h);
    s.Rect(0, 0, w, h, m * 0.08f, frame);
    s.Rect(m * 0.07f, m * 0.07f, w - m * 0.14f, h - m * 0.14f, m * 0.05f, face);
    // The lines start at 70% of the height and leave the upper part of the board clear. They are
    // at least 3 units thick, so they stay visible on a small board.
    for (float y = h * 0.7f; y < h * 0.9f; y += h * 0.1f)
        s.Rect(w * 0.14f, y, w * 0.72f, std::max(3.0f, h * 0.03f), 2, WithAlpha(writing, 0.8f));
}

void MenuChalk(SvgWriter& s) { BoardOf(s, Rgb(0xa8743f), Rgb(0x2f3d36), Rgb(0xf3f0e6)); }
void MenuGrill(SvgWriter& s) { BoardOf(s, Rgb(0x1d1d1f), Rgb(0x3a2b27), Rgb(0xffc233)); }
void MenuPastel(SvgWriter& s) { BoardOf(s, Rgb(0xf2a1bd), Rgb(0xfff6fa), Rgb(0x9ad8c2)); }
void MenuChrome(SvgWriter& s) { BoardOf(s, Rgb(0xc7ced6), Rgb(0x1f3b66), Rgb(0xff5a5f)); }

// A bakery's bread shelf: two planks of warm wood in a frame.
void BreadShelf(SvgWriter& s) {
    const float w = s.w(), h = s.h(), m = std::min(w, h);
    s.Rect(0, 0, w, h, m * 0.06f, Rgb(0x7a4a24));
    s.Rect(m * 0.06f, m * 0.06f, w - m * 0.12f, h - m * 0.12f, m * 0.04f, Rgb(0xf1dcb4));
    for (float y : {0.48f, 0.92f}) s.Rect(0, h * y - 8, w, 14, 3, Rgb(0xa8672f));
}

// The function type takes the plain drawing functions as well as the lambdas that bind a colour or
// a number of slices. The name is a view, so it has to point at text that outlives the table, as
// the literals below do.
struct ShapeEntry {
    std::string_view name;
    std::function<void(SvgWriter&)> draw;
};

// Built at the first call and constant from then on, so pointers to its entries stay valid. Names
// must be unique: the search takes the first match, and a second entry of the same name would be
// listed but not drawn. A new picture needs its function and one line here.
const std::vector<ShapeEntry>& Shapes() {
    static const std::vector<ShapeEntry> shapes = {
        {"floor", Floor},
        {"floorTile", FloorTile},
        {"wall", Wall},
        {"window", Window},
        {"door", Door},
        {"street", Street},
        {"grass", Grass},
        {"counter", Counter},
        {"table", Table},
        {"chair", Chair},
        {"floorCafe", FloorCafe},
        {"floorPlanks", FloorPlanks},
        {"floorPastel", FloorPastel},
        {"floorTerracotta", FloorTerracotta},
        {"floorDiner", FloorDiner},
        {"counterBrick", CounterBrick},
        {"counterPastel", CounterPastel},
        {"counterBakery", CounterBakery},
        {"counterChrome", CounterChrome},
        {"tableBooth", TableBooth},
        {"tableSquare", TableSquare},
        {"tableMarble", TableMarble},
        {"tableDiner", TableDiner},
        {"booth", Booth},
        {"boothRed", BoothRed},
        {"stool", Stool},
        {"chairWood", ChairWood},
        {"windowStreet", WindowStreet},
        {"menuChalk", MenuChalk},
        {"menuGrill", MenuGrill},
        {"menuPastel", MenuPastel},
        {"menuChrome", MenuChrome},
        {"breadShelf", BreadShelf},
        {"wallArt", WallArt},
        {"sideTable", SideTable},
        {"rug", Rug},
        {"plantTable", PlantTable},
        {"stove", Stove},
        {"frier", Frier},
        {"burner", Burner},
        {"shelf", Shelf},
        {"tray", Tray},
        {"counterSpace", CounterSpace},
        {"cooker", Cooker},
        {"machine", Machine},
        {"coffeemachine", CoffeeMachine},
        {"cokemachine", CokeMachine},
        {"icecreammachine", IcecreamMachine},
        {"orangejuicer", OrangeJuicer},
        {"pomegranatejuicer", PomegranateJuicer},
        {"strawberryblender", StrawberryBlender},
        {"lid", Lid},
        {"cupLid", CupLid},
        {"darkSmoke", DarkSmoke},
        {"glassFill", GlassFill},
        {"pour", Pour},
        {"cakeSlices1", [](SvgWriter& s) { Cake(s, 1); }},
        {"cakeSlices2", [](SvgWriter& s) { Cake(s, 2); }},
        {"cakeSlices3", [](SvgWriter& s) { Cake(s, 3); }},
        {"cakeSlices4", [](SvgWriter& s) { Cake(s, 4); }},
        {"cakeSlices5", [](SvgWriter& s) { Cake(s, 5); }},
        {"cakeSlices6", [](SvgWriter& s) { Cake(s, 6); }},
        {"panel", Panel},
        {"panelDark", PanelDark},
        {"hud", Hud},
        {"bubble", Bubble},
        {"tip", Tip},
        // White and grey, so the image colour (kButton, kButtonGreen...) is the button's colour.
        {"button",
         [](SvgWriter& s) {
             Button(s, kWhite, {0.72f, 0.72f, 0.72f, 1});
         }},
        {"buttonGreen", [](SvgWriter& s) { ButtonOf(s, palette::kButtonGreen); }},
        {"buttonBlue", [](SvgWriter& s) { ButtonOf(s, palette::kButtonBlue); }},
        {"buttonRed", [](SvgWriter& s) { ButtonOf(s, palette::kButtonRed); }},
        {"buttonGrey", [](SvgWriter& s) { ButtonOf(s, palette::kButtonGrey); }},
        {"bar", Bar},
        {"barFill", Bar},
        {"barPatience", Bar},
        {"barCooking",
         [](SvgWriter& s) { s.Rect(0, 0, s.w(), s.h(), std::min(s.w(), s.h()) / 2, palette::kCooking); }},
        {"barBurning",
         [](SvgWriter& s) { s.Rect(0, 0, s.w(), s.h(), std::min(s.w(), s.h()) / 2, palette::kBurning); }},
        {"barBack", BarBack},
        {"barBackBurning",
         [](SvgWriter& s) {
             s.Rect(0, 0, s.w(), s.h(), std::min(s.w(), s.h()) / 2, {0.35f, 0.06f, 0.04f, 0.7f});
         }},
        {"barFrame", BarFrame},
        {"hudBar", HudBar},
        {"rect", Rect},
        {"rounded", Rounded},
        {"circle", Circle},
        {"ring", Ring},
        {"shade", Shade},
        {"arch", Arch},
        {"glow", GlowShape},
        {"shadow", Shadow},
        {"smoke", Smoke},
        {"friedEgg", FriedEgg},
        {"torso", Torso},
        {"limb", Limb},
        {"leg", Leg},
        {"hair", Hair},
        {"hairLong", HairLong},
        {"chefHat", ChefHat},
        {"cap", Cap},
        {"apron", Apron},
        {"bowtie", Bowtie},
    };
    return shapes;
}

// Compares the exact spelling, case included, and gives null for an unknown name, which the
// callers use to try the next source.
const ShapeEntry* FindShape(std::string_view name) {
    for (auto& e : Shapes())
        if (e.name == name) return &e;
    return nullptr;
}

// "stoveL3" is the stove at upgrade level 3: the name without the level, and the level (0 for none).
std::string_view SplitLevel(std::string_view name, int& level) {
    level = 0;
    std::size_t digits = 0;
    // Counts the digits at the end. The cast is needed because isdigit is undefined for negative
    // values, which a plain char can hold.
    while (digits < name.size() && std::isdigit(static_cast<unsigned char>(name[name.size() - 1 - digits])))
        ++digits;
    // The name stays whole unless one to three digits follow an L with something before it:
    // "stoveL12" gives "stove" and 12, while "L3" and "cakeSlices3" come back unchanged with level
    // 0. Three digits keep the sum below far from overflow. The length test must precede the look
    // at the letter, or a name made of digits would be read before its start.
    if (digits == 0 || digits > 3 || digits + 1 >= name.size() || name[name.size() - 1 - digits] != 'L')
        return name;
    for (char c : name.substr(name.size() - digits)) level = level * 10 + (c - '0');
    return name.substr(0, name.size() - digits - 1);
}

// An upgraded piece wears its level: a gold dot for every level past the first, in the top corner.
void LevelMarks(SvgWriter& s, int level) {
    const float m = std::min(s.w(), s.h());
    // The dots follow the size of the piece but stay between 3 and 9 units in radius.
    const float r = std::clamp(m * 0.07f, 3.0f, 9.0f);
    const Color gold{0.98f, 0.80f, 0.20f, 1};
    // Level 3 gets two dots, and from level 6 on it stays at five. They run from the right corner
    // to the left in steps of 2.4 radii; a dot with its dark rim is 2.3 wide, so neighbours do not
    // touch.
    for (int i = 0; i < std::min(level - 1, 5); ++i) {
        const float x = s.w() - r * 1.6f - static_cast<float>(i) * r * 2.4f, y = r * 1.6f;
        s.Ellipse(x, y, r * 1.15f, r * 1.15f, Darker(gold, 0.6f));
        s.Ellipse(x, y, r, r, gold);
    }
}

}  // namespace

std::optional<std::string> ShapeArt::Svg(std::string_view name, engine::Vec2 size) {
    int level = 0;
    const ShapeEntry* e = FindShape(name);
    // The whole name goes first, so an entry that itself ended in L and digits would win over a
    // level. The level may be set even when this second search fails, but it is used for shapes of
    // the table alone.
    if (!e) e = FindShape(SplitLevel(name, level));
    if (!e && FoodArt::Has(name)) return FoodArt::Svg(name, size);
    // Food and decor get the full name with any level still on it. The decor's answer is final, so
    // a name it does not know either comes back as its empty result.
    if (!e) return DecorArt::Svg(name, size);
    // Each side is raised to at least 1, so a picture without a size still yields a valid
    // document.
    SvgWriter s(std::max(size.x, 1.0f), std::max(size.y, 1.0f));
    e->draw(s);
    // The marks go on after the drawing so that nothing covers them. Level 1 and a name without a
    // level look the same.
    if (level > 1) LevelMarks(s, level);
    return s.Finish();
}

bool ShapeArt::Has(std::string_view name) {
    // The level is needed for the call alone and its value is dropped. The checks accept what Svg
    // can draw; a source added to one of the two has to be added to the other.
    int level = 0;
    return FindShape(name) != nullptr || FindShape(SplitLevel(name, level)) != nullptr ||
           FoodArt::Has(name) || DecorArt::Has(name);
}

std::vector<std::string_view> ShapeArt::Names() {
    // Lists the table's names first, then food, then decor, without removing duplicates. Names
    // with a level are not listed, although Has accepts "stoveL3" because "stove" is in the table.
    std::vector<std::string_view> out;
    for (auto& e : Shapes()) out.push_back(e.name);
    for (auto name : FoodArt::Names()) out.push_back(name);
    for (auto name : DecorArt::Names()) out.push_back(name);
    return out;
}

}  // namespace game
