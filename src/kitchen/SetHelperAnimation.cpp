#include "kitchen/SetHelperAnimation.h"

namespace game {

void SetHelperAnimation::Start() {}
void SetHelperAnimation::WantHelper(const std::string&) {}
void SetHelperAnimation::FreeHelper(const std::string&) {}
engine::Node* SetHelperAnimation::PositionFor(const std::string&) const { return nullptr; }
void SetHelperAnimation::PlayCutting() {}

}  // namespace game
