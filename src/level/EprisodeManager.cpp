#include "level/EprisodeManager.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "data/GameData.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Audio.h"
#include "engine/PanelAnimationHandler.h"
#include "engine/Time.h"
#include "level/TutorialScript.h"
#include "platform/Log.h"
#include "service/CustmerManager.h"
#include "services/CustomAnalytics.h"
#include "services/SoundManager.h"

namespace game {

engine::Ref<EprisodeManager> EprisodeManager::instance;

namespace {

constexpr float kClockPeriod = 1.0f;
// Lets the pause panel's pop animation finish before the game clock stops.
constexpr float kPauseDelay = 0.6f;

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

}  // namespace

std::string EprisodeManager::FormatClock(int seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    return buf;
}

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

void EprisodeManager::CountLevelStart() {
    auto* store = GameDataManager::Instance();
    if (!store) return;
    store->LoadJson();
    store->data.playerData.stats.levelStart += 1;
    store->SaveJson();
}

void EprisodeManager::Start() {
    eprisodeEarnedCoins = 0;
    rewardedVideoType = RewardedVideoType::none;
    SetText(UI.hudUi.coinsText, "0");

    const Eprisode* level = CurrentEprisode();
    eprisodeTime = remainingTime = level ? WholeSeconds(level->eprisodeTime) : 0;
    SetText(UI.hudUi.timerText, std::to_string(eprisodeTime));

    ShowHideInstructions(true);

    const GameManager& run = *GameManager::Instance();
    CustomAnalytics::LogEvent("Star_Restorent" + std::to_string(run.CurrentRestorent) + "_Level" +
                              std::to_string(run.CurrentLevel));

    if ((level = CurrentEprisode())) levelExtraMission = level->levelExtraMission;
    setBoostersImages();
}

void EprisodeManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// ---------------------------------------------------------------- boosters

void EprisodeManager::setBoostersImages() {
    auto* store = GameDataManager::Instance();
    if (!store) return;
    store->LoadJson();
    const GameManager& run = *GameManager::Instance();
    Bosters& stock = store->data.playerData.bosters;
    struct Row {
        bool on;
        int& count;
        engine::Node* icon;
        const char* name;
    };
    const Row rows[] = {
        {run.is2XCoinsBoostActive, stock.doubleCoins, UI.hudUi.doubleCoin, "doubleCoins"},
        {run.isInstantCookBoostActive, stock.instantCook, UI.hudUi.instantCook, "instantCook"},
        {run.isNoAngeryBoostActive, stock.noAngery, UI.hudUi.noAngery, "noAngery"},
        {run.isNoBurnBoostActive, stock.noBurn, UI.hudUi.noBurn, "noBurn"},
        {run.isWaiterBoostActive, stock.speedUp, UI.hudUi.speedUp, "speedUp"},
    };
    for (const Row& row : rows) {
        if (!row.on) continue;
        // A flag switched on with nothing in stock (a video offer of the last level) must not
        // leave the stock negative.
        if (row.count > 0)
            row.count -= 1;
        else
            platform::Log::Warning(std::string("EprisodeManager: booster ") + row.name +
                                   " is on with no stock left; the stock stays at " +
                                   std::to_string(row.count));
        SetShown(row.icon, true);
    }
    store->SaveJson();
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
}

void EprisodeManager::OnStoreSkip() {
    // The instructions belong to the level start; once play has begun they stay closed.
    if (isGamePlayStart) return;
    SetShown(UI.otherPanelsItems.StoreSkipBtn, false);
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
    if (isEprisodeEnd) return;
    if (!GameManager::Instance()->isInTutorial) remainingTime -= 1;
    if (remainingTime < 0) {
        ShowRewardedVideoPanel("TIMES UP!", RewardedVideoType::OnTimeUp);
        return;
    }
    SetText(UI.hudUi.timerText, FormatClock(remainingTime));
}

void EprisodeManager::EarnCoins(int amount) {
    eprisodeEarnedCoins += amount;
    SetText(UI.hudUi.coinsText, std::to_string(eprisodeEarnedCoins));
}

// ---------------------------------------------------------------- reports and the end of the level

// The extra-mission rules and the second chance they open come with the second-chance offer;
// until then the reports are only kept in isItemBurn / isCustmerAngery by their callers.
void EprisodeManager::ItemBurn() {}
void EprisodeManager::CustomerAngery() {}
void EprisodeManager::ThrowItemInBin() {}

// The offer panel with its video and countdown is not built yet: the offer counts as declined
// at once, which ends the level the way a declined offer does.
void EprisodeManager::ShowRewardedVideoPanel(const std::string& title, RewardedVideoType reason) {
    if (reason == RewardedVideoType::OnTimeUp) timeUpCount += 1;
    platform::Log::Info("EprisodeManager: second chance \"" + title + "\" declined (no offer panel)");
    rewardedVideoType = reason;
    OnLevelCheck(false, reason == RewardedVideoType::OnExtraMissionFail, "");
    rewardedVideoType = RewardedVideoType::none;
}

void EprisodeManager::SetTimeScale() { engine::Time::timeScale = 0; }

void EprisodeManager::OnLevelCheck(bool allCustmersServed, bool isExtraMissionFail,
                                   const std::string& senerio) {
    if (isExtraMissionFail || allCustmersServed || remainingTime <= 0)
        OnEprisodeCompleteandFailed(senerio, allCustmersServed, isExtraMissionFail);
}

// Runs once per level: customers that turn angry as the level closes report again, and the
// first request decides the result.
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
    platform::Log::Info(std::string("EprisodeManager: level over (all customers served: ") +
                        (allCustmersServed ? "yes" : "no") +
                        ", mission failed: " + (isExtraMissionFail ? "yes" : "no") + ")");
}

// ---------------------------------------------------------------- pause

void EprisodeManager::OnPause() {
    Invoke(&EprisodeManager::PauseGameClock, kPauseDelay);
    engine::AudioListener::SetPause(true);
    PanelOnOff(UI.panels.pausePanel, true);
}

void EprisodeManager::PauseGameClock() { engine::Time::timeScale = 0; }

void EprisodeManager::OnResume() {
    // A resume inside the pause delay must not let the pending stop freeze the game afterwards.
    CancelInvoke(&EprisodeManager::PauseGameClock);
    engine::Time::timeScale = 1;
    engine::AudioListener::SetPause(false);
    PanelOnOff(UI.panels.pausePanel, false);
}

void EprisodeManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    if (!isGamePlayStart || isEprisodeEnd || GameManager::Instance()->isRewadedAdPlaying) return;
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
}

void EprisodeManager::Update() {
    if (!async || !UI.otherPanelsItems.loadingFillBar) return;
    UI.otherPanelsItems.loadingFillBar->fillAmount = async->progress >= 0.9f ? 1.0f : async->progress;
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
