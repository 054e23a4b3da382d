/*
 * Checks the clock of a waiting customer: how long it waits, when its mood changes and what can
 * hold the clock or outlast it. The starting patience comes from a table by restaurant and level;
 * the seconds left then drive the bar, the sad look and finally the cancelled order. Boosters, the
 * tutorial and the hurry flag bend these rules. Times are mostly chosen a fraction of a second off
 * a whole one, so that each check falls clearly before or after a tick.
 */
#include <gtest/gtest.h>

#include "data/GameManager.h"
#include "level/EprisodeManager.h"
#include "service/CustmerManager.h"
#include "service/CustmerSceneFixture.h"
#include "service/CustmersScript.h"

namespace svc_test {
namespace {

using game::CustmersScript;
using game::Order;

// A restaurant, a level in it and the seconds a customer must wait there.
struct PatienceCase {
    int restorent, level, seconds;
};

// The cases sit on both ends of each level band: 3 to 5, 6 to 10, 11 to 20, 21 to 30, and 31 to
// 60. In these bands restaurant 1 gives more time than the others, for example 70 against 45 at
// level 3; levels 1, 2 and those below 1 give the same in the restaurants tried.
TEST(CustmerPatienceTable, SecondsByRestaurantAndLevel) {
    const PatienceCase cases[] = {
        {1, 1, 80},  {2, 1, 80},  {1, 2, 60},  {4, 2, 60},  {1, 0, 60},  {3, -4, 60}, {1, 3, 70},
        {1, 5, 70},  {2, 3, 45},  {5, 5, 45},  {1, 6, 60},  {1, 10, 60}, {2, 6, 40},  {2, 10, 40},
        {1, 11, 55}, {1, 20, 55}, {2, 11, 37}, {2, 20, 37}, {1, 21, 45}, {1, 30, 45}, {3, 21, 35},
        {3, 30, 35}, {1, 31, 40}, {1, 60, 40}, {5, 31, 30}, {5, 60, 30},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CustmersScript::WaitingTimeFor(c.restorent, c.level), c.seconds)
            << "restaurant " << c.restorent << " level " << c.level;
}

class CustmerPatienceTest : public CustmerScene {
protected:
    // Plays until the first customer has taken its seat; returns it.
    CustmersScript* SeatFirst() {
        // Does not set a level itself: a test that skips SetLevel gets the fixture's own, with one
        // coffee and 80 seconds.
        Build();
        Play();
        CustmersScript* c = nullptr;
        EXPECT_GE(StepUntil([&] {
                      // The customer may take any of the three seats, so each is tried in turn.
                      c = SeatedOn(0) ? SeatedOn(0) : (SeatedOn(1) ? SeatedOn(1) : SeatedOn(2));
                      return c && !c->IsMoving();
                  }),
                  0);
        return c;
    }
};

struct MoodCase {
    int restorent, level, patience, sadFrom;  // sad once the seconds left drop to sadFrom
};

// Sad means strictly less than a fifth left: a fifth of 80 is 16, so it starts at 15; of 37 it is
// 7.4, so at 7; of 40 it is 8, so at 7.
TEST_F(CustmerPatienceTest, SadInTheLastFifthThenAngryWhenPatienceRunsOut) {
    const MoodCase cases[] = {{1, 1, 80, 15}, {2, 12, 37, 7}, {1, 31, 40, 7}};
    for (const auto& m : cases) {
        SCOPED_TRACE("restaurant " + std::to_string(m.restorent) + " level " + std::to_string(m.level));
        TearDown();
        SetUp();
        SetLevel(m.restorent, m.level, {Visit({Order::coffee})});
        CustmersScript* c = SeatFirst();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->waitingTime, m.patience);
        EXPECT_EQ(c->RemainingTime(), m.patience);

        // For 80 seconds this is 64.5, which leaves 16 on the clock, the last second before the
        // sad look; one more second makes it 15.
        Step(m.patience - m.sadFrom - 1 + 0.5f);
        EXPECT_EQ(c->RemainingTime(), m.sadFrom + 1);
        EXPECT_FALSE(c->IsSad());
        EXPECT_NE(Clip(c), "sad_03");
        Step(1);
        EXPECT_EQ(c->RemainingTime(), m.sadFrom);
        EXPECT_TRUE(c->IsSad());
        EXPECT_EQ(Clip(c), "sad_03");
        EXPECT_FLOAT_EQ(c->orderBoxItems.timeBar->fillAmount, static_cast<float>(m.sadFrom) / m.patience);

        Step(m.sadFrom - 1);  // 0.5 s before the patience runs out
        EXPECT_EQ(c->orders, std::vector<std::string>{"coffee"});
        Step(1);
        EXPECT_EQ(c->orders, std::vector<std::string>{"canceled"});
        EXPECT_EQ(Clip(c), "angry_04");
        EXPECT_FALSE(c->orderBoxItems.OrderPanel->activeSelf());
        EXPECT_TRUE(ctrl->isCustmerAngery);
        EXPECT_EQ(spawner->custmersAngry, 1);
        EXPECT_EQ(SavedStats().angryCustmers, 1);
        EXPECT_FALSE(c->isOrderComplete);
        Step(1);
        EXPECT_TRUE(c->isOrderComplete);  // left one second after turning angry
    }
}

TEST_F(CustmerPatienceTest, HurryCustomerStartsWithHalfPatienceAndGetsFullAfterADelivery) {
    SetLevel(1, 1, {Visit({Order::coffee, Order::egg_bread})}, 1);
    CustmersScript* c = SeatFirst();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isHurryCustomer);
    // Half of 80. The bar is still measured against the full patience and so starts at 0.5, and
    // the first delivery gives all 80 seconds.
    EXPECT_EQ(c->RemainingTime(), 40);
    EXPECT_FLOAT_EQ(c->orderBoxItems.timeBar->fillAmount, 0.5f);
    Step(1.5f);
    c->OnOrderComplete("coffee", {});
    EXPECT_EQ(c->RemainingTime(), 80);
}

