#include "scenes/MapScene.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>
#include <vector>

#include "art/Art.h"
#include "art/ShapeArt.h"
#include "boosters/BoosterManager.h"
#include "content/Restaurants.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Scene.h"
#include "engine/ui/Focus.h"
#include "engine/ui/ScrollRect.h"
#include "map/MapSelectionScript.h"
#include "rewards/SetProfileValues.h"
#include "rewards/SpinWheel.h"
#include "scenes/BackKey.h"
#include "scenes/ProfilePanel.h"
#include "scenes/SceneKit.h"
#include "scenes/ScenePreparation.h"
#include "scenes/SettingsPanel.h"
#include "scenes/SpinWheelPanel.h"
#include "scenes/UpgradePopUp.h"
#include "services/LeaderboardPanel.h"
#include "services/SoundManager.h"
#include "upgrades/ShopHandler.h"
#include "upgrades/UpgradeRules.h"

namespace game {
namespace {

using engine::Node;
using engine::Vec2;
using kit::Child;
using kit::FillBar;
using kit::Label;
using kit::Panel;
using kit::Picture;
using kit::TextButton;

// What makes each restaurant's street its own: ground, awning and sign icon, by the food it serves.
struct Street {
    // The awning colour is used again for the restaurant's open level buttons and for the bar on
    // its loading panel, so changing it recolours all three.
    engine::Color ground, awning;
    const char* icon;
};
constexpr Street kBreakfast{{0.95f, 0.86f, 0.62f, 1}, {0.98f, 0.55f, 0.20f, 1}, "hot-beverage"};
constexpr Street kBurgers{{0.86f, 0.70f, 0.56f, 1}, {0.88f, 0.30f, 0.26f, 1}, "hamburger"};
constexpr Street kSweets{{0.96f, 0.80f, 0.86f, 1}, {0.86f, 0.40f, 0.62f, 1}, "cupcake"};
constexpr Street kPretzels{{0.90f, 0.80f, 0.64f, 1}, {0.66f, 0.42f, 0.20f, 1}, "pretzel"};
constexpr Street kDiner{{0.70f, 0.82f, 0.94f, 1}, {0.26f, 0.58f, 0.90f, 1}, "fork-and-knife-with-plate"};

// The five streets in restaurant order: the cafe, the burger grill, the sweets, the bakery, the diner.
constexpr Street kStreets[] = {kBreakfast, kBurgers, kSweets, kPretzels, kDiner};
static_assert(std::size(kStreets) == kRestaurantCount, "one street look a restaurant");

// A restaurant's street as its save describes it: the name on the sign and the stars that open it.
struct StreetData {
    int index;
    std::string name;
    const Street* look;
    int starsToOpen;
};

StreetData DataOf(int r) {
    const Street* look = &kStreets[std::clamp(r, 0, MapLevel::kRestaurants - 1)];
    auto* store = GameDataManager::Instance();
    if (!store || r >= static_cast<int>(store->data.restorent.size()))
        return {r, "RESTAURANT " + std::to_string(r + 1), look, 0};
    const Resturant& data = store->data.restorent[static_cast<std::size_t>(r)];
    std::string name = data.name;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return {r, name, look, data.unlockOnStars};
}

// The road: from the restaurant's door along the pavement, then up and down the street in columns
// joined by round turns; the 60 levels stand on it at equal steps.
constexpr float kRoadFirstColumn = -660;
constexpr float kRoadColumnStep = 180;  // two turn radii
constexpr int kRoadColumns = 11;
constexpr float kRoadTop = 180, kRoadBottom = -350;  // the road's middle line
constexpr float kRoadWidth = 44;
constexpr float kRoadStart = -900;  // under the restaurant's door
constexpr float kTurnRadius = kRoadColumnStep / 2;
constexpr engine::Color kRoad{0.52f, 0.50f, 0.50f, 1};
constexpr engine::Color kRowBand{0.96f, 0.89f, 0.76f, 1};
constexpr engine::Color kOwnRow{0.70f, 0.28f, 0.05f, 1};
// Solid: a see-through bar would take each street's colour.
constexpr engine::Color kHeaderBar{0.36f, 0.24f, 0.16f, 1};
constexpr float kMarkerSide = 92;

// The road's middle line from the door to its end, densely sampled.
std::vector<Vec2> RoadLine() {
    std::vector<Vec2> line;
    constexpr float kStep = 4;
    for (float x = kRoadStart; x < kRoadFirstColumn; x += kStep) line.push_back({x, kRoadBottom});
    for (int c = 0; c < kRoadColumns; ++c) {
        const float x = kRoadFirstColumn + kRoadColumnStep * static_cast<float>(c);
        const bool up = c % 2 == 0;
        const float from = c == 0 ? kRoadBottom : up ? kRoadBottom + kTurnRadius : kRoadTop - kTurnRadius;
        const float to = up ? kRoadTop - kTurnRadius : kRoadBottom + kTurnRadius;
        const float dir = up ? 1.0f : -1.0f;
        for (float y = from; dir * (to - y) > 0; y += dir * kStep) line.push_back({x, y});
        if (c + 1 == kRoadColumns) {
            line.push_back({x, to});
            break;
        }
        // Half a circle over (or under) to the next column.
        const Vec2 centre{x + kTurnRadius, to};
        constexpr int kArc = 64;
        for (int i = 0; i < kArc; ++i) {
            const float a = 3.14159265f * static_cast<float>(i) / kArc;
            line.push_back(
                {centre.x - kTurnRadius * std::cos(a), centre.y + dir * kTurnRadius * std::sin(a)});
        }
    }
    return line;
}

// Where the levels stand: equal steps along the road, level 1 a little way from the door.
std::vector<Vec2> LevelSpots() {
    const std::vector<Vec2> line = RoadLine();
    std::vector<float> along(line.size(), 0);
    for (std::size_t i = 1; i < line.size(); ++i) {
        const Vec2 d = line[i] - line[i - 1];
        along[i] = along[i - 1] + std::sqrt(d.x * d.x + d.y * d.y);
    }
    // Level 1 stands where the road turns up the street: from there to the last level the markers fit
    // one screen with the same room at both ends, so the end of the map's scroll cuts none of them.
    constexpr float kFirst = kRoadFirstColumn - kRoadStart;
    const float step = (along.back() - kFirst - 10) / (MapLevel::kLevelsPerRestaurant - 1);
    std::vector<Vec2> spots;
    std::size_t i = 1;
    for (int j = 0; j < MapLevel::kLevelsPerRestaurant; ++j) {
        const float s = kFirst + step * static_cast<float>(j);
        while (i + 1 < line.size() && along[i] < s) ++i;
        const float t = (s - along[i - 1]) / std::max(1e-3f, along[i] - along[i - 1]);
        spots.push_back(line[i - 1] + (line[i] - line[i - 1]) * std::clamp(t, 0.0f, 1.0f));
    }
    return spots;
}

// What stands along each street: the skyline behind the road and the things between its columns.
constexpr const char* kSkyline[][8] = {
    {"house", "deciduous-tree", "house-with-garden", "evergreen-tree", "post-office", "deciduous-tree",
     "house", "convenience-store"},
    {"office-building", "deciduous-tree", "convenience-store", "house", "evergreen-tree", "department-store",
     "house-with-garden", "deciduous-tree"},
    {"house-with-garden", "potted-plant", "house", "ferris-wheel", "deciduous-tree", "hotel", "house",
     "evergreen-tree"},
    {"house", "evergreen-tree", "classical-building", "house-with-garden", "deciduous-tree", "castle",
     "evergreen-tree", "house"},
    {"hotel", "office-building", "deciduous-tree", "department-store", "stadium", "evergreen-tree",
     "office-building", "house"},
};
static_assert(std::size(kSkyline) == kRestaurantCount, "one skyline a restaurant");
// Between the road's columns: "lamp" is a street lamp drawn in code.
constexpr const char* kVerge[] = {"deciduous-tree", "lamp", "evergreen-tree", "car",  "lamp",
                                  "fountain",       "lamp", "deciduous-tree", "lamp", "evergreen-tree"};
constexpr const char* kCars[] = {"automobile", "taxi", "delivery-truck", "bus", "sport-utility-vehicle"};

// An appliance's shop picture: its own shape, or what the floor shows for it (the storage is its shelf,
// the empty space the table the new seats come with). The stove's plate alone is a grey square: a pan
// on the fire says what it is.
engine::Sprite AppliancePicture(const std::string& name) {
    if (name == "stove") return Art::Icon("cooking", {120, 120});
    const std::string shape = name == "storage" ? "shelf" : name == "emptyspace" ? "table" : name;
    if (ShapeArt::Has(shape)) return Art::Shape(shape, {120, 120});
    return Art::Icon("package", {120, 120});
}

// Only the streets in view are drawn (and take taps): the map is five screens wide and its 300
// buttons would otherwise cost a frame as much as a busy restaurant several times over.
class StreetsInView : public engine::Component {
public:
    engine::Node* view = nullptr;
    std::vector<engine::Node*> streets;

