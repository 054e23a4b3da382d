// Supplies that come back on the wall clock, and the map level numbers.
#include <gtest/gtest.h>

#include <optional>

#include "data/GameConstants.h"
#include "data/GameDataManager.h"
#include "engine/Scene.h"
#include "map/GrouceryHandler.h"
#include "map/MapLevel.h"
#include "map/MapSelectionScript.h"
#include "platform/PlayerPrefs.h"
#include "platform/WallClock.h"
#include "support/GameDataKit.h"
#include "support/HeadlessTest.h"
#include "support/Stepping.h"

namespace map_test {
namespace {

// Wall-clock milliseconds. The tests pin the clock to this value, so stored grant times can be
// compared exactly.
constexpr int64_t kNow = 63'800'000'000'000;
constexpr int64_t kMinute = 60'000;

// Level numbers count from 1 over restaurants of 60 levels, while Index counts from 0. So 61 is
// level 1 of restaurant 2, and Index(2, 5) is 60 + 5 - 1 = 64. Rows 60 and 61 sit on either side
// of the restaurant boundary.
TEST(MapLevelTest, NumbersAndTheWayBack) {
    struct Case {
        int n, restaurant, level;
    } cases[] = {{1, 1, 1}, {60, 1, 60}, {61, 2, 1}, {120, 2, 60}, {300, 5, 60}};
    for (const Case& c : cases) {
        const game::MapLevel m = game::MapLevel::FromNumber(c.n);
        EXPECT_EQ(m.restaurant, c.restaurant) << c.n;
        EXPECT_EQ(m.level, c.level) << c.n;
        EXPECT_EQ(game::MapLevel::Index(m.restaurant, m.level), c.n - 1) << c.n;
    }
    EXPECT_EQ(game::MapLevel::Index(2, 5), 64) << "the restart of 2-5 selects button 64";
}

// The cast drops 90.7 to 90 whole seconds, shown as 01:30. Missions 0 and 6 must give an empty
// string and not a null pointer, which EXPECT_STREQ tells apart.
TEST(PopupTextTest, ClockOffersAndMissions) {
    EXPECT_EQ(game::MapSelectionScript::Clock(static_cast<int>(90.7f)), "01:30");
    EXPECT_EQ(game::MapSelectionScript::SuppliesFor(18), 100);
    EXPECT_EQ(game::MapSelectionScript::SuppliesFor(3), 10);
    EXPECT_EQ(game::MapSelectionScript::SuppliesFor(4), 0) << "a price not offered buys nothing";
    EXPECT_STREQ(game::MapSelectionScript::ExtraMissionText(2), " STAY ALERT NO ITEM BURN");
    EXPECT_STREQ(game::MapSelectionScript::ExtraMissionText(0), "");
    EXPECT_STREQ(game::MapSelectionScript::ExtraMissionText(6), "");
}

class Supplies : public testutil::HeadlessTest {
protected:
    // The fixed clock is static state and would carry over into later tests without this reset.
    void TearDown() override {
        platform::WallClock::Reset();
        HeadlessTest::TearDown();
    }
    // An app start with `supplies` and the last grant `agoMs` before now (no key without one).
    void Start(int supplies, std::optional<int64_t> agoMs) {
        platform::WallClock::SetFixed(kNow);
        if (agoMs)
            platform::PlayerPrefs::SetString(game::GameConstants::lastMiliSec, std::to_string(kNow - *agoMs));
        game::GameData data = testutil::EmptyGameData();
        data.playerData.stats.currentSupplies = supplies;
        // The callback stays registered after Start returns, so it holds its own copy of data;
        // handler is static and needs no capture.
        engine::SceneManager::Register("Boot", [data](engine::Scene& s) {
            s.root()->CreateChild("GameDataManager")->AddComponent<game::GameDataManager>()->data = data;
            handler = s.root()->CreateChild("GrouceryHandler")->AddComponent<game::GrouceryHandler>();
        });
        engine::SceneManager::LoadScene("Boot");
        // Saved before the first frame, so that Saved() can read the starting amount even when the
        // catch-up grants nothing.
        game::GameDataManager::Instance()->SaveJson();
        testutil::StepFrames(1, 0.1f);
    }
    static int Saved() { return testutil::SavedGameData().playerData.stats.currentSupplies; }
    static int64_t Stored() { return game::GrouceryHandler::LastMiliSec(); }
    static inline game::GrouceryHandler* handler = nullptr;
};

// One supply comes back per full 2 minutes, up to 100. An hour gives 30, so 50 becomes 80. In 4
// min 59 s there are two full intervals, so 10 becomes 12, and the other 59 s are lost because the
// stored time moves to now. A stored time in the future grants nothing and is replaced by now.
TEST_F(Supplies, CatchUpAtStart) {
    struct Case {
        const char* name;
        int supplies;
        std::optional<int64_t> ago;
        int after;
        bool running;
        int64_t stored;  // expected "LastMiliSec"
    } cases[] = {
        {"99, 5 min ago", 99, 5 * kMinute, 100, false, kNow},
        {"50, 1 h ago", 50, 60 * kMinute, 80, true, kNow},
        {"20, 4 days ago", 20, 4 * 24 * 60 * kMinute, 100, false, kNow - 4 * 24 * 60 * kMinute},
        {"4 min 59 s drops the broken interval", 10, 5 * kMinute - 1000, 12, true, kNow},
        {"clock moved back: counts from now", 40, -10 * kMinute, 40, true, kNow},
        {"no key fills up", 30, std::nullopt, 100, false, 0},
        {"above the cap from a purchase", 120, 5 * kMinute, 120, false, kNow - 5 * kMinute},
    };
    for (const Case& c : cases) {
        // gtest has already called SetUp and will call TearDown after the body, so this order
        // keeps the calls paired and gives each row a fresh state.
        TearDown();
        SetUp();
        Start(c.supplies, c.ago);
        EXPECT_EQ(Saved(), c.after) << c.name;
        EXPECT_EQ(handler->running(), c.running) << c.name;
        EXPECT_EQ(Stored(), c.stored) << c.name;
    }
}

TEST_F(Supplies, ALevelStartRegeneratesFromNowAndAStartWhileRunningKeepsTheTime) {
    Start(100, 0);
    ASSERT_FALSE(handler->running());
    auto* store = game::GameDataManager::Instance();
    store->data.playerData.stats.currentSupplies = 85;  // 95 before the start's cost
    store->SaveJson();
    platform::WallClock::SetFixed(kNow + kMinute);
    handler->UseGroucery();
    EXPECT_TRUE(handler->running());
    EXPECT_EQ(Stored(), kNow + kMinute);
    platform::WallClock::SetFixed(kNow + 2 * kMinute);
    handler->UseGroucery();
    EXPECT_EQ(Stored(), kNow + kMinute) << "a start while regenerating leaves the time alone";
    // The wall clock is now 2 minutes past the stored time, yet the grant waits for stepped
    // frames: 119.5 s still gives 85, 120.5 s gives 86.
    platform::WallClock::SetFixed(kNow + 3 * kMinute);
    testutil::StepSeconds(119.5f, 0.5f);
    EXPECT_EQ(Saved(), 85) << "the first grant comes 120 s after the start";
    testutil::StepSeconds(1.0f, 0.5f);
    EXPECT_EQ(Saved(), 86);
}

// The display counts from 120 down to 0, which makes 121 values of one second each. It shows 01:59
// after 1 s, 00:00 after 120 s, and is back at 02:00 after 121 s.
TEST_F(Supplies, TheCountdownTakes121SecondsACycle) {
    Start(50, 0);
    EXPECT_EQ(handler->time, "");
    testutil::StepSeconds(1.0f, 0.5f);
    EXPECT_EQ(handler->time, "01:59");
    testutil::StepSeconds(119.0f, 0.5f);
    EXPECT_EQ(handler->time, "00:00");
    testutil::StepSeconds(1.0f, 0.5f);
    EXPECT_EQ(handler->time, "02:00");
}

}  // namespace
}  // namespace map_test
