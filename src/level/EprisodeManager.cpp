/*
 * Runs one restaurant level from its opening panels to the scene change that leaves it. Awake
 * builds the parts on the same node and counts the start in the save, Start sets the clock and
 * opens the instructions, and closing those brings in the customers and starts the ticking.
 * Reports from the kitchen and the customers then pass through here to the second-chance judge,
 * and requests to end the level go to the result part. The parts must exist before most forwarding
 * methods run. The engine's time scale is shared state: play start, pause, resume and scene
 * loading all write it.
 */
#include "level/EprisodeManager.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "data/Counters.h"
#include "data/GameData.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Audio.h"
#include "engine/ClockText.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "level/LevelClock.h"
#include "level/LevelRecords.h"
#include "level/LevelResult.h"
#include "level/LevelWidgets.h"
#include "level/RatingPrompt.h"
#include "level/SecondChance.h"
#include "level/TutorialScript.h"
#include "platform/Browser.h"
#include "platform/FeedbackMail.h"
#include "platform/Log.h"
#include "service/CustmerManager.h"
#include "services/AdmobRewardedAd.h"
#include "services/AdsUtility.h"
#include "services/ComfortSettings.h"
#include "services/CustomAnalytics.h"
#include "services/SoundManager.h"

namespace game {

engine::Ref<EprisodeManager> EprisodeManager::instance;

namespace {

// Serves as the delay before the first tick and as the interval, so the full level time stays on
// show for the first second of play.
constexpr float kClockPeriod = 1.0f;

using level_widgets::PanelOnOff;
using level_widgets::PlayEventSound;
using level_widgets::SetShown;
using level_widgets::SetText;

// The level clock's length: the level's time cut to whole seconds, towards zero.
int WholeSeconds(float seconds) {
    // Catches infinities as well as NaN, so an infinite time gives 0 and not the largest int from
    // the check below.
    if (!std::isfinite(seconds)) {
        platform::Log::Error("EprisodeManager: level time is not a number; the clock starts at 0");
        return 0;
    }
    // As a float the largest int rounds up to 2147483648, so the comparison with >= also stops
    // that value, which the cast could not hold. A time of 90.7 passes both range checks and
    // becomes 90.
    if (seconds >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (seconds <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(seconds);
}

void PlayRestaurantMusic() {
    if (auto* sound = SoundManager::Instance()) sound->SetRestorentSound(RestorentSoundMode::Bg);
}

}  // namespace

std::string EprisodeManager::FormatClock(int seconds) { return engine::ClockText(seconds); }

// Looks the controller up when none is registered, so a caller that comes before Awake still gets
// it. The result can be null.
EprisodeManager* EprisodeManager::Instance() {
    if (!instance) instance = engine::FindObjectOfType<EprisodeManager>();
    return instance.get();
}

// ---------------------------------------------------------------- creation and start

void EprisodeManager::Awake() {
    // Each part gets its back pointer as soon as it is created, because it works through the
    // controller: the clock, for one, reaches the HUD, the run and the second chance that way.
    judge_ = node()->AddComponent<SecondChance>();
    judge_->level = this;
    result_ = node()->AddComponent<LevelResult>();
    result_->level = this;
    clock_ = node()->AddComponent<LevelClock>();
    clock_->level = this;
    prompt_ = node()->AddComponent<RatingPrompt>();
    prompt_->level = this;
    PlayRestaurantMusic();
    GameManager& run = *context->run;
    run.isGameComplete = false;
    // OnRestartEprisodeBtnPressed sets this flag before leaving. Cleared here, an old restart
    // request does not last beyond the start of the level.
    run.restartData.isRestart = false;
    CollectUpgradeCheckers();
    // The duplicate returns before CountLevelStart, so the start is counted and the boosters are
    // taken once, and `instance` stays with the first controller.
    if (instance && instance.get() != this) {
        platform::Log::Warning("EprisodeManager: a second level controller in the scene removes itself");
        node()->Destroy();
        return;
    }
    instance = this;
    CountLevelStart();
}

void EprisodeManager::CollectUpgradeCheckers() {
    // Cleared first, so a repeated call lists no checker twice. The pointers are borrowed from the
    // scene's components, not owned.
    cUpdate.clear();
    // Climbs to the topmost ancestor, so the search covers the whole tree this node belongs to and
    // not only what lies below the controller.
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
        // One index serves the request's flags, kBoostTable and the HUD icons, so all three must
        // keep the same order. The table names each stock field by a member pointer.
        for (std::size_t i = 0; i < kBoostCount; ++i) {
            if (!request.boosts[i]) continue;
            // A flag switched on with nothing in stock (a video offer of the last level) must not
            // leave the stock negative.
            int& count = data.playerData.bosters.*kBoostTable[i].stock;
            // A stock of 1 drops to 0; a later start with the flag still on leaves it at 0 and
            // only logs.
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
    judge_->rewardedVideoType = RewardedVideoType::none;
    SetText(UI.hudUi.coinsText, "0");

    const Eprisode* level = CurrentEprisode(*context);
    // A request that matches no level gives a clock of 0. The clock is only set here; it starts
    // ticking when ShowHideInstructions(false) schedules Timer.
    clock_->Set(level ? WholeSeconds(level->eprisodeTime) : 0);

    ShowHideInstructions(true);

    CustomAnalytics::LogEvent("Star_Restorent" + LevelName(context->request));

    if ((level = CurrentEprisode(*context))) judge_->levelExtraMission = level->levelExtraMission;
    setBoostersImages();
}

// Subscribed to earned rewards only while active, as every caller of the rewarded video is.
void EprisodeManager::OnEnable() {
    // The id is kept because OnDisable needs it to remove exactly this subscription.
    videoListener =
        AdmobRewardedAd::onRewardedVideoAdCompletedEvent.Add(*this, [this] { OnRewardedVideoComplete(); });
}

void EprisodeManager::OnDisable() {
    AdmobRewardedAd::onRewardedVideoAdCompletedEvent.Remove(videoListener);
    videoListener = 0;
}

void EprisodeManager::OnDestroy() {
    // A duplicate that removed itself in Awake must not clear the registration of the controller
    // that stayed.
    if (instance.get() == this) instance = nullptr;
}

// The icons of the boosters chosen for this level.
void EprisodeManager::setBoostersImages() {
    for (std::size_t i = 0; i < kBoostCount; ++i)
        if (context->request.boosts[i]) SetShown(UI.hudUi.boosters[i], true);
}

// ---------------------------------------------------------------- instructions and upgrade hint

void EprisodeManager::ShowHideInstructions(bool show) {
    // Showing has two stages. If a single checker wants an upgrade, the shop hint comes first and
    // the instructions wait for OnStoreSkip; if none does, OnStoreSkip is called at once.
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
    // Outside the tutorial, a 60-second level reads 00:59 after the first tick and 00:00 after the
    // sixtieth. The sixty-first takes the count below zero and opens the time-up offer.
    InvokeRepeating(&EprisodeManager::Timer, kClockPeriod, kClockPeriod);
    if (context->run->isInTutorial) {
        if (tutorial)
            tutorial->StartTutorial();
        else
            platform::Log::Error("EprisodeManager: the level runs its tutorial but the scene has none");
    }
    // From here on OnStoreSkip and a repeated close return early, and PlayStarted tells the
    // level's components that play has begun.
    isGamePlayStart = true;
    // Comes last, so the chosen speed replaces whatever time scale the calls above left behind.
    engine::Time::timeScale = PlaySpeed();
}

// Reached from the skip button, from ShowHideInstructions when no upgrade is wanted, and from
// CheckStoreUpdateComplete once the last wanted upgrade is bought.
void EprisodeManager::OnStoreSkip() {
    // The instructions belong to the level start; once play has begun they stay closed.
    if (isGamePlayStart) return;
    SetShown(UI.otherPanelsItems.StoreSkipBtn, false);
    // Skipped or bought, the hint has had its say and must not stand over the instructions.
    if (engine::Node* hint = UI.panels.shopInstructionPanel; hint && hint->activeSelf())
        PanelOnOff(hint, false);
    // Every checker is told, including those that wanted no upgrade.
    for (auto* checker : cUpdate) checker->OnSkipBtnPress();
    FillInstructionPanel();
    PanelOnOff(UI.panels.instructionPanel, true);
}

void EprisodeManager::FillInstructionPanel() {
    const Eprisode* level = CurrentEprisode(*context);
    if (!level) return;
    InstructionPanelItems& items = UI.instructionPanelItems;
    SetText(items.instructionCoinsText, "X" + std::to_string(level->targetCoins));
    // Cut by the same WholeSeconds as in Start, so the panel and the HUD clock agree: 90.7 seconds
    // reads 01:30 in both.
    SetText(items.instructionTimeText, FormatClock(WholeSeconds(level->eprisodeTime)));
    SetText(items.instructionCustmersText, "X" + std::to_string(level->custmer.size()));
    ShowMission(level->levelExtraMission);
}

void EprisodeManager::ShowMission(LevelExtaraMission mission) {
    engine::Image* hudIcon = UI.hudUi.specialTaskImage;
    engine::Image* panelIcon = UI.instructionPanelItems.specialTaskImage;
    const int m = static_cast<int>(mission);
    // An unknown value is handled like no mission, apart from the warning. It has to be caught
    // here, before its look is asked for below.
    if (mission == LevelExtaraMission::none || !IsKnownLevelExtaraMission(mission)) {
        if (mission != LevelExtaraMission::none)
            platform::Log::Warning("EprisodeManager: unknown extra mission " + std::to_string(m) +
                                   " is not shown");
        SetShown(hudIcon, false);
        SetShown(panelIcon, false);
        return;
    }
    const MissionLook& look = MissionLookOf(mission);
    SetText(UI.instructionPanelItems.extraMissionText, look.text);
    const auto& sprites = UI.hudUi.specialTaskSprites;
    // The look holds an index into the scene's sprite list. With four sprites, icon 3 is used,
    // while icon 4 is logged and the images keep the sprite they had.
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
    // One checker still wanting an upgrade keeps the preparation open, so buying the first of two
    // does not yet bring up the instructions.
    for (auto* checker : cUpdate)
        if (checker->IsUpdateRequired()) return;
    OnStoreSkip();
}

// ---------------------------------------------------------------- the level clock

void EprisodeManager::Timer() { clock_->Tick(); }
// The clock getters also work before Awake has created the clock, and then answer 0 or false.
int EprisodeManager::EprisodeTime() const { return clock_ ? clock_->EprisodeTime() : 0; }
int EprisodeManager::RemainingTime() const { return clock_ ? clock_->RemainingTime() : 0; }
bool EprisodeManager::EasedRules() const { return clock_ && clock_->EasedRules(); }

void EprisodeManager::EarnCoins(int amount) {
    // Counts this attempt's coins only, and the label is rewritten from the total. They reach the
    // save through SetValues at the end of the level.
    AddSaturating(eprisodeEarnedCoins, amount);
    SetText(UI.hudUi.coinsText, std::to_string(eprisodeEarnedCoins));
}

// ---------------------------------------------------------------- extra missions

void EprisodeManager::ItemBurnt() {
    // ItemBurnt records the burn and then notifies the judge. ItemBurn only notifies, for a caller
    // that has set the fields itself.
    isItemBurn = true;
    burnedItemsCount += 1;
    ItemBurn();
}

void EprisodeManager::CustomerLeftAngry() {
    // Recorded before the judge is told, so the attempt's state is already current when the judge
    // runs.
    isCustmerAngery = true;
    CustomerAngery();
}

void EprisodeManager::TutorialStep(const std::string& step) {
    // In a level without a tutorial the step passes silently, so callers need not check for one.
    if (tutorial) tutorial->CheckTutorial(step);
}

void EprisodeManager::ItemBurn() { judge_->ItemBurn(); }
void EprisodeManager::CustomerAngery() { judge_->CustomerAngery(); }
void EprisodeManager::ThrowItemInBin() { judge_->ThrowItemInBin(); }

// ---------------------------------------------------------------- the second chance

void EprisodeManager::ShowRewardedVideoPanel(const std::string& title, RewardedVideoType reason) {
    judge_->ShowRewardedVideoPanel(title, reason);
}
void EprisodeManager::SetTimeScale() { engine::Time::timeScale = 0; }
// The request names this controller's callback, so a video it asked for pays nobody else.
void EprisodeManager::ShowRewardedVideo() { AdsUtility::showRewardedVideo(6, videoListener); }

void EprisodeManager::OnRewardedVideoDialougeskip() { judge_->OnRewardedVideoDialougeskip(); }
void EprisodeManager::OnRewardedVideoComplete() { judge_->OnRewardedVideoComplete(); }
// The state of the offer lives in SecondChance. Until Awake has created it, these getters answer
// none, 0 or false.
LevelExtaraMission EprisodeManager::LevelExtraMission() const {
    return judge_ ? judge_->levelExtraMission : LevelExtaraMission::none;
}
RewardedVideoType EprisodeManager::CurrentRewardedVideoType() const {
    return judge_ ? judge_->rewardedVideoType : RewardedVideoType::none;
}
int EprisodeManager::TimeUpCount() const { return judge_ ? judge_->TimeUpCount() : 0; }
bool EprisodeManager::IsRewardedVideoPanelOpen() const { return judge_ && judge_->isRewardedVideoPanelOpen; }
bool EprisodeManager::IsExtramisionCheck() const { return judge_ && judge_->isExtramisionCheck; }

// ---------------------------------------------------------------- the end of the level

void EprisodeManager::OnLevelCheck(bool allCustmersServed, bool isExtraMissionFail,
                                   const std::string& senerio) {
    // Any one reason is enough; with customers still to come, no failed mission and time left, the
    // call does nothing. A check at 0 seconds already ends the level, while the clock's own offer
    // waits for the count to fall below 0.
    if (isExtraMissionFail || allCustmersServed || RemainingTime() <= 0)
        OnEprisodeCompleteandFailed(senerio, allCustmersServed, isExtraMissionFail);
}

void EprisodeManager::OnEprisodeCompleteandFailed(const std::string& /*senerio*/, bool allCustmersServed,
                                                  bool isExtraMissionFail) {
    // The text is dropped and only the two flags travel on. The result part keeps the end sequence
    // to one start and counts requests that come too late.
    result_->Begin(allCustmersServed, isExtraMissionFail);
}

bool EprisodeManager::IsEprisodeEnd() const { return result_ && result_->IsEprisodeEnd(); }
int EprisodeManager::EarnedStars() const { return result_ ? result_->EarnedStars() : 0; }
int EprisodeManager::EndSequenceStarts() const { return result_ ? result_->EndSequenceStarts() : 0; }
int EprisodeManager::LateEndRequests() const { return result_ ? result_->LateEndRequests() : 0; }
const EprisodeManager::EndRequest& EprisodeManager::LastEndRequest() const {
    // Returns a reference into the result part, so there is no fallback value as in the getters
    // above: call it only after Awake.
    return result_->LastEndRequest();
}
bool EprisodeManager::IsrewardedVideoCompleted() const {
    return result_ && result_->IsrewardedVideoCompleted();
}
void EprisodeManager::SetValues(bool isWin) { result_->SetValues(isWin); }
void EprisodeManager::SetLevelCompletePanel() { result_->SetLevelCompletePanel(); }
void EprisodeManager::ShowWinButtons() { result_->ShowWinButtons(); }
void EprisodeManager::ShowCOinsCounter(int start, int end) { result_->ShowCOinsCounter(start, end); }
std::string EprisodeManager::MissingStarsText(bool allCustmersServed, bool burnOrAngry) {
    return LevelResult::MissingStarsText(allCustmersServed, burnOrAngry);
}

// ---------------------------------------------------------------- win and fail buttons

void EprisodeManager::OnNextEprisodeBtnPressed() {
    PlayEventSound(&EventSounds::buttonClick);
    // On a rating level the prompt opens over the finished level, and the map is not loaded from
    // here.
    if (IsRatingLevel(context->request.level))
        prompt_->Open();
    else
        LoadScene("MapScene");
}

void EprisodeManager::OnRestartEprisodeBtnPressed() {
    PlayEventSound(&EventSounds::buttonClick);
    RestartData& restart = context->run->restartData;
    // Filled in before the load, so the restaurant and level to repeat are already stored when the
    // map scene comes up.
    restart.isRestart = true;
    restart.restorentNo = context->request.restaurant;
    restart.LevelNo = context->request.level;
    LoadScene("MapScene");
}

// ---------------------------------------------------------------- the rating prompt

void EprisodeManager::CLickOnLikeBtn() { prompt_->OnLike(); }
void EprisodeManager::CLickOnFeedBackBtn() { prompt_->OnFeedBack(); }
void EprisodeManager::ClickOnNotNowBtn(int a) { prompt_->OnNotNow(a); }
void EprisodeManager::CLickOnRateUsBtn() { prompt_->OnRateUs(); }
void EprisodeManager::GiveRateReward() { prompt_->GiveRateReward(); }
void EprisodeManager::SendMail() { platform::Browser::Open(platform::FeedbackMailAddress()); }
std::string EprisodeManager::FeedbackMailAddress() { return platform::FeedbackMailAddress(); }
std::string EprisodeManager::MyEscapeURL(const std::string& url) { return platform::EscapeFormText(url); }
bool EprisodeManager::IsRatingLevel(int level) { return RatingPrompt::IsRatingLevel(level); }

// ---------------------------------------------------------------- pause

void EprisodeManager::OnPause() { clock_->Pause(); }
// Also lifts the pause set by OnApplicationPause. If the second-chance offer is open, the game
// clock stays at 0 until that is answered.
void EprisodeManager::OnResume() { clock_->Resume(); }
float EprisodeManager::PlaySpeed() { return LevelClock::PlaySpeed(); }

void EprisodeManager::OnApplicationPause(bool paused) {
    // Coming back to the game does not resume it; the pause panel stays up until OnResume.
    if (!paused) return;
    // No pause panel before play, over the end of the level, or while a rewarded ad is playing.
    if (!isGamePlayStart || IsEprisodeEnd() || context->run->isRewadedAdPlaying) return;
    // The offer already holds the game, and a pause panel under it would outlast its answer.
    if (IsRewardedVideoPanelOpen()) return;
    engine::AudioListener::SetPause(true);
    SetShown(UI.panels.pausePanel, true);
    // Stops at once and shows the panel without its animation, unlike LevelClock::Pause, which
    // lets the pop run for 0.6 seconds first.
    engine::Time::timeScale = 0;
}

// ---------------------------------------------------------------- leaving the level

void EprisodeManager::OnMenuBtnPressed() {
    if (auto* sound = SoundManager::Instance()) sound->SetEventSound(sound->eventSounds.buttonClick, false);
    LoadScene("MapScene");
}

void EprisodeManager::LoadScene(const std::string& sceneName) {
    // Both refusals come before anything is changed, so a refused request leaves the clock, the
    // sound and the panels as they were. A load that is done no longer blocks a new one.
    if (async && !async->isDone) {
        platform::Log::Info("EprisodeManager: already loading a scene; " + sceneName + " is not loaded");
        return;
    }
    if (!engine::SceneManager::IsRegistered(sceneName)) {
        platform::Log::Error("EprisodeManager: there is no scene " + sceneName + " to load");
        return;
    }
    // Back to 1 and not to PlaySpeed, since the slower speed applies to play inside a level.
    engine::Time::timeScale = 1;
    // Leaving from the pause panel: the next scene must not start with every sound held.
    engine::AudioListener::SetPause(false);
    PlayRestaurantMusic();
    PanelOnOff(UI.panels.loadingPanel, true);
    // Kept in a member because Update reads its progress and the check at the top uses it to
    // refuse a second load.
    async = engine::SceneManager::LoadSceneAsync(sceneName);
    // A scene ready at once (its pictures made ready on an earlier visit) still shows the panel a frame.
    async->framesBeforeActivation = 1;
}

void EprisodeManager::Update() {
    // Nothing to do during play: `async` stays empty until LoadScene has started a load.
    if (!async || !UI.otherPanelsItems.loadingFillBar) return;
    UI.otherPanelsItems.loadingFillBar->fillAmount = async->ShownProgress();
}

// ---------------------------------------------------------------- upgrade panels

void EprisodeManager::OnShopCrosssBtnClick() {
    PopUpItems* popUp = UI.panels.shopPanel;
    if (!popUp) return;
    // Cleared on closing, so handlers added for this upgrade do not fire again when the button is
    // next used.
    if (popUp->updateBtn) popUp->updateBtn->onClick.RemoveAllListeners();
    PanelOnOff(popUp->node(), false);
}

// Closes only the hint; unlike OnStoreSkip it does not go on to the instructions.
void EprisodeManager::OnShopInstructionPanelClose() { PanelOnOff(UI.panels.shopInstructionPanel, false); }
void EprisodeManager::OnStorePanelClose(engine::Node* panel) { PanelOnOff(panel, false); }
void EprisodeManager::OnStorePanelOn(engine::Node* panel) { PanelOnOff(panel, true); }
void EprisodeManager::PanelOnOffAnimation(engine::Node* panel, bool isOn) { PanelOnOff(panel, isOn); }

}  // namespace game
