#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace game {

// The decor themes' pictures, drawn in code: "decor" + element + theme, for example
// "decorFrontTable2", "decorDinningTable0", "decorBg3". Theme 0 is the plain wooden cafe, 1 the
// seaside stripes, 2 the garden green, 3 the royal purple and gold: each changes the shape and the
// pattern of the furniture and the wall, not only its colour.
class DecorArt {
public:
    static constexpr int kThemes = 4;
    static std::string Name(std::string_view element, int theme);  // element: "FrontTable", "Bg"...
    static std::optional<std::string> Svg(std::string_view name, engine::Vec2 size);
    static bool Has(std::string_view name);
    static std::vector<std::string_view> Names();
};

}  // namespace game
