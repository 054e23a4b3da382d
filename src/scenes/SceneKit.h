#pragma once
// The small pieces every scene builder makes its widgets from.
#include <string>

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game::kit {

// The design canvas every scene lays out on (origin at its centre, y up).
constexpr engine::Vec2 kCanvas{1920, 1080};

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

// An item picture slot that starts empty (fully transparent), item sized.
engine::Image* ItemSlot(engine::Node* parent, const std::string& name, engine::Vec2 at = {});
// A filled picture showing `fill` (0..1) of its sprite.
engine::Image* FillBar(engine::Node* parent, const std::string& name, const engine::Sprite& sprite,
                       float fill, engine::Image::FillMethod method = engine::Image::FillMethod::Horizontal);
// A panel as the shared pop animation wants it: switched off, its animated box "content" as child 0. A
// blocking panel covers the canvas with a shade that takes every tap behind it.
engine::Node* Panel(engine::Node* parent, const std::string& name, engine::Vec2 boxSize,
                    bool blocking = true);

}  // namespace game::kit
