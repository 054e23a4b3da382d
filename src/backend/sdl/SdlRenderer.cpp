#include "backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Artwork.h"
#include "engine/DrawOrder.h"
#include "engine/Node.h"
#include "engine/Skeleton.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr Color kPlaceholder{0.95f, 0.20f, 0.75f, 0.75f};

Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * kPi / 180;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Uint8 Byte(float v) { return Color::Byte(v); }

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

constexpr std::string_view kIcon = "icon:";
constexpr std::string_view kShape = "shape:";
constexpr std::string_view kRect = "shape:rect";

// Only the alpha of a tint: its colours are multiplied into the picture when it is made.
Color AlphaOf(Color tint) { return {1, 1, 1, tint.a}; }

// The box an image or figure is drawn in: the node's size, or the picture's own when the node has none.
Vec2 BoxOf(const Node* node, const Sprite* sprite, Vec2 fallback) {
    if (node->size.x > 0 && node->size.y > 0) return node->size;
    if (sprite && sprite->nativeSize.x > 0 && sprite->nativeSize.y > 0) return sprite->nativeSize;
    return fallback;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::string& assetsDir)
    : renderer_(renderer), pictures_(renderer, assetsDir + "/svg"), texts_(renderer, assetsDir + "/fonts") {}

SdlRenderer::~SdlRenderer() = default;

int SdlRenderer::Pixels(float canvasUnits) const {
    return std::max(1, static_cast<int>(std::lround(std::fabs(canvasUnits) * letterbox_.scale())));
}

SdlRenderer::Frame SdlRenderer::FrameOf(const Node* node) {
    const Vec3 p = node->position();
    const Vec3 s = node->lossyScale();
    return {{p.x, p.y}, {s.x, s.y}, node->rotation()};
}

SdlRenderer::Quad SdlRenderer::Place(const Frame& f, Vec2 centre, Vec2 size, float angle) {
    Quad q;
    const Vec2 scaled{centre.x * f.scale.x, centre.y * f.scale.y};
    q.centre = f.position + Rotate(scaled, f.rotation);
    q.size = {std::fabs(size.x * f.scale.x), std::fabs(size.y * f.scale.y)};
    q.flipH = f.scale.x < 0;
    q.flipV = f.scale.y < 0;
    const bool mirrored = q.flipH != q.flipV;
    q.angle = f.rotation + (mirrored ? -angle : angle);
    return q;
}

// --- frame ---

void SdlRenderer::Draw(const std::vector<Scene*>& scenes) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    letterbox_.Resize(w, h);
    stats_ = RenderStats{};
    pictures_.BeginFrame();
    texts_.BeginFrame();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Byte(kLetterboxColor.r), Byte(kLetterboxColor.g),
                           Byte(kLetterboxColor.b), 255);
    SDL_RenderClear(renderer_);
    clipOwner_ = nullptr;
    ApplyClip(nullptr);
    DrawOrder::Visit(scenes, [this](Node* n) { DrawNode(n); });
    SDL_RenderSetClipRect(renderer_, nullptr);
    pictures_.EndFrame();
    texts_.EndFrame();
}

void SdlRenderer::Prepare(std::string_view name) {
    if (StartsWith(name, kIcon)) {
        pictures_.HasIcon(name.substr(kIcon.size()));
    } else if (const Artwork* art = Artwork::Current()) {
        std::vector<PicturePart> parts;
        if (art->Compose(name, {96, 96}, Color::White(), parts) == Artwork::Composed::Parts)
            for (const PicturePart& part : parts)
                if (StartsWith(part.picture, kIcon))
                    pictures_.HasIcon(std::string_view(part.picture).substr(kIcon.size()));
    }
}

