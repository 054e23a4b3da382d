// The tutorial's guidance on a small scene: what a report advances, where the hand and the text go,
// which buttons stay on, and how a part and the whole tutorial end.
#include <map>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kitchen/EmptySpaceScript.h"
#include "kitchen/ItemsProcessingScript.h"
#include "kitchen/KitchenFixture.h"
#include "kitchen/MainFoodItem.h"
#include "level/TutorialScript.h"
#include "service/CustmersScript.h"
#include "support/RecordingTutorial.h"

namespace kitchen_test {
namespace {

using game::StepType;

// Only the signs matter to most tests: the side of the centre on which the hand lands decides
// which text box opens. By default coffee and egg lie upper left, the stove upper right and the
// seat straight below.
struct Places {
    Vec3 coffee{-300, 200}, egg{-100, 200}, stove{300, 200}, seat{0, -300};
};

// Build comes first in every test, since the pointers below stay null until it has run. Report
// then drives the tutorial, and Target, Interactable and ShownBox read back what the player would
// see.
class TutorialGuidance : public SceneTest {
protected:
    // A tutorial of the given parts on the fixture's level, a kitchen of coffee, egg and stove, one
    // seated customer, two empty spaces and a dustbin, every one a button; and an extra button that no
    // step asks for.
    void Build(std::vector<game::Tutorialsteps> parts, Places at = {}) {
        Load([&](Node* root) {
            waiter_ = MakeWaiter(root, {0, 200});
            level_->currentWaiter = waiter_;
            Node* canvas = At(root, "canvas", {});
            tutorial_ = root->CreateChild("tutorial")->AddComponent<testutil::RecordingTutorial>();
            // The list gets one entry for each level up to CurrentLevel, and the parts go into the
            // last, index CurrentLevel - 1. CurrentLevel must be at least 1, because back() on an
            // empty list is undefined.
            tutorial_->tutorial.resize(game::GameManager::Instance()->CurrentLevel);
            tutorial_->tutorial.back().tutorialsteps = std::move(parts);
            tutorial_->TutorialImage = At(canvas, "hand", {});
            tutorial_->TutorialImage->SetActive(false);
            for (const char* name :
                 {"RightUp", "Rightdown", "LeftUp", "LeftDown", "CustmerUp", "CustmerDown"}) {
                auto* text = At(canvas, name, {})->AddComponent<engine::Text>();
                text->node()->SetActive(false);
                boxes_[name] = text;
            }
            tutorial_->tutorialTextRightUp = boxes_["RightUp"];
            tutorial_->tutorialTextRightdown = boxes_["Rightdown"];
            tutorial_->tutorialTextLeftUp = boxes_["LeftUp"];
            tutorial_->tutorialTextLeftDown = boxes_["LeftDown"];
            tutorial_->tutorialTextCustmerUp = boxes_["CustmerUp"];
            tutorial_->tutorialTextCustmerDown = boxes_["CustmerDown"];

            Producer(root, "coffee", at.coffee);
            Producer(root, "egg", at.egg);
            Node* stove = Tappable(root, "stove", at.stove);
            auto* station = stove->AddComponent<game::ItemsProcessingScript>();
            station->name = "stove";
            station->isunlocked = true;
            station->ProcessingTime = 6;
            // The station takes eggL1, and the cooked item that the tests put in the hand and in
            // the order, eggL1cooked, is this id followed by AddId.
            station->OpprationOnId = {"eggL1"};
            station->AddId = "cooked";
            Node* seat = Tappable(root, "seat", at.seat);
            custmer_ = At(seat, "custmer", at.seat)->AddComponent<game::CustmersScript>();
            custmer_->isOrderPlaced = true;  // seated and showing its order
            custmer_->orders = {"coffee"};
            space1_ = Tappable(root, "space1", {500, 0});
            space1_->AddComponent<game::EmptySpaceScript>();
            space2_ = Tappable(root, "space2", {500, -100});
            space2_->AddComponent<game::EmptySpaceScript>();
            tutorial_->EmptySpace1 = space1_;
            tutorial_->EmptySpace2 = space2_;
            tutorial_->dustbin = Tappable(root, "dustbin", {500, -200});
            Tappable(root, "other", {-500, -200});
        });
        Step();
        game::GameManager::Instance()->isInTutorial = true;
        tutorial_->StartTutorial();
    }

