// Remote values: the built-in booster prices, the overrides a fetch brings, and the log lines.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/RemoteConfig.h"
#include "platform/Storage.h"
#include "platform/WallClock.h"
#include "services/RemoteValues.h"
#include "support/HeadlessTest.h"

namespace services_test {
namespace {

using game::RemoteValues;

// The first test compares this list with r.defaults index by index, so the order here has to be
// the order in which the defaults are registered. The spelling of each key is part of the lookup,
// odd ones included.
const char* const kPriceKeys[] = {"PriceDoubleCoinsBoost", "PriceInstantCookBoost",
                                  "PriceInstantDeliverBoost", "PriceNoBurnBoost",
                                  "PriceNoCustmerAngeryBoost"};

class Remote : public testutil::HeadlessTest {
protected:
    Remote()
        : HeadlessTest({.tag = "remote",
                        .backend = false,
                        .runState = false,
                        .remoteConfig = true,
                        .mainThread = true}) {}
    // Runs the main-thread queue until the fetch has reported back.
    void WaitForFetch() {
        // At most 400 passes with a 5 ms sleep between them, so a fetch that never answers costs
        // about two seconds and then fails instead of hanging the run.
        for (int i = 0; i < 400; ++i) {
            platform::MainThread::Drain();
            // All three conditions are needed. The queue must be empty as well, so that no
            // callback is still waiting, and the space after "Fetch" keeps the "Fetching data..."
            // line from matching, which would end the wait too soon.
            if (platform::RemoteConfig::Info().lastFetchStatus != platform::FetchStatus::Pending &&
                platform::MainThread::PendingCount() == 0 && log.Contains("RemoteConfig::Fetch "))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // FAIL returns from this helper only; the calling test carries on with its next line.
        FAIL() << "the fetch never reported back";
    }
    // Called before Initialize, so that the file is in place by the time the fetch looks for it.
    void WriteOverrides(const std::string& json) {
        ASSERT_TRUE(platform::Storage::Write(platform::RemoteConfig::kOverridesFileName, json));
    }
    // Counts log lines, not occurrences: a line that holds the text twice still adds one.
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : log.lines()) n += l.find(line) != std::string::npos;
        return n;
    }

    platform::LogCapture log;
};

TEST_F(Remote, EveryBoosterPriceIsTwentyFiveBeforeAnyFetch) {
    RemoteValues& r = RemoteValues::Instance();
    r.Initialize();
    for (const char* key : kPriceKeys) EXPECT_EQ(r.GetRemoteValue(key).LongValue(), 25) << key;
    // Fatal on purpose, because the loop below indexes five entries.
    ASSERT_EQ(r.defaults.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(r.defaults[i].first, kPriceKeys[i]);
    EXPECT_TRUE(log.Contains("RemoteConfig::Getting Remote Value for Key: PriceNoBurnBoost Value:25"));
    // The fetch that Initialize started is let finish, so that none is still pending when the
    // fixture is torn down.
    WaitForFetch();
}

TEST_F(Remote, AFetchedValueReplacesTheDefault) {
    // One usable number, one text that is no number, and three prices left out, to tell replaced,
    // rejected and untouched values apart.
    WriteOverrides(R"({"PriceNoBurnBoost":40,"PriceDoubleCoinsBoost":"oops"})");
    RemoteValues& r = RemoteValues::Instance();
    r.Initialize();
    WaitForFetch();
    EXPECT_TRUE(log.Contains("RemoteConfig::Fetching data..."));
    EXPECT_TRUE(log.Contains("RemoteConfig::Fetch completed successfully!"));
    EXPECT_TRUE(log.Contains("RemoteConfig::Remote data loaded and ready (last fetch time "));
    EXPECT_EQ(r.GetRemoteValue("PriceNoBurnBoost").LongValue(), 40);
    // A price that is not a number keeps the default.
    const game::RemoteValue bad = r.GetRemoteValue("PriceDoubleCoinsBoost");
    // The fetched text is kept as it came; only the conversion to a number falls back to 25.
    EXPECT_EQ(bad.text, "oops");
    EXPECT_EQ(bad.LongValue(), 25);
    EXPECT_EQ(r.GetRemoteValue("PriceInstantCookBoost").LongValue(), 25);
}

TEST_F(Remote, InitializeTwiceRegistersAndFetchesOnce) {
    RemoteValues& r = RemoteValues::Instance();
    r.Initialize();
    r.Initialize();
    WaitForFetch();
    EXPECT_TRUE(r.is_initialized);
    EXPECT_EQ(r.defaults.size(), 5u);
    // The second Initialize neither doubles the five defaults nor logs another start of a fetch.
    EXPECT_EQ(Count("RemoteConfig::Fetching data..."), 1);
}

TEST_F(Remote, ThrottledFetchTimeIsReadable) {
    // A stamp of a known local date reads back as that date.
    RemoteValues::Log("x");
    EXPECT_TRUE(log.Contains("RemoteConfig::x"));
    EXPECT_EQ(RemoteValues::StampText(platform::WallClock::FromLocalDate(2024, 2, 29, 13, 5, 9)),
              "2024-02-29 13:05:09");
    // The time arguments are left out here and read as midnight; year 1 checks that the year is
    // padded to four digits.
    EXPECT_EQ(RemoteValues::StampText(platform::WallClock::FromLocalDate(1, 1, 1)), "0001-01-01 00:00:00");
    EXPECT_EQ(RemoteValues::StampText(platform::WallClock::FromLocalDate(1999, 12, 31, 23, 59, 59)),
              "1999-12-31 23:59:59");
}

}  // namespace
}  // namespace services_test
