#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace game {

// The "shape:<name>" pictures: drawn in code from the palette as small SVG documents, so a renderer
// rasterizes them at the size they are shown, like the emoji pictures.
//
//   floor floorTile wall window door street grass     the room and what is around it
//   counter table chair stove burner shelf             furniture and appliances
//   panel panelDark hud bubble tip                     boxes of the interface
//   button buttonGreen buttonBlue buttonRed buttonGrey buttons (their text is a Text on top)
//   bar barBack barFrame                               a bar's fill (white: tinted), its back, its frame
//   rect rounded circle ring shade glow shadow smoke   plain pieces; white ones take the image colour
//   torso limb leg hair hairLong chefHat cap apron bowtie   the body parts of the figures
class ShapeArt {
public:
    // The SVG text of a shape drawn into a box of `size` layout units; nullopt for an unknown name.
    static std::optional<std::string> Svg(std::string_view name, engine::Vec2 size);
    static bool Has(std::string_view name);
    static std::vector<std::string_view> Names();
    static constexpr std::string_view kSpritePrefix = "shape:";
};

}  // namespace game
