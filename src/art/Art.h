#pragma once
#include <string>
#include <string_view>

#include "art/ItemArt.h"
#include "engine/Math.h"
#include "engine/ui/Image.h"

namespace game {

// Picture names are the contract between the scene builders and the renderer:
//   "item:<id>"    a food item or dish, composed from its words (ItemArt)
//   "icon:<name>"  one picture of the bundled emoji set (assets/svg/<name>.svg; for people the name
//                  may leave out the skin tone: "icon:cook" is cook-default.svg)
//   "shape:<name>" drawn in code from the palette (floor, wall, counter, table, panel, button, bar...;
//                  ShapeArt lists them)
// The image's colour multiplies the picture: white shows it as drawn, and the plain shapes ("rect",
// "rounded", "circle", "bar"...) are white so that the colour is theirs.
// A node with an engine::Skeleton is drawn as a figure instead of its picture: the skin its builder set
// ("customer3", "waiter", "chef", "helper", "passerby1") picks the look, and its clip the motion
// (FigureArt). The renderer knows none of these names: it asks the artwork the game registers
// (GameArtwork.h) what a shape, an item stack or a figure is made of.
// A headless run only keeps the names and native sizes.
class Art {
public:
    static engine::Sprite Icon(std::string_view svgName, engine::Vec2 size = {96, 96}) {
        return {"icon:" + std::string(svgName), size};
    }
    static engine::Sprite Shape(std::string_view shape, engine::Vec2 size) {
        return {"shape:" + std::string(shape), size};
    }
    static engine::Sprite Item(std::string_view id) { return ItemArt::SpriteFor(id); }
};

// The palette every drawn-in-code shape takes its colours from.
namespace palette {
inline constexpr engine::Color kFloor{0.93f, 0.86f, 0.74f, 1};
inline constexpr engine::Color kWall{0.98f, 0.80f, 0.62f, 1};
inline constexpr engine::Color kCounter{0.55f, 0.36f, 0.24f, 1};
inline constexpr engine::Color kTable{0.72f, 0.50f, 0.32f, 1};
inline constexpr engine::Color kPanel{1.00f, 0.97f, 0.90f, 1};
inline constexpr engine::Color kPanelEdge{0.45f, 0.25f, 0.15f, 1};
inline constexpr engine::Color kButton{0.98f, 0.55f, 0.20f, 1};
inline constexpr engine::Color kButtonText{1, 1, 1, 1};
inline constexpr engine::Color kText{0.30f, 0.18f, 0.10f, 1};
inline constexpr engine::Color kBarBack{0.30f, 0.22f, 0.18f, 0.6f};
inline constexpr engine::Color kPatienceGood{0.35f, 0.80f, 0.35f, 1};
inline constexpr engine::Color kPatienceSad{0.98f, 0.78f, 0.20f, 1};
inline constexpr engine::Color kPatienceAngry{0.90f, 0.25f, 0.20f, 1};
inline constexpr engine::Color kCooking{0.98f, 0.62f, 0.15f, 1};
inline constexpr engine::Color kBurning{0.85f, 0.15f, 0.10f, 1};
inline constexpr engine::Color kShade{0, 0, 0, 0.55f};
inline constexpr engine::Color kFloorTile{0.88f, 0.78f, 0.64f, 1};
inline constexpr engine::Color kWallTrim{0.80f, 0.52f, 0.36f, 1};
inline constexpr engine::Color kCounterTop{0.78f, 0.58f, 0.40f, 1};
inline constexpr engine::Color kTableEdge{0.50f, 0.32f, 0.20f, 1};
inline constexpr engine::Color kButtonEdge{0.78f, 0.36f, 0.10f, 1};
inline constexpr engine::Color kButtonGreen{0.36f, 0.74f, 0.32f, 1};
inline constexpr engine::Color kButtonBlue{0.26f, 0.58f, 0.90f, 1};
inline constexpr engine::Color kButtonRed{0.88f, 0.30f, 0.26f, 1};
inline constexpr engine::Color kButtonGrey{0.62f, 0.60f, 0.58f, 1};
inline constexpr engine::Color kHighlight{1, 1, 1, 0.35f};
inline constexpr engine::Color kSky{0.62f, 0.84f, 0.96f, 1};
inline constexpr engine::Color kSteel{0.62f, 0.64f, 0.68f, 1};
inline constexpr engine::Color kBurner{0.22f, 0.20f, 0.22f, 1};
inline constexpr engine::Color kSmoke{0.55f, 0.55f, 0.58f, 0.8f};
inline constexpr engine::Color kBubble{1, 1, 1, 1};
inline constexpr engine::Color kGrass{0.55f, 0.78f, 0.40f, 1};
inline constexpr engine::Color kRoad{0.45f, 0.45f, 0.48f, 1};
// How the stacked item pictures are tinted.
inline constexpr engine::Color kCookedTint{1.00f, 0.82f, 0.60f, 1};
inline constexpr engine::Color kBurntTint{0.28f, 0.20f, 0.16f, 1};
}  // namespace palette

}  // namespace game
