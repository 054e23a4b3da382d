#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

// One call the renderer hands to SDL, written down first so a frame that comes out the same as the
// last one is not drawn again. Plain values only: two calls are equal when every field is.
struct DrawCall {
    enum class Kind : std::uint8_t { Clip, Copy, Fill, Geometry };
    Kind kind = Kind::Copy;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_Texture* texture = nullptr;       // Copy and Geometry (nullptr: coloured triangles)
    std::uint64_t serial = 0;             // the texture's TextureLedger::Serial: calls compare by it
    SDL_Color color{255, 255, 255, 255};  // the texture's colour and alpha modulation, or the fill
    SDL_Rect source{0, 0, 0, 0};          // Copy: empty for the whole texture; Clip: the clip rectangle
    SDL_FRect dest{0, 0, 0, 0};           // Copy, Fill
    float angle = 0;                      // Copy: degrees clockwise about the centre
    int flip = SDL_FLIP_NONE;
    bool whole = false;  // Copy: integer rectangles, drawn at the texture's own size
    std::uint32_t firstVertex = 0, vertices = 0, firstIndex = 0, indices = 0;  // Geometry
    bool still = false;  // drawn for a node of a static layer (engine::Node::SetStaticLayer)

    bool operator==(const DrawCall& o) const;
    void Name(SDL_Texture* t);  // sets the texture and its serial
};

// A frame's calls in order, with the triangles they refer to.
struct DrawList {
    int width = 0, height = 0;  // of the output
    SDL_Color background{0, 0, 0, 255};
    std::vector<DrawCall> calls;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    void Clear(int w, int h, SDL_Color clear);
    // Same output size, background and calls (triangles compared by what they hold, not where).
    bool operator==(const DrawList& o) const;
    bool SameCall(std::size_t i, const DrawList& o, std::size_t j) const;
    // How many calls from the start the two lists share.
    std::size_t CommonPrefix(const DrawList& o) const;
    // Whether calls [from, end) equal the other's from `otherFrom` on, to both ends.
    bool SameTail(std::size_t from, const DrawList& o, std::size_t otherFrom) const;
    // Pixels the calls [0, count) cover, overlaps counted again.
    double Area(std::size_t count) const;
    void PlayCall(SDL_Renderer* renderer, std::size_t i) const;
    // Runs calls [from, to) on the renderer; from 0, on a cleared output, else under the clip that
    // the calls before `from` left set.
    void Play(SDL_Renderer* renderer, std::size_t from = 0, std::size_t to = SIZE_MAX) const;
    // Runs the clip changes and the calls whose mark is `want`, on the output as it stands.
    void PlayMarked(SDL_Renderer* renderer, const std::vector<char>& marks, char want) const;
    // The pixels a call may touch, a pixel wider all round; empty for a clip change.
    SDL_FRect Bounds(std::size_t i) const;
};

}  // namespace engine
