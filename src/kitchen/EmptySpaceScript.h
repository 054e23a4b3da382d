#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/ui/Image.h"

namespace game {

// A free counter place where the waiter puts down and picks up anything it holds.
class EmptySpaceScript : public engine::Component {
public:
    std::string currentItemId;  // empty when nothing is held
    engine::Image* itemImage = nullptr;

    bool isEmpty() const { return currentItemId.empty(); }
    void OnReciveItem(const std::string& id, const engine::Sprite& image);
    void OnDeliverItem();
};

}  // namespace game
