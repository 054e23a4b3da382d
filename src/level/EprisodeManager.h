#pragma once
#include <memory>
#include <string>
#include <vector>

#include "context/LevelContext.h"
#include "context/LevelEvents.h"
#include "context/UiItems.h"
#include "context/UpgradeChecker.h"
#include "data/GameData.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "level/RewardedVideoType.h"
#include "services/RewardedVideoCompletedEvent.h"

namespace game {

class CustmerManager;
class LevelClock;
class LevelResult;
class RatingPrompt;
class SecondChance;
class TutorialScript;
class WaiterScript;

// The controller of one restaurant level: preparation, instructions, boosters, the level clock,
// pause, the reports of the kitchen and the customers, the extra mission and its second chance,
// and the end of the level with its results, panels and buttons.
class EprisodeManager : public engine::Component, public LevelPart, public LevelEvents {
public:
    // The controller of the loaded scene; found and registered on first use when none is.
    static EprisodeManager* Instance();

    // Scene references.
    CustmerManager* custmerManager = nullptr;
    std::vector<WaiterScript*> waiters;  // not used by the controller
    WaiterScript* currentWaiter = nullptr;
    // The scene's tutorial; empty when it has none or it removed itself (a level without one).
    engine::Ref<TutorialScript> tutorial;
    UiItems UI;

    // Reports of this attempt, set by their callers before they notify.
    bool isItemBurn = false;
    bool isCustmerAngery = false;
    int burnedItemsCount = 0;
    // Play has begun (the instruction panel was closed); taps are ignored before.
    bool isGamePlayStart = false;

    // --- what the level's components report (their context's events are this controller) ---
    bool PlayStarted() const override { return isGamePlayStart; }
    bool EndingOrOnOffer() const override { return IsEprisodeEnd() || IsRewardedVideoPanelOpen(); }
    void CoinsEarned(int amount) override { EarnCoins(amount); }
    void ItemBurnt() override;
    void CustomerLeftAngry() override;
    void ItemThrownAway() override { ThrowItemInBin(); }
    void EveryCustomerGone() override { OnLevelCheck(true, false, ""); }
    void UpgradeBought() override { CheckStoreUpdateComplete(); }
    void TutorialStep(const std::string& step) override;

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
    // Stops the game clock.
    void SetTimeScale();
    // Sets the game clock going, puts the restaurant's music on and loads `sceneName` behind the
    // loading panel. A second request while a load runs is ignored.
    void LoadScene(const std::string& sceneName);

    // --- the second chance ---
    // Opens the offer ("TIMES UP!" / "OOPS!"); while it is up the game clock stands and no second
    // offer opens.
    void ShowRewardedVideoPanel(const std::string& title, RewardedVideoType reason);
    // Watch button of the offer and double-coins button of the win panel.
    void ShowRewardedVideo();
    // Skip button of the offer; also the end of its countdown.
    void OnRewardedVideoDialougeskip();
    // The viewer earned a rewarded video's reward (whoever asked for it).
    void OnRewardedVideoComplete();

    // --- the end of the level ---
    // Starts at most once per level; see the end sequence in the .cpp.
    void OnEprisodeCompleteandFailed(const std::string& senerio, bool allCustmersServed,
                                     bool isExtraMissionFail);
    // Writes the attempt into the save: coins, leaderboard score, stars, the next level, supplies
    // and the fail counter.
    void SetValues(bool isWin);
    void SetLevelCompletePanel();
    void ShowWinButtons();
    // The line under the stars of a win: what the stars not earned needed; "" at three stars.
    static std::string MissingStarsText(bool allCustmersServed, bool burnOrAngry);
    // Counts the win panel's coins up from `start` to `end` in about fifty frames.
    void ShowCOinsCounter(int start, int end);

    // --- win, fail and rating panels (button handlers) ---
    void OnNextEprisodeBtnPressed();
    void OnRestartEprisodeBtnPressed();
    void CLickOnLikeBtn();
    void CLickOnFeedBackBtn();
    void CLickOnRateUsBtn();
    void ClickOnNotNowBtn(int a);  // 1 on the first rating panel, 2 on the second
    void GiveRateReward();
    void SendMail();

    // Escapes a text for an address: form encoding, with blanks as "%20".
    static std::string MyEscapeURL(const std::string& url);
    // The feedback mail's address, as SendMail opens it.
    static std::string FeedbackMailAddress();
    // Levels after which Next opens the rating prompt: 3, 10, 17, ... 59.
    static bool IsRatingLevel(int level);

    // --- state of the attempt, read-only ---
    int EprisodeEarnedCoins() const { return eprisodeEarnedCoins; }
    int EprisodeTime() const;
    int RemainingTime() const;
    bool IsEprisodeEnd() const;
    LevelExtaraMission LevelExtraMission() const;
    RewardedVideoType CurrentRewardedVideoType() const;
    const std::vector<UpgradeChecker*>& UpgradeCheckers() const { return cUpdate; }
    // How often the end sequence started (0 or 1) and how often an end request came too late.
    int EndSequenceStarts() const;
    int LateEndRequests() const;
    // How often the clock ran out in this attempt.
    int TimeUpCount() const;
    int EarnedStars() const;
    // Played with relaxed mode or a slower speed at any moment: its stars are relaxed stars.
    bool EasedRules() const;
    // The game clock's speed while the level plays: 1, or the slower speed chosen in settings.
    static float PlaySpeed();
    bool IsRewardedVideoPanelOpen() const;
    bool IsExtramisionCheck() const;
    bool IsrewardedVideoCompleted() const;
    // What the end sequence was started with.
    struct EndRequest {
        bool allCustmersServed = false;
        bool isExtraMissionFail = false;
    };
    const EndRequest& LastEndRequest() const;

    // "{0:00}:{1:00}" of minutes and seconds, as the clock and the instruction panel show time.
    static std::string FormatClock(int seconds);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    // The end reads the attempt and takes the second chance's offer down.
    friend class LevelResult;
    friend class SecondChance;

    static engine::Ref<EprisodeManager> instance;

    // Its parts, on its node.
    SecondChance* judge_ = nullptr;
    LevelResult* result_ = nullptr;
    LevelClock* clock_ = nullptr;
    RatingPrompt* prompt_ = nullptr;

    void CollectUpgradeCheckers();
    void CountLevelStart();
    void FillInstructionPanel();
    void ShowMission(LevelExtaraMission mission);

    int eprisodeEarnedCoins = 0;
    std::shared_ptr<engine::AsyncOperation> async;
    std::vector<UpgradeChecker*> cUpdate;

    RewardedVideoCompletedEvent::Id videoListener = 0;
};

}  // namespace game
