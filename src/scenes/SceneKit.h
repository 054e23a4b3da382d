#pragma once
// The small pieces every scene builder makes its widgets from.
#include <string>

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game::kit {

engine::Node* Child(engine::Node* parent, const std::string& name, engine::Vec2 at = {});
// A picture that never takes taps, so it cannot hide what lies under it from the hit test.
engine::Image* Picture(engine::Node* parent, const std::string& name, const engine::Sprite& sprite,
                       engine::Vec2 at = {});
// A text in the palette's text colour, in a box `widthEms` font sizes wide.
engine::Text* Label(engine::Node* parent, const std::string& name, const std::string& text, engine::Vec2 at,
                    float fontSize = 40, float widthEms = 12);
// A palette button with a bold label filling it.
engine::Button* TextButton(engine::Node* parent, const std::string& name, const std::string& label,
                           engine::Vec2 at, engine::Vec2 size = {260, 100}, float labelSize = 42);

}  // namespace game::kit