    // Compares the edges of each street with those of the view. The tests are strict, so a street
    // that merely touches the edge stays off: with a view 1920 wide at 0, a street 2400 wide
    // centred at 2160 begins exactly at 960 and is not drawn. Both positions must be in the same
    // space, which is why position() is read and not localPosition.
    void LateUpdate() override {
        const float x = view->position().x;
        const float half = view->size.x / 2;
        for (engine::Node* street : streets) {
            const float centre = street->position().x, extent = street->size.x / 2;
            const bool inView = centre + extent > x - half && centre - extent < x + half;
            // SetActive is called just when the state changes, so a map at rest does no switching.
            if (street->activeSelf() != inView) street->SetActive(inView);
        }
    }
};

class Builder {
public:
    explicit Builder(engine::Scene& scene) : scene_(scene) {}

    // The order of the steps matters. MapSelectionScript and the canvas come first because the
    // steps below write to them. MakeButtons must precede MakeRewards, which uses the wheel and
    // profile buttons, and MakeBoosters runs inside MakeLevelInfo because it fills that panel.
    void Build() {
        Node* root = scene_.root();
        mss_ = Child(root, "MapSelectionScript")->AddComponent<MapSelectionScript>();
        canvas_ = Child(root, "Canvas");
        canvas_->size = kit::kCanvas;
        MakeMap();
        MakeHeader();
        MakeButtons();
        MakeLevelInfo();
        MakeSupplyPanels();
        MakeDialogs();
        MakeSettings();
        MakeRewards();
        // Shops and loading panels are appended in restaurant order, so index r in mss_->shops,
        // loadingPanel and FillBar means the same restaurant.
        for (int r = 0; r < MapLevel::kRestaurants; ++r) MakeShop(r);
        for (int r = 0; r < MapLevel::kRestaurants; ++r) MakeLoadingPanel(r);
        MakeLeaderboard();
        MakeTutorialAndBags();
        // The profile is made in MakeRewards and the hand in MakeTutorialAndBags, so the pointer
        // can be passed on no earlier than here. Prepare follows because it reads the profile's
        // trophy picture.
        profile_->mSS.tutorialImage = mss_->tutorialImage;
        Prepare();
    }

private:
    template <class F>
    void OnTap(engine::Button* button, F f) {
        button->onClick.AddListener(std::move(f));
    }
    void Closes(Node* box, Node* panel, Vec2 at) {
        kit::CloseButton(box, panel, at, 80, [m = mss_, panel] { m->HidePanel(panel); });
    }

