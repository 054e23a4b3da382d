// Stand-ins for the tween, input and audio systems so the engine core links on its own.
// Weak: the real definitions win as soon as they are linked in.
#include "engine/detail/Systems.h"

namespace engine::detail {
[[gnu::weak]] void StepTweens(float, float) {}
[[gnu::weak]] void KillTweensOf(Node*) {}
[[gnu::weak]] void ResetTweens() {}
[[gnu::weak]] void ResetInput() {}
[[gnu::weak]] void ResetAudio() {}
}  // namespace engine::detail
