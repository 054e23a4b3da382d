// The cross that shows where the waiter arrived and nothing could change hands.
#include "context/Feedback.h"
#include "engine/ui/Text.h"
#include "kitchen/EmptySpaceScript.h"
#include "kitchen/ItemsProcessingScript.h"
#include "kitchen/KitchenFixture.h"

namespace kitchen_test {
namespace {

// Sends a waiter to a point and checks whether the refusal mark appears, what it says and how long
// it stays. The waiter already stands on the point's spot, so three frames cover the visit. The
// first table covers the bin and the empty space, where the bare cross goes after kSeconds. The
// second sets up a station's state and the waiter's hands, and expects a reason box that keeps the
// mark up until kReasonSeconds.
struct RefusalCase {
    const char* name;
    const char* held;   // "" for empty hands
    bool toTheBin;      // else to the empty space
    const char* space;  // what the empty space holds
    bool marked;
};
KITCHEN_CASE_PRINTER(RefusalCase)

class RefusalMarkTest : public SceneTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalMarkTest, ShowsOnlyWhereNothingChangedHands) {
    const RefusalCase& c = GetParam();
    game::WaiterScript* waiter = nullptr;
    game::PointScript *bin = nullptr, *space = nullptr;
    Node* mark = nullptr;
    Load([&](Node* root) {
        waiter = MakeWaiter(root, {0, 200});
        bin = MakePoint(root, "bin", game::PointType::Dustbin, {{{0, 200}, 0, 3}});
        space = MakePoint(root, "space", game::PointType::EmptySpace, {{{0, 200}, 0, 3}});
        // What already lies on the space decides whether empty hands find something to pick up
        // there.
        space->node()->AddComponent<game::EmptySpaceScript>()->currentItemId = c.space;
        mark = root->CreateChild("mark");
        // Starts hidden, so only a refusal during the visit can make it active.
        mark->SetActive(false);
        waiter->refusalMark = mark->AddComponent<game::RefusalMark>();
    });
    // The item id and the free flag describe the same hand and have to change together.
    if (*c.held) {
        waiter->rightHandItemId = c.held;
        waiter->isRightHandFree = false;
    }
    waiter->AddPointToList(c.toTheBin ? bin : space);
    Step(3);
    EXPECT_EQ(mark->activeSelf(), c.marked);
    if (c.marked) {
        // The cross hangs above the point's own node, which MakePoint places 80 units above the
        // standing spot: spot y 200, node y 280, cross at 280 plus kLift.
        const Vec3 at = (c.toTheBin ? bin : space)->node()->position();
        EXPECT_FLOAT_EQ(mark->position().y, at.y + game::RefusalMark::kLift);
        StepFor(game::RefusalMark::kSeconds + 0.1f);
        EXPECT_FALSE(mark->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusalMarkTest,
                         ::testing::Values(RefusalCase{"empty hands at the bin", "", true, "", true},
                                           RefusalCase{"an item thrown away", "coffee", true, "", false},
                                           RefusalCase{"an item put down", "coffee", false, "", false},
                                           RefusalCase{"nothing to put down or pick up", "", false, "", true},
                                           RefusalCase{"an item picked up", "", false, "coffee", false}),
                         NamedCase());

// At a station the box beside the cross says why nothing changed hands, and goes with it.
struct StationCase {
    const char* name;
    const char* right;  // what the hands hold, "" for nothing
    const char* left;
    // Together they give three states: nothing on it, still cooking (holds but not ready), and
    // done (both).
    bool holds, ready;  // what the station has on it
    const char* says;
    int pictures;  // of what it takes
};
KITCHEN_CASE_PRINTER(StationCase)

class StationRefusalTest : public SceneTest, public ::testing::WithParamInterface<StationCase> {};

TEST_P(StationRefusalTest, SaysWhyBesideTheCross) {
    const StationCase& c = GetParam();
    game::WaiterScript* waiter = nullptr;
    game::PointScript* point = nullptr;
    game::ItemsProcessingScript* station = nullptr;
    game::RefusalMark* mark = nullptr;
    Load([&](Node* root) {
        waiter = MakeWaiter(root, {0, 200});
        point = MakePoint(root, "burner", game::PointType::FoodProcesingStation, {{{0, 200}, 0, 3}});
        // Goes on the same node as the PointScript, where a point's partner component belongs.
        station = point->node()->AddComponent<game::ItemsProcessingScript>();
        station->OpprationOnId = {"eggL1"};
        station->AddId = "cooked";
        station->ProcessingTime = 5;
        Node* n = root->CreateChild("mark");
        n->SetActive(false);
        mark = n->AddComponent<game::RefusalMark>();
        mark->reasonBox = n->CreateChild("reason");
        mark->reasonText = mark->reasonBox->CreateChild("text")->AddComponent<engine::Text>();
        // Two picture places for a station that takes one item, so a count of 1 also proves that
        // the spare place is hidden.
        for (int i = 0; i < 2; ++i)
            mark->takesPictures.push_back(
                mark->reasonBox->CreateChild("takes")->AddComponent<engine::Image>());
        // The pictures are stored per point, under the PointScript the waiter visits and not under
        // the station.
        mark->takes[point] = {Picture("egg")};
        waiter->refusalMark = mark;
    });
    // The state is written directly instead of cooking for 5 s, so each row meets the station at
    // exactly the stage it names.
    station->isHasItem = c.holds;
    station->isItemReadyToNextProcess = c.ready;
    if (c.holds) station->CurrntItemID = "eggL1cooked";
    waiter->rightHandItemId = c.right;
    waiter->isRightHandFree = !*c.right;
    waiter->leftHandItemId = c.left;
    waiter->isLeftHandFree = !*c.left;
    waiter->AddPointToList(point);
    Step(3);
    // Fatal checks, because the text and pictures mean nothing if the mark or its box never
    // appeared.
    ASSERT_TRUE(mark->node()->activeSelf());
    ASSERT_TRUE(mark->reasonBox->activeSelf());
    EXPECT_EQ(mark->reasonText->text, c.says);
    int shown = 0;
    for (auto* picture : mark->takesPictures) shown += picture->node()->activeSelf();
    EXPECT_EQ(shown, c.pictures);
    // A bare cross would be gone by now; one with a reason has to stay longer.
    StepFor(game::RefusalMark::kSeconds + 0.1f);
    EXPECT_TRUE(mark->node()->activeSelf()) << "gone before it could be read";
    // Steps the remainder, so the total is kReasonSeconds plus the 0.1 s margin from the first
    // wait.
    StepFor(game::RefusalMark::kReasonSeconds - game::RefusalMark::kSeconds);
    EXPECT_FALSE(mark->node()->activeSelf());
}

// An empty burner answers with what it takes, whether the hands are empty or hold coffee, which is
// not in OpprationOnId. While it cooks, the answer is to wait, even for a waiter bringing an egg.
// Full hands matter only once the egg is done.
INSTANTIATE_TEST_SUITE_P(
    Cases, StationRefusalTest,
    ::testing::Values(StationCase{"empty hands at an empty burner", "", "", false, false, "Takes", 1},
                      StationCase{"coffee at an empty burner", "coffee", "", false, false, "Takes", 1},
                      StationCase{"a visit while it cooks", "", "", true, false, "Still cooking: wait for it",
                                  0},
                      StationCase{"an egg brought while it cooks", "eggL1", "", true, false,
                                  "Still cooking: wait for it", 0},
                      StationCase{"its egg done and both hands full", "coffee", "coffee", true, true,
                                  "Both hands are full", 0}),
    NamedCase());

}  // namespace
}  // namespace kitchen_test
