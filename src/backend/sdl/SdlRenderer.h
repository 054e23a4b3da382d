#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backend/sdl/DrawList.h"
#include "backend/sdl/PictureCache.h"
#include "backend/sdl/TextCache.h"
#include "engine/Letterbox.h"
#include "engine/Math.h"
#include "engine/Placement.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

class Image;
class Node;
class Scene;
class Skeleton;
class Text;

// What one drawn frame held; tests read it to see that nothing was missing or spilled over.
struct RenderStats {
    int images = 0;
    int texts = 0;
    int figures = 0;
    int missingPictures = 0;                // images drawn as the placeholder: their picture was not found
    int overflowingTexts = 0;               // texts that did not fit their box even at the smallest size
    std::vector<std::string> missingNames;  // each once
    std::vector<std::string> overflowing;   // node paths
};

// Draws the loaded scenes in engine::DrawOrder onto the letterboxed canvas: images by picture name
// ("icon:" files, or what the registered engine::Artwork makes of the others, or none for a plain colour),
// filled images, texts fitted into their boxes, and nodes with a Skeleton as moving figures. Every node's
// world position, scale (a negative x scale mirrors it) and rotation apply.
class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, const std::string& assetsDir);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Builds the frame's draw list and draws it when it differs from the last one drawn (or a redraw
    // was asked for); false when the output already shows this frame.
    bool Draw(const std::vector<Scene*>& scenes);
    // The next Draw draws even an unchanged list (the window lost its pixels, a capture is due).
    void Redraw() { redraw_ = true; }
    // Frees the pictures and texts the last frame did not draw.
    void ReleaseUnused() {
        pictures_.ReleaseUnused();
        texts_.ReleaseUnused();
    }
    // How many calls from the start of the last frame came from the layer, one copy of the screen; 0
    // without one. Whether that layer is the scene frozen under a blocking panel.
    std::size_t layerCalls() const { return layer_.calls; }
    bool layerFrozen() const { return layer_.calls > 0 && layer_.frozen; }
    // A layer is kept where the calls it stands for cover at least this many screens.
    static constexpr double kLayerScreens = 1.5;
    // Under a blocking panel, what changes beneath shows after at most this long.
    static constexpr unsigned kRefreezeMs = 2000;
    // Turned pictures on the software renderer: the angle's step in degrees, the largest side turned
    // ahead, how many frames one not drawn is kept, and their budget.
    static constexpr float kTurnStep = 2;
    static constexpr int kMaxTurned = 512;
    static constexpr unsigned long long kTurnedStaleFrames = 120;
    static constexpr std::size_t kTurnedBudget = 8u << 20;
    // The calls of the last frame built.
    const DrawList& drawList() const { return shown_; }
    // On the software renderer, whose output keeps its pixels, a frame is drawn only inside the
    // rectangles that changed: what the last drawn frame redrew, in output pixels; empty when whole.
    const std::vector<SDL_Rect>& damage() const { return damage_; }
    // Off: every changed frame is drawn whole (benchmarks compare the two).
    void DrawByRegions(bool on) { byRegions_ = on; }
    // A frame whose changes cover more than this share of the output is drawn whole.
    static constexpr double kRegionShare = 0.5;
    // Reads the picture files a name needs ahead of its first drawing (scene loading calls this).
    void Prepare(std::string_view pictureName);
    const RenderStats& stats() const { return stats_; }
    const Letterbox& letterbox() const { return letterbox_; }
    PictureCache& pictures() { return pictures_; }
    TextCache& texts() { return texts_; }
    SDL_Renderer* sdl() const { return renderer_; }

    using Frame = DrawFrame;
    using Quad = DrawQuad;

    static constexpr Color kLetterboxColor{0.16f, 0.10f, 0.08f, 1};

