/*
 * Brings up side offers on a timer and turns a watched video into its reward. ShowOffer picks an
 * available button, and a tap goes through ClickOnOffer to the dialog, with currentClickedOffer
 * holding the offer at stake. NotIntrested drops that offer, while the completed video grants it,
 * retires its button and stops the game clock until CloseVideoCompleteDailouge starts it again.
 * Leaving the screen marks an offer as not wanted, so the scheduler passes over it from then on.
 * Once the level is ending, Update withdraws what is still open.
 */
#include "boosters/SideOffers.h"

#include <algorithm>

#include "context/LevelEvents.h"
#include "data/Counters.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Node.h"
#include "engine/PanelAnimationHandler.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"
#include "kitchen/ItemsProcessingScript.h"
#include "kitchen/MainFoodItem.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "service/CustmersScript.h"
#include "service/WaiterScript.h"
#include "services/AdmobRewardedAd.h"
#include "services/AdsUtility.h"

namespace game {

namespace {

constexpr engine::Vec3 kShownScale{1.4f, 1.4f, 1};
// Differs from kShownScale in x alone, so the button opens and closes sideways at full height.
constexpr engine::Vec3 kGoneScale{0.1f, 1.4f, 1};
constexpr int kRewardedVideoPlacement = 6;

struct OfferTexts {
    // When true, SetDailouge only swaps the panels, and dialog, sprite and amount go unused.
    bool coinLayout;
    const char* dialog;
    int sprite;  // index in rewardSprites; -1 for none
    int amount;
    // Spells the gem and coin amounts out, so it has to be changed together with kFreeGems and
    // kFreeCoins.
    const char* done;
};

// The type's number is the row index, so the rows must keep the order of OfferType. A value
// outside 0 to 5 gets the free coins row; a seventh type needs both a row and a wider bound.
const OfferTexts& TextsOf(OfferType type) {
    static const OfferTexts table[] = {
        {true, "", -1, 0, "YOU ARE\r\nSUCCESSFULLY ACTIVATED\r\n2x BOOSTER"},
        {false, "WATCH VIDEO \r\nTO SERVE CURRENT \r\nCUSTOMERS.", -1, 0,
         "YOU ARE\r\nSUCCESSFULLY SERVE\r\nCURRENT CUSTOMERS"},
        {false, "WATCH VIDEO \r\nTO ACTIVATE \r\nNO BURN BOOSTERS.", -1, 0,
         "YOU ARE\r\nSUCCESSFULLY ACTIVATED\r\nNO BURN BOOSTER"},
        {false, "WATCH VIDEO \r\nTO ACTIVATE \r\nINSTANT COOK \r\nBOOSTERS.", -1, 0,
         "YOU ARE\r\nSUCCESSFULLY ACTIVATED\r\nINSTANT COOK BOOSTER"},
        {false, "WATCH VIDEO TO GET REWARD.", 0, SideOffersHandler::kFreeGems,
         "YOU ARE\r\nSUCCESSFULLY EARN\r\n2 GEMS"},
        {false, "WATCH VIDEO \r\nTO GET REWARD.\r\n", 1, SideOffersHandler::kFreeCoins,
         "YOU ARE\r\nSUCCESSFULLY EARN\r\n200 COINS"},
    };
    const int i = static_cast<int>(type);
    return table[i >= 0 && i < 6 ? i : 5];
}

void Show(engine::Node* n, bool on) {
    if (n) n->SetActive(on);
}

}  // namespace

std::string OfferLines(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops a carriage return only in front of a line feed: "A\r\nB" becomes "A\nB", while one
        // standing alone is kept.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

// ---------------------------------------------------------------- the offer button

void GamePlaySideOffer::Start() {
    // The handler's OnEnable switches the coin boost on from this same preference, so the offer
    // would have nothing to add.
    if (offerType == OfferType::doubleCoins &&
        platform::PlayerPrefs::GetInt(SideOffersHandler::kDoubleCoinsKey) == 1)
        isAvalable = false;
}

void GamePlaySideOffer::ShowOffer(int time) {
    isActive = true;
    offerTime = time;
    if (button) {
        button->localScale = kGoneScale;
        button->SetActive(true);
        engine::Tween::Scale(button, kShownScale, kSlideSeconds);
    }
    // The first tick comes after one second, so an offer of 40 seconds reaches 0 on its 40th tick
    // and leaves.
    InvokeRepeating(&GamePlaySideOffer::OfferTimer, 1, 1);
}

void GamePlaySideOffer::OfferTimer() {
    offerTime -= 1;
    if (offerTime <= 0) Off();
}

// Timeout, refusal, a granted reward and the end of the level all come through here. Setting
// isNotIntrested in each case makes IsOfferAvalable false afterwards, and nothing in this class
// clears it again.
void GamePlaySideOffer::Off() {
    isNotIntrested = true;
    isActive = false;
    CancelInvoke(&GamePlaySideOffer::OfferTimer);
    if (!button || !button->activeSelf()) return;
    // The callback captures the node and not this, so finishing the slide does not touch the
    // component.
    engine::Node* b = button;
    // On real time: it also leaves while the game clock stands (a confirmation or the end panels are up).
    engine::Tween::Scale(b, kGoneScale, kSlideSeconds).Realtime().OnComplete([b] { b->SetActive(false); });
}

// ---------------------------------------------------------------- the handler

void SideOffersHandler::OnEnable() {
    // Tries at 10, 50, 90 seconds and so on, apart from the extra try that follows a refusal or a
    // reward.
    InvokeRepeating(&SideOffersHandler::ShowOffer, kFirstOffer, kOfferPeriod);
    videoListener_ =
        AdmobRewardedAd::onRewardedVideoAdCompletedEvent.Add(*this, [this] { OnRewardedVideoComplete(); });
    if (platform::PlayerPrefs::GetInt(kDoubleCoinsKey) == 1) context->run->is2XCoinsBoostActive = true;
}

void SideOffersHandler::OnDisable() {
    CancelInvoke(&SideOffersHandler::ShowOffer);
    AdmobRewardedAd::onRewardedVideoAdCompletedEvent.Remove(videoListener_);
    videoListener_ = 0;
}

bool SideOffersHandler::IsLevelEnding() const { return events() && events()->EndingOrOnOffer(); }

void SideOffersHandler::Update() {
    // Checked each frame because SendAllAway holds back while a video plays. Repeating it is
    // harmless: after one pass no offer is active and currentClickedOffer is null.
    if (IsLevelEnding()) SendAllAway();
}

void SideOffersHandler::SendAllAway() {
    // A video already playing finishes and grants what it was watched for.
    if (context->run->isRewadedAdPlaying) return;
    if (currentClickedOffer) {
        currentClickedOffer = nullptr;
        engine::PanelAnimationHandler::PanelOnOffRealtime(dialouge, false);
    }
    for (GamePlaySideOffer* offer : sideOffers)
        if (offer && offer->isActive) offer->Off();
}

void SideOffersHandler::ShowOffer() {
    if (context->run->isInTutorial || sideOffers.empty() || IsLevelEnding()) return;
    GamePlaySideOffer* offer = sideOffers[engine::Random::Range(0, static_cast<int>(sideOffers.size()))];
    // A random pick that is on screen or used up falls back to the first available offer in list
    // order. With one of six left, the draw misses it five times in six, yet the scan still finds
    // it.
    if (!offer || !offer->IsOfferAvalable()) {
        offer = nullptr;
        for (GamePlaySideOffer* o : sideOffers)
            if (o && o->IsOfferAvalable()) {
                offer = o;
                break;
            }
    }
    if (!offer) return;
    // The upper bound is exclusive, so an offer stays 40 to 69 seconds. One that outlasts the
    // 40-second period can share the screen with the next.
    offer->ShowOffer(engine::Random::Range(kMinOfferSeconds, kMaxOfferSecondsExclusive));
}

void SideOffersHandler::ClickOnOffer(GamePlaySideOffer* gamePlaySideOffer) {
    if (!gamePlaySideOffer) return;
    // The countdown keeps running behind the dialog. If it ends there, only the button leaves:
    // this pointer stays set, and the video still earns the reward.
    currentClickedOffer = gamePlaySideOffer;
    const OfferTexts& t = TextsOf(gamePlaySideOffer->offerType);
    const engine::Sprite* sprite = nullptr;
    if (t.sprite >= 0 && t.sprite < static_cast<int>(rewardSprites.size())) sprite = &rewardSprites[t.sprite];
    SetDailouge(t.coinLayout, t.dialog, sprite, t.amount);
    videoCompleteString = t.done;
}

void SideOffersHandler::SetDailouge(bool isCoinPanel, const std::string& text, const engine::Sprite* sprite,
                                    int reward) {
    if (isCoinPanel) {
        Show(coinPanel, true);
        Show(otherPanel, false);
    } else {
        Show(coinPanel, false);
        if (discription) discription->text = OfferLines(text);
        // Needs both an amount and a picture. Free gems, with amount 2 and sprite 0, show the
        // image and "x 2"; no burn, with 0 and -1, hides both.
        const bool withReward = reward > 0 && sprite;
        if (rewardImage) {
            if (withReward) {
                rewardImage->sprite = *sprite;
                rewardImage->SetNativeSize();
            }
            Show(rewardImage->node(), withReward);
        }
        if (rewardText) {
            rewardText->text = "x " + std::to_string(reward);
            Show(rewardText->node(), withReward);
        }
        Show(otherPanel, true);
    }
    engine::PanelAnimationHandler::PanelOnOff(dialouge, true);
}

void SideOffersHandler::ShowRewardedVideo() {
    // Relies on OnEnable having registered the listener, since the id is 0 before that and after
    // OnDisable.
    AdsUtility::showRewardedVideo(kRewardedVideoPlacement, videoListener_);
}

void SideOffersHandler::NotIntrested() {
    if (currentClickedOffer) currentClickedOffer->Off();
    currentClickedOffer = nullptr;
    engine::PanelAnimationHandler::PanelOnOff(dialouge, false);
    Invoke(&SideOffersHandler::ShowNextOffer, kNextOfferDelay);
}

engine::Node* SideOffersHandler::VideoCompletePanel() const {
    engine::Node* n = videoCompleteText ? videoCompleteText->node() : nullptr;
    for (int up = 0; up < 3 && n; ++up) n = n->parent();
    return n;
}

void SideOffersHandler::OnRewardedVideoComplete() {
    Show(pausePanel, false);
    Show(dialouge, false);
    if (videoCompleteText && !videoCompleteString.empty())
        videoCompleteText->text = OfferLines(videoCompleteString);
    engine::PanelAnimationHandler::PanelOnOffRealtime(VideoCompletePanel(), true);
    // With no offer at stake, for instance after SendAllAway cleared it, nothing is granted and
    // the clock is left alone.
    if (!currentClickedOffer) return;
    GrantReward(currentClickedOffer->offerType);
    currentClickedOffer->Off();
    Invoke(&SideOffersHandler::ShowNextOffer, kNextOfferDelay);
    // Cleared only after the grant and Off have used it; a second completion event then grants
    // nothing more.
    currentClickedOffer = nullptr;
    // Holds the level still behind the confirmation. CloseVideoCompleteDailouge is what sets it
    // back to 1, so the panel has to be closed through it.
    engine::Time::timeScale = 0;
}

void SideOffersHandler::CloseVideoCompleteDailouge() {
    engine::Time::timeScale = 1;
    engine::PanelAnimationHandler::PanelOnOff(VideoCompletePanel(), false);
}

void SideOffersHandler::GrantReward(OfferType type) {
    GameManager& run = *context->run;
    switch (type) {
        case OfferType::doubleCoins:
            SwitchOnBooster(run.is2XCoinsBoostActive, doubleCoinIcon);
            break;
        case OfferType::noBurn:
            SwitchOnBooster(run.isNoBurnBoostActive, noBurnIcon);
            break;
        case OfferType::fastCook:
            SwitchOnBooster(run.isInstantCookBoostActive, instantCookIcon);
            // Comes after the flag is on, so that a SetCookingTime that reads it finds it set for
            // stations and producers already in the level.
            for (auto* station : engine::FindObjectsOfType<ItemsProcessingScript>())
                station->SetCookingTime();
            for (auto* producer : engine::FindObjectsOfType<MainFoodItem>()) producer->SetCookingTime();
            break;
        case OfferType::serveAll:
            ServeAll();
            break;
        case OfferType::freeGems:
        case OfferType::freeCoins: {
            const bool gems = type == OfferType::freeGems;
            context->store->Change([gems](GameData& data) {
                Stats& s = data.playerData.stats;
                // Current and total rise together because the achievements take spent as total
                // minus current: 50 and 30 give 20 spent, and after 2 free gems 52 and 32 still
                // do.
                if (gems) {
                    AddSaturating(s.currentJems, kFreeGems);
                    AddSaturating(s.TotalJems, kFreeGems);
                } else {
                    AddSaturating(s.currentCoins, kFreeCoins);
                    AddSaturating(s.TotalCoins, kFreeCoins);
                }
            });
            break;
        }
    }
}

// The booster lasts for this level only: the stock in the save is not touched.
void SideOffersHandler::SwitchOnBooster(bool& flag, engine::Node* icon) {
    flag = true;
    Show(icon, true);
}

// Each waiting customer gets its open dishes one after the other, as the waiter would hand them over.
void SideOffersHandler::ServeAll() {
    for (CustmersScript* custmer : engine::FindObjectsOfType<CustmersScript>()) {
        if (!custmer->isOrderPlaced || custmer->isOrderComplete) continue;
        // A copy, so the loop below stays valid even if OnOrderComplete changes the customer's own
        // list.
        const std::vector<std::string> open = custmer->orders;
        if (std::find(open.begin(), open.end(), "canceled") != open.end()) continue;  // left angry
        for (const std::string& id : open) {
            engine::Sprite picture;
            // A missing waiter or picture does not hold the dish back; it is handed over with a
            // default sprite.
            if (waiter)
                if (auto it = waiter->items.find(id); it != waiter->items.end()) picture = it->second;
            custmer->OnOrderComplete(id, picture);
        }
    }
}

}  // namespace game
