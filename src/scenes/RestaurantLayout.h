#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace game {

// The sides of the waiter's walking loop. Corner 0 is top left, 1 bottom left, 2 bottom right,
// 3 top right; "going left" runs 0 -> 1 -> 2 -> 3 (counter-clockwise), "going right" the other way.
enum class LoopSide { Top, Left, Bottom, Right };

// Where one kitchen object stands (its centre, canvas units) and the side of the loop its standing
// spot is on; the spot is the object's centre moved straight onto that side.
struct Placement {
    std::string name;  // producer or station name; storage0.., emptySpace0.., dustbin
    engine::Vec2 at;
    LoopSide side = LoopSide::Top;
};

// One restaurant's floor plan on the 1920 x 1080 canvas (origin at its centre, y up).
struct RestaurantLayout {
    int restorentNo = 0;
    // The walking loop's rectangle: corners 0 and 1 lie on different rows.
    float loopLeft = 0, loopRight = 0, loopTop = 0, loopBottom = 0;
    engine::Vec2 waiterStart;         // on a side of the loop
    float waiterSpeed = 0;            // layout units per second
    engine::Vec2 entrance;            // where customers come in and go back to
    std::vector<engine::Vec2> seats;  // table centres; every seat's spot is on the bottom side
    float custmerAboveTable = 0;      // "CustmerPosition" relative to its table
    std::vector<Placement> producers;
    std::vector<Placement> stations;  // a station with several units (the stove's burners) is placed once
    float burnerGap = 0;              // distance between the burners of one station
    engine::Vec2 chefAboveBurners;    // the chef's place relative to the burners' centre
    std::vector<Placement> storage;
    std::vector<Placement> emptySpaces;
    Placement dustbin;
    engine::Vec2 tapSize;  // tap area of a kitchen object
    engine::Vec2 seatTapSize;

    engine::Vec2 Corner(int k) const;
    // The standing spot of a placement and its two corners (left first).
    engine::Vec2 SpotOf(const Placement& p) const;
    void CornersOf(LoopSide side, int& leftCorner, int& rightCorner) const;
    const Placement* Find(const std::vector<Placement>& list, std::string_view name) const;
};

// nullptr for a restaurant whose floor plan is not drawn yet.
const RestaurantLayout* FindRestaurantLayout(int restorentNo);

}  // namespace game
