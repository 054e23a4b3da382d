// Producers of every kind: endless supply, manual, automatic, direct send; cooking time rules.
#include "kitchen/ItemsProcessingScript.h"
#include "kitchen/KitchenFixture.h"
#include "kitchen/MainFoodItem.h"
#include "kitchen/SetCakePieces.h"
#include "kitchen/SetHelperAnimation.h"

namespace kitchen_test {
namespace {

// Checks producers by stepping the scene in 0.02 s frames and reading their counters, display
// slots, bars and animations. Make builds a scene around one producer, and its callback adds
// extras such as a cake or a helper before the first frame. The direct send tests use their own
// scene, in which a producer feeds stations and the level knows the waiter. Expected times allow a
// few frames of slack, because a start or restart can wait for the next frame.
class Producer : public SceneTest {
protected:
    // A producer with `slots` display slots (hidden), a time bar in a frame and a juice fill.
    game::MainFoodItem* Make(int readyTime, bool isAuto, int maxItems = 1, int slots = 2,
                             bool playStarted = true,
                             const std::function<void(game::MainFoodItem*)>& more = {}) {
        // Filled by the builder, which runs inside Load, so the pointer is valid by the time it is
        // returned.
        game::MainFoodItem* p = nullptr;
        Load(
            [&](Node* root) {
                Node* n = At(root, "coffeeMachine", {0, 300});
                p = n->AddComponent<game::MainFoodItem>();
                p->name = "coffee";
                p->ItemId = "coffee";
                p->ReadyTime = readyTime;
                p->isAuto = isAuto;
                p->Maxitems = maxItems;
                Node* frame = n->CreateChild("barFrame");
                // Hidden at first, so a test that sees the frame active knows that cooking has
                // shown it.
                frame->SetActive(false);
                p->timeBar = frame->CreateChild("bar")->AddComponent<engine::Image>();
                p->JuiceFiledImage = n->CreateChild("glass")->AddComponent<engine::Image>();
                p->JuiceFiledImage->fillAmount = 0;
                for (int i = 0; i < slots; ++i) {
                    Node* slot = n->CreateChild("slot" + std::to_string(i));
                    slot->SetActive(false);
                    p->points.push_back(slot);
                }
                // Runs after the defaults, so it can override them (the helper tests change the
                // name), and before Load hands out the level context, so components added here
                // receive it too.
                if (more) more(p);
            },
            playStarted);
        return p;
    }
    static std::vector<bool> Shown(const game::MainFoodItem* p) {
        std::vector<bool> shown;
        for (auto* slot : p->points) shown.push_back(slot->activeSelf());
        return shown;
    }
    // Seconds until the first piece is ready (automatic producers start by themselves).
    float SecondsToFirstPiece(game::MainFoodItem* p, float limit = 30) {
        float t = 0;
        // The limit ends the loop for a producer that never finishes; the caller then sees about
        // 30 s instead of hanging.
        while (p->currentItems == 0 && t < limit) {
            Step();
            t += kFrame;
        }
        return t;
    }
};

TEST_F(Producer, EndlessSupplyIsReadyFromTheStartAndNeverEmpties) {
    game::SetCakePieces* cake = nullptr;
    // A ready time of 0 is what makes the supply endless: one piece is there without cooking, and
    // taking it leaves the count at 1.
    auto* p = Make(0, false, 1, 1, true, [&](game::MainFoodItem* m) {
        cake = m->node()->AddComponent<game::SetCakePieces>();
        cake->maxPiece = 3;
        cake->Cake = m->node()->CreateChild("cake")->AddComponent<engine::Image>();
        cake->pieces = {Picture("cake0"), Picture("cake1"), Picture("cake2")};
    });
    Step();
    EXPECT_TRUE(p->isreadyToNextProcess);
    EXPECT_TRUE(p->isAvalable);
    EXPECT_EQ(p->currentItems, 1);
    std::vector<std::string> pictures;
    // One delivery more than there are slices, to cover the wrap: the index goes 1, 2, back to 0
    // at maxPiece 3, then 1.
    for (int i = 0; i < 4; ++i) {
        p->OnItemDeliver();
        Step();
        pictures.push_back(cake->Cake->sprite.name);
    }
    EXPECT_EQ(p->currentItems, 1);
    EXPECT_TRUE(p->isreadyToNextProcess);
    EXPECT_EQ(pictures, (std::vector<std::string>{"cake1", "cake2", "cake0", "cake1"}));
}

TEST_F(Producer, CakeWithFewerPicturesThanSlicesDoesNotReadPastThem) {
    auto* cake = [&] {
        game::SetCakePieces* c = nullptr;
        Make(0, false, 1, 1, true, [&](game::MainFoodItem* m) {
            c = m->node()->AddComponent<game::SetCakePieces>();
            c->Cake = m->node()->CreateChild("cake")->AddComponent<engine::Image>();
            c->pieces = {Picture("cake0"), Picture("cake1")};  // maxPiece stays 6
        });
        return c;
    }();
    // The first delivery shows picture 1. The second moves the index to 2, beyond the two
    // pictures.
    cake->OnCakeDeliver();
    cake->OnCakeDeliver();
    EXPECT_EQ(cake->current, 2);
    EXPECT_EQ(cake->Cake->sprite.name, "cake1") << "no picture for slice 2: the last one stays";
    // The index goes 3, 4, 5 and then wraps to 0 at the sixth slice, where a picture exists again.
    for (int i = 0; i < 4; ++i) cake->OnCakeDeliver();
    EXPECT_EQ(cake->current, 0);
    EXPECT_EQ(cake->Cake->sprite.name, "cake0");
}

// One row of the cooking time rules: the configured time, the run's state, and the seconds the
// first piece should really take.
struct TimingCase {
    const char* name;
    int readyTime;
    bool instantCook;
    bool tutorial;
    int level;
    float seconds;
};
KITCHEN_CASE_PRINTER(TimingCase)

const TimingCase kTimingCases[] = {
    {"plain", 7, false, false, 5, 7},
    {"instant cook makes it one second", 7, true, false, 5, 1},
    {"tutorial level 1 runs three times faster", 9, false, true, 1, 3},
    {"tutorial level 2 runs three times faster", 9, false, true, 2, 3},
    {"tutorial level 3 runs at normal speed", 9, false, true, 3, 9},
};

class ProducerTiming : public Producer, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ProducerTiming, FirstPieceIsReadyOnTime) {
    const TimingCase& c = GetParam();
    // Set after SetUp, which puts the level at 5, and before Make, so the producer sees these
    // values from its first frame. Make adds no tutorial that would switch isInTutorial off on
    // creation.
    game::GameManager& run = *game::GameManager::Instance();
    run.isInstantCookBoostActive = c.instantCook;
    run.isInTutorial = c.tutorial;
    run.CurrentLevel = c.level;
    auto* p = Make(c.readyTime, true);
    // Time is counted in whole frames, so the result may be off by the frame in which cooking
    // starts; 1.5 frames is 0.03 s.
    EXPECT_NEAR(SecondsToFirstPiece(p), c.seconds, 1.5f * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProducerTiming, ::testing::ValuesIn(kTimingCases), NamedCase());

// The boost turns other cooking times into one second. Applied to 0 it would make an endless
// supply cook, so 0 has to stay 0.
TEST_F(Producer, InstantCookLeavesAnEndlessSupplyEndless) {
    game::GameManager::Instance()->isInstantCookBoostActive = true;
    auto* p = Make(0, false);
    Step();
    EXPECT_EQ(p->ReadyTime, 0);
    EXPECT_EQ(p->currentItems, 1);
}

TEST_F(Producer, AutomaticFillsToCapacityAndRestartsWhenOneIsTaken) {
    auto* p = Make(2, true, 2, 2);
    StepFor(2.1f);
    EXPECT_EQ(p->currentItems, 1);
    EXPECT_EQ(Shown(p), (std::vector<bool>{true, false}));
    // The second piece follows without a tap, at about 4 s of the 4.1 s stepped so far.
    StepFor(2.0f);
    EXPECT_EQ(p->currentItems, 2);
    EXPECT_EQ(Shown(p), (std::vector<bool>{true, true}));
    // Long enough for a third piece at 2 s each, so the unchanged count shows that capacity stops
    // the cooking.
    StepFor(3.0f);
    EXPECT_FALSE(p->IsInProcess);
    EXPECT_EQ(p->currentItems, 2);
    p->OnItemDeliver();
    EXPECT_EQ(Shown(p), (std::vector<bool>{true, false})) << "the highest shown slot hides";
    Step();
    EXPECT_TRUE(p->IsInProcess) << "starts again in the next frame";
    StepFor(2.1f);
    EXPECT_EQ(p->currentItems, 2);
}

TEST_F(Producer, BarFrameShowsWhileCookingAndFillsCountDown) {
    auto* p = Make(2, true);
    Step();
    EXPECT_TRUE(p->timeBar->node()->parent()->activeSelf());
    // About 0.5 s of 2 s is a quarter: the bar has dropped from 1 to 0.75 while the glass has
    // risen to 0.25. One frame is worth 0.01, so the tolerance covers two.
    StepFor(0.5f);
    EXPECT_NEAR(p->timeBar->fillAmount, 0.75f, 0.02f);
    EXPECT_NEAR(p->JuiceFiledImage->fillAmount, 0.25f, 0.02f);
    // Brings the total to about 2.1 s. With a capacity of 1 no second piece starts, so the frame
    // stays hidden.
    StepFor(1.6f);
    EXPECT_FALSE(p->timeBar->node()->parent()->activeSelf());
    EXPECT_EQ(p->JuiceFiledImage->fillAmount, 0.0f) << "the glass empties as the piece moves to its slot";
}

TEST_F(Producer, ManualMakesOnePieceAndIgnoresTapsWhileHoldingIt) {
    auto* p = Make(1, false, 1, 2);
    p->StartManual();
    StepFor(1.1f);
    EXPECT_EQ(p->currentItems, 1);
    // The producer already holds its one piece, so this tap must neither start cooking nor be
    // saved up: the 2 s that follow would be enough for another piece.
    p->StartManual();
    StepFor(2.0f);
    EXPECT_EQ(p->currentItems, 1);
    EXPECT_FALSE(p->IsInProcess);
    p->OnItemDeliver();
    // Gives the producer a frame in which it could restart. A manual one stays idle until tapped,
    // unlike the automatic kind.
    Step();
    EXPECT_EQ(p->currentItems, 0);
    EXPECT_FALSE(p->isreadyToNextProcess);
    // Cooking starts within the call itself, so no frame is stepped before the check.
    p->StartManual();
    EXPECT_TRUE(p->IsInProcess);
}

TEST_F(Producer, NothingStartsBeforePlayHasBegun) {
    auto* p = Make(1, true, 1, 1, false);
    // Covers both ways to start: the tap is refused, and the automatic start is held back during
    // the 2 s.
    p->StartManual();
    StepFor(2.0f);
    EXPECT_EQ(p->currentItems, 0);
    EXPECT_FALSE(p->IsInProcess);
    // Raising the flag is enough, since the automatic start is tried again in later frames.
    level_->isGamePlayStart = true;
    StepFor(1.1f);
    EXPECT_EQ(p->currentItems, 1);
}

TEST_F(Producer, StartManuallySwitchesAnAutomaticProducerOn) {
    // isStartManually holds an automatic producer back until StartManualforAuto is called; the
    // first 2 s would otherwise yield a piece.
    auto* p = Make(1, true, 1, 1, true, [](game::MainFoodItem* m) { m->isStartManually = true; });
    StepFor(2.0f);
    EXPECT_EQ(p->currentItems, 0);
    p->StartManualforAuto();
    StepFor(1.1f);
    EXPECT_EQ(p->currentItems, 1);
}

TEST_F(Producer, FinishedPieceWithNoSlotLeftIsStillCounted) {
    // Capacity 3 but a single slot: slots only display pieces, and the count must not depend on
    // them.
    auto* p = Make(1, true, 3, 1);
    // Three pieces of 1 s each, plus 0.2 s for the frames lost between one piece and the next.
    StepFor(3.2f);
    EXPECT_EQ(p->currentItems, 3);
    EXPECT_EQ(Shown(p), (std::vector<bool>{true}));
}

TEST_F(Producer, WorkingLooksFollowCooking) {
    engine::Node* chicken = nullptr;
    auto* p = Make(1, true, 1, 1, true, [&](game::MainFoodItem* m) {
        m->animator = m->node()->AddComponent<engine::Animator>();
        m->animatorTap = m->node()->CreateChild("tap")->AddComponent<engine::Animator>();
        m->Particals = m->node()->CreateChild("particals");
        m->Particals->SetActive(false);
        chicken = m->MedinatedChicken = m->node()->CreateChild("chicken");
        chicken->SetActive(false);
        m->pour = m->node()->CreateChild("pour");
        // Starts at zero scale so that the growth to 1 during cooking and the shrinking afterwards
        // can both be measured.
        m->pour->localScale = {0, 0, 0};
    });
    Step();
    EXPECT_TRUE(p->animator->enabled());
    EXPECT_EQ(p->animator->currentState(), "Madination");
    EXPECT_EQ(p->animatorTap->currentState(), "Tap");
    EXPECT_TRUE(p->Particals->activeSelf());
    EXPECT_TRUE(chicken->activeSelf());
    StepFor(0.3f);
    EXPECT_NEAR(p->pour->localScale.x, 1.0f, 1e-3f);
    // About 1.3 s in total: the piece is done at 1 s, which leaves some 0.3 s for the pour to
    // shrink back. Capacity 1 keeps the looks from switching on again.
    StepFor(1.0f);
    EXPECT_FALSE(p->animator->enabled());
    EXPECT_EQ(p->animatorTap->currentState(), "Reverse");
    EXPECT_FALSE(p->Particals->activeSelf());
    EXPECT_FALSE(chicken->activeSelf());
    EXPECT_NEAR(p->pour->localScale.x, 0.0f, 1e-3f);
}

// ---------------------------------------------------------------- direct send

class DirectSend : public SceneTest {
protected:
    // Puts the stations in the producer's list in order of creation, which is also the order in
    // which they are tried. The single frame at the end lets the components settle before the
    // first send.
    void Build(int stations) {
        Load([&](Node* root) {
            waiter_ = MakeWaiter(root, {0, 200});
            Node* n = At(root, "friesBox", {0, 300});
            producer_ = n->AddComponent<game::MainFoodItem>();
            producer_->ItemId = "rawFries";
            // Endless, so a send can fail only for want of a free station.
            producer_->ReadyTime = 0;
            producer_->isDirectSend = true;
            for (int i = 0; i < stations; ++i) {
                auto* s = At(root, "frier" + std::to_string(i), {100.0f * i, 300})
                              ->AddComponent<game::ItemsProcessingScript>();
                s->isunlocked = true;
                s->ProcessingTime = 4;
                s->OpprationOnId = {"rawFries"};
                s->AddId = "fried";
                producer_->itemProcessingUnit.push_back(s);
            }
            // An accepted send plays the click sound of the level's current waiter.
            level_->currentWaiter = waiter_;
        });
        Step();
    }
    game::WaiterScript* waiter_ = nullptr;
    game::MainFoodItem* producer_ = nullptr;
};

TEST_F(DirectSend, FeedsTheFirstFreeStation) {
    Build(2);
    // No frame passes between the two sends. The first occupies station 0 at once, so the second
    // has to go on to station 1.
    producer_->SendDirectToProceesing();
    producer_->SendDirectToProceesing();
    // The id gets its suffix on arrival, not after the 4 s of cooking: "rawFries" plus "fried".
    EXPECT_EQ(producer_->itemProcessingUnit[0]->CurrntItemID, "rawFriesfried");
    EXPECT_EQ(producer_->itemProcessingUnit[1]->CurrntItemID, "rawFriesfried");
    EXPECT_EQ(producer_->currentItems, 1) << "the producer's own counters do not change";
}

TEST_F(DirectSend, AllStationsBusyOnlyBounces) {
    Build(1);
    // Fills the only station for 4 s. The test steps about 1.85 s, so it stays busy to the end.
    producer_->SendDirectToProceesing();
    const int received = producer_->itemProcessingUnit[0]->currentProcessingItem;
    StepFor(1.0f);  // first bounce over
    const float restY = producer_->node()->localPosition.y;
    producer_->SendDirectToProceesing();
    EXPECT_EQ(producer_->itemProcessingUnit[0]->currentProcessingItem, received);
    // At 0.38 s the producer is 40 units above its resting height.
    StepFor(0.38f);
    EXPECT_NEAR(producer_->node()->localPosition.y, restY + 40, 0.5f);
    producer_->SendDirectToProceesing();  // during a bounce: no second one
    // This ends 0.85 s after the bounce began, when it is over. Had the third send started a new
    // one, the producer would still be in the air 0.47 s into it.
    StepFor(0.47f);
    EXPECT_NEAR(producer_->node()->localPosition.y, restY, 1e-3f);
    EXPECT_TRUE(producer_->iscompleteanim);
}

// ---------------------------------------------------------------- helper

TEST_F(Producer, HelperWalksToItsSpotCutsThereAndIdlesWhenReleasedByTheSameProducer) {
    game::SetHelperAnimation* helper = nullptr;
    auto* p = Make(3, true, 1, 1, true, [&](game::MainFoodItem* m) {
        // The name decides where the helper goes: "cheese" has a spot of its own, cheesePos, while
        // "tomato" in the next test has none.
        m->name = "cheese";
        helper = m->node()->AddComponent<game::SetHelperAnimation>();
        helper->sG = At(root_, "helperFigure", {-300, 300})->AddComponent<engine::Skeleton>();
        helper->cheesePos = At(root_, "cheesePos", {200, 300});
    });
    Step();
    EXPECT_EQ(helper->helperWorkon, "cheese");
    EXPECT_TRUE(helper->ismove);
    StepFor(1.05f);
    EXPECT_EQ(helper->sG->node()->position(), (Vec3{200, 300}));
    EXPECT_EQ(helper->sG->currentClip(), "cutting with knif");
    helper->FreeHelper("bacon");  // not the one it works for
    EXPECT_EQ(helper->sG->currentClip(), "cutting with knif");
    // About 3.27 s in total for a 3 s piece, so cooking runs during the helper's walk and does not
    // wait for its arrival.
    StepFor(2.2f);  // the piece is done and capacity reached
    EXPECT_EQ(p->currentItems, 1);
    EXPECT_TRUE(p->isStopHelperAnim);
    EXPECT_EQ(helper->sG->currentClip(), "idle");
}

TEST_F(Producer, HelperCutsWhereItStandsForOtherProducers) {
    game::SetHelperAnimation* helper = nullptr;
    Make(1, true, 1, 1, true, [&](game::MainFoodItem* m) {
        m->name = "tomato";
        helper = m->node()->AddComponent<game::SetHelperAnimation>();
        helper->sG = At(root_, "helperFigure", {-300, 300})->AddComponent<engine::Skeleton>();
    });
    Step();
    // With no spot for this name the helper starts cutting in the first frame, without moving.
    EXPECT_FALSE(helper->ismove);
    EXPECT_EQ(helper->sG->currentClip(), "cutting with knif");
    EXPECT_EQ(helper->sG->node()->position(), (Vec3{-300, 300}));
}

}  // namespace
}  // namespace kitchen_test

