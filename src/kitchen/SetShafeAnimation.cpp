#include "kitchen/SetShafeAnimation.h"

namespace game {

void SetShafeAnimation::SetAnimation() {}
void SetShafeAnimation::AlternateClip() {}
void SetShafeAnimation::Play(const std::string&) {}

}  // namespace game
