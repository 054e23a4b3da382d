#pragma once
#include <string>
#include <vector>

#include "context/LevelContext.h"
#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "services/RewardedVideoCompletedEvent.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace game {

class WaiterScript;

enum class OfferType { doubleCoins = 0, serveAll = 1, noBurn = 2, fastCook = 3, freeGems = 4, freeCoins = 5 };

// One offer button at the side of the level: slides in for a while, then leaves for the level.
class GamePlaySideOffer : public engine::Component {
public:
    // --- scene values ---
    OfferType offerType = OfferType::freeCoins;
    bool isAvalable = true;
    engine::Node* button = nullptr;  // the picture and tap area that comes and goes

    // --- state ---
    int offerTime = 0;  // seconds left on screen
    bool isNotIntrested = false;
    bool isActive = false;

    void Start() override;
    void ShowOffer(int time);
    void OfferTimer();
    void Off();
    bool IsOfferAvalable() const { return !isNotIntrested && !isActive && isAvalable; }

    static constexpr float kSlideSeconds = 0.3f;
};

// Schedules the level's video offers, opens their dialog and grants what the video earned.
class SideOffersHandler : public engine::Component, public LevelPart {
public:
    // --- scene values ---
    std::vector<GamePlaySideOffer*> sideOffers;
    engine::Node* dialouge = nullptr;
    engine::Node* coinPanel = nullptr;   // the 2x coins layout
    engine::Node* otherPanel = nullptr;  // the description, reward picture and amount layout
    engine::Text* discription = nullptr;
    engine::Image* rewardImage = nullptr;
    engine::Text* rewardText = nullptr;
    std::vector<engine::Sprite> rewardSprites;  // 0 gems, 1 coins
    engine::Text* videoCompleteText = nullptr;  // its ancestor three levels up is the confirmation
    // Handed by the builder: the level's pause panel and booster icons, the waiter's pictures.
    engine::Node* pausePanel = nullptr;
    engine::Node *doubleCoinIcon = nullptr, *noBurnIcon = nullptr, *instantCookIcon = nullptr;
    const WaiterScript* waiter = nullptr;

    // --- state ---
    GamePlaySideOffer* currentClickedOffer = nullptr;
    std::string videoCompleteString;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void ShowOffer();
    void ClickOnOffer(GamePlaySideOffer* gamePlaySideOffer);
    void SetDailouge(bool isCoinPanel, const std::string& text, const engine::Sprite* sprite, int reward);
    void ShowRewardedVideo();
    void NotIntrested();
    void OnRewardedVideoComplete();
    void CloseVideoCompleteDailouge();

    // The confirmation dialog (videoCompleteText's ancestor three levels up); null when not built so.
    engine::Node* VideoCompletePanel() const;

    static constexpr float kFirstOffer = 10, kOfferPeriod = 40, kNextOfferDelay = 10;
    static constexpr int kMinOfferSeconds = 40, kMaxOfferSecondsExclusive = 70;
    static constexpr int kFreeGems = 2, kFreeCoins = 200;
    static constexpr const char* kDoubleCoinsKey = "DoubleCoins";

private:
    void ShowNextOffer() { ShowOffer(); }
    // From the time-up offer or the end of the level on, an offer has nothing left to help with.
    bool IsLevelEnding() const;
    void SendAllAway();
    void GrantReward(OfferType type);
    void SwitchOnBooster(bool& flag, engine::Node* icon);
    void ServeAll();

    RewardedVideoCompletedEvent::Id videoListener_ = 0;
};

// The offer texts with their "\r\n" breaks as the text widget breaks lines.
std::string OfferLines(const std::string& text);

}  // namespace game
