#include "context/PointScript.h"

#include "engine/Node.h"
#include "engine/Tween.h"

namespace game {

void PointScript::PlayItemAnimation() {
    if (Item.empty() || isInAnim) return;
    isInAnim = true;
    restPositions_.clear();
    for (engine::Node* item : Item) restPositions_.push_back(item ? item->localPosition : engine::Vec3{});
    StartRoutine(ItemHop());
}

engine::Routine PointScript::ItemHop() {
    if (anim == 1 || anim == 2) {
        // Starts are staggered inside the tween clock, so the 0.0001 s of style 2 is kept exactly.
        const float gap = anim == 1 ? 0.1f : 0.0001f;
        const int count = static_cast<int>(Item.size());
        for (int i = 0; i < count; ++i) HopItem(i, anim == 1 ? 40.0f : 20.0f + 5.0f * i, gap * i);
        co_await engine::Wait(gap * (count - 1) + 2 * kHopSeconds);  // the last item is back down
    }
    isInAnim = false;
}

void PointScript::HopItem(int i, float height, float delay) {
    engine::Node* item = Item[i];
    if (!item) return;
    const engine::Vec3 rest = restPositions_[i];
    engine::TweenSequence(item)
        .Then([item, rest, height, delay] {
            return engine::Tween::MoveLocal(item, rest + engine::Vec3{0, height, 0}, kHopSeconds)
                .Delay(delay);
        })
        .Then([item, rest] { return engine::Tween::MoveLocal(item, rest, kHopSeconds); })
        .Play();
}

// A routine stops with its node; put the items back so the next hop starts from rest.
void PointScript::OnDisable() {
    if (!isInAnim) return;
    for (size_t i = 0; i < Item.size() && i < restPositions_.size(); ++i) {
        if (!Item[i]) continue;
        engine::Tween::Kill(Item[i]);
        Item[i]->localPosition = restPositions_[i];
    }
    isInAnim = false;
}

}  // namespace game
