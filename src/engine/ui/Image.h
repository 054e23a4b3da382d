#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A picture by catalogue name, with the size it was drawn at (layout units).
struct Sprite {
    std::string name;
    Vec2 nativeSize;
    bool empty() const { return name.empty(); }
    bool operator==(const Sprite&) const = default;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  // 0..1, used when type is Filled
    bool preserveAspect = false;

    void SetNativeSize();  // node size = sprite's native size
};

}  // namespace engine