private:
    struct Clip;
    void DrawNode(Node* node);
    void DrawImage(Node* node, Image* image);
    void DrawText(Node* node, Text* text);
    void DrawFigure(Node* node, Skeleton* skeleton, Image* image);
    // A picture the game composes of other pictures; false when the name is not one.
    bool DrawComposed(const Frame& frame, Vec2 box, const std::string& name, Color tint);
    const PictureCache::Picture* Find(std::string_view name, Vec2 size, int pw, int ph, Color tint);
    // One picture by name into a quad; false when it cannot be found.
    bool DrawPicture(std::string_view name, const Frame& frame, Vec2 centre, Vec2 size, float angle,
                     Color tint, bool keepAspect);
    void DrawFilled(Node* node, Image* image, const Frame& frame, Vec2 box);
    void Missing(const Frame& frame, Vec2 box, const std::string& name);
    void Blit(const PictureCache::Picture& picture, const Quad& quad, Color tint,
              const SDL_Rect* source = nullptr);
    void BlitTexture(SDL_Texture* texture, int w, int h, bool opaque, const Quad& quad, Color tint,
                     const SDL_Rect* source);
    void FillQuad(const Quad& quad, Color color);
    static bool Upright(const Quad& quad);  // not turned: drawn as an axis-aligned rectangle
    void RadialFill(const PictureCache::Picture& picture, const Frame& frame, Vec2 box, float amount,
                    Color tint);
    void ApplyClip(Node* node);
    // Pixel size of a canvas size.
    int Pixels(float canvasUnits) const;

    SDL_Renderer* renderer_;
    Letterbox letterbox_;
    PictureCache pictures_;
    TextCache texts_;
    RenderStats stats_;
    // For each call of a list: the clip it is drawn under, and the pixels it may touch.
    struct CallReach {
        std::vector<SDL_Rect> clips, reach;
    };
    // The first calls of the frame drawn once into a texture of the screen's size, and copied in one
    // opaque copy while they stay the same: the room, the street, or the scene under a blocking panel.
    struct Layer {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        DrawList list;    // the frame it was made from; its first `held` calls are in the texture
        CallReach reach;  // of `list`
        std::size_t held = 0;
        std::size_t calls = 0;  // the calls of this frame it stands for; 0: no layer
        bool frozen = false;
        bool still = false;  // made of the marked scenery: `marks` tells which calls of `list`
        std::vector<char> marks;
        unsigned long long made = 0;  // ms
    };
    std::size_t LayerCandidate(bool& frozen) const;
    // The number of this frame's first calls the layer stands for; 0: drawn without one.
    std::size_t UpdateLayer();
    void MakeLayer(std::size_t calls, bool frozen);
    void FreeLayer();
    // Draws the frame over the layer of marked scenery, when it has one worth a copy of the screen.
    bool DrawStill(bool& changed);
    // Draws the frame only where it differs from the one the output shows; false: it must be drawn
    // whole. `from`: the calls before it are in the layer; `still`: drawn over the marked scenery.
    bool DrawChanged(std::size_t from, bool still, bool frozen);
    void FindReach();
    // Adds the pixels reached by the calls of list_ [i, n) and of `before` [j, m) that the other does
    // not have, the two matched in order.
    void AddChanges(std::size_t i, std::size_t n, const DrawList& before, const CallReach& beforeReach,
                    std::size_t j, std::size_t m, std::vector<SDL_Rect>& regions) const;
    // Joins near regions and grows them to hold whole the calls of list_ [first, end) that cannot be
    // cut (`still`: only the unmarked); false when they cover too much of the output to be worth it.
    bool Settle(std::vector<SDL_Rect>& regions, std::size_t first, std::size_t end, bool still) const;
    // Runs the calls of list_ [first, end) that reach `region`, each under its clip cut to the region.
    void PlayRegion(const SDL_Rect& region, std::size_t first, std::size_t end, bool still);
    bool PatchLayer(std::size_t calls);
    Layer layer_;
    std::vector<char> marks_;                             // 1: the call is in the layer of marked scenery
    std::vector<SDL_FRect> above_;                        // what the frame draws outside that layer, so far
    static constexpr std::size_t kStillShown = SIZE_MAX;  // shownFrom_: drawn over that layer
    // Pictures turned once for the software renderer, by picture, pixel size, angle step and mirroring.
    struct TurnKey {
        std::uint64_t serial;
        int w, h, step, flip;
        bool operator==(const TurnKey&) const = default;
    };
    struct TurnHash {
        std::size_t operator()(const TurnKey& k) const {
            return std::hash<std::uint64_t>()(k.serial * 1000003u ^ (static_cast<std::uint64_t>(k.w) << 40) ^
                                              (static_cast<std::uint64_t>(k.h) << 24) ^
                                              (static_cast<std::uint64_t>(k.step) << 4) ^
                                              static_cast<std::uint64_t>(k.flip));
        }
    };
    struct TurnedPicture {
        SDL_Texture* texture;
        int w, h;
        unsigned long long lastUsed;
    };
    bool Turned(const PictureCache::Picture& picture, const Quad& quad, Color tint);
    void EvictTurned();
    std::unordered_map<TurnKey, TurnedPicture, TurnHash> turned_;
    std::size_t turnedBytes_ = 0;
    unsigned long long turnFrame_ = 0;
    bool software_ = false;
    bool layerMade_ = false;
    std::size_t shownFrom_ = 0;  // the call of shown_ that the screen's own drawing began at
    Node* clipOwner_ = nullptr;  // the scroll view whose viewport the drawing is clipped to
    DrawList list_;              // being built
    DrawList shown_;             // the last one built, which the output shows
    bool redraw_ = true;
    std::vector<SDL_Rect> damage_;
    bool byRegions_ = true;
    bool exact_ = false;             // the output shows shown_ as drawing it whole would
    bool shownFrozen_ = false;       // it shows the frozen layer under the calls of shown_ from shownFrom_
    CallReach reach_, shownReach_;   // of list_ and of shown_
    std::vector<SDL_Rect> patched_;  // where this frame brought the frozen layer up to date
};

}  // namespace engine
