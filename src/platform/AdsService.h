#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

struct AdReward {
    std::string type;
    double amount = 0;
};

// Handlers of one rewarded video's events. Each arrives on the main thread, from
// MainThread::Drain(), never from inside the call that caused it. A watched video raises
// earnedReward and then closed; one closed early raises closed alone.
struct RewardedVideoEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& message)> failedToShow;
    std::function<void(const AdReward& reward)> earnedReward;
    std::function<void()> closed;
};

// One rewarded video of an ad unit: created -> loading -> loaded -> showing -> closed. It is
// shown at most once; the next video is a new object. Events still on their way when it is
// destroyed are dropped.
class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    virtual void SetEvents(RewardedVideoEvents events) = 0;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

// The part of the game's window a service without a screen of its own plays its video on.
// The service decides when a video starts and what its end means; the surface only shows it.
class AdsVideoSurface {
public:
    virtual ~AdsVideoSurface() = default;
    // Puts a video of `seconds` on screen; false when it cannot (one is already on). Calls
    // `ended` once, after it has left the screen: true when it ran to its end, false when the
    // viewer closed it before.
    virtual bool PlayVideo(float seconds, std::function<void(bool watchedToEnd)> ended) = 0;
};

// A rewarded-video ad service.
class AdsService {
public:
    virtual ~AdsService() = default;
    virtual void Initialize(std::string_view appId) = 0;
    virtual std::unique_ptr<RewardedVideo> CreateRewardedVideo(std::string_view adUnitId) = 0;
    // For services that play inside the game's window; the others ignore it. Not owned.
    virtual void SetVideoSurface(AdsVideoSurface* surface) { (void)surface; }
    virtual AdsVideoSurface* videoSurface() const { return nullptr; }

    // The service the game talks to: the one set here, else the local service of this machine.
    static AdsService& Current();
    static void SetCurrent(AdsService* service);  // not owned; nullptr goes back to the local one
};

}  // namespace platform
