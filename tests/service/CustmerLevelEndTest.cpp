/*
 * Checks how customers depart, above all when the level ends while they are walking, waiting or
 * already about to go. A test sets the visits, builds the scene, plays it and then advances time
 * in steps; the end of the level is only a flag, which takes effect during a later step. A served
 * or angry customer stays one more second before it leaves, so a departure can be due for two
 * reasons at once. The counts on the spawner and in the saved stats show that it still happens
 * once.
 */
#include <gtest/gtest.h>

#include "data/GameManager.h"
#include "engine/ui/Button.h"
#include "level/EprisodeManager.h"
#include "service/CustmerManager.h"
#include "service/CustmerSceneFixture.h"
#include "service/CustmersScript.h"
#include "service/TipScript.h"

namespace svc_test {
namespace {

using game::CustmersScript;
using game::Order;

class CustmerLevelEndTest : public CustmerScene {
protected:
    // Only raises the flag; nobody leaves until the test steps on.
    void EndLevel() { game::GameManager::Instance()->isGameComplete = true; }
};

TEST_F(CustmerLevelEndTest, WaitingAndArrivingCustomersEachCountOnceAsAngryAndLeave) {
    SetLevel(1, 1, {Visit({Order::coffee}), Visit({Order::coffee}), Visit({Order::coffee})});
    Build({.seats = 3, .pool = 6, .walk = 1950});  // a three-second walk to every seat
    Play();
    Step(7.5f);  // arrivals at 1, 3 and 6 s: two seated with their bubbles, one on its way
    auto v = Visible();
    ASSERT_EQ(v.size(), 3u);
    int walking = 0, waiting = 0;
    for (auto* c : v) {
        if (c->IsMoving()) ++walking;
        if (c->isOrderPlaced && !c->IsMoving()) ++waiting;
    }
    EXPECT_EQ(walking, 1);
    EXPECT_EQ(waiting, 2);

    EndLevel();
    // The end is not acted on at once: 0.05 s later everyone is still there, and by 0.15 s all
    // three have left, including the one that never reached its seat.
    Step(0.05f);
    for (auto* c : v) EXPECT_FALSE(c->isOrderComplete);
    Step(0.1f);
    for (auto* c : v) {
        EXPECT_TRUE(c->isOrderComplete);
        EXPECT_EQ(Clip(c), "walk_01_01_01_01");
        EXPECT_EQ(c->node()->parent(), entrance);
    }
    EXPECT_EQ(spawner->custmersAngry, 3);
    EXPECT_TRUE(ctrl->isCustmerAngery);
    EXPECT_EQ(SavedStats().angryCustmers, 3);
    // Longer than the three-second walk back, so a second count on the way or on arrival would
    // show up here.
    Step(5);
    EXPECT_EQ(SavedStats().angryCustmers, 3);
}

TEST_F(CustmerLevelEndTest, CustomerInItsLastSecondIsNotCountedTwice) {
    struct Case {
        const char* name;
        bool serve;  // served (happy) or left to run out of patience (angry)
        int happy, angry;
    };
    for (const Case k : {Case{"happy", true, 1, 0}, Case{"angry", false, 0, 1}}) {
        SCOPED_TRACE(k.name);
        // Both cases share one test body, so the fixture is rebuilt by hand to start each with
        // fresh stats and a fresh scene.
        TearDown();
        SetUp();
        SetLevel(1, 1, {Visit({Order::coffee})});
        Build();
        Play();
        CustmersScript* c = FirstPlaced();
        ASSERT_NE(c, nullptr);
        if (k.serve)
            ServeAll(c);
        else
            ASSERT_GE(StepUntil([&] { return c->orders.front() == "canceled"; }), 0);
        // The customer's own departure is due 1 s after it was served or gave up. The level ends
        // at 0.5 s and takes it away by 0.65 s; the later Step(2) runs past the 1 s mark to show
        // that the first departure is not repeated.
        Step(0.5f);
        EndLevel();
        Step(0.15f);
        EXPECT_TRUE(c->isOrderComplete);  // the end-of-level departure comes first
        Step(2);
        const auto s = SavedStats();
        EXPECT_EQ(s.HappyCustmers, k.happy);
        EXPECT_EQ(s.angryCustmers, k.angry);
        EXPECT_EQ(spawner->custmersAngry, k.angry);
        EXPECT_EQ(ctrl->isCustmerAngery, k.angry > 0);
        EXPECT_EQ(spawner->RemainingCustmers(), 0);  // one departure, not two
    }
}

TEST_F(CustmerLevelEndTest, LastDishAfterTheEndPaysButCountsAsAngry) {
    SetLevel(1, 1, {Visit({Order::coffee, Order::fries}), Visit({Order::coffee})});
    Build();
    Play();
    CustmersScript* c = FirstPlaced();
    ASSERT_NE(c, nullptr);
    c->OnOrderComplete("coffee", {});
    EndLevel();
    // Short enough that the customer is still at its seat when the last dish comes, though the
    // level is already over.
    Step(0.03f);
    c->OnOrderComplete("friescooked", {});
    const int seat = c->currentSeatNo;
    Step(0.1f);
    ASSERT_TRUE(c->isOrderComplete);
    // Coffee 10 + fries 6: the dish delivered after the end is paid for as well, and both count as
    // deliveries, yet the visit is not a served one.
    EXPECT_EQ(tips[seat]->tipAmount, 16);
    const auto s = SavedStats();
    EXPECT_EQ(s.HappyCustmers, 0);
    EXPECT_EQ(s.custmersServed, 0);
    EXPECT_EQ(s.angryCustmers, 1);
    EXPECT_EQ(s.orderDlivers, 2);
    EXPECT_EQ(spawner->custmersServed, 0);
}

TEST_F(CustmerLevelEndTest, ReusedCustomerStartsEachVisitAfresh) {
    SetLevel(1, 1, {Visit({Order::coffee}), Visit({Order::coffee}), Visit({Order::coffee})}, 1);
    // With a pool of one, the same object must play all three visits, so anything left over from
    // one visit shows in the next.
    Build({.seats = 1, .pool = 1});
    Play();
    CustmersScript* c = FirstPlaced();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isHurryCustomer);
    Step(26);  // 40 s of patience: sad below 16 s left
    ASSERT_TRUE(c->IsSad());
    ServeAll(c);
    Step(1 + 2 + 0.1f);  // left, and its tip collected: the next customer is on its way

