/*
 * Builds the decor shop scene and sets its prices, picture sizes and theme pictures. Builder
 * creates the screen component and the canvas first, then adds a page per restaurant, the buttons,
 * the notice for too few coins and the loading panels, handing them to CustmizationScript, which
 * acts on the taps. Restaurants count from 0 in the screen's lists and from 1 in art names, prices
 * and layouts, hence the r + 1 in the calls.
 */
#include "scenes/CustomizationStore.h"

#include <array>
#include <string>

#include "art/DecorArt.h"
#include "data/GameDataManager.h"
#include "decor/CustmizationScript.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Focus.h"
#include "map/MapLevel.h"
#include "scenes/BackKey.h"
#include "scenes/RestaurantLayout.h"
#include "scenes/SceneKit.h"
#include "scenes/ScenePreparation.h"

namespace game {
namespace {

using engine::Node;
using engine::Vec2;

// The picture name part of each element, in UiType order.
constexpr std::array<const char*, kUiTypes> kArtNames = {"FrontTable", "CenterTable", "BackTable",
                                                         "DinningTable", "Bg"};
// Indexed by UiType like kArtNames; both must keep the enum's order, or an element gets another's
// name.
constexpr std::array<const char*, kUiTypes> kNodeNames = {"frontTable", "centerTable", "backTable",
                                                          "dinningTable", "bg"};
// Coins of each theme in restaurant 1; later restaurants ask more. Each restaurant's last theme also
// takes gems, more in the later restaurants.
constexpr std::array<int, DecorArt::kThemes> kCoins = {0, 250, 500, 1500};
// 0 means the theme asks no gems in any restaurant: Price adds the step per restaurant only to
// entries above 0.
constexpr std::array<int, DecorArt::kThemes> kGems = {0, 0, 0, 10};
constexpr int kGemsPerRestaurant = 5;

engine::Sprite Picture(int restaurant, UiType t, int theme) {
    return Art::Shape(DecorArt::Name(restaurant, kArtNames[static_cast<int>(t)], theme),
                      CustomizationStore::ElementSize(t));
}

// A small room of the restaurant dressed in one theme: the wall, the restaurant's own floor with the
// dining area and the three tables.
void Preview(Node* option, int restaurant, int theme) {
    struct Place {
        UiType type;
        Vec2 at, size;
    };
    const RestaurantLayout* layout = FindRestaurantLayout(restaurant);
    // The first picture of the room serves as the floor, with a plain one for a restaurant that
    // has no layout or an empty room.
    const std::string floor = layout && !layout->room.empty() ? layout->room.front().picture : "shape:floor";
    // Drops the part up to the colon: "shape:floor" gives "floor". Without a colon find returns
    // npos, and npos + 1 wraps to 0, so the whole name is kept.
    kit::Shape(option, "floor", {0, -110}, {760, 240}, floor.substr(floor.find(':') + 1));
    // Listed back to front, since later siblings draw over earlier ones: the wall, then the dining
    // area, then the tables.
    const std::array<Place, kUiTypes> places = {{
        {UiType::bg, {0, 115}, {760, 210}},
        {UiType::dinningTable, {0, -120}, {620, 130}},
        {UiType::backTable, {-290, 30}, {140, 84}},
        {UiType::centerTable, {0, -150}, {150, 110}},
        {UiType::frontTable, {290, -150}, {150, 110}},
    }};
    for (const Place& p : places)
        kit::Shape(option, kNodeNames[static_cast<int>(p.type)], p.at, p.size,
                   DecorArt::Name(restaurant, kArtNames[static_cast<int>(p.type)], theme));
}

// 4500 coins and 20 gems read "4500 coins + 20 gems". The coins alone decide on FREE, so a theme
// that asks gems needs a coin price too.
std::string PriceText(const BuyPrice& price) {
    if (price.coins <= 0) return "FREE";
    std::string text = std::to_string(price.coins) + " coins";
    if (price.daimonds > 0) text += " + " + std::to_string(price.daimonds) + " gems";
    return text;
}

class Builder {
public:
    explicit Builder(engine::Scene& scene) : scene_(scene) {}

