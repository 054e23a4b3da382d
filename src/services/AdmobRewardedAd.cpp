/*
 * Runs a rewarded video through load, show, reward and close, and tells the game who earned it.
 * Initilize must come first: it creates the video, binds the service's events to the handlers and
 * starts the load. ShowRewardedAd then notes the requester and sets two flags, which the events
 * take down separately: showing_ ends with the close or a failed show, payable_ with the payout or
 * a failed show. Each close leads back to Initilize, so the next video is already loading.
 */
#include "services/AdmobRewardedAd.h"

#include <charconv>
#include <cmath>

#include "data/GameManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/BuildSettings.h"
#include "platform/FloatChars.h"
#include "platform/Log.h"
#include "services/RewardedVideoScreen.h"

namespace game {

engine::Singleton<AdmobRewardedAd> AdmobRewardedAd::instance;
RewardedVideoCompletedEvent AdmobRewardedAd::onRewardedVideoAdCompletedEvent;

namespace {

// 10 reads "10", 2.5 reads "2.5", as the service's own texts do.
std::string AmountText(double amount) {
    // Below 1e15 a whole double is exact and fits long long, so the cast is well defined; NaN and
    // infinity are kept out by the isfinite test.
    if (std::isfinite(amount) && amount == std::floor(amount) && std::fabs(amount) < 1e15)
        return std::to_string(static_cast<long long>(amount));
    char buf[32];
    auto [end, ec] = platform::FloatToChars(buf, buf + sizeof buf, amount);
    // The text is bounded by end, so the buffer needs no terminator.
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

}  // namespace

AdmobRewardedAd* AdmobRewardedAd::Instance() { return instance.GetOrFind(); }

void AdmobRewardedAd::Awake() {
    // A duplicate must leave before it touches the video surface, which belongs to the registered
    // instance.
    if (!instance.Register(this)) return;
    if (engine::Node* notice = Notice()) notice->SetActive(false);
    if (videoScreen) platform::AdsService::Current().SetVideoSurface(videoScreen);
}

void AdmobRewardedAd::OnDestroy() {
    if (!instance.Is(this)) return;
    auto& ads = platform::AdsService::Current();
    // Cleared only while it is still this screen, so a surface set by someone else since then
    // stays.
    if (videoScreen && ads.videoSurface() == videoScreen) ads.SetVideoSurface(nullptr);
    if (showing_) GameManager::Instance()->isRewadedAdPlaying = false;
    instance.Unregister(this);
}

void AdmobRewardedAd::Initilize() {
    // Assigning rewardBasedVideo destroys the previous video, which must not happen while that one
    // is on screen.
    if (showing_) {
        platform::Log::Warning("AdmobRewardedAd: a video is on screen; a new one is made when it closes");
        return;
    }
    const platform::BuildSettings& build = platform::BuildSettings::Get();
    platform::AdsService& ads = platform::AdsService::Current();
    ads.Initialize(build.adAppId);
    rewardBasedVideo = ads.CreateRewardedVideo(build.rewardedAdUnitId);
    platform::RewardedVideoEvents events;
    events.loaded = [this] { HandleRewardBasedVideoLoaded(); };
    events.failedToLoad = [this](const std::string& m) { HandleRewardBasedVideoFailedToLoad(m); };
    events.opening = [this] { HandleRewardBasedVideoOpened(); };
    events.failedToShow = [this](const std::string& m) { HandleRewardBasedVideoFailedToShow(m); };
    events.earnedReward = [this](const platform::AdReward& r) { HandleRewardBasedVideoRewarded(r); };
    events.closed = [this] { HandleRewardBasedVideoClosed(); };
    // The handlers are in place before the load is requested, so even an event raised during
    // Load() reaches them.
    rewardBasedVideo->SetEvents(std::move(events));
    RequestRewardBasedVideo();
}

void AdmobRewardedAd::RequestRewardBasedVideo() {
    if (rewardBasedVideo) rewardBasedVideo->Load();
}

void AdmobRewardedAd::ShowRewardedAd() { ShowRewardedAd(0); }

void AdmobRewardedAd::ShowRewardedAd(RewardedVideoCompletedEvent::Id requester) {
    // With nothing loaded the call does nothing, and the requester of the previous video stays as
    // it was.
    if (!IsLoaded()) return;
    requester_ = requester;
    showing_ = true;
    payable_ = true;
    rewardBasedVideo->Show();
}

// The notice counts real time: it is mostly asked for while the game clock stands still.
void AdmobRewardedAd::ShowDailouge() {
    // Cleared ahead of the notice lookup, so the flag drops even in a scene without a notice.
    GameManager::Instance()->isRewadedAdPlaying = false;
    engine::Node* notice = Notice();
    if (!notice) {
        platform::Log::Warning("AdmobRewardedAd: there is no notice to show under '" + node()->Path() + "'");
        return;
    }
    notice->SetActive(true);
    // Asked again after 3 s, the old timer would hide the notice 2 s later; restarted, it hides 8
    // s after the first request.
    StopRoutine(noticeTimer_);  // asked again: the notice stays its full time from now
    noticeTimer_ = StartRoutine(HideDailougeAfter(kNoticeSeconds));
}

void AdmobRewardedAd::HideDailouge() {
    StopRoutine(noticeTimer_);
    if (engine::Node* notice = Notice()) notice->SetActive(false);
}

bool AdmobRewardedAd::IsLoaded() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

engine::Routine AdmobRewardedAd::HideDailougeAfter(float realSeconds) {
    co_await engine::WaitRealtime(realSeconds);
    if (engine::Node* notice = Notice()) notice->SetActive(false);
}

engine::Node* AdmobRewardedAd::Notice() const {
    return node()->childCount() > 0 ? node()->GetChild(0) : nullptr;
}

void AdmobRewardedAd::HandleRewardBasedVideoLoaded() {
    platform::Log::Info("HandleRewardBasedVideoLoaded event received");
}

void AdmobRewardedAd::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    GameManager::Instance()->isRewadedAdPlaying = false;
    platform::Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdmobRewardedAd::HandleRewardBasedVideoOpened() {
    platform::Log::Info("HandleRewardBasedVideoOpened event received");
}

void AdmobRewardedAd::HandleRewardBasedVideoFailedToShow(const std::string& message) {
    // Both flags drop: the next Initilize is not turned away, and a reward reported after this
    // failure pays nothing.
    showing_ = false;
    payable_ = false;
    ShowDailouge();
    platform::Log::Info("HandleRewardBasedVideo fail to show");
    platform::Log::Info("AdmobRewardedAd: the service said: " + message);
}

void AdmobRewardedAd::HandleRewardBasedVideoRewarded(const platform::AdReward& reward) {
    GrantReward();
    platform::Log::Info("HandleRewardBasedVideoRewarded event received for " + AmountText(reward.amount) +
                        " " + reward.type);
}

void AdmobRewardedAd::HandleRewardBasedVideoClosed() {
    platform::Log::Info("HandleRewardBasedVideoClosed event received");
    // Must precede Initilize, which returns early while showing_ is set. payable_ is left alone
    // for the same late reward.
    showing_ = false;  // the requester stays: a service may tell the reward after the close
    Initilize();
    GameManager::Instance()->isRewadedAdPlaying = false;
}

// The requesting callback alone is paid; a request without one pays every callback, as each
// decides from its own state whether the video was for it. A shown video pays once; a video that
// failed to show, or none shown at all, pays nothing.
void AdmobRewardedAd::GrantReward() {
    if (!payable_) {
        platform::Log::Warning(
            "AdmobRewardedAd: a reward for no video shown, or one already paid, is ignored");
        return;
    }
    // Taken down before the callbacks run: a repeated reward event finds it false, and a callback
    // that shows another video can raise it again without losing it on return.
    payable_ = false;
    if (requester_ == 0) {
        onRewardedVideoAdCompletedEvent.Invoke();
        return;
    }
    if (!onRewardedVideoAdCompletedEvent.Invoke(requester_))
        platform::Log::Warning(
            "AdmobRewardedAd: the caller that asked for the video is gone; no one is rewarded");
}

}  // namespace game
