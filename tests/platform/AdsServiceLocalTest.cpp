// The local rewarded-video service: fill and show rules, the order of its events, events that
// arrive only through the main-thread queue, and videos that go away with events still queued.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AdsRule.h"
#include "platform/AdsServiceLocal.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Storage.h"
#include "support/StorageFixture.h"

namespace {

using platform::AdReward;
using platform::AdsRule;
using platform::AdsServiceLocal;
using platform::MainThread;
using platform::RewardedVideo;

// Parsing ignores case and surrounding or repeated spaces, but needs a space before the number and
// nothing after it. "every 1" is folded into Always, so the same behaviour has one representation.
// Each accepted rule must also survive the trip through Text() and back.
TEST(AdsRule, ReadsTheThreeForms) {
    struct Case {
        const char* text;
        bool ok;
        AdsRule::Kind kind;
        int n;
    };
    const Case cases[] = {
        {"always", true, AdsRule::Kind::Always, 1},
        {" Never ", true, AdsRule::Kind::Never, 1},
        {"every 3", true, AdsRule::Kind::EveryNth, 3},
        {"EVERY  2", true, AdsRule::Kind::EveryNth, 2},
        {"every 1", true, AdsRule::Kind::Always, 1},
        {"every 0", false, {}, 0},
        {"every -2", false, {}, 0},
        {"every", false, {}, 0},
        {"every3", false, {}, 0},
        {"every 3x", false, {}, 0},
        {"sometimes", false, {}, 0},
        {"", false, {}, 0},
    };
    for (const Case& c : cases) {
        auto rule = AdsRule::Parse(c.text);
        // A fatal check, because the lines below dereference the optional. Rejected rows stop at
        // the continue, so their kind and n are only placeholders.
        ASSERT_EQ(rule.has_value(), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(rule->kind(), c.kind) << c.text;
        EXPECT_EQ(rule->n(), c.n) << c.text;
        EXPECT_EQ(AdsRule::Parse(rule->Text()), rule) << c.text;
    }
}

// Attempts are numbered from 1, so with n = 3 the hits fall on attempts 3 and 6 and the first two
// always miss.
TEST(AdsRule, EveryNthLetsTheNthThroughAndItsMultiples) {
    const AdsRule every3 = AdsRule::EveryNth(3);
    std::vector<bool> hits;
    for (int attempt = 1; attempt <= 7; ++attempt) hits.push_back(every3.Hits(attempt));
    EXPECT_EQ(hits, (std::vector<bool>{false, false, true, false, false, true, false}));
    EXPECT_TRUE(AdsRule::Always().Hits(1));
    EXPECT_FALSE(AdsRule::Never().Hits(1));
}

// A surface that keeps the video on until the test ends it.
class TestSurface : public platform::AdsVideoSurface {
public:
    // Holds one video at a time: a second request is refused with false and leaves the running
    // video's callback and lastSeconds alone. plays counts refused requests too.
    bool PlayVideo(float seconds, std::function<void(bool)> ended) override {
        ++plays;
        if (ended_) return false;
        lastSeconds = seconds;
        ended_ = std::move(ended);
        return true;
    }
    bool playing() const { return static_cast<bool>(ended_); }
    // Call only while playing() is true, since invoking an empty std::function throws. The
    // callback is moved out and the member cleared before the call, so the surface is already free
    // if the callback asks for another video.
    void End(bool watched) {
        auto e = std::move(ended_);
        ended_ = nullptr;
        e(watched);
    }
    int plays = 0;
    float lastSeconds = 0;

private:
    std::function<void(bool)> ended_;
};

class AdsLocal : public ::testing::Test {
protected:
    // The main-thread queue is static, so events left by one test would run in the next. The
    // destructor body clears it before the members that queued events may refer to are destroyed.
    AdsLocal() { MainThread::Clear(); }
    ~AdsLocal() override { MainThread::Clear(); }

    // A video whose every event is written into `events`.
    std::unique_ptr<RewardedVideo> NewVideo() {
        auto v = ads.CreateRewardedVideo("unit");
        platform::RewardedVideoEvents e;
        e.loaded = [this] { events.push_back("loaded"); };
        e.failedToLoad = [this](const std::string& m) { events.push_back("failedToLoad:" + m); };
        e.opening = [this] { events.push_back("opening"); };
        e.failedToShow = [this](const std::string& m) { events.push_back("failedToShow:" + m); };
        // The amount is cut to a whole number, so the default reward reads "earned:1 Reward" in
        // the expected lists.
        e.earnedReward = [this](const AdReward& r) {
            events.push_back("earned:" + std::to_string(static_cast<int>(r.amount)) + " " + r.type);
        };
        e.closed = [this] { events.push_back("closed"); };
        v->SetEvents(std::move(e));
        return v;
    }
    // Needs an initialised service whose fill rule lets the load through. It empties the shared
    // event list, so the events seen afterwards start with the show; anything recorded earlier for
    // another video is lost as well.
    std::unique_ptr<RewardedVideo> LoadedVideo() {
        auto v = NewVideo();
        v->Load();
        MainThread::Drain();
        events.clear();
        return v;
    }

    // Declared first, so the test storage exists before the service is built and outlives it.
    testutil::StorageFixture fx;
    AdsServiceLocal ads;
    TestSurface surface;
    std::vector<std::string> events;
};

TEST_F(AdsLocal, ALoadAnswersOnlyThroughTheMainThreadQueue) {
    ads.Initialize("app");
    auto v = NewVideo();
    v->Load();
    // Load must neither call a handler nor change IsLoaded on the spot; both wait for the drain.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(v->IsLoaded());
    MainThread::Drain();
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(v->IsLoaded());
}

TEST_F(AdsLocal, ALoadBeforeInitialisingFails) {
    auto v = NewVideo();
    v->Load();
    MainThread::Drain();
    EXPECT_EQ(events, std::vector<std::string>{"failedToLoad:The ad service is not initialised"});
    EXPECT_FALSE(v->IsLoaded());
}

// The service counts loads across all its videos, not per video: with every 2, the second and
// fourth of five separate videos fill. A new service for each row starts that count again, and
// loads without fill are counted too, so loadCount is 5 even under Never.
TEST_F(AdsLocal, FillDecidesWhichLoadsSucceed) {
    struct Case {
        AdsRule fill;
        std::vector<bool> loaded;  // for five videos loaded one after the other
    };
    const Case cases[] = {
        {AdsRule::Always(), {true, true, true, true, true}},
        {AdsRule::Never(), {false, false, false, false, false}},
        {AdsRule::EveryNth(2), {false, true, false, true, false}},
    };
    for (const Case& c : cases) {
        AdsServiceLocal service({c.fill});
        service.Initialize("app");
        std::vector<bool> loaded;
        std::vector<std::string> failures;
        for (int i = 0; i < 5; ++i) {
            auto v = service.CreateRewardedVideo("unit");
            platform::RewardedVideoEvents e;
            e.failedToLoad = [&](const std::string& m) { failures.push_back(m); };
            v->SetEvents(e);
            v->Load();
            MainThread::Drain();
            loaded.push_back(v->IsLoaded());
        }
        EXPECT_EQ(loaded, c.loaded) << c.fill.Text();
        for (auto& m : failures) EXPECT_EQ(m, "No fill");
        EXPECT_EQ(service.loadCount(), 5);
    }
}

TEST_F(AdsLocal, AWatchedVideoOpensThenEarnsThenCloses) {
    ads.Initialize("app");
    ads.SetVideoSurface(&surface);
    auto v = LoadedVideo();
    v->Show();
    EXPECT_TRUE(surface.playing());
    EXPECT_FLOAT_EQ(surface.lastSeconds, ads.settings().videoSeconds);
    // Showing uses the video up at once, before its opening event has been delivered. Another show
    // needs another load.
    EXPECT_FALSE(v->IsLoaded());
    MainThread::Drain();
    EXPECT_EQ(events, std::vector<std::string>{"opening"});
    surface.End(true);
    EXPECT_EQ(events.size(), 1u) << "the end is told through the queue as well";
    MainThread::Drain();
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "earned:1 Reward", "closed"}));
}

