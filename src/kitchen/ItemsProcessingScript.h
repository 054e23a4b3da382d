#pragma once
#include <string>
#include <vector>

#include "context/ItemPictures.h"
#include "context/ItemsSprites.h"
#include "context/LevelContext.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"

namespace game {

class StorageLocationsScript;
class WaiterLink;
class SetHelperAnimation;
class SetShafeAnimation;

// A processing station: turns an accepted item into its product, moves the product to storage,
// or lets it burn on a burnable station. An adder (isSingleServed false) adds its product to the
// item the waiter holds; ProcessingTime 0 is an always-ready dispenser.
class ItemsProcessingScript : public engine::Component, public LevelPart {
public:
    // --- scene values (burners get ProcessingTime, burnTime and isunlocked from the upgrade level) ---
    std::string name;
    int ProcessingTime = 0;
    int burnTime = 0;
    bool isfree = false;
    bool isunlocked = false;
    std::vector<StorageLocationsScript*> storagePlaces;
    std::vector<std::string> OpprationOnId;
    bool isBurnAble = false;
    bool isSingleServed = true;
    std::string AddId;
    engine::Image* timerFillBar = nullptr;  // its parent is the bar's frame
    engine::Sprite cookingTimerBg, cookingTimerFillBar;
    engine::Sprite BurningTimerBg, BurningTimerFillBar;
    engine::Image* itemImage = nullptr;
    engine::Image* itemImage2 = nullptr;  // overlay of burnable stations
    std::vector<ItemsSprites> foodItems;
    bool IsUseWaiterImages = false;
    engine::Node* DarkSmoke = nullptr;
    engine::Node* WhiteSmoke = nullptr;
    engine::AudioClipPtr CookingSound, CookCompleteSound, burnCompleteSound;
    // Handed by the builder: the waiter whose pictures it may use.
    WaiterLink* waiter = nullptr;

    // --- run-time state ---
    ItemPictureTable items;
    bool isHasItem = false;
    bool isItemReadyToNextProcess = false;
    std::string CurrntItemID;
    float remainingTime = 0;
    float currentTime = 0;
    int currentProcessingItem = 0;

    static constexpr float kTick = 0.02f;
    static constexpr float kStorageRetrySeconds = 0.5f;
    static constexpr float kBurnHopPeriod = 1.0f;
    static constexpr float kBurnHopHeight = 20.0f;
    static constexpr float kBurnHopSeconds = 0.1f;
    static constexpr const char* kBurnedSuffix = "Burned";

    void Awake() override;
    void Start() override;
    void Update() override;

    bool CheckIntrection(const std::string& itemId, int& itemIdIndex) const;
    void OnItemRecive(int itemIdIndex);
    void OnItemDeliver();
    void SetCookingTime();
    void SetItemImage(engine::Image* image, const std::string& id);
    void SetTimerspecsAndStartTimer(float useTimer, const engine::Sprite& timerBg,
                                    const engine::Sprite& TimerFillBaR);
    bool CheckStoragePlace();

    // Busy for the chef: holds an item that is not done yet.
    bool isCooking() const { return isHasItem && !isItemReadyToNextProcess; }
    engine::AudioSource* audioSource() const { return audioSource_; }

private:
    engine::Routine WaitForProcess();
    engine::Routine itemBurn(int processingItem);
    void BarTick();
    void RetryStoragePlace();
    void BurnHop();
    void StartBurnPhase();
    float ProcessingSeconds() const;
    void PlaySound(const engine::AudioClipPtr& clip);
    const ItemPictureTable& PictureTable() const;
    void TellChef();

    engine::AudioSource* audioSource_ = nullptr;
    SetHelperAnimation* helper_ = nullptr;
    SetShafeAnimation* chef_ = nullptr;
    engine::RoutineHandle processRoutine_;
    engine::RoutineHandle burnRoutine_;
};

}  // namespace game
