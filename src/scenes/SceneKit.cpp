/*
 * Small builders that add named nodes under a parent, centred on a given point, and return the
 * node or component the caller will go on changing. Child places a node, Picture and TextBox put a
 * component on it, and the shapes, icons, bars, counters and panels are layered on these. Pictures
 * made here ignore taps, so the tappable builders add a target of their own. Panels and the
 * pointing hand come back inactive, and the caller has to show them.
 */
#include "scenes/SceneKit.h"

#include <algorithm>
#include <cmath>

#include "art/ItemArt.h"
#include "scenes/BackKey.h"

namespace game::kit {

namespace {
// Above every floor and panel layer.
constexpr int kHandLayer = 100;
// Every HUD counter and badge is this tall.
constexpr float kHudHeight = 76;
}  // namespace

engine::Node* Child(engine::Node* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size) {
    engine::Node* n = parent->CreateChild(name);
    n->localPosition = {at.x, at.y, 0};
    n->size = size;
    return n;
}

// The node takes the sprite's native size; Shape, Icon, ItemPicture and ItemSlot overwrite it
// afterwards with the size they want. As the picture ignores taps, it can lie on top of a button
// without blocking it.
engine::Image* Picture(engine::Node* parent, const std::string& name, const engine::Sprite& sprite,
                       engine::Vec2 at) {
    engine::Node* n = Child(parent, name, at);
    auto* image = n->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    n->size = sprite.nativeSize;
    return image;
}

engine::Image* Shape(engine::Node* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                     const std::string& shape, engine::Color color) {
    engine::Image* image = Picture(parent, name, Art::Shape(shape, size), at);
    image->node()->size = size;
    image->color = color;
    return image;
}

engine::Image* Icon(engine::Node* parent, const std::string& name, engine::Vec2 at, float side,
                    const std::string& icon) {
    engine::Image* image = Picture(parent, name, Art::Icon(icon, {side, side}), at);
    image->node()->size = {side, side};
    return image;
}

// Art::Item is asked for no size, so the picture is fitted here to a square of the given side.
engine::Image* ItemPicture(engine::Node* parent, const std::string& name, engine::Vec2 at, float side,
                           const std::string& id) {
    engine::Image* image = Picture(parent, name, Art::Item(id), at);
    image->node()->size = {side, side};
    return image;
}

// The box follows the font: its width is counted in font sizes and its height is 1.4 of them, so a
// font of 50 gets a box 70 high.
engine::Text* Label(engine::Node* parent, const std::string& name, const std::string& text, engine::Vec2 at,
                    float fontSize, float widthEms) {
    return TextBox(parent, name, at, {fontSize * widthEms, fontSize * 1.4f}, text, fontSize);
}

engine::Text* TextBox(engine::Node* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                      const std::string& text, float fontSize, engine::Color color, bool bold) {
    auto* t = Child(parent, name, at, size)->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    return t;
}

// The label is a child as large as the button; callers that change it later look it up from the
// button's node, as the save panel does.
engine::Button* TextButton(engine::Node* parent, const std::string& name, const std::string& label,
                           engine::Vec2 at, engine::Vec2 size, float labelSize) {
    engine::Node* n = Child(parent, name, at, size);
    auto* image = n->AddComponent<engine::Image>();
    image->sprite = Art::Shape("button", size);
    image->color = palette::kButton;
    auto* button = n->AddComponent<engine::Button>();
    TextBox(n, "label", {}, size, label, labelSize, palette::kButtonText, true);
    return button;
}

// Overwrites the node's size, which becomes the area that takes the tap.
engine::Button* Tappable(engine::Node* n, engine::Vec2 size) {
    n->size = size;
    n->AddComponent<engine::TapArea>();
    return n->AddComponent<engine::Button>();
}

// The given point lies between the two parts. With side 40 and font 20 at x 0, the icon is centred
// at -56 and the text, 100 wide, at 25, so it runs from -25 to 75 and clears the icon's right edge
// at -36. The icon's node is named after the text's, with "Icon" added.
engine::Text* IconCount(engine::Node* parent, const std::string& name, const std::string& icon,
                        const std::string& count, engine::Vec2 at, float side, float fontSize) {
    Icon(parent, name + "Icon", {at.x - side * 1.4f, at.y}, side, icon);
    return TextBox(parent, name, {at.x + side * 0.625f, at.y}, {fontSize * 5, fontSize * 1.4f}, count,
                   fontSize);
}

// Plate, disc, icon and text are siblings under the parent, not children of the plate, so moving
// or hiding a counter means handling all four. They are made in that order, from back to front.
engine::Text* HudCounter(engine::Node* parent, const std::string& name, const std::string& iconName,
                         const std::string& icon, const std::string& text, engine::Vec2 at, float width) {
    const float height = kHudHeight;
    const float side = height - 12;
    const float left = at.x - width / 2;
    Shape(parent, name + "Plate", at, {width, height}, "hud");
    // A light disc under the icon, so dark icons (a silhouette) read on the dark plate.
    const engine::Vec2 iconAt{left + 6 + height / 2, at.y};
    Shape(parent, name + "Disc", iconAt, {side, side}, "circle", {1, 1, 1, 0.7f});
    Icon(parent, iconName, iconAt, side - 8, icon);
    // From past the icon to the plate's rounded right end.
    const float textLeft = left + height + 6, textRight = at.x + width / 2 - height / 4;
    return TextBox(parent, name, {(textLeft + textRight) / 2, at.y}, {textRight - textLeft, side}, text,
                   side * 0.66f, palette::kButtonText, true);
}

engine::Node* HudBadge(engine::Node* parent, const std::string& name, const std::string& icon,
                       engine::Vec2 at, float side) {
    engine::Node* badge = Child(parent, name, at, {side, side});
    Shape(badge, "plate", {}, {side, side}, "hud");
    Icon(badge, "icon", {}, side * 0.72f, icon);
    return badge;
}

// The shape itself ignores taps, so Tappable adds the area that takes them. The icon is sized by
// the shorter side, which keeps it inside a wide or tall button.
engine::Button* IconButton(engine::Node* parent, const std::string& name, const std::string& icon,
                           engine::Vec2 at, engine::Vec2 size, const std::string& shape) {
    engine::Node* n = Shape(parent, name, at, size, shape)->node();
    Icon(n, "icon", {0, size.y * 0.04f}, std::min(size.x, size.y) * 0.66f, icon);
    return Tappable(n, size);
}

// Starts with no sprite and a clear colour, so whoever fills the slot must set both before
// anything shows. The size is set by hand because there is no sprite to take it from.
engine::Image* ItemSlot(engine::Node* parent, const std::string& name, engine::Vec2 at) {
    engine::Image* image = Picture(parent, name, {}, at);
    image->color = engine::Color::Clear();
    image->node()->size = {ItemArt::kItemSize, ItemArt::kItemSize};
    return image;
}

// Keeps the sprite's native size and has no frame; Bar is the variant with a frame and a chosen
// size.
engine::Image* FillBar(engine::Node* parent, const std::string& name, const engine::Sprite& sprite,
                       float fill, engine::Image::FillMethod method) {
    engine::Image* bar = Picture(parent, name, sprite);
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = method;
    bar->fillAmount = fill;
    return bar;
}

// Returns the fill, not the frame, so callers can change fillAmount directly; the frame is its
// parent node. The fill leaves 4 on each side: a 200 by 24 bar holds a fill of 192 by 16.
engine::Image* Bar(engine::Node* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                   float fill, engine::Color color, engine::Image::FillMethod method) {
    engine::Node* frame = Shape(parent, name, at, size, "barBack")->node();
    engine::Image* bar = Shape(frame, "fill", {}, {size.x - 8, size.y - 8}, "bar", color);
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = method;
    bar->fillAmount = fill;
    return bar;
}

// Contents belong in the "content" child, which is also the panel's first child; callers rely on
// both. Only a blocking panel gets the canvas-sized shade behind its box.
engine::Node* Panel(engine::Node* parent, const std::string& name, engine::Vec2 boxSize, bool blocking) {
    engine::Node* panel = Child(parent, name);
    if (blocking) {
        panel->size = kCanvas;
        auto* shade = panel->AddComponent<engine::Image>();
        shade->sprite = Art::Shape("shade", panel->size);
        shade->color = palette::kShade;
    }
    engine::Node* box = Child(panel, "content", {}, boxSize);
    auto* image = box->AddComponent<engine::Image>();
    image->sprite = Art::Shape("panel", boxSize);
    image->color = palette::kPanel;
    panel->SetActive(false);
    return panel;
}

// The button only calls onClose, so the callback itself has to hide the panel. CloseOnBack is
// given the same button, so both ways of closing share one path.
engine::Button* CloseButton(engine::Node* box, engine::Node* panel, engine::Vec2 at, float side,
                            std::function<void()> onClose) {
    engine::Button* close = TextButton(box, "closeBtn", "X", at, {side, side});
    close->onClick.AddListener(std::move(onClose));
    CloseOnBack(panel, close);
    return close;
}

engine::ScrollRect* ScrollList(engine::Node* parent, const std::string& name, engine::Vec2 at,
                               engine::Vec2 size, engine::Vec2 contentSize, bool horizontal) {
    engine::Node* view = Child(parent, name, at, size);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = horizontal;
    scroll->vertical = !horizontal;
    // A clear picture over the view: drags that start between the items reach the scroll too.
    auto* area = view->AddComponent<engine::Image>();
    area->color = engine::Color::Clear();
    // The list starts at its left or top end, as it reads.
    const engine::Vec2 slack{std::max(0.0f, contentSize.x - size.x), std::max(0.0f, contentSize.y - size.y)};
    // Positions are centres, so the content is shifted by half of what overflows. A 1600 wide list
    // in a 1000 wide view has a slack of 600 and sits at x 300, which puts its left edge at -500,
    // the view's own. Content smaller than the view has no slack and stays centred.
    scroll->content = horizontal ? Child(view, "content", {slack.x / 2, 0}, contentSize)
                                 : Child(view, "content", {0, -slack.y / 2}, contentSize);
    return scroll;
}

// Text and box share one node, so hiding or moving the returned text's node takes the box along.
engine::Text* NoteBox(engine::Node* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                      const std::string& text, float fontSize) {
    engine::Text* t = TextBox(parent, name, at, size, text, fontSize);
    auto* box = t->node()->AddComponent<engine::Image>();
    box->sprite = Art::Shape("panel", size);
    box->color = palette::kPanel;
    return t;
}

// Made at the parent's centre; the caller moves it to its target. The high sorting order keeps it
// above the panels it points at.
engine::Node* PointingHand(engine::Node* parent, const std::string& name, float side) {
    engine::Node* hand = Icon(parent, name, {}, side, "backhand-index-pointing-down")->node();
    hand->sortingOrder = kHandLayer;
    hand->SetActive(false);
    return hand;
}

}  // namespace game::kit
