// The one rule of the game's timers: real time counts, the wall clock does not, except across a
// restart of the machine, where a stamp found ahead of the clock counts from now.
#include <gtest/gtest.h>

#include <vector>

#include "platform/PlayerPrefs.h"
#include "platform/TimerStamps.h"
#include "platform/WallClock.h"
#include "support/StorageFixture.h"

namespace {

using platform::TimerStamps;
using platform::WallClock;

constexpr int64_t kMin = 60'000;
constexpr int64_t kDay = 24 * 60 * kMin;
constexpr int64_t kYear = 365 * kDay;
constexpr int64_t kStart = 63'800'000'000'000;  // a wall-clock stamp in 2022
constexpr const char* kKey = "Timer";

// A machine with a wall clock the player may set and a real clock they may not.
struct Machine {
    int64_t wall = kStart;
    int64_t real = 1'000'000;
    int boot = 1;
    void Apply() const {
        WallClock::SetFixed(wall);
        const int64_t r = real;
        WallClock::SetReal([r] { return r; }, "boot" + std::to_string(boot));
    }
};

// One step of a case: the player moves the wall clock by `move`, `pass` of real time goes by (the
// wall clock with it), the machine restarts when `reboot`, then the timer is asked.
struct Step {
    int64_t move = 0;
    int64_t pass = 0;
    bool reboot = false;
    int64_t elapsed = 0;  // what the timer must answer
};

struct Case {
    const char* name;
    int64_t stampedAhead;  // the wall clock was this far ahead when the stamp was made
    std::vector<Step> steps;
};

class TimerStampsTest : public ::testing::Test {
protected:
    TimerStampsTest() { platform::PlayerPrefs::Unload(); }
    ~TimerStampsTest() override {
        WallClock::Reset();
        platform::PlayerPrefs::Unload();
    }
    testutil::StorageFixture fx;
};

TEST_F(TimerStampsTest, MovingTheClockGivesNothingAndAClockPutRightLocksNoLongerThanFromNow) {
    const Case cases[] = {
        {"time passes", 0, {{0, 5 * kMin, false, 5 * kMin}}},
        {"clock ten years ahead", 0, {{10 * kYear, kMin, false, kMin}}},
        {"clock ten years back", 0, {{-10 * kYear, 3 * kMin, false, 3 * kMin}}},
        {"back a day and forward again, over and over",
         0,
         {{-kDay, kMin, false, kMin},
          {kDay, kMin, false, 2 * kMin},
          {-kDay, 0, false, 2 * kMin},
          {kDay, kMin, false, 3 * kMin}}},
        {"stamped ten years ahead, put right", 10 * kYear, {{-10 * kYear, 2 * kMin, false, 2 * kMin}}},
        {"closed over a restart of the machine", 0, {{0, 4 * kDay, true, 4 * kDay}}},
        {"stamped ahead, put right over a restart",
         10 * kYear,
         {{-10 * kYear, kMin, true, 0}, {0, 2 * kMin, false, 2 * kMin}}},
        {"clock set back over a restart", 0, {{-kDay, kMin, true, 0}, {kDay, kMin, false, kMin}}},
        {"forward over a restart counts once, then real time",
         0,
         {{kDay, 0, true, kDay}, {-kDay, kMin, false, kDay + kMin}, {kDay, kMin, false, kDay + 2 * kMin}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::PlayerPrefs::DeleteAll();
        Machine m;
        m.wall += c.stampedAhead;
        m.Apply();
        TimerStamps::StampNow(kKey);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            m.wall += s.move + s.pass;
            m.real += s.pass;
            if (s.reboot) {
                m.boot += 1;
                m.real = s.pass;  // the real clock starts again with the machine
            }
            m.Apply();
            EXPECT_EQ(TimerStamps::ElapsedMs(kKey), s.elapsed) << "step " << i + 1;
        }
    }
}

TEST_F(TimerStampsTest, AStampOfAnEarlierBuildOrNoneIsReadOnTheWallClockOnce) {
    Machine m;
    m.Apply();
    platform::PlayerPrefs::SetString(kKey, std::to_string(kStart - 60 * kMin));  // no real time beside it
    EXPECT_EQ(TimerStamps::ElapsedMs(kKey), 60 * kMin);
    m.wall += kDay;
    m.real += kMin;
    m.Apply();
    EXPECT_EQ(TimerStamps::ElapsedMs(kKey), 61 * kMin) << "real time from then on";
    platform::PlayerPrefs::DeleteKey(kKey);
    platform::PlayerPrefs::DeleteKey(std::string(kKey) + "Real");
    EXPECT_GE(TimerStamps::ElapsedMs(kKey), kStart) << "a timer never stamped is long due";
}

}  // namespace
