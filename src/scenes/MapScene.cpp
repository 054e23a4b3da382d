#include "scenes/MapScene.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <vector>

#include "art/Art.h"
#include "art/ShapeArt.h"
#include "boosters/BoosterManager.h"
#include "data/GameDataManager.h"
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
    engine::Color ground, awning;
    const char* icon;
};
constexpr Street kBreakfast{{0.95f, 0.86f, 0.62f, 1}, {0.98f, 0.55f, 0.20f, 1}, "hot-beverage"};
constexpr Street kBurgers{{0.86f, 0.70f, 0.56f, 1}, {0.88f, 0.30f, 0.26f, 1}, "hamburger"};
constexpr Street kSweets{{0.96f, 0.80f, 0.86f, 1}, {0.86f, 0.40f, 0.62f, 1}, "cupcake"};
constexpr Street kPretzels{{0.90f, 0.80f, 0.64f, 1}, {0.66f, 0.42f, 0.20f, 1}, "pretzel"};
constexpr Street kDiner{{0.70f, 0.82f, 0.94f, 1}, {0.26f, 0.58f, 0.90f, 1}, "fork-and-knife-with-plate"};

// The five streets in restaurant order: the cafe, the burger grill, the sweets, the bakery, the diner.
constexpr Street kStreets[MapLevel::kRestaurants] = {kBreakfast, kBurgers, kSweets, kPretzels, kDiner};

// A restaurant's street as its save describes it: the name on the sign and the stars that open it.
struct StreetData {
    std::string name;
    const Street* look;
    int starsToOpen;
};

StreetData DataOf(int r) {
    const Street* look = &kStreets[std::clamp(r, 0, MapLevel::kRestaurants - 1)];
    auto* store = GameDataManager::Instance();
    if (!store || r >= static_cast<int>(store->data.restorent.size()))
        return {"RESTAURANT " + std::to_string(r + 1), look, 0};
    const Resturant& data = store->data.restorent[static_cast<std::size_t>(r)];
    std::string name = data.name;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return {name, look, data.unlockOnStars};
}

// Twelve buttons a row, five rows between the sign and the bottom buttons.
constexpr int kColumns = 12;
constexpr float kColumnStep = 190;
constexpr float kRowStep = 148;
constexpr float kLevelsTop = 250;
constexpr int kRows = MapLevel::kLevelsPerRestaurant / kColumns;
constexpr engine::Color kRoad{0.45f, 0.42f, 0.40f, 1};
constexpr engine::Color kRowBand{0.96f, 0.89f, 0.76f, 1};
constexpr engine::Color kOwnRow{0.70f, 0.28f, 0.05f, 1};

// An appliance's shop picture: its own shape, or what the floor shows for it (the storage is its shelf,
// the empty space the table the new seats come with).
engine::Sprite AppliancePicture(const std::string& name) {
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

    void LateUpdate() override {
        const float x = view->position().x;
        const float half = view->size.x / 2;
        for (engine::Node* street : streets) {
            const float centre = street->position().x, extent = street->size.x / 2;
            const bool inView = centre + extent > x - half && centre - extent < x + half;
            if (street->activeSelf() != inView) street->SetActive(inView);
        }
    }
};

class Builder {
public:
    explicit Builder(engine::Scene& scene) : scene_(scene) {}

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
        for (int r = 0; r < MapLevel::kRestaurants; ++r) MakeShop(r);
        for (int r = 0; r < MapLevel::kRestaurants; ++r) MakeLoadingPanel(r);
        MakeLeaderboard();
        MakeTutorialAndBags();
        profile_->mSS.tutorialImage = mss_->tutorialImage;
        Prepare();
    }

