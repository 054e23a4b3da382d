#include "level/EprisodeManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

#include "data/Counters.h"
#include "data/GameConstants.h"
#include "data/GameData.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Audio.h"
#include "engine/ClockText.h"
#include "engine/PanelAnimationHandler.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "level/CoinFlight.h"
#include "level/NextUnlockItem.h"
#include "level/TutorialScript.h"
#include "platform/AppInfo.h"
#include "platform/Browser.h"
#include "platform/BuildSettings.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Storage.h"
#include "service/CustmerManager.h"
#include "service/TipScript.h"
#include "services/AdmobRewardedAd.h"
#include "services/AdsUtility.h"
#include "services/ComfortSettings.h"
#include "services/CustomAnalytics.h"
#include "services/GoogleGameCenter.h"
#include "services/SoundManager.h"

namespace game {

engine::Ref<EprisodeManager> EprisodeManager::instance;

namespace {

constexpr float kClockPeriod = 1.0f;
// Lets the pause panel's pop animation finish before the game clock stops.
constexpr float kPauseDelay = 0.6f;

// The second-chance offer: seconds on its countdown, and the pause after "00:00".
constexpr int kOfferSeconds = 10;
constexpr float kOfferLastWait = 0.1f;

// The win panel: its coin count takes about fifty frames; the buttons come 2.5 s after it starts.
constexpr int kCoinCountSteps = 50;
constexpr float kCoinCountWait = 0.005f;
constexpr float kWinButtonsDelay = 2.5f;
constexpr int kReplaySupplies = 5;
constexpr int kRateReward = 5;

struct MissionLook {
    const char* text;
    int icon;
};

// Instruction-panel text and icon of each extra mission, by its number (none has no look).
constexpr std::array<MissionLook, kLevelExtaraMissionCount> kMissionLooks{{
    {"", -1},
    {"STAY ALERT NO CUSTOMER GOING BACK UNSERVED", 0},
    {" STAY ALERT NO ITEM BURN", 1},
    {"NO USE OF TRASH", 2},
    {"STAY ALERT NO CUSTOMER GOING BACK UNSURVED", 0},
    {"PLAY FAST AND SERVE ALL THE CUSTOMER", 3},
    {"", 4},
}};

void SetText(engine::Text* t, const std::string& value) {
    if (t) t->text = value;
}

void SetShown(engine::Node* n, bool shown) {
    if (n) n->SetActive(shown);
}

void SetShown(engine::Component* c, bool shown) {
    if (c) c->node()->SetActive(shown);
}

void PanelOnOff(engine::Node* panel, bool isOn) {
    if (panel) engine::PanelAnimationHandler::PanelOnOff(panel, isOn, 0);
}

// The level clock's length: the level's time cut to whole seconds, towards zero.
int WholeSeconds(float seconds) {
    if (!std::isfinite(seconds)) {
        platform::Log::Error("EprisodeManager: level time is not a number; the clock starts at 0");
        return 0;
    }
    if (seconds >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (seconds <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(seconds);
}

// The level being played in the loaded save, or null (logged) when the save does not hold it.
Eprisode* CurrentEprisode() {
    auto* store = GameDataManager::Instance();
    if (!store) {
        platform::Log::Error("EprisodeManager: no game data store");
        return nullptr;
    }
    const GameManager& run = *GameManager::Instance();
    auto& restaurants = store->data.restorent;
    const int r = run.CurrentRestorent - 1;
    const int l = run.CurrentLevel - 1;
    if (r < 0 || r >= static_cast<int>(restaurants.size()) || l < 0 ||
        l >= static_cast<int>(restaurants[r].eprisode.size())) {
        platform::Log::Error("EprisodeManager: the save has no restaurant " +
                             std::to_string(run.CurrentRestorent) + " level " +
                             std::to_string(run.CurrentLevel));
        return nullptr;
    }
    return &restaurants[r].eprisode[l];
}

void PlayRestaurantMusic() {
    if (auto* sound = SoundManager::Instance()) sound->SetRestorentSound(RestorentSoundMode::Bg);
}

void PlayEventSound(engine::AudioClipPtr EventSounds::*clip) {
    if (auto* sound = SoundManager::Instance()) sound->SetEventSound(sound->eventSounds.*clip, false);
}

// "1_Level3" of restaurant 1, level 3, for the analytics events of the level.
std::string LevelName() {
    const GameManager& run = *GameManager::Instance();
    return std::to_string(run.CurrentRestorent) + "_Level" + std::to_string(run.CurrentLevel);
}

// Reload-modify-save of the current level's records; the level's end makes it durable at once.
void ChangeSave(const std::string& what,
                const std::function<void(GameData&, Resturant&, Eprisode&)>& change) {
    auto* store = GameDataManager::Instance();
    if (!store) {
        platform::Log::Error("EprisodeManager: no game data store; " + what + " are not saved");
        return;
    }
    const bool saved = store->ChangeIf([&](GameData& data) {
        Eprisode* level = CurrentEprisode();
        if (!level) return false;
        change(data, data.restorent[GameManager::Instance()->CurrentRestorent - 1], *level);
        return true;
    });
    if (!saved) {
        platform::Log::Error("EprisodeManager: " + what + " are not saved");
        return;
    }
    platform::Storage::FlushNow();
}

void AppendPercent(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0x0f];
}

bool IsAsciiAlnum(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The recipient of a mailto: address: a configured value, so everything that could end the
// address or start a header ("?", "&", "#", "%", blanks) is escaped.
std::string EscapeMailRecipient(const std::string& address) {
    static constexpr std::string_view kKept = "-._~!$'()*+,;:@";
    std::string out;
    for (unsigned char c : address) {
        if (IsAsciiAlnum(c) || kKept.find(static_cast<char>(c)) != std::string_view::npos)
            out += static_cast<char>(c);
        else
            AppendPercent(out, c);
    }
    return out;
}

// What an upgrade bought from this level's hint put on record for the win panel; null when none.
const LevelUpdatedItem* UpgradeBoughtForThisLevel(const LevelContext& level) {
    return level.upgradeBought.isUpdateAnyThing ? &level.upgradeBought : nullptr;
}

}  // namespace

std::string EprisodeManager::FormatClock(int seconds) { return engine::ClockText(seconds); }

EprisodeManager* EprisodeManager::Instance() {
    if (!instance) instance = engine::FindObjectOfType<EprisodeManager>();
    return instance.get();
}

// ---------------------------------------------------------------- creation and start

void EprisodeManager::Awake() {
    PlayRestaurantMusic();
    GameManager& run = *GameManager::Instance();
    run.isGameComplete = false;
    run.restartData.isRestart = false;
    CollectUpgradeCheckers();
    if (instance && instance.get() != this) {
        platform::Log::Warning("EprisodeManager: a second level controller in the scene removes itself");
        node()->Destroy();
        return;
    }
    instance = this;
    CountLevelStart();
}

void EprisodeManager::CollectUpgradeCheckers() {
    cUpdate.clear();
    engine::Node* root = node();
    while (root->parent()) root = root->parent();
    for (auto* c : root->GetComponentsInChildren<engine::Component>(true))
        if (auto* checker = dynamic_cast<UpgradeChecker*>(c)) cUpdate.push_back(checker);
}

// ---------------------------------------------------------------- the start and the boosters

// The one save of the level's start: the start counted and one of each booster chosen taken.
void EprisodeManager::CountLevelStart() {
    const LevelRequest& request = context->request;
    context->store->Change([&request](GameData& data) {
        AddSaturating(data.playerData.stats.levelStart, 1);
        for (std::size_t i = 0; i < kBoostCount; ++i) {
            if (!request.boosts[i]) continue;
            // A flag switched on with nothing in stock (a video offer of the last level) must not
            // leave the stock negative.
            int& count = data.playerData.bosters.*kBoostTable[i].stock;
            if (count > 0)
                count -= 1;
            else
                platform::Log::Warning("EprisodeManager: booster " + std::string(kBoostTable[i].button) +
                                       " is on with no stock left; the stock stays at " +
                                       std::to_string(count));
        }
    });
}

void EprisodeManager::Start() {
    eprisodeEarnedCoins = 0;
    rewardedVideoType = RewardedVideoType::none;
    easedRules = ComfortSettings::Current().EasesTheRules();
    SetText(UI.hudUi.coinsText, "0");

    const Eprisode* level = CurrentEprisode();
    eprisodeTime = remainingTime = level ? WholeSeconds(level->eprisodeTime) : 0;
    SetText(UI.hudUi.timerText, FormatClock(eprisodeTime));

    ShowHideInstructions(true);

    const GameManager& run = *GameManager::Instance();
    CustomAnalytics::LogEvent("Star_Restorent" + std::to_string(run.CurrentRestorent) + "_Level" +
                              std::to_string(run.CurrentLevel));

    if ((level = CurrentEprisode())) levelExtraMission = level->levelExtraMission;
    setBoostersImages();
}

// Subscribed to earned rewards only while active, as every caller of the rewarded video is.
void EprisodeManager::OnEnable() {
    videoListener =
        AdmobRewardedAd::onRewardedVideoAdCompletedEvent.Add(*this, [this] { OnRewardedVideoComplete(); });
}

void EprisodeManager::OnDisable() {
    AdmobRewardedAd::onRewardedVideoAdCompletedEvent.Remove(videoListener);
    videoListener = 0;
}

void EprisodeManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// The icons of the boosters chosen for this level.
void EprisodeManager::setBoostersImages() {
    for (std::size_t i = 0; i < kBoostCount; ++i)
        if (context->request.boosts[i]) SetShown(UI.hudUi.boosters[i], true);
}

// ---------------------------------------------------------------- instructions and upgrade hint

void EprisodeManager::ShowHideInstructions(bool show) {
    if (show) {
        SetShown(UI.otherPanelsItems.StoreSkipBtn, true);
        for (auto* checker : cUpdate) {
            if (checker->IsUpdateRequired()) {
                PanelOnOff(UI.panels.shopInstructionPanel, true);
                return;
            }
        }
        OnStoreSkip();
        return;
    }
    // A second tap on play while the panel is still shrinking must not start a second clock.
    if (isGamePlayStart) return;
    PanelOnOff(UI.panels.instructionPanel, false);
    if (custmerManager)
        custmerManager->CreatCustmers();
    else
        platform::Log::Error("EprisodeManager: no customer manager in the scene; nobody will come");
    InvokeRepeating(&EprisodeManager::Timer, kClockPeriod, kClockPeriod);
    if (GameManager::Instance()->isInTutorial) {
        if (auto* tutorial = TutorialScript::Instance())
            tutorial->StartTutorial();
        else
            platform::Log::Error("EprisodeManager: the level runs its tutorial but the scene has none");
    }
    isGamePlayStart = true;
    engine::Time::timeScale = PlaySpeed();
}

void EprisodeManager::OnStoreSkip() {
    // The instructions belong to the level start; once play has begun they stay closed.
    if (isGamePlayStart) return;
    SetShown(UI.otherPanelsItems.StoreSkipBtn, false);
    // Skipped or bought, the hint has had its say and must not stand over the instructions.
    if (engine::Node* hint = UI.panels.shopInstructionPanel; hint && hint->activeSelf())
        PanelOnOff(hint, false);
    for (auto* checker : cUpdate) checker->OnSkipBtnPress();
    FillInstructionPanel();
    PanelOnOff(UI.panels.instructionPanel, true);
}

void EprisodeManager::FillInstructionPanel() {
    const Eprisode* level = CurrentEprisode();
    if (!level) return;
    InstructionPanelItems& items = UI.instructionPanelItems;
    SetText(items.instructionCoinsText, "X" + std::to_string(level->targetCoins));
    SetText(items.instructionTimeText, FormatClock(WholeSeconds(level->eprisodeTime)));
    SetText(items.instructionCustmersText, "X" + std::to_string(level->custmer.size()));
    ShowMission(level->levelExtraMission);
}

void EprisodeManager::ShowMission(LevelExtaraMission mission) {
    engine::Image* hudIcon = UI.hudUi.specialTaskImage;
    engine::Image* panelIcon = UI.instructionPanelItems.specialTaskImage;
    const int m = static_cast<int>(mission);
    if (mission == LevelExtaraMission::none || !IsKnownLevelExtaraMission(mission)) {
        if (mission != LevelExtaraMission::none)
            platform::Log::Warning("EprisodeManager: unknown extra mission " + std::to_string(m) +
                                   " is not shown");
        SetShown(hudIcon, false);
        SetShown(panelIcon, false);
        return;
    }
    const MissionLook& look = kMissionLooks[m];
    SetText(UI.instructionPanelItems.extraMissionText, look.text);
    const auto& sprites = UI.hudUi.specialTaskSprites;
    if (look.icon < static_cast<int>(sprites.size())) {
        if (hudIcon) hudIcon->sprite = sprites[look.icon];
        if (panelIcon) panelIcon->sprite = sprites[look.icon];
    } else {
        platform::Log::Warning("EprisodeManager: no mission icon " + std::to_string(look.icon));
    }
    SetShown(hudIcon, true);
    SetShown(panelIcon, true);
}

void EprisodeManager::CheckStoreUpdateComplete() {
    for (auto* checker : cUpdate)
        if (checker->IsUpdateRequired()) return;
    OnStoreSkip();
}

// ---------------------------------------------------------------- the level clock

void EprisodeManager::Timer() {
    if (isEprisodeEnd || isRewardedVideoPanelOpen) return;
    // Eased for a moment is eased for the level: switching relaxed off before the end earns no normal stars.
    if (ComfortSettings::Current().EasesTheRules()) easedRules = true;
    if (!GameManager::Instance()->isInTutorial) remainingTime -= 1;
    if (remainingTime < 0) {
        ShowRewardedVideoPanel("TIMES UP!", RewardedVideoType::OnTimeUp);
        return;
    }
    SetText(UI.hudUi.timerText, FormatClock(remainingTime));
}

void EprisodeManager::EarnCoins(int amount) {
    AddSaturating(eprisodeEarnedCoins, amount);
    SetText(UI.hudUi.coinsText, std::to_string(eprisodeEarnedCoins));
}

// ---------------------------------------------------------------- extra missions

void EprisodeManager::ItemBurn() {
    if (levelExtraMission == LevelExtaraMission::noItemBurn) MissionBroken("an item burned");
}

void EprisodeManager::CustomerAngery() {
    if (levelExtraMission == LevelExtaraMission::noCustomerUnhappy ||
        levelExtraMission == LevelExtaraMission::noCustomerAngery)
        MissionBroken("a customer left angry");
}

void EprisodeManager::ThrowItemInBin() {
    if (levelExtraMission == LevelExtaraMission::noItemTrash) MissionBroken("an item went into the bin");
}

// The first break gets the second chance, the next one ends the level. Once the end has begun the
// result stands: customers and stoves that give up as the level closes do not change it.
void EprisodeManager::MissionBroken(const char* report) {
    if (isEprisodeEnd) {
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
        OnLevelCheck(false, true, "");
        return;
    }
    isExtramisionCheck = true;
    ShowRewardedVideoPanel("OOPS!", RewardedVideoType::OnExtraMissionFail);
}

// ---------------------------------------------------------------- the second chance

// The game clock stops as the offer opens, so nothing of the game (clock ticks, burns, customers)
// can reach it while it is up; its own pop animation and countdown run on real time.
void EprisodeManager::ShowRewardedVideoPanel(const std::string& title, RewardedVideoType reason) {
    if (isEprisodeEnd) return;
    if (isRewardedVideoPanelOpen) {
        platform::Log::Info("EprisodeManager: a second chance is already on offer; \"" + title + "\" waits");
        return;
    }
    if (reason == RewardedVideoType::OnTimeUp) timeUpCount += 1;
    isRewardedVideoPanelOpen = true;
    RewardedVideoPanelItems& items = UI.rewardedVideoPanelItems;
    SetText(items.title, title);
    const bool missionOffer = reason == RewardedVideoType::OnExtraMissionFail;
    if (missionOffer && IsKnownLevelExtaraMission(levelExtraMission))
        SetText(items.mission, kMissionLooks[static_cast<int>(levelExtraMission)].text);
    SetShown(items.mission, missionOffer);
    if (!missionOffer) {
        // Declining may still win on coins: say so, so nobody watches a video for a level already won.
        const std::string more = std::to_string(eprisodeTime / 2);
        SetText(items.gives, IsWin(false, isMissionBreakHeld)
                                 ? "Target met: the level is won. A video gives " + more + " more seconds"
                                 : "Watch a video for " + more + " more seconds");
    }
    SetShown(items.gives, !missionOffer);
    if (UI.panels.RewardedVideoPanel)
        engine::PanelAnimationHandler::PanelOnOffRealtime(UI.panels.RewardedVideoPanel, true, 0);
    rewardedVideoTimer = StartRoutine(RewardedVideoTimer(kOfferSeconds));
    rewardedVideoType = reason;
    SetTimeScale();
}

void EprisodeManager::SetTimeScale() { engine::Time::timeScale = 0; }

// While the video is on screen the countdown holds, so a watched video never arrives after the
// offer has run out.
engine::Routine EprisodeManager::RewardedVideoTimer(int second) {
    for (;; --second) {
        if (second < 0) {
            co_await engine::WaitRealtime(kOfferLastWait);
            rewardedVideoTimer = {};
            OnRewardedVideoDialougeskip();
            co_return;
        }
        SetText(UI.rewardedVideoPanelItems.timer, engine::ClockText(second));
        co_await engine::WaitRealtime(1.0f);
        if (GameManager::Instance()->isRewadedAdPlaying)
            co_await engine::WaitUntil([] { return !GameManager::Instance()->isRewadedAdPlaying; });
    }
}

// The request names this controller's callback, so a video it asked for pays nobody else.
void EprisodeManager::ShowRewardedVideo() { AdsUtility::showRewardedVideo(6, videoListener); }

void EprisodeManager::OnRewardedVideoDialougeskip() {
    // The skip button and the countdown's end may both come in one frame.
    if (!isRewardedVideoPanelOpen) return;
    const bool missionBrokeMeanwhile = isMissionBreakHeld;
    CloseRewardedVideoPanel();
    if (rewardedVideoType == RewardedVideoType::OnExtraMissionFail)
        OnLevelCheck(false, true, "");
    else if (rewardedVideoType == RewardedVideoType::OnTimeUp)
        OnLevelCheck(false, missionBrokeMeanwhile, "");
    rewardedVideoType = RewardedVideoType::none;
}

void EprisodeManager::CloseRewardedVideoPanel() {
    StopRoutine(rewardedVideoTimer);
    rewardedVideoTimer = {};
    engine::Time::timeScale = PlaySpeed();
    isRewardedVideoPanelOpen = false;
    isMissionBreakHeld = false;
    if (UI.panels.RewardedVideoPanel)
        engine::PanelAnimationHandler::PanelOnOffRealtime(UI.panels.RewardedVideoPanel, false, 0);
}

// Every subscriber hears every earned reward; only the request recorded here is granted.
void EprisodeManager::OnRewardedVideoComplete() {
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
            remainingTime = eprisodeTime / 2;
            rewardedVideoType = RewardedVideoType::none;
            if (missionBrokeMeanwhile) MissionBroken("a mission broke as the time ran out");
            break;
        }
        case RewardedVideoType::DoubleCoins:
            rewardedVideoType = RewardedVideoType::none;
            GrantDoubleCoins();
            break;
        case RewardedVideoType::none:
            break;
    }
}

void EprisodeManager::GrantDoubleCoins() {
    WinPanelItems& win = UI.winPanelItems;
    isrewardedPlay = true;
    SetShown(win.doubleCoinsBtn, false);
    isrewardedVideoCompleted = true;
    coin.clear();
    if (win.coinsParent)
        for (int i = 0; i < win.coinsParent->childCount(); ++i) coin.push_back(win.coinsParent->GetChild(i));
    if (!coin.empty()) StartRoutine(startAnimation(0, 0));
    PlayEventSound(&EventSounds::coinsAddSound);
    ShowCOinsCounter(eprisodeEarnedCoins, 2 * eprisodeEarnedCoins);
    SetShown(win.coinsParticals, true);
    ChangeSave("the double coins", [coins = eprisodeEarnedCoins](GameData& data, Resturant&, Eprisode&) {
        AddSaturating(data.playerData.stats.currentCoins, coins);
        AddSaturating(data.playerData.stats.TotalCoins, coins);
    });
}

engine::Routine EprisodeManager::startAnimation(int i, float wait) {
    if (wait > 0) co_await engine::Wait(wait);
    if (i < 0 || i >= static_cast<int>(coin.size())) co_return;
    engine::Node* box = UI.winPanelItems.winPanelEarneCoinText
                            ? UI.winPanelItems.winPanelEarneCoinText->node()->parent()
                            : nullptr;
    CoinFlight::Fly(coin[i], box);
    if (i + 1 < static_cast<int>(coin.size()))
        StartRoutine(startAnimation(i + 1, wait + CoinFlight::kStagger));
}

// ---------------------------------------------------------------- the end of the level

void EprisodeManager::OnLevelCheck(bool allCustmersServed, bool isExtraMissionFail,
                                   const std::string& senerio) {
    if (isExtraMissionFail || allCustmersServed || remainingTime <= 0)
        OnEprisodeCompleteandFailed(senerio, allCustmersServed, isExtraMissionFail);
}

// Runs once per level: the first request decides the result, later ones are counted and ignored.
void EprisodeManager::OnEprisodeCompleteandFailed(const std::string& /*senerio*/, bool allCustmersServed,
                                                  bool isExtraMissionFail) {
    if (isEprisodeEnd) {
        lateEndRequests += 1;
        platform::Log::Info("EprisodeManager: end request after the level ended is ignored");
        return;
    }
    GameManager::Instance()->isGameComplete = true;
    isEprisodeEnd = true;
    endSequenceStarts += 1;
    lastEndRequest = {allCustmersServed, isExtraMissionFail};
    endItemBurn = isItemBurn;
    endCustmerAngery = isCustmerAngery;
    platform::Log::Info(std::string("EprisodeManager: level over (all customers served: ") +
                        (allCustmersServed ? "yes" : "no") +
                        ", mission failed: " + (isExtraMissionFail ? "yes" : "no") + ")");
    // An end that arrives while the offer is up takes the offer down with it.
    if (isRewardedVideoPanelOpen) {
        CloseRewardedVideoPanel();
        rewardedVideoType = RewardedVideoType::none;
    }
    StartRoutine(EndSequence(allCustmersServed, isExtraMissionFail));
}

engine::Routine EprisodeManager::EndSequence(bool allCustmersServed, bool isExtraMissionFail) {
    co_await engine::Wait(1.0f);
    CollectTips();
    co_await engine::Wait(0.1f);
    const bool won = IsWin(allCustmersServed, isExtraMissionFail);
    co_await engine::Wait(1.0f);
    earnedStars = 0;
    if (won) {
        ShowWin(allCustmersServed);
        co_await engine::Wait(1.0f);
        SetLevelCompletePanel();
        PanelOnOff(UI.panels.winPanel, true);
        rewardedVideoType = RewardedVideoType::DoubleCoins;
    } else {
        ShowFail(isExtraMissionFail);
    }
    SetValues(won);
    engine::Time::timeScale = 1;
    if (!won) co_return;
    co_await engine::Wait(0.2f);
    if (engine::Text* count = UI.winPanelItems.winPanelEarneCoinText) SetShown(count->node()->parent(), true);
    ShowCOinsCounter(0, eprisodeEarnedCoins);
    Invoke(&EprisodeManager::ShowWinButtons, kWinButtonsDelay);
    PlayEventSound(&EventSounds::coinsAddSound);
}

// Tips still on the tables are collected as if tapped, so their coins count.
void EprisodeManager::CollectTips() {
    for (TipScript* tip : engine::FindObjectsOfType<TipScript>())
        if (tip->isShowing()) tip->CollectTip();
}

bool EprisodeManager::IsWin(bool allCustmersServed, bool isExtraMissionFail) const {
    if (isExtraMissionFail) return false;
    const bool everyoneHappy = allCustmersServed && !endCustmerAngery;
    if (levelExtraMission == LevelExtaraMission::serveAllCustomer) return everyoneHappy;
    if (everyoneHappy) return true;
    const Eprisode* level = CurrentEprisode();
    return level && eprisodeEarnedCoins >= level->targetCoins;
}

void EprisodeManager::ShowWin(bool allCustmersServed) {
    earnedStars = 1 + (!endItemBurn && !endCustmerAngery ? 1 : 0) + (allCustmersServed ? 1 : 0);
    const auto& stars = UI.winPanelItems.stars;
    for (int i = 0; i < earnedStars && i < static_cast<int>(stars.size()); ++i) SetShown(stars[i], true);
    const std::string missing = MissingStarsText(allCustmersServed, endItemBurn || endCustmerAngery);
    SetText(UI.winPanelItems.missingStarsText, missing);
    if (engine::Text* t = UI.winPanelItems.missingStarsText) SetShown(t->node(), !missing.empty());
    CustomAnalytics::LogEvent("Complete_Restorent" + LevelName());
    SetShown(UI.winPanelItems.confinitePartical, true);
    if (auto* sound = SoundManager::Instance()) sound->SetRestorentSound(RestorentSoundMode::Win);
}

std::string EprisodeManager::MissingStarsText(bool allCustmersServed, bool burnOrAngry) {
    std::string needed;
    if (!allCustmersServed) needed = "serve every customer";
    if (burnOrAngry) needed += std::string(needed.empty() ? "" : "; ") + "no burnt food, no angry customer";
    return needed.empty() ? "" : "More stars: " + needed;
}

// A serve-everyone level fails on its mission even when the coins were there.
std::string EprisodeManager::FailReasonText(bool isExtraMissionFail) const {
    const bool missionLost = isExtraMissionFail || levelExtraMission == LevelExtaraMission::serveAllCustomer;
    if (missionLost && IsKnownLevelExtaraMission(levelExtraMission) &&
        levelExtraMission != LevelExtaraMission::none)
        return std::string("Mission failed: ") + kMissionLooks[static_cast<int>(levelExtraMission)].text;
    const Eprisode* level = CurrentEprisode();
    return "Coins " + std::to_string(eprisodeEarnedCoins) + " of " +
           std::to_string(level ? level->targetCoins : 0);
}

void EprisodeManager::ShowFail(bool isExtraMissionFail) {
    SetText(UI.failPanelItems.failReasonText, FailReasonText(isExtraMissionFail));
    if (auto* sound = SoundManager::Instance()) sound->SetRestorentSound(RestorentSoundMode::Fail);
    CustomAnalytics::LogEvent("Fail_Restorent" + LevelName());
    PanelOnOff(UI.panels.failPanel, true);
    // Its buttons wait for the pop to finish: MENU grows over the place of the offer's NO THANKS,
    // and a second click meant for that offer must not choose for the player.
    SetFailButtonsTakeTaps(false);
    Invoke(&EprisodeManager::LetFailButtonsTakeTaps, 2 * engine::PanelAnimationHandler::kStepSeconds);
}

void EprisodeManager::SetFailButtonsTakeTaps(bool on) {
    if (!UI.panels.failPanel) return;
    for (auto* button : UI.panels.failPanel->GetComponentsInChildren<engine::Button>(true))
        button->interactable = on;
}

void EprisodeManager::SetValues(bool isWin) {
    const int coins = eprisodeEarnedCoins;
    const int stars = earnedStars;
    const int levelNo = GameManager::Instance()->CurrentLevel;
    const bool eased = easedRules || ComfortSettings::Current().EasesTheRules();
    ChangeSave("the level's results", [&](GameData& data, Resturant& rest, Eprisode& level) {
        Stats& stats = data.playerData.stats;
        level.eprisodeEarnedCoins = coins;
        AddSaturating(stats.currentCoins, coins);
        AddSaturating(stats.TotalCoins, coins);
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
        } else if (stars > level.eprisodeStars) {
            AddSaturating(stats.totalStars, stars - level.eprisodeStars);
            level.eprisodeStars = stars;
        }
        const int levels = static_cast<int>(rest.eprisode.size());
        if (isWin && levelNo == rest.unlockLevels && rest.unlockLevels < levels) {
            rest.eprisode[levelNo].isUnlocked = true;
            AddSaturating(rest.unlockLevels, 1);
        } else if (isWin) {
            AddSaturating(stats.currentSupplies, kReplaySupplies);
        } else {
            AddSaturating(stats.levelFailed, 1);
        }
    });
}

