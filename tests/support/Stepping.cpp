/*
 * Turns seconds into whole engine frames and steps them one by one.
 */
#include "support/Stepping.h"

#include "engine/Engine.h"

namespace testutil {

namespace {
// Adding a half before the cut rounds to nearest: 0.3 s at 0.125 is 2.4, so 2 frames.
int FramesIn(float seconds, float frame) { return static_cast<int>(seconds / frame + 0.5f); }
}  // namespace

void StepFrames(int count, float dt) {
    for (int i = 0; i < count; ++i) engine::Engine::Get().Step(dt);
}

void StepSeconds(float seconds, float frame) { StepFrames(FramesIn(seconds, frame), frame); }

float StepUntil(const std::function<bool()>& done, float limit, float frame) {
    const int frames = FramesIn(limit, frame);
    // Includes the limit itself: 8 frames get 9 checks.
    for (int i = 0; i <= frames; ++i) {
        if (done()) return static_cast<float>(i) * frame;
        engine::Engine::Get().Step(frame);
    }
    return -1;
}

}  // namespace testutil
