/*
 * Turns the scenes into a flat list of canvas calls and replays that list through the page script
 * only when it differs from the last one played or a picture has finished decoding. Each visited
 * node first settles the clip, then adds its figure or image, then its text. Geometry is worked
 * out in node units and becomes pixels through the letterbox when a call is recorded. Picture and
 * text lookups reach the page while the list is being built, so an unchanged frame saves only the
 * drawing itself.
 */
#include "backend/web/CanvasRenderer.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/Artwork.h"
#include "engine/DrawOrder.h"
#include "engine/Node.h"
#include "engine/Skeleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The page script's side of the drawing (page/sizzlora-page.js keeps Module.szCanvas).
// clang-format off
EM_JS(int, sz_picture, (const char* key, const char* file, const char* svg, int r, int g, int b), {
    return Module.szCanvas.picture(UTF8ToString(key), file ? UTF8ToString(file) : null,
                                   svg ? UTF8ToString(svg) : null, r, g, b);
});
EM_JS(int, sz_pictures_changed, (), { return Module.szCanvas.takeChanged(); });
EM_JS(void, sz_begin, (int w, int h, int r, int g, int b), { Module.szCanvas.begin(w, h, r, g, b); });
EM_JS(void, sz_clip, (double x, double y, double w, double h), { Module.szCanvas.clip(x, y, w, h); });
EM_JS(void, sz_fill, (double cx, double cy, double w, double h, double angle, int r, int g, int b, double a), {
    Module.szCanvas.fill(cx, cy, w, h, angle, r, g, b, a);
});
EM_JS(void, sz_blit, (int id, double cx, double cy, double w, double h, double angle, int flip, double alpha,
                      int keepAspect, double amount, int method), {
    Module.szCanvas.blit(id, cx, cy, w, h, angle, flip, alpha, keepAspect, amount, method);
});
// Returns the layout's id and writes the block's width and height in pixels through out. HEAP32 is
// indexed in 4-byte elements, hence the shift: for address 1000 the width goes to element 250 and
// the height to 251.
EM_JS(int, sz_text_layout, (const char* text, int px, int boxW, int boxH, int bold, int align, int r, int g,
                            int b, int* out), {
    var t = Module.szCanvas.layout(UTF8ToString(text), px, boxW, boxH, bold, align, r, g, b);
    HEAP32[out >> 2] = t[1];
    HEAP32[(out >> 2) + 1] = t[2];
    return t[0];
});
EM_JS(void, sz_text_draw, (int id, double cx, double cy, double w, double h, double angle, int flip,
                           double alpha), {
    Module.szCanvas.text(id, cx, cy, w, h, angle, flip, alpha);
});
// clang-format on

