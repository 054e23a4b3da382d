// Street life on small scenes: passers-by and their spots and exit, cars, the panning backdrop and the
// small behaviours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <tuple>
#include <vector>

#include "art/FigureArt.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Skeleton.h"
#include "engine/ui/Image.h"
#include "scenes/StreetLifeUi.h"
#include "service/StreetLife.h"
#include "support/HeadlessTest.h"
#include "support/SceneKit.h"
#include "support/Stepping.h"

namespace svc_test {
namespace {

using engine::Node;
using engine::Vec3;

// SmallBehaviours counts five fixed ticks as 5 * kFrame and takes six frames off half a second, so
// a different step length would move its checks off the moments they aim at.
constexpr float kFrame = 0.02f;

class StreetLife : public testutil::HeadlessTest {
protected:
    StreetLife() : HeadlessTest({.tag = "street"}) {}

    // The single frame after loading lets the components start up. Tests rely on it and read the
    // results straight away, such as the passer-by the handler has shown or the cars the script
    // has listed.
    void Load(const std::function<void(Node* root)>& build) {
        root_ = testutil::LoadScene("Street", [build](engine::Scene& scene) { build(scene.root()); });
        Step(kFrame);
    }
    static void Step(float seconds) { testutil::StepSeconds(seconds, kFrame); }
    static Node* At(Node* parent, const std::string& name, Vec3 at) {
        Node* n = parent->CreateChild(name);
        n->SetPosition(at);
        return n;
    }

    // A street: start far left, entry and exit at the door, end far right; `spots` free spots and
    // `people` hidden passers-by. The handler's own first passer-by and timer are stopped so each test
    // sends people in itself.
    void BuildStreet(int spots, int people, Vec3 entry = {0, 0}) {
        Load([&](Node* root) {
            handler_ = root->CreateChild("handler")->AddComponent<game::RandomCustmersHandler>();
            handler_->startPoint = At(root, "start", {-400, 0});
            handler_->inPoint = At(root, "in", entry);
            handler_->outPoint = At(root, "out", {0, 40});
            handler_->endPoint = At(root, "end", {400, 40});
            // Two spots, for example, are named "10" at y 200 and "20" at y 280. They go into the
            // handler's list while the scene is still being built, before its first frame.
            for (int s = 0; s < spots; ++s)
                handler_->randomPointsAvalable.push_back(
                    At(root, std::to_string(10 * (s + 1)), {0, 200.0f + 80 * s}));
            // The order of creation is the index that Send takes. Only the outer node is switched
            // on and off; the figure is a child and follows it.
            for (int p = 0; p < people; ++p) {
                Node* n = At(root, "passer" + std::to_string(p), {});
                auto* c = n->AddComponent<game::RandomCustmerScript>();
                c->sG = n->CreateChild("figure")->AddComponent<engine::Skeleton>();
                c->figure = c->sG->node();
                n->SetActive(false);
                handler_->r_Customers.push_back(c);
            }
        });
        // This has to come after Load: during that first frame the handler already shows someone
        // and starts its timer, so cancelling and hiding any earlier would leave both in effect.
        handler_->CancelInvoke();
        for (auto* c : handler_->r_Customers) c->node()->SetActive(false);
    }
    // Switching the node on is all it takes to start the walk, so the times in the tests count
    // from this call and not from the loading of the scene.
    game::RandomCustmerScript* Send(int i) {
        auto* c = handler_->r_Customers[i];
        c->node()->SetActive(true);
        return c;
    }

