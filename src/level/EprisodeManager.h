#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "level/RewardedVideoType.h"
#include "level/UiItems.h"
#include "level/UpgradeChecker.h"

namespace game {

class CustmerManager;
class WaiterScript;

// The controller of one restaurant level: preparation, instructions, boosters, the level clock,
// pause, the reports of the kitchen and the customers, and the end request.
class EprisodeManager : public engine::Component {
public:
    // The controller of the loaded scene; found and registered on first use when none is.
    static EprisodeManager* Instance();

    // Scene references.
    CustmerManager* custmerManager = nullptr;
    std::vector<WaiterScript*> waiters;  // not used by the controller
    WaiterScript* currentWaiter = nullptr;
    UiItems UI;

    // Reports of this attempt, set by their callers before they notify.
    bool isItemBurn = false;
    bool isCustmerAngery = false;
    int burnedItemsCount = 0;
    // Play has begun (the instruction panel was closed); taps are ignored before.
    bool isGamePlayStart = false;

    // --- called by other components ---
    void EarnCoins(int amount);
    // Ends the level when every customer has gone, a mission failed or the time is over.
    void OnLevelCheck(bool allCustmersServed, bool isExtraMissionFail, const std::string& senerio);
    void ItemBurn();
    void CustomerAngery();
    void ThrowItemInBin();
    void setBoostersImages();
    void CheckStoreUpdateComplete();

    // --- button handlers ---
    void ShowHideInstructions(bool show);
    void OnStoreSkip();
    void OnPause();
    void OnResume();
    void OnMenuBtnPressed();
    void OnShopCrosssBtnClick();
    void OnShopInstructionPanelClose();
    void OnStorePanelClose(engine::Node* panel);
    void OnStorePanelOn(engine::Node* panel);
    void PanelOnOffAnimation(engine::Node* panel, bool isOn);

    // One tick of the level clock (every second of game time once play has begun).
    void Timer();
    // The second-chance offer, opened when the time is up or a mission breaks.
    void ShowRewardedVideoPanel(const std::string& title, RewardedVideoType reason);
    // Stops the game clock.
    void SetTimeScale();
    // The end sequence; starts at most once per level.
    void OnEprisodeCompleteandFailed(const std::string& senerio, bool allCustmersServed,
                                     bool isExtraMissionFail);
    // Sets the game clock going, puts the restaurant's music on and loads `sceneName` behind the
    // loading panel. A second request while a load runs is ignored.
    void LoadScene(const std::string& sceneName);

    // --- state of the attempt, read-only ---
    int EprisodeEarnedCoins() const { return eprisodeEarnedCoins; }
    int EprisodeTime() const { return eprisodeTime; }
    int RemainingTime() const { return remainingTime; }
    bool IsEprisodeEnd() const { return isEprisodeEnd; }
    LevelExtaraMission LevelExtraMission() const { return levelExtraMission; }
    RewardedVideoType CurrentRewardedVideoType() const { return rewardedVideoType; }
    const std::vector<UpgradeChecker*>& UpgradeCheckers() const { return cUpdate; }
    // How often the end sequence started (0 or 1) and how often an end request came too late.
    int EndSequenceStarts() const { return endSequenceStarts; }
    int LateEndRequests() const { return lateEndRequests; }
    // How often the clock ran out in this attempt.
    int TimeUpCount() const { return timeUpCount; }
    // What the end sequence was started with.
    struct EndRequest {
        bool allCustmersServed = false;
        bool isExtraMissionFail = false;
    };
    const EndRequest& LastEndRequest() const { return lastEndRequest; }

    // "{0:00}:{1:00}" of minutes and seconds, as the clock and the instruction panel show time.
    static std::string FormatClock(int seconds);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    static engine::Ref<EprisodeManager> instance;

    void CollectUpgradeCheckers();
    void CountLevelStart();
    void FillInstructionPanel();
    void ShowMission(LevelExtaraMission mission);
    void PauseGameClock();

    int eprisodeEarnedCoins = 0;
    int eprisodeTime = 0;
    int remainingTime = 0;
    bool isEprisodeEnd = false;
    int rateCount = 0;
    std::shared_ptr<engine::AsyncOperation> async;
    int earnedStars = 0;
    std::vector<UpgradeChecker*> cUpdate;
    RewardedVideoType rewardedVideoType = RewardedVideoType::none;
    std::vector<engine::Node*> coin;
    bool isrewardedVideoCompleted = false;
    bool isExtramisionCheck = false;
    bool isrewardedPlay = false;
    LevelExtaraMission levelExtraMission = LevelExtaraMission::none;

    int endSequenceStarts = 0;
    int lateEndRequests = 0;
    int timeUpCount = 0;
    EndRequest lastEndRequest;
};

}  // namespace game
