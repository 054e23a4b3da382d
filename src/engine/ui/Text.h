/*
 * Holds the settings of a text graphic, which starts out with raycastTarget off.
 */
#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    enum class Align { Left, Center, Right };
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 36;
    Align alignment = Align::Center;
    bool bold = false;
};

}  // namespace engine
