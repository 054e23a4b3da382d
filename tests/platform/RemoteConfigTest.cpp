/*
 * Checks remote settings that are layered over defaults, with remote_config.json in the storage
 * directory as the source of a fetch. FetchAsync reports through a callback that runs when the
 * main-thread queue is drained. A successful fetch only sets the values aside; ActivateFetched
 * puts them in force and tells whether there was anything new. Getters read the active value, then
 * the default, then a built-in zero or empty value, and GetValue names which of these it was.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/RemoteConfig.h"
#include "support/Files.h"
#include "support/StorageFixture.h"

using platform::FetchStatus;
using platform::FetchTask;
using platform::RemoteConfig;
using namespace std::chrono_literals;

namespace {

// Both RemoteConfig and the main-thread queue are static, so they are cleared on each side of a
// test. Otherwise a callback left in the queue could run in the next test and touch locals that
// are gone.
class RemoteConfigTest : public ::testing::Test {
protected:
    RemoteConfigTest() {
        RemoteConfig::Reset();
        platform::MainThread::Clear();
        RemoteConfig::SetDefaults({{"PriceDoubleCoinsBoost", int64_t(25)},
                                   {"PriceNoBurnBoost", int64_t(25)},
                                   {"Ratio", 0.75},
                                   {"Greeting", std::string("hello")},
                                   {"Enabled", true}});
    }
    ~RemoteConfigTest() override {
        RemoteConfig::Reset();
        platform::MainThread::Clear();
    }

    // Fetches and drains the main-thread queue until the callback ran.
    FetchTask Fetch(std::chrono::seconds cache = 0s) {
        // The callback writes to these locals by reference, so this method must stay until it has
        // run. An empty result marks that it has not.
        std::optional<FetchTask> result;
        std::thread::id ranOn;
        RemoteConfig::FetchAsync(cache, [&](const FetchTask& t) {
            result = t;
            ranOn = std::this_thread::get_id();
        });
        // The wait is bounded: 1000 rounds of 5 ms give up after about five seconds, so a lost
        // callback fails the test instead of hanging it.
        for (int i = 0; i < 1000 && !result; ++i) {
            platform::MainThread::Drain();
            if (!result) std::this_thread::sleep_for(5ms);
        }
        EXPECT_TRUE(result) << "the fetch never completed";
        EXPECT_EQ(ranOn, std::this_thread::get_id()) << "completion runs on the draining thread";
        return result.value_or(FetchTask{});
    }
    void Overrides(const std::string& text) { testutil::WriteFile(fx.dir / "remote_config.json", text); }

    testutil::StorageFixture fx;
};

TEST_F(RemoteConfigTest, BeforeAnyFetchTheDefaultsAreRead) {
    EXPECT_EQ(RemoteConfig::GetInt("PriceDoubleCoinsBoost"), 25);
    // A default given as an integer can also be read as text.
    EXPECT_EQ(RemoteConfig::GetString("PriceNoBurnBoost"), "25");
    EXPECT_EQ(RemoteConfig::GetFloat("Ratio"), 0.75);
    EXPECT_EQ(RemoteConfig::GetString("Greeting"), "hello");
    EXPECT_TRUE(RemoteConfig::GetBool("Enabled"));
    EXPECT_EQ(RemoteConfig::GetValue("PriceNoBurnBoost").source, platform::ValueSource::Default);
    EXPECT_EQ(RemoteConfig::GetInt("Unknown"), 0);
    EXPECT_EQ(RemoteConfig::GetString("Unknown"), "");
    // Static as the source lets a caller tell an unknown key from one whose value really is 0 or
    // empty.
    EXPECT_EQ(RemoteConfig::GetValue("Unknown").source, platform::ValueSource::Static);
    EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, FetchStatus::NoFetchYet);
}

TEST_F(RemoteConfigTest, FetchedValuesTakeEffectWhenActivated) {
    Overrides(R"({"PriceNoBurnBoost": 40, "Greeting": "hi", "Enabled": false, "Ratio": 1.5})");
    FetchTask t = Fetch();
    EXPECT_TRUE(t.isCompleted);
    EXPECT_FALSE(t.isFaulted);
    EXPECT_FALSE(t.isCanceled);
    EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, FetchStatus::Success);
    // Status and time change as soon as the fetch is done, before the values are activated.
    EXPECT_GT(RemoteConfig::Info().fetchTimeMs, 0);
    EXPECT_EQ(RemoteConfig::GetInt("PriceNoBurnBoost"), 25) << "not yet activated";
    EXPECT_TRUE(RemoteConfig::ActivateFetched());
    EXPECT_FALSE(RemoteConfig::ActivateFetched()) << "nothing new the second time";
    EXPECT_EQ(RemoteConfig::GetInt("PriceNoBurnBoost"), 40);
    EXPECT_EQ(RemoteConfig::GetValue("PriceNoBurnBoost").source, platform::ValueSource::Remote);
    EXPECT_EQ(RemoteConfig::GetString("Greeting"), "hi");
    EXPECT_FALSE(RemoteConfig::GetBool("Enabled"));
    EXPECT_EQ(RemoteConfig::GetFloat("Ratio"), 1.5);
    EXPECT_EQ(RemoteConfig::GetInt("PriceDoubleCoinsBoost"), 25) << "not overridden";
}

TEST_F(RemoteConfigTest, NoOverridesFileIsASuccessfulFetchOfTheDefaults) {
    EXPECT_FALSE(Fetch().isFaulted);
    RemoteConfig::ActivateFetched();
    EXPECT_EQ(RemoteConfig::GetInt("PriceDoubleCoinsBoost"), 25);
}

TEST_F(RemoteConfigTest, ABadOverridesFileFailsTheFetchAndKeepsTheValuesInForce) {
    // A good value of 30 is put in force first. If a failed fetch cleared the values, the reads
    // below would give the default of 25 and show it.
    Overrides(R"({"PriceNoBurnBoost": 30})");
    Fetch();
    RemoteConfig::ActivateFetched();
    for (std::string bad : {"{", "[1]", "\"x\"", ""}) {
        Overrides(bad);
        platform::Log::SetEchoToStderr(false);
        platform::LogCapture log;
        FetchTask t = Fetch();
        platform::Log::SetEchoToStderr(true);
        EXPECT_TRUE(t.isFaulted) << bad;
        // A faulted task is completed as well, so isCompleted alone does not mean success.
        EXPECT_TRUE(t.isCompleted) << bad;
        EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, FetchStatus::Failure) << bad;
        EXPECT_EQ(RemoteConfig::Info().lastFetchFailureReason, platform::FetchFailureReason::Error) << bad;
        EXPECT_TRUE(log.Contains("remote_config.json")) << bad;
        EXPECT_FALSE(RemoteConfig::ActivateFetched()) << bad;
        EXPECT_EQ(RemoteConfig::GetInt("PriceNoBurnBoost"), 30) << bad;
    }
}

TEST_F(RemoteConfigTest, AValueOfTheWrongKindFallsBackToTheDefaultNotToZero) {
    // Wrong kinds are handled per key: "free" cannot be an integer, so the default of 25 is used,
    // while 30.0 has no fraction and is accepted as 30. An object such as Nested is not taken over
    // at all, and its key stays unknown.
    Overrides(R"({"PriceNoBurnBoost": "free", "PriceDoubleCoinsBoost": 30.0, "Ratio": "x", "Enabled": "maybe",
                 "Nested": {"a": 1}})");
    platform::Log::SetEchoToStderr(false);
    platform::LogCapture log;
    Fetch();
    RemoteConfig::ActivateFetched();
    EXPECT_EQ(RemoteConfig::GetInt("PriceNoBurnBoost"), 25);
    EXPECT_TRUE(log.Contains("PriceNoBurnBoost"));
    EXPECT_EQ(RemoteConfig::GetInt("PriceDoubleCoinsBoost"), 30) << "30.0 is a whole number";
    EXPECT_EQ(RemoteConfig::GetFloat("Ratio"), 0.75);
    EXPECT_TRUE(RemoteConfig::GetBool("Enabled"));
    EXPECT_EQ(RemoteConfig::GetValue("Nested").source, platform::ValueSource::Static);
    platform::Log::SetEchoToStderr(true);
}

TEST_F(RemoteConfigTest, BooleanWords) {
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {{"true", true},   {"TRUE", true}, {"1", true},   {"yes", true}, {"on", true},
                 {"false", false}, {"0", false},   {"no", false}, {"Off", false}};
    for (auto& c : cases) {
        // No fetch is needed, as defaults given as text pass through the same word matching.
        // "TRUE" and "Off" show that case is ignored.
        RemoteConfig::SetDefaults({{"b", std::string(c.text)}});
        EXPECT_EQ(RemoteConfig::GetBool("b"), c.expected) << c.text;
    }
}

TEST_F(RemoteConfigTest, AFreshFetchIsNotRepeatedWithinTheCacheTime) {
    Overrides(R"({"PriceNoBurnBoost": 30})");
    Fetch(5h);
    RemoteConfig::ActivateFetched();
    // The file now says 35, but the first fetch is younger than five hours, so the second succeeds
    // without reading it and 30 stays in force. A cache time of 0s then forces a real read.
    Overrides(R"({"PriceNoBurnBoost": 35})");
    EXPECT_FALSE(Fetch(5h).isFaulted);
    EXPECT_FALSE(RemoteConfig::ActivateFetched()) << "served from the cache";
    EXPECT_EQ(RemoteConfig::GetInt("PriceNoBurnBoost"), 30);
    Fetch(0s);
    EXPECT_TRUE(RemoteConfig::ActivateFetched());
    EXPECT_EQ(RemoteConfig::GetInt("PriceNoBurnBoost"), 35);
}

TEST_F(RemoteConfigTest, EveryCallerOfFetchIsAnswered) {
    int calls = 0;
    // All five requests are made before the queue is drained, so later ones may arrive while the
    // first is still under way. None may be dropped or merged into one answer. A plain int is
    // enough for counting, because the callbacks run inside Drain on this thread.
    for (int i = 0; i < 5; ++i) RemoteConfig::FetchAsync(0s, [&](const FetchTask&) { ++calls; });
    for (int i = 0; i < 1000 && calls < 5; ++i) {
        platform::MainThread::Drain();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(calls, 5);
}

}  // namespace
