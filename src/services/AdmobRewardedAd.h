#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "platform/AdsService.h"
#include "services/RewardedVideoCompletedEvent.h"

namespace game {

class RewardedVideoScreen;

// Owns the ad service's rewarded video and turns its events into one game event,
// onRewardedVideoAdCompletedEvent. One instance for the whole run: the first registers and
// survives scene changes, a later duplicate removes its own node.
// Its node's first child is the "not available" notice (hidden at start); `videoScreen` is the
// screen that services without a screen of their own play on.
//
// Who gets the reward: a caller that passes its callback's id with its request
// (AdsUtility::showRewardedVideo(6, id)) is the only one called when that video earns its
// reward. A request without an id lets every callback run, each deciding from its own state.
class AdmobRewardedAd : public engine::Component {
public:
    // The ad service's video in use; replaced by a new one after each shown video.
    std::unique_ptr<platform::RewardedVideo> rewardBasedVideo;
    // Scene reference.
    RewardedVideoScreen* videoScreen = nullptr;

    static RewardedVideoCompletedEvent onRewardedVideoAdCompletedEvent;

    // The registered instance; if there is none yet, the one in the loaded scenes, then kept.
    static AdmobRewardedAd* Instance();

    void Initilize();
    void RequestRewardBasedVideo();
    void ShowRewardedAd();
    void ShowRewardedAd(RewardedVideoCompletedEvent::Id requester);
    void ShowDailouge();
    void HideDailouge();

    bool IsLoaded() const;
    // From the show until the video has closed or failed to show.
    bool isShowing() const { return showing_; }
    // The callback the video shown last is for; 0 when it is for every callback.
    RewardedVideoCompletedEvent::Id requester() const { return requester_; }

    void Awake() override;
    void OnDestroy() override;

    static constexpr float kNoticeSeconds = 5;

private:
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoFailedToShow(const std::string& message);
    void HandleRewardBasedVideoRewarded(const platform::AdReward& reward);
    void HandleRewardBasedVideoClosed();
    void GrantReward();
    engine::Routine HideDailougeAfter(float realSeconds);
    engine::Node* Notice() const;

    static engine::Singleton<AdmobRewardedAd> instance;
    bool showing_ = false;
    bool payable_ = false;  // the video shown last may still pay its reward
    RewardedVideoCompletedEvent::Id requester_ = 0;
    engine::RoutineHandle noticeTimer_;
};

}  // namespace game
