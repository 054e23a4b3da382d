// A coin's flight to its counter: grow, fly to where the counter is by then, shrink away; a coin or
// counter destroyed on the way ends it quietly.
#include <gtest/gtest.h>

#include <string>

#include "context/CoinFlight.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/HeadlessTest.h"
#include "support/SceneKit.h"
#include "support/Stepping.h"

namespace {

class CoinFlightTest : public testutil::HeadlessTest {
protected:
    CoinFlightTest() : HeadlessTest({.storage = false, .runState = false, .quietLog = true}) {}
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::Node* root = testutil::LoadScene("Coins", [](engine::Scene&) {});
        coin = root->CreateChild("coin");
        counter = root->CreateChild("counter");
        counter->localPosition = {400, 300, 0};
    }
    static void Run(float seconds) { testutil::StepFrames(static_cast<int>(seconds * 100), 0.01f); }

    engine::Node* coin = nullptr;
    engine::Node* counter = nullptr;
};

TEST_F(CoinFlightTest, EndsOnTheCounterWhereverItHasMoved) {
    game::CoinFlight::Fly(coin, counter);
    Run(game::CoinFlight::kGrowSeconds / 2);
    EXPECT_GT(coin->localScale.x, 0.3f);
    counter->localPosition = {-200, 100, 0};  // moved before the coin sets off
    Run(1);
    EXPECT_FLOAT_EQ(coin->position().x, -200);
    EXPECT_FLOAT_EQ(coin->position().y, 100);
    EXPECT_FLOAT_EQ(coin->localScale.x, 0);
}

TEST_F(CoinFlightTest, ADestroyedCoinOrCounterEndsTheFlight) {
    for (const std::string gone : {"coin", "counter"}) {
        SCOPED_TRACE(gone);
        TearDown();
        SetUp();
        game::CoinFlight::Fly(coin, counter);
        engine::Destroy(gone == "coin" ? coin : counter);
        Run(1);
        if (gone == "counter") {
            EXPECT_FLOAT_EQ(coin->position().x, 0) << "no counter to fly to: the coin stays";
            EXPECT_FLOAT_EQ(coin->localScale.x, 0);
        }
    }
}

}  // namespace