    Node* Tappable(Node* root, const std::string& name, Vec3 at) {
        Node* n = At(root, name, at);
        // Each button is listed under its node's name, which lets Interactable show that no other
        // one was left on. A second button of the same name would replace the first in the map and
        // escape that check.
        buttons_[name] = n->AddComponent<engine::Button>();
        return n;
    }
    void Producer(Node* root, const std::string& name, Vec3 at) {
        auto* producer = Tappable(root, name, at)->AddComponent<game::MainFoodItem>();
        producer->name = name;
        producer->ItemId = name;
    }

    std::string Target() const {
        const Node* t = tutorial_->HandTarget();
        return t ? t->name() : "";
    }
    std::vector<std::string> Interactable() const {
        std::vector<std::string> on;
        // A button counts only if it is on and its node is shown together with all its parents, so
        // a hidden empty space is left out. The map is sorted, so names come out alphabetically,
        // not in order of creation.
        for (const auto& [name, button] : buttons_)
            if (button->interactable && button->node()->activeInHierarchy()) on.push_back(name);
        return on;
    }
    std::string ShownBox() const {
        std::string shown;
        // Names are joined with commas: two boxes open at once would give something like
        // "LeftDown,RightUp", which matches no single expected name.
        for (const auto& [name, text] : boxes_)
            if (text->node()->activeSelf()) shown += (shown.empty() ? "" : ",") + name;
        return shown;
    }
    // Reports, and what the player did between them: "hold:ID" puts ID in the waiter's right hand,
    // "free" empties it, "serve" takes the customer's first order.
    void Report(std::initializer_list<const char*> names) {
        for (const char* n : names) Do(n);
    }
    // The words with a meaning of their own change the waiter or the customer and report nothing.
    // Anything else goes to CheckTutorial as it stands, so a mistyped action turns into a report.
    void Do(const std::string& what) {
        // rfind with position 0 matches only at the very start, and substr(5) drops the five
        // characters of "hold:", so "hold:eggL1" leaves eggL1. The id and the free flag are
        // changed together so that they agree.
        if (what.rfind("hold:", 0) == 0) {
            waiter_->rightHandItemId = what.substr(5);
            waiter_->isRightHandFree = false;
        } else if (what == "free") {
            waiter_->rightHandItemId.clear();
            waiter_->isRightHandFree = true;
        } else if (what == "serve") {
            // An order must be left, as erasing from an empty list is undefined. Build gives the
            // customer one; a second "serve" needs a new order first.
            custmer_->orders.erase(custmer_->orders.begin());
        } else {
            tutorial_->CheckTutorial(what);
        }
    }

    static game::Tutorialsteps Part(std::vector<game::Steps> steps) {
        game::Tutorialsteps part;
        part.steps = std::move(steps);
        return part;
    }
    static game::Tutorialsteps CoffeePart() {
        return Part({{"coffee", StepType::MainFood}, {"", StepType::Custmer}});
    }
    // The stove is asked for twice: first to put the raw egg on it, then to take the cooked one
    // off. The third field, true only on the first of the two, tells these steps apart.
    static game::Tutorialsteps EggPart() {
        return Part({{"egg", StepType::MainFood},
                     {"stove", StepType::prossesingOrStorage, true},
                     {"stove", StepType::prossesingOrStorage},
                     {"", StepType::Custmer}});
    }

