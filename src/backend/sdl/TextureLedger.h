#pragma once
#include <cstddef>
#include <cstdint>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Every texture the window backend makes and frees goes through here, so the bytes of those alive are
// known at any moment (a test holds the game to its texture budget with it).
class TextureLedger {
public:
    static SDL_Texture* Create(SDL_Renderer* renderer, unsigned format, int access, int w, int h);
    static SDL_Texture* FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
    static void Destroy(SDL_Texture* texture);  // nullptr is fine
    static std::size_t liveBytes();
    static std::size_t liveTextures();
    // A number no other texture made in this run has (0 for nullptr or one made elsewhere): a freed
    // texture's address can come back for the next one, its number never does.
    static std::uint64_t Serial(const SDL_Texture* texture);
    // What the game's textures together may hold.
    static constexpr std::size_t kBudgetBytes = 64u << 20;
};

}  // namespace engine
