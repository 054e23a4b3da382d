#include "scenes/RestaurantLayout.h"

namespace game {

engine::Vec2 RestaurantLayout::Corner(int k) const {
    switch (k) {
        case 0:
            return {loopLeft, loopTop};
        case 1:
            return {loopLeft, loopBottom};
        case 2:
            return {loopRight, loopBottom};
        default:
            return {loopRight, loopTop};
    }
}

engine::Vec2 RestaurantLayout::SpotOf(const Placement& p) const {
    switch (p.side) {
        case LoopSide::Top:
            return {p.at.x, loopTop};
        case LoopSide::Left:
            return {loopLeft, p.at.y};
        case LoopSide::Bottom:
            return {p.at.x, loopBottom};
        case LoopSide::Right:
            return {loopRight, p.at.y};
    }
    return p.at;
}

// "Left" is the corner reached going counter-clockwise along that side.
void RestaurantLayout::CornersOf(LoopSide side, int& leftCorner, int& rightCorner) const {
    static constexpr int kCorners[4][2] = {{0, 3}, {1, 0}, {2, 1}, {3, 2}};  // Top, Left, Bottom, Right
    const int i = static_cast<int>(side);
    leftCorner = kCorners[i][0];
    rightCorner = kCorners[i][1];
}

const Placement* RestaurantLayout::Find(const std::vector<Placement>& list, std::string_view name) const {
    for (const Placement& p : list)
        if (p.name == name) return &p;
    return nullptr;
}

namespace {

// Breakfast cafe. The counter runs along the loop's top side in two rows (raw trays, burners and
// adders in front; the storage shelf and the later pastries behind), drinks stand by the left wall,
// the empty spaces and the dustbin by the right wall, and the three tables below the loop.
RestaurantLayout BreakfastCafe() {
    RestaurantLayout l;
    l.restorentNo = 1;
    l.loopLeft = -700;
    l.loopRight = 700;
    l.loopTop = 180;
    l.loopBottom = -120;
    l.waiterStart = {0, 180};
    l.waiterSpeed = 700;  // the counter's length in two seconds
    l.entrance = {-1080, -330};
    l.seats = {{-450, -310}, {0, -310}, {450, -310}};
    l.custmerAboveTable = 80;
    const float front = 275, back = 395;
    l.producers = {
        {"egg", {-600, front}, LoopSide::Top},      {"bacon", {0, front}, LoopSide::Top},
        {"sausage", {120, front}, LoopSide::Top},   {"chicken", {240, front}, LoopSide::Top},
        {"turkey", {360, front}, LoopSide::Top},    {"corn", {480, front}, LoopSide::Top},
        {"cake", {600, front}, LoopSide::Top},      {"cheesering", {360, back}, LoopSide::Top},
        {"strawberry", {480, back}, LoopSide::Top}, {"coffee", {-830, 120}, LoopSide::Left},
        {"orange", {-830, 20}, LoopSide::Left},     {"pomegranate", {-830, -80}, LoopSide::Left},
    };
    l.stations = {
        {"stove", {-420, front}, LoopSide::Top},
        {"bread", {-240, front}, LoopSide::Top},
        {"cheese", {-120, front}, LoopSide::Top},
    };
    l.burnerGap = 120;
    l.chefAboveBurners = {0, 100};
    l.storage = {
        {"storage0", {-600, back}, LoopSide::Top},
        {"storage1", {-480, back}, LoopSide::Top},
        {"storage2", {-360, back}, LoopSide::Top},
        {"storage3", {-240, back}, LoopSide::Top},
    };
    l.emptySpaces = {
        {"emptySpace0", {830, 120}, LoopSide::Right},
        {"emptySpace1", {830, 20}, LoopSide::Right},
    };
    l.dustbin = {"dustbin", {830, -80}, LoopSide::Right};
    l.tapSize = {110, 90};
    l.seatTapSize = {260, 300};
    return l;
}

}  // namespace

const RestaurantLayout* FindRestaurantLayout(int restorentNo) {
    static const RestaurantLayout layouts[] = {BreakfastCafe()};
    for (const RestaurantLayout& l : layouts)
        if (l.restorentNo == restorentNo) return &l;
    return nullptr;
}

}  // namespace game