    Node* root_ = nullptr;
    game::RandomCustmersHandler* handler_ = nullptr;
};

// The length is the distance from the start point to the entry. Both cases must take the same time
// although one way is ten times as long, so the speed has to follow from the distance.
struct LegCase {
    const char* name;
    float length;
};

class StreetLeg : public StreetLife, public ::testing::WithParamInterface<LegCase> {};

TEST_P(StreetLeg, EveryLegTakesEightSeconds) {
    // The start is at x -400, so a length of 40 puts the entry at -360 and a length of 400 puts it
    // at 0.
    BuildStreet(1, 1, {-400 + GetParam().length, 0});
    auto* c = Send(0);
    // Arrival compares whole units, so the last unit of the leg is not walked.
    Step(7.7f);
    // Over 40 units in 8 s the pace is 5 units a second, so leaving out the last unit can bring
    // arrival forward to about 7.8 s. Over 400 units it saves only 0.02 s. 7.7 s lies before both
    // arrivals and the 8.1 s reached below lies after both.
    EXPECT_FALSE(c->isIn);
    Step(0.4f);
    EXPECT_TRUE(c->isIn);  // at the entry: on to its spot
    EXPECT_EQ(c->node()->sortingOrder, 14);
}

INSTANTIATE_TEST_SUITE_P(Cases, StreetLeg,
                         ::testing::Values(LegCase{"forty", 40}, LegCase{"four_hundred", 400}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StreetLife, WithOneSpotTheSecondWaitsAtTheEntryUntilTheFirstLeaves) {
    BuildStreet(1, 2);
    auto* first = Send(0);
    Step(8.1f);
    // Sent one leg behind, the second reaches the entry at about 16.2 s, just when the first has
    // finished its second leg and taken the only spot.
    auto* second = Send(1);
    Step(8.1f);
    EXPECT_TRUE(first->isStanding());
    EXPECT_EQ(first->sG->currentClip(), game::RandomCustmerScript::kIdle);
    EXPECT_FALSE(second->isIn);  // no spot: waiting at the entry
    EXPECT_EQ(second->node()->position().x, 0);
    Step(7.5f);  // the first's leave timer fires within 4 to 7 s of its arrival
    EXPECT_EQ(first->spot(), nullptr);
    // The freed spot is not handed over within the same call; the waiting passer-by gets these
    // frames to notice it and go on.
    Step(kFrame * 2);
    EXPECT_TRUE(second->isIn);
    Step(8.2f);
    EXPECT_TRUE(second->isStanding());
    Step(8.2f);
    // The first leaves by about 23 s and has two legs left, to the exit and to the far end. At
    // eight seconds each it is gone by about 39 s, and this check runs at about 40.1 s.
    EXPECT_FALSE(first->node()->activeSelf());  // out and away
}

TEST_F(StreetLife, OnlyOnePasserByStartsToLeaveInThreeSeconds) {
    BuildStreet(2, 2);
    auto* a = Send(0);
    auto* b = Send(1);
    // Two legs of eight seconds bring both to their spots, and the shortest stay of 4 s has not
    // passed yet, so neither can have left by its own timer.
    Step(16.1f);
    ASSERT_TRUE(a->isStanding());
    ASSERT_TRUE(b->isStanding());
    // Both leave timers run; the first one to ask takes the exit, the other is refused.
    a->RequestForOutPoint();
    b->RequestForOutPoint();
    EXPECT_EQ(a->spot(), nullptr);
    EXPECT_NE(b->spot(), nullptr);
    EXPECT_FALSE(handler_->isOutPointFree());
    Step(3.1f);
    // Either outcome is right: the exit is free again after its three seconds, or the other
    // passer-by has already used the chance and taken it.
    EXPECT_TRUE(handler_->isOutPointFree() || b->spot() == nullptr);
    Step(7.0f);
    EXPECT_EQ(b->spot(), nullptr);  // left at a later tick
    // Both spots are back in the list although the second passer-by is still walking away, so a
    // spot is returned when its user sets off and not when the walk ends.
    EXPECT_EQ(handler_->randomPointsAvalable.size(), 2u);
}

TEST_F(StreetLife, TheHandlerShowsOneOfTheFirstFifteenThenMaybeOneEveryFiveSeconds) {
    Load([&](Node* root) {
        handler_ = root->CreateChild("handler")->AddComponent<game::RandomCustmersHandler>();
        handler_->startPoint = handler_->inPoint = handler_->outPoint = handler_->endPoint = root;
        // Twenty passers-by are five more than the handler may choose from at first, so an index
        // of 15 or above would show that the choice reached too far.
        for (int p = 0; p < 20; ++p) {
            Node* n = root->CreateChild("passer" + std::to_string(p));
            handler_->r_Customers.push_back(n->AddComponent<game::RandomCustmerScript>());
            n->SetActive(false);
        }
    });
    int shown = 0, firstShown = -1;
    for (int p = 0; p < 20; ++p)
        if (handler_->r_Customers[p]->node()->activeSelf()) {
            ++shown;
            firstShown = p;
        }
    EXPECT_EQ(shown, 1);
    EXPECT_LT(firstShown, 15);
    EXPECT_TRUE(handler_->IsInvoking(&game::RandomCustmersHandler::ActiveRandomCustmer));
}

TEST_F(StreetLife, CarsComeFiveToEightSecondsApart) {
    game::CarsOnScript* script = nullptr;
    Load([&](Node* root) {
        Node* road = root->CreateChild("cars");
        for (int k = 0; k < 3; ++k) road->CreateChild("car" + std::to_string(k))->SetActive(false);
        script = road->AddComponent<game::CarsOnScript>();
    });
    // The test never fills this list. The script takes the cars from the children of its node,
    // which exist before it is added.
    Node* car1 = script->cars[1];
    Node* car2 = script->cars[2];
    // -1 means not seen yet. Two gaps of at most 8 s end by 16 s, so 20 s is long enough for both
    // cars; one that never came would keep -1 and fail the lower bound.
    float t1 = -1, t2 = -1;
    for (float t = kFrame; t < 20; t += kFrame) {
        Step(kFrame);
        if (t1 < 0 && car1->activeSelf()) t1 = t;
        if (t2 < 0 && car2->activeSelf()) t2 = t;
    }
    EXPECT_FALSE(script->cars[0]->activeSelf());
    // The margin of 0.05 s is two and a half frames, since a car can only be noticed at the end of
    // a step.
    EXPECT_GE(t1, 5 - 0.05f);
    EXPECT_LE(t1, 8 + 0.05f);
    EXPECT_GE(t2 - t1, 5 - 0.05f);
    EXPECT_LE(t2 - t1, 8 + 0.05f);
}

struct DragCase {
    const char* name;
    float drag;
    float layerX;
};

class Backdrop : public StreetLife, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Backdrop, PansOnlyPastTenUnits) {
    game::PositionScript* script = nullptr;
    Node* layer = nullptr;
    Load([&](Node* root) {
        layer = root->CreateChild("layer");
        script = root->CreateChild("backdrop")->AddComponent<game::PositionScript>();
        // The layer moves by half the drag and stays between -100 and 100. Past the threshold the
        // whole drag counts, not just the excess: 11 units give 5.5, while 1000 units would give
        // 500 and are held at 100.
        script->layers = {{layer, 0.5f, -100, 100}};
    });
    engine::Input::PointerDown({0, 0});
    Step(kFrame);
    engine::Input::PointerMove({GetParam().drag, 0});
    Step(kFrame);
    EXPECT_FLOAT_EQ(layer->localPosition.x, GetParam().layerX);
    EXPECT_EQ(script->isDragging(), GetParam().layerX != 0);
    engine::Input::PointerUp({GetParam().drag, 0});
}

INSTANTIATE_TEST_SUITE_P(Cases, Backdrop,
                         ::testing::Values(DragCase{"ten_units_stay", 10, 0},
                                           DragCase{"eleven_units_pan", 11, 5.5f},
                                           DragCase{"left_eleven_pan", -11, -5.5f},
                                           DragCase{"clamped", 1000, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StreetLife, TheShopOpensOnATapButNotOnTheReleaseOfADrag) {
    game::PositionScript* script = nullptr;
    Node* panel = nullptr;
    int opened = 0;
    Load([&](Node* root) {
        script = root->CreateChild("backdrop")->AddComponent<game::PositionScript>();
        panel = root->CreateChild("shop");
        panel->CreateChild("content");
        panel->SetActive(false);
        script->onStoreOpen = [&opened] { ++opened; };
    });
    engine::Input::PointerDown({0, 0});
    Step(kFrame);
    engine::Input::PointerMove({40, 0});
    Step(kFrame);
    engine::Input::PointerUp({40, 0});
    Step(kFrame);
    // The pointer went up a frame ago, yet the click must still be ignored: the drag is remembered
    // beyond the release, because the click that belongs to it arrives afterwards.
    script->OnShopClick(panel);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(panel->activeSelf());
    // Only the next press forgets the earlier drag. Without it the click below would be refused as
    // well.
    engine::Input::PointerDown({0, 0});  // a new press
    Step(kFrame);
    engine::Input::PointerUp({0, 0});
    script->OnShopClick(panel);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(panel->activeSelf());
}

// The restaurant's street: the passers-by wear at least six different looks, and those standing in the
// window (at its spots, or the one waiting at the entry) never stand in one another.
TEST_F(StreetLife, TheRestaurantsPassersByDifferAndStandApart) {
    Load([](Node* root) { game::StreetLifeUi::Build(root); });
    auto* handler = game::RandomCustmersHandler::Instance();
    ASSERT_TRUE(handler);
    std::set<std::tuple<float, float, float, int>> looks;
    float width = 0;
    for (auto* c : handler->r_Customers) {
        const game::FigureLook look =
            game::FigureArt::Look(c->sG->skin(), c->figure->GetComponent<engine::Image>()->sprite.name);
        // A look is the shirt colour together with the hat, so two passers-by who differ in
        // anything else still count as one.
        looks.insert({look.shirt.r, look.shirt.g, look.shirt.b, static_cast<int>(look.hat)});
        width = std::max(width, c->node()->size.x);
    }
    EXPECT_GE(looks.size(), 6u);
    // Every pair of places is compared with the widest passer-by, so any two of them fit side by
    // side whoever stands where.
    std::vector<float> standing{handler->inPoint->position().x};
    for (Node* spot : handler->randomPointsAvalable) standing.push_back(spot->position().x);
    for (std::size_t i = 0; i < standing.size(); ++i)
        for (std::size_t j = i + 1; j < standing.size(); ++j)
            EXPECT_GE(std::abs(standing[i] - standing[j]), width) << "places " << i << " and " << j;
}

TEST_F(StreetLife, SmallBehaviours) {
    Node *hider = nullptr, *reveal = nullptr, *pulse = nullptr, *follower = nullptr, *target = nullptr;
    Load([&](Node* root) {
        hider = root->CreateChild("hider");
        hider->AddComponent<game::DestroyScript>();
        reveal = root->CreateChild("reveal");
        for (int k = 0; k < 3; ++k) reveal->CreateChild("c" + std::to_string(k))->SetActive(false);
        reveal->AddComponent<game::childOnScript>()->a = 5;
        pulse = root->CreateChild("pulse");
        pulse->AddComponent<game::scaleScript>();
        target = At(root, "target", {300, 100});
        follower = root->CreateChild("follower");
        // With the target at (300, 100), a distance of 50 leads to x 250 and a height of 20 to y
        // 120.
        auto* smooth = follower->AddComponent<game::Smooth>();
        smooth->target = target;
        smooth->distance = 50;
        smooth->height = 20;
        smooth->heightDamping = 2;
    });
    // Children one every five fixed ticks.
    EXPECT_TRUE(reveal->GetChild(0)->activeSelf());
    EXPECT_FALSE(reveal->GetChild(1)->activeSelf());
    Step(5 * kFrame);
    EXPECT_TRUE(reveal->GetChild(1)->activeSelf());
    EXPECT_FALSE(reveal->GetChild(2)->activeSelf());
    // The pulse grows by 0.1 in half a second and comes back.
    Step(0.5f - 6 * kFrame);
    // Loading ran one frame and the check of the children five, so taking six frames off lands
    // exactly on 0.5 s, the peak of the pulse.
    EXPECT_NEAR(pulse->localScale.x, 1.1f, 0.01f);
    Step(0.5f);
    EXPECT_NEAR(pulse->localScale.x, 1.0f, 0.01f);
    // The follower keeps its distance on x and closes in on the height with the damping.
    EXPECT_FLOAT_EQ(follower->position().x, 250);
    // One second in, the follower has covered much of the way from 0 to 120 but need not have
    // arrived; the five seconds below bring it within one unit.
    EXPECT_GT(follower->position().y, 50);
    Step(5);
    EXPECT_NEAR(follower->position().y, 120, 1);
    // Hidden 4 s after it was shown.
    EXPECT_FALSE(hider->activeSelf());
}

}  // namespace
}  // namespace svc_test
