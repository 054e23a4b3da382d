#include "level/SecondChance.h"

#include "data/GameManager.h"
#include "engine/ClockText.h"
#include "engine/PanelAnimationHandler.h"
#include "engine/Time.h"
#include "level/EprisodeManager.h"
#include "level/LevelClock.h"
#include "level/LevelRecords.h"
#include "level/LevelResult.h"
#include "level/LevelWidgets.h"
#include "platform/Log.h"

namespace game {
namespace {

using level_widgets::SetShown;
using level_widgets::SetText;

// The offer: seconds on its countdown, and the pause after "00:00".
constexpr int kOfferSeconds = 10;
constexpr float kOfferLastWait = 0.1f;

}  // namespace

void SecondChance::ItemBurn() {
    if (levelExtraMission == LevelExtaraMission::noItemBurn) MissionBroken("an item burned");
}

void SecondChance::CustomerAngery() {
    if (levelExtraMission == LevelExtaraMission::noCustomerUnhappy ||
        levelExtraMission == LevelExtaraMission::noCustomerAngery)
        MissionBroken("a customer left angry");
}

void SecondChance::ThrowItemInBin() {
    if (levelExtraMission == LevelExtaraMission::noItemTrash) MissionBroken("an item went into the bin");
}

// The first break gets the second chance, the next one ends the level. Once the end has begun the
// result stands: customers and stoves that give up as the level closes do not change it.
void SecondChance::MissionBroken(const char* report) {
    if (level->IsEprisodeEnd()) {
        platform::Log::Info(std::string("EprisodeManager: ") + report +
                            " after the level ended; the result stands");
        return;
    }
    if (isRewardedVideoPanelOpen) {
        // Part of the moment already on offer: a break under "OOPS!" is that same break, one
        // under "TIMES UP!" waits for that offer's answer.
        if (rewardedVideoType == RewardedVideoType::OnTimeUp) isMissionBreakHeld = true;
        platform::Log::Info(std::string("EprisodeManager: ") + report +
                            " while the second chance is on offer");
        return;
    }
    if (isExtramisionCheck) {
        level->OnLevelCheck(false, true, "");
        return;
    }
    isExtramisionCheck = true;
    ShowRewardedVideoPanel("OOPS!", RewardedVideoType::OnExtraMissionFail);
}

// The game clock stops as the offer opens, so nothing of the game (clock ticks, burns, customers)
// can reach it while it is up; its own pop animation and countdown run on real time.
void SecondChance::ShowRewardedVideoPanel(const std::string& title, RewardedVideoType reason) {
    if (level->IsEprisodeEnd()) return;
    if (isRewardedVideoPanelOpen) {
        platform::Log::Info("EprisodeManager: a second chance is already on offer; \"" + title + "\" waits");
        return;
    }
    if (reason == RewardedVideoType::OnTimeUp) timeUpCount += 1;
    isRewardedVideoPanelOpen = true;
    RewardedVideoPanelItems& items = level->UI.rewardedVideoPanelItems;
    SetText(items.title, title);
    const bool missionOffer = reason == RewardedVideoType::OnExtraMissionFail;
    if (missionOffer && IsKnownLevelExtaraMission(levelExtraMission))
        SetText(items.mission, MissionLookOf(levelExtraMission).text);
    SetShown(items.mission, missionOffer);
    if (!missionOffer) {
        // Declining may still win on coins: say so, so nobody watches a video for a level already won.
        const std::string more = std::to_string(level->EprisodeTime() / 2);
        SetText(items.gives, level->result_->IsWin(false, isMissionBreakHeld)
                                 ? "Target met: the level is won. A video gives " + more + " more seconds"
                                 : "Watch a video for " + more + " more seconds");
    }
    SetShown(items.gives, !missionOffer);
    if (level->UI.panels.RewardedVideoPanel)
        engine::PanelAnimationHandler::PanelOnOffRealtime(level->UI.panels.RewardedVideoPanel, true, 0);
    rewardedVideoTimer = StartRoutine(RewardedVideoTimer(kOfferSeconds));
    rewardedVideoType = reason;
    level->SetTimeScale();
}

// While the video is on screen the countdown holds, so a watched video never arrives after the
// offer has run out.
engine::Routine SecondChance::RewardedVideoTimer(int second) {
    for (;; --second) {
        if (second < 0) {
            co_await engine::WaitRealtime(kOfferLastWait);
            rewardedVideoTimer = {};
            OnRewardedVideoDialougeskip();
            co_return;
        }
        SetText(level->UI.rewardedVideoPanelItems.timer, engine::ClockText(second));
        co_await engine::WaitRealtime(1.0f);
        if (level->context->run->isRewadedAdPlaying)
            co_await engine::WaitUntil([run = level->context->run] { return !run->isRewadedAdPlaying; });
    }
}

void SecondChance::OnRewardedVideoDialougeskip() {
    // The skip button and the countdown's end may both come in one frame.
    if (!isRewardedVideoPanelOpen) return;
    const bool missionBrokeMeanwhile = isMissionBreakHeld;
    CloseRewardedVideoPanel();
    if (rewardedVideoType == RewardedVideoType::OnExtraMissionFail)
        level->OnLevelCheck(false, true, "");
    else if (rewardedVideoType == RewardedVideoType::OnTimeUp)
        level->OnLevelCheck(false, missionBrokeMeanwhile, "");
    rewardedVideoType = RewardedVideoType::none;
}

void SecondChance::CloseRewardedVideoPanel() {
    StopRoutine(rewardedVideoTimer);
    rewardedVideoTimer = {};
    engine::Time::timeScale = LevelClock::PlaySpeed();
    isRewardedVideoPanelOpen = false;
    isMissionBreakHeld = false;
    if (level->UI.panels.RewardedVideoPanel)
        engine::PanelAnimationHandler::PanelOnOffRealtime(level->UI.panels.RewardedVideoPanel, false, 0);
}

// Every subscriber hears every earned reward; only the request recorded here is granted.
void SecondChance::OnRewardedVideoComplete() {
    switch (rewardedVideoType) {
        case RewardedVideoType::OnExtraMissionFail:
            if (!isRewardedVideoPanelOpen) break;
            CloseRewardedVideoPanel();
            rewardedVideoType = RewardedVideoType::none;
            break;
        case RewardedVideoType::OnTimeUp: {
            if (!isRewardedVideoPanelOpen) break;
            const bool missionBrokeMeanwhile = isMissionBreakHeld;
            CloseRewardedVideoPanel();
            level->clock_->GiveHalfBack();
            rewardedVideoType = RewardedVideoType::none;
            if (missionBrokeMeanwhile) MissionBroken("a mission broke as the time ran out");
            break;
        }
        case RewardedVideoType::DoubleCoins:
            rewardedVideoType = RewardedVideoType::none;
            level->result_->GrantDoubleCoins();
            break;
        case RewardedVideoType::none:
            break;
    }
}

void SecondChance::TakeDownForTheEnd() {
    if (!isRewardedVideoPanelOpen) return;
    CloseRewardedVideoPanel();
    rewardedVideoType = RewardedVideoType::none;
}

}  // namespace game