    void MakeMap() {
        Node* view = Child(canvas_, "map");
        view->size = kit::kCanvas;
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->horizontal = true;
        scroll->vertical = false;
        scroll->inertia = true;
        scroll->keySpeed = 1500;
        scroll->keyStep = 220;  // about one level button a tap
        const float width = MapScene::kAreaWidth * MapLevel::kRestaurants;
        Node* content = Child(view, "content");
        content->size = {width, kit::kCanvas.y};
        scroll->content = content;
        mss_->scrollBar = scroll;
        auto* inView = view->AddComponent<StreetsInView>();
        inView->view = view;
        const float slack = width - kit::kCanvas.x;
        const std::vector<Vec2> spots = LevelSpots();
        for (int r = 0; r < MapLevel::kRestaurants; ++r) {
            const StreetData data = DataOf(r);
            const Street& s = *data.look;
            const float left = -width / 2 + MapScene::kAreaWidth * static_cast<float>(r);
            Node* area =
                Child(content, "restaurant" + std::to_string(r), {left + MapScene::kAreaWidth / 2, 0});
            area->size = {MapScene::kAreaWidth, kit::kCanvas.y};
            inView->streets.push_back(area);
            // The streets cover the whole map and take the drags (no picture is drawn twice for it).
            kit::Shape(area, "street", {}, area->size, "rect", s.ground)->raycastTarget = true;
            MakeScenery(area, r);
            MakeBuilding(area, data);
            Node* levels = Child(area, "levels");
            mss_->levelsParent.push_back(levels);
            if (r > 0) levels->SetActive(false);
            // The road goes with the buttons: a closed street shows its construction site, not bare roads.
            MakeRoad(levels, r);
            for (int j = 0; j < MapLevel::kLevelsPerRestaurant; ++j) {
                const Vec2 at = spots[static_cast<std::size_t>(j)];
                MakeLevelButton(
                    levels, r * MapLevel::kLevelsPerRestaurant + j + 1, at, s.awning,
                    (left + MapScene::kAreaWidth / 2 + at.x + width / 2 - kit::kCanvas.x / 2) / slack,
                    CookSide(spots, static_cast<std::size_t>(j)));
            }
            if (r == 0) continue;
            // A closed street's levels are hidden and its restaurant is still being built.
            Node* board = Child(area, "billboard", {kBuildingX + 150, -205});
            kit::Shape(board, "frame", {}, {130, 56}, "rounded", palette::kButtonGreen);
            engine::Text* open = Label(board, "text", "OPEN", {0, 0}, 34, 3);
            open->bold = true;
            open->color = palette::kButtonText;
            board->SetActive(false);
            mss_->BilBoards.push_back(board);
            MakeConstructionSite(area, data);
        }
        engine::Text* note = kit::NoteBox(content, "lockedNote", {}, {460, 70}, "", 30);
        // The markers under it stay tappable.
        note->raycastTarget = false;
        note->node()->GetComponent<engine::Image>()->raycastTarget = false;
        note->node()->SetActive(false);
        mss_->lockedNote = note;
    }

    static constexpr float kBuildingX = -930;

    // The sky, the skyline behind the road, the sun and the clouds; the lamps and trees between the
    // road's columns come with the road.
    void MakeScenery(Node* area, int r) {
        kit::Shape(area, "sky", {0, 400}, {MapScene::kAreaWidth, 280}, "rect", palette::kSky);
        kit::Icon(area, "sun", {-390 + 500.0f * static_cast<float>(r % 3), 385}, 90, "sun");
        kit::Icon(area, "cloud0", {-140 + 40.0f * static_cast<float>(r), 390}, 100, "cloud");
        kit::Icon(area, "cloud1", {640 - 40.0f * static_cast<float>(r), 395}, 90, "cloud");
        Node* skyline = Child(area, "skyline");
        for (int i = 0; i < 8; ++i) {
            const float x = -640 + 250.0f * static_cast<float>(i) + (i % 2 == 0 ? 0 : 30);
            kit::Icon(skyline, "s" + std::to_string(i), {x, 305}, i % 2 == 0 ? 130 : 110,
                      kSkyline[r][static_cast<std::size_t>(i)]);
        }
    }

    // The restaurant's own building where its road starts: sign, awning, windows with its food, door.
    void MakeBuilding(Node* area, const StreetData& data) {
        const Street& s = *data.look;
        Node* b = Child(area, "building", {kBuildingX, -60});
        kit::Shape(b, "wall", {0, 0}, {420, 440}, "rect", palette::kWall);
        kit::Shape(b, "roof", {0, 230}, {460, 40}, "rect", palette::kPanelEdge);
        kit::Shape(b, "awning", {0, 125}, {450, 60}, "rect", s.awning);
        for (int i = 0; i < 5; ++i)
            kit::Shape(b, "scallop" + std::to_string(i), {-180.0f + 90 * static_cast<float>(i), 95}, {90, 50},
                       "circle", s.awning);
        kit::Shape(b, "windowL", {-130, -20}, {130, 130}, "window", palette::kSky);
        kit::Shape(b, "windowR", {130, -20}, {130, 130}, "window", palette::kSky);
        kit::Icon(b, "foodL", {-130, -30}, 80, s.icon);
        kit::Icon(b, "foodR", {130, -30}, 80, s.icon);
        kit::Shape(b, "door", {0, -140}, {110, 160}, "door", palette::kCounter);
        // The name on a board over the awning, below the row of the SPIN and PROFILE buttons.
        kit::Shape(area, "signBoard", {kBuildingX, 225}, {520, 96}, "rounded", palette::kPanelEdge);
        Picture(area, "signIcon", Art::Icon(s.icon, {76, 76}), {kBuildingX - 205, 225});
        kit::TextBox(area, "sign", {kBuildingX + 40, 225}, {400, 80},
                     std::to_string(data.index + 1) + ". " + data.name, 40, palette::kButtonText, true)
            ->names = {data.name};
    }

    // A closed street: scaffolding over its restaurant and, where its levels will be, the stars it needs.
    void MakeConstructionSite(Node* area, const StreetData& data) {
        Node* site = Child(area, "constractionSite");
        kit::Shape(site, "cover", {kBuildingX, -60}, {420, 440}, "rect", kit::palette::kFloorTile);
        kit::Icon(site, "crane", {kBuildingX, -30}, 300, "building-construction");
        kit::Icon(site, "barrierL", {kBuildingX - 130, -250}, 100, "construction");
        kit::Icon(site, "barrierR", {kBuildingX + 130, -250}, 100, "construction");
        kit::Shape(site, "frame", {180, -60}, {1100, 300}, "panel", palette::kPanel);
        kit::Icon(site, "lock", {-260, -60}, 120, "locked");
        Label(site, "text", "UNDER CONSTRUCTION", {260, 10}, 60, 14)->bold = true;
        kit::Icon(site, "star", {20, -90}, 64, "glowing-star");
        Label(site, "hint", std::to_string(data.starsToOpen) + " STARS TO OPEN", {300, -90}, 44, 11)->bold =
            true;
        mss_->constractionSite.push_back(site);
    }

