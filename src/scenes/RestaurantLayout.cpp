#include "scenes/RestaurantLayout.h"

#include <array>

#include "art/DecorArt.h"
#include "content/Restaurants.h"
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

// A restaurant's room: its floor, counter, tables and seats (shape names), the sizes of the last two,
// the board or shelf on its right wall and the three dishes shown there.
struct Look {
    const char* floor;
    const char* counter;
    const char* table;
    const char* chair;
    Vec2 tableSize, chairSize;
    const char* board;
    std::array<const char*, 3> dishes;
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
RestaurantLayout Common(int restorentNo, const Look& look) {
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
    // The wall is the decor's "bg", drawn over the floor's top.
    l.room = {
        {"floorTiles", std::string("shape:") + look.floor, {0, 0}, {1920, 1080}},
        {"door", "shape:door", {-905, -250}, {110, 230}},
    };
    l.counter = {"counter",
                 std::string("shape:") + look.counter,
                 {0, l.loopTop + 155},
                 {l.loopRight - l.loopLeft, 260}};
    // The window by the street the passers-by walk along; the board with the dishes on the right.
    l.wall = {
        {"window", "shape:windowStreet", {-kWallX, 340}, {240, 150}},
        {"board", std::string("shape:") + look.board, {kWallX + 5, 345}, {230, 160}},
    };
    for (int i = 0; i < 3; ++i)
        l.wall.push_back({"dish" + std::to_string(i),
                          std::string("icon:") + look.dishes[i],
                          {kWallX + 5 + (i - 1) * 64.0f, 362},
                          {58, 58}});
    // Drawn at the decor screen's sizes, so that a theme's pictures fit where they are swapped in; each
    // shows the restaurant's first theme until the decor manager paints the chosen one.
    auto piece = [&](const char* name, const char* art, Vec2 at, UiType type) {
        return Backdrop{name, "shape:" + DecorArt::Name(restorentNo, art, 0), at,
                        CustomizationStore::ElementSize(type)};
    };
    l.decor = {
        piece("bg", "Bg", {0, 390}, UiType::bg),
        piece("backTable", "BackTable", {-kWallX, 220}, UiType::backTable),
        piece("dinningTable", "DinningTable", {0, -400}, UiType::dinningTable),
        piece("centerTable", "CenterTable", {0, -470}, UiType::centerTable),
        piece("frontTable", "FrontTable", {kWallX + 30, -470}, UiType::frontTable),
    };
    l.custmerAboveTable = -30;  // the table's top hides the seated customer's legs
    l.tableSize = look.tableSize;
    l.chairSize = look.chairSize;
    l.table = look.table;
    l.chair = look.chair;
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

// Breakfast cafe: a cream checker in the morning light, a wooden counter, round tables with cushioned
// chairs and a chalk menu. The counter runs along the loop's top side in two rows (raw trays, burners
// and adders in front; the storage shelf and the later pastries behind), drinks stand by the left wall.
RestaurantLayout BreakfastCafe() {
    RestaurantLayout l = Common(1, {"floorCafe",
                                    "counter",
                                    "table",
                                    "chair",
                                    {240, 130},
                                    {150, 110},
                                    "menuChalk",
                                    {"cooking", "hot-beverage", "pancakes"}});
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

// Burger grill: oak planks, a brick counter under steel, booths at checked tables. The grill and the frier
// side by side in front, buns between them, the toppings on the back row, the coke machine by the left wall.
RestaurantLayout BurgerGrill() {
    RestaurantLayout l = Common(2, {"floorPlanks",
                                    "counterBrick",
                                    "tableBooth",
                                    "booth",
                                    {230, 120},
                                    {250, 150},
                                    "menuGrill",
                                    {"hamburger", "french-fries", "cup-with-straw"}});
    SeatsInARow(l, {-560, -190, 190, 560});
    l.producers = {Front("stake", -600), Front("fries", 180), Front("chips", 300), Front("sausage", 420),
                   LeftWall("coke", 120)};
    l.stations = {Front("stove", -420), Front("bun", -240), Front("frier", 0),
                  Back("cheese", 240),  Back("bacon", 360), Back("lattuce", 480)};
    ShelfBesideTheChef(l);
    return l;
}

// Dessert bar: pink and mint diamonds, a glass display counter, bar stools at marble tables. The trays and
// the fruit bowl in front, the sandwich press beside them, the ice cream, coffee and smoothie machines by the
// left wall.
RestaurantLayout DessertBar() {
    RestaurantLayout l = Common(3, {"floorPastel",
                                    "counterPastel",
                                    "tableMarble",
                                    "stool",
                                    {200, 120},
                                    {130, 130},
                                    "menuPastel",
                                    {"cupcake", "ice-cream", "cookie"}});
    SeatsInARow(l, {-560, -190, 190, 560});
    l.producers = {Front("cupcake", -600),     Front("cookies", -480),    Front("fruite", -340),
                   Front("sandwitch", -180),   LeftWall("icecream", 120), LeftWall("coffee", 20),
                   LeftWall("strawberry", -80)};
    l.stations = {Front("stove", 0)};
    return l;
}

// Pretzel bakery: terracotta tiles, an oak counter, spindle chairs at square tables, a bread shelf. The
// oven beside the dough, the dips and toppings along the front, coffee and orange juice by the left wall.
RestaurantLayout PretzelBakery() {
    RestaurantLayout l = Common(4, {"floorTerracotta",
                                    "counterBakery",
                                    "tableSquare",
                                    "chairWood",
                                    {230, 125},
                                    {150, 120},
                                    "breadShelf",
                                    {"pretzel", "bread", "bagel"}});
    SeatsInARow(l, {-560, -190, 190, 560});
    l.producers = {Front("pratzel", -600), LeftWall("coffee", 120), LeftWall("orange", 20)};
    l.stations = {Front("stove", -420), Front("chocolate", -200), Front("carimal", -80),
                  Front("sprinkel", 40), Front("nut", 160)};
    ShelfBesideTheChef(l);
    return l;
}

// Grand diner: black and white checks, a red enamel and chrome counter, red booths at formica tables.
// The griddle and the frier in front with their trays, the breads between them, the toppings on the back
// row, the drink and ice cream machines by the left wall.
RestaurantLayout GrandDiner() {
    RestaurantLayout l = Common(5, {"floorDiner",
                                    "counterChrome",
                                    "tableDiner",
                                    "boothRed",
                                    {240, 130},
                                    {250, 150},
                                    "menuChrome",
                                    {"hamburger", "shortcake", "ice-cream"}});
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
    static_assert(std::size(layouts) == kRestaurantCount, "one floor layout a restaurant");
    for (const RestaurantLayout& l : layouts)
        if (l.restorentNo == restorentNo) return &l;
    return nullptr;
}

}  // namespace game
