/*
 * Grows a coin, flies it to its counter and shrinks it away, three tweens chained by their
 * completion callbacks. The reduced-motion setting is read when the flight begins.
 */
#include "level/CoinFlight.h"

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "services/ComfortSettings.h"

namespace game {

void CoinFlight::Fly(engine::Node* coin, engine::Node* counter) {
    if (!coin) return;
    // The callbacks run later, when either node may already be gone.
    engine::Ref<engine::Node> coinRef(coin), counterRef(counter);
    const float g = kGrownScale;
    engine::Tween::Scale(coin, {g, g, g}, kGrowSeconds).OnComplete([coinRef, counterRef] {
        engine::Node* c = coinRef.get();
        if (!c) return;
        // Without a counter the coin shrinks where it is.
        const engine::Vec3 target = counterRef ? counterRef->position() : c->position();
        const bool calm = ComfortSettings::Current().reducedMotion;
        engine::Tween::Move(c, target, calm ? kReducedMotionFlySeconds : kFlySeconds).OnComplete([coinRef] {
            if (engine::Node* m = coinRef.get()) engine::Tween::Scale(m, {0, 0, 0}, kShrinkSeconds);
        });
    });
}

}  // namespace game