    // The road the levels stand on: a straight band a column, a round turn between two columns, lamps,
    // trees and a car along it.
    void MakeRoad(Node* levels, int r) {
        Node* road = Child(levels, "road");
        const float middle = (kRoadTop + kRoadBottom) / 2;
        kit::Shape(road, "entry", {(kRoadStart + kRoadFirstColumn) / 2, kRoadBottom},
                   {kRoadFirstColumn - kRoadStart + kRoadWidth, kRoadWidth}, "rect", kRoad);
        for (int c = 0; c < kRoadColumns; ++c) {
            const float x = kRoadFirstColumn + kRoadColumnStep * static_cast<float>(c);
            const std::string id = std::to_string(c);
            // The first column reaches down to the entry road.
            const float bottom = c == 0 ? kRoadBottom : kRoadBottom + kTurnRadius;
            const float top = kRoadTop - kTurnRadius;
            kit::Shape(road, "run" + id, {x, (top + bottom) / 2}, {kRoadWidth, top - bottom + 2}, "rect",
                       kRoad);
            if (c + 1 == kRoadColumns) break;
            const bool over = c % 2 == 0;
            const Vec2 centre{x + kTurnRadius, over ? kRoadTop - kTurnRadius : kRoadBottom + kTurnRadius};
            const float outer = 2 * kTurnRadius + kRoadWidth;
            engine::Node* turn =
                kit::Shape(road, "turn" + id, {centre.x, centre.y + (over ? 1 : -1) * outer / 4},
                           {outer, outer / 2}, "arch", kRoad)
                    ->node();
            if (!over) turn->localScale = {1, -1, 1};  // the turn under the columns
            // Something between this column and the next, clear of the levels on both.
            const char* what = kVerge[static_cast<std::size_t>(c)];
            const Vec2 at{centre.x, over ? middle - 60 : middle + 60};
            if (std::string_view(what) == "car") {
                kit::Icon(road, "car", at, 100, kCars[static_cast<std::size_t>(r) % std::size(kCars)]);
            } else if (std::string_view(what) == "lamp") {
                kit::Shape(road, "pole" + id, at, {8, 120}, "rect", palette::kBurner);
                kit::Shape(road, "light" + id, {at.x, at.y + 62}, {30, 30}, "circle", palette::kPatienceSad);
            } else {
                // The fountain stands in a little park.
                if (std::string_view(what) == "fountain")
                    kit::Shape(road, "park" + id, {at.x, at.y - 30}, {120, 60}, "circle", palette::kGrass);
                kit::Icon(road, "verge" + id, at, 84, what);
            }
        }
    }

    // Where the cook stands beside level `j`: of the four sides, the one farthest from the other levels.
    static Vec2 CookSide(const std::vector<Vec2>& spots, std::size_t j) {
        constexpr Vec2 kSides[] = {{-70, 8}, {70, 8}, {0, 78}, {0, -78}};
        Vec2 best = kSides[0];
        float bestRoom = -1;
        for (Vec2 side : kSides) {
            const Vec2 at = spots[j] + side;
            float room = 1e9f;
            for (std::size_t k = 0; k < spots.size(); ++k) {
                if (k == j) continue;
                const Vec2 d = spots[k] - at;
                room = std::min(room, d.x * d.x + d.y * d.y);
            }
            if (room > bestRoom) {
                bestRoom = room;
                best = side;
            }
        }
        return best;
    }

    void MakeLevelButton(Node* parent, int n, Vec2 at, engine::Color color, float scrollValue, Vec2 cook) {
        const std::string id = std::to_string(n);
        Node* b = Child(parent, id, at);
        b->size = {kMarkerSide, kMarkerSide};
        auto* image = b->AddComponent<engine::Image>();
        image->sprite = Art::Shape("circle", b->size);
        image->color = LevelScript::kLockedColor;
        b->AddComponent<engine::Button>();
        auto* level = b->AddComponent<LevelScript>();
        level->mSS = mss_;
        level->scrollValue = std::clamp(scrollValue, 0.0f, 1.0f);
        level->face = image;
        level->openColor = color;
        kit::Shape(b, "rim", {}, b->size, "ring", palette::kButtonText);
        // The number over the stars earned, both inside the disc.
        for (int s = 0; s < 3; ++s) {
            engine::Image* star = Picture(b, "star" + std::to_string(s), Art::Icon("glowing-star", {26, 26}),
                                          {-24.0f + 24 * s, s == 1 ? -26.0f : -22.0f});
            star->node()->SetActive(false);
            level->Stars.push_back(star);
        }
        for (int l = 0; l < 2; ++l) {
            // A dark copy a little lower reads as the white number's shadow.
            engine::Text* t = kit::TextBox(
                b, "levelNo" + std::to_string(l), {l == 0 ? 2.0f : 0.0f, l == 0 ? 9.0f : 12.0f},
                {kMarkerSide - 16, 46}, id, 38, l == 0 ? palette::kText : palette::kButtonText, true);
            level->LevelNo.push_back(t);
        }
        level->lockPic = Picture(b, "lock", Art::Icon("locked", {40, 40}), {0, 0})->node();
        Node* pro = Picture(b, "ProPic", Art::Icon("cook-default", {72, 72}), cook)->node();
        pro->SetActive(false);
        level->ProPic = pro;
        mss_->Ls.push_back(level);
    }

    // Places a balance around x, with the icon 80 to the left and the figure 30 to the right:
    // coins at -420 puts the icon at -500 and the number at -390. The "0" stands until the
    // returned label is given a value.
    engine::Text* Balance(Node* header, const std::string& name, const char* icon, float x) {
        Picture(header, name + "Icon", Art::Icon(icon, {60, 60}), {x - 80, 0});
        engine::Text* t = Label(header, name, "0", {x + 30, 0}, 44, 3.5f);
        t->bold = true;
        t->color = palette::kButtonText;  // light on the dark bar
        return t;
    }

    void MakeHeader() {
        Node* header = Child(canvas_, "header", {0, 490});
        kit::Shape(header, "bar", {}, {1920, 100}, "rect", kHeaderBar);
        mss_->header.xP = Balance(header, "xP", "sparkles", -760);
        mss_->header.coins = Balance(header, "coins", "coin", -420);
        mss_->header.daimonds = Balance(header, "daimonds", "gem-stone", -80);
        mss_->header.vegitables = Balance(header, "vegitables", "leafy-green", 260);
        mss_->header.stars = Balance(header, "stars", "glowing-star", 760);
        // The "+" sits between the supplies and their timer, clear of both.
        Node* timer = Child(header, "supplyTimer", {545, 0});
        Picture(timer, "icon", Art::Icon("hourglass-not-done", {44, 44}), {-75, 0});
        mss_->timerText = Label(timer, "timerText", "", {30, 0}, 34, 4);
        mss_->timerText->color = palette::kButtonText;
        OnTap(TextButton(header, "addSuppliesBtn", "+", {400, 0}, {56, 56}),
              [m = mss_] { m->ShowPanle(m->supplyBuyPanle); });
    }

