#include "level/StarsAnimation.h"

#include "engine/Random.h"

namespace game {

// The animators of the stars that are shown; their own node's animator, if any, is not a star.
void StarsAnimation::Start() {
    anims.clear();
    for (engine::Animator* a : GetComponentsInChildren<engine::Animator>())
        if (a->node() != node()) anims.push_back(a);
    if (!anims.empty()) StartRoutine(StartOneByOne());
}

engine::Routine StarsAnimation::StartOneByOne() {
    for (std::size_t i = 0; i < anims.size(); ++i) {
        if (i > 0) co_await engine::Wait(engine::Random::Range(min, max));
        StartAnimator(anims[i]);
    }
}

void StarsAnimation::StartAnimator(engine::Animator* a) {
    a->SetEnabled(true);
    a->Play(state);
}

}  // namespace game
