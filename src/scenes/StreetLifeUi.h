#pragma once

namespace engine {
class Node;
}

namespace game {

// Passers-by on the street seen through the restaurant's left window: RestourentR/Canvas/street with
// the path points start, in, out, end, the spots (named by their draw order) and passer0..; the
// RandomCustmersHandler on the street node; RestourentR/Canvas/cars/car0.. crossing the right window.
class StreetLifeUi {
public:
    static void Build(engine::Node* canvas);
};

}  // namespace game