void EprisodeManager::SetLevelCompletePanel() {
    WinPanelItems& win = UI.winPanelItems;
    if (const LevelUpdatedItem* bought = UpgradeBoughtForThisLevel(*context)) {
        SetShown(win.nextUnlockItemImage, false);
        if (win.UpdatedItemImage) win.UpdatedItemImage->sprite = bought->updatedItemImage;
        SetShown(win.UpdatedItemImage, true);
        return;
    }
    SetShown(win.UpdatedItemImage, false);
    const GameManager& run = *GameManager::Instance();
    const NextUnlockItem next = NextUnlockItem::For(run.CurrentRestorent, run.CurrentLevel);
    if (!next.setsText) {
        SetShown(win.nextUnlockItemImage, false);
        return;
    }
    SetText(win.nextUnlockItemText, next.text);
    const bool hasPicture =
        next.sprite >= 0 && next.sprite < static_cast<int>(win.nextUnlockItemsSprites.size());
    if (next.sprite >= 0 && !hasPicture)
        platform::Log::Warning("EprisodeManager: no next-item picture " + std::to_string(next.sprite));
    if (hasPicture && win.nextUnlockItemImage)
        win.nextUnlockItemImage->sprite = win.nextUnlockItemsSprites[next.sprite];
    SetShown(win.nextUnlockItemImage, hasPicture);
}