namespace kitchen_test {
namespace {

TEST_F(Producer, CookingStandsStillWhileTheGameClockIsStopped) {
    auto* p = Make(1, true);
    StepFor(0.5f);
    engine::Time::timeScale = 0;
    StepFor(5.0f);
    EXPECT_EQ(p->currentItems, 0);
    engine::Time::timeScale = 1;
    // 0.5 s before the stop and 0.6 s after it make 1.1 s. Progress has to survive the stop, as
    // 0.6 s alone would not finish the piece.
    StepFor(0.6f);
    EXPECT_EQ(p->currentItems, 1);
}

TEST_F(DirectSend, StationUnlockedAfterTheStartTakesDirectSends) {
    Build(1);
    auto* frier = producer_->itemProcessingUnit[0];
    frier->isunlocked = false;  // as the upgrade locks both burners before opening them again
    // A frame passes after each change of the lock, so the test also covers a station that was
    // locked while frames were running.
    Step();
    producer_->SendDirectToProceesing();
    EXPECT_FALSE(frier->isHasItem);
    frier->isunlocked = true;
    Step();
    producer_->SendDirectToProceesing();
    EXPECT_TRUE(frier->isHasItem);
}

TEST_F(DirectSend, AcceptedSendPlaysTheWaitersClickSound) {
    Build(1);
    auto* click = waiter_->myAudio.audioSourceForItemClick =
        waiter_->node()->AddComponent<engine::AudioSource>();
    // The sound is checked right after the send with no frame in between, so 0.3 s is long enough.
    click->clip = testutil::Clip("click", 0.3f);
    producer_->SendDirectToProceesing();
    EXPECT_TRUE(click->isPlaying());
}

}  // namespace
}  // namespace kitchen_test
