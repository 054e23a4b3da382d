/*
 * Runs the daily prize wheel, from the countdown to the paid prize. One second after Start,
 * initializeSpin starts the countdown and opens the panel on a first visit or when a free spin is
 * due. A spin picks its segment before the wheel moves; SpinTheWheel turns to it and shows the
 * prize dialog, giveReward pays into the save, and AfterClaim resets the buttons and closes the
 * panel. The flags spinning, autoSpinDue_ and prizePending_ decide which taps count, and the
 * preference under kFreeRewardKey (0 free, 1 claimed) tells free spins from video spins.
 */
#include "rewards/SpinWheel.h"

#include <cmath>

#include "data/Counters.h"
#include "data/GameConstants.h"
#include "data/GameDataManager.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"
#include "platform/Notifications.h"
#include "platform/PlayerPrefs.h"
#include "platform/TimerStamps.h"
#include "rewards/SpinWheelRules.h"
#include "services/AdmobRewardedAd.h"
#include "services/AdsUtility.h"
#include "services/SoundManager.h"

namespace game {
namespace {

using platform::PlayerPrefs;
using Rules = SpinWheelRules;

constexpr engine::Vec3 kOne{1, 1, 1};

void SetShown(engine::Node* n, bool on) {
    if (n) n->SetActive(on);
}
// The timers are hidden through their parent, so whatever frames the text goes with it; a missing
// link gives null, which SetShown ignores.
engine::Node* ParentOf(engine::Text* t) { return t && t->node() ? t->node()->parent() : nullptr; }

// Half of a pulse of the wheel's panels: a 0.3 s scale of `n` to `to`.
engine::TweenSequence::Step ScaleTo(engine::Node* n, engine::Vec3 to) {
    return [n, to] { return engine::Tween::Scale(n, to, 0.3f); };
}

}  // namespace

// Leaves the preferences as a first visit followed by a claim would, so initializeSpin skips the
// automatic spin. The first-visit flag is set here too, so a second call changes nothing.
void SpinWheel::AsIfClaimedToday() {
    if (PlayerPrefs::GetInt(GameConstants::isDailySpinForFirstTime) != 0) return;
    PlayerPrefs::SetInt(GameConstants::isDailySpinForFirstTime, 1);
    PlayerPrefs::SetInt(kFreeRewardKey, 1);
    platform::TimerStamps::StampNow(GameConstants::dailySpinInMiliSecondsToStore);
}

void SpinWheel::Start() { Invoke(&SpinWheel::initializeSpin, 1.0f); }

// The event is static and can outlive this wheel, and the listener holds this pointer, so it must
// be taken off here.
void SpinWheel::OnDestroy() {
    if (videoListener_) AdmobRewardedAd::onRewardedVideoAdCompletedEvent.Remove(videoListener_);
}

void SpinWheel::PlayEvent(const engine::AudioClipPtr& clip) {
    if (auto* sound = SoundManager::Instance()) sound->SetEventSound(clip, false);
}

// The parsed value serves only to log bad text; the result comes from TimerStamps. Callers hand it
// to the rules as the present time with a claim time of 0, so that the difference is the elapsed
// time.
int64_t SpinWheel::SinceClaimMs() {
    const std::string text = PlayerPrefs::GetString(GameConstants::dailySpinInMiliSecondsToStore, "0");
    bool ok = true;
    Rules::ParseStamp(text, &ok);
    if (!ok)
        platform::Log::Warning("SpinWheel: the stored spin time '" + text + "' is not a time; read as 0");
    // Real time since the claim: moving the clock neither brings the next spin nearer nor puts it
    // further than a day away.
    return platform::TimerStamps::ElapsedMs(GameConstants::dailySpinInMiliSecondsToStore);
}

void SpinWheel::initializeSpin() {
    SetShown(claimRewardDialogue, false);
    spinning = false;
    SetRemaingtime();
    InvokeRepeating(&SpinWheel::RemaingTime, 0.0f, 1.0f);
    // The flag is set before the spin starts, so the automatic spin belongs to the first visit
    // only. Key 0 marks it as free, so its claim starts the 24 h wait.
    if (PlayerPrefs::GetInt(GameConstants::isDailySpinForFirstTime) == 0) {
        PlayerPrefs::SetInt(GameConstants::isDailySpinForFirstTime, 1);
        PlayerPrefs::SetInt(kFreeRewardKey, 0);
        clickOnDailySpinButton();
        // Set before the routine starts: it first waits 1 s with spinning still false, and a tap
        // on the cross would otherwise close the panel under the coming spin.
        autoSpinDue_ = true;
        StartRoutine(StartSpinAuto());
    }
    if (Rules::IsFreeSpinDue(SinceClaimMs(), 0)) {
        PlayerPrefs::SetInt(kFreeRewardKey, 0);
        clickOnDailySpinButton();
    }
}

engine::Routine SpinWheel::StartSpinAuto() {
    co_await engine::Wait(1.0f);
    autoSpinDue_ = false;
    clickOnSpinbutton();
}

void SpinWheel::SetRemaingtime() {
    remaingTime = Rules::RemainingSeconds(SinceClaimMs(), 0);
    SetShown(ParentOf(TimerText), true);
}

// One tick: shows the value, then takes a second off. From 2 it shows 2, then 1; the third call
// finds 0, hides the map timer and stops the repeats.
void SpinWheel::RemaingTime() {
    if (remaingTime <= 0) {
        SetShown(ParentOf(TimerText), false);
        CancelInvoke();
        return;
    }
    const std::string text = Rules::CountdownText(remaingTime);
    if (TimerText) TimerText->text = text;
    if (Timer) Timer->text = text;
    --remaingTime;
}

void SpinWheel::clickOnDailySpinButton() {
    if (auto* sound = SoundManager::Instance()) PlayEvent(sound->eventSounds.buttonClick);
    if (!dailySpin) return;
    dailySpin->SetActive(true);
    if (dailySpin->childCount() == 0) return;
    engine::Node* box = dailySpin->GetChild(0);
    engine::TweenSequence(box).Then(ScaleTo(box, kOne)).Then(ScaleTo(box, {0.9f, 0.9f, 0.9f})).Play();
}

void SpinWheel::ShowSpin() {
    const bool claimed = PlayerPrefs::GetInt(kFreeRewardKey) != 0;
    SetShown(spinBtn, !claimed);
    SetShown(watchVideoBtn, claimed);
    SetShown(ParentOf(Timer), claimed);
    clickOnDailySpinButton();
}

void SpinWheel::clickOnSpinbutton() {
    if (spinning) return;
    // Used twice, as the seconds the spin lasts and as its number of whole turns, so a longer spin
    // does not turn slower.
    randomTime = engine::Random::Range(2, 5);
    itemNumber = engine::Random::Range(0, Rules::kSegments);
    // Set here, not at the routine's first frame, so that a second tap in this frame is refused.
    spinning = true;
    // Must be false before playSound starts: its loop ends on true, the value the spin before has
    // left.
    isSpinStopped = false;
    StartRoutine(SpinTheWheel(static_cast<float>(randomTime)));
    StartRoutine(playSound());  // its first sound plays at once
}

engine::Routine SpinWheel::SpinTheWheel(float time) {
    prizePending_ = false;
    float elapsed = 0;
    // Brings the present angle into 0 to 360, also from below zero, as fmod keeps the sign: -90
    // becomes 270. With at least two whole turns asked for, the turn then comes out positive.
    const float a0 = spin ? std::fmod(std::fmod(spin->localRotation, 360.0f) + 360.0f, 360.0f) : 0.0f;
    const float turn = Rules::TurnAngle(a0, itemNumber, randomTime);
    spinStart_ = a0;
    spinTurn_ = turn;
    Curve curve = animationCurves.empty()
                      ? Curve([](float t) { return t; })
                      : animationCurves[engine::Random::Range(0, static_cast<int>(animationCurves.size()))];
    while (elapsed < time) {
        if (spin) spin->localRotation = a0 + turn * curve(elapsed / time);
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime;
    }
    isSpinStopped = true;
    if (spin) spin->localRotation = a0 + turn;  // exact, whatever the curve reached at 1
    // The lists are filled from outside and may be shorter than the prize table; the dialog then
    // keeps its former picture or text, while the claim still pays by itemNumber.
    if (itemNumber >= 0 && itemNumber < static_cast<int>(reward.size()) && claimRewardImage) {
        claimRewardImage->sprite = reward[itemNumber];
        claimRewardImage->SetNativeSize();
    }
    if (itemNumber >= 0 && itemNumber < static_cast<int>(rewardstring.size()) && rewardText)
        rewardText->text = rewardstring[itemNumber];
    co_await engine::Wait(1.0f);
    // From now on giveReward pays. spinning stays true until the claim, so no new spin can replace
    // itemNumber before it is paid.
    prizePending_ = true;
    SetShown(claimRewardDialogue, true);
    if (auto* sound = SoundManager::Instance()) PlayEvent(sound->eventSounds.Happy);
    if (engine::Node* d = claimRewardDialogue) {
        engine::TweenSequence(d).Then(ScaleTo(d, {1.1f, 1.1f, 1.1f})).Then(ScaleTo(d, kOne)).Play();
    }
}

engine::Routine SpinWheel::playSound() {
    while (!isSpinStopped) {
        if (auto* sound = SoundManager::Instance()) PlayEvent(sound->eventSounds.spiningSound);
        co_await engine::Wait(0.01f);
    }
}

void SpinWheel::giveReward() {
    // The dialog stays on screen for 0.6 s after the tap: only the first tap pays.
    if (!prizePending_) return;
    prizePending_ = false;
    bool paid = false;
    auto* store = GameDataManager::Instance();
    // The prize and the spin count go into the same Change call. The count rises even for a
    // segment outside the table, where paid stays false and no prize sound plays.
    if (!store || !store->Change([&](GameData& data) {
            paid = Rules::ApplyPrize(data.playerData.stats, itemNumber);
            AddSaturating(data.playerData.stats.spinWheelCount, 1);
        }))
        platform::Log::Error("SpinWheel: the prize could not be saved");
    if (paid) PlayPrizeSound(static_cast<int>(Rules::kPrizes[itemNumber].kind));
    if (setHeader) setHeader();
    const bool wasFreeSpin = PlayerPrefs::GetInt(kFreeRewardKey) == 0;
    engine::Node* d = claimRewardDialogue;
    if (!d) {
        spinning = false;
        AfterClaim(wasFreeSpin);
        return;
    }
    // spinning must be cleared before AfterClaim runs, because the close at its end turns back
    // while a spin is on.
    engine::TweenSequence(d)
        .Then(ScaleTo(d, {1.1f, 1.1f, 1.1f}))
        .Call([this] { spinning = false; })
        .Then(ScaleTo(d, kOne))
        .Call([this, wasFreeSpin] { AfterClaim(wasFreeSpin); })
        .Play();
}

void SpinWheel::PlayPrizeSound(int kind) {
    auto* sound = SoundManager::Instance();
    if (!sound) return;
    const EventSounds& e = sound->eventSounds;
    switch (static_cast<WheelPrize::Kind>(kind)) {
        case WheelPrize::Kind::Gems:
            PlayEvent(e.gemsAddSound);
            break;
        case WheelPrize::Kind::Coins:
            PlayEvent(e.coinsAddSound);
            break;
        case WheelPrize::Kind::Supplies:
            PlayEvent(e.addSupplies);
            break;
    }
}

void SpinWheel::AfterClaim(bool wasFreeSpin) {
    SetShown(claimRewardDialogue, false);
    SetShown(spinBtn, false);
    SetShown(watchVideoBtn, true);
    SetShown(ParentOf(Timer), true);
    // A video spin leaves the stamp, the reminder and the running countdown alone.
    if (wasFreeSpin) {
        // The new stamp comes first because SetRemaingtime reads it: the countdown then starts at
        // about 86400 s. The old repeat is cancelled before the new one starts, or two would each
        // take a second off every second.
        schedualSpin();
        SetRemaingtime();
        CancelInvoke(&SpinWheel::RemaingTime);
        InvokeRepeating(&SpinWheel::RemaingTime, 0.0f, 1.0f);
        PlayerPrefs::SetInt(kFreeRewardKey, 1);
    }
    clickOnCrossButton();
}

void SpinWheel::schedualSpin() {
    platform::TimerStamps::StampNow(GameConstants::dailySpinInMiliSecondsToStore);
    platform::Notifications::Cancel(kNotificationId);  // none scheduled is fine
    if (!platform::Notifications::Schedule(kNotificationId, static_cast<double>(Rules::kDaySeconds),
                                           "Sizzlora 🍳",
                                           "Reward unlocked! Come and collet your loyalty reward.❤️",
                                           platform::NotificationOptions::GameReminder({255, 68, 68, 255})))
        platform::Log::Error("SpinWheel: the free-spin reminder could not be scheduled; the claim goes on");
}

void SpinWheel::ShowRewardedVideo() {
    // A video asked for earlier may not have completed; its listener must go before the id is
    // overwritten, or it could no longer be removed.
    if (videoListener_) AdmobRewardedAd::onRewardedVideoAdCompletedEvent.Remove(videoListener_);
    videoListener_ = AdmobRewardedAd::onRewardedVideoAdCompletedEvent.Add(*this, [this] {
        SetShown(spinBtn, true);
        SetShown(ParentOf(Timer), false);
        clickOnSpinbutton();
        SetShown(watchVideoBtn, false);
        AdmobRewardedAd::onRewardedVideoAdCompletedEvent.Remove(videoListener_);
        videoListener_ = 0;
    });
    AdsUtility::showRewardedVideo(6, videoListener_);
}

void SpinWheel::clickOnCrossButton() {
    // While the prize shows, closing takes it first (the claim closes the panel), as Back does; a
    // spin on its way or under way keeps the wheel open, so that its prize is always shown.
    if (spinning || autoSpinDue_) {
        if (prizePending_ && claimRewardDialogue && claimRewardDialogue->activeInHierarchy()) giveReward();
        return;
    }
    if (auto* sound = SoundManager::Instance()) PlayEvent(sound->eventSounds.buttonClick);
    // Shared by both ways out: at once when the panel has no child to pulse, else after the 0.6 s
    // pulse. startTutorial runs at each close, whether or not a spin was made.
    auto close = [this] {
        if (startTutorial) startTutorial();
        SetShown(dailySpin, false);
        SetShown(claimRewardDialogue, false);
    };
    if (!dailySpin || dailySpin->childCount() == 0) return close();
    engine::Node* box = dailySpin->GetChild(0);
    engine::TweenSequence(box)
        .Then(ScaleTo(box, {1.1f, 1.1f, 1.4f}))
        .Then(ScaleTo(box, kOne))
        .Call(close)
        .Play();
}

}  // namespace game