private:
    template <class F>
    void OnTap(engine::Button* button, F f) {
        button->onClick.AddListener(std::move(f));
    }
    void Closes(Node* box, Node* panel, Vec2 at) {
        engine::Button* close = TextButton(box, "closeBtn", "X", at, {80, 80});
        OnTap(close, [m = mss_, panel] { m->HidePanel(panel); });
        CloseOnBack(panel, close);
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
            kit::Shape(area, "awning", {0, 380}, {MapScene::kAreaWidth - 200, 70}, "rounded", s.awning);
            Picture(area, "signIcon", Art::Icon(s.icon, {90, 90}), {-560, 380});
            engine::Text* sign =
                Label(area, "sign", std::to_string(r + 1) + ". " + data.name, {60, 380}, 56, 20);
            sign->color = palette::kButtonText;
            sign->bold = true;
            Node* levels = Child(area, "levels");
            mss_->levelsParent.push_back(levels);
            if (r > 0) levels->SetActive(false);
            // The road goes with the buttons: a closed street shows its construction site, not bare roads.
            MakeRoad(levels);
            for (int j = 0; j < MapLevel::kLevelsPerRestaurant; ++j) {
                const int row = j / kColumns, col = j % kColumns;
                // The road snakes: every other row runs back.
                const int x = row % 2 == 0 ? col : kColumns - 1 - col;
                const Vec2 at{-kColumnStep * (kColumns - 1) / 2 + kColumnStep * static_cast<float>(x),
                              kLevelsTop - kRowStep * static_cast<float>(row)};
                MakeLevelButton(
                    levels, r * MapLevel::kLevelsPerRestaurant + j + 1, at, s.awning,
                    (left + MapScene::kAreaWidth / 2 + at.x + width / 2 - kit::kCanvas.x / 2) / slack);
            }
            if (r == 0) continue;
            // The billboard hangs at the end of the open street's awning; a closed street's levels are
            // hidden and its construction site stands in their middle.
            // Left of the profile button, which stays at the screen's top right over every street.
            Node* board = Child(area, "billboard", {620, 380});
            kit::Shape(board, "frame", {}, {240, 90}, "rounded", palette::kButtonGreen);
            engine::Text* open = Label(board, "text", "OPEN", {0, 0}, 44, 5);
            open->bold = true;
            open->color = palette::kButtonText;
            board->SetActive(false);
            mss_->BilBoards.push_back(board);
            Node* site = Child(area, "constractionSite", {0, -40});
            kit::Shape(site, "frame", {}, {1300, 300}, "panel", palette::kPanel);
            Picture(site, "lock", Art::Icon("locked", {140, 140}), {-500, 0});
            Label(site, "text", "UNDER CONSTRUCTION", {80, 50}, 64, 16)->bold = true;
            Label(site, "hint", std::to_string(data.starsToOpen) + " STARS TO OPEN", {80, -50}, 44, 24)
                ->bold = true;
            mss_->constractionSite.push_back(site);
        }
    }

    // The road the buttons stand on: one band a row, joined at alternate ends as the numbers snake.
    void MakeRoad(Node* area) {
        const float rowWidth = kColumnStep * (kColumns - 1) + 140;  // ends flush with the end buttons
        for (int row = 0; row < kRows; ++row) {
            const float y = kLevelsTop - kRowStep * static_cast<float>(row);
            // Square ends (they hide under the end buttons): a plain band is drawn as a fill.
            kit::Shape(area, "road" + std::to_string(row), {0, y}, {rowWidth, 56}, "rect", kRoad);
            if (row + 1 == kRows) continue;
            const float x = (row % 2 == 0 ? 1.0f : -1.0f) * (rowWidth / 2 - 28);
            kit::Shape(area, "bend" + std::to_string(row), {x, y - kRowStep / 2}, {56, kRowStep}, "rect",
                       kRoad);
        }
    }

    void MakeLevelButton(Node* parent, int n, Vec2 at, engine::Color color, float scrollValue) {
        const std::string id = std::to_string(n);
        Node* b = Child(parent, id, at);
        b->size = {140, 100};
        auto* image = b->AddComponent<engine::Image>();
        image->sprite = Art::Shape("button", b->size);
        image->color = LevelScript::kLockedColor;
        b->AddComponent<engine::Button>();
        auto* level = b->AddComponent<LevelScript>();
        level->mSS = mss_;
        level->scrollValue = std::clamp(scrollValue, 0.0f, 1.0f);
        level->face = image;
        level->openColor = color;
        for (int s = 0; s < 3; ++s) {
            engine::Image* star = Picture(b, "star" + std::to_string(s), Art::Icon("glowing-star", {34, 34}),
                                          {-36.0f + 36 * s, -38});
            star->node()->SetActive(false);
            level->Stars.push_back(star);
        }
        for (int l = 0; l < 2; ++l) {
            // A dark copy a little lower reads as the white number's shadow.
            engine::Text* t = Label(b, "levelNo" + std::to_string(l), id,
                                    {l == 0 ? 2.0f : 0.0f, l == 0 ? 7.0f : 10.0f}, 44, 3);
            t->bold = true;
            t->color = l == 0 ? palette::kText : palette::kButtonText;
            level->LevelNo.push_back(t);
        }
        level->lockPic = Picture(b, "lock", Art::Icon("locked", {56, 56}), {0, 4})->node();
        Node* pro = Picture(b, "ProPic", Art::Icon("cook-default", {72, 72}), {-78, 34})->node();
        pro->SetActive(false);
        level->ProPic = pro;
        mss_->Ls.push_back(level);
    }

    engine::Text* Balance(Node* header, const std::string& name, const char* icon, float x) {
        Picture(header, name + "Icon", Art::Icon(icon, {60, 60}), {x - 80, 0});
        engine::Text* t = Label(header, name, "0", {x + 30, 0}, 44, 3.5f);
        t->bold = true;
        t->color = palette::kButtonText;  // light on the dark bar
        return t;
    }

    void MakeHeader() {
        Node* header = Child(canvas_, "header", {0, 490});
        kit::Shape(header, "bar", {}, {1920, 100}, "hud", palette::kPanel);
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
        canvas_->AddComponent<engine::FocusNavigator>();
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
        if (auto* sound = SoundManager::Instance()) {
            const EventSounds& e = sound->eventSounds;
            for (const auto& clip : {sound->MapSelectionBgSound, e.buttonClick, e.popUpSound, e.spiningSound,
                                     e.Happy, e.coinsAddSound, e.gemsAddSound, e.addSupplies})
                if (clip) clips.push_back(clip);
        }
        // The achievement rows show the trophy only once a stage is done: prepare it with the rest.
        ScenePreparation::Queue(scene_, {profile_->trophyImage.name}, clips);
    }

    // The daily wheel and the profile open from their buttons; the hand is lent once it exists.
    void MakeRewards() {
        SpinWheel* wheel = BuildSpinWheel(canvas_, wheelBtn_, mss_, [m = mss_] { m->StartTutorial(); });
        OnTap(wheelBtn_->GetComponent<engine::Button>(), [wheel] { wheel->ShowSpin(); });
        profile_ = BuildProfile(canvas_, profileBtn_, mss_);
    }

    void MakeLevelInfo() {
        Node* panel = Panel(canvas_, "levelinfo", {1100, 860});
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
        info.storeBtnIndigater =
            Picture(store->node(), "storeBtnIndigater", Art::Icon("sparkles", {56, 56}), {110, 40})->node();
        Closes(box, panel, {500, 380});
        MakeBoosters(panel, box);
    }

    void MakeBoosters(Node* panel, Node* box) {
        auto* manager = panel->AddComponent<BoosterManager>();
        manager->mSS = mss_;
        Node* row = Child(box, "boosters", {0, -120});
        manager->comingText = Label(box, "boostersComing", "", {0, -120}, 40, 20);
        manager->comingText->color = palette::kText;
        manager->comingText->node()->SetActive(false);
        struct BoosterLook {
            const char* name;
            Boosts type;
            const char* icon;
            int unlockAt;
        };
        const BoosterLook looks[] = {{"noBurn", Boosts::NOBurn, "fire-extinguisher", 4},
                                     {"noAngery", Boosts::NoAngery, "smiling-face-with-halo", 6},
                                     {"instantCook", Boosts::InstantCook, "high-voltage", 8},
                                     {"speedUp", Boosts::WaiterspeedUp, "running-shoe", 10},
                                     {"doubleCoins", Boosts::doubleCoins, "money-bag", 12}};
        float x = -360;
        for (const BoosterLook& s : looks) {
            Node* n = Child(row, s.name, {x, 0});
            x += 180;
            n->size = {140, 140};
            n->AddComponent<engine::Image>()->sprite = Art::Icon(s.icon, {140, 140});
            auto* button = n->AddComponent<engine::Button>();
            auto* boost = n->AddComponent<Boost>();
            boost->boosterType = s.type;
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
            engine::Button* b = TextButton(
                box, "buy" + std::to_string(gems),
                "+" + std::to_string(MapSelectionScript::SuppliesFor(gems)) + " FOR " + std::to_string(gems),
                {x, y}, {240, 110}, 30);
            OnTap(b, [m = mss_, gems] { m->BuySupplyies(gems); });
            x += 260;
        }
    }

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
        Node* short_ = Panel(canvas_, "NotEnought", {760, 360});
        Label(short_->GetChild(0), "text", "NOT ENOUGH GEMS", {0, 60}, 48)->bold = true;
        engine::Button* ok = TextButton(short_->GetChild(0), "closeBtn", "OK", {0, -90});
        OnTap(ok, [m = mss_, short_] { m->HidePanel(short_); });
        CloseOnBack(short_, ok);
        mss_->NotEnought = short_;
    }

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

    void MakeSettings() { BuildSettingsPanel(canvas_); }

    void MakeShop(int r) {
        Node* panel = Panel(canvas_, "shop" + std::to_string(r), {1700, 900});
        Node* box = panel->GetChild(0);
        auto* shop = panel->AddComponent<ShopHandler>();
        shop->shopRestorentNo = r + 1;
        shop->mSS = mss_;
        shop->storeIndigaterOff = [m = mss_] { m->StoreIndigaterOff(); };
        shop->hidePanel = [m = mss_](Node* n) { m->HidePanel(n); };
        Label(box, "title", DataOf(r).name + " SHOP", {0, 390}, 52, 30)->bold = true;
        const char* tabs[] = {"food", "appliance"};
        for (int t = 0; t < 2; ++t) {
            const std::string tab = tabs[t];
            Node* header =
                Label(box, tab + "Header", t == 0 ? "FOOD" : "APPLIANCES", {560, 300}, 40, 9)->node();
            shop->mainPanels.push_back(header);
            Node* tabPanel = Child(box, tab + "Panel");
            shop->panels.push_back(tabPanel);
            Node* list = Child(tabPanel, "list");
            Child(list, "tiles");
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

    void Tile(ShopHandler* shop, const std::string& itemName, int level, bool food,
              const engine::Sprite& sprite, Node* tiles, int index) {
        const std::string name = itemName + "_" + std::to_string(level);
        Node* tile =
            Child(tiles, name, {-700.0f + 155 * static_cast<float>(index % 10), 170.0f - 175 * (index / 10)});
        tile->size = {140, 140};
        kit::Shape(tile, "recommended", {}, {150, 150}, "ring", palette::kPatienceGood)
            ->node()
            ->SetActive(false);
        auto* image = tile->AddComponent<engine::Image>();
        image->sprite = sprite;
        engine::Text* lv = Label(tile, "level", "LV " + std::to_string(level), {-38, 56}, 26, 2.8f);
        lv->bold = true;
        // What the level costs, whether it is bought and whether it is open yet: ShopHandler fills these.
        Picture(tile, "owned", Art::Icon("check-mark-button", {44, 44}), {50, 50})->node()->SetActive(false);
        Picture(tile, "lock", Art::Icon("locked", {60, 60}))->node()->SetActive(false);
        Picture(tile, "coinIcon", Art::Icon("coin", {30, 30}), {-50, -84});
        Picture(tile, "gemIcon", Art::Icon("gem-stone", {30, 30}), {56, -84})->node()->SetActive(false);
        engine::Text* price = Label(tile, "price", "", {4, -84}, 28, 3.4f);
        price->bold = true;
        auto* data = tile->AddComponent<ItemData>();
        data->Name = name;
        data->isFoodItem = food;
        OnTap(tile->AddComponent<engine::Button>(), [shop, data] { shop->OnClickItem(data); });
        (food ? shop->foodItems : shop->Appliances).push_back({name, tile});
    }

    void MakeTiles(ShopHandler* shop, int r) {
        auto* store = GameDataManager::Instance();
        if (!store || r >= static_cast<int>(store->data.restorent.size())) return;
        const Restorentshop& items = store->data.restorent[static_cast<std::size_t>(r)].shop;
        Node* foodTiles = shop->panels[0]->Find("list/tiles");
        Node* applianceTiles = shop->panels[1]->Find("list/tiles");
        int index = 0;
        for (const FoodItems& f : items.foodItems) {
            if (!f.isUpdateAble) continue;
            for (int level = 1; level <= f.MaxLevel; ++level)
                Tile(shop, f.itemName, level, true, Art::Item(f.itemName), foodTiles, index++);
        }
        index = 0;
        for (const Appliances& a : items.appliances)
            for (int level = 1; level <= a.MaxLevel; ++level)
                Tile(shop, a.itemName, level, false, AppliancePicture(a.itemName), applianceTiles, index++);
    }

    void MakeLoadingPanel(int r) {
        Node* panel = Panel(canvas_, "loadingPanel" + std::to_string(r), {900, 300});
        Node* box = panel->GetChild(0);
        const StreetData data = DataOf(r);
        Label(box, "title", "LOADING " + data.name, {0, 80}, 44, 20);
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
        Node* holder = Child(canvas_, "leaderboard");
        auto* board = holder->AddComponent<LeaderboardPanel>();
        Node* panel = Panel(holder, "panel", {900, 760});
        Node* box = panel->GetChild(0);
        Label(box, "title", "LEADERBOARD", {0, 300}, 56)->bold = true;
        // Dark text on the cream panel; the player's own row in a deep orange.
        board->rowColor = palette::kText;
        board->localPlayerColor = kOwnRow;
        for (int i = 0; i < MapScene::kLeaderboardRows; ++i) {
            Node* row = Child(box, "row" + std::to_string(i), {0, 180.0f - 90.0f * static_cast<float>(i)});
            if (i % 2 == 0) kit::Shape(row, "band", {}, {820, 80}, "rounded", kRowBand);
            LeaderboardRow line;
            line.row = row;
            line.rank = Label(row, "rank", "", {-330, 0}, 40, 2.5f);
            line.name = Label(row, "name", "", {-40, 0}, 40, 11);
            line.score = Label(row, "score", "", {300, 0}, 40, 5);
            row->SetActive(false);
            board->rows.push_back(line);
        }
        board->emptyText = Label(box, "emptyText", std::string(LeaderboardPanel::kEmptyText), {0, 0}, 40);
        board->emptyText->node()->SetActive(false);
        engine::Button* close = TextButton(box, "closeBtn", "CLOSE", {0, -300}, {300, 100});
        OnTap(close, [board] { board->Close(); });
        CloseOnBack(panel, close);
        board->panel = panel;
    }

    void MakeTutorialAndBags() {
        Node* hand =
            Picture(canvas_, "tutorialImage", Art::Icon("backhand-index-pointing-down-default", {100, 100}))
                ->node();
        hand->SetActive(false);
        mss_->tutorialImage = hand;
        for (int i = 0; i < MapScene::kBags; ++i) {
            Node* bag =
                Picture(canvas_, "bag" + std::to_string(i), Art::Icon("leafy-green", {80, 80}))->node();
            bag->SetActive(false);
            mss_->Bag.push_back(bag);
        }
        mss_->position1 = Child(canvas_, "position1", {0, -340});
        mss_->position2 = Child(canvas_, "position2", {180, 490});
    }

    engine::Scene& scene_;
    Node* canvas_ = nullptr;
    MapSelectionScript* mss_ = nullptr;
    Node* wheelBtn_ = nullptr;
    Node* profileBtn_ = nullptr;
    SetProfileValues* profile_ = nullptr;
};

}  // namespace

void MapScene::Build(engine::Scene& scene) { Builder(scene).Build(); }

void MapScene::Register() {
    engine::SceneManager::Register(MapSelectionScript::kSceneName, [](engine::Scene& s) { Build(s); });
}

}  // namespace game
