#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/AdsRule.h"
#include "platform/AdsService.h"

namespace platform {

// Rewarded videos on this machine, without a network: a load "fills" by a rule, and a shown
// video plays for a few seconds on the game's video surface, which tells when the viewer
// closed it. Closing before the end earns nothing. Without a surface a show fails.
// Main thread only; events come through MainThread.
class AdsServiceLocal : public AdsService {
public:
    struct Settings {
        AdsRule fill = AdsRule::Always();       // which loads fill, counted over the run
        AdsRule failToShow = AdsRule::Never();  // which shows fail, counted over the run
        float videoSeconds = 5;
        AdReward reward{"Reward", 1};

        // Applies the members of a JSON object ("fill", "failToShow": "always", "never" or
        // "every N"; "videoSeconds"; "rewardType"; "rewardAmount"). A bad member is logged and
        // skipped; false when the text is not an object at all.
        bool Apply(std::string_view json, std::string_view source);
    };

    AdsServiceLocal();
    explicit AdsServiceLocal(const Settings& settings);
    AdsServiceLocal(const AdsServiceLocal&) = delete;
    AdsServiceLocal& operator=(const AdsServiceLocal&) = delete;

    // The first call after the private directory is set up also applies its ads.json, if any,
    // so a tester can switch the fill without a new build.
    void Initialize(std::string_view appId) override;
    std::unique_ptr<RewardedVideo> CreateRewardedVideo(std::string_view adUnitId) override;
    void SetVideoSurface(AdsVideoSurface* surface) override;
    AdsVideoSurface* videoSurface() const override;

    const Settings& settings() const;
    void SetSettings(const Settings& settings);
    bool initialized() const;
    long long loadCount() const;  // loads that reached the fill rule
    long long showCount() const;  // shows of a loaded video

    static constexpr std::string_view kSettingsFileName = "ads.json";
    static constexpr float kMaxVideoSeconds = 120;

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;  // also held by its videos, which may outlive the service
};

}  // namespace platform
