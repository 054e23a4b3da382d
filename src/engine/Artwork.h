#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"
#include "engine/Math.h"

namespace engine {

// One piece of a picture made of pieces, in the units of the box it is drawn in (origin at the box's
// centre, y up): an "icon:" or "shape:" picture, turned by `angle` degrees and multiplied by `tint`.
struct PicturePart {
    std::string picture;
    Vec2 centre;
    Vec2 size;
    float angle = 0;
    Color tint = Color::White();
    bool keepAspect = false;  // fit the picture's own shape inside `size`
    bool optional = false;    // a garnish: when its picture is missing, draw nothing in its place
};

// What a figure is doing, as its node and skeleton give it.
struct FigureState {
    std::string skin;     // the look the builder chose ("waiter", "customer3"...)
    std::string picture;  // the node's picture, which may add to the look
    std::string clip;
    bool loop = true;
    double elapsed = 0;  // clip seconds since it started, speed applied
};

// The pictures and sounds a game makes in code. The game registers one at start; a renderer draws the
// "icon:" files itself and asks this for the rest, so it knows no game picture by name.
class Artwork {
public:
    enum class Composed { NotComposite, Parts, Unknown };

    virtual ~Artwork() = default;
    // The SVG document of a drawn-in-code picture ("shape:" name without the prefix) filling `size`.
    virtual std::optional<std::string> ShapeSvg(std::string_view name, Vec2 size) const = 0;
    // A picture composed of other pictures (a whole picture name, prefix included), laid into `box`.
    // NotComposite: the renderer draws the name itself; Unknown: a composite name that means nothing.
    virtual Composed Compose(std::string_view picture, Vec2 box, Color tint,
                             std::vector<PicturePart>& parts) const = 0;
    // The pieces of a figure standing on its box's bottom edge;
    virtual void Figure(const FigureState& state, Vec2 box, std::vector<PicturePart>& parts) const = 0;
    // Its size when its node has none.
    virtual Vec2 FigureSize() const = 0;
    // The samples of a sound the game makes in code; nullptr when it has none of that name.
    virtual AudioClipPtr Samples(std::string_view clipName) const = 0;

    // nullptr until the game registers its artwork.
    static const Artwork* Current();
    static void Use(std::shared_ptr<const Artwork> artwork);
};

}  // namespace engine