    testutil::RecordingTutorial* tutorial_ = nullptr;
    game::WaiterScript* waiter_ = nullptr;
    game::CustmersScript* custmer_ = nullptr;
    Node *space1_ = nullptr, *space2_ = nullptr;
    std::map<std::string, engine::Text*> boxes_;
    std::map<std::string, engine::Button*> buttons_;
};

TEST_F(TutorialGuidance, OnlyTheFirstCustomerReportBeginsTheGuidance) {
    Build({CoffeePart()});
    // Each of these words counts later: coffee is the first step's id, and the other two answer a
    // player with full hands. Before a customer has reported they must change nothing.
    Report({"coffee", "dustbin", "emptySpace"});
    EXPECT_EQ(Target(), "");
    EXPECT_TRUE(Interactable().empty());
    EXPECT_FALSE(tutorial_->TutorialImage->activeSelf());
    Report({"custmer"});
    EXPECT_EQ(Target(), "coffee");
    EXPECT_TRUE(tutorial_->TutorialImage->activeSelf());
    EXPECT_EQ(Interactable(), std::vector<std::string>{"coffee"});
}

struct GateCase {
    const char* name;
    std::vector<const char*> done;  // after the first "custmer"
    const char* target;
    // currntstep runs one ahead of the step on show: it is 1 before the guidance begins, 2 while
    // the egg is shown, 3 and 4 for the two stove steps and 5 for the customer.
    int step;
};
KITCHEN_CASE_PRINTER(GateCase)

class TutorialGate : public TutorialGuidance, public ::testing::WithParamInterface<GateCase> {};

// A step moves on only on its own report, and only once the game is where the step leaves it.
TEST_P(TutorialGate, AdvancesOnlyOnceTheShownStepIsDone) {
    const GateCase& c = GetParam();
    Build({EggPart()});
    custmer_->orders = {"eggL1cooked"};
    Report({"custmer"});
    for (const char* r : c.done) Do(r);
    EXPECT_EQ(Target(), c.target);
    EXPECT_EQ(tutorial_->currntstep, c.step);
    EXPECT_EQ(Interactable(), std::vector<std::string>{c.target});
}

// The last case walks the whole part. With eggL1 in hand "egg" moves 2 to 3; with the hand emptied
// "stove" moves 3 to 4; with eggL1cooked in hand the second "stove" moves 4 to 5. The other cases
// stop earlier, such as "egg" reported with an empty hand, which stays at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialGate,
    ::testing::Values(
        GateCase{"an unrelated producer is ignored", {"hold:coffee", "coffee"}, "egg", 2},
        GateCase{"a machine's first piece is not in the hand yet", {"egg"}, "egg", 2},
        GateCase{"the piece taken advances", {"hold:eggL1", "egg"}, "stove", 3},
        GateCase{"a name containing the id advances", {"hold:eggL2", "eggL2"}, "stove", 3},
        GateCase{"a customer report is no station", {"hold:eggL1", "egg", "custmer"}, "stove", 3},
        GateCase{"the egg step waits for its own report", {"hold:eggL1", "dustbin", "custmer"}, "egg", 2},
        GateCase{"the burner reports it cooked", {"hold:eggL1", "egg", "free", "stove"}, "stove", 4},
        GateCase{"the burner's report before the take is no take",
                 {"hold:eggL1", "egg", "free", "stove", "stove"},
                 "stove",
                 4},
        GateCase{"the cooked egg in hand shows the customer",
                 {"hold:eggL1", "egg", "free", "stove", "hold:eggL1cooked", "stove"},
                 "seat",
                 5}),
    NamedCase());

TEST_F(TutorialGuidance, AStepWhoseObjectIsMissingBlocksWithTheHandInPlace) {
    // Build makes no grill, so the second step has nothing to point at. Once the coffee is done
    // the count stays at 2 with the hand on the coffee, and later reports of either name change
    // nothing.
    Build({Part({{"coffee", StepType::MainFood}, {"grill", StepType::prossesingOrStorage}})});
    Report({"custmer", "hold:coffee", "coffee"});
    EXPECT_EQ(Target(), "coffee");
    Report({"grill", "coffee"});
    EXPECT_EQ(Target(), "coffee");
    EXPECT_EQ(tutorial_->currntstep, 2);
}

struct FullHandsCase {
    const char* name;
    bool space1Shown, space1Holds, space2Shown;
    const char* target;
};
KITCHEN_CASE_PRINTER(FullHandsCase)

class TutorialFullHands : public TutorialGuidance, public ::testing::WithParamInterface<FullHandsCase> {};

TEST_P(TutorialFullHands, SendsThePlayerToPutOneItemDownFirst) {
    const FullHandsCase& c = GetParam();
    Build({CoffeePart()});
    waiter_->isRightHandFree = waiter_->isLeftHandFree = false;
    space1_->SetActive(c.space1Shown);
    space2_->SetActive(c.space2Shown);
    if (c.space1Holds) space1_->GetComponent<game::EmptySpaceScript>()->currentItemId = "coffee";
    Report({"custmer"});
    EXPECT_EQ(Target(), c.target);
    EXPECT_EQ(Interactable(), std::vector<std::string>{c.target});
    // Putting an item down is no step of the part, so the count stays at 1 until the first step is
    // shown.
    EXPECT_EQ(tutorial_->currntstep, 1);
    // The item put down (or thrown away) is reported; the first step follows.
    waiter_->isRightHandFree = true;
    // Either space is reported as "emptySpace", whichever one the hand was on. The std::string
    // makes == compare the text, where two char pointers would compare addresses.
    Report({c.target == std::string("dustbin") ? "dustbin" : "emptySpace"});
    EXPECT_EQ(Target(), "coffee");
}

// Together the cases give the order of choice: space1 if it is shown and empty, else space2, and
// the dustbin when neither space is shown.
INSTANTIATE_TEST_SUITE_P(Cases, TutorialFullHands,
                         ::testing::Values(FullHandsCase{"the first free space", true, false, true, "space1"},
                                           FullHandsCase{"the first holds an item", true, true, true,
                                                         "space2"},
                                           FullHandsCase{"the first is hidden", false, false, true, "space2"},
                                           FullHandsCase{"no space shown", false, false, false, "dustbin"}),
                         NamedCase());

struct BoxCase {
    const char* name;
    Vec3 coffee;
    const char* box;
};
KITCHEN_CASE_PRINTER(BoxCase)

class TutorialTextBox : public TutorialGuidance, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(TutorialTextBox, GoesOppositeTheHand) {
    const BoxCase& c = GetParam();
    Places at;
    at.coffee = c.coffee;
    Build({CoffeePart()}, at);
    Report({"custmer"});
    EXPECT_EQ(ShownBox(), c.box);
    EXPECT_EQ(boxes_[c.box]->text, game::TutorialScript::kItemText);
}

// A box is named by side, then height, and both are opposite to the hand: coffee at (300, 200) is
// right and up, so LeftDown opens. Zero counts as right and as up, so the centre gives LeftDown
// too.
INSTANTIATE_TEST_SUITE_P(Cases, TutorialTextBox,
                         ::testing::Values(BoxCase{"upper right", {300, 200}, "LeftDown"},
                                           BoxCase{"lower left", {-300, -200}, "RightUp"},
                                           BoxCase{"upper left", {-300, 200}, "Rightdown"},
                                           BoxCase{"lower right", {300, -200}, "LeftUp"},
                                           BoxCase{"on the centre", {0, 0}, "LeftDown"}),
                         NamedCase());

// The hand on a station points at its top edge, so the item cooking there and its progress are not
// hidden under the hand; a producer is pointed at as before.
TEST_F(TutorialGuidance, TheHandOnAStationLeavesTheStationInSight) {
    Build({EggPart()});
    custmer_->orders = {"eggL1cooked"};
    Report({"custmer"});
    Node* hand = tutorial_->TutorialImage;
    // The hand's height over a producer is measured, not written down as a number, so the test
    // still holds if that offset changes.
    const float onProducer = hand->position().y - buttons_["egg"]->node()->position().y;
    Node* stove = buttons_["stove"]->node();
    // Half of the height 160 is the 80 expected below: the hand keeps its usual offset, but from
    // the stove's top edge instead of its middle. The size must be set before the hand gets there.
    stove->size = {120, 160};
    Report({"hold:eggL1", "egg"});
    ASSERT_EQ(Target(), "stove");
    EXPECT_FLOAT_EQ(hand->position().y - stove->position().y, onProducer + 80);
}

TEST_F(TutorialGuidance, ACustomerStepUsesACustomerBoxAndItsOwnText) {
    Build({CoffeePart()});
    // A customer box keeps the text it already has, unlike an item box, which shows kItemText.
    boxes_["CustmerDown"]->text = "Serve me";
    Report({"custmer", "hold:coffee", "coffee"});
    EXPECT_EQ(Target(), "seat");
    EXPECT_EQ(ShownBox(), "CustmerDown");  // the seat is below the centre
    EXPECT_EQ(boxes_["CustmerDown"]->text, "Serve me");
    EXPECT_FLOAT_EQ(tutorial_->TutorialImage->localScale.x, 2);
}

TEST_F(TutorialGuidance, APartEndsOnceItsCustomerIsServedAndTheNextBeginsWhenItsCustomerOrders) {
    Build({EggPart(), CoffeePart()});
    custmer_->orders = {"eggL1cooked"};
    Report({"custmer", "hold:eggL1", "egg", "free", "stove", "hold:eggL1cooked", "stove"});
    EXPECT_EQ(Target(), "seat");
    Report({"custmer", "stove"});  // an order shown, a station emptied: nobody was served
    EXPECT_EQ(Target(), "seat");
    // "serve" empties the order list, and the customer report after it closes the part.
    // currentTutorial counts from 1 and goes to 2, while currntstep falls back to 1 to wait for a
    // customer again.
    Report({"serve", "free", "custmer"});
    EXPECT_EQ(tutorial_->currentTutorial, 2);
    EXPECT_EQ(tutorial_->currntstep, 1);
    EXPECT_TRUE(game::GameManager::Instance()->isInTutorial);
    // Nothing to tap until the next customer orders: no hand, no text.
    EXPECT_EQ(Target(), "");
    EXPECT_FALSE(tutorial_->TutorialImage->activeSelf());
    EXPECT_EQ(ShownBox(), "");
    custmer_->isOrderComplete = true;  // the served customer walks out
    // The leaving customer has no orders left, so its report must not begin the coffee part, and
    // neither may a report of the coffee itself.
    Report({"coffee", "custmer"});
    EXPECT_EQ(Target(), "");
    custmer_->isOrderComplete = false;  // the next customer sits and shows its order
    custmer_->orders = {"coffee"};
    Report({"custmer"});
    EXPECT_EQ(Target(), "coffee");
    EXPECT_TRUE(tutorial_->TutorialImage->activeSelf());
}

TEST_F(TutorialGuidance, TheLastPartEndsTheTutorialAndGivesEveryButtonBack) {
    Build({CoffeePart()});
    Report({"custmer", "hold:coffee", "coffee", "serve", "custmer"});
    EXPECT_FALSE(game::GameManager::Instance()->isInTutorial);
    // Comparing the counts is enough, because Interactable picks from buttons_ itself: equal sizes
    // mean no button was left out, "other" included.
    EXPECT_EQ(Interactable().size(), buttons_.size());  // every one is shown here
    EXPECT_EQ(Target(), "");
    EXPECT_FALSE(tutorial_->TutorialImage->activeSelf());
    EXPECT_EQ(ShownBox(), "");
}

}  // namespace
}  // namespace kitchen_test