    // The screen and the canvas come first, as the steps below use them. After that the order of
    // creation is the drawing order: the panels made last lie over the pages and buttons.
    void Run() {
        Node* root = scene_.root();
        screen_ = root->CreateChild("CustmizationScript")->AddComponent<CustmizationScript>();
        canvas_ = kit::Child(root, "Canvas", {}, kit::kCanvas);
        canvas_->AddComponent<engine::FocusNavigator>();
        kit::Shape(canvas_, "background", {}, kit::kCanvas, "rect", kit::palette::kWall);
        kit::TextBox(canvas_, "title", {0, 470}, {520, 100}, "DECOR", 72, kit::palette::kText, true);
        screen_->CoinsText = kit::IconCount(canvas_, "CoinsText", "coin", "0", {700, 470});
        screen_->GemsText = kit::IconCount(canvas_, "GemsText", "gem-stone", "0", {420, 470});
        for (int r = 0; r < MapLevel::kRestaurants; ++r) Page(r);
        Controls();
        NotEnough();
        for (int r = 0; r < MapLevel::kRestaurants; ++r) Loading(r);
        ScenePreparation::Queue(scene_, {}, {});
    }

private:
    // The restaurant's own name from the save, as the map shows it; a name stays as written.
    static void ShowName(engine::Text* t, int r) {
        const auto* store = GameDataManager::Instance();
        // Without a store, an entry for this restaurant or a name in it, the label keeps its
        // "Restaurant N".
        if (store && r < static_cast<int>(store->data.restorent.size()) &&
            !store->data.restorent[r].name.empty()) {
            t->text = store->data.restorent[r].name;
            t->translate = false;
        }
    }

    // The options of a page lie on the same spot and start hidden, as does the page itself, so one
    // of each must be turned on before a theme shows. Pages are pushed in order, which makes
    // restaurantTabs[r] the page of restaurant r + 1.
    void Page(int r) {
        Node* page = kit::Child(canvas_, "restaurant" + std::to_string(r), {0, 40}, {900, 700});
        ShowName(kit::TextBox(page, "name", {0, 330}, {900, 70}, "Restaurant " + std::to_string(r + 1), 48,
                              kit::palette::kText, true),
                 r);
        RestaurantPanels panels;
        panels.mainPanel = page;
        for (int k = 0; k < DecorArt::kThemes; ++k) {
            Node* option = kit::Child(page, "option" + std::to_string(k), {}, {760, 450});
            Preview(option, r + 1, k);
            kit::TextBox(option, "themeName", {0, -275}, {760, 60}, DecorArt::ThemeName(r + 1, k), 44,
                         kit::palette::kText, true);
            const BuyPrice price = CustomizationStore::Price(r + 1, k);
            const std::string priceText = PriceText(price);
            engine::Text* status = kit::TextBox(option, "price", {0, -330}, {760, 50}, priceText, 34);
            option->SetActive(false);
            panels.options.push_back({option, price, status, priceText});
        }
        page->SetActive(false);
        screen_->restaurantTabs.push_back(panels);
    }

    void Controls() {
        // The listeners capture this pointer and not the Builder, which is a temporary in Build
        // and gone by the time a button is tapped.
        CustmizationScript* s = screen_;
        kit::TextButton(canvas_, "prevBtn", "<", {-560, 40}, {120, 160}, 80)->onClick.AddListener([s] {
            s->ChangeOption(false);
        });
        kit::TextButton(canvas_, "nextBtn", ">", {560, 40}, {120, 160}, 80)->onClick.AddListener([s] {
            s->ChangeOption(true);
        });
        engine::Button* buy = kit::TextButton(canvas_, "buyBtn", "BUY", {0, -400}, {420, 110});
        buy->node()->GetComponent<engine::Image>()->color = kit::palette::kButtonGreen;
        // Moves the label into the left half, x from -200 to 0, to leave room for the price text
        // centred at 80.
        buy->node()->Find("label")->localPosition = {-100, 0, 0};
        buy->node()->Find("label")->size = {200, 110};
        s->priceText = kit::TextBox(buy->node(), "priceText", {80, 0}, {220, 90}, "", 40,
                                    kit::palette::kButtonText, true);
        buy->onClick.AddListener([s] { s->BuyOption(); });
        s->buyBtn = buy->node();
        engine::Button* select = kit::TextButton(canvas_, "selectBtn", "SELECT", {0, -400}, {420, 110});
        select->node()->GetComponent<engine::Image>()->color = kit::palette::kButtonBlue;
        select->onClick.AddListener([s] { s->SelectOption(); });
        s->selectBtn = select->node();
        engine::Button* back = kit::TextButton(canvas_, "backBtn", "MAP", {-800, 470}, {220, 90});
        back->onClick.AddListener([s] { s->BackToMapScene(); });
        canvas_->AddComponent<BackKey>()->fallback = back;  // Back goes to the map, as MAP does
    }

