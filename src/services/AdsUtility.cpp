/*
 * Decides what a request for a rewarded video leads to: it is dropped without an ad object or
 * during a show, played when a video is loaded, and otherwise answered with the notice and a new
 * load.
 */
#include "services/AdsUtility.h"

#include "data/GameManager.h"
#include "platform/Log.h"
#include "services/AdmobRewardedAd.h"

namespace game {

void AdsUtility::showRewardedVideo(int seq) { showRewardedVideo(seq, 0); }

void AdsUtility::showRewardedVideo(int /*seq*/, RewardedVideoCompletedEvent::Id requester) {
    platform::Log::Info("Rewarded Button Clicked... showRewardedVideo");
    AdmobRewardedAd* ad = AdmobRewardedAd::Instance();
    if (!ad) {
        platform::Log::Warning("AdsUtility: there is no AdmobRewardedAd in the loaded scenes; no video");
        return;
    }
    if (ad->isShowing()) {
        platform::Log::Warning("AdsUtility: a video is already on screen; the request is dropped");
        return;
    }
    if (ad->IsLoaded()) {
        // Set before the show, because a failure to show clears it again through ShowDailouge.
        GameManager::Instance()->isRewadedAdPlaying = true;
        ad->ShowRewardedAd(requester);
    } else {
        ad->ShowDailouge();
        ad->Initilize();
    }
}

}  // namespace game
