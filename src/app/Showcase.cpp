/*
 * Builds a scene of pages that are turned with arrows: a hand-laid gallery of the restaurant
 * first, then grids of the item pictures each kitchen plan lists. Build makes the pages as sibling
 * nodes under one canvas, and PageArrows links them in a ring by switching nodes on and off. The
 * gallery is static: its bars, timers and clips get fixed values, and no game state is read.
 * Positions are relative to the parent node, so moving a counter, seat or page moves what stands
 * on it.
 */
#include "app/Showcase.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "art/Art.h"
#include "content/KitchenPlan.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Skeleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/SceneKit.h"

namespace app {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
namespace palette = game::palette;
using game::kit::Bar;
using game::kit::Child;
using game::kit::Icon;
using game::kit::Shape;

// The skeleton hangs on a child so that the body can carry more nodes beside it. Mirroring is a
// negative x scale on the body, which flips those nodes as well: the waiter's picture at x -95
// shows 95 to the right of him. The body is returned, not the skeleton, so callers attach to the
// unanimated node.
Node* Figure(Node* parent, const std::string& name, Vec2 at, const char* skin, const char* clip,
             bool loop = true, bool facingRight = false) {
    Node* body = Child(parent, name, at, {0, 0});
    if (facingRight) body->localScale.x = -1;
    Node* skeleton = Child(body, "skeleton", {0, 0}, {150, 280});
    auto* s = skeleton->AddComponent<engine::Skeleton>();
    s->SetSkin(skin);
    s->PlayClip(clip, loop, 1);
    return body;
}

// Floor and wall meet at y 240 and fill the canvas height of 1080 between them: the floor covers
// -540 to 240, the wall 240 to 540.
void Room(Node* canvas) {
    Shape(canvas, "floor", {0, -150}, {1920, 780}, "floor");
    Shape(canvas, "wall", {0, 390}, {1920, 300}, "wall");
    Shape(canvas, "window0", {-80, 400}, {260, 170}, "window");
    Shape(canvas, "window1", {300, 400}, {260, 170}, "window");
    Shape(canvas, "door", {860, 330}, {150, 250}, "door");
}

void Kitchen(Node* canvas) {
    Figure(canvas, "chef", {-700, 300}, "chef", "fry_fry_fry2");
    Figure(canvas, "helper", {-160, 300}, "helper", "cutting with knif");
    // The children below use the counter's own coordinates. The stove at (-450, 30) lands at
    // (-700, 215) on the canvas, the same x as the chef.
    Node* counter = Shape(canvas, "counter", {-250, 185}, {1300, 150}, "counter")->node();
    Shape(counter, "stove", {-450, 30}, {300, 100}, "stove");
    // Two burners side by side at x -520 and -380 show the two stages: the first still cooking
    // with pale smoke and the timer at 65%, the second burnt with dark smoke and the timer at 30%.
    for (int i = 0; i < 2; ++i) {
        Node* burner =
            Shape(counter, "burner" + std::to_string(i), {-520.0f + 140 * i, 30}, {110, 76}, "burner")
                ->node();
        game::kit::ItemPicture(burner, "item", {0, 16}, 86, i == 0 ? "eggL2" : "eggL2cookedBurned");
        Shape(burner, "smoke", {0, 95}, {110, 110}, "smoke",
              i == 0 ? Color{1, 1, 1, 0.6f} : Color{0.2f, 0.2f, 0.2f, 0.9f});
        Shape(burner, "timerBack", {0, 150}, {62, 62}, "circle", palette::kBarBack);
        // The timer is 8 units smaller than its backing disc, which leaves a rim of 4 all round.
        // It has to be a filled image for the fill amount below to cut it to a sector.
        auto* timer = Shape(burner, "timer", {0, 150}, {54, 54}, "circle",
                            i == 0 ? palette::kCooking : palette::kBurning);
        timer->type = engine::Image::Type::Filled;
        timer->fillMethod = engine::Image::FillMethod::Radial360;
        timer->fillAmount = i == 0 ? 0.65f : 0.3f;
    }
    Icon(counter, "coffeeMachine", {-220, 40}, 100, "hot-beverage");
    game::kit::ItemPicture(counter, "bread", {-110, 40}, 90, "bread");
    game::kit::ItemPicture(counter, "orange", {0, 40}, 90, "orange");
    Shape(counter, "plate", {150, 30}, {130, 60}, "tip");
    game::kit::ItemPicture(counter, "dish", {150, 55}, 110, "eggL2cooked+bread+cheeseL1");
    game::kit::ItemPicture(counter, "halfDish", {290, 50}, 100, "eggL1cooked+bread");
    game::kit::ItemPicture(counter, "cake", {420, 45}, 100, "cake");
    Icon(counter, "dustbin", {590, 40}, 100, "wastebasket");
}

// The seat number also picks the skin, so seat 2 gets "customer2". The bar colour is given apart
// from the patience and is not worked out from it, so a caller changing one should look at the
// other.
void Seat(Node* canvas, int i, float x, const char* clip, float patience, Color barColor,
          const std::vector<const char*>& order) {
    const std::string n = "seat" + std::to_string(i);
    Node* seat = Child(canvas, n, {x, -230}, {260, 300});
    Shape(seat, "chair", {0, 40}, {150, 110}, "chair");
    Figure(seat, "custmer", {0, 90}, ("customer" + std::to_string(i)).c_str(), clip);
    Shape(seat, "table", {0, -70}, {250, 150}, "table");
    // An empty order means a seat with only a tip on its table: no bubble and no bar, so the
    // patience and colour passed for it have no effect. Leaving here also keeps the size() - 1
    // below from wrapping round on an empty list.
    if (order.empty()) {
        Icon(seat, "tip", {0, -60}, 80, "money-bag");
        return;
    }
    Node* bubble = Shape(seat, "bubble", {120, 330}, {275, 190}, "bubble")->node();
    const float step = 100;
    // Centres the row in the bubble: one dish sits at x 0, two at -50 and 50. Three pictures of 92
    // would span 292, more than the bubble's 275, so longer orders need a wider bubble or a
    // smaller step.
    for (std::size_t k = 0; k < order.size(); ++k)
        game::kit::ItemPicture(bubble, "slot" + std::to_string(k),
                               {(static_cast<float>(k) - (order.size() - 1) / 2.0f) * step, 18}, 92,
                               order[k]);
    Bar(seat, "patience", {0, 260}, {170, 26}, patience, barColor);
}

void Service(Node* canvas) {
    Seat(canvas, 0, -620, "idel_02", 0.9f, palette::kPatienceGood, {"eggL2cooked+bread+cheeseL1", "coffee"});
    Seat(canvas, 1, -210, "sad_03", 0.15f, palette::kPatienceSad, {"strawberry"});
    Seat(canvas, 2, 200, "angry_04", 0.0f, palette::kPatienceAngry, {});
    Seat(canvas, 3, 600, "attention_06", 0.5f, palette::kPatienceGood, {"bacon+bread", "orange"});
    // The two items are children of the waiter's body at fixed offsets, so they do not follow the
    // hands of the walking clip.
    Node* waiter = Figure(canvas, "waiter", {-120, -430}, "waiter", "walk_two_hand_upp", true, true);
    game::kit::ItemPicture(waiter, "RightHandItemImage", {-95, 10}, 80, "coffee");
    game::kit::ItemPicture(waiter, "LeftHandItemImage", {95, 10}, 80, "sausageL1cooked+bread");
    Figure(canvas, "walker", {830, -330}, "customer5", "walk_01_01_01_01", true, true);
    Figure(canvas, "happy", {-860, -330}, "customer6", "happy_jump_05");
    auto* coin = Icon(canvas, "flyingCoin", {330, -40}, 70, "coin");
    coin->node()->localRotation = 25;
}

void Hud(Node* canvas) {
    Node* hud = Child(canvas, "HUD", {0, 0}, {0, 0});
    struct Counter {
        const char* name;
        float x;
        const char* icon;
        const char* text;
    };
    const Counter counters[] = {{"coinsText", -780, "coin", "1 250"},
                                {"timerText", -450, "hourglass-not-done", "1:25"},
                                {"custmersText", -120, "bust-in-silhouette", "3 / 12"}};
    for (const auto& c : counters)
        game::kit::HudCounter(hud, c.name, std::string(c.name) + "Icon", c.icon, c.text, {c.x, 492});
    game::kit::IconButton(hud, "pauseBtn", "pause-button", {870, 492}, {96, 84});
    Node* stars = Child(hud, "stars", {220, 492}, {0, 0});
    for (int i = 0; i < 3; ++i)
        Icon(stars, "star" + std::to_string(i), {-60.0f + 60 * i, 0}, 54, i < 2 ? "star" : "glowing-star");
    // The text is far too long for a box of 150 by 44 at size 40, which puts the fitting of text
    // to the test.
    game::kit::TextBox(hud, "tinyBox", {460, 492}, {150, 44}, "Extraordinary achievement unlocked", 40,
                       palette::kText, true);
}

void Panels(Node* canvas) {
    Node* panel = Child(canvas, "instructionPanel", {560, 90}, {0, 0});
    Node* box = Shape(panel, "box", {0, 0}, {560, 330}, "panel", palette::kPanel)->node();
    game::kit::TextBox(box, "title", {0, 120}, {480, 60}, "Level 7", 52, palette::kText, true);
    game::kit::TextBox(box, "body", {0, 30}, {500, 110},
                       "Serve every customer before the clock runs out. Burnt food goes into the dustbin!",
                       34);
    Node* play = Shape(box, "PlayBtn", {-120, -100}, {210, 76}, "buttonGreen")->node();
    game::kit::TextBox(play, "label", {0, 4}, {180, 60}, "Play", 40, palette::kButtonText, true);
    Node* later = Shape(box, "laterBtn", {120, -100}, {210, 76}, "buttonGrey")->node();
    game::kit::TextBox(later, "label", {0, 4}, {180, 60}, "Later", 40, palette::kButtonText, true);
    Icon(box, "gem", {240, 130}, 64, "gem-stone");

    // A strip of pictures wider than its view, clipped to it.
    Shape(canvas, "shopStripBack", {560, -470}, {560, 110}, "panelDark");
    // The content is 1100 wide in a view of 560, so about half of the tiles lie outside at any
    // time.
    Node* content =
        game::kit::ScrollList(canvas, "shopStrip", {560, -470}, {560, 110}, {1100, 100}, true)->content;
    const char* icons[] = {
        "shopping-bags", "trophy",    "wrapped-gift", "rocket",  "high-voltage", "fire-extinguisher",
        "running-shoe",  "money-bag", "crown",        "cooking", "taxi"};
    // The count must match the list of icons above. Tiles at -500 to 500, each 84 wide, reach from
    // -542 to 542 and so stay inside the content's 1100.
    for (int i = 0; i < 11; ++i)
        Icon(content, "tile" + std::to_string(i), {-500.0f + 100 * i, 0}, 84, icons[i]);
    Bar(canvas, "verticalBar", {905, -150}, {34, 300}, 0.4f, palette::kPatienceGood,
        engine::Image::FillMethod::Vertical);
    // No sprite is set on this image, only a colour.
    auto* plain = Child(canvas, "plainColour", {-880, -505}, {120, 40})->AddComponent<engine::Image>();
    plain->color = palette::kButtonBlue;
}

// The item pages: every id each restaurant's kitchen can make (raw, cooked, burnt and finished
// dishes), in a grid under the restaurant's name, as many pages as its items need.
constexpr int kItemColumns = 15;
// With 15 columns a page holds 105 items. At 120 a cell the grid is 1800 wide on a canvas of 1920,
// and its last row, at y -340, stays clear of the arrows at -490.
constexpr int kItemRows = 7;
constexpr float kItemCell = 120;

// `first` is an index into the restaurant's whole id list, while `part` counts from 1 and is used
// only in the title.
void ItemPage(Node* page, int restorentNo, const std::vector<std::string>& ids, std::size_t first, int part,
              int parts) {
    Shape(page, "floor", {0, 0}, {1920, 1080}, "floor");
    std::string title = "Restaurant " + std::to_string(restorentNo) + " items";
    if (parts > 1) title += " (" + std::to_string(part) + " of " + std::to_string(parts) + ")";
    game::kit::TextBox(page, "title", {0, 470}, {1200, 80}, title, 56, palette::kText, true);
    const std::size_t last = std::min(ids.size(), first + kItemColumns * kItemRows);
    for (std::size_t i = first; i < last; ++i) {
        const auto k = static_cast<int>(i - first);
        // Columns are centred on x 0 and rows run down from y 380. Item 0 goes to (-840, 380);
        // item 16 is column 1 of row 1 and goes to (-720, 260).
        const Vec2 at{(static_cast<float>(k % kItemColumns) - (kItemColumns - 1) / 2.0f) * kItemCell,
                      380.0f - kItemCell * static_cast<float>(k / kItemColumns)};
        game::kit::ItemPicture(page, "item" + std::to_string(k), at, kItemCell - 14, ids[i]);
    }
}

// Every page after the first lists one restaurant's items.
std::vector<Node*> ItemPages(Node* canvas) {
    std::vector<Node*> pages;
    constexpr std::size_t kPerPage = kItemColumns * kItemRows;
    // The first number without a plan ends the loop, so restaurants have to be numbered from 1
    // without a gap to be shown.
    for (int r = 1; const game::KitchenPlan* plan = game::FindKitchenPlan(r); ++r) {
        const std::vector<std::string> ids = game::AllItemIds(*plan);
        // Rounds up: 105 ids make one page and 106 make two. A plan without items makes none.
        const int parts = static_cast<int>((ids.size() + kPerPage - 1) / kPerPage);
        for (int part = 0; part < parts; ++part) {
            // Numbering runs on across restaurants and starts at page1, as the gallery is page0.
            Node* page = Child(canvas, "page" + std::to_string(pages.size() + 1), {0, 0}, {0, 0});
            ItemPage(page, r, ids, part * kPerPage, part + 1, parts);
            pages.push_back(page);
        }
    }
    return pages;
}

// The arrows at the bottom corners turn the pages, round from the last to the first.
void PageArrows(const std::vector<Node*>& pages) {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // The size is added before 1 is taken away because the indices are unsigned. With 4 pages,
        // page 0 leads back to 3 and page 3 on to 0.
        const std::size_t back = (i + pages.size() - 1) % pages.size(), next = (i + 1) % pages.size();
        // The up arrow turned a quarter either way.
        for (const auto& [name, turn, x, to] :
             {std::tuple{"previousPage", 90.0f, -880.0f, back}, {"nextPage", -90.0f, 880.0f, next}}) {
            Node* show = pages[to];
            Node* hide = pages[i];
            engine::Button* arrow =
                game::kit::IconButton(hide, name, "up-arrow", {x, -490}, {90, 90}, "buttonBlue");
            arrow->node()->localRotation = turn;
            // The node pointers are copied into the listener, since the loop's variables are gone
            // by the time of a click. Hiding comes before showing: with a single page both are the
            // same node, and the other order would leave it hidden.
            arrow->onClick.AddListener([show, hide] {
                hide->SetActive(false);
                show->SetActive(true);
            });
        }
        // Each page owns its two arrows, so hiding a page hides them too and only the shown page's
        // arrows can be clicked.
        pages[i]->SetActive(i == 0);
    }
}

}  // namespace

void Showcase::Build(engine::Scene& scene) {
    Node* canvas = scene.root()->CreateChild("Canvas");
    Node* gallery = Child(canvas, "page0", {0, 0}, {0, 0});
    Room(gallery);
    Kitchen(gallery);
    Service(gallery);
    Hud(gallery);
    Panels(gallery);
    std::vector<Node*> pages = ItemPages(canvas);
    // The gallery goes in front so that it is the page shown at the start and each page's index
    // agrees with the number in its name.
    pages.insert(pages.begin(), gallery);
    PageArrows(pages);
}

void Showcase::Register() { engine::SceneManager::Register(kSceneName, &Showcase::Build); }

}  // namespace app
