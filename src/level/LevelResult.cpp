/*
 * Carries a finished level from its last moment to a saved result. Begin freezes the burn and
 * anger flags and starts EndSequence, which collects tips, judges with IsWin, shows the win or
 * fail side and then calls SetValues. The order matters: tips come before the judging, and ShowWin
 * sets earnedStars before SetValues stores it. GrantDoubleCoins comes later, through SecondChance,
 * and adds the level's coins to the save a second time.
 */
#include "level/LevelResult.h"

#include <algorithm>

#include "context/CoinFlight.h"
#include "data/Counters.h"
#include "data/GameConstants.h"
#include "data/GameManager.h"
#include "engine/PanelAnimationHandler.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "level/LevelRecords.h"
#include "level/LevelWidgets.h"
#include "level/NextUnlockItem.h"
#include "level/SecondChance.h"
#include "platform/Log.h"
#include "service/TipScript.h"
#include "services/ComfortSettings.h"
#include "services/CustomAnalytics.h"
#include "services/GoogleGameCenter.h"
#include "services/SoundManager.h"

namespace game {
namespace {

using level_widgets::PanelOnOff;
using level_widgets::PlayEventSound;
using level_widgets::SetShown;
using level_widgets::SetText;

// The win panel: its coin count takes about fifty frames; the buttons come 2.5 s after it starts.
constexpr int kCoinCountSteps = 50;
constexpr float kCoinCountWait = 0.005f;
constexpr float kWinButtonsDelay = 2.5f;
constexpr int kReplaySupplies = 5;

// What an upgrade bought from this level's hint put on record for the win panel; null when none.
const LevelUpdatedItem* UpgradeBoughtForThisLevel(const LevelContext& level) {
    return level.upgradeBought.isUpdateAnyThing ? &level.upgradeBought : nullptr;
}

}  // namespace

// SetValues has already saved the level's coins once, so only the same amount is added here. With
// 120 earned, the counter runs from 120 to 240 and the save gains 120. The record of the level
// itself and the leaderboard score are not touched.
void LevelResult::GrantDoubleCoins() {
    WinPanelItems& win = level->UI.winPanelItems;
    isrewardedPlay = true;
    SetShown(win.doubleCoinsBtn, false);
    isrewardedVideoCompleted = true;
    // Emptied first so that the list holds just the present children of coinsParent;
    // startAnimation reads it by index while the coins fly.
    coin.clear();
    if (win.coinsParent)
        for (int i = 0; i < win.coinsParent->childCount(); ++i) coin.push_back(win.coinsParent->GetChild(i));
    if (!coin.empty()) StartRoutine(startAnimation(0, 0));
    PlayEventSound(&EventSounds::coinsAddSound);
    ShowCOinsCounter(level->EprisodeEarnedCoins(), 2 * level->EprisodeEarnedCoins());
    SetShown(win.coinsParticals, true);
    ChangeLevelSave(*level->context, "the double coins",
                    [coins = level->EprisodeEarnedCoins()](GameData& data, Resturant&, Eprisode&) {
                        AddSaturating(data.playerData.stats.currentCoins, coins);
                        AddSaturating(data.playerData.stats.TotalCoins, coins);
                    });
}

// Each run sends one coin and starts a new run for the next. The wait handed on grows by one
// stagger and is counted from the previous coin's start, so the gaps widen: coins leave after 0,
// 1, 3 and 6 staggers. An index outside the list ends the chain.
engine::Routine LevelResult::startAnimation(int i, float wait) {
    if (wait > 0) co_await engine::Wait(wait);
    if (i < 0 || i >= static_cast<int>(coin.size())) co_return;
    engine::Node* box = level->UI.winPanelItems.winPanelEarneCoinText
                            ? level->UI.winPanelItems.winPanelEarneCoinText->node()->parent()
                            : nullptr;
    CoinFlight::Fly(coin[i], box);
    if (i + 1 < static_cast<int>(coin.size()))
        StartRoutine(startAnimation(i + 1, wait + CoinFlight::kStagger));
}

// Runs once per level: the first request decides the result, later ones are counted and ignored.
void LevelResult::Begin(bool allCustmersServed, bool isExtraMissionFail) {
    if (isEprisodeEnd) {
        lateEndRequests += 1;
        platform::Log::Info("EprisodeManager: end request after the level ended is ignored");
        return;
    }
    level->context->run->isGameComplete = true;
    // Set before the offer is taken down and before any wait, so a second request in the same
    // frame already finds the level ended.
    isEprisodeEnd = true;
    endSequenceStarts += 1;
    lastEndRequest = {allCustmersServed, isExtraMissionFail};
    // Copied now because the sequence waits about two seconds before the stars are counted; food
    // that burns or customers who leave in that time must not change the result.
    endItemBurn = level->isItemBurn;
    endCustmerAngery = level->isCustmerAngery;
    platform::Log::Info(std::string("EprisodeManager: level over (all customers served: ") +
                        (allCustmersServed ? "yes" : "no") +
                        ", mission failed: " + (isExtraMissionFail ? "yes" : "no") + ")");
    // An end that arrives while the offer is up takes the offer down with it.
    level->judge_->TakeDownForTheEnd();
    // Started after the offer is closed, because closing it puts the time scale back to play speed
    // and the sequence's waits are not real-time ones.
    StartRoutine(EndSequence(allCustmersServed, isExtraMissionFail));
}

engine::Routine LevelResult::EndSequence(bool allCustmersServed, bool isExtraMissionFail) {
    co_await engine::Wait(1.0f);
    CollectTips();
    co_await engine::Wait(0.1f);
    // Judged after the tips are in, because they can tip the balance: with a target of 200, 190
    // coins and a tip of 15 make a win.
    const bool won = IsWin(allCustmersServed, isExtraMissionFail);
    co_await engine::Wait(1.0f);
    // A lost level keeps this 0, so SetValues cannot raise any star record with it.
    earnedStars = 0;
    if (won) {
        ShowWin(allCustmersServed);
        co_await engine::Wait(1.0f);
        SetLevelCompletePanel();
        PanelOnOff(level->UI.panels.winPanel, true);
        // Tells SecondChance what the next earned video reward is for; with `none` recorded there,
        // the reward would be ignored.
        level->judge_->rewardedVideoType = RewardedVideoType::DoubleCoins;
    } else {
        ShowFail(isExtraMissionFail);
    }
    // Needs the final earnedStars, and runs before the coin count, so the result is saved while
    // the panel is still animating.
    SetValues(won);
    engine::Time::timeScale = 1;
    if (!won) co_return;
    co_await engine::Wait(0.2f);
    if (engine::Text* count = level->UI.winPanelItems.winPanelEarneCoinText)
        SetShown(count->node()->parent(), true);
    ShowCOinsCounter(0, level->EprisodeEarnedCoins());
    Invoke(&LevelResult::ShowWinButtons, kWinButtonsDelay);
    PlayEventSound(&EventSounds::coinsAddSound);
}

// Tips still on the tables are collected as if tapped, so their coins count.
void LevelResult::CollectTips() {
    for (TipScript* tip : engine::FindObjectsOfType<TipScript>())
        if (tip->isShowing()) tip->CollectTip();
}

// A failed mission loses outright. Otherwise serving everyone with nobody angry wins whatever the
// coins, and reaching the target exactly is enough too, except on a serveAllCustomer level.
// SecondChance also asks this before the end, when endCustmerAngery is still false; it passes
// false for allCustmersServed, so the coins decide. A level not found in the save counts as not
// won.
bool LevelResult::IsWin(bool allCustmersServed, bool isExtraMissionFail) const {
    if (isExtraMissionFail) return false;
    const bool everyoneHappy = allCustmersServed && !endCustmerAngery;
    if (level->LevelExtraMission() == LevelExtaraMission::serveAllCustomer) return everyoneHappy;
    if (everyoneHappy) return true;
    const Eprisode* played = CurrentEprisode(*level->context);
    return played && level->EprisodeEarnedCoins() >= played->targetCoins;
}

void LevelResult::ShowWin(bool allCustmersServed) {
    // One star for winning, one for neither a burn nor an angry customer, one for serving
    // everyone. All served with one item burnt gives 1 + 0 + 1 = 2.
    earnedStars = 1 + (!endItemBurn && !endCustmerAngery ? 1 : 0) + (allCustmersServed ? 1 : 0);
    const auto& stars = level->UI.winPanelItems.stars;
    for (int i = 0; i < earnedStars && i < static_cast<int>(stars.size()); ++i) SetShown(stars[i], true);
    // Must use the same two conditions as the star count above, or the text would contradict the
    // stars shown.
    const std::string missing = MissingStarsText(allCustmersServed, endItemBurn || endCustmerAngery);
    SetText(level->UI.winPanelItems.missingStarsText, missing);
    if (engine::Text* t = level->UI.winPanelItems.missingStarsText) SetShown(t->node(), !missing.empty());
    CustomAnalytics::LogEvent("Complete_Restorent" + LevelName(level->context->request));
    SetShown(level->UI.winPanelItems.confinitePartical, true);
    if (auto* sound = SoundManager::Instance()) sound->SetRestorentSound(RestorentSoundMode::Win);
}

// Burnt food and an angry customer share one star, so they share one phrase. With both stars
// missing the line reads "More stars: serve every customer; no burnt food, no angry customer".
std::string LevelResult::MissingStarsText(bool allCustmersServed, bool burnOrAngry) {
    std::string needed;
    if (!allCustmersServed) needed = "serve every customer";
    if (burnOrAngry) needed += std::string(needed.empty() ? "" : "; ") + "no burnt food, no angry customer";
    return needed.empty() ? "" : "More stars: " + needed;
}

// A serve-everyone level fails on its mission even when the coins were there.
std::string LevelResult::FailReasonText(bool isExtraMissionFail) const {
    const bool missionLost =
        isExtraMissionFail || level->LevelExtraMission() == LevelExtaraMission::serveAllCustomer;
    // The mission is named only when there is a known one; otherwise the text falls back to the
    // coins, such as "Coins 140 of 200".
    if (missionLost && IsKnownLevelExtaraMission(level->LevelExtraMission()) &&
        level->LevelExtraMission() != LevelExtaraMission::none)
        return std::string("Mission failed: ") + MissionLookOf(level->LevelExtraMission()).text;
    const Eprisode* played = CurrentEprisode(*level->context);
    return "Coins " + std::to_string(level->EprisodeEarnedCoins()) + " of " +
           std::to_string(played ? played->targetCoins : 0);
}

void LevelResult::ShowFail(bool isExtraMissionFail) {
    SetText(level->UI.failPanelItems.failReasonText, FailReasonText(isExtraMissionFail));
    if (auto* sound = SoundManager::Instance()) sound->SetRestorentSound(RestorentSoundMode::Fail);
    CustomAnalytics::LogEvent("Fail_Restorent" + LevelName(level->context->request));
    PanelOnOff(level->UI.panels.failPanel, true);
    // Its buttons wait for the pop to finish: MENU grows over the place of the offer's NO THANKS,
    // and a second click meant for that offer must not choose for the player.
    SetFailButtonsTakeTaps(false);
    Invoke(&LevelResult::LetFailButtonsTakeTaps, 2 * engine::PanelAnimationHandler::kStepSeconds);
}

// Switching on reaches every button the search finds under the panel, including one that had been
// disabled for another reason.
void LevelResult::SetFailButtonsTakeTaps(bool on) {
    if (!level->UI.panels.failPanel) return;
    for (auto* button : level->UI.panels.failPanel->GetComponentsInChildren<engine::Button>(true))
        button->interactable = on;
}

void LevelResult::SetValues(bool isWin) {
    const int coins = level->EprisodeEarnedCoins();
    const int stars = earnedStars;
    const int levelNo = level->context->request.level;
    const bool eased = level->EasedRules() || ComfortSettings::Current().EasesTheRules();
    // The lambda holds references to the locals above, so it has to run before this call returns.
    // Coins count for a lost level as well.
    ChangeLevelSave(
        *level->context, "the level's results", [&](GameData& data, Resturant& rest, Eprisode& played) {
            Stats& stats = data.playerData.stats;
            // Holds the latest attempt, not the best one: a poorer replay overwrites it.
            played.eprisodeEarnedCoins = coins;
            AddSaturating(stats.currentCoins, coins);
            AddSaturating(stats.TotalCoins, coins);
            // Comes after TotalCoins has grown, so this level is included. Coins counted in
            // inAppCoins are taken off: 5000 in total with 1200 of those submits 3800.
            if (GoogleGameCenter::isSignedIn())
                GoogleGameCenter::SubmitScore(GameConstants::leaderBoardID(),
                                              static_cast<int64_t>(stats.TotalCoins) - stats.inAppCoins);
            if (eased) {
                // Relaxed stars are kept apart: they show on the map but open no restaurant.
                if (levelNo >= 1 && rest.relaxedStars.size() < static_cast<std::size_t>(levelNo))
                    rest.relaxedStars.resize(static_cast<std::size_t>(levelNo), 0);
                if (levelNo >= 1) {
                    int& best = rest.relaxedStars[static_cast<std::size_t>(levelNo - 1)];
                    best = std::max(best, stars);
                }
            } else if (stars > played.eprisodeStars) {
                // Only the improvement is added, and before the old record is overwritten: going
                // from 2 stars to 3 adds 1, and a replay with fewer stars adds nothing.
                AddSaturating(stats.totalStars, stars - played.eprisodeStars);
                played.eprisodeStars = stars;
            }
            const int levels = static_cast<int>(rest.eprisode.size());
            // The 1-based number of this level is the index of the next: winning level 5 opens
            // eprisode[5], which is level 6. The last comparison keeps that index inside the
            // vector.
            if (isWin && levelNo == rest.unlockLevels && rest.unlockLevels < levels) {
                rest.eprisode[levelNo].isUnlocked = true;
                AddSaturating(rest.unlockLevels, 1);
            } else if (isWin) {
                // A win that opens nothing new, on a replay or on the restaurant's last level,
                // pays supplies instead.
                AddSaturating(stats.currentSupplies, kReplaySupplies);
            } else {
                AddSaturating(stats.levelFailed, 1);
            }
        });
}

void LevelResult::SetLevelCompletePanel() {
    WinPanelItems& win = level->UI.winPanelItems;
    // A bought upgrade takes the place of the next-item picture, so one of the two images is
    // hidden whenever the other is shown.
    if (const LevelUpdatedItem* bought = UpgradeBoughtForThisLevel(*level->context)) {
        SetShown(win.nextUnlockItemImage, false);
        if (win.UpdatedItemImage) win.UpdatedItemImage->sprite = bought->updatedItemImage;
        SetShown(win.UpdatedItemImage, true);
        return;
    }
    SetShown(win.UpdatedItemImage, false);
    const LevelRequest& played = level->context->request;
    // For restaurant 1, level 7, this gives "Next Item Unlock On Level 11" with picture 1.
    // Restaurants without a table leave the text alone and hide the picture.
    const NextUnlockItem next = NextUnlockItem::For(played.restaurant, played.level);
    if (!next.setsText) {
        SetShown(win.nextUnlockItemImage, false);
        return;
    }
    SetText(win.nextUnlockItemText, next.text);
    const bool hasPicture =
        next.sprite >= 0 && next.sprite < static_cast<int>(win.nextUnlockItemsSprites.size());
    // An index of -1 means that no picture is wanted and stays silent; only an index past the
    // panel's sprite list is logged.
    if (next.sprite >= 0 && !hasPicture)
        platform::Log::Warning("EprisodeManager: no next-item picture " + std::to_string(next.sprite));
    if (hasPicture && win.nextUnlockItemImage)
        win.nextUnlockItemImage->sprite = win.nextUnlockItemsSprites[next.sprite];
    SetShown(win.nextUnlockItemImage, hasPicture);
}

void LevelResult::ShowWinButtons() { SetShown(level->UI.winPanelItems.buttons, true); }

void LevelResult::ShowCOinsCounter(int start, int end) {
    // The running count is stopped first, or two routines would write different numbers into the
    // same text.
    StopRoutine(coinsCounter);
    coinsCounter = StartRoutine(CoinsCount(start, end));
}

// Counting from 0 to 230 uses steps of 230 / 50 = 4 and shows 4, 8, up to 228; 232 passes the end,
// so the loop stops and the exact 230 is written last. Differences below 50 go up by 1. The 64-bit
// sums keep values near the int limit from overflowing.
engine::Routine LevelResult::CoinsCount(int lastValue, int maxValue) {
    const long long difference = static_cast<long long>(maxValue) - lastValue;
    const long long step = difference < kCoinCountSteps ? 1 : difference / kCoinCountSteps;
    for (long long value = lastValue + step;; value += step) {
        co_await engine::Wait(kCoinCountWait);
        if (value >= maxValue) break;
        SetText(level->UI.winPanelItems.winPanelEarneCoinText, std::to_string(value));
    }
    SetText(level->UI.winPanelItems.winPanelEarneCoinText, std::to_string(maxValue));
}

}  // namespace game