TEST_F(AdsLocal, AVideoClosedEarlyEarnsNothing) {
    ads.Initialize("app");
    ads.SetVideoSurface(&surface);
    auto v = LoadedVideo();
    v->Show();
    // The video ends before anything was drained, so opening and closed wait in the queue together
    // and must come out in that order.
    surface.End(false);
    MainThread::Drain();
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
}

TEST_F(AdsLocal, ShowsThatCannotHappenFailToShow) {
    ads.Initialize("app");
    {
        SCOPED_TRACE("not loaded");
        auto v = NewVideo();
        v->Show();
        MainThread::Drain();
        EXPECT_EQ(events, std::vector<std::string>{"failedToShow:The video is not loaded"});
    }
    events.clear();
    {
        SCOPED_TRACE("no surface");
        auto v = LoadedVideo();
        v->Show();
        MainThread::Drain();
        EXPECT_EQ(events, std::vector<std::string>{"failedToShow:There is no screen to show the video on"});
        EXPECT_FALSE(v->IsLoaded()) << "a failed show uses the video up";
    }
    events.clear();
    ads.SetVideoSurface(&surface);
    {
        SCOPED_TRACE("surface busy");
        // Both videos are loaded before either is shown, because LoadedVideo clears the events.
        // The second show is refused while the first keeps the surface and still gets its opening
        // event.
        auto first = LoadedVideo();
        auto second = LoadedVideo();
        first->Show();
        second->Show();
        MainThread::Drain();
        EXPECT_EQ(events, (std::vector<std::string>{"opening", "failedToShow:Another video is on screen"}));
        surface.End(false);
    }
}

