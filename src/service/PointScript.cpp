/*
 * Gives points an item animation that does nothing and a hop routine that ends at once.
 */
#include "service/PointScript.h"

namespace game {

void PointScript::PlayItemAnimation() {}
engine::Routine PointScript::ItemHop() { co_return; }

}  // namespace game
