/*
 * Builds a small playable level in code for the customer tests and offers helpers to run and
 * inspect it. SetLevel fills a game data tree, Build hands a copy of it to a registered scene and
 * loads that scene, and Play closes the instructions so the level can run. Stepping goes through
 * fixed frames of kFrame. The pointers and lists that the scene builder fills are shared by the
 * helpers and the tests, and SetUp clears the main ones before a new scene is made.
 */
#include "service/CustmerSceneFixture.h"

#include "context/LocationScript.h"
#include "context/PointScript.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Audio.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Skeleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "level/EprisodeManager.h"
#include "level/TutorialScript.h"
#include "scenes/LevelLinks.h"
#include "service/CustmerManager.h"
#include "service/CustmersScript.h"
#include "service/TipScript.h"
#include "service/WaiterScript.h"
#include "support/GameDataKit.h"
#include "support/RecordingTutorial.h"
#include "support/SceneKit.h"
#include "support/Stepping.h"

namespace svc_test {

// The two tip pictures differ in name and size, so a test can tell which of them is shown.
const engine::Sprite kSmallTip{"tipSmall", {60, 40}};
const engine::Sprite kBigTip{"tipBig", {90, 60}};

namespace {

// The maximum level is the number of prices, one price for each level. It has to be read before
// the vector is moved from, or it would no longer be reliable.
game::FoodItems Food(std::string name, bool upgradeable, bool cookable, int level, std::vector<int> prices) {
    game::FoodItems f;
    f.itemName = std::move(name);
    f.isUpdateAble = upgradeable;
    f.isCookable = cookable;
    f.CurrentLevel = level;
    f.MaxLevel = static_cast<int>(prices.size());
    f.salePrice = std::move(prices);
    return f;
}

// Every order key the fixture's dishes produce, with a picture each.
std::vector<game::ItemsSprites> BubblePictures() {
    std::vector<game::ItemsSprites> out;
    // These ids depend on the levels in FixtureFoodItems, egg 2 and cheese 1. Starting the egg at
    // level 3 would give "eggL3cooked+bread", which has no picture here.
    for (const char* id : {"eggL2cooked+bread", "eggL2cooked+bread+cheeseL1", "coffee", "friescooked"})
        out.push_back({id, {std::string("pic_") + id, {80, 80}}});
    return out;
}

// The walking loop's top side runs through the seats' spot at the origin.
game::WaiterScript* MakeWaiter(engine::Node* root) {
    // Corners 3 and 0 are the ends of the side at y = 0; Build names the same two as the
    // neighbours of each seat's spot, so the numbering must agree.
    const engine::Vec3 corners[4] = {{-400, 0}, {-400, -400}, {400, -400}, {400, 0}};
    auto* w = root->CreateChild("waiter")->AddComponent<game::WaiterScript>();
    w->moveSpeed = 1000;
    for (int k = 0; k < 4; ++k) {
        w->cornners[k] = root->CreateChild("corner" + std::to_string(k));
        w->cornners[k]->localPosition = corners[k];
    }
    w->sG = w->node()->CreateChild("figure")->AddComponent<engine::Skeleton>();
    w->RightHandItemImage = w->node()->CreateChild("rightHand")->AddComponent<engine::Image>();
    w->LeftHandItemImage = w->node()->CreateChild("leftHand")->AddComponent<engine::Image>();
    // The same ids as the spawner's pictures but with another name prefix and size, so a test can
    // see whose picture a bubble uses.
    for (const auto& p : BubblePictures()) w->foodItems.push_back({p.Id, {"waiter_" + p.Id, {70, 70}}});
    return w;
}

}  // namespace

// Tests pick items by position, with egg at 0, cheese at 2 and coffee at 3, so new items belong at
// the end. At these levels the egg sells for 7, the second of its prices.
std::vector<game::FoodItems> FixtureFoodItems() {
    return {Food("egg", true, true, 2, {5, 7, 9}), Food("bread", false, false, 1, {3}),
            Food("cheese", true, false, 1, {4, 6}), Food("coffee", false, false, 1, {10}),
            Food("fries", false, true, 1, {6})};
}

game::Custmer Visit(std::vector<game::Order> orders) {
    game::Custmer c;
    c.orders = std::move(orders);
    return c;
}

// Also called by hand between the cases of one test, so it empties the lists and pointers left
// from the previous scene; otherwise seat 0 would still find the old tip. The fixed seed makes
// random choices repeat from run to run.
void CustmerScene::SetUp() {
    HeadlessTest::SetUp();
    engine::Random::Seed(7);
    pool.clear();
    tips.clear();
    seatPoints.clear();
    routePoints.clear();
    waiter = nullptr;
    tutorial = nullptr;
    ctrl = nullptr;
    spawner = nullptr;
    SetLevel(1, 1, {Visit({game::Order::coffee})});
}

// Starts from an empty tree each time, so a second call replaces the first. Restaurant and level
// count from 1. Each episode gets a long time and a low coin target, while only the chosen one
// gets the customers and the hurry count. Call it before Build, which copies the tree into the
// scene.
void CustmerScene::SetLevel(int r, int l, std::vector<game::Custmer> custmers, int hurry) {
    restorent = r;
    level = l;
    data = testutil::EmptyGameData();
    for (auto& rest : data.restorent) {
        rest.shop.foodItems = FixtureFoodItems();
        for (auto& e : rest.eprisode) {
            e.eprisodeTime = 1000;
            e.targetCoins = 10;
        }
    }
    game::Eprisode& e = data.restorent[r - 1].eprisode[l - 1];
    e.custmer = std::move(custmers);
    e.HurryCustomerCount = hurry;
}

// The current restaurant and level are set before the scene loads, and they must match the episode
// that SetLevel filled. The layout is captured by value, so the builder does not depend on the
// caller's object.
void CustmerScene::Build(SceneLayout layout) {
    game::GameManager::Instance()->CurrentRestorent = restorent;
    game::GameManager::Instance()->CurrentLevel = level;
    if (layout.tutorial) data.restorent[restorent - 1].eprisode[level - 1].isNewItemUnlocked = true;
    engine::SceneManager::Register("ServiceTest", [this, layout](engine::Scene& scene) {
        engine::Node* root = scene.root();
        // The store starts with the fixture's tree as its shipped defaults and writes it out as the save.
        root->CreateChild("GameDataManager")->AddComponent<game::GameDataManager>()->data = data;
        engine::Node* canvas = root->CreateChild("Canvas");
        countText = canvas->CreateChild("custmerCountText")->AddComponent<engine::Text>();
        coinsText = canvas->CreateChild("coinsText")->AddComponent<engine::Text>();
        coinCounter = canvas->CreateChild("coinCounter");
        coinCounter->localPosition = {800, 500, 0};

        spawner = root->CreateChild("CustmerManager")->AddComponent<game::CustmerManager>();
        // With a waiter in the scene the bubbles take the waiter's pictures; without one the
        // spawner uses the list given to it here.
        spawner->isOwnImagesUse = !layout.waiter;
        spawner->foodItems = BubblePictures();
        if (layout.waiter) waiter = MakeWaiter(root);
        if (layout.tutorial)
            tutorial = root->CreateChild("TutorialScript")->AddComponent<testutil::RecordingTutorial>();

        ctrl = root->CreateChild("EprisodeManager")->AddComponent<game::EprisodeManager>();
        ctrl->custmerManager = spawner;
        ctrl->UI.hudUi.custmerCountText = countText;
        ctrl->UI.hudUi.coinsText = coinsText;
        // Both stay null when the layout leaves them out, as SetUp cleared them.
        ctrl->currentWaiter = waiter;
        ctrl->tutorial = tutorial;

        entrance = root->CreateChild("entrance");
        // Customers start this far to the left of the seats, so a layout with a smaller walk
        // brings them to their seat sooner.
        entrance->localPosition = {-layout.walk, 0, 0};
        // The seat, tip and seat point lists grow together, one entry a turn, so a customer's
        // currentSeatNo can index them alike. The route list does so only when there is a waiter
        // and is empty otherwise.
        for (int s = 0; s < layout.seats; ++s) {
            engine::Node* point = root->CreateChild("seatPoint" + std::to_string(s));
            point->size = {200, 200};
            point->AddComponent<engine::TapArea>();
            point->AddComponent<engine::Button>();
            engine::Node* seat = point->CreateChild("seat" + std::to_string(s));
            seat->CreateChild("CustmerPosition");
            engine::Node* tipButton = point->CreateChild("tipButton");
            tipButton->size = {80, 80};
            tipButton->AddComponent<engine::TapArea>();
            tipButton->AddComponent<engine::Button>();
            auto* tipImage = tipButton->CreateChild("tipImage")->AddComponent<engine::Image>();
            for (int k = 0; k < layout.coins; ++k)
                tipImage->node()->CreateChild("coin" + std::to_string(k))->localScale = {0, 0, 0};
            if (layout.waiter) {
                auto* route = point->AddComponent<game::PointScript>();
                route->pointType = game::PointType::Custmer;
                engine::Node* spot = root->CreateChild("seatSpot" + std::to_string(s));
                auto* loc = spot->AddComponent<game::LocationScript>();
                // The spot keeps its default place at the origin, which lies between corners 0 and
                // 3 at x -400 and 400.
                loc->leftCorner = 0;
                loc->rightCorner = 3;
                route->LocationPoints.push_back(spot);
                routePoints.push_back(route);
            }
            auto* tip = point->AddComponent<game::TipScript>();
            tip->tipImage = tipImage;
            tip->tipSprite = {kSmallTip, kBigTip};
            tip->tipEndPoint = coinCounter;
            seatPoints.push_back(point);
            spawner->seats.push_back(seat);
            tips.push_back(tip);
        }
        for (int p = 0; p < layout.pool; ++p) {
            engine::Node* n = entrance->CreateChild("custmer" + std::to_string(p));
            auto* c = n->AddComponent<game::CustmersScript>();
            n->AddComponent<engine::AudioSource>();
            n->CreateChild("figure")->AddComponent<engine::Skeleton>();
            engine::Node* bubble = n->CreateChild("OrderPanel");
            c->orderBoxItems.OrderPanel = bubble;
            // The position in OrderImage is the slot in the bubble, so these must be added in
            // order; three slots hold an order of up to three dishes.
            for (int k = 0; k < 3; ++k)
                c->orderBoxItems.OrderImage.push_back(
                    bubble->CreateChild("slot" + std::to_string(k))->AddComponent<engine::Image>());
            c->orderBoxItems.timeBar = bubble->CreateChild("timeBar")->AddComponent<engine::Image>();
            c->StartPosition = entrance;
            c->newcustmer = testutil::Clip("newcustmer", 0.5f);
            c->orderpopup = testutil::Clip("orderpopup", 0.3f);
            c->happy = {testutil::Clip("happy0", 0.4f)};
            c->sad = {testutil::Clip("sad0", 0.4f)};
            spawner->Custmers.push_back(c);
            pool.push_back(c);
        }
        // Both calls receive the finished tree, so nodes and components have to be added above
        // them.
        testutil::HandLevelContext(root);
        game::HandLevelLinks(root, *ctrl);
    });
    // Play and the tests use pointers that the builder assigns, so the scene is loaded and one
    // frame run before returning.
    engine::SceneManager::LoadScene("ServiceTest");
    Step(kFrame);
}

// Needs Build first, since ctrl is null until the scene has been made.
void CustmerScene::Play() { ctrl->ShowHideInstructions(false); }

void CustmerScene::Step(float seconds) { testutil::StepSeconds(seconds, kFrame); }

float CustmerScene::StepUntil(const std::function<bool()>& done, float limit) {
    return testutil::StepUntil(done, limit, kFrame);
}

// Reads the stats back from the save, so a change that was made in memory but not written does not
// show up.
game::Stats CustmerScene::SavedStats() { return testutil::SavedGameData().playerData.stats; }

// Delivers the first open dish until none is left or the customer has given up. It ends because
// each delivery of a wanted dish removes its entry.
void CustmerScene::ServeAll(game::CustmersScript* c) {
    while (!c->orders.empty() && c->orders.front() != game::CustmersScript::kCanceled) {
        // A copy, because the delivery removes this very entry from the list while the key is
        // still in use.
        const std::string id = c->orders.front();
        c->OnOrderComplete(id, {});
    }
}

// Steps until some visible customer has placed its order. If several did so in the same frame, the
// last of them in pool order is returned; on a timeout the test is marked failed and the result is
// null.
game::CustmersScript* CustmerScene::FirstPlaced() {
    game::CustmersScript* c = nullptr;
    EXPECT_GE(StepUntil([&] {
                  for (auto* v : Visible())
                      if (v->isOrderPlaced) c = v;
                  return c != nullptr;
              }),
              0);
    return c;
}

// A customer whose order is complete is passed over even while still visible, as it may carry the
// number of the seat it is leaving. Null means that nobody matches.
game::CustmersScript* CustmerScene::SeatedOn(int seat) const {
    for (auto* c : pool)
        if (c->node()->activeSelf() && !c->isOrderComplete && c->currentSeatNo == seat) return c;
    return nullptr;
}

// The result follows the order of the pool, not the order of arrival, so the front entry is not
// necessarily the customer who came first.
std::vector<game::CustmersScript*> CustmerScene::Visible() const {
    std::vector<game::CustmersScript*> out;
    for (auto* c : pool)
        if (c->node()->activeSelf()) out.push_back(c);
    return out;
}

// Looks up the "figure" child made in Build. The result is a reference, so copy it to compare
// clips before and after a step.
const std::string& CustmerScene::Clip(game::CustmersScript* c) const {
    return c->node()->Find("figure")->GetComponent<engine::Skeleton>()->currentClip();
}

}  // namespace svc_test