void EprisodeManager::ShowWinButtons() { SetShown(UI.winPanelItems.buttons, true); }

void EprisodeManager::ShowCOinsCounter(int start, int end) {
    StopRoutine(coinsCounter);
    coinsCounter = StartRoutine(CoinsCount(start, end));
}

engine::Routine EprisodeManager::CoinsCount(int lastValue, int maxValue) {
    const long long difference = static_cast<long long>(maxValue) - lastValue;
    const long long step = difference < kCoinCountSteps ? 1 : difference / kCoinCountSteps;
    for (long long value = lastValue + step;; value += step) {
        co_await engine::Wait(kCoinCountWait);
        if (value >= maxValue) break;
        SetText(UI.winPanelItems.winPanelEarneCoinText, std::to_string(value));
    }
    SetText(UI.winPanelItems.winPanelEarneCoinText, std::to_string(maxValue));
}

// ---------------------------------------------------------------- win and fail buttons

void EprisodeManager::OnNextEprisodeBtnPressed() {
    PlayEventSound(&EventSounds::buttonClick);
    if (IsRatingLevel(GameManager::Instance()->CurrentLevel))
        OpenRatingPrompt();
    else
        LoadScene("MapScene");
}

bool EprisodeManager::IsRatingLevel(int level) { return level >= 3 && (level - 3) % 7 == 0; }