TEST_F(CustmerPatienceTest, NoAngryBoosterKeepsTheCustomerWaitingWithNegativeExperience) {
    game::GameManager::Instance()->isNoAngeryBoostActive = true;
    CustmersScript* c = SeatFirst();
    ASSERT_NE(c, nullptr);
    Step(80.5f);
    EXPECT_EQ(c->RemainingTime(), 0);
    // Remembered at zero seconds, to show that the bar stands still while the clock runs on below
    // zero.
    const float barAtTheEnd = c->orderBoxItems.timeBar->fillAmount;
    Step(20);
    EXPECT_EQ(c->RemainingTime(), -20);
    EXPECT_EQ(c->orders, std::vector<std::string>{"coffee"});
    EXPECT_FLOAT_EQ(c->orderBoxItems.timeBar->fillAmount, barAtTheEnd);
    c->OnOrderComplete("coffee", {});
    // A quarter of -20: serving this late costs experience, and the saved total goes down with it.
    EXPECT_EQ(c->givenXP, -5);
    Step(1.1f);
    EXPECT_EQ(SavedStats().xP, -5);
}

TEST_F(CustmerPatienceTest, TutorialCustomerNeverLosesPatience) {
    game::GameManager::Instance()->isInTutorial = true;
    CustmersScript* c = SeatFirst();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->IsTutorialCustmer());
    // Two and a half times the patience, yet the clock has not moved.
    Step(200);
    EXPECT_EQ(c->RemainingTime(), 80);
    EXPECT_EQ(c->orders, std::vector<std::string>{"coffee"});
}

TEST_F(CustmerPatienceTest, AttentionEverySevenSecondsThenBackToTheMood) {
    CustmersScript* c = SeatFirst();
    ASSERT_NE(c, nullptr);
    Step(6.9f);
    EXPECT_EQ(Clip(c), "idel_02");
    Step(0.2f);
    EXPECT_EQ(Clip(c), "attention_06");
    Step(2);
    EXPECT_EQ(Clip(c), "idel_02");
    // Brings the total to 65.5 s. The attention of the 63rd second has ended by then, so it does
    // not get in the way.
    Step(65 - 9.1f + 0.5f);  // sad from 15 s left
    ASSERT_TRUE(c->IsSad());
    // Total 70.1 s, just after the tenth multiple of seven; two seconds later there is still
    // patience left, so the look is sad and not angry.
    Step(70 - 65.5f + 0.1f);  // the attention of the 70th second returns to the sad look
    EXPECT_EQ(Clip(c), "attention_06");
    Step(2);
    EXPECT_EQ(Clip(c), "sad_03");
}

}  // namespace
}  // namespace svc_test
