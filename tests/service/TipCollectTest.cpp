/*
 * Follows a seat's tip from the moment it shows until the seat is free again, checking amount,
 * picture, coin flight and earnings. Tests that need a customer start with Leave, which plays a
 * level until the first order is finished and remembers the seat that SeatFree later looks for;
 * the others hand an amount straight to SetTipImage in a level without visits. Time moves only
 * through Step and StepUntil, so several deadlines are checked just before and just after they
 * pass.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/GameManager.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "level/EprisodeManager.h"
#include "platform/Log.h"
#include "service/CustmerManager.h"
#include "service/CustmerSceneFixture.h"
#include "service/CustmersScript.h"
#include "service/TipScript.h"

namespace svc_test {
namespace {

using game::CustmersScript;
using game::Order;
using game::TipScript;

class TipCollectTest : public CustmerScene {
protected:
    // One customer paying for `dishes` has just left; returns its seat's tip.
    TipScript* Leave(std::vector<Order> dishes, bool serve = true, int following = 1) {
        std::vector<game::Custmer> visits{Visit(std::move(dishes))};
        for (int i = 0; i < following; ++i) visits.push_back(Visit({Order::coffee}));
        SetLevel(1, 1, visits);
        Build();
        Play();
        CustmersScript* c = FirstPlaced();
        if (!c) return nullptr;
        seat = c->currentSeatNo;
        if (serve) ServeAll(c);
        // An unserved customer finishes too, with no tip, so this wait works for both values of
        // serve. It is an EXPECT because the fatal ASSERT macros need a function returning void.
        EXPECT_GE(StepUntil([&] { return c->isOrderComplete; }), 0);
        return tips[seat];
    }
    bool SeatFree() const {
        return std::find(spawner->AvalableSeatNo.begin(), spawner->AvalableSeatNo.end(), seat) !=
               spawner->AvalableSeatNo.end();
    }
    int seat = -1;
};

TEST_F(TipCollectTest, TappedTipPaysOnceFreesTheSeatAndCallsTheNextCustomer) {
    TipScript* t = Leave({Order::coffee, Order::egg_bread_cheese});  // 10 + 14 = 24 coins
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tipAmount, 24);
    EXPECT_TRUE(t->isShowing());
    EXPECT_EQ(t->tipImage->sprite, kSmallTip);
    EXPECT_EQ(t->tipImage->node()->size, kSmallTip.nativeSize);
    EXPECT_TRUE(t->tipImage->node()->parent()->GetComponent<engine::Button>()->enabled());

    // Collecting one second in leaves the tip's own two-second timer still to run out, which the
    // final five-second step covers.
    Step(1);
    t->CollectTip();
    EXPECT_FALSE(t->isShowing());
    EXPECT_FALSE(t->tipImage->node()->parent()->GetComponent<engine::Button>()->enabled());
    EXPECT_EQ(ctrl->EprisodeEarnedCoins(), 24);
    EXPECT_EQ(coinsText->text, "24");
    EXPECT_EQ(t->tipAmount, 0);

    // The seat returns 2 s after the collection: still taken at 1.95 s, free at 2.05 s.
    Step(1.95f);
    EXPECT_FALSE(SeatFree());
    Step(0.1f);
    EXPECT_TRUE(SeatFree());
    EXPECT_EQ(spawner->currentCustmer, 2);  // the second record came at 3 s already
    Step(5);
    EXPECT_EQ(ctrl->EprisodeEarnedCoins(), 24);  // its own timer did not collect it again
}

TEST_F(TipCollectTest, UntouchedTipIsCollectedTwoSecondsAfterItShows) {
    TipScript* t = Leave({Order::coffee});
    ASSERT_NE(t, nullptr);
    Step(1.95f);
    EXPECT_TRUE(t->isShowing());
    EXPECT_EQ(ctrl->EprisodeEarnedCoins(), 0);
    Step(0.1f);
    EXPECT_FALSE(t->isShowing());
    EXPECT_EQ(ctrl->EprisodeEarnedCoins(), 10);
}

TEST_F(TipCollectTest, CustomerWhoPaidNothingLeavesNoPictureAndFreesTheSeatAfterThreeSeconds) {
    TipScript* t = Leave({Order::coffee}, false);  // angry before any delivery
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tipAmount, 0);
    EXPECT_FALSE(t->isShowing());
    EXPECT_EQ(t->tipImage->sprite, kBigTip);
    // Without a tip the wait is 3 s from the departure, bracketed here by 2.9 s and 3.1 s.
    Step(2.9f);
    EXPECT_FALSE(SeatFree());
    Step(0.2f);
    EXPECT_TRUE(SeatFree());
    EXPECT_EQ(ctrl->EprisodeEarnedCoins(), 0);
    for (auto* c : t->coin) EXPECT_EQ(c->localScale.x, 0);
}

struct AmountCase {
    int amount;
    engine::Sprite picture;
    int coinsFlying;  // of six
};

TEST_F(TipCollectTest, PictureAndCoinFlightByAmount) {
    // 250 is the last amount with the small picture and three coins, 251 the first with the big
    // one and all six.
    for (const AmountCase& a : {AmountCase{12, kSmallTip, 3}, AmountCase{250, kSmallTip, 3},
                                AmountCase{251, kBigTip, 6}, AmountCase{1, kSmallTip, 3}}) {
        SCOPED_TRACE(a.amount);
        // GoogleTest calls SetUp and TearDown once around the whole test, so the loop renews the
        // scene itself; coins and earnings of one amount would otherwise carry over to the next.
        TearDown();
        SetUp();
        SetLevel(1, 1, {});
        Build();
        TipScript* t = tips[1];
        ASSERT_EQ(t->coin.size(), 6u);
        t->SetTipImage(a.amount, 1);
        EXPECT_EQ(t->tipImage->sprite, a.picture);
        EXPECT_TRUE(t->isShowing());
        t->CollectTip();
        Step(1.5f);
        for (int k = 0; k < 6; ++k) {
            const bool flew = k < a.coinsFlying;
            const float off = engine::Vec3::Distance(t->coin[k]->position(), coinCounter->position());
            EXPECT_EQ(off < 0.01f, flew) << "coin " << k;
            EXPECT_EQ(t->coin[k]->localScale.x, 0) << "coin " << k;  // shrunk again, or never grown
        }
        EXPECT_EQ(ctrl->EprisodeEarnedCoins(), a.amount);
    }
}

TEST_F(TipCollectTest, CoinsLeaveOneAfterAnotherWithGrowingGaps) {
    SetLevel(1, 1, {});
    Build();
    TipScript* t = tips[0];
    t->SetTipImage(300, 0);
    t->CollectTip();
    // coin k starts 0.025 * k * (k + 1) / 2 s after the collection and grows for 0.05 s
    float elapsed = 0;
    // Coin 0 leaves at once and has no time before its start, so the loop begins at 1. The starts
    // fall at 0.025, 0.075, 0.15, 0.25 and 0.375 s; each is sampled 0.012 s before and 0.018 s
    // after, while the coin is still growing.
    for (int k = 1; k < 6; ++k) {
        const float start = 0.025f * k * (k + 1) / 2;
        Step(start - 0.012f - elapsed);
        elapsed = start - 0.012f;
        EXPECT_EQ(t->coin[k]->localScale.x, 0) << "coin " << k << " before its start";
        Step(0.03f);
        elapsed += 0.03f;
        EXPECT_GT(t->coin[k]->localScale.x, 0) << "coin " << k << " after its start";
        const engine::Vec3 from = t->tipImage->node()->position();
        EXPECT_LE(std::fabs(t->coin[k]->position().x - from.x), 2.01f);
    }
}

TEST_F(TipCollectTest, DuringTheTutorialACollectedTipCallsNobody) {
    game::GameManager::Instance()->isInTutorial = true;
    TipScript* t = Leave({Order::coffee}, true, 3);
    ASSERT_NE(t, nullptr);
    const int before = spawner->currentCustmer;
    Step(10);
    // the tutorial customer's own departure called one more; the tip added none
    EXPECT_EQ(spawner->currentCustmer, before + 1);
    EXPECT_EQ(spawner->RemainingCustmers(), 3);
}

TEST_F(TipCollectTest, ATipCollectedTwiceFreesItsSeatOnce) {
    TipScript* t = Leave({Order::coffee});
    ASSERT_NE(t, nullptr);
    t->CollectTip();
    // Capturing starts after the first collection, so the message can only come from the second.
    platform::LogCapture log;
    t->CollectTip();
    EXPECT_TRUE(log.Contains("no tip waiting"));
    Step(2.1f);
    // Counted rather than searched for, since a second release would show up as a duplicate seat
    // number.
    EXPECT_EQ(std::count(spawner->AvalableSeatNo.begin(), spawner->AvalableSeatNo.end(), seat), 1);
    EXPECT_EQ(ctrl->EprisodeEarnedCoins(), 10);
}

}  // namespace
}  // namespace svc_test