void EprisodeManager::OnRestartEprisodeBtnPressed() {
    PlayEventSound(&EventSounds::buttonClick);
    GameManager& run = *GameManager::Instance();
    run.restartData.isRestart = true;
    run.restartData.restorentNo = run.CurrentRestorent;
    run.restartData.LevelNo = run.CurrentLevel;
    LoadScene("MapScene");
}

// ---------------------------------------------------------------- the rating prompt

void EprisodeManager::OpenRatingPrompt() {
    // Next is still under the finger while the win panel shrinks; the prompt opens once.
    if (isRatePromptOpen) return;
    isRatePromptOpen = true;
    StartRoutine(waitForPanelOn(UI.panels.RateUsPanel, UI.panels.winPanel));
    rateCount = platform::PlayerPrefs::GetInt(GameConstants::rateUsCount, 0);
    CustomAnalytics::LogEvent("RateUsDailoug1eShow" + std::to_string(rateCount));
    platform::PlayerPrefs::SetInt(GameConstants::rateUsCount, SumSaturating(rateCount, 1));
}

engine::Routine EprisodeManager::waitForPanelOn(engine::Node* PanelOn, engine::Node* PanelOff) {
    PanelOnOff(PanelOff, false);
    co_await engine::Wait(1.0f);
    PanelOnOff(PanelOn, true);
}

