// Every restaurant's floor plan against its kitchen plan and its scene: each object the plan names has
// a place, the scene builds without a complaint, every tap target is the one the hit test finds, and
// the waiter at a table stands beside its seated customer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/KitchenPlan.h"
#include "content/Restaurants.h"
#include "context/PointScript.h"
#include "engine/DrawOrder.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneDump.h"
#include "engine/ui/Image.h"
#include "scenes/RestaurantLayout.h"
#include "scenes/RestaurantScene.h"
#include "scenes/SceneFixture.h"
#include "service/CustmersScript.h"
#include "service/WaiterScript.h"
#include "support/GameDataKit.h"

namespace scenes_test {
namespace {

constexpr int kRestaurants = game::kRestaurantCount;

// Every upgrade at its top level, so that every burner, spot and space of the kitchen is open.
void OpenEverything() {
    testutil::ChangeSave([](game::GameData& data) {
        for (auto& shop : data.restorent)
            for (auto& a : shop.shop.appliances) a.CurrentLevel = a.MaxLevel;
    });
}

// The overlap of two boxes (centre, size) along each axis; negative where they are apart.
engine::Vec2 Overlap(engine::Vec2 a, engine::Vec2 as, engine::Vec2 b, engine::Vec2 bs) {
    return {(as.x + bs.x) / 2 - std::abs(a.x - b.x), (as.y + bs.y) / 2 - std::abs(a.y - b.y)};
}

engine::Vec2 At2(const engine::Node* n) { return {n->position().x, n->position().y}; }

TEST(RestaurantLayout, PlacesEverythingItsKitchenPlanNames) {
    for (int r = 1; r <= kRestaurants; ++r) {
        const game::KitchenPlan* plan = game::FindKitchenPlan(r);
        const game::RestaurantLayout* layout = game::FindRestaurantLayout(r);
        ASSERT_TRUE(plan) << r;
        ASSERT_TRUE(layout) << "restaurant " << r << " has no floor plan";
        for (const auto& p : plan->producers)
            EXPECT_TRUE(layout->Find(layout->producers, p.name)) << r << ": producer " << p.name;
        for (const auto& s : plan->stations)
            EXPECT_TRUE(layout->Find(layout->stations, s.name)) << r << ": station " << s.name;
        for (int i = 0; i < plan->storage.spots; ++i)
            EXPECT_TRUE(layout->Find(layout->storage, "storage" + std::to_string(i)))
                << r << ": storage " << i;
        for (int i = 0; i < plan->emptySpaces.spaces; ++i)
            EXPECT_TRUE(layout->Find(layout->emptySpaces, "emptySpace" + std::to_string(i)))
                << r << ": space " << i;
        EXPECT_GE(static_cast<int>(layout->seats.size()), plan->seats) << r;
        std::vector<std::string> decor;
        for (const auto& d : layout->decor) decor.push_back(d.name);
        std::sort(decor.begin(), decor.end());
        EXPECT_EQ(decor,
                  (std::vector<std::string>{"backTable", "bg", "centerTable", "dinningTable", "frontTable"}))
            << r;
        EXPECT_TRUE(game::RestaurantScene::CanBuild(r)) << r;
    }
}

// Standing spots stay on the loop, seats' included: a spot off it would send the waiter nowhere.
TEST(RestaurantLayout, EveryStandingSpotIsOnItsSideOfTheLoop) {
    for (int r = 1; r <= kRestaurants; ++r) {
        const game::RestaurantLayout& l = *game::FindRestaurantLayout(r);
        std::vector<std::pair<std::string, engine::Vec2>> spots;
        for (const game::Placement* p : l.Placements()) spots.push_back({p->name, l.SpotOf(*p)});
        for (std::size_t i = 0; i < l.seats.size(); ++i)
            spots.push_back({"seat" + std::to_string(i), l.SpotOf(l.seats[i])});
        for (const auto& [name, s] : spots) {
            EXPECT_TRUE(s.x >= l.loopLeft && s.x <= l.loopRight && s.y >= l.loopBottom && s.y <= l.loopTop)
                << r << ": " << name << " at (" << s.x << ", " << s.y << ")";
        }
    }
}

class RestaurantLayoutScene : public SceneTest {};

// Built at its last level with every upgrade bought: nothing is logged as missing, and the hit test
// finds every kitchen object and seat at its own centre, so none is covered by another.
TEST_F(RestaurantLayoutScene, EveryRestaurantBuildsAndEveryTapTargetIsUncovered) {
    OpenEverything();
    for (int r = 1; r <= kRestaurants; ++r) {
        complaints.clear();
        Play(r, 60);
        StartPlay();
        const std::string scene = game::RestaurantScene::SceneName(r);
        for (game::PointScript* point : At(scene)->GetComponentsInChildren<game::PointScript>()) {
            engine::Node* n = point->node();
            if (!n->activeInHierarchy()) continue;
            EXPECT_EQ(engine::Input::Tap(n), n) << n->Path() << " is covered";
        }
        // The decor screen swaps the pictures of these nodes; each shows its default look until then.
        for (const char* piece : {"frontTable", "centerTable", "backTable", "dinningTable", "bg"}) {
            engine::Node* n = At(scene + "/Canvas/floor/decor/" + piece);
            auto* image = n ? n->GetComponent<engine::Image>() : nullptr;
            ASSERT_TRUE(image) << scene << ": decor " << piece;
            EXPECT_FALSE(image->sprite.empty()) << scene << ": decor " << piece;
            EXPECT_TRUE(n->activeInHierarchy()) << scene << ": decor " << piece;
        }
        for (const std::string& c : complaints) ADD_FAILURE() << scene << ": " << c;
    }
}

// The customer sits at the seat's CustmerPosition; the waiter stands on the seat's spot. Neither his
// figure nor a hand may hide behind the customer's figure by more than a sliver.
TEST_F(RestaurantLayoutScene, TheWaiterAtATableStandsBesideTheSeatedCustomer) {
    constexpr float kMargin = 12;
    for (int r = 1; r <= kRestaurants; ++r) {
        Play(r, 1);
        const std::string floor = game::RestaurantScene::SceneName(r) + "/Canvas/floor/";
        engine::Node* waiter = At(floor + "waiter");
        engine::Node* figure = At(floor + "waiter/body/figure");
        engine::Node* custmer = At(floor + "entrance/custmer0");
        engine::Node* custmerFigure = At(floor + "entrance/custmer0/figure");
        ASSERT_TRUE(waiter && figure && custmer && custmerFigure);
        const engine::Vec2 figureOffset = At2(figure) - At2(waiter);
        const engine::Vec2 custmerOffset = At2(custmerFigure) - At2(custmer);
        struct Part {
            const char* name;
            engine::Vec2 offset, size;
        };
        std::vector<Part> parts = {{"body", figureOffset, figure->size}};
        for (const char* hand : {"rightHand", "leftHand"}) {
            engine::Node* h = At(floor + "waiter/" + hand);
            parts.push_back({hand, At2(h) - At2(waiter), h->size});
        }
        for (int s = 0;; ++s) {
            engine::Node* seat = engine::FindNodeByPath(floor + "seats/seat" + std::to_string(s));
            if (!seat) break;
            const engine::Vec2 spot = At2(At(floor + "seats/seat" + std::to_string(s) + "/spot"));
            const engine::Vec2 sitting =
                At2(At(floor + "seats/seat" + std::to_string(s) + "/CustmerPosition"));
            for (const Part& p : parts) {
                const engine::Vec2 o =
                    Overlap(spot + p.offset, p.size, sitting + custmerOffset, custmerFigure->size);
                EXPECT_FALSE(o.x > kMargin && o.y > kMargin)
                    << "restaurant " << r << " seat " << s << ": the waiter's " << p.name << " is " << o.x
                    << " x " << o.y << " behind the customer";
            }
        }
    }
}

// A customer walking out to the door passes behind the row of chairs and tables, not over them.
TEST_F(RestaurantLayoutScene, ALeavingCustomerWalksBehindTheTables) {
    for (int r = 1; r <= kRestaurants; ++r) {
        Play(r, 1);
        StartPlay();
        const std::string floor = game::RestaurantScene::SceneName(r) + "/Canvas/floor/";
        engine::Node* entrance = At(floor + "entrance");
        ASSERT_TRUE(entrance);
        game::CustmersScript* seated = nullptr;
        for (int i = 0; i < 300 && !seated; ++i) {
            Step(0.1f);
            for (auto* c : engine::FindObjectsOfType<game::CustmersScript>())
                if (c->node()->activeInHierarchy() && c->node()->parent() != entrance &&
                    c->node()->localPosition == engine::Vec3{})
                    seated = c;
        }
        ASSERT_TRUE(seated) << r << ": no customer sat down";
        seated->OnCustmerDestroy();
        ASSERT_EQ(seated->node()->parent(), entrance) << r;
        Step(0.1f);
        const std::vector<engine::Node*> drawn = engine::DrawOrder::Collect();
        auto place = [&](const engine::Node* n) {
            return std::find(drawn.begin(), drawn.end(), n) - drawn.begin();
        };
        const auto walker = place(seated->node()->Find("figure"));
        ASSERT_LT(walker, static_cast<long>(drawn.size())) << r;
        for (int s = 0;; ++s) {
            engine::Node* table = engine::FindNodeByPath(floor + "seats/seat" + std::to_string(s) + "/table");
            if (!table) break;
            EXPECT_LT(walker, place(table)) << "restaurant " << r << ": the leaver walks over table " << s;
        }
        for (const auto& chair : At(floor + "chairs")->children())
            EXPECT_LT(walker, place(chair.get()))
                << "restaurant " << r << ": the leaver walks over " << chair->name();
    }
}

// A seated customer's bubble is drawn over the waiter. At its largest, three dishes, it may hide
// neither hand of the waiter at any seat's spot nor at any spot along the counter, so the player
// always sees what he carries and what was refused.
TEST_F(RestaurantLayoutScene, NoOrderBubbleHidesTheWaitersHands) {
    OpenEverything();
    for (int r = 1; r <= kRestaurants; ++r) {
        Play(r, 60);
        StartPlay();
        const std::string floor = game::RestaurantScene::SceneName(r) + "/Canvas/floor/";
        const game::RestaurantLayout& layout = *game::FindRestaurantLayout(r);
        engine::Node* waiterNode = At(floor + "waiter");
        engine::Node* custmer = At(floor + "entrance/custmer0");
        ASSERT_TRUE(waiterNode && custmer);
        auto* c = custmer->GetComponent<game::CustmersScript>();
        const auto& pictures = waiterNode->GetComponent<game::WaiterScript>()->items;
        ASSERT_GE(pictures.size(), 3u) << r;
        c->orders.clear();
        for (auto it = pictures.begin(); c->orders.size() < 3; ++it) c->orders.push_back(it->first);
        c->ShowOrder();
        engine::Node* bubble = c->orderBoxItems.OrderPanel;
        ASSERT_TRUE(bubble && bubble->activeSelf()) << r;
        const engine::Vec2 bubbleOffset = At2(bubble) - At2(custmer);

        struct Stand {
            std::string name;
            engine::Vec2 at;
        };
        std::vector<Stand> stands;
        std::vector<engine::Vec2> bubbles;
        for (int s = 0;; ++s) {
            const std::string seat = floor + "seats/seat" + std::to_string(s);
            if (!engine::FindNodeByPath(seat)) break;
            stands.push_back({"seat" + std::to_string(s), At2(At(seat + "/spot"))});
            bubbles.push_back(At2(At(seat + "/CustmerPosition")) + bubbleOffset);
        }
        for (const game::Placement* p : layout.Placements())
            if (p->side == game::LoopSide::Top) stands.push_back({p->name, layout.SpotOf(*p)});
        ASSERT_FALSE(bubbles.empty()) << r;
        for (const Stand& stand : stands)
            for (const char* hand : {"rightHand", "leftHand"}) {
                engine::Node* h = At(floor + "waiter/" + hand);
                const engine::Vec2 at = stand.at + At2(h) - At2(waiterNode);
                for (std::size_t b = 0; b < bubbles.size(); ++b) {
                    const engine::Vec2 o = Overlap(at, h->size, bubbles[b], bubble->size);
                    EXPECT_FALSE(o.x > 0 && o.y > 0)
                        << "restaurant " << r << ": at " << stand.name << " the waiter's " << hand << " is "
                        << o.x << " x " << o.y << " under seat " << b << "'s bubble";
                }
            }
    }
}

// The chef stands over the burners on the counter's back row: nothing tappable may sit under him.
TEST(RestaurantLayout, TheChefLeavesTheBackRowFree) {
    constexpr engine::Vec2 kChef{110, 110};
    for (int r = 1; r <= kRestaurants; ++r) {
        const game::RestaurantLayout& l = *game::FindRestaurantLayout(r);
        const game::Placement* stove = l.Find(l.stations, "stove");
        ASSERT_TRUE(stove) << r;
        const engine::Vec2 chef = stove->at + l.chefAboveBurners;
        for (const game::Placement* p : l.Placements()) {
            if (p == stove) continue;
            const engine::Vec2 o = Overlap(chef, kChef, p->at, l.tapSize);
            EXPECT_FALSE(o.x > 0 && o.y > 0)
                << "restaurant " << r << ": the chef stands " << o.x << " x " << o.y << " over " << p->name;
        }
        const engine::Vec2 shelf{l.tapSize.x * static_cast<float>(l.storage.size()), 40};
        const engine::Vec2 o = Overlap(chef, kChef, l.shelfAt, shelf);
        EXPECT_FALSE(o.x > 0 && o.y > 0) << "restaurant " << r << ": the chef stands over the shelf";
    }
}

}  // namespace
}  // namespace scenes_test