// The failure rule counts shows over the whole service, so of three separate videos only the
// second fails.
TEST_F(AdsLocal, FailingShowsFollowTheirRule) {
    AdsServiceLocal::Settings settings;
    settings.failToShow = AdsRule::EveryNth(2);
    ads.SetSettings(settings);
    ads.Initialize("app");
    ads.SetVideoSurface(&surface);
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        auto v = LoadedVideo();
        v->Show();
        // The failed show leaves the surface idle, and End must not be called then.
        if (surface.playing()) surface.End(false);
        MainThread::Drain();
        // LoadedVideo cleared the list at the top of the loop, so the front entry is the outcome
        // of this show.
        seen.push_back(events.front());
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"opening", "failedToShow:The video could not be shown", "opening"}));
}

TEST_F(AdsLocal, EventsOfADestroyedVideoAreDropped) {
    ads.Initialize("app");
    ads.SetVideoSurface(&surface);
    auto v = NewVideo();
    v->Load();
    v.reset();
    // The queued task is still taken out and counted, but it finds its video gone and calls no
    // handler.
    EXPECT_EQ(MainThread::Drain(), 1u);
    EXPECT_TRUE(events.empty());

    v = LoadedVideo();
    v->Show();
    MainThread::Drain();
    v.reset();
    surface.End(true);  // the screen closes after its video object is gone
    MainThread::Drain();
    EXPECT_EQ(events, std::vector<std::string>{"opening"});
}

// The closure belongs to the video it frees, yet it still reads its captures for v->Load()
// afterwards. The service therefore has to keep the callable alive until it returns. The other
// handlers are left empty, so opening and earning must also work without one. The replacement gets
// no handlers, which keeps closes at 1.
TEST_F(AdsLocal, AHandlerMayReplaceTheVideoItBelongsTo) {
    ads.Initialize("app");
    ads.SetVideoSurface(&surface);
    auto v = LoadedVideo();
    int closes = 0;
    platform::RewardedVideoEvents e;
    e.closed = [&] {
        ++closes;
        v = ads.CreateRewardedVideo("unit");  // frees the video whose handler is running
        v->Load();
    };
    v->SetEvents(e);
    v->Show();
    surface.End(true);
    MainThread::Drain();
    EXPECT_EQ(closes, 1);
    // The new load was queued from inside the previous drain, so a further drain makes sure it has
    // been answered.
    MainThread::Drain();
    EXPECT_TRUE(v->IsLoaded());
}

// Each setting is judged on its own: the bad failToShow is logged and stays at Never while the
// values around it are taken over. Unknown keys are counted and the first one is named in the log.
TEST_F(AdsLocal, TheSettingsFileIsReadAtTheFirstInitialisation) {
    platform::LogCapture log;
    ASSERT_TRUE(platform::Storage::Write(AdsServiceLocal::kSettingsFileName,
                                         R"({"fill": "every 2", "failToShow": "sometimes", "videoSeconds": 3,
                                             "rewardType": "coins", "rewardAmount": 10, "colour": "red"})"));
    ads.Initialize("app");
    EXPECT_EQ(ads.settings().fill, AdsRule::EveryNth(2));
    EXPECT_EQ(ads.settings().failToShow, AdsRule::Never()) << "a bad value keeps the default";
    EXPECT_FLOAT_EQ(ads.settings().videoSeconds, 3);
    EXPECT_EQ(ads.settings().reward.type, "coins");
    EXPECT_DOUBLE_EQ(ads.settings().reward.amount, 10);
    EXPECT_TRUE(log.Contains("\"failToShow\" is not \"always\", \"never\" or \"every N\""));
    EXPECT_TRUE(
        log.Contains("ignored 1 unknown setting(s) in ads.json in the data directory, the first \"colour\""));

    ASSERT_TRUE(platform::Storage::Write(AdsServiceLocal::kSettingsFileName, R"({"fill": "never"})"));
    ads.Initialize("app");
    EXPECT_EQ(ads.settings().fill, AdsRule::EveryNth(2)) << "read once, at the first initialisation";
}

// Text that is not a JSON object is rejected as a whole, so even the fill it seems to name has no
// effect and the default Always remains.
TEST_F(AdsLocal, AnUnreadableSettingsFileChangesNothing) {
    platform::LogCapture log;
    ASSERT_TRUE(platform::Storage::Write(AdsServiceLocal::kSettingsFileName, "fill: never"));
    ads.Initialize("app");
    EXPECT_EQ(ads.settings().fill, AdsRule::Always());
    EXPECT_TRUE(log.Contains("ads.json in the data directory is not a JSON object"));
}

}  // namespace
