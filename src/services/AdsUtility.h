#pragma once
#include "services/RewardedVideoCompletedEvent.h"

namespace game {

// What the game calls to get a rewarded video. `seq` is a placement number (every caller passes
// 6); it does not change what happens.
class AdsUtility {
public:
    // Every callback of AdmobRewardedAd::onRewardedVideoAdCompletedEvent runs when it pays out.
    static void showRewardedVideo(int seq);
    // Only the callback `requester` (an id from onRewardedVideoAdCompletedEvent.Add) runs.
    static void showRewardedVideo(int seq, RewardedVideoCompletedEvent::Id requester);
};

}  // namespace game
