#include "scenes/BackKey.h"

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"

namespace game {
namespace {

// Children draw over their parents and later siblings over earlier ones: the last found is on top.
void Find(const engine::Node* n, ClosesOnBack*& top) {
    if (!n->activeSelf()) return;
    if (auto* mark = n->GetComponent<ClosesOnBack>(); mark && mark->enabled()) top = mark;
    for (int i = 0; i < n->childCount(); ++i) Find(n->GetChild(i), top);
}

void Press(engine::Button* button) {
    if (button && button->interactable && button->node()->activeInHierarchy()) button->onClick.Invoke();
}

}  // namespace

void BackKey::OnEnable() { seen_ = engine::Input::KeyPresses(engine::Key::Back); }

void BackKey::Update() {
    const unsigned presses = engine::Input::KeyPresses(engine::Key::Back);
    if (presses == seen_) return;
    seen_ = presses;  // several presses in one frame close one panel: the next is not open yet
    if (ClosesOnBack* top = Topmost())
        Press(top->button);
    else
        Press(fallback);
}

ClosesOnBack* BackKey::Topmost() const {
    ClosesOnBack* top = nullptr;
    if (node()->activeInHierarchy()) Find(node(), top);
    return top;
}

void CloseOnBack(engine::Node* panel, engine::Button* button) {
    panel->AddComponent<ClosesOnBack>()->button = button;
}

}  // namespace game