void SdlRenderer::ApplyClip(Node* node) {
    Node* owner = nullptr;
    for (Node* n = node ? node->parent() : nullptr; n; n = n->parent())
        if (auto* scroll = n->GetComponent<ScrollRect>(); scroll && scroll->enabled()) {
            owner = n;
            break;
        }
    if (node && owner == clipOwner_) return;
    clipOwner_ = owner;
    SDL_Rect clip;
    letterbox_.CanvasRect(clip.x, clip.y, clip.w, clip.h);
    if (owner) {
        // A scroll view shows its content only inside its own rectangle.
        const Frame f = FrameOf(owner);
        const Vec2 half{std::fabs(owner->size.x * f.scale.x) / 2, std::fabs(owner->size.y * f.scale.y) / 2};
        const Vec2 a = letterbox_.ToPixels({f.position.x - half.x, f.position.y + half.y});
        const Vec2 b = letterbox_.ToPixels({f.position.x + half.x, f.position.y - half.y});
        SDL_Rect view{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                      static_cast<int>(std::ceil(b.x - a.x)), static_cast<int>(std::ceil(b.y - a.y))};
        SDL_Rect both;
        if (!SDL_IntersectRect(&clip, &view, &both)) both = {clip.x, clip.y, 0, 0};
        clip = both;
    }
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderer::DrawNode(Node* node) {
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

// --- images ---

void SdlRenderer::DrawImage(Node* node, Image* image) {
    const Color tint = image->color;
    if (tint.a <= 0) return;  // a clear image is only a tap area
    const Frame frame = FrameOf(node);
    const Vec2 box = BoxOf(node, &image->sprite, {0, 0});
    if (box.x <= 0 || box.y <= 0) return;
    ++stats_.images;
    const std::string& name = image->sprite.name;
    if (image->type == Image::Type::Filled && image->fillAmount <= 0) return;
    if (name.empty()) {
        // No picture: a plain rectangle of the image's colour.
        if (image->type == Image::Type::Filled && image->fillMethod != Image::FillMethod::Radial360) {
            const float f = std::clamp(image->fillAmount, 0.0f, 1.0f);
            const bool horizontal = image->fillMethod == Image::FillMethod::Horizontal;
            const Vec2 size = horizontal ? Vec2{box.x * f, box.y} : Vec2{box.x, box.y * f};
            const Vec2 centre = horizontal ? Vec2{(size.x - box.x) / 2, 0} : Vec2{0, (size.y - box.y) / 2};
            FillQuad(Place(frame, centre, size), tint);
        } else {
            FillQuad(Place(frame, {0, 0}, box), tint);
        }
        return;
    }
    if (DrawComposed(frame, box, name, tint)) return;
    if (image->type == Image::Type::Filled && image->fillAmount < 1) {
        DrawFilled(node, image, frame, box);
        return;
    }
    const bool keepAspect = image->preserveAspect || StartsWith(name, kIcon);
    if (!DrawPicture(name, frame, {0, 0}, box, 0, tint, keepAspect)) Missing(frame, box, name);
}

bool SdlRenderer::DrawPicture(std::string_view name, const Frame& frame, Vec2 centre, Vec2 size, float angle,
                              Color tint, bool keepAspect) {
    const Quad quad = Place(frame, centre, size, angle);
    if (name == kRect && Upright(quad)) {
        FillQuad(quad, tint);  // a plain rectangle is a fill, far cheaper than a picture of one
        return true;
    }
    const int pw = Pixels(quad.size.x), ph = Pixels(quad.size.y);
    const PictureCache::Picture* picture = Find(name, size, pw, ph, tint);
    if (!picture) return false;
    Quad q = quad;
    if (keepAspect && picture->w > 0 && picture->h > 0) {
        // Fit the picture's own shape inside the box.
        const float aspect = static_cast<float>(picture->w) / static_cast<float>(picture->h);
        if (q.size.x / q.size.y > aspect)
            q.size.x = q.size.y * aspect;
        else
            q.size.y = q.size.x / aspect;
    }
    Blit(*picture, q, AlphaOf(tint));
    return true;
}

const PictureCache::Picture* SdlRenderer::Find(std::string_view name, Vec2 size, int pw, int ph, Color tint) {
    if (StartsWith(name, kIcon)) return pictures_.Icon(name.substr(kIcon.size()), pw, ph, tint);
    if (StartsWith(name, kShape)) return pictures_.Shape(name.substr(kShape.size()), size, pw, ph, tint);
    return nullptr;
}

bool SdlRenderer::DrawComposed(const Frame& frame, Vec2 box, const std::string& name, Color tint) {
    const Artwork* art = Artwork::Current();
    if (!art) return false;
    std::vector<PicturePart> parts;
    switch (art->Compose(name, box, tint, parts)) {
        case Artwork::Composed::NotComposite:
            return false;
        case Artwork::Composed::Unknown:
            Missing(frame, box, name);
            return true;
        case Artwork::Composed::Parts:
            break;
    }
    for (const PicturePart& p : parts)
        if (!DrawPicture(p.picture, frame, p.centre, p.size, p.angle, p.tint, p.keepAspect)) {
            Missing(frame, box, name);
            break;
        }
    return true;
}

void SdlRenderer::DrawFilled(Node* node, Image* image, const Frame& frame, Vec2 box) {
    (void)node;
    const std::string& name = image->sprite.name;
    const Quad whole = Place(frame, {0, 0}, box);
    const int pw = Pixels(whole.size.x), ph = Pixels(whole.size.y);
    const PictureCache::Picture* picture = Find(name, box, pw, ph, image->color);
    if (!picture) return Missing(frame, box, name);
    const float f = std::clamp(image->fillAmount, 0.0f, 1.0f);
    const Color tint = AlphaOf(image->color);  // the colours are in the picture
    switch (image->fillMethod) {
        case Image::FillMethod::Horizontal: {  // from the left edge
            const Vec2 size{box.x * f, box.y};
            SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(picture->w * f))), picture->h};
            Blit(*picture, Place(frame, {(size.x - box.x) / 2, 0}, size), tint, &src);
            break;
        }
        case Image::FillMethod::Vertical: {  // from the bottom edge
            const Vec2 size{box.x, box.y * f};
            const int h = std::max(1, static_cast<int>(std::lround(picture->h * f)));
            SDL_Rect src{0, picture->h - h, picture->w, h};
            Blit(*picture, Place(frame, {0, (size.y - box.y) / 2}, size), tint, &src);
            break;
        }
        case Image::FillMethod::Radial360:
            RadialFill(*picture, frame, box, f, tint);
            break;
    }
}

