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
    SDL_Color color{255, 255, 255, 255};  // the texture's colour and alpha modulation, or the fill
    SDL_Rect source{0, 0, 0, 0};          // Copy: empty for the whole texture; Clip: the clip rectangle
    SDL_FRect dest{0, 0, 0, 0};           // Copy, Fill
    float angle = 0;                      // Copy: degrees clockwise about the centre
    int flip = SDL_FLIP_NONE;
    bool whole = false;  // Copy: integer rectangles, drawn at the texture's own size
    std::uint32_t firstVertex = 0, vertices = 0, firstIndex = 0, indices = 0;  // Geometry

    bool operator==(const DrawCall& o) const;
};

// A frame's calls in order, with the triangles they refer to.
struct DrawList {
    int width = 0, height = 0;  // of the output
    SDL_Color background{0, 0, 0, 255};
    std::vector<DrawCall> calls;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    void Clear(int w, int h, SDL_Color clear);
    bool operator==(const DrawList& o) const;
    // Runs every call on the renderer, from a cleared output.
    void Play(SDL_Renderer* renderer) const;
};

}  // namespace engine
