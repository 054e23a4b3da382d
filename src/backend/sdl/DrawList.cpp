/*
 * Compares, measures and replays recorded lists of SDL draw calls. Clear starts a list, the
 * comparing methods find how much two lists share from the front or the back, and Play or
 * PlayMarked hands chosen calls to the renderer through PlayCall. PlayCall sets the colour and
 * blend state a call needs just before drawing it, so the clip rectangle is the one state that
 * carries over from call to call. That is why a replay starting midway first looks for the clip in
 * force there.
 */
#include "backend/sdl/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "backend/sdl/TextureLedger.h"

namespace engine {
namespace {

bool Same(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool Same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool Same(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
// Floats are compared exactly, so a vertex moved by a fraction of a pixel counts as changed.
bool Same(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && Same(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

}  // namespace

// A field added to DrawCall must be added here too, or calls differing in it pass as equal. The
// serial is compared beside the pointer because a new texture can get the address of a freed one.
bool DrawCall::operator==(const DrawCall& o) const {
    return kind == o.kind && blend == o.blend && texture == o.texture && serial == o.serial &&
           Same(color, o.color) && Same(source, o.source) && Same(dest, o.dest) && angle == o.angle &&
           flip == o.flip && whole == o.whole && firstVertex == o.firstVertex && vertices == o.vertices &&
           firstIndex == o.firstIndex && indices == o.indices && still == o.still;
}

// Sets both together; assigning the texture alone would leave the serial of the previous one.
void DrawCall::Name(SDL_Texture* t) {
    texture = t;
    serial = TextureLedger::Serial(t);
}

// All three vectors are emptied together because the calls refer to vertices and indices by
// offset. Clearing keeps their capacity, so the next frame can fill them without allocating again.
void DrawList::Clear(int w, int h, SDL_Color clear) {
    width = w;
    height = h;
    background = clear;
    calls.clear();
    vertices.clear();
    indices.clear();
}

// Both positions must be within their lists. Equal triangles match wherever they sit: a call
// starting at vertex 6 here can equal one starting at vertex 0 there.
bool DrawList::SameCall(std::size_t i, const DrawList& o, std::size_t j) const {
    const DrawCall& a = calls[i];
    const DrawCall& b = o.calls[j];
    DrawCall bHere = b;  // where its triangles sit does not matter, only what they are
    bHere.firstVertex = a.firstVertex;
    bHere.firstIndex = a.firstIndex;
    if (!(a == bHere)) return false;
    if (a.kind != DrawCall::Kind::Geometry) return true;
    // The counts matched above, so the other list's ranges are as long as these. Indices count
    // from their call's first vertex, so they compare unchanged even where the offsets differ.
    return std::equal(vertices.begin() + a.firstVertex, vertices.begin() + a.firstVertex + a.vertices,
                      o.vertices.begin() + b.firstVertex,
                      [](const SDL_Vertex& x, const SDL_Vertex& y) { return Same(x, y); }) &&
           std::equal(indices.begin() + a.firstIndex, indices.begin() + a.firstIndex + a.indices,
                      o.indices.begin() + b.firstIndex);
}

bool DrawList::operator==(const DrawList& o) const {
    return width == o.width && height == o.height && Same(background, o.background) && SameTail(0, o, 0);
}

std::size_t DrawList::CommonPrefix(const DrawList& o) const {
    if (width != o.width || height != o.height || !Same(background, o.background)) return 0;
    std::size_t n = 0;
    while (n < calls.size() && n < o.calls.size() && SameCall(n, o, n)) ++n;
    return n;
}

// The range checks come first so the unsigned subtractions cannot wrap. From 7 of 10 calls and
// from 9 of 12 both leave 3, which are compared in pairs; two empty tails are equal.
bool DrawList::SameTail(std::size_t from, const DrawList& o, std::size_t otherFrom) const {
    if (from > calls.size() || otherFrom > o.calls.size() ||
        calls.size() - from != o.calls.size() - otherFrom)
        return false;
    for (std::size_t i = from, j = otherFrom; i < calls.size(); ++i, ++j)
        if (!SameCall(i, o, j)) return false;
    return true;
}

// Adds the full rectangles of copies and fills; geometry adds nothing and clips cut nothing off.
// Two fills of 100 by 50 at the same place give 10000.
double DrawList::Area(std::size_t count) const {
    double area = 0;
    for (std::size_t i = 0; i < count && i < calls.size(); ++i)
        if (calls[i].kind == DrawCall::Kind::Copy || calls[i].kind == DrawCall::Kind::Fill)
            area += static_cast<double>(calls[i].dest.w) * static_cast<double>(calls[i].dest.h);
    return area;
}

// `from` must not exceed the number of calls, as the search for the clip reads backwards from it.
// The default `to` is cut to the end of the list.
void DrawList::Play(SDL_Renderer* renderer, std::size_t from, std::size_t to) const {
    to = std::min(to, calls.size());
    if (from == 0) {
        SDL_RenderSetClipRect(renderer, nullptr);
        // Blending is a state of the renderer and may be left over from an earlier fill.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a);
        SDL_RenderClear(renderer);
    } else {
        SDL_RenderSetClipRect(renderer, nullptr);
        // Tests from - 1 down to 0, so the latest clip before the range wins; with none found the
        // output stays unclipped.
        for (std::size_t i = from; i-- > 0;)
            if (calls[i].kind == DrawCall::Kind::Clip) {
                SDL_RenderSetClipRect(renderer, &calls[i].source);
                break;
            }
    }
    for (std::size_t i = from; i < to; ++i) PlayCall(renderer, i);
    SDL_RenderSetClipRect(renderer, nullptr);
}

// `marks` is indexed like the calls and needs an entry for each one that is not a clip. Clips run
// whatever their mark, so a chosen call is drawn under the clip it was recorded with.
void DrawList::PlayMarked(SDL_Renderer* renderer, const std::vector<char>& marks, char want) const {
    SDL_RenderSetClipRect(renderer, nullptr);
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].kind == DrawCall::Kind::Clip || marks[i] == want) PlayCall(renderer, i);
    SDL_RenderSetClipRect(renderer, nullptr);
}

SDL_FRect DrawList::Bounds(std::size_t i) const {
    const DrawCall& c = calls[i];
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    switch (c.kind) {
        case DrawCall::Kind::Clip:
            return {0, 0, 0, 0};
        case DrawCall::Kind::Fill:
        case DrawCall::Kind::Copy: {
            x0 = c.dest.x, y0 = c.dest.y, x1 = c.dest.x + c.dest.w, y1 = c.dest.y + c.dest.h;
            if (c.kind == DrawCall::Kind::Copy && c.angle != 0) {  // turned about its centre
                const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
                // Half the diagonal reaches the corners at any angle: a 30 by 40 picture gives r =
                // 25, so a box of 50 by 50 about its centre.
                const float r = std::sqrt(c.dest.w * c.dest.w + c.dest.h * c.dest.h) / 2;
                x0 = cx - r, y0 = cy - r, x1 = cx + r, y1 = cy + r;
            }
            break;
        }
        case DrawCall::Kind::Geometry: {
            // The extremes start inverted so the first vertex replaces all four; with no vertices
            // they stay so, hence the empty result below.
            x0 = y0 = 1e30f;
            x1 = y1 = -1e30f;
            for (std::uint32_t v = c.firstVertex; v < c.firstVertex + c.vertices; ++v) {
                x0 = std::min(x0, vertices[v].position.x), y0 = std::min(y0, vertices[v].position.y);
                x1 = std::max(x1, vertices[v].position.x), y1 = std::max(y1, vertices[v].position.y);
            }
            if (c.vertices == 0) return {0, 0, 0, 0};
            break;
        }
    }
    // One pixel is added on each side: x from 10 to 20 becomes a left edge of 9 and a width of 12.
    return {x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2};
}

void DrawList::PlayCall(SDL_Renderer* renderer, std::size_t i) const {
    const DrawCall& c = calls[i];
    switch (c.kind) {
        case DrawCall::Kind::Clip:
            SDL_RenderSetClipRect(renderer, &c.source);
            break;
        case DrawCall::Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer, c.blend);
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(renderer, &c.dest);
            break;
        case DrawCall::Kind::Copy: {
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            SDL_SetTextureBlendMode(c.texture, c.blend);
            // SDL takes a null source as the whole texture.
            const SDL_Rect* source = c.source.w > 0 ? &c.source : nullptr;
            if (c.whole) {
                const SDL_Rect dst{static_cast<int>(c.dest.x), static_cast<int>(c.dest.y),
                                   static_cast<int>(c.dest.w), static_cast<int>(c.dest.h)};
                SDL_RenderCopy(renderer, c.texture, source, &dst);
            } else if (c.angle == 0 && c.flip == SDL_FLIP_NONE) {
                SDL_RenderCopyF(renderer, c.texture, source, &c.dest);
            } else {
                // The null centre makes SDL turn the picture about the middle of `dest`, which is
                // what Bounds assumes.
                SDL_RenderCopyExF(renderer, c.texture, source, &c.dest, static_cast<double>(c.angle), nullptr,
                                  static_cast<SDL_RendererFlip>(c.flip));
            }
            break;
        }
        case DrawCall::Kind::Geometry:
            if (c.texture) {
                // Modulation stays on a texture between draws, so a tint left by an earlier copy
                // would otherwise colour these triangles as well.
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
                SDL_SetTextureBlendMode(c.texture, c.blend);
            } else {
                SDL_SetRenderDrawBlendMode(renderer, c.blend);
            }
            // The vertex pointer is moved to the call's first vertex, so its indices start from 0
            // wherever the triangles sit in the list.
            SDL_RenderGeometry(renderer, c.texture, vertices.data() + c.firstVertex,
                               static_cast<int>(c.vertices), indices.data() + c.firstIndex,
                               static_cast<int>(c.indices));
            break;
    }
}

}  // namespace engine