void SdlRenderer::Missing(const Frame& frame, Vec2 box, const std::string& name) {
    ++stats_.missingPictures;
    if (std::find(stats_.missingNames.begin(), stats_.missingNames.end(), name) == stats_.missingNames.end())
        stats_.missingNames.push_back(name);
    FillQuad(Place(frame, {0, 0}, box), kPlaceholder);
}

// --- texts ---

void SdlRenderer::DrawText(Node* node, Text* text) {
    if (text->text.empty() || text->color.a <= 0) return;
    ++stats_.texts;
    const Frame frame = FrameOf(node);
    const float sx = std::fabs(frame.scale.x), sy = std::fabs(frame.scale.y);
    if (sx <= 0 || sy <= 0) return;
    const float k = letterbox_.scale();
    const int boxW = node->size.x > 0 ? static_cast<int>(std::floor(node->size.x * sx * k)) : 0;
    const int boxH = node->size.y > 0 ? static_cast<int>(std::floor(node->size.y * sy * k)) : 0;
    const int px = std::max(1, static_cast<int>(std::lround(text->fontSize * sy * k)));
    const auto align = text->alignment == Text::Align::Left    ? TextCache::Align::Left
                       : text->alignment == Text::Align::Right ? TextCache::Align::Right
                                                               : TextCache::Align::Center;
    const TextCache::Block* block = texts_.Get(text->Shown(), px, boxW, boxH, text->bold, align, text->color);
    if (!block) return;
    if (!block->fits) {
        ++stats_.overflowingTexts;
        stats_.overflowing.push_back(node->Path());
    }
    // The block's size in the node's own units; left and right alignment hold it to the box's side.
    const Vec2 size{static_cast<float>(block->w) / (k * sx), static_cast<float>(block->h) / (k * sy)};
    float x = 0;
    if (boxW > 0 && text->alignment == Text::Align::Left) x = (size.x - node->size.x) / 2;
    if (boxW > 0 && text->alignment == Text::Align::Right) x = (node->size.x - size.x) / 2;
    BlitTexture(block->texture, block->w, block->h, false, Place(frame, {x, 0}, size), AlphaOf(text->color),
                nullptr);
}

// --- figures ---

void SdlRenderer::DrawFigure(Node* node, Skeleton* skeleton, Image* image) {
    if (image && (!image->enabled() || image->color.a <= 0)) return;  // its picture is hidden: so is it
    const Artwork* art = Artwork::Current();
    ++stats_.figures;
    const Frame frame = FrameOf(node);
    const Vec2 box = BoxOf(node, image ? &image->sprite : nullptr, art ? art->FigureSize() : Vec2{150, 280});
    if (!art) return Missing(frame, box, "figure");
    FigureState state;
    state.skin = skeleton->skin();
    state.picture = image ? image->sprite.name : std::string();
    state.clip = skeleton->currentClip();
    state.loop = skeleton->loop();
    state.elapsed = std::max(0.0, (Time::time - skeleton->clipStartTime()) * skeleton->speed());
    std::vector<PicturePart> parts;
    art->Figure(state, box, parts);
    for (const PicturePart& p : parts)
        if (!DrawPicture(p.picture, frame, p.centre, p.size, p.angle, p.tint, p.keepAspect) && !p.optional)
            Missing(frame, p.size, p.picture);
}

// --- drawing primitives ---

