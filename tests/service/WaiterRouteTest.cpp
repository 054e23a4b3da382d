// Route choice and walking of the waiter along the four-cornered loop.
#include <cmath>

#include "kitchen/KitchenFixture.h"
#include "platform/Log.h"

namespace kitchen_test {
namespace {

using game::PointType;

// One waiter position and one point with its spots, together with the route that must win. A route
// runs from the waiter over zero or more corners to a spot, and the shortest candidate is chosen.
struct RouteCase {
    const char* name;
    Vec3 waiter;
    // A spot is a position followed by the two corners at the ends of its side: {-400, 0} with 1
    // and 0 lies on the left side, between corners 1 and 0.
    std::vector<SceneTest::SpotSpec> spots;
    std::vector<std::string> walk;  // nodes in the order they are walked
    // The sum of the straight legs. From (0, -200) to (100, 200) by the right it is 400 to corner
    // 2, 400 to corner 3 and 300 back along the top, 1100 in all. The left way would take 400 +
    // 400 + 500 = 1300.
    float length;
};
KITCHEN_CASE_PRINTER(RouteCase)

// Corners: 0 (-400, 200), 1 (-400, -200), 2 (400, -200), 3 (400, 200).
const RouteCase kRouteCases[] = {
    {"same row is direct", {-200, 200}, {{{100, 200}, 0, 3}}, {"pointSpot0"}, 300},
    {"from the bottom the right way round is shorter",
     {0, -200},
     {{{100, 200}, 0, 3}},
     {"corner2", "corner3", "pointSpot0"},
     1100},
    {"from the bottom the left way round is shorter",
     {-350, -200},
     {{{300, 200}, 0, 3}},
     {"corner1", "corner0", "pointSpot0"},
     1150},
    {"from the left side one corner is enough",
     {-400, 0},
     {{{100, 200}, 0, 3}},
     {"corner0", "pointSpot0"},
     700},
    {"equal left and right: the right candidate",
     {0, -200},
     {{{0, 200}, 0, 3}},
     {"corner2", "corner3", "pointSpot0"},
     1200},
    {"rows compare truncated toward zero (-200.5 is on row -200)",
     {0, -200.5f},
     {{{0, 200}, 0, 3}},
     {"corner2", "corner3", "pointSpot0"},
     1200},
    {"two spots at equal length: the later spot",
     {0, 200},
     {{{-100, 200}, 0, 3}, {{100, 200}, 0, 3}},
     {"pointSpot1"},
     100},
    {"two spots: the shorter one even when it comes first",
     {-300, 200},
     {{{-100, 200}, 0, 3}, {{200, 200}, 0, 3}},
     {"pointSpot0"},
     200},
    // A waiter and a spot on the same left or right side walk straight along it.
    {"same left side below is direct", {-400, 100}, {{{-400, 0}, 1, 0}}, {"pointSpot0"}, 100},
    {"same left side above is direct", {-400, -150}, {{{-400, 0}, 1, 0}}, {"pointSpot0"}, 150},
    {"same right side is direct", {400, 150}, {{{400, -100}, 2, 3}}, {"pointSpot0"}, 250},
    {"right side to a spot on the left side goes round the top",
     {400, 100},
     {{{-400, 0}, 1, 0}},
     {"corner3", "corner0", "pointSpot0"},
     1100},
    {"left side to a spot on the top row still turns at the corner",
     {-400, 100},
     {{{-300, 200}, 0, 3}},
     {"corner0", "pointSpot0"},
     200},
    {"a spot at the left end of the top row from the left side",
     {-400, 150},
     {{{-400, 200}, 0, 3}},
     {"corner0", "pointSpot0"},
     50},
};

class WaiterRouteChoice : public SceneTest, public ::testing::WithParamInterface<RouteCase> {};

// Ties are part of the contract. From (0, -200) to (0, 200) both ways measure 1200 and the right
// one wins, and of two spots 100 away on either side the later one wins. Changing how equal
// lengths compare would break these cases even though the routes stay shortest.
TEST_P(WaiterRouteChoice, ChoosesTheShortestCandidate) {
    const RouteCase& c = GetParam();
    game::WaiterScript* waiter = nullptr;
    game::PointScript* point = nullptr;
    Load([&](Node* root) {
        waiter = MakeWaiter(root, c.waiter);
        // The point's name matters, because the expected walks name their last node "pointSpot"
        // plus the index of the spot.
        point = MakePoint(root, "point", PointType::Dustbin, c.spots);
    });
    waiter->AddPointToList(point);
    // The route is computed directly, without stepping a frame, so the waiter is still at its
    // starting place when the choice is checked.
    waiter->FindRoute();
    // This has to stop the test on failure, since front() on an empty list is undefined.
    ASSERT_EQ(waiter->chosenRoute().size(), 1u);
    EXPECT_EQ(WalkOrder(waiter->chosenRoute().front()), c.walk);
    // The tolerance also covers the start at y -200.5, where the leg to corner 2 is slightly
    // longer than 400.
    EXPECT_NEAR(waiter->chosenRoute().front().routedis, c.length, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaiterRouteChoice, ::testing::ValuesIn(kRouteCases), NamedCase());

// Walks for real, frame by frame, where the route tests only look at the choice. WalkToTop returns
// a frame count that the timing tests turn into seconds with kFrame.
class WaiterWalk : public SceneTest {
protected:
    // Waiter at the bottom centre, one point on the top side; returns frames until arrival.
    int WalkToTop(Vec3 from = {0, -200}, Vec3 spot = {100, 200}) {
        Load([&](Node* root) {
            waiter_ = MakeWaiter(root, from);
            point_ = MakePoint(root, "point", PointType::Dustbin, {{spot, 0, 3}});
        });
        waiter_->AddPointToList(point_);
        int frames = 0;
        // The tap alone does not start the walk, the first frame does. Testing onTheWay before
        // that frame would end the loop at zero frames.
        do {
            Step();
            ++frames;
        } while (waiter_->onTheWay() && frames < 100000);
        return frames;
    }
    game::WaiterScript* waiter_ = nullptr;
    game::PointScript* point_ = nullptr;
};

TEST_F(WaiterWalk, WalksTheCornersInOrderAndEndsOnTheSpot) {
    Load([&](Node* root) {
        waiter_ = MakeWaiter(root, {0, -200});
        point_ = MakePoint(root, "point", PointType::Dustbin, {{{100, 200}, 0, 3}});
    });
    waiter_->AddPointToList(point_);
    bool passedC2 = false, passedC3 = false;
    // The first pass must run although the waiter is not yet on its way; after that the loop ends
    // on arrival or at 2000 frames.
    for (int i = 0; i < 2000 && (i == 0 || waiter_->onTheWay()); ++i) {
        Step();
        Vec3 p = waiter_->node()->position();
        passedC2 |= p == kCornerPositions[2];
        // Corner 3 counts only once corner 2 has been passed, which proves the order. Both checks
        // compare positions at the end of a frame, so the walk has to stop on each corner and may
        // not cut past it.
        passedC3 |= passedC2 && p == kCornerPositions[3];
    }
    EXPECT_TRUE(passedC2);
    EXPECT_TRUE(passedC3);
    EXPECT_EQ(waiter_->node()->position(), (Vec3{100, 200}));
    EXPECT_FALSE(waiter_->walking());
    // The point leaves the queue on arrival, so an empty queue shows that it was served and not
    // just reached.
    EXPECT_EQ(waiter_->queuedPoints(), 0);
}

TEST_F(WaiterWalk, DrawOrderFollowsTheRowAndFacingTheDirection) {
    Load([&](Node* root) {
        waiter_ = MakeWaiter(root, {0, -200});
        point_ = MakePoint(root, "point", PointType::Dustbin, {{{100, 200}, 0, 3}});
    });
    // The facing is carried by the parent of the skeleton's node: a negative x scale mirrors the
    // figure to the right, a positive one shows it facing left.
    Node* figure = waiter_->sG->node()->parent();
    waiter_->AddPointToList(point_);
    Step();
    EXPECT_EQ(waiter_->node()->sortingOrder, game::WaiterScript::kCorner1RowOrder);
    EXPECT_LT(figure->localScale.x, 0) << "walking right turns the figure";
    // At 100 units/s these 5 s cover 500 units: 400 along the bottom to corner 2, then 100 up the
    // right side. On that vertical leg x does not change, so there is no new direction to turn to.
    StepFor(5.0f);  // at the bottom-right corner, going up: same x keeps the facing
    EXPECT_LT(figure->localScale.x, 0);
    // Together with the first frame the time now exceeds the 11 s that the 1100 units need.
    StepFor(6.0f);  // along the top to the spot, going left
    EXPECT_FALSE(waiter_->onTheWay());
    EXPECT_GT(figure->localScale.x, 0);
    EXPECT_EQ(waiter_->node()->sortingOrder, game::WaiterScript::kCorner0RowOrder);
}

TEST_F(WaiterWalk, WalkingTakesLengthOverSpeed) {
    // 1100 units at 100 units/s.
    EXPECT_NEAR(WalkToTop() * kFrame, 11.0f, 2 * kFrame);
}

TEST_F(WaiterWalk, SpeedUpBoosterTakesAThirdOfTheTime) {
    // The flag is set before WalkToTop loads the scene, so it must survive the load. The 11 s then
    // shrink to about 3.67 s.
    game::GameManager::Instance()->isWaiterBoostActive = true;
    EXPECT_NEAR(WalkToTop() * kFrame, 11.0f / 3, 2 * kFrame);
}

TEST_F(WaiterWalk, ClipsWalkAtTwiceAndStandAtOnce) {
    Load([&](Node* root) {
        waiter_ = MakeWaiter(root, {0, 200});
        point_ = MakePoint(root, "point", PointType::Dustbin, {{{300, 200}, 0, 3}});
    });
    waiter_->AddPointToList(point_);
    Step();
    EXPECT_EQ(waiter_->sG->currentClip(), "walk_011");
    EXPECT_EQ(waiter_->sG->speed(), 2.0f);
    // The 300 units take 3 s, which leaves half a second of standing. The speed must be back at 1,
    // or the standing clip would keep the doubled pace of the walk.
    StepFor(3.5f);
    EXPECT_EQ(waiter_->sG->currentClip(), "idel_01");
    EXPECT_EQ(waiter_->sG->speed(), 1.0f);
}

TEST_F(WaiterWalk, OffTheLoopIsLoggedAndWalksStraight) {
    platform::LogCapture log;
    const int frames = WalkToTop({0, 0}, {100, 200});
    EXPECT_TRUE(log.Contains("on no side of the walking loop"));
    EXPECT_EQ(waiter_->node()->position(), (Vec3{100, 200}));
    EXPECT_NEAR(frames * kFrame, std::hypot(100.0f, 200.0f) / 100, 2 * kFrame);
}

}  // namespace
}  // namespace kitchen_test
