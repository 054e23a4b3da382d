#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Artwork.h"
#include "engine/Math.h"

namespace engine {

class Image;
class Node;
class Skeleton;

// The world transform a node is drawn with (canvas units).
struct DrawFrame {
    Vec2 position;
    Vec2 scale{1, 1};
    float rotation = 0;  // degrees, counter-clockwise
};

// A rectangle on the canvas: centre, size, rotation and mirroring.
struct DrawQuad {
    Vec2 centre;
    Vec2 size;
    float angle = 0;
    bool flipH = false, flipV = false;
};

// `v` turned by `degrees` counter-clockwise.
Vec2 Rotate(Vec2 v, float degrees);
DrawFrame FrameOf(const Node* node);
// A piece at `centre` with `size` and `angle` in the node's own units, placed on the canvas.
DrawQuad Place(const DrawFrame& frame, Vec2 centre, Vec2 size, float angle = 0);

// Where a picture-less image's colour goes: its whole box, or the part a horizontal or vertical fill
// shows (growing from the left or the bottom); a radial fill of no picture covers the box.
DrawQuad PlainImageQuad(const DrawFrame& frame, Vec2 box, const Image& image);

// The nearest ancestor of `node` with an enabled scroll view, whose rectangle clips it; null if none.
Node* ClipOwnerOf(const Node* node);

enum class ComposedDrawing {
    NotComposite,  // the renderer draws the name itself
    Drawn,
    Missing,  // an unknown composite, or one of its parts could not be drawn
};

// Draws the parts of a picture the registered artwork composes of others, by `drawPart(const
// PicturePart&) -> bool` (false: that part's picture is missing), stopping at the first one missing.
template <typename DrawPart>
ComposedDrawing DrawComposed(std::string_view name, Vec2 box, Color tint, DrawPart&& drawPart) {
    const Artwork* art = Artwork::Current();
    if (!art) return ComposedDrawing::NotComposite;
    std::vector<PicturePart> parts;
    switch (art->Compose(name, box, tint, parts)) {
        case Artwork::Composed::NotComposite:
            return ComposedDrawing::NotComposite;
        case Artwork::Composed::Unknown:
            return ComposedDrawing::Missing;
        case Artwork::Composed::Parts:
            break;
    }
    for (const PicturePart& p : parts)
        if (!drawPart(p)) return ComposedDrawing::Missing;
    return ComposedDrawing::Drawn;
}

// What a figure's artwork is asked for: the skeleton's look and clip at the present game time, with the
// node's own picture (empty if none).
FigureState FigureStateOf(const Skeleton& skeleton, std::string picture);

// Draws the parts the artwork makes of a figure in `box`, by `drawPart(const PicturePart&) -> bool`;
// `missingPart(const PicturePart&)` is called for each part not drawn that the figure cannot do without.
template <typename DrawPart, typename MissingPart>
void DrawFigure(const Artwork& art, const Skeleton& skeleton, std::string picture, Vec2 box,
                DrawPart&& drawPart, MissingPart&& missingPart) {
    std::vector<PicturePart> parts;
    art.Figure(FigureStateOf(skeleton, std::move(picture)), box, parts);
    for (const PicturePart& p : parts)
        if (!drawPart(p) && !p.optional) missingPart(p);
}

}  // namespace engine
