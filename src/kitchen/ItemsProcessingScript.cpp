/*
 * Runs one station from accepting an item until its product leaves. OnItemRecive marks the station
 * busy and starts two separate clocks: the WaitForProcess routine, which decides when the product
 * is done, and BarTick, which only drives the bar and the overlay's fade. A done product goes to a
 * storage place or waits here, and may burn, until OnItemDeliver empties the station. The chef
 * reads isCooking(), so the flags must be up to date before TellChef is called.
 */
#include "kitchen/ItemsProcessingScript.h"

#include <algorithm>

#include "context/LevelEvents.h"
#include "context/WaiterLink.h"
#include "data/Counters.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Tween.h"
#include "kitchen/KitchenLinks.h"
#include "kitchen/SetHelperAnimation.h"
#include "kitchen/SetShafeAnimation.h"
#include "kitchen/StorageLocationsScript.h"
#include "platform/Log.h"
#include "services/SoundManager.h"

namespace game {

namespace {

constexpr float kDoneEpsilon = 1e-4f;  // see MainFoodItem: whole seconds of 0.02 s ticks

// Any tutorial level, not just the first two, skips automatic storage and burning in
// WaitForProcess.
bool TutorialRuns(const LevelContext& level) { return level.run->isInTutorial; }
// The first two tutorial levels run the kitchen three times faster and burn nothing.
bool FastTutorial(const LevelContext& level) { return TutorialRuns(level) && level.request.level <= 2; }

void Show(engine::Node* n, bool on) {
    if (n) n->SetActive(on);
}

}  // namespace

// ---------------------------------------------------------------- set-up

void ItemsProcessingScript::Awake() {
    if (!IsUseWaiterImages) items = BuildItemPictureTable(foodItems, "ItemsProcessingScript " + name);
    audioSource_ = OwnSoundPlayer(node());
    helper_ = GetComponentInParent<SetHelperAnimation>();
    chef_ = GetComponentInParent<SetShafeAnimation>();
}

void ItemsProcessingScript::Start() {
    if (isunlocked) isfree = true;
    // A dispenser counts as full and done from the start, so isCooking() is false for it and
    // OnItemRecive turns items away.
    if (ProcessingTime == 0) {
        isHasItem = true;
        isItemReadyToNextProcess = true;
    }
    audioSource_->volume = SoundManager::EventChannelVolume();
    SetCookingTime();
}

// An upgrade bought after the start may unlock (or lock) a burner; an empty station follows it.
void ItemsProcessingScript::Update() {
    if (!isHasItem) isfree = isunlocked;
}

void ItemsProcessingScript::SetCookingTime() {
    if (context->run->isInstantCookBoostActive && ProcessingTime > 0) ProcessingTime = 1;
}

// ---------------------------------------------------------------- taking items in

bool ItemsProcessingScript::CheckIntrection(const std::string& itemId, int& itemIdIndex) const {
    auto it = std::find(OpprationOnId.begin(), OpprationOnId.end(), itemId);
    itemIdIndex = it == OpprationOnId.end() ? -1 : static_cast<int>(it - OpprationOnId.begin());
    return itemIdIndex >= 0;
}

void ItemsProcessingScript::OnItemRecive(int itemIdIndex) {
    if (isHasItem) return;
    isfree = false;
    isItemReadyToNextProcess = false;
    isHasItem = true;
    currentProcessingItem += 1;
    TellChef();
    if (helper_) helper_->WantHelper(name);
    // An index past the end is logged and then handled as -1: the station still runs its cycle,
    // but no id is set, and CheckStoragePlace refuses an empty id.
    if (itemIdIndex >= static_cast<int>(OpprationOnId.size())) {
        platform::Log::Error("ItemsProcessingScript " + name + ": no accepted id at index " +
                             std::to_string(itemIdIndex));
        itemIdIndex = -1;
    }
    if (itemIdIndex >= 0) {
        const std::string& accepted = OpprationOnId[itemIdIndex];
        // On a burnable station the raw item is shown here and the product on the overlay, which
        // BarTick fades in. With accepted id "A" and AddId "B" the product is "AB", and "ABBurned"
        // once burnt.
        SetItemImage(itemImage, accepted);
        CurrntItemID = accepted + AddId;
        if (isBurnAble) SetItemImage(itemImage2, CurrntItemID);
    }
    // Integer division drops the rest: a ProcessingTime of 7 gives 2 in the fast tutorial.
    // ProcessingSeconds divides the same way, so bar and routine agree.
    const int bar = FastTutorial(*context) ? ProcessingTime / 3 : ProcessingTime;
    SetTimerspecsAndStartTimer(static_cast<float>(bar), cookingTimerBg, cookingTimerFillBar);
    processRoutine_ = StartRoutine(WaitForProcess());
    if (isBurnAble) Show(WhiteSmoke, true);
}

float ItemsProcessingScript::ProcessingSeconds() const {
    if (FastTutorial(*context) && ProcessingTime > 0) return static_cast<float>(ProcessingTime / 3);
    return static_cast<float>(ProcessingTime);
}

// ---------------------------------------------------------------- bar phases

void ItemsProcessingScript::SetTimerspecsAndStartTimer(float useTimer, const engine::Sprite& timerBg,
                                                       const engine::Sprite& TimerFillBaR) {
    // The previous phase's tick may still be running, as bar and routine keep separate time; left
    // in place, it would drain the new countdown as well.
    CancelInvoke(&ItemsProcessingScript::BarTick);
    remainingTime = currentTime = useTimer;
    if (timerFillBar) {
        timerFillBar->sprite = TimerFillBaR;
        if (engine::Node* frame = timerFillBar->node()->parent()) {
            if (auto* bg = frame->GetComponent<engine::Image>()) bg->sprite = timerBg;
            frame->SetActive(true);
        }
    }
    InvokeRepeating(&ItemsProcessingScript::BarTick, kTick, kTick);
}

void ItemsProcessingScript::BarTick() {
    remainingTime -= kTick;
    const bool running = remainingTime > kDoneEpsilon;
    // currentTime holds the full length, so a 10 s bar with 4 s left has fill 0.4 and the overlay
    // an opacity of 0.6. The last tick is still drawn with fill 0, which leaves the overlay fully
    // opaque.
    const float fill = currentTime > 0 ? std::clamp(remainingTime / currentTime, 0.0f, 1.0f) : 0.0f;
    if (!running) {
        if (timerFillBar) Show(timerFillBar->node()->parent(), false);
        CancelInvoke(&ItemsProcessingScript::BarTick);
    }
    if (timerFillBar) timerFillBar->fillAmount = fill;
    if (isBurnAble && itemImage2) itemImage2->color = {1, 1, 1, 1 - fill};
}

// ---------------------------------------------------------------- processing

engine::Routine ItemsProcessingScript::WaitForProcess() {
    PlaySound(CookingSound);
    co_await engine::Wait(ProcessingSeconds());
    PlaySound(CookCompleteSound);
    SetItemImage(itemImage, CurrntItemID);
    if (!TutorialRuns(*context) && CheckStoragePlace()) {
        processRoutine_ = {};  // this routine is ending; emptying must not stop it mid-step
        OnItemDeliver();
        co_return;
    }
    if (TutorialRuns(*context)) {
        TellTutorial(events(), name);
    } else {
        if (isBurnAble && !context->run->isNoBurnBoostActive) StartBurnPhase();
        // No storage place took the product just now, so they are asked again every 0.5 s until
        // one does, the item burns or the station is emptied.
        InvokeRepeating(&ItemsProcessingScript::RetryStoragePlace, kStorageRetrySeconds,
                        kStorageRetrySeconds);
    }
    isItemReadyToNextProcess = true;
    TellChef();
    if (helper_) helper_->FreeHelper(name);
}

// Hands the product to the first unlocked, free place that accepts its id. The station is not
// emptied here: on true the caller must call OnItemDeliver, or the product would exist twice.
bool ItemsProcessingScript::CheckStoragePlace() {
    if (CurrntItemID.empty()) return false;  // an adder's batch without an id is no product
    for (StorageLocationsScript* spot : storagePlaces) {
        if (!spot || !spot->isunlocked || !spot->isfree || !spot->DealsWith(CurrntItemID)) continue;
        spot->OnItemRecive(CurrntItemID);
        return true;
    }
    return false;
}

void ItemsProcessingScript::RetryStoragePlace() {
    if (CheckStoragePlace()) OnItemDeliver();
}

// ---------------------------------------------------------------- burning

void ItemsProcessingScript::StartBurnPhase() {
    Show(WhiteSmoke, false);
    Show(DarkSmoke, true);
    SetTimerspecsAndStartTimer(static_cast<float>(burnTime), BurningTimerBg, BurningTimerFillBar);
    burnRoutine_ = StartRoutine(itemBurn(currentProcessingItem));
}

engine::Routine ItemsProcessingScript::itemBurn(int processingItem) {
    BurnHop();
    InvokeRepeating(&ItemsProcessingScript::BurnHop, kBurnHopPeriod, kBurnHopPeriod);
    SetItemImage(itemImage2, CurrntItemID + kBurnedSuffix);
    co_await engine::Wait(static_cast<float>(burnTime));
    PlaySound(burnCompleteSound);
    if (LevelEvents* level = events()) level->ItemBurnt();
    context->store->Change([](GameData& data) { AddSaturating(data.playerData.stats.burnItems, 1); });
    // The batch number was copied when the burn began, so a burn started for batch 3 cannot mark
    // batch 4 as burnt. The storage retry must end too, or it could still put the burnt item into
    // storage.
    if (isHasItem && currentProcessingItem == processingItem) {
        CurrntItemID += kBurnedSuffix;
        SetItemImage(itemImage, CurrntItemID);
        CancelInvoke(&ItemsProcessingScript::RetryStoragePlace);
        CancelInvoke(&ItemsProcessingScript::BurnHop);
    }
}

void ItemsProcessingScript::BurnHop() {
    for (engine::Image* image : {itemImage, itemImage2}) {
        if (!image) continue;
        engine::Node* n = image->node();
        // Starting again in mid-hop would take a raised position as rest, and the picture would
        // creep upwards. Up and down take 0.2 s of the 1 s period.
        if (engine::Tween::ActiveCount(n) > 0) continue;  // still coming down from the last hop
        const engine::Vec3 rest = n->localPosition;
        engine::TweenSequence(n)
            .Then([n, rest] {
                return engine::Tween::MoveLocal(n, rest + engine::Vec3{0, kBurnHopHeight, 0},
                                                kBurnHopSeconds);
            })
            .Then([n, rest] { return engine::Tween::MoveLocal(n, rest, kBurnHopSeconds); })
            .Play();
    }
}

// ---------------------------------------------------------------- giving items out

void ItemsProcessingScript::OnItemDeliver() {
    if (ProcessingTime > 0) {
        isHasItem = false;
        CurrntItemID.clear();
        isfree = true;
    }
    audioSource_->Stop();
    TellChef();
    if (isBurnAble) {
        Show(WhiteSmoke, false);
        Show(DarkSmoke, false);
    }
    if (timerFillBar) Show(timerFillBar->node()->parent(), false);
    StopRoutine(processRoutine_);
    StopRoutine(burnRoutine_);
    // Without an argument this ends the bar tick, the storage retry and the burn hop together, so
    // nothing left over acts on the next item.
    CancelInvoke();
    // A dispenser keeps its item for the whole level, so its picture stays.
    if (ProcessingTime > 0) {
        SetItemImage(itemImage, CurrntItemID);
        SetItemImage(itemImage2, CurrntItemID);
    }
    // The tutorial hears the same step name twice per cooked item: from WaitForProcess when it is
    // done, and from here when it is taken.
    if (TutorialRuns(*context)) TellTutorial(events(), name);
}

// ---------------------------------------------------------------- looks and sounds

const ItemPictureTable& ItemsProcessingScript::PictureTable() const {
    if (IsUseWaiterImages && waiter) return waiter->ItemPictures();
    return items;
}

void ItemsProcessingScript::SetItemImage(engine::Image* image, const std::string& id) {
    SetItemPicture(image, id, PictureTable());
}

void ItemsProcessingScript::PlaySound(const engine::AudioClipPtr& clip) {
    PlayKitchenSound(audioSource_, clip);
}

void ItemsProcessingScript::TellChef() {
    if (chef_) chef_->SetAnimation();
}

}  // namespace game