    game::GameManager::Instance()->isInTutorial = true;
    ASSERT_GE(
        StepUntil([&] { return c->isOrderPlaced && c->custmerID == 0 && spawner->currentCustmer == 2; }), 0);
    EXPECT_FALSE(c->isHurryCustomer);
    EXPECT_FALSE(c->IsSad());
    EXPECT_TRUE(c->IsTutorialCustmer());
    // The full patience of restaurant 1, level 1; the hurried first visit began with 40.
    EXPECT_EQ(c->RemainingTime(), 80);
    EXPECT_EQ(Clip(c), "idel_02");
    EXPECT_EQ(c->node()->localScale.x, 1);
    // Leaving turns the figure to -1, so the next visit has to turn it back.
    EXPECT_FLOAT_EQ(c->node()->Find("figure")->localScale.x, 1);

    // The tutorial ends while this customer waits: leaving frees every button and calls the rest.
    auto* locked = ctrl->node()->CreateChild("lockedButton")->AddComponent<engine::Button>();
    locked->interactable = false;
    game::GameManager::Instance()->isInTutorial = false;
    ServeAll(c);
    Step(1.05f);
    EXPECT_TRUE(locked->interactable);
    ASSERT_GE(StepUntil([&] { return spawner->currentCustmer == 3 && c->isOrderPlaced; }), 0);
    EXPECT_FALSE(c->IsTutorialCustmer());
    EXPECT_FALSE(c->isHurryCustomer);
}

TEST_F(CustmerLevelEndTest, LeavingCustomerTurnsToTheEntranceWalksThereAndHides) {
    SetLevel(1, 1, {Visit({Order::coffee}), Visit({Order::coffee})});
    Build({.seats = 3, .pool = 6, .walk = 650});
    Play();
    CustmersScript* c = FirstPlaced();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->node()->sortingOrder, c->currentSeatNo + 22);
    ServeAll(c);
    Step(1.05f);
    ASSERT_TRUE(c->isOrderComplete);
    EXPECT_EQ(c->node()->parent(), entrance);
    EXPECT_FLOAT_EQ(c->node()->Find("figure")->localScale.x, -1);
    EXPECT_TRUE(c->IsMoving());
    // The departure came 1 s after serving, so about 0.95 s of the one-second walk is over here
    // and the customer is still shown; the next step passes the end.
    Step(0.9f);
    EXPECT_TRUE(c->node()->activeSelf());
    Step(0.2f);  // 650 units at 650 units a second
    EXPECT_FALSE(c->node()->activeSelf());
    EXPECT_FALSE(c->IsMoving());
}

}  // namespace
}  // namespace svc_test
