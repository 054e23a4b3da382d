#pragma once
#include <string>
#include <vector>

#include "context/LevelContext.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Skeleton.h"
#include "engine/ui/Image.h"

namespace game {

class ItemsProcessingScript;
class SetCakePieces;
class SetHelperAnimation;
class WaiterLink;

// A producer: makes pieces of one item and keeps them on display until the waiter takes them.
// Manual (tap, one piece), automatic (up to Maxitems) or an endless supply point (ReadyTime 0).
class MainFoodItem : public engine::Component, public LevelPart {
public:
    // --- scene values (ReadyTime, Maxitems and ItemId are rewritten by the upgrade level) ---
    std::string name;
    std::string ItemId;
    int ReadyTime = 0;  // seconds per piece; 0 = endless supply
    bool isStartManually = false;
    bool isAuto = false;
    int Maxitems = 1;
    engine::Image* timeBar = nullptr;  // its parent is the bar's frame
    engine::Animator* animator = nullptr;
    engine::Animator* animatorTap = nullptr;
    engine::Node* Particals = nullptr;
    std::vector<engine::Node*> points;  // display slots, filled front to back
    engine::Node* MedinatedChicken = nullptr;
    engine::Image* JuiceFiledImage = nullptr;
    engine::Node* pour = nullptr;
    bool isDirectSend = false;
    std::vector<ItemsProcessingScript*> itemProcessingUnit;
    engine::AudioClipPtr workingSound;
    // Handed by the builder: the waiter a direct send starts.
    WaiterLink* waiter = nullptr;

    // --- run-time state ---
    bool isreadyToNextProcess = false;
    float remainingTime = 0;
    bool IsInProcess = false;
    bool isAvalable = false;
    int currentItems = 0;
    bool isstart = false;
    bool isStopHelperAnim = true;
    bool showtutorial = false;
    bool iscompleteanim = true;

    static constexpr float kTick = 0.02f;
    static constexpr float kTutorialTick = 0.06f;  // three times faster in the first tutorial levels
    static constexpr float kPourSeconds = 0.2f;
    static constexpr float kBounceHeight = 40.0f;
    static constexpr float kBounceSeconds = 0.4f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void StartWorking();
    void StartManual();
    void StartManualforAuto();
    void SetCookingTime();
    void Timer();
    void MoveToPoint();
    void OnItemDeliver();
    void SetPour(float scale);
    void SendDirectToProceesing();
    void SetSounds(const engine::AudioClipPtr& clip, bool loop);

    engine::AudioSource* audioSource() const { return audioSource_; }

private:
    void ShowWorking();
    void HideWorking();
    void Bounce();

    engine::AudioSource* audioSource_ = nullptr;
    SetHelperAnimation* helper_ = nullptr;
    SetCakePieces* cake_ = nullptr;
};

}  // namespace game