    void MakeButtons() {
        Node* bar = Child(canvas_, "buttons", {0, -480});
        OnTap(TextButton(bar, "playBtn", "PLAY", {0, 0}, {300, 100}), [m = mss_] { m->ClickOnPlayBtn(); });
        // Handlers outlive this builder: they capture what they need, never the builder.
        OnTap(TextButton(bar, "shopBtn", "SHOP", {-560, 0}, {200, 90}), [m = mss_] {
            const int r = std::clamp(m->lastLevelUnlocked / MapLevel::kLevelsPerRestaurant, 0,
                                     MapLevel::kRestaurants - 1);
            ShopHandler* shop = m->shops[static_cast<std::size_t>(r)];
            m->ShowPanle(shop->node());
            shop->OnStoreOpen();
        });
        OnTap(TextButton(bar, "settingsBtn", "SETTINGS", {-810, 0}, {240, 90}),
              [c = canvas_] { OpenSettingsPanel(c->Find("settingsPanel")); });
        OnTap(TextButton(bar, "leaderboardBtn", "RANKS", {330, 0}, {200, 90}),
              [m = mss_] { m->clickOnShowLeaderBoad(); });
        OnTap(TextButton(bar, "rewardedGemBtn", "FREE GEM", {570, 0}, {240, 90}),
              [m = mss_] { m->ShowRewardedVideo(); });
        engine::Button* exit = TextButton(bar, "exitBtn", "EXIT", {830, 0}, {180, 90});
        OnTap(exit, [m = mss_, c = canvas_] { m->ShowPanle(c->Find("exitPanel")); });
        // Back on the bare map asks whether to leave, as the exit button does.
        canvas_->AddComponent<BackKey>()->fallback = exit;
        // Arrows scroll the bare map; over a panel they move the focus, and Tab or the shoulders always do.
        // The focus follows the guiding hands: the map's own, and the open shop's.
        canvas_->AddComponent<engine::FocusNavigator>()->guide = [m = mss_]() -> Node* {
            Node* hand = m->tutorialImage;
            for (ShopHandler* shop : m->shops)
                if (!(hand && hand->activeInHierarchy())) hand = shop->tutorialImage;
            if (!hand || !hand->activeInHierarchy()) return nullptr;  // no hit tests while no hand shows
            return engine::focus::PointedAt(engine::focus::Candidates(), hand);
        };
        mss_->quitPath.push_back(exit->node());
        // Shown by the map once four levels are open and the decor scene exists.
        Node* decor = TextButton(bar, "customizationBtn", "DECOR", {-330, 0}, {200, 90})->node();
        OnTap(decor->GetComponent<engine::Button>(), [m = mss_] { m->OnCustomizationBtnClick(); });
        decor->SetActive(false);
        mss_->customizationBtn = decor;
        // On the restaurant sign's bar, clear of the level buttons.
        wheelBtn_ = TextButton(canvas_, "wheelBtn", "SPIN", {-860, 380}, {170, 96}, 40)->node();
        profileBtn_ = TextButton(canvas_, "profileBtn", "PROFILE", {860, 380}, {180, 80}, 36)->node();
    }

    // The map's pictures, the trophy that a collection shows later and the map's sounds are made
    // ready while the map loads, so that the loading bar follows real work.
    void Prepare() {
        std::vector<engine::AudioClipPtr> clips;
        // Without a sound manager the clip list stays empty, but the picture is still queued.
        if (auto* sound = SoundManager::Instance()) {
            const EventSounds& e = sound->eventSounds;
            // Sounds that are not set are null and get skipped, so the queue receives real clips
            // alone.
            for (const auto& clip : {sound->MapSelectionBgSound, e.buttonClick, e.popUpSound, e.spiningSound,
                                     e.Happy, e.coinsAddSound, e.gemsAddSound, e.addSupplies})
                if (clip) clips.push_back(clip);
        }
        // The achievement rows show the trophy only once a stage is done: prepare it with the rest.
        ScenePreparation::Queue(scene_, {profile_->trophyImage.name}, clips);
    }

    // The daily wheel and the profile open from their buttons; the hand is lent once it exists.
    void MakeRewards() {
        // StartTutorial is passed as a callback. At this point the map's tutorial hand has not
        // been made yet; MakeTutorialAndBags does that later in the pass.
        SpinWheel* wheel = BuildSpinWheel(canvas_, wheelBtn_, mss_, [m = mss_] { m->StartTutorial(); });
        OnTap(wheelBtn_->GetComponent<engine::Button>(), [wheel] { wheel->ShowSpin(); });
        profile_ = BuildProfile(canvas_, profileBtn_, mss_);
    }

    // Lays out the panel shown for a chosen level. The labels are left empty and their pointers go
    // into levelInfoItems, so one panel serves every level and its texts are filled in from there.
    void MakeLevelInfo() {
        Node* panel = Panel(canvas_, "levelinfo", {1100, 860});
        // Child 0 of a panel is its content box. Widgets are added to the box, so their positions
        // count from its centre, while showing and hiding act on the panel as a whole.
        Node* box = panel->GetChild(0);
        mss_->levelinfo = panel;
        LevelInfoItems& info = mss_->levelInfoItems;
        info.levelNo = Label(box, "levelNo", "", {0, 370}, 56);
        info.levelNo->bold = true;
        for (int s = 0; s < 3; ++s) {
            engine::Image* star = Picture(box, "star" + std::to_string(s),
                                          Art::Icon("glowing-star", {90, 90}), {-110.0f + 110 * s, 270});
            info.stars.push_back(star);
        }
        Picture(box, "coinIcon", Art::Icon("coin", {56, 56}), {-380, 160});
        info.coinText = Label(box, "coinText", "", {-260, 160}, 40, 5);
        Picture(box, "timeIcon", Art::Icon("alarm-clock", {56, 56}), {-80, 160});
        info.timeText = Label(box, "timeText", "", {40, 160}, 40, 5);
        Picture(box, "customerIcon", Art::Icon("person-default", {56, 56}), {220, 160});
        info.customersText = Label(box, "customersText", "", {340, 160}, 40, 5);
        info.extraMissionText = Label(box, "extraMissionText", "", {0, 70}, 32, 30);
        engine::Button* play = TextButton(box, "PlayBtn", "PLAY", {0, -340}, {320, 110});
        OnTap(play, [m = mss_] { m->OnLevelsPanelPlayBtnClicked(); });
        info.PlayBtn = play->node();
        engine::Button* store = TextButton(box, "storeBtn", "UPGRADE", {-380, -340}, {260, 100});
        OnTap(store, [m = mss_] { m->OnLevelsPanelStoreBtnClicked(); });
        // The sparkle is a child of the store button, so it moves and hides with it, yet it can be
        // switched on its own through storeBtnIndigater.
        info.storeBtnIndigater =
            Picture(store->node(), "storeBtnIndigater", Art::Icon("sparkles", {56, 56}), {110, 40})->node();
        Closes(box, panel, {500, 380});
        MakeBoosters(panel, box);
    }

