#pragma once
#include <vector>

namespace engine {
class Node;
}

namespace game {

// A candidate path: the destination spot first, then the corners in the order they are reached
// when going from the spot toward the waiter. The waiter walks it from the back.
struct Route {
    std::vector<engine::Node*> route;
    float routedis = 0;
};

}  // namespace game
