#pragma once
#include "services/RewardedVideoCompletedEvent.h"

namespace game {

// What the game calls to get a rewarded video. `seq` is a placement number (every caller passes
// 6); it does not change what happens. A caller names its own callback so that it alone is paid:
//   OnEnable:  videoListener = AdmobRewardedAd::onRewardedVideoAdCompletedEvent.Add(
//                  *this, [this] { OnRewardedVideoComplete(); });
//   OnDisable: AdmobRewardedAd::onRewardedVideoAdCompletedEvent.Remove(videoListener);
//   button:    AdsUtility::showRewardedVideo(6, videoListener);
// With no video loaded the not-available notice shows for 5 s, a new load starts and nothing is
// paid; a video closed before its end pays nothing either.
class AdsUtility {
public:
    // Every callback of AdmobRewardedAd::onRewardedVideoAdCompletedEvent runs when it pays out.
    static void showRewardedVideo(int seq);
    // Only the callback `requester` (an id from onRewardedVideoAdCompletedEvent.Add) runs.
    static void showRewardedVideo(int seq, RewardedVideoCompletedEvent::Id requester);
};

}  // namespace game
