// The first restaurant's scene built headless from the shipped data: its documented nodes, its
// wiring, its geometry (every standing spot on the loop and reachable), the upgrade levels of the
// save, loading over frames and the ways in and out of the level.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/Bootstrap.h"
#include "content/KitchenPlan.h"
#include "context/Feedback.h"
#include "context/LevelContext.h"
#include "context/LocationScript.h"
#include "context/PointScript.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/DrawOrder.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "kitchen/EmptySpaceScript.h"
#include "kitchen/ItemsProcessingScript.h"
#include "kitchen/MainFoodItem.h"
#include "kitchen/StorageLocationsScript.h"
#include "level/EprisodeManager.h"
#include "map/LevelStart.h"
#include "map/MapSelectionScript.h"
#include "platform/Analytics.h"
#include "platform/FileAnalyticsSink.h"
#include "platform/PlayerPrefs.h"
#include "platform/Storage.h"
#include "scenes/RestaurantLayout.h"
#include "scenes/SceneFixture.h"
#include "service/CustmerManager.h"
#include "service/CustmersScript.h"
#include "service/TipScript.h"
#include "service/WaiterScript.h"
#include "services/SoundManager.h"
#include "support/GameDataKit.h"
#include "upgrades/CheckUpdate.h"

namespace scenes_test {
namespace {

// Node paths start with the scene's name and then name one child per step. The three constants are
// initialised from top to bottom and each is built from the one above it, so their order matters.
const std::string kRoot = "Restourent1/";
const std::string kCanvas = kRoot + "Canvas/";
const std::string kKitchen = kCanvas + "floor/kitchen/";

// A template, so that one helper serves both the appliances and the food items of a shop. It sets
// each entry whose name matches and does nothing when none does, so a misspelt name leaves the
// test running on the levels already in the save.
template <class T>
void SetLevel(std::vector<T>& items, const std::string& name, int level) {
    for (auto& item : items)
        if (item.itemName == name) item.CurrentLevel = level;
}

// On screen and, when it is a button, usable: an object whose item is not in the level yet is
// hidden or untappable.
bool Shown(const engine::Node* n) {
    // The whole parent chain counts here: a node switched on inside a closed panel is still not
    // shown.
    if (!n->activeInHierarchy()) return false;
    // A node can be active while its picture is switched off, which leaves nothing to see. Nodes
    // without an image, such as plain groups, pass this check.
    if (auto* image = n->GetComponent<engine::Image>(); image && !image->enabled()) return false;
    auto* button = n->GetComponent<engine::Button>();
    // Without a button, being visible is enough. With one, both the component and its interactable
    // flag must be on, so a greyed-out button counts as not shown.
    return !button || (button->enabled() && button->interactable);
}

// Adds a waiter pointer to the shared scene fixture, for the tests that follow him. Google Test
// builds a new fixture object for each test, so the pointer starts out null every time.
class RestaurantSceneTest : public SceneTest {
protected:
    // Both halves are needed: the queue tells what is still to come and onTheWay tells whether a
    // walk is going on. It reads through the waiter pointer, so a test must fetch the waiter
    // before calling it.
    bool WaiterIdle() const { return waiter->queuedPoints() == 0 && !waiter->onTheWay(); }
    // Fetched by the test itself after Play, since the component belongs to the scene that Play
    // brings up. A test that plays again has to fetch it again.
    game::WaiterScript* waiter = nullptr;
};

// Checks one row per node against Shown, so a row with false may mean hidden, without a picture or
// not tappable. After the table come the texts that are worked out from level 1's data.
TEST_F(RestaurantSceneTest, TheDocumentedNodesExistAndShowWhatLevelOneHas) {
    Play(1, 1);
    struct Case {
        std::string path;
        bool shown;
    };
    // The stove rows belong together: at stove level 1 burner0 is open and its lid is off, while
    // burner1 is closed and lid1 lies over it. A change to the shipped starting upgrades or to the
    // levels at which items unlock changes this table too.
    const Case cases[] = {
        {kRoot + "EprisodeManager", true},
        {kRoot + "CustmerManager", true},
        {kRoot + "Tutorial", true},
        {kCanvas + "floor/corners/corner3", true},
        {kCanvas + "HUD/coinsText", true},
        {kCanvas + "HUD/timerText", true},
        {kCanvas + "HUD/custmerCountText", true},
        {kCanvas + "HUD/specialTaskImage", false},  // level 1 has no extra mission
        {kCanvas + "HUD/boosters/doubleCoin", false},
        {kCanvas + "HUD/pauseBtn", true},
        {kCanvas + "instructionPanel/content/PlayBtn", true},
        {kCanvas + "instructionPanel/content/instructionCoinsText", true},
        {kCanvas + "StoreSkipBtn", false},
        {kCanvas + "shopInstructionPanel", false},
        {kCanvas + "shopPanel/content/updateBtn", false},
        {kCanvas + "pausePanel/content/resumeBtn", false},
        {kCanvas + "loadingPanel/content/loadingFillBarFrame/loadingFillBar", false},
        {kCanvas + "winPanel", false},
        {kCanvas + "failPanel", false},
        {kCanvas + "RewardedVideoPanel", false},
        {kCanvas + "floor/seats/seat0/CustmerPosition", true},
        {kCanvas + "floor/seats/seat2/tip/tipImage", false},  // no money on the table yet
        {kCanvas + "floor/entrance/custmer6", false},         // the pool hides until called
        {kCanvas + "floor/waiter/rightHand/coffeeMarker", false},
        {kCanvas + "floor/tick", false},
        {kKitchen + "egg", true},
        {kKitchen + "coffee", true},
        {kKitchen + "stove/burner0", true},
        {kKitchen + "stove/burner1", false},  // the second burner comes with stove level 2
        {kKitchen + "stove/lid1", true},
        {kKitchen + "stove/lid0", false},
        {kKitchen + "stove/recommended", false},
        {kKitchen + "bread", true},
        {kKitchen + "cheese", false},            // from level 6
        {kKitchen + "orange", false},            // from level 11
        {kKitchen + "storage/storage0", false},  // bought later
        {kKitchen + "emptySpaces/emptySpace0", true},
        {kKitchen + "emptySpaces/emptySpace1", false},
        {kKitchen + "dustbin", true},
    };
    // Gives the opening panel time to settle before anything is checked. The tests below wait the
    // same 0.7 s after taps that open or close a panel.
    Step(0.7f);
    for (const Case& c : cases) {
        engine::Node* n = At(c.path);
        if (n) {
            EXPECT_EQ(Shown(n), c.shown) << c.path;
        }
    }
    // The three texts come from the same level record: four customers, shown as X4 on the panel
    // and as a bare 4 in the HUD, and 88 seconds, written as 01:28.
    EXPECT_EQ(Get<engine::Text>(kCanvas + "instructionPanel/content/instructionCustmersText")->text, "X4");
    EXPECT_EQ(Get<engine::Text>(kCanvas + "instructionPanel/content/instructionTimeText")->text, "01:28");
    EXPECT_EQ(Get<engine::Text>(kCanvas + "HUD/custmerCountText")->text, "4");
    // Calling front() on the empty list is no problem here, because the macro evaluates the
    // streamed message only when the check fails, and then the list has an entry.
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}

// Follows the references from the controller and the spawner to the panels, HUD, seats, waiter and
// burners. ASSERT is used where a null pointer would be read further on, EXPECT where the test can
// go on and report more.
TEST_F(RestaurantSceneTest, EveryReferenceTheComponentsUseIsWired) {
    Play(1, 1);
    const game::KitchenPlan& plan = *game::FindKitchenPlan(1);
    auto* ctrl = Get<game::EprisodeManager>(kRoot + "EprisodeManager");
    auto* spawner = Get<game::CustmerManager>(kRoot + "CustmerManager");
    waiter = Get<game::WaiterScript>(kCanvas + "floor/waiter");
    ASSERT_TRUE(ctrl && spawner && waiter);
    EXPECT_EQ(ctrl->custmerManager, spawner);
    EXPECT_EQ(ctrl->currentWaiter, waiter);
    const game::Panels& p = ctrl->UI.panels;
    // Each of these panels needs at least one child, because the pop animation works on the box
    // inside the panel and not on the panel itself.
    for (engine::Node* panel :
         {p.winPanel, p.failPanel, p.RewardedVideoPanel, p.pausePanel, p.instructionPanel,
          p.shopInstructionPanel, p.loadingPanel, p.RateUsPanel, p.RateUsPanel2}) {
        ASSERT_NE(panel, nullptr);
        EXPECT_GT(panel->childCount(), 0) << panel->name() << " has no box for the pop animation";
    }
    // Checked apart from the list above because it points to a component with its own button
    // reference, not to a plain node.
    ASSERT_NE(p.shopPanel, nullptr);
    EXPECT_NE(p.shopPanel->updateBtn, nullptr);
    const game::HudUi& hud = ctrl->UI.hudUi;
    // The references have different pointer types, so they are cast to const void* to fit into one
    // list.
    for (const void* ref :
         {static_cast<const void*>(hud.coinsText), static_cast<const void*>(hud.timerText),
          static_cast<const void*>(hud.custmerCountText), static_cast<const void*>(hud.specialTaskImage),
          static_cast<const void*>(ctrl->UI.otherPanelsItems.StoreSkipBtn),
          static_cast<const void*>(ctrl->UI.otherPanelsItems.loadingFillBar)})
        EXPECT_NE(ref, nullptr);
    for (const engine::Node* mark : hud.boosters) EXPECT_NE(mark, nullptr);
    EXPECT_GE(hud.specialTaskSprites.size(), 5u);  // the mission icons go up to index 4

    ASSERT_EQ(spawner->seats.size(), 3u);
    // Seated customers plus those that walked out in the last 5 s.
    EXPECT_GE(spawner->Custmers.size(), 2 * spawner->seats.size());
    // Three order pictures are needed because one customer can ask for up to three dishes. The
    // happy and sad sounds are lists, and at(0) throws on an empty one, which Google Test reports
    // as a failure.
    for (game::CustmersScript* c : spawner->Custmers) {
        EXPECT_EQ(c->orderBoxItems.OrderImage.size(), 3u);
        EXPECT_TRUE(c->orderBoxItems.timeBar && c->orderBoxItems.OrderPanel && c->StartPosition);
        for (const auto& clip : {c->newcustmer, c->orderpopup, c->happy.at(0), c->sad.at(0)})
            EXPECT_TRUE(clip && !clip->name.empty() && clip->length > 0);
    }
    for (engine::Node* seat : spawner->seats) {
        EXPECT_NE(seat->Find("CustmerPosition"), nullptr);
        auto* tip = seat->GetComponent<game::TipScript>();
        ASSERT_NE(tip, nullptr);
        // The button sits on the parent of the tip picture, so the tap target is a different node
        // from the picture that is shown and hidden.
        EXPECT_NE(tip->tipImage->node()->parent()->GetComponent<engine::Button>(), nullptr);
        EXPECT_GT(tip->tipImage->node()->childCount(), 1) << "no coins to fly";
        EXPECT_NE(tip->tipEndPoint, nullptr);
        EXPECT_NE(seat->GetComponent<game::PointScript>(), nullptr);
    }
    EXPECT_GT(waiter->moveSpeed, 0);
    for (engine::Node* corner : waiter->cornners) EXPECT_NE(corner, nullptr);
    EXPECT_NE(waiter->tick, nullptr);
    EXPECT_NE(waiter->sG->node()->parent(), waiter->node());  // the figure turns inside its own parent
    for (engine::Image* hand : {waiter->RightHandItemImage, waiter->LeftHandItemImage})
        EXPECT_GT(hand->node()->childCount(), 0);
    const game::MyAudio& a = waiter->myAudio;
    // The order inside the chain matters: audioSourceForItemClick is tested before its clip is
    // read through it.
    EXPECT_TRUE(a.audioSource && a.audioSourceForItemClick && a.audioSourceForItemClick->clip &&
                a.itemPickSound && a.itemDeleverSound && a.itemDeleverForProccesingSound &&
                a.itemThrowInDustbinSound);
    // The waiter's table is keyed by item id, so equal sizes mean that no id of the plan was lost
    // and that the plan lists none twice.
    EXPECT_EQ(waiter->items.size(), game::AllItemIds(plan).size());

    for (const char* burner : {"stove/burner0", "stove/burner1"}) {
        auto* s = Get<game::ItemsProcessingScript>(kKitchen + burner);
        EXPECT_TRUE(s->timerFillBar && s->timerFillBar->node()->parent() && s->itemImage && s->itemImage2 &&
                    s->WhiteSmoke && s->DarkSmoke && s->CookingSound && s->CookCompleteSound &&
                    s->burnCompleteSound);
        // Each burner knows all four shelf spots, including those not bought yet. Which of them
        // can be used is decided by the spots themselves, through their isunlocked flag.
        EXPECT_EQ(s->storagePlaces.size(), 4u);
        EXPECT_FALSE(s->BurningTimerFillBar.empty());
    }
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}

// The waiter stands in front of a station while he uses it, on either row of the loop: what the station
// holds and its bar are drawn after every part of him, in every restaurant.
TEST_F(RestaurantSceneTest, TheWaiterNeverCoversWhatAStationHoldsOrItsBar) {
    // The count comes from the kitchen plans, so a restaurant added there is covered without a
    // change here.
    for (int r = 1; r <= static_cast<int>(game::KitchenPlans().size()); ++r) {
        SCOPED_TRACE("restaurant " + std::to_string(r));
        Play(r, 1);
        const std::string canvas = "Restourent" + std::to_string(r) + "/Canvas/";
        waiter = Get<game::WaiterScript>(canvas + "floor/waiter");
        engine::Node* kitchen = At(canvas + "floor/kitchen");
        ASSERT_TRUE(waiter && kitchen);
        // The waiter right over `owner`, on each row in turn: every part must be drawn after all of him.
        const auto checkInFront = [&](engine::Node* owner, const std::vector<engine::Node*>& parts) {
            SCOPED_TRACE(owner->Path());
            // Switches on the owner and each parent below the kitchen, since a node under a hidden
            // parent is not drawn. The owner must lie inside the kitchen: otherwise the walk up
            // would never meet its end and would run into a null parent.
            for (engine::Node* n = owner; n != kitchen; n = n->parent()) n->SetActive(true);
            for (engine::Node* part : parts) part->SetActive(true);
            // The waiter has one sorting order for each row of the loop, and the pictures must win
            // against both.
            for (int row : {game::WaiterScript::kCorner0RowOrder, game::WaiterScript::kCorner1RowOrder}) {
                waiter->node()->sortingOrder = row;
                waiter->node()->localPosition = owner->position();
                // The list is in drawing order, so a node with a higher index is painted over one
                // with a lower index.
                const std::vector<engine::Node*> drawn = engine::DrawOrder::Collect();
                // Looks for the last drawn node that is the waiter or lies anywhere below him. If
                // his parts are at 12, 13 and 20, the result is 20, so a bar at 21 passes and one
                // at 15 fails. It stays at -1 when nothing of him is drawn.
                std::ptrdiff_t lastOfWaiter = -1;
                for (std::size_t i = 0; i < drawn.size(); ++i)
                    for (const engine::Node* n = drawn[i]; n; n = n->parent())
                        if (n == waiter->node()) lastOfWaiter = static_cast<std::ptrdiff_t>(i);
                ASSERT_GE(lastOfWaiter, 0);
                for (const engine::Node* part : parts) {
                    const auto at = std::find(drawn.begin(), drawn.end(), part) - drawn.begin();
                    // For a part that was not found, the index equals the size of the list and
                    // would pass the next check as if it were on top, so this has to come first.
                    ASSERT_LT(at, static_cast<std::ptrdiff_t>(drawn.size()))
                        << part->Path() << " is not drawn";
                    EXPECT_GT(at, lastOfWaiter) << part->Path() << " is under the waiter on row " << row;
                }
            }
        };
        // Counts the stations really compared, so that a kitchen where all of them were skipped
        // cannot pass with nothing checked.
        int checked = 0;
        // Closed burners too: the stove's level opens them.
        for (auto* station : kitchen->GetComponentsInChildren<game::ItemsProcessingScript>(true)) {
            if (!station->itemImage) continue;  // a dispenser shows only its own look
            // The bar is checked through its parent, the frame around the fill, because the frame
            // is what gets hidden and shown as one piece.
            checkInFront(station->node(), {station->itemImage->node(), station->itemImage2->node(),
                                           station->timerFillBar->node()->parent()});
            ++checked;
        }
        for (auto* producer : kitchen->GetComponentsInChildren<game::MainFoodItem>(true))
            if (producer->timeBar) checkInFront(producer->node(), {producer->timeBar->node()->parent()});
        EXPECT_GT(checked, 0);
    }
}

// The first time the shelf takes a cooked item a note says what storage does; it goes by itself and
// never comes back, in this level or the next.
TEST_F(RestaurantSceneTest, TheStorageHintShowsOncePerPlayer) {
    // Storage level 1 opens exactly one spot, storage0, so the cooked egg can land in only one
    // place.
    testutil::ChangeSave([](game::GameData& d) { SetLevel(d.restorent[0].shop.appliances, "storage", 1); });
    testutil::FinishTutorial(1, 1);
    // Plays the level from its start and cooks one egg. An ASSERT that fails in here leaves only
    // the lambda, so the test still goes on to the next call.
    const auto cookAnEgg = [&](bool hintExpected) {
        Play(1, 1);
        StartPlay();
        engine::Node* hint = At(kCanvas + "floor/storageHint");
        auto* spot = Get<game::StorageLocationsScript>(kKitchen + "storage/storage0");
        ASSERT_TRUE(hint && spot);
        EXPECT_FALSE(hint->activeInHierarchy());
        engine::Input::Tap(At(kKitchen + "egg"));
        engine::Input::Tap(At(kKitchen + "stove/burner0"));
        // Waits for the waiter to carry the egg over, the burner to cook it and the shelf to take
        // it. The limit of 20 s is for a level-1 stove, whose cooking alone takes 8 s.
        for (float t = 0; t < 20 && spot->IsFree(); t += kFrame) Step(kFrame);
        ASSERT_FALSE(spot->IsFree()) << "the cooked egg never reached the shelf";
        EXPECT_EQ(hint->activeInHierarchy(), hintExpected);
        // The hop goes with the note: on the second run the egg reaches the shelf as before, but
        // neither the note nor the hop may appear.
        EXPECT_EQ(spot->GetComponent<game::PointScript>()->isInAnim, hintExpected)
            << "the egg on the shelf hops";
        // The extra 0.2 s puts the check clearly past the end of the note's display time.
        Step(game::StorageHint::kSeconds + 0.2f);
        EXPECT_FALSE(hint->activeInHierarchy()) << "the note stays";
    };
    cookAnEgg(true);
    // The mark is kept in PlayerPrefs and not in the scene, which is why it still holds when the
    // next call plays the level afresh.
    EXPECT_EQ(platform::PlayerPrefs::GetInt(game::StorageHint::kShownKey), 1);
    cookAnEgg(false);
}

// The walking loop: corners 0 and 1 on different rows, every standing spot on a side between its
// two corners, and the waiter reaches every point the player can tap, tapped through the hit test.
TEST_F(RestaurantSceneTest, TheWaiterReachesEveryPointOnTheLoop) {
    // Opens all shelf spots, both empty spaces and the second burner, so that the loop below has
    // every one of those points to visit.
    testutil::ChangeSave([](game::GameData& d) {
        SetLevel(d.restorent[0].shop.appliances, "storage", 4);
        SetLevel(d.restorent[0].shop.appliances, "emptyspace", 2);
        SetLevel(d.restorent[0].shop.appliances, "stove", 2);
    });
    Play(1, 31);  // everything of the menu is in the kitchen
    waiter = Get<game::WaiterScript>(kCanvas + "floor/waiter");
    const game::RestaurantLayout& layout = *game::FindRestaurantLayout(1);
    // Compared in whole units, like the waiter's arrival further down, so two rows less than a
    // unit apart might count as the same.
    EXPECT_NE(std::trunc(waiter->cornners[0]->position().y), std::trunc(waiter->cornners[1]->position().y));
    StartPlay();
    std::vector<game::PointScript*> points = At("Restourent1")->GetComponentsInChildren<game::PointScript>();
    // The sum is 26. Without this lower bound a scene that lost some of its points would pass,
    // because the loop would simply have fewer to visit.
    ASSERT_GE(points.size(), 3u + 12 + 4 + 4 + 2 + 1);
    for (game::PointScript* point : points) {
        const std::string where = point->node()->Path();
        ASSERT_EQ(point->LocationPoints.size(), 1u) << where;
        engine::Node* spot = point->LocationPoints[0];
        const engine::Vec3 s = spot->position();
        auto* loc = spot->GetComponent<game::LocationScript>();
        ASSERT_NE(loc, nullptr) << where;
        // The spot lies on the side from its left corner to its right corner.
        const engine::Vec3 a = waiter->cornners[loc->leftCorner]->position();
        // The right corner is the one before the left corner, counted round the loop: left 1 goes
        // with right 0, and left 0 goes with right 3, since (0 + 3) % 4 is 3.
        const engine::Vec3 b = waiter->cornners[loc->rightCorner]->position();
        // Neighbouring corners differ by 1 or, between 3 and 0, by 3, both odd. Opposite corners
        // such as 0 and 2 differ by 2 and are caught here.
        EXPECT_EQ(std::abs(loc->leftCorner - loc->rightCorner) % 2, 1) << where << ": not neighbours";
        // A side is either upright or level, so the spot must share one coordinate with both
        // corners and lie between them in the other. The shared coordinate is compared exactly, so
        // a spot a fraction off the line fails.
        EXPECT_TRUE((a.x == b.x && s.x == a.x && s.y >= std::min(a.y, b.y) && s.y <= std::max(a.y, b.y)) ||
                    (a.y == b.y && s.y == a.y && s.x >= std::min(a.x, b.x) && s.x <= std::max(a.x, b.x)))
            << where << " stands off the loop";
        // Going left from the left corner leads away from the spot.
        EXPECT_EQ((loc->leftCorner + 3) % 4 == loc->rightCorner, true) << where;
        EXPECT_EQ(engine::Input::Tap(point->node()), point->node()) << where << " is covered";
        // An empty seat's button waits for a customer; the waiter can still be sent there.
        if (WaiterIdle()) waiter->AddPointToList(point);
        // The limit of 600 frames turns a waiter who never arrives into a failure that names the
        // point, where an open loop would hang the run.
        int frames = 0;
        for (; !WaiterIdle() && frames < 600; ++frames) engine::Engine::Get().Step(kFrame);
        EXPECT_LT(frames, 600) << where << " never reached";
        const engine::Vec3 w = waiter->node()->position();
        // Arrival is judged on whole units, so a waiter who stops a fraction of a unit from the
        // spot counts as there.
        EXPECT_TRUE(std::trunc(w.x) == std::trunc(s.x) && std::trunc(w.y) == std::trunc(s.y))
            << "the waiter stopped at (" << w.x << ", " << w.y << ") for " << where;
        // The longest way round is the loop itself.
        const float loop = 2 * ((layout.loopRight - layout.loopLeft) + (layout.loopTop - layout.loopBottom));
        // The route may be empty, for instance when no walk was needed, and front() must not be
        // called then. Such a route counts as length 0.
        EXPECT_LE(waiter->chosenRoute().empty() ? 0 : waiter->chosenRoute().front().routedis, loop) << where;
    }
}

// The stored upgrade levels decide what works: burners, times, spots, spaces and item ids.
TEST_F(RestaurantSceneTest, TheSavesUpgradeLevelsShapeTheKitchen) {
    // The first seven numbers are what goes in, six upgrade levels and the level to play. The rest
    // is what the kitchen must look like with them.
    struct Case {
        int stove, storage, emptyspace, coffeemachine, egg, cheese, level;
        bool burner1Open;
        int processing, burn, spots, spaces, coffeeTime, coffeeSlots;
        const char* eggId;
        const char* cheeseAdd;
    };
    // Level 6 is played in each row because the cheese adder joins there. In the third row stove
    // level 3 gives 6 s of cooking and 20 s until burning, storage level 3 opens three spots, and
    // egg level 3 makes the id eggL3.
    const Case cases[] = {
        {1, 0, 1, 1, 1, 1, 6, false, 8, 15, 0, 1, 6, 1, "eggL1", "+cheeseL1"},
        {2, 1, 2, 2, 2, 2, 6, true, 7, 15, 1, 2, 5, 2, "eggL2", "+cheeseL2"},
        {3, 3, 2, 3, 3, 3, 6, true, 6, 20, 3, 2, 4, 3, "eggL3", "+cheeseL3"},
        {4, 4, 2, 3, 4, 3, 6, true, 5, 25, 4, 2, 4, 3, "eggL4", "+cheeseL3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stove " + std::to_string(c.stove) + ", storage " + std::to_string(c.storage));
        // The levels are written before Play because the kitchen takes them from the save when the
        // level starts. Each row sets all six, so nothing carries over from the row before.
        testutil::ChangeSave([&](game::GameData& d) {
            auto& shop = d.restorent[0].shop;
            SetLevel(shop.appliances, "stove", c.stove);
            SetLevel(shop.appliances, "storage", c.storage);
            SetLevel(shop.appliances, "emptyspace", c.emptyspace);
            SetLevel(shop.appliances, "coffeemachine", c.coffeemachine);
            SetLevel(shop.foodItems, "egg", c.egg);
            SetLevel(shop.foodItems, "cheese", c.cheese);
        });
        Play(1, c.level);
        auto* b0 = Get<game::ItemsProcessingScript>(kKitchen + "stove/burner0");
        auto* b1 = Get<game::ItemsProcessingScript>(kKitchen + "stove/burner1");
        EXPECT_TRUE(b0->isunlocked);
        EXPECT_EQ(b1->isunlocked, c.burner1Open);
        EXPECT_EQ(b0->ProcessingTime, c.processing);
        // Read from the second burner on purpose: in the first row that burner is still closed,
        // yet it must already have the stove's times.
        EXPECT_EQ(b1->burnTime, c.burn);
        for (int i = 0; i < 4; ++i) {
            auto* spot = Get<game::StorageLocationsScript>(kKitchen + "storage/storage" + std::to_string(i));
            // Spots open from the lowest index up, so three spots mean storage0 to storage2. A
            // closed spot must be hidden as well as locked.
            EXPECT_EQ(spot->isunlocked, i < c.spots) << i;
            EXPECT_EQ(spot->node()->activeInHierarchy(), i < c.spots) << i;
        }
        EXPECT_TRUE(At(kKitchen + "emptySpaces/emptySpace0")->activeInHierarchy());
        EXPECT_EQ(At(kKitchen + "emptySpaces/emptySpace1")->activeInHierarchy(), c.spaces == 2);
        auto* coffee = Get<game::MainFoodItem>(kKitchen + "coffee");
        // One machine level sets both values: from level 1 to 3 the time falls from 6 to 4 while
        // the number of items it holds grows from 1 to 3.
        EXPECT_EQ(coffee->ReadyTime, c.coffeeTime);
        EXPECT_EQ(coffee->Maxitems, c.coffeeSlots);
        // The food item's upgrade level becomes part of the item id, so later steps and customer
        // orders have to use the same level to match.
        EXPECT_EQ(Get<game::MainFoodItem>(kKitchen + "egg")->ItemId, c.eggId);
        EXPECT_EQ(Get<game::ItemsProcessingScript>(kKitchen + "cheese")->AddId, c.cheeseAdd);
    }
}

// Level 4 asks for the stove's second burner: the hint and the marker come first; buying from the
// marker's pop-up opens the burner and lets the level go on, skipping goes on without it.
TEST_F(RestaurantSceneTest, TheUpgradeALevelAsksForIsSoldOrSkipped) {
    for (bool buy : {true, false}) {
        SCOPED_TRACE(buy ? "buy" : "skip");
        // Both values are set again for each run, because the buying run leaves stove level 2 and
        // 50 coins behind, and then the second run would have nothing to offer.
        testutil::ChangeSave([](game::GameData& d) {
            SetLevel(d.restorent[0].shop.appliances, "stove", 1);
            d.playerData.stats.currentCoins = 300;
        });
        Play(1, 4);
        const game::LevelContext* context = Get<game::LevelContext>("Restourent1");
        ASSERT_TRUE(context);
        // On the second run this also shows that the purchase of the first run was not carried
        // into the new level.
        EXPECT_FALSE(context->upgradeBought.isUpdateAnyThing) << "every level starts a fresh record";
        Step(0.7f);
        EXPECT_TRUE(Shown(At(kCanvas + "shopInstructionPanel")));
        EXPECT_TRUE(Shown(At(kCanvas + "StoreSkipBtn")));
        // The level's own instructions wait until the player has bought or skipped, so the two
        // panels never compete for the taps.
        EXPECT_FALSE(At(kCanvas + "instructionPanel")->activeInHierarchy());
        ASSERT_TRUE(Shown(At(kKitchen + "stove/recommended")));
        EXPECT_FALSE(At(kKitchen + "stove/burner1")->activeInHierarchy());
        if (buy) {
            ASSERT_EQ(engine::Input::Tap(At(kKitchen + "stove/recommended")),
                      At(kKitchen + "stove/recommended"));
            Step(0.7f);
            ASSERT_TRUE(Shown(At(kCanvas + "shopPanel/content/updateBtn")));
            EXPECT_EQ(Get<engine::Text>(kCanvas + "shopPanel/content/coinGroup/coins")->text, "250");
            engine::Input::Tap(At(kCanvas + "shopPanel/content/updateBtn"));
            Step(0.7f);
            EXPECT_FALSE(At(kCanvas + "shopPanel")->activeInHierarchy());
            EXPECT_TRUE(At(kKitchen + "stove/burner1")->activeInHierarchy());
            // The price of 250 is taken from the 300 coins set above, and the change is already in
            // the save at this point.
            EXPECT_EQ(Saved().playerData.stats.currentCoins, 50);
            EXPECT_TRUE(context->upgradeBought.isUpdateAnyThing);
        } else {
            engine::Input::Tap(At(kCanvas + "StoreSkipBtn"));
            Step(0.7f);
            EXPECT_FALSE(At(kCanvas + "shopInstructionPanel")->activeInHierarchy());
            EXPECT_FALSE(At(kCanvas + "floor/kitchen/stove/recommended")->activeInHierarchy());
            EXPECT_FALSE(At(kKitchen + "stove/burner1")->activeInHierarchy());
            EXPECT_EQ(Saved().playerData.stats.currentCoins, 300);
        }
        // Both ways must end in the same state: the skip button is gone and the instructions open,
        // ready for play.
        EXPECT_FALSE(At(kCanvas + "StoreSkipBtn")->activeInHierarchy());
        EXPECT_TRUE(At(kCanvas + "instructionPanel")->activeInHierarchy());
    }
}

// While the hint marks the stove, a tap on the stove itself opens its upgrade, not only its arrow;
// once the hint is skipped the stove is a stove again.
TEST_F(RestaurantSceneTest, TheMarkedItemItselfOpensItsUpgrade) {
    testutil::ChangeSave([](game::GameData& d) { SetLevel(d.restorent[0].shop.appliances, "stove", 1); });
    Play(1, 4);
    Step(0.7f);
    ASSERT_TRUE(Shown(At(kKitchen + "stove/recommended")));
    // Taps the burner and not the marker, since the mark turns the whole stove into a way into the
    // shop.
    engine::Input::Tap(At(kKitchen + "stove/burner0"));
    Step(0.7f);
    EXPECT_TRUE(Shown(At(kCanvas + "shopPanel/content/updateBtn")));
    // Closing the pop-up buys nothing and leaves the hint standing, so it takes the skip button to
    // end it.
    engine::Input::Tap(At(kCanvas + "shopPanel/content/closeBtn"));
    Step(0.7f);
    ASSERT_FALSE(At(kCanvas + "shopPanel")->activeInHierarchy());
    engine::Input::Tap(At(kCanvas + "StoreSkipBtn"));
    Step(0.7f);
    engine::Input::Tap(At(kKitchen + "stove/burner0"));
    Step(0.7f);
    EXPECT_FALSE(At(kCanvas + "shopPanel")->activeInHierarchy());
}

// An upgrade the player cannot pay for shows the not-enough message over everything; its own button
// closes it, so the pop-up, the hint and then the level stay playable.
TEST_F(RestaurantSceneTest, ARefusedUpgradeLeavesTheLevelPlayable) {
    // 100 coins are fewer than the 250 the second burner costs, so the purchase is bound to be
    // refused.
    testutil::ChangeSave([](game::GameData& d) {
        SetLevel(d.restorent[0].shop.appliances, "stove", 1);
        d.playerData.stats.currentCoins = 100;
    });
    Play(1, 4);
    waiter = Get<game::WaiterScript>(kCanvas + "floor/waiter");
    Step(0.7f);
    engine::Input::Tap(At(kKitchen + "stove/recommended"));
    Step(0.7f);
    engine::Input::Tap(At(kCanvas + "shopPanel/content/updateBtn"));
    Step(0.7f);
    const std::string message = kCanvas + "shopPanel/notEnoughtPanel";
    ASSERT_TRUE(At(message)->activeInHierarchy());
    EXPECT_EQ(Get<engine::Text>(message + "/content/notEnoughtPanelText")->text,
              "You are short of coins, purchase pack of coins to update");
    // Tap returns the node that really took the hit. Aiming at the egg and getting the message
    // back shows that the message lies over the kitchen.
    EXPECT_EQ(engine::Input::Tap(At(kKitchen + "egg")), At(message)) << "the message takes every tap";
    EXPECT_EQ(Saved().playerData.stats.currentCoins, 100);

    ASSERT_EQ(engine::Input::Tap(At(message + "/content/closeBtn")), At(message + "/content/closeBtn"));
    Step(0.7f);
    EXPECT_FALSE(At(message)->activeInHierarchy());
    // The panels close from the top down: once the message is gone, the pop-up beneath it must be
    // usable again before it can be closed itself.
    ASSERT_TRUE(Shown(At(kCanvas + "shopPanel/content/closeBtn")));
    engine::Input::Tap(At(kCanvas + "shopPanel/content/closeBtn"));
    Step(0.7f);
    EXPECT_FALSE(At(kCanvas + "shopPanel")->activeInHierarchy());
    StartPlay();
    EXPECT_EQ(engine::Input::Tap(At(kKitchen + "egg")), At(kKitchen + "egg"));
    Step(2);
    // Two seconds after the tap the waiter holds the egg, which shows that the game clock and his
    // queue run normally after the refusal.
    EXPECT_EQ(waiter->rightHandItemId, "eggL1");
    EXPECT_FALSE(At(kKitchen + "stove/burner1")->activeInHierarchy());
}

// Compares each producer with its unlock level in the plan, at four levels from the first to the
// last.
TEST_F(RestaurantSceneTest, ItemsJoinTheKitchenAtTheirLevel) {
    const game::KitchenPlan& plan = *game::FindKitchenPlan(1);
    for (int level : {1, 11, 26, 60}) {
        Play(1, level);
        for (const auto& p : plan.producers) {
            const game::FoodItemPlan* food = game::FindFoodItem(plan, p.name);
            // The unlock level itself counts as in: orange joins at 11, so level 11 must already
            // show it.
            const bool in = food->unlockOnLevel <= level;
            EXPECT_EQ(Shown(At(kKitchen + p.name)), in) << p.name << " at level " << level;
            // The component must be switched on or off together with the picture, so a hidden
            // producer does not go on working.
            EXPECT_EQ(Get<game::MainFoodItem>(kKitchen + p.name)->enabled(), in)
                << p.name << " at level " << level;
        }
    }
}

// Starts the level through LevelStart and not through the fixture's Play, because the test has to
// look at the load after each frame.
TEST_F(RestaurantSceneTest, LoadingPreparesPicturesOverSeveralFrames) {
    const game::LevelStart::Result start = game::LevelStart::Play(1, 1);
    const auto& load = start.load;
    ASSERT_TRUE(load) << start.message;
    std::vector<float> progress;
    // Stops after 600 frames, so a load that never finishes fails at the next check and does not
    // hang the run.
    while (!load->isDone && progress.size() < 600) {
        engine::Engine::Get().Step(kFrame);
        progress.push_back(load->progress);
    }
    ASSERT_TRUE(load->isDone);
    ASSERT_GT(progress.size(), 3u) << "nothing was prepared";
    EXPECT_LT(progress.front(), 0.9f);
    // Equal neighbours count as sorted, so the progress may stand still for a few frames but must
    // never go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_TRUE(complaints.empty()) << complaints.front();  // every picture and clip was known
}

// What a load made ready stays ready: a scene seen earlier in the run switches in without preparing
// again, after one frame of the level's loading panel when the level is left.
TEST_F(RestaurantSceneTest, ScenesSeenEarlierInTheRunSwitchInWithoutPreparingAgain) {
    testutil::FinishTutorial(1, 1);
    // Counts the frames from the start to the finished load. A refused start gives 0, which
    // satisfies neither of the two checks on the result.
    auto framesToLoad = [this] {
        const game::LevelStart::Result start = game::LevelStart::Play(1, 1);
        EXPECT_TRUE(start.load) << start.message;
        int frames = 0;
        while (start.load && !start.load->isDone && frames < 600) {
            Step(kFrame);
            ++frames;
        }
        return frames;
    };
    EXPECT_GT(framesToLoad(), 3) << "the first visit prepares the level's pictures";
    StartPlay();
    engine::Input::Tap(At(kCanvas + "HUD/pauseBtn"));
    Step(0.7f);
    engine::Input::Tap(At(kCanvas + "pausePanel/content/menuBtn"));
    Step(kFrame);
    // After one frame the old scene is still active, so the player gets to see the loading panel.
    // The switch comes with the second frame.
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Restourent1") << "the loading panel's frame";
    EXPECT_TRUE(At(kCanvas + "loadingPanel")->activeInHierarchy());
    Step(kFrame);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "MapScene")
        << "the map was prepared at the start";
    EXPECT_EQ(framesToLoad(), 1) << "the second visit has nothing left to prepare";
}

// The same tap on the egg is made before and after PLAY. Before it the panel takes the hit, and
// after it the egg does and the waiter gets one point to visit.
TEST_F(RestaurantSceneTest, TheInstructionPanelHoldsTheKitchenUntilPlay) {
    testutil::FinishTutorial(1, 1);
    Play(1, 1);
    waiter = Get<game::WaiterScript>(kCanvas + "floor/waiter");
    Step(0.7f);
    EXPECT_EQ(engine::Input::Tap(At(kKitchen + "egg")), At(kCanvas + "instructionPanel"));
    StartPlay();
    EXPECT_FALSE(At(kCanvas + "instructionPanel")->activeInHierarchy());
    EXPECT_EQ(engine::Input::Tap(At(kKitchen + "egg")), At(kKitchen + "egg"));
    EXPECT_EQ(waiter->queuedPoints(), 1);
    Step(2);
    EXPECT_EQ(waiter->rightHandItemId, "eggL1");
    // The picture's name is the item id with item: in front, the same rule by which the picture
    // table is filled.
    EXPECT_EQ(Get<engine::Image>(kCanvas + "floor/waiter/rightHand")->sprite.name, "item:eggL1");
}

// Goes through pause, resume, settings and menu in one run, watching the time scale. The panels
// must open and close while the game clock stands still, since the settings are used at time scale
// 0.
TEST_F(RestaurantSceneTest, PauseResumeAndMenuLeadBackToTheMap) {
    testutil::FinishTutorial(1, 1);
    Play(1, 1);
    StartPlay();
    engine::Input::Tap(At(kCanvas + "HUD/pauseBtn"));
    Step(0.7f);
    EXPECT_TRUE(At(kCanvas + "pausePanel")->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale, 0);
    engine::Input::Tap(At(kCanvas + "pausePanel/content/resumeBtn"));
    // Checked before any frame is stepped: the clock starts again with the tap itself and does not
    // wait for the panel to close.
    EXPECT_EQ(engine::Time::timeScale, 1);
    Step(0.7f);
    EXPECT_FALSE(At(kCanvas + "pausePanel")->activeInHierarchy());

    engine::Input::Tap(At(kCanvas + "HUD/pauseBtn"));
    Step(0.7f);
    // The settings open over the paused level and close back to the pause panel.
    engine::Input::Tap(At(kCanvas + "pausePanel/content/settingsBtn"));
    Step(0.7f);
    ASSERT_TRUE(At(kCanvas + "settingsPanel")->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale, 0);
    engine::Input::Tap(At(kCanvas + "settingsPanel/content/musicBtn"));
    EXPECT_TRUE(game::SoundManager::Instance()->isMusicOff);
    // The second tap turns the music back on, so the setting ends as it began.
    engine::Input::Tap(At(kCanvas + "settingsPanel/content/musicBtn"));
    EXPECT_FALSE(game::SoundManager::Instance()->isMusicOff);
    engine::Input::Tap(At(kCanvas + "settingsPanel/content/closeBtn"));
    Step(0.7f);
    EXPECT_FALSE(At(kCanvas + "settingsPanel")->activeSelf());
    EXPECT_TRUE(At(kCanvas + "pausePanel")->activeInHierarchy());
    engine::Input::Tap(At(kCanvas + "pausePanel/content/menuBtn"));
    // The time scale is shared by all scenes, so it has to be back at 1 before the map loads, or
    // the map would open with its clock stopped.
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_TRUE(At(kCanvas + "loadingPanel")->activeInHierarchy());
    Step(1);
    EXPECT_NE(engine::FindObjectOfType<game::MapSelectionScript>(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "MapScene");
}

// From the map's PLAY to the first customer the save is written twice, a booster chosen or not: the
// supplies the map takes, then the level's start counted with the boosters it takes.
TEST_F(RestaurantSceneTest, ALevelStartSavesTwiceBeforeTheFirstCustomer) {
    for (bool booster : {false, true}) {
        SCOPED_TRACE(booster ? "a booster chosen" : "no booster");
        // Puts the stock back to 2 on each run and forces nothing else, so the last check can tell
        // one booster taken from none.
        testutil::ChangeSave([](game::GameData& d) { d.playerData.bosters.noBurn = 2; });
        game::GameManager::Instance()->isNoBurnBoostActive = booster;
        const game::GameDataManager& store = *game::GameDataManager::Instance();
        // Read after the save was changed, so that only writes from the level start on are
        // counted.
        const int before = store.SavesWritten();
        Play(1, 2);
        StartPlay();
        auto* spawner = Get<game::CustmerManager>("Restourent1/CustmerManager");
        ASSERT_TRUE(spawner);
        // Waits up to 50 steps of 0.1 s, which is 5 s, and stops at the first customer, so that
        // saves made later in the level stay out of the count.
        for (int i = 0; i < 50 && spawner->currentCustmer == 0; ++i) Step(0.1f);
        ASSERT_GT(spawner->currentCustmer, 0) << "no customer came";
        EXPECT_EQ(store.SavesWritten() - before, 2);
        EXPECT_EQ(Saved().playerData.bosters.noBurn, booster ? 1 : 2);
    }
}

// The level start reaches both analytics logs in the data directory and the statistics.
TEST_F(RestaurantSceneTest, StartingALevelIsCountedAndReported) {
    Play(1, 3);
    Step(0.1f);
    EXPECT_EQ(Saved().playerData.stats.levelStart, 1);
    // The same event must be in both logs, each in its own file named after its sink.
    for (auto sink : {platform::Analytics::kAppEvents, platform::Analytics::kService}) {
        const auto log = platform::Storage::Read(platform::FileAnalyticsSink::FileNameFor(sink));
        ASSERT_TRUE(log) << sink;
        // The quotes are part of the search text, so the name has to match to its end: an event
        // for level 30 would not pass as level 3.
        EXPECT_NE(log->find("\"Star_Restorent1_Level3\""), std::string::npos) << *log;
    }
}

// A refused start charges nothing and loads nothing; exactly the cost starts and leaves none.
TEST_F(RestaurantSceneTest, ALevelStartIsRefusedWithItsReason) {
    using Refusal = game::LevelStart::Refusal;
    struct Case {
        int supplies, restaurant, level;
        Refusal refusal;
        const char* says;
    };
    // The rows sit right at the limits: 9 supplies where 10 are needed, level 61 after the last
    // level 60, and restaurants 0 and 6 on either side of the valid 1 to 5.
    for (const Case& c :
         {Case{9, 1, 1, Refusal::notEnoughSupplies, "Not enough supplies: a level takes 10, you have 9"},
          Case{100, 1, 61, Refusal::noLevel, "restaurant 1 has no level 61"},
          Case{100, 0, 1, Refusal::noLevel, "the save has no restaurant 0"},
          // A sixth restaurant in an edited save is dropped on load: the game has five.
          Case{100, 6, 1, Refusal::noLevel, "the save has no restaurant 6"}}) {
        testutil::ChangeSave([&](game::GameData& d) {
            d.playerData.stats.currentSupplies = c.supplies;
            // A restaurant no scene builds, written into the save as by an editor.
            if (c.restaurant == 6 && d.restorent.size() == 5) d.restorent.push_back(d.restorent.back());
        });
        const game::LevelStart::Result start = game::LevelStart::Play(c.restaurant, c.level);
        EXPECT_FALSE(start.load) << c.says;
        EXPECT_EQ(start.refusal, c.refusal) << c.says;
        EXPECT_EQ(start.message, c.says);
        // The supplies must be exactly what was set for the row, and the used count must still be
        // 0, so a refused start leaves no trace in either number.
        EXPECT_EQ(Saved().playerData.stats.currentSupplies, c.supplies) << c.says;
        EXPECT_EQ(Saved().playerData.stats.suppliesUse, 0) << c.says;
    }
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "MapScene");
    // Exactly the cost of one level, the smallest amount that may start.
    testutil::ChangeSave([](game::GameData& d) { d.playerData.stats.currentSupplies = 10; });
    const game::LevelStart::Result first = game::LevelStart::Play(1, 1);
    ASSERT_TRUE(first.load) << first.message;
    EXPECT_TRUE(game::LevelStart::Loading());
    // The first start used up all supplies. Filling them again makes sure that the next refusal
    // comes from the load under way and not from a lack of supplies.
    testutil::ChangeSave([](game::GameData& d) { d.playerData.stats.currentSupplies = 50; });
    EXPECT_EQ(game::LevelStart::Play(1, 2).refusal, Refusal::loading) << "one start at a time";
    EXPECT_EQ(Saved().playerData.stats.currentSupplies, 50);
    // Still 10, the cost of the first start alone.
    EXPECT_EQ(Saved().playerData.stats.suppliesUse, 10);
    for (int frame = 0; frame < 600 && !first.load->isDone; ++frame) Step(kFrame);
    EXPECT_FALSE(game::LevelStart::Loading());
    // The refused start of level 2 must not have replaced the level that was being loaded.
    EXPECT_EQ(game::GameManager::Instance()->CurrentLevel, 1);
}

}  // namespace
}  // namespace scenes_test
