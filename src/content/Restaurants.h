#pragma once

namespace game {

// How many restaurants the game has, one street of the map each. Every table kept per restaurant
// (kitchen plan, level design, layout, street, decor themes, tunes) is checked against it, at build
// time where it can be and by the content tests elsewhere, so a new restaurant is this number and
// the rows those checks ask for.
inline constexpr int kRestaurantCount = 5;

}  // namespace game
