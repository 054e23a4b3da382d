#pragma once
// Running the headless engine in whole frames.
#include <functional>

namespace testutil {

// `count` frames of dt each.
void StepFrames(int count, float dt);
// As many frames of `frame` as make `seconds`, rounded to the nearest frame.
void StepSeconds(float seconds, float frame);
// Steps frames until `done` holds (checked before each frame); the seconds it took, or -1 when it
// still does not hold after `limit` seconds.
float StepUntil(const std::function<bool()>& done, float limit, float frame);

}  // namespace testutil
