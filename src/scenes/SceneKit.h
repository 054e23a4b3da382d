#pragma once
// The one place every scene builder makes its widgets and panels from. Each maker takes the parent and
// the node's name first and returns the component (or node) it made; positions are local, y up.
#include <functional>
#include <string>

#include "art/Art.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace game::kit {

// The design canvas every scene lays out on (origin at its centre, y up).
constexpr engine::Vec2 kCanvas{1920, 1080};
// The game's colours.
namespace palette = game::palette;

// An empty node at `at`, `size` wide.
engine::Node* Child(engine::Node* parent, const std::string& name, engine::Vec2 at = {},
                    engine::Vec2 size = {});
// A picture that never takes taps, so it cannot hide what lies under it from the hit test.
engine::Image* Picture(engine::Node* parent, const std::string& name, const engine::Sprite& sprite,
                       engine::Vec2 at = {});
// A drawn shape (Art::Shape) of `size`, tinted `color`, that takes no taps.
engine::Image* Shape(engine::Node* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                     const std::string& shape, engine::Color color = engine::Color::White());
// A square icon (Art::Icon) `side` wide that takes no taps.
engine::Image* Icon(engine::Node* parent, const std::string& name, engine::Vec2 at, float side,
                    const std::string& icon);
// A square item picture (Art::Item) `side` wide that takes no taps.
engine::Image* ItemPicture(engine::Node* parent, const std::string& name, engine::Vec2 at, float side,
                           const std::string& id);
// A text in the palette's text colour, in a box `widthEms` font sizes wide.
engine::Text* Label(engine::Node* parent, const std::string& name, const std::string& text, engine::Vec2 at,
                    float fontSize = 40, float widthEms = 12);
// A text in a box of `size`.
engine::Text* TextBox(engine::Node* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                      const std::string& text, float fontSize, engine::Color color = palette::kText,
                      bool bold = false);
// A palette button with a bold label filling it.
engine::Button* TextButton(engine::Node* parent, const std::string& name, const std::string& label,
                           engine::Vec2 at, engine::Vec2 size = {260, 100}, float labelSize = 42);
// A tap area over the node's rectangle of `size` and the button it feeds (for pictures that are buttons).
engine::Button* Tappable(engine::Node* n, engine::Vec2 size);
// A count with its icon on the left (the picture `name`Icon and the text `name`); returns the text.
engine::Text* IconCount(engine::Node* parent, const std::string& name, const std::string& icon,
                        const std::string& count, engine::Vec2 at, float side = 64, float fontSize = 44);
// A rounded HUD counter: the plate `name`Plate of `width`, its icon `iconName` on the left and the
// bold light text `name` filling the rest. All three are siblings under `parent`, so the text keeps the
// path callers find it by; returns the text.
engine::Text* HudCounter(engine::Node* parent, const std::string& name, const std::string& iconName,
                         const std::string& icon, const std::string& text, engine::Vec2 at,
                         float width = 290);
// A round HUD badge: the node `name` holding a dark disc "plate" and the icon "icon" (`side` wide).
engine::Node* HudBadge(engine::Node* parent, const std::string& name, const std::string& icon,
                       engine::Vec2 at, float side = 60);
// A button that is a drawn shape (a "buttonRed"-like Art::Shape) with an icon on it.
engine::Button* IconButton(engine::Node* parent, const std::string& name, const std::string& icon,
                           engine::Vec2 at, engine::Vec2 size, const std::string& shape = "buttonRed");
// An item picture slot that starts empty (fully transparent), item sized.
engine::Image* ItemSlot(engine::Node* parent, const std::string& name, engine::Vec2 at = {});
// A filled picture showing `fill` (0..1) of its sprite.
engine::Image* FillBar(engine::Node* parent, const std::string& name, const engine::Sprite& sprite,
                       float fill, engine::Image::FillMethod method = engine::Image::FillMethod::Horizontal);
// A bar frame `name` of `size` with its fill "fill" inside, tinted `color`; returns the fill.
engine::Image* Bar(engine::Node* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                   float fill, engine::Color color,
                   engine::Image::FillMethod method = engine::Image::FillMethod::Horizontal);
// A panel as the shared pop animation (engine::PanelAnimationHandler) wants it: switched off, its
// animated box "content" as child 0. A blocking panel covers the canvas with a shade that takes every
// tap behind it.
engine::Node* Panel(engine::Node* parent, const std::string& name, engine::Vec2 boxSize,
                    bool blocking = true);
// The panel's close button, an "X" `side` wide named "closeBtn" on `box`, doing `onClose`; the Back
// key taps it while `panel` is the topmost open one.
engine::Button* CloseButton(engine::Node* box, engine::Node* panel, engine::Vec2 at, float side,
                            std::function<void()> onClose);
// A scroll view of `size` over its child "content" of `contentSize`, showing the content's start (left
// or top). Drags anywhere on the view scroll it, also those that start on a button in the content.
engine::ScrollRect* ScrollList(engine::Node* parent, const std::string& name, engine::Vec2 at,
                               engine::Vec2 size, engine::Vec2 contentSize, bool horizontal);
// A text on a panel-coloured box of `size` (one node: hiding the text hides its box).
engine::Text* NoteBox(engine::Node* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                      const std::string& text, float fontSize = 36);
// The tutorial's pointing hand, hidden, drawn over everything and taking no taps.
engine::Node* PointingHand(engine::Node* parent, const std::string& name = "hand", float side = 120);

}  // namespace game::kit