void EprisodeManager::CLickOnLikeBtn() {
    StartRoutine(waitForPanelOn(UI.panels.RateUsPanel2, UI.panels.RateUsPanel));
    CustomAnalytics::LogEvent("RateUsDailouge2Show" + std::to_string(rateCount));
}

void EprisodeManager::CLickOnFeedBackBtn() {
    SendMail();
    PanelOnOff(UI.panels.RateUsPanel, false);
    CustomAnalytics::LogEvent("ClickOnRateUsFeedBackBtn" + std::to_string(rateCount));
    LoadScene("MapScene");
}

void EprisodeManager::ClickOnNotNowBtn(int a) {
    CustomAnalytics::LogEvent("ClickOnRateUs" + std::to_string(a) + "Btn" + std::to_string(rateCount));
    PanelOnOff(a == 2 ? UI.panels.RateUsPanel2 : UI.panels.RateUsPanel, false);
    LoadScene("MapScene");
}

void EprisodeManager::CLickOnRateUsBtn() {
    platform::Browser::Open(platform::BuildSettings::Get().storeRatingAddress);
    PanelOnOff(UI.panels.RateUsPanel2, false);
    GiveRateReward();
    CustomAnalytics::LogEvent("ClickOnRateUsRateBtn" + std::to_string(rateCount));
    LoadScene("MapScene");
}

