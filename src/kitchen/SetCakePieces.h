#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Image.h"

namespace game {

// A cake beside an endless supply point: one slice fewer on the picture per piece taken.
class SetCakePieces : public engine::Component {
public:
    int maxPiece = 6;
    std::vector<engine::Sprite> pieces;  // one per slice state
    engine::Image* Cake = nullptr;
    int current = 0;

    void OnCakeDeliver();
};

}  // namespace game
