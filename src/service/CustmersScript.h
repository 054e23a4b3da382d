#pragma once
#include <string>
#include <vector>

#include "context/ItemPictures.h"
#include "context/LevelContext.h"
#include "data/GameData.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Skeleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class CustmerManager;
class WaiterScript;

// The order bubble of a customer.
struct OrdedBoxItems {
    std::vector<engine::Image*> OrderImage;  // the slots; at least three
    engine::Image* timeBar = nullptr;        // fill shows the patience left
    engine::Text* patienceText = nullptr;    // the seconds left, shown with the colour-independent cues
    engine::Node* OrderPanel = nullptr;      // the bubble, sized by the number of dishes
};

// A dish turned into the text the waiter's hand must hold, and what it pays.
struct OrderKey {
    std::string key;
    int price = 0;
};

// One customer of the pool, reused visit after visit.
class CustmersScript : public engine::Component, public LevelPart {
public:
    // --- set by the spawner ---
    int custmerID = 0;
    int currentSeatNo = 0;
    bool isHurryCustomer = false;
    CustmerManager* custmerManager = nullptr;  // the spawner that owns this pool object
    WaiterScript* waiter = nullptr;            // whose pictures the bubble uses, unless the spawner's

    // --- per visit ---
    std::vector<std::string> orderID;
    std::vector<std::string> orders;  // open entries; "canceled" once angry
    int waitingTime = 0;
    int givenTip = 0;
    int givenXP = 0;
    bool isOrderPlaced = false;
    bool isOrderComplete = false;

    // --- scene values ---
    OrdedBoxItems orderBoxItems;
    engine::Node* StartPosition = nullptr;
    std::vector<engine::AudioClipPtr> happy, sad;
    engine::AudioClipPtr newcustmer, orderpopup;

    static constexpr float kWalkSpeed = 650.0f;
    static constexpr const char* kCanceled = "canceled";

    void Awake() override;
    void Update() override;

    void SetValues(const Custmer& custmer);
    void OnOrderComplete(const std::string& orderId, const engine::Sprite& order);
    void Addtime();
    void ShowOrder();

    // timers
    void SetOrder();
    void CustmerTimer();
    void setatentionAnimation();
    void OnCustmerDestroy();

    void CustmerAngry();
    void AllOrderComplete();
    void CustmerHappy();
    void CustmerOnEprisodeTimeOver();

    void SetWaitingTime();
    void SetCustmerAnimation(const std::string& anim, bool loop, float speed);
    engine::Routine SetCustmerAnimationWithWait(std::string anim, float time, bool loop, float speed);
    void SetSounds(const engine::AudioClipPtr& clip, bool loop);

    // Patience in seconds for a level of a restaurant (both 1-based).
    static int WaitingTimeFor(int restorent, int level);
    // Key and price of one dish name ("egg_bread_cheese") against a restaurant's food items.
    static OrderKey MakeOrderKey(const std::string& dishName, const std::vector<FoodItems>& foodItems);

    int RemainingTime() const { return remainingTime; }
    const std::vector<int>& Tips() const { return tip; }
    bool IsSad() const { return isSad; }
    bool IsMoving() const { return isMoveStart; }
    bool IsTutorialCustmer() const { return isTutorialCustmer; }
    // Seated, showing its order and still waiting for it.
    bool IsWaiting() const { return isOrderPlaced && !isOrderComplete && mood == Mood::Waiting; }

private:
    enum class Mood { Waiting, Happy, Angry };

    void FindOwnParts();
    void SetOrderNames(const Custmer& custmer);
    void SetVolume();
    void Walk();
    void OnReachedTarget();
    const std::vector<FoodItems>* CurrentFoodItems() const;
    const ItemPictureTable* PictureTable() const;
    void ShowOrderPictures();
    void ShowPatience();
    void ShowPatienceNumber();
    void TakeDelivered(const std::string& orderId);
    void ReportAngryToController();
    engine::Routine ReturnFromAttention();
    void LeaveTip();
    void WalkOut();
    void CallNextTutorialCustmers();
    void SetSeatButton(bool on);
    void Face(bool towardEntrance);

    std::vector<int> tip;
    int remainingTime = 0;
    int currnetOrderNo = 0;
    bool isTutorialCustmer = false;
    bool isSad = false;
    bool isMoveStart = false;
    Mood mood = Mood::Waiting;
    bool isCounted = false;          // already counted as happy or angry this visit
    bool isTimeOverHandled = false;  // the end-of-level rule ran this visit

    engine::AudioSource* myAudioSource = nullptr;
    engine::Node* myCanves = nullptr;
    engine::Skeleton* sG = nullptr;
};

}  // namespace game
