#include "scenes/RestaurantLayout.h"

#include "scenes/CustomizationStore.h"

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

engine::Vec2 RestaurantLayout::SpotOf(const Seat& s) const {
    const bool row = s.side == LoopSide::Top || s.side == LoopSide::Bottom;
    const engine::Vec2 along = row ? engine::Vec2{s.spotShift, 0} : engine::Vec2{0, s.spotShift};
    return SpotOf(Placement{{}, s.table + along, s.side});
}

std::vector<const Placement*> RestaurantLayout::Placements() const {
    std::vector<const Placement*> out;
    for (const auto* list : {&producers, &stations, &storage, &emptySpaces})
        for (const Placement& p : *list) out.push_back(&p);
    out.push_back(&dustbin);
    return out;
}

const Placement* RestaurantLayout::Find(const std::vector<Placement>& list, std::string_view name) const {
    for (const Placement& p : list)
        if (p.name == name) return &p;
    return nullptr;
}

namespace {

using engine::Color;
using engine::Vec2;

constexpr float kFront = 275;  // the counter's front row
constexpr float kBack = 395;   // its back row, behind the front one
constexpr float kWallX = 830;  // the columns by the left and right walls

// A restaurant's colours: the shared drawings multiplied by these.
struct Shades {
    Color floor, wall, counter, table;
};

// The four storage spots on the back row from `x` rightwards, the shelf under them.
void ShelfFrom(RestaurantLayout& l, float x) {
    l.storage.clear();
    for (int i = 0; i < 4; ++i)
        l.storage.push_back({"storage" + std::to_string(i), {x + 120.0f * i, kBack}, LoopSide::Top});
    l.shelfAt = {x + 180, kBack - 30};
}

// What every kitchen has in common: the loop in front of the counter, the door on the left, the
// customers' side of the room below the loop, storage on the back row's left, the counter spaces and
// the dustbin by the right wall, the HUD along the top and the offers by the right edge.
RestaurantLayout Common(int restorentNo, const Shades& shades) {
    RestaurantLayout l;
    l.restorentNo = restorentNo;
    l.loopLeft = -700;
    l.loopRight = 700;
    // The bottom side runs level with the seated customers, so their order bubbles float between the
    // loop's two sides, clear of the waiter's hands on either. The speed keeps a lap's time what it
    // was on the shorter loop.
    l.loopTop = 180;
    l.loopBottom = -250;
    l.waiterStart = {0, 180};
    l.waiterSpeed = 750;
    l.entrance = {-1080, -330};
    l.room = {
        {"floorTiles", "shape:floor", {0, 0}, {1920, 1080}, shades.floor},
        {"wall", "shape:wall", {0, 390}, {1920, 300}, shades.wall},
        {"windowLeft", "shape:window", {-kWallX, 325}, {190, 140}},
        {"windowRight", "shape:window", {kWallX, 325}, {190, 140}},
        {"door", "shape:door", {-905, -250}, {110, 230}},
    };
    l.counter = {
        "counter", "shape:counter", {0, l.loopTop + 155}, {l.loopRight - l.loopLeft, 260}, shades.counter};
    l.decor = {
        // Drawn at the decor screen's sizes, so that a theme's pictures fit where they are swapped in.
        {"bg", "shape:wallArt", {0, 390}, CustomizationStore::ElementSize(UiType::bg), Color::White()},
        {"backTable",
         "shape:sideTable",
         {-kWallX, 220},
         CustomizationStore::ElementSize(UiType::backTable),
         shades.table},
        {"dinningTable",
         "shape:rug",
         {0, -400},
         CustomizationStore::ElementSize(UiType::dinningTable),
         shades.floor},
        {"centerTable",
         "shape:plantTable",
         {0, -470},
         CustomizationStore::ElementSize(UiType::centerTable),
         shades.table},
        {"frontTable",
         "shape:plantTable",
         {kWallX + 30, -470},
         CustomizationStore::ElementSize(UiType::frontTable),
         shades.table},
    };
    l.custmerAboveTable = -30;  // the table's top hides the seated customer's legs
    l.tableSize = {240, 130};
    l.chairSize = {150, 110};
    l.tableColor = shades.table;
    l.burnerGap = 120;
    l.chefAboveBurners = {0, 100};
    ShelfFrom(l, -600);
    l.emptySpaces = {
        {"emptySpace0", {kWallX, 120}, LoopSide::Right},
        {"emptySpace1", {kWallX, 20}, LoopSide::Right},
    };
    l.dustbin = {"dustbin", {kWallX, -80}, LoopSide::Right};
    l.tapSize = {110, 90};
    l.seatTapSize = {260, 300};
    l.hudY = 492;
    l.sideOfferAt = {{880, -250}, {880, -370}, {760, -470}};
    return l;
}

// The tables in one row on the loop's bottom side, the customer's chair behind each; the waiter stands
// on the side of each customer that faces the room's middle, so no spot leaves the loop.
void SeatsInARow(RestaurantLayout& l, std::initializer_list<float> xs) {
    for (float x : xs) l.seats.push_back({{x, -300}, LoopSide::Bottom, x > 0 ? -170.0f : 170.0f, {{0, 25}}});
}

// A stove on the front row's left has its chef standing on the back row there: the shelf moves to the
// middle of the back row.
void ShelfBesideTheChef(RestaurantLayout& l) { ShelfFrom(l, -240); }

Placement Front(const char* name, float x) { return {name, {x, kFront}, LoopSide::Top}; }
Placement Back(const char* name, float x) { return {name, {x, kBack}, LoopSide::Top}; }
Placement LeftWall(const char* name, float y) { return {name, {-kWallX, y}, LoopSide::Left}; }

// Breakfast cafe. The counter runs along the loop's top side in two rows (raw trays, burners and
// adders in front; the storage shelf and the later pastries behind), drinks stand by the left wall.
RestaurantLayout BreakfastCafe() {
    RestaurantLayout l = Common(1, {Color::White(), Color::White(), Color::White(), Color::White()});
    SeatsInARow(l, {-450, 0, 450});
    l.decor[3].at = {-225, -470};
    l.producers = {
        Front("egg", -600),      Front("bacon", 0),       Front("sausage", 120),
        Front("chicken", 240),   Front("turkey", 360),    Front("corn", 480),
        Front("cake", 600),      Back("cheesering", 360), Back("strawberry", 480),
        LeftWall("coffee", 120), LeftWall("orange", 20),  LeftWall("pomegranate", -80),
    };
    l.stations = {Front("stove", -420), Front("bread", -240), Front("cheese", -120)};
    ShelfBesideTheChef(l);
    return l;
}

// Burger grill, red brick and dark wood: the grill and the frier side by side in front, buns between
// them, the toppings on the back row, the coke machine by the left wall.
RestaurantLayout BurgerGrill() {
    RestaurantLayout l = Common(2, {{0.86f, 0.86f, 0.92f, 1},
                                    {0.95f, 0.62f, 0.55f, 1},
                                    {0.70f, 0.62f, 0.62f, 1},
                                    {0.70f, 0.55f, 0.50f, 1}});
    SeatsInARow(l, {-560, -190, 190, 560});
    l.producers = {Front("stake", -600), Front("fries", 180), Front("chips", 300), Front("sausage", 420),
                   LeftWall("coke", 120)};
    l.stations = {Front("stove", -420), Front("bun", -240), Front("frier", 0),
                  Back("cheese", 240),  Back("bacon", 360), Back("lattuce", 480)};
    ShelfBesideTheChef(l);
    return l;
}

// Dessert bar in pastel pink and mint: the trays and the fruit bowl in front, the sandwich press
// beside them, the ice cream, coffee and smoothie machines by the left wall.
RestaurantLayout DessertBar() {
    RestaurantLayout l = Common(
        3,
        {{1.0f, 0.90f, 0.94f, 1}, {0.80f, 1.0f, 0.90f, 1}, {1.0f, 0.82f, 0.88f, 1}, {1.0f, 0.85f, 0.90f, 1}});
    SeatsInARow(l, {-560, -190, 190, 560});
    l.producers = {Front("cupcake", -600),     Front("cookies", -480),    Front("fruite", -340),
                   Front("sandwitch", -180),   LeftWall("icecream", 120), LeftWall("coffee", 20),
                   LeftWall("strawberry", -80)};
    l.stations = {Front("stove", 0)};
    return l;
}

// Pretzel bakery in warm ochre: the oven beside the dough, the dips and toppings along the front,
// coffee and orange juice by the left wall.
RestaurantLayout PretzelBakery() {
    RestaurantLayout l = Common(4, {{1.0f, 0.92f, 0.80f, 1},
                                    {1.0f, 0.86f, 0.62f, 1},
                                    {0.85f, 0.70f, 0.55f, 1},
                                    {0.90f, 0.72f, 0.55f, 1}});
    SeatsInARow(l, {-560, -190, 190, 560});
    l.producers = {Front("pratzel", -600), LeftWall("coffee", 120), LeftWall("orange", 20)};
    l.stations = {Front("stove", -420), Front("chocolate", -200), Front("carimal", -80),
                  Front("sprinkel", 40), Front("nut", 160)};
    ShelfBesideTheChef(l);
    return l;
}

// Grand diner in blue and chrome: the griddle and the frier in front with their trays, the breads
// between them, the toppings on the back row, the drink and ice cream machines by the left wall.
RestaurantLayout GrandDiner() {
    RestaurantLayout l = Common(5, {{0.86f, 0.92f, 1.0f, 1},
                                    {0.70f, 0.84f, 1.0f, 1},
                                    {0.72f, 0.78f, 0.90f, 1},
                                    {0.80f, 0.82f, 0.95f, 1}});
    SeatsInARow(l, {-560, -190, 190, 560});
    l.producers = {Front("egg", -600),    Front("fries", 240),      Front("stake", 360),
                   Front("pratzel", 480), Front("cake", 600),       LeftWall("coffee", 120),
                   LeftWall("coke", 20),  LeftWall("icecream", -80)};
    l.stations = {Front("stove", -420), Front("bread", -240), Front("bun", -120), Front("frier", 60),
                  Back("cheese", 240),  Back("carimal", 360), Back("nut", 480)};
    ShelfBesideTheChef(l);
    return l;
}

}  // namespace

const RestaurantLayout* FindRestaurantLayout(int restorentNo) {
    static const RestaurantLayout layouts[] = {BreakfastCafe(), BurgerGrill(), DessertBar(), PretzelBakery(),
                                               GrandDiner()};
    for (const RestaurantLayout& l : layouts)
        if (l.restorentNo == restorentNo) return &l;
    return nullptr;
}

}  // namespace game
