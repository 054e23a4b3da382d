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
//   wallArt sideTable rug plantTable                    the decor pieces, theme 0
//   counter table chair stove frier burner shelf tray counterSpace cooker machine lid
//   coffeemachine cokemachine icecreammachine orangejuicer pomegranatejuicer strawberryblender
//   cupLid glassFill pour cakeSlices1..cakeSlices6 darkSmoke     furniture, appliances and their parts
//   panel panelDark hud hudBar bubble tip              boxes of the interface
//   button buttonGreen buttonBlue buttonRed buttonGrey buttons (their text is a Text on top)
//   bar barFill barPatience barCooking barBurning      a bar's fill, its back and frame
//   barBack barBackBurning barFrame
//   rect rounded circle ring shade glow shadow smoke   plain pieces
//   torso limb leg hair hairLong chefHat cap apron bowtie   the body parts of the figures
// Any of them with "L" and a level after the name ("stoveL3", "shelfL2") is that piece upgraded: the
// same drawing with a gold dot for every level past the first.
// White (or white inside) so that the image colour is theirs: panel, button, bubble, bar, barFill,
// barPatience, rect, rounded, circle, ring, glow, smoke and the body parts; shade is black and takes
// its darkness from the colour's alpha. The others are drawn in their palette colours.
class ShapeArt {
public:
    // The SVG text of a shape drawn into a box of `size` layout units; nullopt for an unknown name.
    static std::optional<std::string> Svg(std::string_view name, engine::Vec2 size);
    static bool Has(std::string_view name);
    static std::vector<std::string_view> Names();
    static constexpr std::string_view kSpritePrefix = "shape:";
};

}  // namespace game
