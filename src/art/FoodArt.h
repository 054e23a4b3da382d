#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace game {

// Food drawn in code where the emoji set has no picture of that state: raw sausages, drumsticks,
// turkey, fries and pretzel dough, and the cooked looks of the kitchens' cookable items (a grilled
// sausage, crisp bacon, a seared steak, a fried drumstick, a roast turkey, a toasted sandwich, a baked
// pretzel). Shown as "shape:<name>" pictures, like the other drawn shapes.
class FoodArt {
public:
    static std::optional<std::string> Svg(std::string_view name, engine::Vec2 size);
    static bool Has(std::string_view name);
    static std::vector<std::string_view> Names();
};

}  // namespace game
