/*
 * Simulates a rewarded-video service by driving each video through a small state machine. The
 * service and its videos share one state block holding the settings, the run-wide attempt counters
 * and the surface, so a change to the service reaches videos already created. A load or show is
 * decided at once, but its outcome reaches the handlers later, as a task posted to the main
 * thread. Initialize has to come before the first load, which otherwise fails, and a surface has
 * to be set before a show.
 */
#include "platform/AdsServiceLocal.h"

#include <cmath>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Storage.h"

namespace platform {

// Owned jointly by the service and its videos. The two counters run across all videos, so a rule
// such as "every 3" counts attempts of the whole run, not of one video.
struct AdsServiceLocal::Shared {
    Settings settings;
    bool initialized = false;
    bool settingsFileRead = false;
    std::string appId;
    long long loads = 0;
    long long shows = 0;
    AdsVideoSurface* surface = nullptr;
};

namespace {

// The closing words hold only because callers skip the member before assigning anything.
void Bad(std::string_view source, std::string_view key, std::string_view why) {
    Log::Error("Ads: " + std::string(source) + ": \"" + std::string(key) + "\" " + std::string(why) +
               "; it keeps its value");
}

// A value that is not a string ends as nullopt, just like text the rule parser rejects, so callers
// report both the same way.
std::optional<AdsRule> RuleOf(const Json& v) {
    return v.IsString() ? AdsRule::Parse(v.text()) : std::nullopt;
}

// One rewarded video. Its events are posted with a weak reference to its state, so that those
// still queued when it is destroyed are dropped.
class LocalVideo : public RewardedVideo {
public:
    // The usual path is Created, Loading, Loaded, Showing, Closed. Failed may go back to Loading,
    // while Closed is final.
    enum class Phase { Created, Loading, Loaded, Failed, Showing, Closed };
    struct State {
        RewardedVideoEvents events;
        Phase phase = Phase::Created;
    };

    LocalVideo(std::shared_ptr<AdsServiceLocal::Shared> service, std::string adUnitId)
        : service_(std::move(service)), adUnitId_(std::move(adUnitId)) {}

    void SetEvents(RewardedVideoEvents events) override { state_->events = std::move(events); }
    bool IsLoaded() const override { return state_->phase == Phase::Loaded; }

    void Load() override {
        const Phase p = state_->phase;
        // A repeated load is ignored without an event and without using up an attempt, so it
        // cannot shift which loads the fill rule hits.
        if (p == Phase::Loading || p == Phase::Loaded) return;
        if (p == Phase::Showing || p == Phase::Closed) {
            Log::Warning("Ads: a video that was shown is not loaded again; create a new one");
            return;
        }
        // Set before the checks, so that even a load refused right here counts as running until
        // its failure event is delivered.
        state_->phase = Phase::Loading;
        if (!service_->initialized) return FailLoad("The ad service is not initialised");
        if (adUnitId_.empty()) return FailLoad("No ad unit id");
        // Counted only after the two checks above. With "every 2", the first load to get here
        // fails with no fill and the second one loads.
        const long long attempt = ++service_->loads;
        if (!service_->settings.fill.Hits(attempt)) return FailLoad("No fill");
        // The phase changes inside the posted task, so IsLoaded stays false until the main thread
        // drains it, just before the loaded handler runs.
        Post([](State& s) {
            s.phase = Phase::Loaded;
            Call(s.events.loaded);
        });
    }

    void Show() override {
        // Not spent: the phase is left alone, so a video still loading can finish and be shown
        // later.
        if (state_->phase != Phase::Loaded) return FailShow("The video is not loaded", false);
        state_->phase = Phase::Showing;
        const long long attempt = ++service_->shows;
        if (service_->settings.failToShow.Hits(attempt))
            return FailShow("The video could not be shown", true);
        AdsVideoSurface* surface = service_->surface;
        if (!surface) return FailShow("There is no screen to show the video on", true);
        // The surface may keep the callback longer than the video lives, so it gets a weak
        // reference. The reward is copied now, and settings changed during playback do not alter
        // it.
        std::weak_ptr<State> weak = state_;
        const AdReward reward = service_->settings.reward;
        const bool playing = surface->PlayVideo(
            service_->settings.videoSeconds, [weak, reward](bool watched) { Ended(weak, reward, watched); });
        if (!playing) return FailShow("Another video is on screen", true);
        Post([](State& s) { Call(s.events.opening); });
    }

private:
    template <class Fn>
    void Post(Fn fn) {
        // The lock holds the state for the whole handler call, so a handler that destroys its own
        // video does not pull the state from under the running task.
        MainThread::Post([weak = std::weak_ptr<State>(state_), fn] {
            if (auto s = weak.lock()) fn(*s);
        });
    }
    template <class Handler, class... Args>
    static void Call(const Handler& handler, const Args&... args) {
        Handler copy = handler;  // the handler may replace or drop the video it belongs to
        if (copy) copy(args...);
    }

    void FailLoad(std::string message) {
        Post([message](State& s) {
            s.phase = Phase::Failed;
            Call(s.events.failedToLoad, message);
        });
    }
    // A failed show uses the video up when it got as far as the screen; otherwise it stays as it was.
    void FailShow(std::string message, bool spent) {
        // Closed at once rather than in the posted task, so the video can be neither shown nor
        // loaded again even before the failure event arrives.
        if (spent) state_->phase = Phase::Closed;
        Post([message](State& s) { Call(s.events.failedToShow, message); });
    }

