#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Letterbox.h"
#include "engine/Math.h"
#include "engine/Placement.h"

namespace engine {

class Image;
class Node;
class Scene;
class Skeleton;
class Text;

// Draws the loaded scenes in engine::DrawOrder onto the page's 2D canvas, as the window game's renderer
// does: pictures by name ("icon:" files of assets/svg, the shapes and composites the registered
// engine::Artwork makes), plain and filled images, the radial fill, figures, texts fitted into their boxes
// with the game's font, and the clip of scroll views. The page script (page/sizzlora-page.js) holds the
// decoded pictures and the text layouts; this side names them by small ids.
class CanvasRenderer {
public:
    // pixelWidth/Height: the canvas's backing store (CSS size times the device pixel ratio). Builds the
    // frame's calls and draws them when they differ from the last ones drawn, or when a picture has
    // finished decoding since; false when the canvas already shows this frame.
    bool Draw(const std::vector<Scene*>& scenes, int pixelWidth, int pixelHeight);
    // Starts decoding the picture files a name needs ahead of its first drawing.
    void Prepare(std::string_view pictureName);
    const Letterbox& letterbox() const { return letterbox_; }
    int missingPictures() const { return missing_; }

    using Frame = DrawFrame;
    using Quad = DrawQuad;

private:
    void DrawNode(Node* node);
    void DrawImage(Node* node, Image* image);
    void DrawText(Node* node, Text* text);
    void DrawFigure(Node* node, Skeleton* skeleton, Image* image);
    bool DrawComposed(const Frame& frame, Vec2 box, const std::string& name, Color tint);
    bool DrawPicture(std::string_view name, const Frame& frame, Vec2 centre, Vec2 size, float angle,
                     Color tint, bool keepAspect);
    // The page's id of a picture in a tint; 0 for a name with no picture.
    int PictureId(std::string_view name, Vec2 layoutSize, Color tint);
    void Missing(const Frame& frame, Vec2 box);
    void Fill(const Quad& quad, Color color);
    void Blit(int picture, const Quad& quad, float alpha, bool keepAspect, float fillAmount = 1,
              int fillMethod = 0);
    void ApplyClip(Node* node);

    // One call to the page's canvas, kept to tell an unchanged frame.
    struct Call {
        enum class Kind { Begin, Clip, Fill, Blit, Text } kind;
        int i[5] = {};
        double d[7] = {};
        bool operator==(const Call&) const = default;
    };
    static void Play(const Call& call);

    Letterbox letterbox_;
    std::vector<Call> calls_, shown_;  // being built; the last drawn
    Node* clipOwner_ = nullptr;
    int missing_ = 0;
    std::unordered_map<std::string, int> ids_;  // picture key -> the page's id (0: none)
};

}  // namespace engine
