/*
 * Draws the world map from the save and leads the player from a level button through the info
 * popup into a level. ShowMap passes the reloaded save to ShowHeader and ShowLevels; OnLevelClick
 * fills the popup and puts the picked restaurant and level in GameManager, where the play button,
 * the shop lookup and the loading panel read them. The async handle blocks a second load and feeds
 * the progress bar in Update. While the tutorial points at a button, b and nudges_ record what it
 * locked so that FreeLockedButtons can undo it.
 */
#include "map/MapSelectionScript.h"

#include <algorithm>
#include <charconv>

#include "context/PointingHand.h"
#include "data/Counters.h"
#include "data/GameConstants.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Audio.h"
#include "engine/ClockText.h"
#include "engine/Engine.h"
#include "engine/Flight.h"
#include "engine/PanelAnimationHandler.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Skeleton.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "map/GrouceryHandler.h"
#include "map/LevelStart.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "services/AdmobRewardedAd.h"
#include "services/AdsUtility.h"
#include "services/GoogleGameCenter.h"
#include "services/SoundManager.h"
#include "upgrades/ShopHandler.h"

namespace game {
namespace {

constexpr const char* kAttention = "attention";

// Rereads the save before it is shown. Gives null when there is no store, so callers test the
// result before they touch its data.
GameDataManager* Reloaded() {
    auto* store = GameDataManager::Instance();
    if (store) store->LoadJson();
    return store;
}

void SetText(engine::Text* t, int value) {
    if (t) t->text = std::to_string(value);
}

// Takes a pointer to the member, not the clip itself, so eventSounds is looked up only once a
// SoundManager is known to exist.
void PlayEvent(engine::AudioClipPtr EventSounds::*clip) {
    if (auto* sound = SoundManager::Instance()) sound->SetEventSound(sound->eventSounds.*clip, false);
}

engine::Button* ButtonOf(engine::Node* n) { return n ? n->GetComponent<engine::Button>() : nullptr; }

}  // namespace

// ---------------------------------------------------------------- screen start

void MapSelectionScript::OnEnable() {
    // The returned handle is needed twice: OnDisable removes the listener with it, and
    // ShowRewardedVideo passes it along with its request.
    videoListener_ =
        AdmobRewardedAd::onRewardedVideoAdCompletedEvent.Add(*this, [this] { OnRewardedVideoComplete(); });
    // The map is drawn in the very frame it switches in, before any Start: from that frame on it shows
    // the save, not the bare build it would show until WorkAfterStart.
    ShowSavedMap();
}

void MapSelectionScript::OnDisable() {
    AdmobRewardedAd::onRewardedVideoAdCompletedEvent.Remove(videoListener_);
}

// A level left paused or with its sound paused must not leave the map so.
void MapSelectionScript::Start() {
    engine::Time::timeScale = 1;
    engine::AudioListener::SetPause(false);
    if (auto* sound = SoundManager::Instance()) sound->SetMapSelectionSound();
    GameManager::Instance()->iSLevelBtnClicked = false;
    Invoke(&MapSelectionScript::WorkAfterStart, 0.1f);
}

// Unlike ShowSavedMap, this pass may change the save: it opens the restaurants whose star price is
// met, then draws the map again so that they appear.
void MapSelectionScript::WorkAfterStart() {
    GameDataManager* store = Reloaded();
    if (!store) {
        platform::Log::Error("MapSelectionScript: no game data store; the map stays closed");
        return;
    }
    const int count = static_cast<int>(store->data.restorent.size());
    if (count < MapLevel::kRestaurants)
        platform::Log::Warning("MapSelectionScript: the save has " + std::to_string(count) +
                               " restaurants; the others stay closed");
    // Bounded by both the save and the scene, so neither vector is indexed past its end: 5 saved
    // restaurants and 4 level parents give 4, and k stops at 3.
    const int shown = std::min(count, static_cast<int>(levelsParent.size()));
    bool opened = false;
    store->ChangeIf([&](GameData& data) {
        for (int k = 1; k < shown; ++k) {
            Resturant& r = data.restorent[static_cast<std::size_t>(k)];
            // The price itself is enough: 50 stars open a restaurant with unlockOnStars 50. One
            // that is already open is skipped, so the dialog appears only on the visit that opens
            // something.
            if (!r.isUnlocked && data.playerData.stats.totalStars >= r.unlockOnStars) {
                r.isUnlocked = true;
                opened = true;
            }
        }
        return opened;
    });
    ShowMap(store->data);
    // Two restaurants opening on one visit share the one dialog.
    if (opened && NewRestorentDailoge)
        engine::PanelAnimationHandler::PanelOnOff(NewRestorentDailoge, true, 0);
    // isRestart stays set until setForRestart runs, and BusyForTutorial reports busy for that
    // whole second.
    if (GameManager::Instance()->restartData.isRestart) Invoke(&MapSelectionScript::setForRestart, 1.0f);
    GoogleGameCenter::beginSignIn();
}

void MapSelectionScript::ShowSavedMap() {
    if (GameDataManager* store = Reloaded()) ShowMap(store->data);
}

void MapSelectionScript::ShowMap(const GameData& data) {
    const auto& restaurants = data.restorent;
    // Needs four open levels in the first restaurant as well as a registered decor scene. Nothing
    // here switches the button off again.
    if (!restaurants.empty() && restaurants[0].unlockLevels >= 4 && customizationBtn && DecorSceneExists())
        customizationBtn->SetActive(true);
    const int shown = std::min(static_cast<int>(restaurants.size()), static_cast<int>(levelsParent.size()));
    // Only switches on: the parent of a locked restaurant keeps the state it has in the scene.
    // Index 0 is left out because the first restaurant is not opened by stars.
    for (int k = 1; k < shown; ++k)
        if (restaurants[static_cast<std::size_t>(k)].isUnlocked)
            levelsParent[static_cast<std::size_t>(k)]->SetActive(true);
    // Billboard k and construction site k belong to restaurant index k + 1. When index 2 is
    // unlocked, billboard 1 appears and site 1 goes away.
    for (int k = 0; k + 1 < shown && k < static_cast<int>(BilBoards.size()); ++k) {
        if (!restaurants[static_cast<std::size_t>(k + 1)].isUnlocked) continue;
        BilBoards[static_cast<std::size_t>(k)]->SetActive(true);
        if (k < static_cast<int>(constractionSite.size()))
            constractionSite[static_cast<std::size_t>(k)]->SetActive(false);
    }
    ShowHeader(data);
    ShowLevels(data);
}

void MapSelectionScript::SetHeader() {
    if (GameDataManager* store = Reloaded()) ShowHeader(store->data);
}

void MapSelectionScript::ShowHeader(const GameData& data) {
    const Stats& stats = data.playerData.stats;
    SetText(header.xP, stats.xP);
    SetText(header.coins, stats.currentCoins);
    SetText(header.daimonds, stats.currentJems);
    SetText(header.vegitables, stats.currentSupplies);
    SetText(header.stars, stats.totalStars);
}

// ---------------------------------------------------------------- level buttons

void MapSelectionScript::SetLevelLockAndStar() {
    if (GameDataManager* store = Reloaded()) ShowLevels(store->data);
}

void MapSelectionScript::ShowLevels(const GameData& data) {
    const auto& restaurants = data.restorent;
    for (int i = 0; i < static_cast<int>(Ls.size()); ++i) {
        LevelScript* button = Ls[static_cast<std::size_t>(i)];
        // Splits the button index into restaurant and level, both counted from 0: index 75 gives k
        // = 1 and j = 15, which is level 16 of the second restaurant.
        const int k = i / MapLevel::kLevelsPerRestaurant;
        const int j = i - MapLevel::kLevelsPerRestaurant * k;
        // A null r stands for a restaurant that the save does not have or that lies past
        // kRestaurants; its buttons then take the locked branch below.
        const Resturant* r = k < MapLevel::kRestaurants && k < static_cast<int>(restaurants.size())
                                 ? &restaurants[static_cast<std::size_t>(k)]
                                 : nullptr;
        // A level the save does not have stays locked, whatever unlockLevels claims.
        const bool open =
            r && r->isUnlocked && j < r->unlockLevels && j < static_cast<int>(r->eprisode.size());
        if (!open) {
            // A tap on a button that is not interactable goes to onRefused, where the listener
            // from LevelScript::Awake shows the locked note.
            if (auto* tap = button->GetComponent<engine::Button>()) tap->interactable = false;
            for (engine::Text* t : button->LevelNo) t->node()->SetActive(false);
            button->ShowOpen(false);
            continue;
        }
        SetStars(i, k);
        // The newest open level, counted from 0 and capped by the levels that exist: unlockLevels
        // 61 with 60 saved levels gives 59.
        const int newest = std::min(r->unlockLevels, static_cast<int>(r->eprisode.size())) - 1;
        if (j != newest) continue;
        // Finds the button in the previous restaurant that may still show the player marker. For k
        // = 1 it is the first restaurant's newest level; for later ones it is the last button
        // before this restaurant, so k = 2 gives index 119. The first restaurant has nothing to
        // clear.
        int clear = -1;
        if (k == 1 && !restaurants.empty()) clear = restaurants[0].unlockLevels - 1;
        if (k >= 2) clear = MapLevel::kLevelsPerRestaurant * k - 1;
        if (clear >= 0 && clear < static_cast<int>(Ls.size()) && Ls[static_cast<std::size_t>(clear)]->ProPic)
            Ls[static_cast<std::size_t>(clear)]->ProPic->SetActive(false);
        // Comes after the clearing because both can mean the same button: if the first restaurant
        // claims 61 levels, clear is 60, the second restaurant's first button, and the marker must
        // end up on.
        if (button->ProPic) button->ProPic->SetActive(true);
        // Buttons are visited in map order, so the last write wins: the newest level of the
        // furthest open restaurant, which ClickOnPlayBtn then opens.
        lastLevelUnlocked = i;
    }
    if (restaurants.size() > 0 && restaurants[0].unlockLevels > MapLevel::kLevelsPerRestaurant)
        platform::Log::Warning("MapSelectionScript: the first restaurant claims " +
                               std::to_string(restaurants[0].unlockLevels) + " open levels; 60 are shown");
}

// Both arguments count from 0 and are not checked here, nor is the store. ShowLevels calls this
// only for open levels, whose restaurant it has already found in the save.
void MapSelectionScript::SetStars(int levelno, int restorent) {
    GameDataManager* store = GameDataManager::Instance();
    LevelScript* button = Ls[static_cast<std::size_t>(levelno)];
    const Resturant& rest = store->data.restorent[static_cast<std::size_t>(restorent)];
    const auto& levels = rest.eprisode;
    const std::size_t j = static_cast<std::size_t>(levelno % MapLevel::kLevelsPerRestaurant);
    button->starEarned = j < levels.size() ? levels[j].eprisodeStars : 0;
    // Stars won in relaxed mode show too, though they open no restaurant.
    if (j < rest.relaxedStars.size()) button->starEarned = std::max(button->starEarned, rest.relaxedStars[j]);
    // Stops at the number of star pictures, so a larger star count in the save cannot run past the
    // vector. Stars are only switched on, never off.
    for (int s = 0; s < button->starEarned && s < static_cast<int>(button->Stars.size()); ++s)
        button->Stars[static_cast<std::size_t>(s)]->node()->SetActive(true);
    if (auto* tap = button->GetComponent<engine::Button>()) tap->interactable = true;
    button->ShowOpen(true);
    button->node()->SetActive(false);
    for (engine::Text* t : button->LevelNo) t->node()->SetActive(true);
    button->isUnlocked = true;
    // Every open level moves the map in turn, so after ShowLevels it rests on the last open
    // button.
    if (scrollBar) scrollBar->SetNormalizedPosition({button->scrollValue, 0});
    button->node()->SetActive(true);
}

void MapSelectionScript::setForRestart() {
    RestartData& restart = GameManager::Instance()->restartData;
    GameManager::Instance()->CurrentRestorent = restart.restorentNo;
    // Restaurant 2, level 5 gives 60 * 1 + 5 - 1 = 64. A restaurant number of 0 gives a negative
    // index, which the check below catches.
    const int index = MapLevel::Index(restart.restorentNo, restart.LevelNo);
    // Cleared before the index is checked, so a restart that matches no button is dropped and does
    // not keep BusyForTutorial true.
    restart.isRestart = false;
    if (index < 0 || index >= static_cast<int>(Ls.size())) {
        platform::Log::Warning("MapSelectionScript: no level button for the restart of restaurant " +
                               std::to_string(restart.restorentNo) + " level " +
                               std::to_string(restart.LevelNo));
        return;
    }
    LevelScript* button = Ls[static_cast<std::size_t>(index)];
    if (scrollBar) scrollBar->SetNormalizedPosition({button->scrollValue, 0});
    // The popup covers whatever a running tutorial left clickable: it must not stay locked under it.
    OnCompleteTutorial();
    OnLevelClick(button->node());
}

// ---------------------------------------------------------------- loading, panels, buttons

bool MapSelectionScript::LevelStart(const std::string& sceneName) {
    // async stays set once a load has begun, so a second call cannot queue another scene on top of
    // it.
    if (async) return false;
    if (!engine::SceneManager::IsRegistered(sceneName)) {
        platform::Log::Error("MapSelectionScript: there is no scene " + sceneName + " to load");
        return false;
    }
    ShowLoading(engine::SceneManager::LoadSceneAsync(sceneName));
    return static_cast<bool>(async);
}

void MapSelectionScript::ShowLoading(std::shared_ptr<engine::AsyncOperation> load) {
    // CurrentRestorent counts from 1 and the panels from 0. The max keeps a value of 0 from
    // turning into a huge unsigned index.
    const std::size_t r =
        static_cast<std::size_t>(std::max(0, GameManager::Instance()->CurrentRestorent - 1));
    if (r < loadingPanel.size()) loadingPanel[r]->SetActive(true);
    async = std::move(load);
    // A level seen earlier in the run has nothing left to prepare: its loading panel still shows a frame.
    if (async) async->framesBeforeActivation = 1;
}

void MapSelectionScript::Update() {
    if (async) {
        const std::size_t r =
            static_cast<std::size_t>(std::max(0, GameManager::Instance()->CurrentRestorent - 1));
        // Uses the same index as ShowLoading, so the bar that fills belongs to the panel on
        // screen.
        if (r < FillBar.size()) FillBar[r]->fillAmount = async->ShownProgress();
    }
    auto* store = GameDataManager::Instance();
    if (!timerText || !store) return;
    const bool short_ = store->data.playerData.stats.currentSupplies < GrouceryHandler::kCap;
    // Switches the label's parent, so whatever sits beside the time in that holder hides with it:
    // shown at 99 supplies, hidden at 100.
    if (engine::Node* holder = timerText->node()->parent()) holder->SetActive(short_);
    if (short_) {
        GrouceryHandler* supplies = GrouceryHandler::Instance();
        // The text stays empty until the handler's first tick. The out-of-supplies label gets the
        // same string so that both countdowns agree.
        timerText->text = supplies ? supplies->time : std::string();
        if (supplyFinishTimerText) supplyFinishTimerText->text = timerText->text;
    }
}

void MapSelectionScript::ButtonSetForTutorial() {
    // Undoes an earlier lock first. Otherwise the buttons it switched off would look locked
    // already, be dropped from b below and never be switched on again.
    FreeLockedButtons();
    b.clear();
    // Climbs to the top of the tree so that the lock also reaches buttons outside this node.
    engine::Node* root = node();
    while (root->parent()) root = root->parent();
    b = root->GetComponentsInChildren<engine::Button>(true);
    // A button is on the quit path when it or one of its ancestors is listed in quitPath. Such
    // buttons are left out of the lock, so the way out stays open during the tutorial.
    auto onQuitPath = [this](const engine::Button* button) {
        for (const engine::Node* n = button->node(); n; n = n->parent())
            if (std::find(quitPath.begin(), quitPath.end(), n) != quitPath.end()) return true;
        return false;
    };
    b.erase(std::remove_if(b.begin(), b.end(), onQuitPath), b.end());
    // Done before b is filtered, so buttons that were already locked nudge the hand too. nudges_
    // can therefore hold more entries than b.
    for (engine::Button* button : b)
        nudges_.push_back({button, button->onRefused.AddListener([this] { NudgeHand(); })});
    // Only what the lock switched off is switched on again: a locked level stays locked.
    std::erase_if(b, [](const engine::Button* button) { return !button->interactable; });
    for (engine::Button* button : b) button->interactable = false;
}

void MapSelectionScript::FreeLockedButtons() {
    // The raw pointers in b and nudges_ must still be alive here. b itself stays filled;
    // ButtonSetForTutorial and HidePanel clear it themselves.
    for (engine::Button* button : b) button->interactable = true;
    for (const auto& [button, id] : nudges_) button->onRefused.RemoveListener(id);
    nudges_.clear();
}

// A tap on a locked button is answered by the hand, which bounces once where it points.
void MapSelectionScript::NudgeHand() {
    const ShopHandler* shop = CurrentShop();
    for (engine::Node* hand : {tutorialImage, shop ? shop->tutorialImage : nullptr}) {
        // A hand that is still bouncing is skipped: its scale in mid-bounce would be taken as the
        // rest scale, and repeated taps would leave it enlarged.
        if (!hand || !hand->activeInHierarchy() || engine::Tween::ActiveCount(hand) > 0) continue;
        const engine::Vec3 rest = hand->localScale;
        engine::TweenSequence(hand)
            .Then([hand, rest] { return engine::Tween::Scale(hand, rest * kNudge, 0.12f); })
            .Then([hand, rest] { return engine::Tween::Scale(hand, rest, 0.12f); })
            .Play();
    }
}

bool MapSelectionScript::BusyForTutorial() const {
    // A pending restart counts as busy even with no panel open, because setForRestart is about to
    // open the level popup.
    if (GameManager::Instance()->restartData.isRestart) return true;
    for (engine::Node* panel : {levelinfo, customizationDailouge, supplyFinishPanle, NewRestorentDailoge})
        if (panel && panel->activeInHierarchy()) return true;
    return false;
}

void MapSelectionScript::OnCompleteTutorial() {
    // The order matters: freeing switches on everything the lock held, then the save's own locks
    // are applied again on top.
    FreeLockedButtons();
    SetLevelLockAndStar();
}

void MapSelectionScript::ShowPanle(engine::Node* panel) {
    if (panel) engine::PanelAnimationHandler::PanelOnOff(panel, true, 0);
}

void MapSelectionScript::HidePanel(engine::Node* panel) {
    if (panel && panel == levelinfo && isFirstLevel) {
        // Closing the first popup puts the hand away and frees the map; it points again at the next open.
        CancelInvoke(&MapSelectionScript::ShowTutorial);
        if (tutorialImage) tutorialImage->SetActive(false);
        SetAnimation(levelInfoItems.PlayBtn, false);
        FreeLockedButtons();
        b.clear();
    }
    if (panel) engine::PanelAnimationHandler::PanelOnOff(panel, false, 0);
}

void MapSelectionScript::ShowRewardedVideo() { AdsUtility::showRewardedVideo(6, videoListener_); }

void MapSelectionScript::OnRewardedVideoComplete() {
    GameDataManager* store = GameDataManager::Instance();
    if (!store) return;
    // The gem counts in the balance and in TotalJems; a purchase in BuySupplyies later lowers only
    // the balance.
    store->Change([](GameData& data) {
        AddSaturating(data.playerData.stats.currentJems, 1);
        AddSaturating(data.playerData.stats.TotalJems, 1);
    });
    SetHeader();
}

void MapSelectionScript::clickOnShowLeaderBoad() {
    PlayEvent(&EventSounds::buttonClick);
    // A signed-out player's tap only begins the sign-in; the leaderboard opens on a tap made once
    // signed in.
    if (GoogleGameCenter::isSignedIn())
        GoogleGameCenter::showLeaderboard(GameConstants::leaderBoardID());
    else
        GoogleGameCenter::beginSignIn();
}

void MapSelectionScript::OnExitPanelYesBtnClicked() { engine::Engine::Get().Quit(); }

bool MapSelectionScript::DecorSceneExists() { return engine::SceneManager::IsRegistered(kDecorSceneName); }

void MapSelectionScript::OnCustomizationBtnClick() { LevelStart(kDecorSceneName); }

// ---------------------------------------------------------------- the level popup

const char* MapSelectionScript::ExtraMissionText(int mission) {
    // The number comes from the save and may match no case; the label is then emptied, so no text
    // from an earlier level stays in the popup.
    switch (static_cast<LevelExtaraMission>(mission)) {
        case LevelExtaraMission::noCustomerUnhappy:
            return "STAY ALERT NO CUSTOMER GOING BACK UNSERVED";
        case LevelExtaraMission::noItemBurn:
            return " STAY ALERT NO ITEM BURN";
        case LevelExtaraMission::noItemTrash:
            return "NO USE OF TRASH";
        case LevelExtaraMission::noCustomerAngery:
            return "STAY ALERT NO CUSTOMER GOING BACK UNSURVED";
        case LevelExtaraMission::serveAllCustomer:
            return "PLAY FAST AND SERVE ALL THE CUSTOMER";
        default:
            return "";
    }
}

std::string MapSelectionScript::Clock(int seconds) { return engine::ClockText(seconds); }

int MapSelectionScript::SuppliesFor(int jemsUse) {
    // The price picks the pack, so 5 gems give 20 supplies. A price that is not listed gives 0,
    // which BuySupplyies refuses to sell.
    switch (jemsUse) {
        case 3:
            return 10;
        case 5:
            return 20;
        case 10:
            return 50;
        case 18:
            return 100;
        default:
            return 0;
    }
}

void MapSelectionScript::SetAnimation(engine::Node* n, bool on) {
    if (!n) return;
    auto* anim = n->GetComponent<engine::Animator>();
    // Adds an Animator on first use, so a node needs none set up in the scene.
    if (!anim) anim = n->AddComponent<engine::Animator>();
    anim->Play(on ? kAttention : "idle");
}

ShopHandler* MapSelectionScript::CurrentShop() const {
    // CurrentRestorent counts from 1, so 0 or a restaurant without a shop gives null, and each
    // caller has to test for it.
    const int r = GameManager::Instance()->CurrentRestorent - 1;
    return r >= 0 && r < static_cast<int>(shops.size()) ? shops[static_cast<std::size_t>(r)] : nullptr;
}

void MapSelectionScript::OnLevelClick(engine::Node* level) {
    GameManager& run = *GameManager::Instance();
    run.iSLevelBtnClicked = true;
    if (isFirstLevel) {
        if (tutorialImage) tutorialImage->SetActive(false);
        if (!Ls.empty()) SetAnimation(Ls[0]->node(), false);
    }
    int n = 0;
    const std::string& id = level->name();
    // from_chars does not throw: a name without leading digits sets ec, and "0" is caught by n <
    // 1. It stops at the first other character, so trailing text is ignored.
    auto parsed = std::from_chars(id.data(), id.data() + id.size(), n);
    if (parsed.ec != std::errc() || n < 1) {
        platform::Log::Error("MapSelectionScript: \"" + id + "\" is not a level number");
        return;
    }
    if (levelInfoItems.levelNo) levelInfoItems.levelNo->text = "LEVEL - " + id;
    // Button 75 is restaurant 2, level 15; button 120 is restaurant 2, level 60, since an exact
    // multiple of 60 belongs to the restaurant it ends.
    const MapLevel picked = MapLevel::FromNumber(n);
    run.CurrentRestorent = picked.restaurant;
    run.CurrentLevel = picked.level;
    const auto* button = level->GetComponent<LevelScript>();
    const int stars = button ? button->starEarned : 0;
    // The popup is shared by all levels, so stars beyond the earned count are switched off as well
    // as the others on.
    for (int s = 0; s < static_cast<int>(levelInfoItems.stars.size()); ++s)
        levelInfoItems.stars[static_cast<std::size_t>(s)]->node()->SetActive(s < stars);
    GameDataManager* store = Reloaded();
    // Points into the store's vector, so it is valid only until that data is reloaded or resized.
    const Eprisode* e = nullptr;
    if (store && picked.restaurant <= static_cast<int>(store->data.restorent.size())) {
        const auto& levels = store->data.restorent[static_cast<std::size_t>(picked.restaurant - 1)].eprisode;
        if (picked.level <= static_cast<int>(levels.size()))
            e = &levels[static_cast<std::size_t>(picked.level - 1)];
    }
    if (!e) {
        platform::Log::Error("MapSelectionScript: the save has no level " + id);
        return;
    }
    if (levelInfoItems.coinText) levelInfoItems.coinText->text = "X" + std::to_string(e->targetCoins);
    if (levelInfoItems.timeText) levelInfoItems.timeText->text = Clock(static_cast<int>(e->eprisodeTime));
    if (levelInfoItems.customersText)
        levelInfoItems.customersText->text = "X" + std::to_string(e->custmer.size());
    if (levelInfoItems.extraMissionText)
        levelInfoItems.extraMissionText->text = ExtraMissionText(static_cast<int>(e->levelExtraMission));
    if (isFirstLevel) Invoke(&MapSelectionScript::ShowTutorial, kTutorialDelay);
    ShopHandler* shop = CurrentShop();
    // The sparkle promises an upgrade the player can pay for.
    if (levelInfoItems.storeBtnIndigater)
        levelInfoItems.storeBtnIndigater->SetActive(shop && shop->AnythingAffordable());
    // A recommended upgrade takes precedence: this branch returns with the popup open, so the
    // decor dialog is not offered on the same click.
    if (shop && shop->CheckRecomended()) {
        if (run.CurrentLevel <= ShopHandler::kGuidedLevels && shop->MayGuideToRecomended())
            Invoke(&MapSelectionScript::ShowTutorialForStoreBtn, kTutorialDelay);
        SetAnimation(levelInfoItems.storeBtnIndigater, true);
        ShowPanle(levelinfo);
        return;
    }
    if (!isFirstLevel && tutorialImage) tutorialImage->SetActive(false);
    StoreIndigaterOff();
    const std::string& key = GameConstants::lastCustmizationDailougeShowOnLevel;
    // True for level 3 of each restaurant and for its last level, for example n = 63 and n = 120.
    const bool decorLevel = run.CurrentLevel == 3 || n % MapLevel::kLevelsPerRestaurant == 0;
    // The decor dialog offers a scene to go to: without that scene it never opens.
    if (decorLevel && customizationDailouge && DecorSceneExists() &&
        platform::PlayerPrefs::GetInt(key) != run.CurrentLevel) {
        // Remembers the level before the dialog opens, so the next click on the same level goes
        // straight to the popup.
        platform::PlayerPrefs::SetInt(key, run.CurrentLevel);
        // The popup is already filled in and waits; HideCustmizationPanel opens it when the dialog
        // is dismissed.
        ShowPanle(customizationDailouge);
        return;
    }
    ShowPanle(levelinfo);
}

void MapSelectionScript::OnLevelsPanelPlayBtnClicked() {
    if (async) return;  // the level is already loading
    if (isFirstLevel) {
        if (tutorialImage) tutorialImage->SetActive(false);
        SetAnimation(levelInfoItems.PlayBtn, false);
    }
    const GameManager& run = *GameManager::Instance();
    // The member function LevelStart hides the class of the same name in here, so the game::
    // prefix is required.
    game::LevelStart::Result start = game::LevelStart::Play(run.CurrentRestorent, run.CurrentLevel);
    if (!start) {
        // Too few supplies is the one refusal that gets a panel. A start that is already loading
        // passes silently, and the others go to the log.
        if (start.refusal == game::LevelStart::Refusal::notEnoughSupplies)
            ShowOutOfSupplies();
        else if (start.refusal != game::LevelStart::Refusal::loading)
            platform::Log::Error("MapSelectionScript: " + start.message + "; nothing is charged");
        return;
    }
    SetHeader();
    StartRoutine(startAnimation(0, 0));
    ShowLoading(std::move(start.load));
}

engine::Routine MapSelectionScript::startAnimation(int i, float wait) {
    if (wait > 0) co_await engine::Wait(wait);
    // Ends the chain after the last bag, or at once when the scene has no start or end position.
    if (i >= static_cast<int>(Bag.size()) || !position1 || !position2) co_return;
    engine::Node* bag = Bag[static_cast<std::size_t>(i)];
    const engine::Vec3 from = position1->position();
    // A small random offset keeps the bags from all starting at exactly the same point.
    bag->SetPosition({from.x + static_cast<float>(engine::Random::Range(-2, 2)),
                      from.y + static_cast<float>(engine::Random::Range(-2, 2)), from.z});
    bag->SetActive(true);
    const engine::Flight flight{{{{0.75f, 0.75f, 0.75f}, 0.05f}, {{0.3f, 0.3f, 0.3f}, 0.15f}},
                                [] { return 0.5f; },
                                0.1f,
                                [] { PlayEvent(&EventSounds::useSupplies); }};
    flight.Launch(bag, position2->position());
    // Each routine starts the next one after its own wait, so the gaps grow: the bags leave at 0,
    // 0.05, 0.15 and 0.30 seconds.
    if (i + 1 < static_cast<int>(Bag.size())) StartRoutine(startAnimation(i + 1, wait + 0.05f));
}

void MapSelectionScript::OnLevelsPanelStoreBtnClicked() {
    if (tutorialImage) tutorialImage->SetActive(false);  // the shop points on with its own hand
    if (ShopHandler* shop = CurrentShop()) shop->ShowRecomended();
}

void MapSelectionScript::ClickOnPlayBtn() {
    // lastLevelUnlocked is set by ShowLevels. While it is out of range no level has been found
    // open, and the tap does nothing.
    if (lastLevelUnlocked >= 0 && lastLevelUnlocked < static_cast<int>(Ls.size()))
        OnLevelClick(Ls[static_cast<std::size_t>(lastLevelUnlocked)]->node());
}

void MapSelectionScript::BuySupplyies(int jemsUse) {
    GameDataManager* store = GameDataManager::Instance();
    if (!store) return;
    // Set inside the callback to tell two failures apart afterwards: too few gems opens
    // NotEnought, while any other failure only goes to the log.
    bool afforded = false;
    const bool saved = store->Purchase([&](GameData& data) {
        Stats& stats = data.playerData.stats;
        afforded = stats.currentJems >= jemsUse;
        const int supplies = SuppliesFor(jemsUse);
        if (!afforded || supplies <= 0) return false;
        // With 12 gems, a 5-gem purchase adds 20 supplies and leaves 7 gems. Both changes sit in
        // one callback, so they are handed to Purchase together.
        AddSaturating(stats.currentSupplies, supplies);
        SubtractSaturating(stats.currentJems, jemsUse);
        return true;
    });
    if (saved) {
        // The purchase can come from either panel, so both are closed.
        HidePanel(supplyFinishPanle);
        HidePanel(supplyBuyPanle);
    } else if (afforded) {
        platform::Log::Warning("MapSelectionScript: the supplies could not be saved; nothing was bought");
    } else {
        ShowPanle(NotEnought);
    }
    SetHeader();
}

void MapSelectionScript::HideCustmizationPanel(engine::Node* panel) {
    // Switched off directly, without the closing animation, because the level popup that
    // OnLevelClick has filled opens in its place.
    if (panel) panel->SetActive(false);
    ShowPanle(levelinfo);
}

void MapSelectionScript::StoreIndigaterOff() {
    if (levelInfoItems.storeBtnIndigater && levelInfoItems.storeBtnIndigater->activeInHierarchy())
        SetAnimation(levelInfoItems.storeBtnIndigater, false);
}

void MapSelectionScript::StartTutorial() {
    if (platform::PlayerPrefs::GetInt(kGameStartKey) != 0) return;
    // Written as soon as the tutorial begins, so it is not offered again even if the player leaves
    // halfway. From here on isFirstLevel steers OnLevelClick, HidePanel and the play button.
    platform::PlayerPrefs::SetInt(kGameStartKey, 1);
    isFirstLevel = true;
}

void MapSelectionScript::ShowTutorial() {
    engine::Node* play = levelInfoItems.PlayBtn;
    if (!tutorialImage || !play) return;
    PlaceHandAbove(tutorialImage, play, {2, 1.3f, 2});
    ButtonSetForTutorial();
    SetAnimation(play, true);
    // Must follow ButtonSetForTutorial, which has just switched off this button along with the
    // rest.
    if (auto* tap = ButtonOf(play)) tap->interactable = true;
    if (auto* close = levelinfo ? ButtonOf(levelinfo->Find("content/closeBtn")) : nullptr)
        close->interactable = true;  // the hand guides; it never keeps the player in the popup
    tutorialImage->SetActive(true);
}

void MapSelectionScript::OnLockedLevelTap(engine::Node* level) {
    int n = 0;
    const std::string& id = level->name();
    // Level 1 has no level before it to name, so n must be at least 2. Tapping locked level 17
    // shows "OPENS AFTER LEVEL 16".
    if (!lockedNote || std::from_chars(id.data(), id.data() + id.size(), n).ec != std::errc() || n < 2)
        return;
    lockedNote->text = "OPENS AFTER LEVEL " + std::to_string(n - 1);
    engine::Node* note = lockedNote->node();
    // Over the marker, and kept whole on screen near the map's edges.
    const engine::Vec3 at = level->position();
    const float view = scrollBar ? scrollBar->node()->size.x : note->size.x;
    // Half the space left beside the note: a view of 800 and a note of 300 give 250, so x stays
    // between -250 and 250. A note wider than the view gives 0, which centres it and keeps the
    // clamp bounds in order.
    const float room = std::max(0.0f, view - note->size.x) / 2;
    note->SetPosition({std::clamp(at.x, -room, room), at.y + 90, at.z});
    note->SetActive(true);
    // Restarts the time on each tap; otherwise the first tap's timer would hide the note of a
    // second tap too early.
    CancelInvoke(&MapSelectionScript::HideLockedNote);
    Invoke(&MapSelectionScript::HideLockedNote, kLockedNoteSeconds);
}

void MapSelectionScript::HideLockedNote() {
    if (lockedNote) lockedNote->node()->SetActive(false);
}

void MapSelectionScript::ShowTutorialForStoreBtn() {
    // The store button is not stored itself: it is reached as the parent of its indicator, so
    // moving the indicator in the scene breaks this lookup.
    engine::Node* store =
        levelInfoItems.storeBtnIndigater ? levelInfoItems.storeBtnIndigater->parent() : nullptr;
    if (!tutorialImage || !store) return;
    tutorialImage->SetPosition(store->position());
    tutorialImage->localScale = {1.3f, 1.3f, 1};
    SitHandOver(tutorialImage, store);
    ButtonSetForTutorial();
    // Comes after the lock for the same reason as in ShowTutorial: the target must be the button
    // that works.
    if (auto* tap = ButtonOf(store)) tap->interactable = true;
    tutorialImage->SetActive(true);
}

// ---------------------------------------------------------------- level button

void LevelScript::Awake() {
    // Relies on the scene's child order: a child added behind the marker would be taken for it.
    if (node()->childCount() > 0) ProPic = node()->GetChild(node()->childCount() - 1);
    if (auto* tap = GetComponent<engine::Button>()) {
        tap->onClick.AddListener([this] { BtnClicked(); });
        // isUnlocked separates two kinds of refused tap. A level locked by the save shows the
        // note; an open one that the tutorial has switched off does not, and NudgeHand answers it
        // instead.
        tap->onRefused.AddListener([this] {
            if (mSS && !isUnlocked) mSS->OnLockedLevelTap(node());
        });
    }
}

// Changes only the look. Whether the button reacts is set separately, by ShowLevels and SetStars.
void LevelScript::ShowOpen(bool open) {
    if (face) face->color = open ? openColor : kLockedColor;
    if (lockPic) lockPic->SetActive(!open);
    const float scale = open ? 1.0f : kLockedScale;
    node()->localScale = {scale, scale, 1};
}

void LevelScript::BtnClicked() {
    if (mSS) mSS->OnLevelClick(node());
}

}  // namespace game
