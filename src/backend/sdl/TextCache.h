#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Text drawn with the bundled rounded font, fitted into its box: words wrap onto more lines where
// the box is tall enough, and the size shrinks until the text fits; it never spills out. Glyphs are
// made in the text's colour (a tinted texture blends at half the speed in the software renderer); its
// alpha is left to the drawing. Kept per text, size, box, weight and colour; a size not drawn for two
// frames while another size of the same text is (a panel growing) goes, and the least recently used go
// beyond a count and a memory budget.
class TextCache {
public:
    struct Block {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;   // pixels
        int pixelSize = 0;  // the font size used after fitting
        bool fits = true;   // false: even the smallest size did not fit; the texture is cut to the box
    };

    TextCache(SDL_Renderer* renderer, std::string fontDir);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    bool ok() const { return ok_; }

    enum class Align { Left, Center, Right };  // of the lines within the block
    // boxW/boxH in pixels; 0 leaves that side open. nullptr for empty text or a font failure.
    const Block* Get(const std::string& text, int pixelSize, int boxW, int boxH, bool bold,
                     Align align = Align::Center, Color color = Color::White());

    void BeginFrame() { ++frame_; }
    void EndFrame();
    void Clear();
    // Frees every text the last frame did not draw.
    void ReleaseUnused();
    std::size_t size() const { return blocks_.size(); }
    std::size_t bytes() const { return bytes_; }  // of the texts' textures

    static constexpr int kMinPixelSize = 6;
    static constexpr std::size_t kMaxBlocks = 768;
    static constexpr std::size_t kMaxFonts = 48;
    // Of the 64 MB all textures may hold: pictures 40, texts 8, turned pictures 8, a layer of the screen 8.
    static constexpr std::size_t kByteBudget = 8u << 20;
    static constexpr int kStaleFrames = 2;

private:
    struct Entry {
        Block block;
        std::uint64_t lastUsed = 0;
        std::size_t sameText = 0;  // the length of the key's start that all sizes of the text share
    };
    void Drop(std::unordered_map<std::string, Entry>::iterator it);
    // Frees the sizes of texts that a newer size has replaced.
    void DropReplacedSizes();
    TTF_Font* Font(int pixelSize, bool bold);
    // The lines of `text` at that size, wrapped to `boxW` (0: only at line breaks).
    std::vector<std::string> Layout(TTF_Font* font, const std::string& text, int boxW, int& width,
                                    int& height);
    bool Make(const std::string& text, int pixelSize, int boxW, int boxH, bool bold, Align align,
              std::uint32_t rgb, Block& out);

    SDL_Renderer* renderer_;
    std::string fontDir_;
    bool ok_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> blocks_;
    std::uint64_t frame_ = 1;
    std::uint64_t lastMade_ = 0;  // the frame that last made a text
    std::size_t bytes_ = 0;
};

}  // namespace engine
