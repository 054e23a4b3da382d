/*
 * Wraps SDL texture creation and destruction so that one process-wide table knows the byte size
 * and serial of each live texture made here. Both creators pass their result through Note, which
 * books it, and Destroy takes the entry out before freeing the texture.
 */
#include "backend/sdl/TextureLedger.h"

#include <SDL.h>

#include <unordered_map>

namespace engine {
namespace {

struct Entry {
    std::size_t bytes = 0;
    std::uint64_t serial = 0;
};
struct Books {
    std::unordered_map<const SDL_Texture*, Entry> live;
    std::size_t total = 0;
    std::uint64_t lastSerial = 0;
};
Books& books() {
    // Allocated once and never deleted, so the table still exists for textures destroyed during
    // static destruction.
    static auto* b = new Books();
    return *b;
}

SDL_Texture* Note(SDL_Texture* t) {
    if (!t) return t;
    int w = 0, h = 0;
    Uint32 format = 0;
    SDL_QueryTexture(t, &format, nullptr, &w, &h);
    const int perPixel = SDL_BYTESPERPIXEL(format);  // 0 for packed formats such as YUV
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) *
                              static_cast<std::size_t>(perPixel > 0 ? perPixel : 4);
    // A 100 by 50 texture at 4 bytes per pixel is booked as 20000; Destroy subtracts this stored
    // figure, so the total stays balanced. The serial is incremented first, which leaves 0 free
    // for unknown textures.
    books().live[t] = {bytes, ++books().lastSerial};
    books().total += bytes;
    return t;
}

}  // namespace

SDL_Texture* TextureLedger::Create(SDL_Renderer* renderer, unsigned format, int access, int w, int h) {
    return Note(SDL_CreateTexture(renderer, format, access, w, h));
}

SDL_Texture* TextureLedger::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    return Note(SDL_CreateTextureFromSurface(renderer, surface));
}

void TextureLedger::Destroy(SDL_Texture* texture) {
    if (!texture) return;
    if (auto it = books().live.find(texture); it != books().live.end()) {
        books().total -= it->second.bytes;
        books().live.erase(it);
    }
    SDL_DestroyTexture(texture);
}

std::size_t TextureLedger::liveBytes() { return books().total; }

std::size_t TextureLedger::liveTextures() { return books().live.size(); }

std::uint64_t TextureLedger::Serial(const SDL_Texture* texture) {
    const auto it = books().live.find(texture);
    return it == books().live.end() ? 0 : it->second.serial;
}

}  // namespace engine