namespace engine {
namespace {

constexpr Color kPlaceholder{0.95f, 0.20f, 0.75f, 0.75f};
constexpr Color kLetterboxColor{0.16f, 0.10f, 0.08f, 1};
constexpr std::string_view kIcon = "icon:";
constexpr std::string_view kShape = "shape:";
constexpr std::string_view kRect = "shape:rect";

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
int Byte(float v) { return Color::Byte(v); }

// A size counts only when both sides are positive: a node of 100 by 0 with a native sprite size of
// 64 by 64 gets 64 by 64, not a mix of the two.
Vec2 BoxOf(const Node* node, const Sprite* sprite, Vec2 fallback) {
    if (node->size.x > 0 && node->size.y > 0) return node->size;
    if (sprite && sprite->nativeSize.x > 0 && sprite->nativeSize.y > 0) return sprite->nativeSize;
    return fallback;
}

// Packs both mirrorings into one int: 1 is horizontal, 2 vertical, 3 both.
int Flip(const DrawQuad& q) { return (q.flipH ? 1 : 0) | (q.flipV ? 2 : 0); }

}  // namespace

bool CanvasRenderer::Draw(const std::vector<Scene*>& scenes, int pixelWidth, int pixelHeight) {
    letterbox_.Resize(pixelWidth, pixelHeight);
    missing_ = 0;
    calls_.clear();
    calls_.push_back({Call::Kind::Begin,
                      {pixelWidth, pixelHeight, Byte(kLetterboxColor.r), Byte(kLetterboxColor.g),
                       Byte(kLetterboxColor.b)}});
    // The clip owner left from the previous frame must not carry over. Passing nullptr gets past
    // the early return in ApplyClip, so a clip is recorded before the first node.
    clipOwner_ = nullptr;
    ApplyClip(nullptr);
    DrawOrder::Visit(scenes, [this](Node* n) { DrawNode(n); });
    // A picture that was still decoding drew nothing: the same calls now draw more.
    const bool decoded = sz_pictures_changed() != 0;
    // The first Draw always plays, since shown_ starts empty while calls_ holds at least Begin and
    // a clip.
    if (!decoded && calls_ == shown_) return false;
    for (const Call& c : calls_) Play(c);
    // The list just played becomes the reference for the next frame, and the old one's storage is
    // reused once it is cleared.
    std::swap(calls_, shown_);
    return true;
}

// The slots read here must match the order in which Draw, ApplyClip, Fill, Blit and DrawText write
// them; a change to one side needs the same change on the other. Slots a kind does not use stay
// zero, so they cannot make equal calls compare as different.
void CanvasRenderer::Play(const Call& c) {
    const int* i = c.i;
    const double* d = c.d;
    switch (c.kind) {
        case Call::Kind::Begin:
            return sz_begin(i[0], i[1], i[2], i[3], i[4]);
        case Call::Kind::Clip:
            return sz_clip(d[0], d[1], d[2], d[3]);
        case Call::Kind::Fill:
            return sz_fill(d[0], d[1], d[2], d[3], d[4], i[0], i[1], i[2], d[5]);
        case Call::Kind::Blit:
            return sz_blit(i[0], d[0], d[1], d[2], d[3], d[4], i[1], d[5], i[2], d[6], i[3]);
        case Call::Kind::Text:
            return sz_text_draw(i[0], d[0], d[1], d[2], d[3], d[4], i[1], d[5]);
    }
}

// An icon's key holds no size, so asking with {0, 0} and white yields the same id that a later
// white drawing finds; another tint is a separate picture. A composite is composed at 96 by 96
// merely to learn which icons it uses. Shapes are passed over, as their key depends on the size
// they are drawn at.
void CanvasRenderer::Prepare(std::string_view name) {
    if (StartsWith(name, kIcon)) {
        PictureId(name, {0, 0}, Color::White());
    } else if (const Artwork* art = Artwork::Current()) {
        std::vector<PicturePart> parts;
        if (art->Compose(name, {96, 96}, Color::White(), parts) == Artwork::Composed::Parts)
            for (const PicturePart& part : parts)
                if (StartsWith(part.picture, kIcon)) PictureId(part.picture, {0, 0}, Color::White());
    }
}

void CanvasRenderer::ApplyClip(Node* node) {
    Node* owner = ClipOwnerOf(node);
    // Neighbours in draw order that share a clip owner share one clip call.
    if (node && owner == clipOwner_) return;
    clipOwner_ = owner;
    int x = 0, y = 0, w = 0, h = 0;
    letterbox_.CanvasRect(x, y, w, h);
    double cx0 = x, cy0 = y, cx1 = x + w, cy1 = y + h;
    if (owner) {
        // A scroll view shows its content only inside its own rectangle.
        const Frame f = FrameOf(owner);
        const Vec2 half{std::fabs(owner->size.x * f.scale.x) / 2, std::fabs(owner->size.y * f.scale.y) / 2};
        // Scene y points up and canvas y down, so adding half.y gives the upper edge and a is the
        // top left corner.
        const Vec2 a = letterbox_.ToPixels({f.position.x - half.x, f.position.y + half.y});
        const Vec2 b = letterbox_.ToPixels({f.position.x + half.x, f.position.y - half.y});
        // Rounding outwards keeps partly covered pixels: edges at 10.3 and 50.6 become 10 and 51.
        // The max and min also hold the view inside the canvas area.
        cx0 = std::max<double>(cx0, std::floor(a.x));
        cy0 = std::max<double>(cy0, std::floor(a.y));
        cx1 = std::min<double>(cx1, std::ceil(b.x));
        cy1 = std::min<double>(cy1, std::ceil(b.y));
    }
    // A view wholly outside the canvas area would give a negative size, such as 250 - 300; it
    // becomes an empty clip of 0 instead.
    calls_.push_back({Call::Kind::Clip, {}, {cx0, cy0, std::max(0.0, cx1 - cx0), std::max(0.0, cy1 - cy0)}});
}

// Text is recorded last so that it lies over the node's own picture. A disabled skeleton lets the
// image show again.
void CanvasRenderer::DrawNode(Node* node) {
    ApplyClip(node);
    auto* image = node->GetComponent<Image>();
    auto* skeleton = node->GetComponent<Skeleton>();
    // A figure stands in for the picture of its node: the picture only says who it is.
    if (skeleton && skeleton->enabled())
        DrawFigure(node, skeleton, image);
    else if (image && image->enabled())
        DrawImage(node, image);
    if (auto* text = node->GetComponent<Text>(); text && text->enabled()) DrawText(node, text);
}

void CanvasRenderer::DrawImage(Node* node, Image* image) {
    const Color tint = image->color;
    if (tint.a <= 0) return;  // a clear image is only a tap area
    const Frame frame = FrameOf(node);
    const Vec2 box = BoxOf(node, &image->sprite, {0, 0});
    if (box.x <= 0 || box.y <= 0) return;
    const std::string& name = image->sprite.name;
    const bool filled = image->type == Image::Type::Filled;
    if (filled && image->fillAmount <= 0) return;
    const float amount = filled ? std::clamp(image->fillAmount, 0.0f, 1.0f) : 1.0f;
    if (name.empty()) {  // no picture: a plain rectangle of the image's colour
        Fill(engine::PlainImageQuad(frame, box, *image), tint);
        return;
    }
    // True means the name was a composite and has been dealt with, even if a placeholder was
    // needed; false lets the name go on as a single picture.
    if (DrawComposed(frame, box, name, tint)) return;
    if (filled && amount < 1) {
        const int id = PictureId(name, box, tint);
        if (!id) return Missing(frame, box);
        // Method 0 is Blit's default for a picture drawn whole, so the enum is shifted by one and
        // its value 0 is sent as 1.
        Blit(id, Place(frame, {0, 0}, box), tint.a, false, amount, static_cast<int>(image->fillMethod) + 1);
        return;
    }
    const bool keepAspect = image->preserveAspect || StartsWith(name, kIcon);
    if (!DrawPicture(name, frame, {0, 0}, box, 0, tint, keepAspect)) Missing(frame, box);
}

bool CanvasRenderer::DrawPicture(std::string_view name, const Frame& frame, Vec2 centre, Vec2 size,
                                 float angle, Color tint, bool keepAspect) {
    const Quad quad = Place(frame, centre, size, angle);
    if (name == kRect) {
        Fill(quad, tint);  // a plain rectangle is a fill, far cheaper than a picture of one
        return true;
    }
    const int id = PictureId(name, size, tint);
    if (!id) return false;
    Blit(id, quad, tint.a, keepAspect);
    return true;
}

// A shape is made for its layout size, so the rounded size is part of its key: "shape:rect" at
// 120.4 by 40 in pure red becomes "shape:rect@120x40#16711680". Alpha is left out because it is
// applied at each blit, so a fading picture keeps one id.
int CanvasRenderer::PictureId(std::string_view name, Vec2 layoutSize, Color tint) {
    // Colours are multiplied into the picture (each tint its own bitmap), as in the window game.
    const int r = Byte(tint.r), g = Byte(tint.g), b = Byte(tint.b);
    std::string key(name);
    const bool shape = StartsWith(name, kShape);
    if (shape)
        key +=
            '@' + std::to_string(std::lround(layoutSize.x)) + 'x' + std::to_string(std::lround(layoutSize.y));
    key += '#' + std::to_string(r << 16 | g << 8 | b);
    if (auto it = ids_.find(key); it != ids_.end()) return it->second;
    int id = 0;
    if (StartsWith(name, kIcon)) {
        id = sz_picture(key.c_str(), std::string(name.substr(kIcon.size())).c_str(), nullptr, r, g, b);
    } else if (const Artwork* art = Artwork::Current(); shape && art) {
        if (auto svg = art->ShapeSvg(name.substr(kShape.size()), layoutSize))
            id = sz_picture(key.c_str(), nullptr, svg->c_str(), r, g, b);
    }
    // An id of 0 is remembered too and not asked for again. The artwork must therefore be
    // registered before a shape is first looked up, or that key stays without a picture.
    ids_.emplace(std::move(key), id);
    return id;
}

bool CanvasRenderer::DrawComposed(const Frame& frame, Vec2 box, const std::string& name, Color tint) {
    const ComposedDrawing drawn = engine::DrawComposed(name, box, tint, [&](const PicturePart& p) {
        return DrawPicture(p.picture, frame, p.centre, p.size, p.angle, p.tint, p.keepAspect);
    });
    if (drawn == ComposedDrawing::Missing) Missing(frame, box);
    return drawn != ComposedDrawing::NotComposite;
}

void CanvasRenderer::DrawFigure(Node* node, Skeleton* skeleton, Image* image) {
    if (image && (!image->enabled() || image->color.a <= 0)) return;  // its picture is hidden: so is it
    const Artwork* art = Artwork::Current();
    const Frame frame = FrameOf(node);
    const Vec2 box = BoxOf(node, image ? &image->sprite : nullptr, art ? art->FigureSize() : Vec2{150, 280});
    // Without artwork there are no parts to draw, so the whole box becomes one placeholder, 150 by
    // 280 units if neither node nor sprite gives a size.
    if (!art) return Missing(frame, box);
    engine::DrawFigure(
        *art, *skeleton, image ? image->sprite.name : std::string(), box,
        [&](const PicturePart& p) {
            return DrawPicture(p.picture, frame, p.centre, p.size, p.angle, p.tint, p.keepAspect);
        },
        [&](const PicturePart& p) { Missing(frame, p.size); });
}

// Layout happens in screen pixels, so the glyphs are made at the size shown. With a letterbox
// scale of 1.5 and a node scale of 1, a box 200 units wide is laid out at 300 pixels and a font
// size of 20 at 30. An open side is passed as 0.
void CanvasRenderer::DrawText(Node* node, Text* text) {
    if (text->text.empty() || text->color.a <= 0) return;
    const Frame frame = FrameOf(node);
    const float sx = std::fabs(frame.scale.x), sy = std::fabs(frame.scale.y);
    // Also guards the divisions by sx and sy further down.
    if (sx <= 0 || sy <= 0) return;
    const float k = letterbox_.scale();
    const int boxW = node->size.x > 0 ? static_cast<int>(std::floor(node->size.x * sx * k)) : 0;
    const int boxH = node->size.y > 0 ? static_cast<int>(std::floor(node->size.y * sy * k)) : 0;
    const int px = std::max(1, static_cast<int>(std::lround(text->DrawnSize() * sy * k)));
    const int align = static_cast<int>(text->alignment);
    int block[2] = {0, 0};
    const int id = sz_text_layout(text->Shown().c_str(), px, boxW, boxH, text->bold, align,
                                  Byte(text->color.r), Byte(text->color.g), Byte(text->color.b), block);
    if (!id) return;
    // The block's size in the node's own units; left and right alignment hold it to the box's side.
    const Vec2 size{static_cast<float>(block[0]) / (k * sx), static_cast<float>(block[1]) / (k * sy)};
    float x = 0;
    // Offsets are from the node's centre. A block 100 units wide in a 200 unit box gets x = -50
    // and so spans -100 to 0, starting at the box's left edge.
    if (boxW > 0 && text->alignment == Text::Align::Left) x = (size.x - node->size.x) / 2;
    if (boxW > 0 && text->alignment == Text::Align::Right) x = (node->size.x - size.x) / 2;
    const Quad q = Place(frame, {x, 0}, size);
    const Vec2 c = letterbox_.ToPixels(q.centre);
    calls_.push_back(
        {Call::Kind::Text, {id, Flip(q)}, {c.x, c.y, q.size.x * k, q.size.y * k, -q.angle, text->color.a}});
}

// The count starts again at each Draw and goes up while calls are built, so it is right even for a
// frame that is not replayed.
void CanvasRenderer::Missing(const Frame& frame, Vec2 box) {
    ++missing_;
    Fill(Place(frame, {0, 0}, box), kPlaceholder);
}

void CanvasRenderer::Fill(const Quad& quad, Color color) {
    // An invisible quad leaves no call, so moving it does not cause a redraw.
    if (color.a <= 0) return;
    const float k = letterbox_.scale();
    const Vec2 c = letterbox_.ToPixels(quad.centre);
    calls_.push_back({Call::Kind::Fill,
                      {Byte(color.r), Byte(color.g), Byte(color.b)},
                      {c.x, c.y, quad.size.x * k, quad.size.y * k, -quad.angle, color.a}});
}

void CanvasRenderer::Blit(int picture, const Quad& quad, float alpha, bool keepAspect, float fillAmount,
                          int fillMethod) {
    if (alpha <= 0) return;
    const float k = letterbox_.scale();
    const Vec2 c = letterbox_.ToPixels(quad.centre);
    // The angle on screen is clockwise: the canvas's y points down.
    calls_.push_back({Call::Kind::Blit,
                      {picture, Flip(quad), keepAspect, fillMethod},
                      {c.x, c.y, quad.size.x * k, quad.size.y * k, -quad.angle, alpha, fillAmount}});
}

}  // namespace engine
