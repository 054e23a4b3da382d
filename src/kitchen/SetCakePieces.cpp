/*
 * Advances the cake picture on each delivery; with maxPiece 4, index 3 wraps to 0.
 */
#include "kitchen/SetCakePieces.h"

namespace game {

void SetCakePieces::OnCakeDeliver() {
    current = current + 1 < maxPiece ? current + 1 : 0;
    if (Cake && current >= 0 && current < static_cast<int>(pieces.size())) Cake->sprite = pieces[current];
}

}  // namespace game
