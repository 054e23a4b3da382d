#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace game {

// The decor themes' pictures, drawn in code: "decor" + restaurant + element + theme, for example
// "decor2FrontTable3", "decor1DinningTable0", "decor5Bg2". Each restaurant has four themes of its own
// food (a breakfast cafe's gingham, a burger grill's brick, a dessert bar's candy stripes...), and
// each theme changes the pattern of the wall, the dining floor and what stands on the side tables,
// not only their colour.
class DecorArt {
public:
    static constexpr int kThemes = 4;
    // element: "FrontTable", "CenterTable", "BackTable", "DinningTable", "Bg"; restaurant from 1.
    static std::string Name(int restaurant, std::string_view element, int theme);
    static const char* ThemeName(int restaurant, int theme);  // as the decor screen shows it
    static std::optional<std::string> Svg(std::string_view name, engine::Vec2 size);
    static bool Has(std::string_view name);
    static std::vector<std::string_view> Names();
};

}  // namespace game