    void NotEnough() {
        Node* panel = kit::Panel(canvas_, "notEnoughtCoinsPanel", {900, 420});
        Node* box = panel->GetChild(0);
        kit::TextBox(box, "text", {0, 60}, {800, 160}, "Not enough coins or gems for this theme.", 44);
        CustmizationScript* s = screen_;
        engine::Button* ok = kit::TextButton(box, "closeBtn", "OK", {0, -130});
        ok->onClick.AddListener([s, panel] { s->PanelOff(panel); });
        CloseOnBack(panel, ok);
        screen_->notEnoughtCoinsPanel = panel;
    }

    // Each call pushes one panel and one bar, so loadingPanel[r] and FillBar[r] belong together as
    // long as Run counts up from 0.
    void Loading(int r) {
        Node* panel = kit::Panel(canvas_, "loadingPanel" + std::to_string(r), {900, 300});
        Node* box = panel->GetChild(0);
        kit::TextBox(box, "text", {0, 60}, {800, 80}, "Back to the map...", 48, kit::palette::kText, true);
        screen_->loadingPanel.push_back(panel);
        CloseOnBack(panel, nullptr);  // while the map loads, Back waits
        screen_->FillBar.push_back(kit::Bar(box, "FillBar", {0, -50}, {700, 50}, 0, kit::palette::kButton));
    }

    engine::Scene& scene_;
    Node* canvas_ = nullptr;
    CustmizationScript* screen_ = nullptr;
};

}  // namespace

// Coins are multiplied by the restaurant number, gems rise by a fixed step. Restaurant 3, theme 3:
// 1500 * 3 = 4500 coins and 10 + 5 * 2 = 20 gems; theme 1 there costs 750 coins and no gems. A
// restaurant below 1 is priced as 1, and a theme outside the table gets a default price.
BuyPrice CustomizationStore::Price(int restaurant, int theme) {
    if (theme < 0 || theme >= DecorArt::kThemes) return {};
    const int scale = restaurant < 1 ? 1 : restaurant;
    return {kCoins[theme] * scale, kGems[theme] > 0 ? kGems[theme] + kGemsPerRestaurant * (scale - 1) : 0};
}

// The size a theme picture is made at, the same for all restaurants and themes; Preview places its
// small room by sizes of its own.
Vec2 CustomizationStore::ElementSize(UiType t) {
    switch (t) {
        case UiType::bg:
            return {1920, 300};
        case UiType::dinningTable:
            return {1560, 230};
        case UiType::backTable:
            return {150, 90};
        case UiType::centerTable:
        case UiType::frontTable:
            return {150, 110};
    }
    return {150, 110};
}

// Entry r holds restaurant r + 1, and each element's list is filled in theme order, so the theme
// number is its index. Every call asks for all the pictures again.
std::vector<RestaurantItems> CustomizationStore::Items() {
    std::vector<RestaurantItems> out(MapLevel::kRestaurants);
    for (int r = 0; r < MapLevel::kRestaurants; ++r)
        for (int t = 0; t < kUiTypes; ++t)
            for (int k = 0; k < DecorArt::kThemes; ++k)
                out[r].Of(static_cast<UiType>(t)).push_back(Picture(r + 1, static_cast<UiType>(t), k));
    return out;
}

void CustomizationStore::Build(engine::Scene& scene) { Builder(scene).Run(); }

// Hands over the function itself, so the scene is put together when the scene manager calls it and
// not here.
void CustomizationStore::Register() {
    engine::SceneManager::Register(kSceneName, &CustomizationStore::Build);
}

}  // namespace game
