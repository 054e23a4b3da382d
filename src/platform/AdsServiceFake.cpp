/*
 * Keeps one shared record per video, held both by the service and by the video handed out. The
 * video writes its handlers and its load and show counts into the record and raises nothing
 * itself; the service's Raise methods pick the newest record still alive and call the matching
 * handler at once, on the caller's stack. Records stay after their videos are destroyed, so the
 * totals cover the whole run.
 */
#include "platform/AdsServiceFake.h"

namespace platform {
namespace {

class FakeVideo : public RewardedVideo {
public:
    explicit FakeVideo(std::shared_ptr<AdsServiceFake::Record> r) : r_(std::move(r)) {}
    // The record outlives the video; this takes it out of NewestLive's choice.
    ~FakeVideo() override { r_->alive = false; }
    void SetEvents(RewardedVideoEvents events) override { r_->events = std::move(events); }
    void Load() override { ++r_->loads; }
    bool IsLoaded() const override { return r_->loaded; }
    void Show() override {
        ++r_->shows;
        r_->loaded = false;
    }

private:
    std::shared_ptr<AdsServiceFake::Record> r_;
};

// The handler is copied first: it may destroy the video whose record holds it.
template <class Handler, class... Args>
bool Fire(AdsServiceFake::Record* r, Handler RewardedVideoEvents::*which, const Args&... args) {
    // True means that a live video existed, even if it had no handler for the event.
    if (!r) return false;
    Handler copy = r->events.*which;
    if (copy) copy(args...);
    return true;
}

}  // namespace

void AdsServiceFake::Initialize(std::string_view appId) {
    ++initializeCount;
    lastAppId = std::string(appId);
}

std::unique_ptr<RewardedVideo> AdsServiceFake::CreateRewardedVideo(std::string_view adUnitId) {
    auto r = std::make_shared<Record>();
    r->adUnitId = std::string(adUnitId);
    videos_.push_back(r);
    return std::make_unique<FakeVideo>(r);
}

AdsServiceFake::Record* AdsServiceFake::NewestLive() {
    // With three videos made and the third destroyed, the second is chosen.
    for (auto it = videos_.rbegin(); it != videos_.rend(); ++it)
        if ((*it)->alive) return it->get();
    return nullptr;
}

bool AdsServiceFake::RaiseLoaded() {
    Record* r = NewestLive();
    // Set before the handler runs, so that IsLoaded is already true inside it.
    if (r) r->loaded = true;
    return Fire(r, &RewardedVideoEvents::loaded);
}
bool AdsServiceFake::RaiseFailedToLoad(const std::string& message) {
    return Fire(NewestLive(), &RewardedVideoEvents::failedToLoad, message);
}
bool AdsServiceFake::RaiseOpening() { return Fire(NewestLive(), &RewardedVideoEvents::opening); }
bool AdsServiceFake::RaiseFailedToShow(const std::string& message) {
    return Fire(NewestLive(), &RewardedVideoEvents::failedToShow, message);
}
bool AdsServiceFake::RaiseEarnedReward(const AdReward& reward) {
    return Fire(NewestLive(), &RewardedVideoEvents::earnedReward, reward);
}
bool AdsServiceFake::RaiseClosed() { return Fire(NewestLive(), &RewardedVideoEvents::closed); }

int AdsServiceFake::liveVideos() const {
    int n = 0;
    for (auto& v : videos_) n += v->alive;
    return n;
}
int AdsServiceFake::totalLoads() const {
    int n = 0;
    for (auto& v : videos_) n += v->loads;
    return n;
}
int AdsServiceFake::totalShows() const {
    int n = 0;
    for (auto& v : videos_) n += v->shows;
    return n;
}

}  // namespace platform
