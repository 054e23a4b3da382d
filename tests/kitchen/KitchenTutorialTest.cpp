// What the kitchen and the waiter tell the tutorial while it runs, and that they tell it nothing otherwise.
#include "kitchen/EmptySpaceScript.h"
#include "kitchen/ItemsProcessingScript.h"
#include "kitchen/KitchenFixture.h"
#include "kitchen/MainFoodItem.h"
#include "level/TutorialScript.h"
#include "support/RecordingTutorial.h"

namespace kitchen_test {
namespace {

using Reports = std::vector<std::string>;

// Drives a producer, a burnable station and a waiter beside a recording tutorial, then compares
// the list of names that tutorial has collected. Each test calls Build first, because it fills the
// pointers and decides whether the tutorial counts as running. The recorded list grows over the
// whole test, so a later expectation repeats the entries of the earlier ones.
class KitchenTutorial : public SceneTest {
protected:
    void Build(bool tutorialRuns) {
        game::GameManager::Instance()->CurrentLevel = 1;
        Load([&](Node* root) {
            // Load finds this node by searching the root's children for a TutorialScript when the
            // level has none, which is how the reports end up here.
            tutorial_ = root->CreateChild("tutorial")->AddComponent<testutil::RecordingTutorial>();
            waiter_ = MakeWaiter(root, {0, 200});
            auto* n = At(root, "egg", {0, 300});
            producer_ = n->AddComponent<game::MainFoodItem>();
            producer_->name = "egg";
            producer_->ItemId = "eggL1";
            producer_->ReadyTime = 9;
            producer_->isAuto = true;
            producer_->Maxitems = 2;
            station_ = At(root, "stove", {100, 300})->AddComponent<game::ItemsProcessingScript>();
            station_->name = "stove";
            station_->isunlocked = true;
            station_->isBurnAble = true;
            station_->ProcessingTime = 6;
            // Shorter than the 3 s wait after cooking in the station test, so an egg that could
            // burn would have burnt by then.
            station_->burnTime = 1;
            station_->OpprationOnId = {"eggL1"};
            station_->AddId = "cooked";
            // Both points have their spot where the waiter starts, so a visit needs no walk and a
            // few frames are enough.
            bin_ = MakePoint(root, "bin", game::PointType::Dustbin, {{{0, 200}, 0, 3}});
            space_ = MakePoint(root, "space", game::PointType::EmptySpace, {{{0, 200}, 0, 3}});
            space_->node()->AddComponent<game::EmptySpaceScript>();
        });
        // The tutorial switches itself off when created; the level turns it on afterwards.
        game::GameManager::Instance()->isInTutorial = tutorialRuns;
    }
    game::TutorialScript* tutorial_ = nullptr;
    game::WaiterScript* waiter_ = nullptr;
    game::MainFoodItem* producer_ = nullptr;
    game::ItemsProcessingScript* station_ = nullptr;
    game::PointScript* bin_ = nullptr;
    game::PointScript* space_ = nullptr;
};

TEST_F(KitchenTutorial, ProducerReportsItsFirstPieceOnceAndEveryPieceTaken) {
    Build(true);
    StepFor(3.1f);  // three times faster: the first piece after 3 s
    EXPECT_EQ(tutorial_->reports(), (Reports{"egg"}));
    StepFor(3.1f);
    EXPECT_EQ(producer_->currentItems, 2);
    EXPECT_EQ(tutorial_->reports(), (Reports{"egg"}));
    // Two pieces taken add two entries to the one from the first finished piece, three in all.
    producer_->OnItemDeliver();
    producer_->OnItemDeliver();
    EXPECT_EQ(tutorial_->reports(), (Reports{"egg", "egg", "egg"}));
}

TEST_F(KitchenTutorial, StationReportsWhenDoneAndWhenEmptied) {
    Build(true);
    // Left automatic, the producer would finish at 3 s, within the 5.1 s stepped here, and add
    // "egg" to the list.
    producer_->isAuto = false;
    station_->OnItemRecive(0);
    StepFor(2.1f);  // 6 s / 3
    EXPECT_TRUE(station_->isItemReadyToNextProcess);
    EXPECT_EQ(tutorial_->reports(), (Reports{"stove"}));
    StepFor(3.0f);
    EXPECT_EQ(station_->CurrntItemID, "eggL1cooked") << "nothing burns in the tutorial";
    station_->OnItemDeliver();
    EXPECT_EQ(tutorial_->reports(), (Reports{"stove", "stove"}));
}

TEST_F(KitchenTutorial, WaiterReportsTheDustbinAndPuttingDownOnAnEmptySpace) {
    Build(true);
    // Two items are needed: the dustbin visit uses up one and must leave another to put down.
    waiter_->rightHandItemId = "eggL1";
    waiter_->isRightHandFree = false;
    waiter_->leftHandItemId = "coffee";
    waiter_->isLeftHandFree = false;
    waiter_->AddPointToList(bin_);
    waiter_->AddPointToList(space_);
    Step(3);
    EXPECT_EQ(tutorial_->reports(), (Reports{"dustbin", "emptySpace"}));
}

TEST_F(KitchenTutorial, NothingIsReportedOutsideTheTutorial) {
    Build(false);
    // Cut from 9 so that a piece is ready within the 8 s below. The station's 6 s of cooking and 1
    // s until burning fit in as well.
    producer_->ReadyTime = 1;
    station_->OnItemRecive(0);
    waiter_->rightHandItemId = "eggL1";
    waiter_->isRightHandFree = false;
    waiter_->AddPointToList(space_);
    StepFor(8.0f);
    producer_->OnItemDeliver();
    station_->OnItemDeliver();
    EXPECT_EQ(tutorial_->reports(), Reports{});
}

}  // namespace
}  // namespace kitchen_test
