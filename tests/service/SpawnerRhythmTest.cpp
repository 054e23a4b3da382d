/*
 * Checks when customers arrive, how many fit inside and how seats and pool objects return. The
 * tests step simulated time to just before and just after an expected moment, which pins a delay
 * to a narrow window. Time counts from Play, where the spawner starts. Where a whole level has to
 * run off, MostInsideAtOnce serves and collects in each frame, because outside the tutorial a
 * collected tip is what calls the next customer after the opening arrivals.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/GameManager.h"
#include "engine/Random.h"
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

std::vector<game::Custmer> Visits(int n) {
    std::vector<game::Custmer> out;
    for (int i = 0; i < n; ++i) out.push_back(Visit({Order::coffee}));
    return out;
}

class SpawnerRhythmTest : public CustmerScene {
protected:
    // Serves every customer whose order is up and taps every tip as soon as it shows.
    void ServeAndCollectEverything() {
        for (auto* c : Visible())
            if (c->isOrderPlaced && !c->isOrderComplete && !c->orders.empty()) ServeAll(c);
        for (auto* t : tips)
            if (t->isShowing()) t->CollectTip();
    }
    // The predicate does the work and returns false, so StepUntil runs through all of `seconds`
    // and its -1 is ignored. Counting comes after serving, so a customer served in this frame no
    // longer counts as inside.
    int MostInsideAtOnce(float seconds) {
        int most = 0;
        StepUntil(
            [&] {
                ServeAndCollectEverything();
                int inside = 0;
                for (auto* c : Visible())
                    if (!c->isOrderComplete) ++inside;
                most = std::max(most, inside);
                return false;
            },
            seconds);
        return most;
    }
};

TEST_F(SpawnerRhythmTest, OneCustomerComesAfterASecondAndItsDepartureEndsTheLevel) {
    SetLevel(1, 1, Visits(1));
    Build();
    EXPECT_EQ(countText->text, "1");
    for (auto* c : pool) EXPECT_FALSE(c->node()->activeSelf());
    Play();
    // The checks fall 0.95 s and 1.05 s after Play, on either side of the arrival at 1 s.
    Step(0.95f);
    EXPECT_EQ(spawner->currentCustmer, 0);
    Step(0.1f);
    EXPECT_EQ(spawner->currentCustmer, 1);
    ASSERT_EQ(Visible().size(), 1u);
    CustmersScript* c = Visible().front();
    ASSERT_GE(StepUntil([&] { return c->isOrderPlaced; }), 0);
    ServeAll(c);
    EXPECT_EQ(ctrl->EndSequenceStarts(), 0);
    Step(1.05f);
    EXPECT_EQ(countText->text, "0");
    EXPECT_EQ(ctrl->EndSequenceStarts(), 1);
    EXPECT_TRUE(ctrl->LastEndRequest().allCustmersServed);
}

// The remaining count is 0 from the start, as it is after the last customer, so the end must
// depend on a departure and not on the count alone.
TEST_F(SpawnerRhythmTest, NoRecordsNobodyComesAndTheLevelIsNotEnded) {
    SetLevel(1, 1, {});
    Build();
    EXPECT_EQ(countText->text, "0");
    Play();
    Step(20);
    EXPECT_TRUE(Visible().empty());
    EXPECT_EQ(ctrl->EndSequenceStarts(), 0);
}

TEST_F(SpawnerRhythmTest, ThreeComeAtOneThreeAndSixThenOnePerCollectedTip) {
    SetLevel(1, 1, Visits(5));
    Build();
    Play();
    // Each pair is a time to step and the total expected after it. The sums are 0.95, 1.05, 2.95,
    // 3.05, 5.95 and 6.05 s, around arrivals at 1, 3 and 6 s.
    const std::pair<float, int> arrivals[] = {{0.95f, 0}, {0.1f, 1}, {1.9f, 1},
                                              {0.1f, 2},  {2.9f, 2}, {0.1f, 3}};
    for (auto [seconds, count] : arrivals) {
        Step(seconds);
        EXPECT_EQ(spawner->currentCustmer, count);
    }
    CustmersScript* first = nullptr;
    for (auto* c : Visible())
        if (c->isOrderPlaced) first = c;
    ASSERT_NE(first, nullptr);
    ServeAll(first);
    game::TipScript* tip = tips[first->currentSeatNo];
    ASSERT_GE(StepUntil([&] { return tip->isShowing(); }), 0);
    tip->CollectTip();
    // The checks 3.45 s and 3.55 s after the tap enclose the 3.5 s delay of the next arrival.
    Step(3.45f);
    EXPECT_EQ(spawner->currentCustmer, 3);
    Step(0.1f);
    EXPECT_EQ(spawner->currentCustmer, 4);

    // Everyone else served: the fifth comes, a sixth never does although timers keep running out.
    MostInsideAtOnce(40);
    EXPECT_EQ(spawner->currentCustmer, 5);
    EXPECT_EQ(spawner->RemainingCustmers(), 0);
    EXPECT_EQ(countText->text, "0");
}

TEST_F(SpawnerRhythmTest, OnlyTheFirstCustomerHurries) {
    SetLevel(1, 1, Visits(3), 3);
    Build();
    Play();
    Step(6.1f);
    ASSERT_EQ(Visible().size(), 3u);
    int hurried = 0;
    for (auto* c : Visible()) hurried += c->isHurryCustomer ? 1 : 0;
    EXPECT_EQ(hurried, 1);
    EXPECT_EQ(spawner->HurryCustomerCount, 2);
}

TEST_F(SpawnerRhythmTest, WithTwoSeatsTheThirdArrivalIsLostAndTwoComeAtATime) {
    SetLevel(1, 1, Visits(5));
    Build({.seats = 2, .pool = 4});
    Play();
    platform::LogCapture log;
    // Nobody is served, so the arrival at 6 s finds both seats taken. It uses up no record: all
    // five customers still come later.
    Step(6.1f);
    EXPECT_EQ(spawner->currentCustmer, 2);
    EXPECT_TRUE(log.Contains("no free seat"));
    EXPECT_EQ(MostInsideAtOnce(60), 2);
    EXPECT_EQ(spawner->currentCustmer, 5);  // each collected tip still brings the next one
    EXPECT_EQ(spawner->RemainingCustmers(), 0);
}

TEST_F(SpawnerRhythmTest, PendingArrivalsDoNothingOnceTheLevelIsOver) {
    SetLevel(1, 1, Visits(5));
    Build();
    Play();
    Step(0.5f);
    // Set before the first arrival at 1 s; the 10 s that follow cover the arrivals due at 1, 3 and
    // 6 s.
    game::GameManager::Instance()->isGameComplete = true;
    Step(10);
    EXPECT_EQ(spawner->currentCustmer, 0);
    EXPECT_TRUE(Visible().empty());
}

TEST_F(SpawnerRhythmTest, DuringTheTutorialOneCustomerComesAtATime) {
    game::GameManager::Instance()->isInTutorial = true;
    SetLevel(1, 1, Visits(4));
    Build();
    Play();
    Step(10);
    ASSERT_EQ(spawner->currentCustmer, 1);
    CustmersScript* c = Visible().front();
    ServeAll(c);
    // Checks at 4.45 s and 4.65 s after serving enclose about 1 s until it leaves plus 3.5 s.
    Step(1.05f);  // it leaves: the next one comes 3.5 s later; its tip calls nobody
    Step(3.4f);
    EXPECT_EQ(spawner->currentCustmer, 1);
    Step(0.2f);
    EXPECT_EQ(spawner->currentCustmer, 2);
    Step(20);
    EXPECT_EQ(spawner->currentCustmer, 2);
}

TEST_F(SpawnerRhythmTest, SeatsAndPoolObjectsComeBackInTheOrderTheirDelaysEnd) {
    SetLevel(1, 1, Visits(6));
    Build({.seats = 3, .pool = 3});
    Play();
    Step(6.1f);
    ASSERT_TRUE(spawner->AvalableSeatNo.empty());
    ASSERT_TRUE(spawner->AvalableCustmers.empty());
    ASSERT_GE(StepUntil([&] {
                  for (auto* c : Visible())
                      if (!c->isOrderPlaced) return false;
                  return true;
              }),
              0);
    CustmersScript* a = SeatedOn(0);
    CustmersScript* b = SeatedOn(2);
    ASSERT_TRUE(a && b);
    // Counted from here, a leaves at about 1 s and b at 1.5 s, and the tips are tapped at 1.5 s
    // for seat 2 and 1.8 s for seat 0. Seats return about 2 s after the tap, at 3.5 s and 3.8 s,
    // which the checks at 3.6 s and 3.9 s tell apart.
    ServeAll(a);
    Step(0.5f);
    ServeAll(b);
    Step(1.0f);  // both left, a first
    tips[2]->CollectTip();
    Step(0.3f);
    tips[0]->CollectTip();
    Step(1.8f);
    EXPECT_EQ(spawner->AvalableSeatNo, std::vector<int>{2});
    Step(0.3f);
    EXPECT_EQ(spawner->AvalableSeatNo, (std::vector<int>{2, 0}));
    Step(4);  // the pool objects are back 5 s after they started to leave
    // The arrivals called by the taps are due at 5.0 s and 5.3 s, before a's object returns at
    // about 6 s, so neither takes an object or a seat from the lists.
    EXPECT_EQ(spawner->AvalableCustmers, (std::vector<int>{a->custmerID, b->custmerID}));
}

struct PoolCase {
    int pool;
    bool lost;
};

// Tips tapped at once bring the next customer 3.5 s after its predecessor left, while its pool
// object is only free 5 s after; a pool twice the seats covers it. A lost arrival costs a place in
// the restaurant, not a customer: the next collected tip calls the next record all the same.
TEST_F(SpawnerRhythmTest, APoolOfTwiceTheSeatsLosesNoArrivalWhenTipsAreTappedAtOnce) {
    for (const PoolCase p : {PoolCase{3, true}, PoolCase{6, false}}) {
        for (int seed = 1; seed <= (p.lost ? 1 : 12); ++seed) {
            SCOPED_TRACE("pool " + std::to_string(p.pool) + " seed " + std::to_string(seed));
            // Gives each pass a fresh fixture inside one test. The seed has to come after SetUp,
            // which sets its own.
            TearDown();
            SetUp();
            engine::Random::Seed(seed);
            SetLevel(1, 1, Visits(12));
            // Opened before Build, which is where the warning about the pool size is expected.
            platform::LogCapture log;
            Build({.seats = 3, .pool = p.pool});
            EXPECT_EQ(log.Contains("arrivals will be lost"), p.lost);
            Play();
            MostInsideAtOnce(120);
            EXPECT_EQ(log.Contains("no free pooled customer"), p.lost);
            EXPECT_EQ(spawner->currentCustmer, 12);
        }
    }
}

TEST_F(SpawnerRhythmTest, CustomersSitOnDifferentSeatsUnderTheirPosition) {
    SetLevel(1, 1, Visits(3));
    Build();
    Play();
    Step(6.1f);
    std::vector<int> seatsTaken;
    for (auto* c : Visible()) {
        seatsTaken.push_back(c->currentSeatNo);
        EXPECT_EQ(c->node()->parent(), spawner->seats[c->currentSeatNo]->Find("CustmerPosition"));
        EXPECT_EQ(c, pool[c->custmerID]);
    }
    std::sort(seatsTaken.begin(), seatsTaken.end());
    EXPECT_EQ(seatsTaken, (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace svc_test
