#include "scenes/LevelKeys.h"

#include "context/PointScript.h"
#include "engine/Node.h"
#include "engine/ui/Focus.h"
#include "scenes/BackKey.h"
#include "service/WaiterScript.h"
#include "upgrades/CheckUpdate.h"

namespace game {
namespace {

engine::Key KeyAt(int i) {
    return i < 9 ? engine::Key(static_cast<int>(engine::Key::Digit1) + i) : engine::Key::TakeBack;
}

// Children in order, each before its own children: the order the scene lists its points. What the
// level has not unlocked (an item it does not use) is left out, so the numbers count what is there.
void Collect(engine::Node* n, std::vector<engine::Node*>& out) {
    if (!n->activeSelf()) return;
    if (auto* lock = n->GetComponent<CheckUpdate>(); lock && !lock->isAvalable) return;
    if (n->GetComponent<PointScript>()) out.push_back(n);
    for (int i = 0; i < n->childCount(); ++i) Collect(n->GetChild(i), out);
}

}  // namespace

void LevelKeys::OnEnable() {
    for (int i = 0; i < 10; ++i) seen_[i] = engine::Input::KeyPresses(KeyAt(i));
}

std::vector<engine::Node*> LevelKeys::Points() const {
    std::vector<engine::Node*> out;
    if (engine::Node* floor = node()->Find("floor"); floor && floor->activeInHierarchy()) Collect(floor, out);
    return out;
}

void LevelKeys::Update() {
    for (int i = 0; i < 10; ++i) {
        const unsigned presses = engine::Input::KeyPresses(KeyAt(i));
        for (; seen_[i] != presses; ++seen_[i]) {
            if (i == 9) {
                // Not from under a panel (paused, an upgrade pop-up): the floor is out of reach there.
                if (auto* back = node()->GetComponent<BackKey>(); back && back->Topmost()) continue;
                engine::Node* waiter = node()->Find("floor/waiter");
                if (auto* w = waiter ? waiter->GetComponent<WaiterScript>() : nullptr) w->TakeBackLast();
                continue;
            }
            const std::vector<engine::Node*> points = Points();
            if (i >= static_cast<int>(points.size())) continue;
            engine::Node* point = points[static_cast<std::size_t>(i)];
            if (!engine::focus::Reachable(point)) continue;
            if (navigator) navigator->Set(point);
            engine::Input::Tap(point);
        }
    }
}

}  // namespace game
