#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/AdsService.h"

namespace platform {

// An ad service for tests: it records what the game asks and raises, at the test's word, any
// event of the newest video it made, as the service would on the main thread.
class AdsServiceFake : public AdsService {
public:
    struct Record {
        std::string adUnitId;
        RewardedVideoEvents events;
        bool loaded = false;
        int loads = 0;
        int shows = 0;
        bool alive = true;  // false once the game has destroyed the video
    };

    void Initialize(std::string_view appId) override;
    std::unique_ptr<RewardedVideo> CreateRewardedVideo(std::string_view adUnitId) override;

    // Raise an event of the newest live video; false when there is none. Loaded also makes it
    // loaded, and a show takes that away.
    bool RaiseLoaded();
    bool RaiseFailedToLoad(const std::string& message);
    bool RaiseOpening();
    bool RaiseFailedToShow(const std::string& message);
    bool RaiseEarnedReward(const AdReward& reward);
    bool RaiseClosed();

    int initializeCount = 0;
    std::string lastAppId;
    int videosCreated() const { return static_cast<int>(videos_.size()); }
    int liveVideos() const;
    // The newest video's record, null before the first.
    const Record* newest() const { return videos_.empty() ? nullptr : videos_.back().get(); }
    int totalLoads() const;
    int totalShows() const;

private:
    Record* NewestLive();
    std::vector<std::shared_ptr<Record>> videos_;
};

}  // namespace platform