void EprisodeManager::GiveRateReward() {
    auto* store = GameDataManager::Instance();
    if (!store) {
        platform::Log::Error("EprisodeManager: no game data store; the rating reward is not given");
        return;
    }
    store->Change([](GameData& data) {
        AddSaturating(data.playerData.stats.currentJems, kRateReward);
        AddSaturating(data.playerData.stats.TotalJems, kRateReward);
    });
    platform::Storage::FlushNow();
}

void EprisodeManager::SendMail() { platform::Browser::Open(FeedbackMailAddress()); }

std::string EprisodeManager::FeedbackMailAddress() {
    const platform::BuildSettings& build = platform::BuildSettings::Get();
    const std::string subject = "Feedback :" + std::string(platform::AppInfo::AppName()) + "|" +
                                std::string(platform::AppInfo::PackageId()) + "|" +
                                std::string(platform::AppInfo::Version()) + "|" + build.storePlatformName;
    return "mailto:" + EscapeMailRecipient(build.supportEmail) + "?subject=" + MyEscapeURL(subject) +
           "&body=" + MyEscapeURL("");
}

std::string EprisodeManager::MyEscapeURL(const std::string& url) {
    std::string out;
    for (unsigned char c : url) {
        if (IsAsciiAlnum(c) || c == '-' || c == '_' || c == '.' || c == '*')
            out += static_cast<char>(c);
        else if (c == ' ')
            out += "%20";  // form encoding's "+", which the mail clients would show as a plus
        else
            AppendPercent(out, c);
    }
    return out;
}

