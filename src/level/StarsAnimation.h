#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Skeleton.h"

namespace game {

// The win panel's star group: its shown stars start their animation one after another.
class StarsAnimation : public engine::Component {
public:
    // Scene values: the gap before each next star, in seconds of game time.
    float min = 0.2f;
    float max = 0.4f;
    std::string state = "StarShow";  // the animator state a star plays when it starts

    void Start() override;

    const std::vector<engine::Animator*>& animators() const { return anims; }

private:
    engine::Routine StartOneByOne();
    void StartAnimator(engine::Animator* a);

    std::vector<engine::Animator*> anims;
};

}  // namespace game
