// The cross that shows where the waiter arrived and nothing could change hands.
#include "kitchen/EmptySpaceScript.h"
#include "kitchen/KitchenFixture.h"
#include "service/Feedback.h"

namespace kitchen_test {
namespace {

// One arrival of the waiter and whether it must show the mark. The text in space is stored in the
// empty space in the bin cases too, where the waiter does not go there.
struct RefusalCase {
    const char* name;
    const char* held;   // "" for empty hands
    bool toTheBin;      // else to the empty space
    const char* space;  // what the empty space holds
    bool marked;
};
KITCHEN_CASE_PRINTER(RefusalCase)

class RefusalMarkTest : public SceneTest, public ::testing::WithParamInterface<RefusalCase> {};

// Both standing spots are where the waiter starts, so the queued point is reached and handled
// within the three frames stepped.
TEST_P(RefusalMarkTest, ShowsOnlyWhereNothingChangedHands) {
    const RefusalCase& c = GetParam();
    game::WaiterScript* waiter = nullptr;
    game::PointScript *bin = nullptr, *space = nullptr;
    Node* mark = nullptr;
    Load([&](Node* root) {
        waiter = MakeWaiter(root, {0, 200});
        bin = MakePoint(root, "bin", game::PointType::Dustbin, {{{0, 200}, 0, 3}});
        space = MakePoint(root, "space", game::PointType::EmptySpace, {{{0, 200}, 0, 3}});
        space->node()->AddComponent<game::EmptySpaceScript>()->currentItemId = c.space;
        mark = root->CreateChild("mark");
        // Hidden from the start, so finding it active later means that the waiter showed it.
        mark->SetActive(false);
        waiter->refusalMark = mark->AddComponent<game::RefusalMark>();
    });
    // Tests the first character: an empty text leaves both hands free, any other goes into the
    // right hand.
    if (*c.held) {
        waiter->rightHandItemId = c.held;
        waiter->isRightHandFree = false;
    }
    waiter->AddPointToList(c.toTheBin ? bin : space);
    Step(3);
    EXPECT_EQ(mark->activeSelf(), c.marked);
    if (c.marked) {
        // The mark belongs above the bin or space itself, not above the standing spot. MakePoint
        // puts the node 80 above the spot, so y is 200 + 80 = 280 plus kLift.
        const Vec3 at = (c.toTheBin ? bin : space)->node()->position();
        EXPECT_FLOAT_EQ(mark->position().y, at.y + game::RefusalMark::kLift);
        // The mark has to hide by itself once kSeconds are over; the 0.1 s covers whole frames.
        StepFor(game::RefusalMark::kSeconds + 0.1f);
        EXPECT_FALSE(mark->activeSelf());
    }
}

// With empty hands the outcome at the space depends on what lies there: nothing gives the mark, a
// coffee is picked up and gives none.
INSTANTIATE_TEST_SUITE_P(Cases, RefusalMarkTest,
                         ::testing::Values(RefusalCase{"empty hands at the bin", "", true, "", true},
                                           RefusalCase{"an item thrown away", "coffee", true, "", false},
                                           RefusalCase{"an item put down", "coffee", false, "", false},
                                           RefusalCase{"nothing to put down or pick up", "", false, "", true},
                                           RefusalCase{"an item picked up", "", false, "coffee", false}),
                         NamedCase());

}  // namespace
}  // namespace kitchen_test