// ---------------------------------------------------------------- pause

void EprisodeManager::OnPause() {
    if (isEprisodeEnd) return;  // Back over the end panels: the level is over, nothing to pause
    Invoke(&EprisodeManager::PauseGameClock, kPauseDelay);
    engine::AudioListener::SetPause(true);
    PanelOnOff(UI.panels.pausePanel, true);
}

float EprisodeManager::PlaySpeed() { return ComfortSettings::Current().gameSpeed; }

void EprisodeManager::PauseGameClock() { engine::Time::timeScale = 0; }

void EprisodeManager::OnResume() {
    // A resume inside the pause delay must not let the pending stop freeze the game afterwards.
    CancelInvoke(&EprisodeManager::PauseGameClock);
    // The second-chance offer holds the game until it is answered.
    engine::Time::timeScale = isRewardedVideoPanelOpen ? 0 : PlaySpeed();
    engine::AudioListener::SetPause(false);
    PanelOnOff(UI.panels.pausePanel, false);
}

void EprisodeManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    if (!isGamePlayStart || isEprisodeEnd || GameManager::Instance()->isRewadedAdPlaying) return;
    // The offer already holds the game, and a pause panel under it would outlast its answer.
    if (isRewardedVideoPanelOpen) return;
    engine::AudioListener::SetPause(true);
    SetShown(UI.panels.pausePanel, true);
    engine::Time::timeScale = 0;
}