void SdlRenderer::Blit(const PictureCache::Picture& picture, const Quad& quad, Color tint,
                       const SDL_Rect* source) {
    BlitTexture(picture.texture, picture.w, picture.h, picture.opaque, quad, tint, source);
}

void SdlRenderer::BlitTexture(SDL_Texture* texture, int w, int h, bool opaque, const Quad& quad, Color tint,
                              const SDL_Rect* source) {
    if (!texture || tint.a <= 0) return;
    const float k = letterbox_.scale();
    const Vec2 c = letterbox_.ToPixels(quad.centre);
    const float pw = quad.size.x * k, ph = quad.size.y * k;
    SDL_SetTextureColorMod(texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(texture, Byte(tint.a));
    SDL_SetTextureBlendMode(texture, opaque && tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const int flip = (quad.flipH ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipV ? SDL_FLIP_VERTICAL : 0);
    const float angle = std::fmod(-quad.angle, 360.0f);
    const int sw = source ? source->w : w, sh = source ? source->h : h;
    if (std::fabs(angle) < 0.01f && flip == 0 && std::fabs(pw - static_cast<float>(sw)) < 1.0f &&
        std::fabs(ph - static_cast<float>(sh)) < 1.0f) {
        // Drawn at the size it was made: whole pixels, no scaling, as sharp as it gets.
        SDL_Rect dst{static_cast<int>(std::lround(c.x - static_cast<float>(sw) / 2)),
                     static_cast<int>(std::lround(c.y - static_cast<float>(sh) / 2)), sw, sh};
        SDL_RenderCopy(renderer_, texture, source, &dst);
        return;
    }
    SDL_FRect dst{c.x - pw / 2, c.y - ph / 2, pw, ph};
    if (std::fabs(angle) < 0.01f && flip == 0)
        SDL_RenderCopyF(renderer_, texture, source, &dst);
    else
        SDL_RenderCopyExF(renderer_, texture, source, &dst, static_cast<double>(angle), nullptr,
                          static_cast<SDL_RendererFlip>(flip));
}

bool SdlRenderer::Upright(const Quad& quad) { return std::fabs(std::remainder(quad.angle, 360.0f)) < 0.01f; }

void SdlRenderer::FillQuad(const Quad& quad, Color color) {
    if (color.a <= 0) return;
    const SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (Upright(quad)) {
        const float k = letterbox_.scale();
        const Vec2 centre = letterbox_.ToPixels(quad.centre);
        const SDL_FRect rect{centre.x - quad.size.x * k / 2, centre.y - quad.size.y * k / 2, quad.size.x * k,
                             quad.size.y * k};
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    SDL_Vertex v[4];
    const Vec2 corners[4] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p =
            quad.centre + Rotate({corners[i].x * quad.size.x, corners[i].y * quad.size.y}, quad.angle);
        const Vec2 px = letterbox_.ToPixels(p);
        v[i] = SDL_Vertex{{px.x, px.y}, c, {0, 0}};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlRenderer::RadialFill(const PictureCache::Picture& picture, const Frame& frame, Vec2 box, float amount,
                             Color tint) {
    // A fan from the centre, starting at the top and going clockwise, cut to the box's edges.
    const float end = amount * 2 * kPi;
    const float hw = box.x / 2, hh = box.y / 2;
    std::vector<float> angles;
    const int steps = 48;
    for (int i = 0; i <= steps; ++i) angles.push_back(end * static_cast<float>(i) / steps);
    const float corner = std::atan2(hw, hh);
    for (float a : {corner, kPi - corner, kPi + corner, 2 * kPi - corner})
        if (a < end) angles.push_back(a);
    std::sort(angles.begin(), angles.end());
    const SDL_Color c{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
    std::vector<SDL_Vertex> v;
    auto vertex = [&](Vec2 local) {
        const Quad q = Place(frame, local, {0, 0});
        const Vec2 px = letterbox_.ToPixels(q.centre);
        // SDL refuses coordinates even a rounding error outside 0..1.
        const float u = std::clamp((local.x + hw) / box.x, 0.0f, 1.0f);
        const float t = std::clamp((hh - local.y) / box.y, 0.0f, 1.0f);
        v.push_back(SDL_Vertex{{px.x, px.y}, c, {u, t}});
    };
    vertex({0, 0});
    for (float a : angles) {
        const Vec2 d{std::sin(a), std::cos(a)};
        const float reach = std::min(std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e9f,
                                     std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e9f);
        vertex(d * reach);
    }
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    SDL_SetTextureColorMod(picture.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture.texture, 255);
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, picture.texture, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace engine
