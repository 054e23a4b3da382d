#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Textures of the SVG pictures, each rasterized at the pixel size it is drawn, so pictures stay sharp
// at any window size. Kept by name and pixel size; a size not drawn for two frames while another size of
// the same picture is, and the least recently used ones beyond the memory budget, are freed. While a
// picture changes size every frame (a pop-up growing) the nearest size already made stands in, scaled
// (made anew only where it would be stretched past twice its size), and the picture is rasterized at its
// size once that size holds for two frames, within a limited raster time per frame. A tint is multiplied into
// the pixels when the picture is made (each tint its own texture): the software renderer blends a
// colour-modulated texture at half the speed.
class PictureCache {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;      // pixels
        bool opaque = false;   // every pixel fully opaque: drawn without blending
        bool uniform = false;  // every pixel the same colour: drawn as a fill of `colour`
        Color colour;
        std::uint64_t serial = 0;  // never the same for two pictures made, unlike a texture's address
    };
    struct Stats {
        long long rasters = 0;  // SVG rasterizations since creation
        std::size_t textures = 0;
        std::size_t bytes = 0;
        std::size_t svgBytes = 0;  // of the SVG files kept
    };

    PictureCache(SDL_Renderer* renderer, std::string svgDir);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // "icon:<name>": assets/svg/<name>.svg (or <name>-default.svg, the default skin tone of a person)
    // fitted into pw x ph pixels, keeping its aspect, its colours multiplied by the tint's (alpha is
    // left to the drawing). nullptr when there is no such file or it does not rasterize.
    const Picture* Icon(std::string_view name, int pw, int ph, Color tint = Color::White());
    // "shape:<name>" drawn for a box of `layoutSize` units at pw x ph pixels; nullptr for an unknown shape.
    const Picture* Shape(std::string_view name, Vec2 layoutSize, int pw, int ph, Color tint = Color::White());
    bool HasIcon(std::string_view name);

    void BeginFrame();
    void EndFrame();
    void Clear();
    // Frees every picture the last frame did not draw (its scene has gone).
    void ReleaseUnused();
    // Seconds of rasterizing a frame may spend on new sizes of pictures it already has.
    void SetRasterBudget(double seconds) { rasterBudget_ = seconds; }
    const Stats& stats() const { return stats_; }

    static constexpr double kRasterBudgetSeconds = 0.006;
    static constexpr std::size_t kByteBudget = 40u << 20;  // of the 64 MB all textures may hold
    static constexpr int kStaleFrames = 2;
    static constexpr int kMaxPixels = 4096;

private:
    struct Entry {
        Picture picture;
        int requestW = 0, requestH = 0;
        std::uint64_t lastUsed = 0;
        std::size_t bytes = 0;
    };
    struct Asked {  // a size asked for that had no raster of its own yet
        int w = 0, h = 0;
        std::uint64_t frame = 0;
    };
    struct Rgb {
        std::uint8_t r = 255, g = 255, b = 255;
        bool white() const { return r == 255 && g == 255 && b == 255; }
    };
    static Rgb RgbOf(Color tint);
    // The key of a picture's sizes: its name, layout size and tint.
    static std::string Key(std::string_view kind, std::string_view name, Rgb tint);
    const Picture* Find(const std::string& base, const std::string& svg, int pw, int ph, Rgb tint);
    const std::string* SvgFile(std::string_view name);
    bool Rasterize(const std::string& svg, int pw, int ph, Rgb tint, Entry& out);
    void Evict(std::vector<std::unique_ptr<Entry>>& list, std::size_t index);

    SDL_Renderer* renderer_;
    std::string svgDir_;
    // base key -> its sizes; entries stay put until EndFrame, so a Picture pointer lasts the frame
    std::unordered_map<std::string, std::vector<std::unique_ptr<Entry>>> entries_;
    std::unordered_map<std::string, std::unique_ptr<std::string>> files_;  // nullptr: no such file
    std::unordered_map<std::string, std::vector<Asked>> asked_;            // base key -> sizes asked lately
    std::uint64_t frame_ = 1;
    double rasterTime_ = 0;  // spent this frame
    double rasterBudget_ = kRasterBudgetSeconds;
    Stats stats_;
};

}  // namespace engine