// ---------------------------------------------------------------- leaving the level

void EprisodeManager::OnMenuBtnPressed() {
    if (auto* sound = SoundManager::Instance()) sound->SetEventSound(sound->eventSounds.buttonClick, false);
    LoadScene("MapScene");
}

void EprisodeManager::LoadScene(const std::string& sceneName) {
    if (async && !async->isDone) {
        platform::Log::Info("EprisodeManager: already loading a scene; " + sceneName + " is not loaded");
        return;
    }
    if (!engine::SceneManager::IsRegistered(sceneName)) {
        platform::Log::Error("EprisodeManager: there is no scene " + sceneName + " to load");
        return;
    }
    engine::Time::timeScale = 1;
    // Leaving from the pause panel: the next scene must not start with every sound held.
    engine::AudioListener::SetPause(false);
    PlayRestaurantMusic();
    PanelOnOff(UI.panels.loadingPanel, true);
    async = engine::SceneManager::LoadSceneAsync(sceneName);
    // A scene ready at once (its pictures made ready on an earlier visit) still shows the panel a frame.
    async->framesBeforeActivation = 1;
}

void EprisodeManager::Update() {
    if (!async || !UI.otherPanelsItems.loadingFillBar) return;
    UI.otherPanelsItems.loadingFillBar->fillAmount = async->ShownProgress();
}

// ---------------------------------------------------------------- upgrade panels

void EprisodeManager::OnShopCrosssBtnClick() {
    PopUpItems* popUp = UI.panels.shopPanel;
    if (!popUp) return;
    if (popUp->updateBtn) popUp->updateBtn->onClick.RemoveAllListeners();
    PanelOnOff(popUp->node(), false);
}

void EprisodeManager::OnShopInstructionPanelClose() { PanelOnOff(UI.panels.shopInstructionPanel, false); }
void EprisodeManager::OnStorePanelClose(engine::Node* panel) { PanelOnOff(panel, false); }
void EprisodeManager::OnStorePanelOn(engine::Node* panel) { PanelOnOff(panel, true); }
void EprisodeManager::PanelOnOffAnimation(engine::Node* panel, bool isOn) { PanelOnOff(panel, isOn); }

}  // namespace game