    void MakeBoosters(Node* panel, Node* box) {
        auto* manager = panel->AddComponent<BoosterManager>();
        manager->mSS = mss_;
        manager->store = GameDataManager::Instance();
        manager->run = GameManager::Instance();
        Node* row = Child(box, "boosters", {0, -120});
        manager->comingText = Label(box, "boostersComing", "", {0, -120}, 40, 20);
        manager->comingText->color = palette::kText;
        manager->comingText->node()->SetActive(false);
        constexpr float kStep = 180;
        float x = -kStep * (kBoostCount - 1) / 2;
        for (const BoostInfo& s : kBoostTable) {
            Node* n = Child(row, std::string(s.button), {x, 0});
            x += kStep;
            n->size = {140, 140};
            n->AddComponent<engine::Image>()->sprite = Art::Icon(std::string(s.icon), {140, 140});
            auto* button = n->AddComponent<engine::Button>();
            auto* boost = n->AddComponent<Boost>();
            boost->boosterType = s.id;
            boost->unlockAt = s.unlockAt;
            boost->countText = Label(n, "countText", "0", {50, -50}, 36, 2);
            boost->countText->bold = true;
            boost->tickImage =
                Picture(n, "tickImage", Art::Icon("check-mark-button", {56, 56}), {-50, 50})->node();
            boost->tickImage->SetActive(false);
            OnTap(button, [manager, boost] { manager->ClickOnBoostBtn(boost); });
            manager->boostButtons.push_back(boost);
        }
        Node* dialog = Panel(canvas_, "boosterBuyDialouge", {700, 520});
        Node* dbox = dialog->GetChild(0);
        Label(dbox, "title", "BUY BOOSTER", {0, 200}, 48)->bold = true;
        manager->boosterImage = Picture(dbox, "boosterImage", {}, {0, 70});
        manager->boosterImage->node()->size = {140, 140};
        Picture(dbox, "gemIcon", Art::Icon("gem-stone", {56, 56}), {-60, -60});
        manager->price = Label(dbox, "price", "", {40, -60}, 44, 3);
        OnTap(TextButton(dbox, "buyBtn", "BUY", {0, -180}), [manager] { manager->ClickOnBuyBtn(); });
        Closes(dbox, dialog, {310, 220});
        manager->boosterBuyDialouge = dialog;
    }

    void Offers(Node* box, float y) {
        const int prices[] = {3, 5, 10, 18};
        float x = -390;
        for (int gems : prices) {
            // What it brings over what it costs, each with its currency's picture.
            engine::Button* b = TextButton(box, "buy" + std::to_string(gems), "", {x, y}, {240, 120}, 30);
            const std::string brings = "+" + std::to_string(MapSelectionScript::SuppliesFor(gems));
            for (engine::Text* t :
                 {kit::IconCount(b->node(), "supplies", "leafy-green", brings, {-10, 24}, 40, 34),
                  kit::IconCount(b->node(), "price", "gem-stone", std::to_string(gems), {-10, -26}, 36,
                                 34)}) {
                t->color = palette::kButtonText;
                t->bold = true;
            }
            OnTap(b, [m = mss_, gems] { m->BuySupplyies(gems); });
            x += 260;
        }
    }

    // Builds three related panels: out of supplies, buy supplies, and too few gems. The first two
    // sell the same offers; the first also explains the wait and has its own countdown label,
    // separate from the one in the header.
    void MakeSupplyPanels() {
        Node* finish = Panel(canvas_, "supplyFinishPanle", {1160, 600});
        Node* box = finish->GetChild(0);
        Label(box, "title", "OUT OF SUPPLIES", {0, 220}, 56)->bold = true;
        Label(box, "text", "A level takes 10 supplies. They come back by themselves, or buy some:", {0, 120},
              32, 34);
        Offers(box, -20);
        Label(box, "nextText", "NEXT SUPPLY IN", {-80, -180}, 32, 10);
        mss_->supplyFinishTimerText = Label(box, "timerText", "", {160, -180}, 32, 4);
        Closes(box, finish, {540, 260});
        mss_->supplyFinishPanle = finish;
        Node* buy = Panel(canvas_, "supplyBuyPanle", {1160, 480});
        Node* bbox = buy->GetChild(0);
        Label(bbox, "title", "BUY SUPPLIES", {0, 160}, 56)->bold = true;
        Offers(bbox, -20);
        Closes(bbox, buy, {540, 200});
        mss_->supplyBuyPanle = buy;
        // The trailing underscore is there because short is a C++ keyword.
        Node* short_ = Panel(canvas_, "NotEnought", {760, 360});
        Label(short_->GetChild(0), "text", "NOT ENOUGH GEMS", {0, 60}, 48)->bold = true;
        // Closes is not used here because it makes an X in a corner; this panel has a single OK
        // button, which the back key presses too.
        engine::Button* ok = TextButton(short_->GetChild(0), "closeBtn", "OK", {0, -90});
        OnTap(ok, [m = mss_, short_] { m->HidePanel(short_); });
        CloseOnBack(short_, ok);
        mss_->NotEnought = short_;
    }

    // Makes just the frame, title and text. The caller adds the buttons to child 0 and must also
    // set up the back key, since a dialog may have one button or two.
    Node* YesNo(const std::string& name, const std::string& title, const std::string& text) {
        Node* panel = Panel(canvas_, name, {900, 460});
        Node* box = panel->GetChild(0);
        Label(box, "title", title, {0, 150}, 52)->bold = true;
        Label(box, "text", text, {0, 40}, 34, 24);
        return panel;
    }

