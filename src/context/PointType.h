#pragma once

namespace game {

// The kind of a route point; it decides which exchange the waiter does there.
enum class PointType {
    Custmer = 0,
    MainFoodItem = 1,
    FoodProcesingStation = 2,
    Storage = 3,
    Dustbin = 4,
    EmptySpace = 5,
};

}  // namespace game
