/*
 * Makes pieces one at a time and counts those on display. Update starts automatic producers and
 * StartManual the tapped ones; both go through StartWorking, whose repeating Timer finishes a
 * piece, adds it to currentItems and has MoveToPoint show it. OnItemDeliver takes one off again,
 * which makes room for the next. With ReadyTime 0 no timer runs, and the single piece set in Start
 * is not used up. SendDirectToProceesing instead passes the item straight to a free station.
 */
#include "kitchen/MainFoodItem.h"

#include "context/LevelEvents.h"
#include "context/WaiterLink.h"
#include "data/GameManager.h"
#include "engine/Tween.h"
#include "kitchen/ItemsProcessingScript.h"
#include "kitchen/KitchenLinks.h"
#include "kitchen/SetCakePieces.h"
#include "kitchen/SetHelperAnimation.h"
#include "services/SoundManager.h"

namespace game {

namespace {

// Float ticks of 0.02 s never sum to a whole second exactly; this keeps a 7 s piece at 350 ticks.
constexpr float kDoneEpsilon = 1e-4f;

void Show(engine::Node* n, bool on) {
    if (n) n->SetActive(on);
}

engine::Node* BarFrame(engine::Image* bar) { return bar ? bar->node()->parent() : nullptr; }

}  // namespace

void MainFoodItem::Awake() {
    audioSource_ = OwnSoundPlayer(node());
    helper_ = GetComponent<SetHelperAnimation>();
    cake_ = GetComponent<SetCakePieces>();
}

void MainFoodItem::Start() {
    if (ReadyTime == 0) {
        isreadyToNextProcess = true;
        isAvalable = true;
        currentItems = 1;
    } else if (ReadyTime > 0 && !isStartManually) {
        isstart = true;
    }
    audioSource_->volume = SoundManager::EventChannelVolume();
    SetCookingTime();
}

void MainFoodItem::SetCookingTime() {
    if (context->run->isInstantCookBoostActive && ReadyTime > 0) ReadyTime = 1;
}

void MainFoodItem::Update() {
    if (!IsInProcess && currentItems < Maxitems && isstart && isAuto) StartWorking();
    // isStopHelperAnim makes this happen once per filling: StartWorking clears it when it calls
    // the helper, who is released when the display is full and not after each piece.
    if (currentItems >= Maxitems && !isStopHelperAnim) {
        isStopHelperAnim = true;
        if (helper_) helper_->FreeHelper(name);
    }
    if (currentItems == 0) isreadyToNextProcess = false;
}

void MainFoodItem::StartManual() {
    if (currentItems <= 0) StartWorking();
}

// Update starts work only once isstart is set. Start leaves it unset when isStartManually is true,
// so such an automatic producer waits for this call.
void MainFoodItem::StartManualforAuto() { isstart = true; }

void MainFoodItem::StartWorking() {
    // Before play begins nothing is started; an automatic producer tries again on the next Update.
    if (!GamePlayStarted(events())) return;
    if (isStopHelperAnim && helper_) {
        isStopHelperAnim = false;
        helper_->WantHelper(name);
    }
    SetSounds(workingSound, false);
    if (IsInProcess || ReadyTime <= 0) return;
    ShowWorking();
    IsInProcess = true;
    remainingTime = static_cast<float>(ReadyTime);
    Show(BarFrame(timeBar), true);
    if (timeBar) timeBar->fillAmount = 0;
    InvokeRepeating(&MainFoodItem::Timer, kTick, kTick);
}

void MainFoodItem::ShowWorking() {
    Show(MedinatedChicken, true);
    if (animator) {
        animator->SetEnabled(true);
        animator->Play("Madination");
    }
    if (animatorTap) animatorTap->Play("Tap");
    Show(Particals, true);
    if (pour) SetPour(1);
}

void MainFoodItem::Timer() {
    // The tick comes every 0.02 s in both cases; only the time taken off differs. A 7 s piece
    // needs 350 ticks, or 117 ticks of 0.06, about 2.3 s, in the early tutorial.
    const float step = context->run->isInTutorial && context->request.level < 3 ? kTutorialTick : kTick;
    remainingTime -= step;
    if (remainingTime > kDoneEpsilon) {
        const float left = remainingTime / static_cast<float>(ReadyTime);
        if (timeBar) timeBar->fillAmount = left;
        if (JuiceFiledImage) JuiceFiledImage->fillAmount = 1 - left;
        return;
    }
    IsInProcess = false;
    isreadyToNextProcess = true;
    currentItems += 1;
    HideWorking();
    MoveToPoint();
    Show(BarFrame(timeBar), false);
    CancelInvoke(&MainFoodItem::Timer);
}

void MainFoodItem::HideWorking() {
    if (animator) animator->SetEnabled(false);
    if (animatorTap) animatorTap->Play("Reverse");
    Show(Particals, false);
    Show(MedinatedChicken, false);
}

void MainFoodItem::MoveToPoint() {
    audioSource_->Stop();
    if (context->run->isInTutorial && !showtutorial) {
        showtutorial = true;
        TellTutorial(events(), name);
    }
    if (pour) SetPour(0);
    // The first hidden slot is filled here and OnItemDeliver hides the last shown one, so the
    // filled slots stay together at the front: with 2 of 3 shown, the second is taken first and is
    // the next to be refilled.
    for (engine::Node* slot : points) {
        if (!slot || slot->activeSelf()) continue;
        if (JuiceFiledImage) JuiceFiledImage->fillAmount = 0;
        slot->SetActive(true);
        break;
    }
    isAvalable = true;
}

void MainFoodItem::OnItemDeliver() {
    if (context->run->isInTutorial) TellTutorial(events(), name);
    if (ReadyTime <= 0) {
        if (cake_) cake_->OnCakeDeliver();
        return;
    }
    if (currentItems > 0) currentItems -= 1;
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        if (*it && (*it)->activeSelf()) {
            (*it)->SetActive(false);
            break;
        }
    }
    if (currentItems == 0) isreadyToNextProcess = false;
}

void MainFoodItem::SetPour(float scale) {
    if (pour) engine::Tween::Scale(pour, {scale, scale, scale}, kPourSeconds);
}

void MainFoodItem::SendDirectToProceesing() {
    if (!GamePlayStarted(events()) || !isDirectSend) return;
    Bounce();
    for (ItemsProcessingScript* station : itemProcessingUnit) {
        if (!station || !station->isfree || station->isHasItem) continue;
        int index = -1;
        // CheckIntrection supplies the index the station needs; the waiter is called only after
        // the station has been given the item.
        if (station->CheckIntrection(ItemId, index)) {
            station->OnItemRecive(index);
            if (waiter) waiter->OnItemClick();
        }
        return;
    }
}

void MainFoodItem::Bounce() {
    // A second tap during the bounce would read a raised position as rest, so it is ignored for
    // the 0.8 s that both moves take.
    if (!iscompleteanim) return;
    iscompleteanim = false;
    engine::Node* self = node();
    const engine::Vec3 rest = self->localPosition;
    engine::TweenSequence(self)
        .Then([self, rest] {
            return engine::Tween::MoveLocal(self, rest + engine::Vec3{0, kBounceHeight, 0}, kBounceSeconds);
        })
        .Then([self, rest] { return engine::Tween::MoveLocal(self, rest, kBounceSeconds); })
        .Call([this] { iscompleteanim = true; })
        .Play();
}

void MainFoodItem::SetSounds(const engine::AudioClipPtr& clip, bool /*loop: the clip never loops*/) {
    PlayKitchenSound(audioSource_, clip);
}

}  // namespace game
