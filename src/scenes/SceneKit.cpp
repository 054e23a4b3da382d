#include "scenes/SceneKit.h"

#include "art/Art.h"
#include "art/ItemArt.h"

namespace game::kit {

engine::Node* Child(engine::Node* parent, const std::string& name, engine::Vec2 at) {
    engine::Node* n = parent->CreateChild(name);
    n->localPosition = {at.x, at.y, 0};
    return n;
}

engine::Image* Picture(engine::Node* parent, const std::string& name, const engine::Sprite& sprite,
                       engine::Vec2 at) {
    engine::Node* n = Child(parent, name, at);
    auto* image = n->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    n->size = sprite.nativeSize;
    return image;
}

engine::Text* Label(engine::Node* parent, const std::string& name, const std::string& text, engine::Vec2 at,
                    float fontSize, float widthEms) {
    engine::Node* n = Child(parent, name, at);
    auto* t = n->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = palette::kText;
    n->size = {fontSize * widthEms, fontSize * 1.4f};
    return t;
}

engine::Button* TextButton(engine::Node* parent, const std::string& name, const std::string& label,
                           engine::Vec2 at, engine::Vec2 size, float labelSize) {
    engine::Node* n = Child(parent, name, at);
    auto* image = n->AddComponent<engine::Image>();
    image->sprite = Art::Shape("button", size);
    image->color = palette::kButton;
    n->size = size;
    auto* button = n->AddComponent<engine::Button>();
    engine::Text* t = Label(n, "label", label, {}, labelSize);
    t->color = palette::kButtonText;
    t->bold = true;
    t->node()->size = size;
    return button;
}

engine::Image* ItemSlot(engine::Node* parent, const std::string& name, engine::Vec2 at) {
    engine::Image* image = Picture(parent, name, {}, at);
    image->color = engine::Color::Clear();
    image->node()->size = {ItemArt::kItemSize, ItemArt::kItemSize};
    return image;
}

engine::Image* FillBar(engine::Node* parent, const std::string& name, const engine::Sprite& sprite,
                       float fill, engine::Image::FillMethod method) {
    engine::Image* bar = Picture(parent, name, sprite);
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = method;
    bar->fillAmount = fill;
    return bar;
}

engine::Node* Panel(engine::Node* parent, const std::string& name, engine::Vec2 boxSize, bool blocking) {
    engine::Node* panel = Child(parent, name);
    if (blocking) {
        panel->size = kCanvas;
        auto* shade = panel->AddComponent<engine::Image>();
        shade->sprite = Art::Shape("shade", panel->size);
        shade->color = palette::kShade;
    }
    engine::Node* box = Child(panel, "content");
    auto* image = box->AddComponent<engine::Image>();
    image->sprite = Art::Shape("panel", boxSize);
    image->color = palette::kPanel;
    box->size = boxSize;
    panel->SetActive(false);
    return panel;
}

}  // namespace game::kit
