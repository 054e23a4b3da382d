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

// A picture of the room laid on the canvas: a picture name ("shape:floorPlanks", "icon:pretzel"), its
// centre and size. Each restaurant has drawings of its own, so none is tinted.
struct Backdrop {
    std::string name;
    std::string picture;
    engine::Vec2 at;
    engine::Vec2 size;
};

// One table with its customer's chair. The customer sits on the first chair, behind the table; the
// waiter's spot is on `side`, moved `spotShift` along that side from the table's centre so that he
// stands beside the seated customer, not behind him.
struct Seat {
    engine::Vec2 table;  // the seat's centre; the table is drawn a little below it
    LoopSide side = LoopSide::Bottom;
    float spotShift = 0;
    std::vector<engine::Vec2> chairs;  // relative to the seat's centre, the customer's first
};

// One restaurant's floor plan on the 1920 x 1080 canvas (origin at its centre, y up).
struct RestaurantLayout {
    int restorentNo = 0;
    // The walking loop's rectangle: corners 0 and 1 lie on different rows.
    float loopLeft = 0, loopRight = 0, loopTop = 0, loopBottom = 0;
    engine::Vec2 waiterStart;  // on a side of the loop
    float waiterSpeed = 0;     // layout units per second
    engine::Vec2 entrance;     // where customers come in and go back to

    // The room, drawn first and in this order (its floor, in its own light, and the door), then the
    // counter the kitchen stands on, in the restaurant's own shape and material.
    std::vector<Backdrop> room;
    Backdrop counter;
    // What hangs on the wall over its dressing: the window onto the street the passers-by walk past,
    // the menu board or shelf with the dishes' pictures.
    std::vector<Backdrop> wall;
    // The five pieces a decor theme dresses: frontTable, centerTable, backTable, dinningTable (the
    // dining area under the tables) and bg (the wall's dressing), each showing theme 0 here.
    std::vector<Backdrop> decor;

    std::vector<Seat> seats;
    float custmerAboveTable = 0;  // "CustmerPosition" relative to its seat's centre
    engine::Vec2 tableSize, chairSize;
    std::string table = "table", chair = "chair";  // the shapes of this room's tables and seats

    std::vector<Placement> producers;
    std::vector<Placement> stations;  // a station with several units (the stove's burners) is placed once
    float burnerGap = 0;              // distance between the burners of one station
    engine::Vec2 chefAboveBurners;    // the chef's place relative to the burners' centre
    std::vector<Placement> storage;
    engine::Vec2 shelfAt;  // the storage shelf's centre, under the spots
    std::vector<Placement> emptySpaces;
    Placement dustbin;
    engine::Vec2 tapSize;  // tap area of a kitchen object
    engine::Vec2 seatTapSize;

    float hudY = 0;                         // the row of the level's counters and buttons
    std::vector<engine::Vec2> sideOfferAt;  // where the in-level offer buttons appear, first first

    engine::Vec2 Corner(int k) const;
    // The standing spot of a placement and its two corners (left first).
    engine::Vec2 SpotOf(const Placement& p) const;
    engine::Vec2 SpotOf(const Seat& s) const;
    void CornersOf(LoopSide side, int& leftCorner, int& rightCorner) const;
    const Placement* Find(const std::vector<Placement>& list, std::string_view name) const;
    // Every kitchen object of the layout, in the order above.
    std::vector<const Placement*> Placements() const;
};

// nullptr for a restaurant whose floor plan is not drawn yet.
const RestaurantLayout* FindRestaurantLayout(int restorentNo);

}  // namespace game