    void MakeDialogs() {
        Node* decor = YesNo("customizationDailouge", "DECORATE", "Give your restaurant a new look first?");
        OnTap(TextButton(decor->GetChild(0), "yesBtn", "DECOR", {-170, -130}),
              [m = mss_] { m->OnCustomizationBtnClick(); });
        engine::Button* later = TextButton(decor->GetChild(0), "noBtn", "LATER", {170, -130});
        OnTap(later, [m = mss_, decor] { m->HideCustmizationPanel(decor); });
        CloseOnBack(decor, later);
        mss_->customizationDailouge = decor;
        Node* opened = YesNo("NewRestorentDailoge", "NEW RESTAURANT", "Your stars opened a new restaurant!");
        engine::Button* great = TextButton(opened->GetChild(0), "closeBtn", "GREAT", {0, -130});
        OnTap(great, [m = mss_, opened] { m->HidePanel(opened); });
        CloseOnBack(opened, great);
        mss_->NewRestorentDailoge = opened;
        Node* exit = YesNo("exitPanel", "QUIT", "Do you want to leave the game?");
        OnTap(TextButton(exit->GetChild(0), "yesBtn", "YES", {-170, -130}),
              [m = mss_] { m->OnExitPanelYesBtnClicked(); });
        engine::Button* no = TextButton(exit->GetChild(0), "noBtn", "NO", {170, -130});
        OnTap(no, [m = mss_, exit] { m->HidePanel(exit); });
        CloseOnBack(exit, no);
        mss_->quitPath.push_back(exit);
    }

    void MakeSettings() { BuildSettingsPanel(canvas_, true); }

    void MakeShop(int r) {
        Node* panel = Panel(canvas_, "shop" + std::to_string(r), {1700, 900});
        Node* box = panel->GetChild(0);
        auto* shop = panel->AddComponent<ShopHandler>();
        shop->shopRestorentNo = r + 1;
        shop->mSS = mss_;
        shop->store = GameDataManager::Instance();
        shop->selection = GameManager::Instance();
        shop->storeIndigaterOff = [m = mss_] { m->StoreIndigaterOff(); };
        shop->hidePanel = [m = mss_](Node* n) { m->HidePanel(n); };
        engine::Text* title = Label(box, "title", DataOf(r).name + " SHOP", {0, 390}, 52, 30);
        title->names = {DataOf(r).name};
        title->bold = true;
        const char* tabs[] = {"food", "appliance"};
        for (int t = 0; t < 2; ++t) {
            const std::string tab = tabs[t];
            Node* header =
                Label(box, tab + "Header", t == 0 ? "FOOD" : "APPLIANCES", {560, 300}, 40, 9)->node();
            shop->mainPanels.push_back(header);
            shop->panels.push_back(Child(box, tab + "Panel"));
            OnTap(TextButton(box, tab + "TabBtn", t == 0 ? "FOOD" : "APPLIANCES", {-560.0f + 330 * t, 300},
                             {300, 76}, 32),
                  [shop, t] { shop->ShowTab(static_cast<std::size_t>(t)); });
        }
        MakeTiles(shop, r);
        shop->BuyPanel = BuildUpgradePopUp(
            panel, "BuyPanel", [shop] { shop->BuyPanel->node()->SetActive(false); },
            [m = mss_](Node* message) { m->HidePanel(message); });
        Node* hand =
            Picture(panel, "tutorialImage", Art::Icon("backhand-index-pointing-down-default", {120, 120}))
                ->node();
        hand->SetActive(false);
        shop->tutorialImage = hand;
        Closes(box, panel, {810, 410});
        mss_->shops.push_back(shop);
    }

    static constexpr int kTileColumns = 5;
    static constexpr Vec2 kTile{290, 200};
    static constexpr Vec2 kTileStep{305, 215};
    static constexpr Vec2 kTileList{1540, 650};

    // One level of an item: its picture and name, the level as pips, what the level does in numbers and
    // its price with the currency's picture. ShopHandler marks the price, bought and locked states.
    template <class Item>
    void Tile(ShopHandler* shop, const Item& item, int level, bool food, const engine::Sprite& sprite,
              Node* tiles, int index) {
        const std::string name = item.itemName + "_" + std::to_string(level);
        const int rows = static_cast<int>(tiles->size.y / kTileStep.y);
        const Vec2 at{kTileStep.x * (static_cast<float>(index % kTileColumns) - (kTileColumns - 1) / 2.0f),
                      kTileStep.y * ((rows - 1) / 2.0f - static_cast<float>(index / kTileColumns))};
        Node* tile = Child(tiles, name, at, kTile);
        StoreItems parts{name, tile};
        parts.recommended =
            kit::Shape(tile, "recommended", {-80, 14}, {150, 150}, "ring", palette::kPatienceGood)->node();
        parts.recommended->SetActive(false);
        parts.plate = tile->AddComponent<engine::Image>();
        parts.plate->sprite = Art::Shape("rounded", kTile);
        parts.plate->color = engine::Color::White();
        parts.picture = Picture(tile, "picture", sprite, {-80, 14});
        parts.picture->node()->size = {110, 110};
        kit::TextBox(tile, "name", {60, 70}, {160, 40}, UpgradeRules::ShownName(item.itemName), 26,
                     palette::kText, true);
        Node* pips = Child(tile, "level", {60, 36});
        for (int p = 1; p <= item.MaxLevel; ++p)
            kit::Shape(pips, "pip" + std::to_string(p),
                       {22.0f * (static_cast<float>(p) - (item.MaxLevel + 1) / 2.0f), 0}, {16, 16}, "circle",
                       p <= level ? palette::kButton : palette::kButtonGrey);
        kit::TextBox(tile, "effect", {60, -10}, {160, 56}, UpgradeRules::LevelEffect(item, level), 22,
                     palette::kText);
        parts.owned = Picture(tile, "owned", Art::Icon("check-mark-button", {44, 44}), {115, -68})->node();
        parts.owned->SetActive(false);
        parts.lock = Picture(tile, "lock", Art::Icon("locked", {60, 60}), {-80, 14})->node();
        parts.lock->SetActive(false);
        parts.coinIcon = Picture(tile, "coinIcon", Art::Icon("coin", {34, 34}), {-110, -72})->node();
        parts.price = kit::TextBox(tile, "price", {-10, -72}, {160, 40}, "", 28, palette::kText, true);
        parts.gemIcon = Picture(tile, "gemIcon", Art::Icon("gem-stone", {34, 34}), {90, -72})->node();
        parts.gemIcon->SetActive(false);
        auto* data = tile->AddComponent<ItemData>();
        data->Name = name;
        data->isFoodItem = food;
        data->itemImage = sprite;
        OnTap(tile->AddComponent<engine::Button>(), [shop, data] { shop->OnClickItem(data); });
        (food ? shop->foodItems : shop->Appliances).push_back(parts);
    }

