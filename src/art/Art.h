#pragma once
#include <string>
#include <string_view>

#include "art/ItemArt.h"
#include "engine/Math.h"
#include "engine/ui/Image.h"

namespace game {

// Picture names are the contract between the scene builders and the renderer:
//   "item:<id>"    a food item or dish, composed from its words (ItemArt)
//   "icon:<name>"  one picture of the bundled emoji set (assets/svg/<name>.svg)
//   "shape:<name>" drawn in code from the palette (floor, wall, counter, table, panel, button, bar...)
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
}  // namespace palette

}  // namespace game
