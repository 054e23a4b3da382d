/*
 * Plays a reward burst from a fixed pool of pictures and rings. Start builds the pool hidden at
 * scale zero, AnimateParticals dresses and launches as many pictures as the reward asks for, and
 * one Pop routine per picture drives its drift, sound, ring and shrinking. A new burst reuses the
 * same images from the first one on.
 */
#include "level/CreatPartical.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "platform/Log.h"
#include "services/SoundManager.h"

namespace game {

namespace {

constexpr float kBurstSeconds = 0.3f;
constexpr float kBeforeDrift = 0.15f;
constexpr float kDriftSeconds = 3.0f;
constexpr float kDriftFactor = 1.2f;
constexpr float kBeforePop = 0.2f;
constexpr float kPopSpread = 1.0f;
constexpr float kRingSeconds = 0.3f;
constexpr float kShrinkSeconds = 0.2f;
constexpr engine::Vec3 kShown{0.8f, 0.8f, 1};

engine::Image* MakeImage(engine::Node* parent, const std::string& name) {
    engine::Node* n = parent->CreateChild(name);
    n->localScale = {0, 0, 0};  // nothing shows until a burst uses it
    auto* image = n->AddComponent<engine::Image>();
    image->raycastTarget = false;
    return image;
}

// A point spread evenly over the disc of radius `radius`.
engine::Vec3 RandomPointWithin(float radius) {
    // The square root evens out the density, as area grows with the square of the radius: a random
    // 0.25 gives half the radius, and the inner half holds a quarter of the area.
    const float r = radius * std::sqrt(engine::Random::value());
    const float angle = engine::Random::value() * 6.2831853f;
    return {r * std::cos(angle), r * std::sin(angle), 0};
}

}  // namespace

void CreatPartical::Start() { MakeImages(); }

void CreatPartical::MakeImages() {
    children.clear();
    siblings.clear();
    for (int i = 1; i <= kImages; ++i) children.push_back(MakeImage(node(), "Child_" + std::to_string(i)));
    engine::Node* parent = node()->parent();
    if (!parent) {
        platform::Log::Warning("CreatPartical: " + node()->name() + " has no parent for its rings");
        // With no rings the count in AnimateParticals comes to 0, so no burst shows.
        return;
    }
    for (int i = 1; i <= kImages; ++i) siblings.push_back(MakeImage(parent, "Sibling_" + std::to_string(i)));
}

void CreatPartical::AnimateParticals(int rewardQuantity, RewardType r_Type) {
    // Clamped first, then cut to the images that exist; the inner max keeps the clamp bounds in
    // order when maxCount is below minCount. With 8 and 20, a reward of 3 shows 8 pictures and 500
    // shows 20.
    const int n = std::min({std::clamp(rewardQuantity, minCount, std::max(minCount, maxCount)),
                            static_cast<int>(children.size()), static_cast<int>(siblings.size())});
    const engine::Sprite& picture = r_Type == RewardType::Gems ? gem : r_Type == RewardType::Bag ? bag : coin;
    const engine::Sprite& ring = r_Type == RewardType::Gems  ? ring_Gem
                                 : r_Type == RewardType::Bag ? ring_Bag
                                                             : ring_Coin;
    for (int i = 0; i < n; ++i) {
        engine::Image* image = children[i];
        image->sprite = picture;
        siblings[i]->sprite = ring;
        engine::Node* c = image->node();
        // The picture may still be moving from an earlier burst, which would fight the reset
        // below.
        engine::Tween::Kill(c);
        c->localScale = kShown;
        c->localPosition = {};
        const engine::Vec3 point = RandomPointWithin(kSpread);
        engine::Tween::MoveLocal(c, point, kBurstSeconds);
        StartRoutine(Pop(image, siblings[i], point, r_Type));
    }
}

engine::Routine CreatPartical::Pop(engine::Image* image, engine::Image* ring, engine::Vec3 point,
                                   RewardType type) {
    engine::Node* c = image->node();
    co_await engine::Wait(kBurstSeconds + kBeforeDrift);
    // A point 300 out drifts towards 360 over 3 s, but the pop comes 0.2 to 1.2 s later and cuts
    // the drift short.
    engine::Tween::MoveLocal(c, point * kDriftFactor, kDriftSeconds);
    co_await engine::Wait(kBeforePop + engine::Random::Range(0.0f, kPopSpread));
    if (auto* sound = SoundManager::Instance()) {
        const EventSounds& s = sound->eventSounds;
        sound->SetEventSound(type == RewardType::Gems  ? s.gemsAddSound
                             : type == RewardType::Bag ? s.addSupplies
                                                       : s.coinsAddSound,
                             false);
    }
    engine::Node* r = ring->node();
    r->SetPosition(c->position());
    engine::Ref<engine::Node> ringRef(r);
    engine::Tween::Scale(r, kShown, kRingSeconds).OnComplete([ringRef] {
        // Hidden again at full size, ready for the next burst.
        if (engine::Node* n = ringRef.get()) n->localScale = {0, 0, 0};
    });
    engine::Tween::Scale(c, {0, 0, 0}, kShrinkSeconds);
}

}  // namespace game