    // A tab's tiles in a list that scrolls when they are more than its rows.
    static Node* TileList(Node* tabPanel, int count) {
        Node* list = Child(tabPanel, "list", {0, -100}, kTileList);
        const int rows = std::max(1, (count + kTileColumns - 1) / kTileColumns);
        const Vec2 size{kTileList.x, std::max(kTileList.y, kTileStep.y * static_cast<float>(rows))};
        auto* scroll = list->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        scroll->vertical = true;
        auto* area = list->AddComponent<engine::Image>();  // drags between the tiles scroll too
        area->color = engine::Color::Clear();
        scroll->content = Child(list, "tiles", {0, -(size.y - kTileList.y) / 2}, size);
        return scroll->content;
    }

    void MakeTiles(ShopHandler* shop, int r) {
        auto* store = GameDataManager::Instance();
        if (!store || r >= static_cast<int>(store->data.restorent.size())) return;
        const Restorentshop& items = store->data.restorent[static_cast<std::size_t>(r)].shop;
        int foods = 0, appliances = 0;
        for (const FoodItems& f : items.foodItems)
            if (f.isUpdateAble) foods += f.MaxLevel;
        for (const Appliances& a : items.appliances) appliances += a.MaxLevel;
        Node* foodTiles = TileList(shop->panels[0], foods);
        Node* applianceTiles = TileList(shop->panels[1], appliances);
        int index = 0;
        for (const FoodItems& f : items.foodItems) {
            if (!f.isUpdateAble) continue;
            for (int level = 1; level <= f.MaxLevel; ++level)
                Tile(shop, f, level, true, Art::Item(f.itemName), foodTiles, index++);
        }
        index = 0;
        for (const Appliances& a : items.appliances)
            for (int level = 1; level <= a.MaxLevel; ++level)
                Tile(shop, a, level, false, AppliancePicture(a.itemName), applianceTiles, index++);
    }

    void MakeLoadingPanel(int r) {
        Node* panel = Panel(canvas_, "loadingPanel" + std::to_string(r), {900, 300});
        Node* box = panel->GetChild(0);
        const StreetData data = DataOf(r);
        Label(box, "title", "LOADING " + data.name, {0, 80}, 44, 20)->names = {data.name};
        kit::Shape(box, "frame", {0, -40}, {700, 50}, "barBack", palette::kBarBack);
        engine::Image* bar = FillBar(box, "FillBar", Art::Shape("barFill", {700, 50}), 0);
        bar->node()->localPosition = {0, -40, 0};
        bar->color = data.look->awning;
        CloseOnBack(panel, nullptr);  // a restaurant on its way in cannot be backed out of
        mss_->loadingPanel.push_back(panel);
        mss_->FillBar.push_back(bar);
    }

    // The games service's screen: the component stays on, its panel opens over a shade.
    void MakeLeaderboard() {
        // The component lives on this holder and not on the panel, so hiding the panel does not
        // switch the component off.
        Node* holder = Child(canvas_, "leaderboard");
        auto* board = holder->AddComponent<LeaderboardPanel>();
        Node* panel = Panel(holder, "panel", {900, 760});
        Node* box = panel->GetChild(0);
        Label(box, "title", "LEADERBOARD", {0, 300}, 56)->bold = true;
        // Dark text on the cream panel; the player's own row in a deep orange.
        board->rowColor = palette::kText;
        board->localPlayerColor = kOwnRow;
        // Rows go down from 180 in steps of 90, so rows[0] is the top line and row 2 stands at 0.
        // Every second row gets a band, and a new row count must still leave room for the close
        // button at -300.
        for (int i = 0; i < MapScene::kLeaderboardRows; ++i) {
            Node* row = Child(box, "row" + std::to_string(i), {0, 180.0f - 90.0f * static_cast<float>(i)});
            if (i % 2 == 0) kit::Shape(row, "band", {}, {820, 80}, "rounded", kRowBand);
            LeaderboardRow line;
            line.row = row;
            line.rank = Label(row, "rank", "", {-330, 0}, 40, 2.5f);
            line.name = Label(row, "name", "", {-40, 0}, 40, 11);
            line.score = Label(row, "score", "", {300, 0}, 40, 5);
            // Rows start hidden, so lines without a player stay out of sight until they are
            // filled.
            row->SetActive(false);
            board->rows.push_back(line);
        }
        board->emptyText = Label(box, "emptyText", std::string(LeaderboardPanel::kEmptyText), {0, 0}, 40);
        // The text shares the middle of the panel with the rows, so it starts hidden like them.
        board->emptyText->node()->SetActive(false);
        engine::Button* close = TextButton(box, "closeBtn", "CLOSE", {0, -300}, {300, 100});
        OnTap(close, [board] { board->Close(); });
        CloseOnBack(panel, close);
        board->panel = panel;
    }

    // Made after the panels, and handed to the profile by Build as soon as this returns. The hand
    // and the bags are all hidden at first.
    void MakeTutorialAndBags() {
        Node* hand =
            Picture(canvas_, "tutorialImage", Art::Icon("backhand-index-pointing-down-default", {100, 100}))
                ->node();
        hand->SetActive(false);
        mss_->tutorialImage = hand;
        // A fixed set of supply pictures is made up front and kept in Bag, ready to be shown and
        // moved without creating nodes during play.
        for (int i = 0; i < MapScene::kBags; ++i) {
            Node* bag =
                Picture(canvas_, "bag" + std::to_string(i), Art::Icon("leafy-green", {80, 80}))->node();
            bag->SetActive(false);
            mss_->Bag.push_back(bag);
        }
        mss_->position1 = Child(canvas_, "position1", {0, -340});
        // The two positions are empty nodes that serve as marks. This one lies on the supplies
        // icon in the header: the balance is at x = 260, its icon 80 to the left, at 180, and the
        // header at y = 490. Moving that icon means moving this mark.
        mss_->position2 = Child(canvas_, "position2", {180, 490});
    }

    engine::Scene& scene_;
    // These are plain pointers that the steps fill in as they go, null until then. The builder
    // does not own what they point to and deletes nothing.
    Node* canvas_ = nullptr;
    MapSelectionScript* mss_ = nullptr;
    Node* wheelBtn_ = nullptr;
    Node* profileBtn_ = nullptr;
    SetProfileValues* profile_ = nullptr;
};

}  // namespace

void MapScene::Build(engine::Scene& scene) { Builder(scene).Build(); }

// Connects the map's scene name with Build. The name comes from MapSelectionScript, so there is
// one constant to change.
void MapScene::Register() {
    engine::SceneManager::Register(MapSelectionScript::kSceneName, [](engine::Scene& s) { Build(s); });
}

}  // namespace game