    // Static because the video object may be gone when playback ends; everything it needs comes in
    // as arguments.
    static void Ended(const std::weak_ptr<State>& weak, const AdReward& reward, bool watched) {
        auto state = weak.lock();
        if (!state) return;
        state->phase = Phase::Closed;
        // The outer lambda borrows the weak reference for this call only; the posted one copies
        // it, since it runs after this function has returned.
        auto post = [&weak](auto fn) {
            MainThread::Post([weak, fn] {
                if (auto s = weak.lock()) fn(*s);
            });
        };
        // Posted ahead of closed, so that a handler for closed can already know whether the reward
        // was earned.
        if (watched) post([reward](State& s) { Call(s.events.earnedReward, reward); });
        post([](State& s) { Call(s.events.closed); });
    }

    std::shared_ptr<AdsServiceLocal::Shared> service_;
    std::string adUnitId_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace

// Members take effect one by one, and a bad one does not undo the others. {"fill": "every 3",
// "videoSeconds": 0} changes the fill rule, leaves the length as it was and still returns true.
bool AdsServiceLocal::Settings::Apply(std::string_view json, std::string_view source) {
    std::string error;
    auto root = Json::Parse(json, &error);
    if (!root || !root->IsObject()) {
        Log::Error("Ads: " + std::string(source) + " is not a JSON object" +
                   (error.empty() ? std::string() : " (" + error + ")") + "; its values are not used");
        return false;
    }
    UnknownKeys unknown;
    for (auto& m : root->members()) {
        const Json& v = m.value;
        if (m.key == "fill" || m.key == "failToShow") {
            auto rule = RuleOf(v);
            if (!rule) {
                Bad(source, m.key, "is not \"always\", \"never\" or \"every N\"");
                continue;
            }
            (m.key == "fill" ? fill : failToShow) = *rule;
        } else if (m.key == "videoSeconds") {
            auto s = v.ToDouble();
            // NaN compares false with everything and would slip past both range checks, hence the
            // finite test. 120 is accepted, 0 is not.
            if (!s || !std::isfinite(*s) || *s <= 0 || *s > kMaxVideoSeconds) {
                Bad(source, m.key, "is not a number of seconds above 0 and up to 120");
                continue;
            }
            videoSeconds = static_cast<float>(*s);
        } else if (m.key == "rewardType") {
            if (!v.IsString()) {
                Bad(source, m.key, "is not a text");
                continue;
            }
            reward.type = v.text();
        } else if (m.key == "rewardAmount") {
            auto a = v.ToDouble();
            // Zero is a valid amount. Infinity is not below 0, so only the finite test stops it.
            if (!a || !std::isfinite(*a) || *a < 0) {
                Bad(source, m.key, "is not a number of 0 or more");
                continue;
            }
            reward.amount = *a;
        } else {
            unknown.Add(m.key);
        }
    }
    unknown.Report("Ads", source);
    return true;
}

AdsServiceLocal::AdsServiceLocal() : shared_(std::make_shared<Shared>()) {}

AdsServiceLocal::AdsServiceLocal(const Settings& settings) : AdsServiceLocal() {
    shared_->settings = settings;
}

void AdsServiceLocal::Initialize(std::string_view appId) {
    Shared& s = *shared_;
    // The flag is set only once storage is ready, so an earlier call leaves the file for a later
    // one to read. Its values go over those given to the constructor. A file that is not an object
    // is moved aside; one with merely bad members stays.
    if (!s.settingsFileRead && Storage::IsInitialized()) {
        s.settingsFileRead = true;
        if (auto text = Storage::ReadSettings(kSettingsFileName, "Ads");
            text && !s.settings.Apply(*text, std::string(kSettingsFileName) + " in the data directory"))
            Storage::MoveAside(kSettingsFileName, "Ads: it is not a JSON object");
    }
    if (!s.initialized)
        Log::Info("Ads: local rewarded videos for " + std::string(appId) + " (fill " +
                  s.settings.fill.Text() + ", failing shows " + s.settings.failToShow.Text() + ")");
    s.initialized = true;
    s.appId = std::string(appId);
}

std::unique_ptr<RewardedVideo> AdsServiceLocal::CreateRewardedVideo(std::string_view adUnitId) {
    // The video takes a share of the state, which keeps its settings and counters valid after the
    // service is gone.
    return std::make_unique<LocalVideo>(shared_, std::string(adUnitId));
}

// Read anew at each show; null makes later shows fail. The pointer is not owned, so it must be
// replaced before the surface is destroyed.
void AdsServiceLocal::SetVideoSurface(AdsVideoSurface* surface) { shared_->surface = surface; }
AdsVideoSurface* AdsServiceLocal::videoSurface() const { return shared_->surface; }
const AdsServiceLocal::Settings& AdsServiceLocal::settings() const { return shared_->settings; }
// Replaces every setting, but the attempt counters run on: after 3 loads, a new "every 4" fill
// rule hits on the very next one.
void AdsServiceLocal::SetSettings(const Settings& settings) { shared_->settings = settings; }
bool AdsServiceLocal::initialized() const { return shared_->initialized; }
long long AdsServiceLocal::loadCount() const { return shared_->loads; }
long long AdsServiceLocal::showCount() const { return shared_->shows; }

}  // namespace platform
