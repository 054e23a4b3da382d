/*
 * Plays one visit of a pooled customer, from walking in to walking out. SetValues resets the
 * object, and Update moves it to its parent's origin, where OnReachedTarget starts the order and
 * patience timers. SetOrder fills orders and tip, two lists that share their indexes, and
 * OnOrderComplete removes a delivered dish from both. The visit turns happy when no dish is left,
 * angry when patience runs out, or is cut short by the end of the level. These endings lead to
 * OnCustmerDestroy, which pays, tells the manager and sends the customer back to the entrance,
 * where the object is switched off.
 */
#include "service/CustmersScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/DefaultContent.h"
#include "context/LevelEvents.h"
#include "data/Counters.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "platform/Log.h"
#include "service/CustmerManager.h"
#include "service/TipScript.h"
#include "service/WaiterScript.h"
#include "services/ComfortSettings.h"
#include "services/SoundManager.h"

namespace game {

namespace {

constexpr const char* kWalkClip = "walk_01_01_01_01";
constexpr const char* kIdleClip = "idel_02";
constexpr const char* kSadClip = "sad_03";
constexpr const char* kAngryClip = "angry_04";
constexpr const char* kHappyClip = "happy_jump_05";
constexpr const char* kAttentionClip = "attention_06";

constexpr float kOrderDelay = 1.0f;
constexpr float kPatienceTick = 1.0f;
constexpr float kAttentionPeriod = 7.0f;
// Must stay below kAttentionPeriod, so that the figure is back in its normal pose before the next
// attention clip.
constexpr float kAttentionReturn = 2.0f;
constexpr float kLeaveDelay = 1.0f;
constexpr float kTimeOverLeaveDelay = 0.1f;

// Bubble sizes for one, two and three dishes.
constexpr engine::Vec2 kBubbleSizes[] = {{275, 190}, {460, 190}, {460, 325}};

// A change of the statistics in the save; no record of the tree is kept across it.
template <class Change>
void ChangeStats(GameDataManager& store, Change change) {
    store.Change([&change](GameData& data) { change(data.playerData.stats); });
}

// The result points into the given vector, so it is valid only while that vector is unchanged; an
// empty vector gives null.
const engine::AudioClipPtr* RandomClip(const std::vector<engine::AudioClipPtr>& clips) {
    if (clips.empty()) return nullptr;
    return &clips[engine::Random::Range(0, static_cast<int>(clips.size()))];
}

void ReportToTutorial(const LevelContext& context, LevelEvents* level, const std::string& name) {
    if (context.run->isInTutorial && level) level->TutorialStep(name);
}

}  // namespace

// --- patience table and order keys ---

int CustmersScript::WaitingTimeFor(int restorent, int level) { return PatienceSeconds(restorent, level); }

namespace {

const FoodItems* FindFoodItem(std::string_view word, const std::vector<FoodItems>& foodItems) {
    for (const FoodItems& f : foodItems)
        if (f.itemName == word) return &f;
    return nullptr;
}

// The price of one food item at its level; a save whose table is too short pays nothing for it.
int SalePrice(const FoodItems& item) {
    // An upgradable item at level 3 reads salePrice[2], and other items read salePrice[0]. Level 0
    // gives index -1 and ends in the error below.
    const int at = item.isUpdateAble ? item.CurrentLevel - 1 : 0;
    if (at >= 0 && at < static_cast<int>(item.salePrice.size())) return item.salePrice[at];
    platform::Log::Error("CustmersScript: food item \"" + item.itemName + "\" has no sale price for level " +
                         std::to_string(item.CurrentLevel) + "; it adds nothing to the dish");
    return 0;
}

}  // namespace

// If a name splits into egg, bread and cheese, with egg cookable, bread upgradable at level 2 and
// cheese neither, the key is "eggcooked+breadL2+cheese". An item that is both gets the level
// first, as in "eggL2cooked". A word that matches no food item stays in the key unchanged and adds
// nothing to the price.
OrderKey CustmersScript::MakeOrderKey(const std::string& dishName, const std::vector<FoodItems>& foodItems) {
    OrderKey out;
    for (std::string_view word : SplitOrderName(dishName)) {
        std::string id(word);
        if (const FoodItems* item = FindFoodItem(word, foodItems)) {
            if (item->isUpdateAble) id += "L" + std::to_string(item->CurrentLevel);
            if (item->isCookable) id += "cooked";
            AddSaturating(out.price, SalePrice(*item));
        }
        if (!out.key.empty()) out.key += "+";
        out.key += id;
    }
    return out;
}

// --- lifecycle ---

void CustmersScript::Awake() { FindOwnParts(); }

// Runs in Awake and again at each visit; an audio source or skeleton already found is kept.
void CustmersScript::FindOwnParts() {
    myCanves = node();
    if (!myAudioSource) myAudioSource = GetComponentInChildren<engine::AudioSource>(true);
    if (!sG) sG = GetComponentInChildren<engine::Skeleton>(true);
}

// The object is reused, so whatever the last visit left behind must be reset here. A stale
// isOrderComplete, for instance, would make OnReachedTarget switch the customer off as soon as it
// got to its seat.
void CustmersScript::SetValues(const Custmer& custmer) {
    FindOwnParts();
    // Remembered for the whole visit: the tutorial may end before this customer leaves, and it
    // must still call the next ones.
    isTutorialCustmer = context->run->isInTutorial;
    isSad = false;
    isOrderPlaced = false;
    isOrderComplete = false;
    mood = Mood::Waiting;
    isCounted = false;
    isTimeOverHandled = false;
    orders.clear();
    tip.clear();
    SetOrderNames(custmer);

    SetWaitingTime();
    givenXP = givenTip = 0;
    currnetOrderNo = 0;

    SetCustmerAnimation(kWalkClip, true, 1);
    Face(false);
    isMoveStart = true;

    // Gives each seat its own sorting order: seat 0 gets 22, seat 3 gets 25.
    myCanves->sortingOrder = currentSeatNo + 22;

    SetVolume();
    SetSounds(newcustmer, false);
}

// Unknown dishes are skipped; if none remains, ShowOrder keeps the bubble hidden.
void CustmersScript::SetOrderNames(const Custmer& custmer) {
    orderID.clear();
    for (Order o : custmer.orders) {
        std::string_view name = OrderName(o);
        if (name.empty()) {
            platform::Log::Error("CustmersScript: unknown dish number " +
                                 std::to_string(static_cast<int>(o)) +
                                 " in the level's customer list; it is left out");
            continue;
        }
        orderID.emplace_back(name);
    }
}

void CustmersScript::SetVolume() {
    if (myAudioSource) myAudioSource->volume = SoundManager::EventChannelVolume();
}

void CustmersScript::Update() {
    if (isMoveStart) Walk();
    // The end of the level is polled here each frame; isTimeOverHandled lets the handler run once
    // per visit.
    if (context->run->isGameComplete && !isOrderComplete && !isTimeOverHandled) CustmerOnEprisodeTimeOver();
}

void CustmersScript::Walk() {
    engine::Node* self = node();
    // Serves both directions, since the target is the origin of the current parent: the seat's
    // spot on the way in, the entrance on the way out. Scaling by deltaTime makes 1300 units take
    // 2 s at any frame rate.
    self->localPosition =
        engine::Vec3::MoveTowards(self->localPosition, engine::Vec3{}, kWalkSpeed * engine::Time::deltaTime);
    // The exact comparison relies on MoveTowards ending on the target instead of passing it.
    if (self->localPosition == engine::Vec3{}) OnReachedTarget();
}

void CustmersScript::OnReachedTarget() {
    isMoveStart = false;
    SetCustmerAnimation(kIdleClip, true, 1);
    // A customer whose visit is over has arrived back at the entrance, so no timers may start.
    if (isOrderComplete) {
        node()->SetActive(false);
        return;
    }
    InvokeRepeating(&CustmersScript::setatentionAnimation, kAttentionPeriod, kAttentionPeriod);
    Invoke(&CustmersScript::SetOrder, kOrderDelay);
    SetSeatButton(true);
    // Integer division: with 45 s of patience a hurry customer starts at 22. The bar is still
    // measured against the full time, so it starts about half full.
    remainingTime = isHurryCustomer ? waitingTime / 2 : waitingTime;
    if (orderBoxItems.timeBar)
        orderBoxItems.timeBar->fillAmount = static_cast<float>(remainingTime) / waitingTime;
    ShowPatienceNumber();
    InvokeRepeating(&CustmersScript::CustmerTimer, kPatienceTick, kPatienceTick);
}

// --- order ---

void CustmersScript::SetOrder() {
    // Keys and prices are worked out once, when the order is placed. The pointer leads into the
    // save data and is not used after the loop.
    const std::vector<FoodItems>* foodItems = CurrentFoodItems();
    // Stands in for a missing restaurant: the keys are then the plain dish words and the prices 0.
    static const std::vector<FoodItems> none;
    for (currnetOrderNo = 0; currnetOrderNo < static_cast<int>(orderID.size()); ++currnetOrderNo) {
        OrderKey k = MakeOrderKey(orderID[currnetOrderNo], foodItems ? *foodItems : none);
        // Both lists grow together, because TakeDelivered finds a dish's price by its index in
        // orders.
        orders.push_back(std::move(k.key));
        tip.push_back(k.price);
    }
    SetSounds(orderpopup, false);
    ShowOrder();
}

const std::vector<FoodItems>* CustmersScript::CurrentFoodItems() const {
    const GameData& data = context->store->data;
    const int r = context->request.restaurant - 1;
    if (r >= 0 && r < static_cast<int>(data.restorent.size())) return &data.restorent[r].shop.foodItems;
    platform::Log::Error("CustmersScript: no restaurant " + std::to_string(context->request.restaurant) +
                         " in the save; dishes are priced at 0");
    return nullptr;
}

// The manager's own pictures win when isOwnImagesUse is set, otherwise the waiter's are used.
// Without either the result is null, and ShowOrderPictures logs each dish as having no picture.
const ItemPictureTable* CustmersScript::PictureTable() const {
    if (custmerManager && custmerManager->isOwnImagesUse) return &custmerManager->items;
    return waiter ? &waiter->items : nullptr;
}

// Called when the order is placed, after each delivery and on leaving, so it must cope with an
// order that is already empty or over.
void CustmersScript::ShowOrder() {
    engine::Node* bubble = orderBoxItems.OrderPanel;
    if (orders.empty() || isOrderComplete) {
        if (bubble) bubble->SetActive(false);
        return;
    }
    const std::size_t count = orders.size();
    // Two dishes use kBubbleSizes[1], 460 by 190. With more than three the bubble keeps its size.
    if (bubble && count >= 1 && count <= 3) bubble->size = kBubbleSizes[count - 1];
    // All slots are cleared first: after a delivery the remaining dishes move up, and the last
    // slot would otherwise keep its old picture.
    for (engine::Image* slot : orderBoxItems.OrderImage)
        if (slot) slot->node()->SetActive(false);
    ShowOrderPictures();
    if (bubble) bubble->SetActive(true);
    isOrderPlaced = true;  // before the report: the tutorial asks who waits
    ReportToTutorial(*context, events(), "custmer");
}

void CustmersScript::ShowOrderPictures() {
    const ItemPictureTable* table = PictureTable();
    const auto& slots = orderBoxItems.OrderImage;
    if (orders.size() > slots.size())
        platform::Log::Warning("CustmersScript: " + std::to_string(orders.size()) + " dishes but " +
                               std::to_string(slots.size()) + " bubble slots; the rest are not shown");
    for (std::size_t i = 0; i < orders.size() && i < slots.size(); ++i) {
        engine::Image* slot = slots[i];
        if (!slot) continue;
        // Without a table the iterator is only a placeholder; the test below checks the table
        // first and never compares it.
        auto found = table ? table->find(orders[i]) : ItemPictureTable::const_iterator{};
        if (!table || found == table->end()) {
            platform::Log::Error("CustmersScript: no picture for order \"" + orders[i] + "\"");
            continue;
        }
        slot->sprite = found->second;
        slot->SetNativeSize();
        slot->node()->SetActive(true);
    }
}

// --- patience ---

void CustmersScript::SetWaitingTime() {
    waitingTime = ComfortSettings::Current().Patience(
        WaitingTimeFor(context->request.restaurant, context->request.level));
}

void CustmersScript::Addtime() { remainingTime = waitingTime; }

void CustmersScript::CustmerTimer() {
    // A tutorial customer's time does not run down, so it does not get angry by waiting.
    if (!isTutorialCustmer) --remainingTime;
    if (remainingTime >= 1) ShowPatience();
    // While the boost is active the count may pass below zero without effect. If the boost ends,
    // the next tick makes the customer angry.
    if (remainingTime <= 0 && !context->run->isNoAngeryBoostActive) CustmerAngry();
}

void CustmersScript::ShowPatienceNumber() {
    if (engine::Text* number = orderBoxItems.patienceText) {
        number->node()->SetActive(ComfortSettings::Current().cues);
        number->text = std::to_string(std::max(remainingTime, 0));
    }
}

void CustmersScript::ShowPatience() {
    if (orderBoxItems.timeBar)
        orderBoxItems.timeBar->fillAmount = static_cast<float>(remainingTime) / waitingTime;
    ShowPatienceNumber();
    // With 44 s of patience the limit is 8.8, so 8 s left already counts as low; integer division
    // would give 8 and miss it. The isSad flag keeps the clip from restarting at each tick, and a
    // refill brings the idle clip back.
    const bool low = static_cast<float>(remainingTime) < static_cast<float>(waitingTime) / 5.0f;
    if (low && !isSad) {
        SetCustmerAnimation(kSadClip, true, 1);
        isSad = true;
    } else if (!low && isSad) {
        SetCustmerAnimation(kIdleClip, true, 1);
        isSad = false;
    }
}

// --- deliveries and moods ---

void CustmersScript::OnOrderComplete(const std::string& orderId, const engine::Sprite& /*order*/) {
    // Only a customer that shows its order and still waits can be served: a second serve of an
    // angry or happy customer would pay it and send it off twice.
    if (!isOrderPlaced || isOrderComplete || mood != Mood::Waiting) {
        platform::Log::Warning("CustmersScript: \"" + orderId +
                               "\" delivered to a customer that does not wait for it");
        return;
    }
    TakeDelivered(orderId);
    ReportToTutorial(*context, events(), "custmer");
    ChangeStats(*context->store, [](Stats& s) { AddSaturating(s.orderDlivers, 1); });
    // Redraws the dishes still open, or hides the bubble if this was the last one.
    ShowOrder();
    if (!orders.empty()) {
        // Each dish delivered before the last gives the customer its full patience back, even to
        // one in a hurry.
        remainingTime = waitingTime;
        return;
    }
    CancelInvoke(&CustmersScript::CustmerTimer);
    // A quarter of the seconds left, rounded down: 22 s earn 5. It must be read before the next
    // line refills the time.
    givenXP += remainingTime / 4;
    remainingTime = waitingTime;
    AllOrderComplete();
}

// Removes only the first match, so a dish ordered twice needs two deliveries. An id that matches
// no open dish changes nothing.
void CustmersScript::TakeDelivered(const std::string& orderId) {
    for (std::size_t i = 0; i < orders.size(); ++i) {
        if (orders[i] != orderId) continue;
        givenTip += tip[i];
        orders.erase(orders.begin() + static_cast<std::ptrdiff_t>(i));
        tip.erase(tip.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void CustmersScript::CustmerAngry() {
    SetSeatButton(false);
    // The dish keys are overwritten so that no delivery can match them any more.
    for (std::string& o : orders) o = kCanceled;
    CancelInvoke(&CustmersScript::CustmerTimer);
    if (orderBoxItems.OrderPanel) orderBoxItems.OrderPanel->SetActive(false);
    SetCustmerAnimation(kAngryClip, true, 1);
    if (const auto* clip = RandomClip(sad)) SetSounds(*clip, false);
    mood = Mood::Angry;
    // Once the level is over, CustmerOnEprisodeTimeOver does the counting and the leaving.
    if (context->run->isGameComplete) return;

    if (custmerManager) ++custmerManager->custmersAngry;
    ReportAngryToController();
    ChangeStats(*context->store, [](Stats& s) { AddSaturating(s.angryCustmers, 1); });
    // Keeps the end-of-level rule from counting this customer again during the second before it
    // leaves.
    isCounted = true;
    Invoke(&CustmersScript::OnCustmerDestroy, kLeaveDelay);
}

void CustmersScript::ReportAngryToController() {
    if (LevelEvents* level = events()) level->CustomerLeftAngry();
}

void CustmersScript::AllOrderComplete() {
    CancelInvoke(&CustmersScript::CustmerTimer);
    mood = Mood::Happy;
    CustmerHappy();
}

void CustmersScript::CustmerHappy() {
    SetSeatButton(false);
    // As in CustmerAngry, a finished level leaves the counting to CustmerOnEprisodeTimeOver.
    if (context->run->isGameComplete) return;

    if (const auto* clip = RandomClip(happy)) SetSounds(*clip, false);
    if (custmerManager) ++custmerManager->custmersServed;
    SetCustmerAnimation(kHappyClip, false, 1);
    ChangeStats(*context->store, [](Stats& s) {
        AddSaturating(s.HappyCustmers, 1);
        AddSaturating(s.custmersServed, 1);
    });
    isCounted = true;
    Invoke(&CustmersScript::OnCustmerDestroy, kLeaveDelay);
}

void CustmersScript::setatentionAnimation() {
    SetCustmerAnimation(kAttentionClip, false, 1);
    StartRoutine(ReturnFromAttention());
}

engine::Routine CustmersScript::ReturnFromAttention() {
    co_await engine::Wait(kAttentionReturn);
    // The mood is read after the wait, so a customer that turned sad in the meantime returns to
    // the sad clip.
    SetCustmerAnimation(isSad ? kSadClip : kIdleClip, true, 1);
}

// A customer who already left happy or angry in its last second is not counted a second time.
void CustmersScript::CustmerOnEprisodeTimeOver() {
    isTimeOverHandled = true;
    SetSeatButton(false);
    if (!isCounted) {
        if (custmerManager) ++custmerManager->custmersAngry;
        ReportAngryToController();
        ChangeStats(*context->store, [](Stats& s) { AddSaturating(s.angryCustmers, 1); });
        isCounted = true;
    }
    Invoke(&CustmersScript::OnCustmerDestroy, kTimeOverLeaveDelay);
}

// --- leaving ---

void CustmersScript::OnCustmerDestroy() {
    // Set first because ShowOrder then hides the bubble, Update skips the end-of-level rule, and
    // OnReachedTarget knows the next arrival is the exit.
    isOrderComplete = true;
    ShowOrder();
    SetSeatButton(false);
    // Doubles the summed prices of the delivered dishes, 12 becoming 24. An angry customer still
    // pays for what it received before.
    if (context->run->is2XCoinsBoostActive) givenTip *= 2;
    // Must come before WalkOut: the tip, like the seat's button above, is looked up through the
    // parents, and WalkOut moves the customer away from the seat.
    LeaveTip();
    if (custmerManager) custmerManager->onCustmerDestroy(custmerID);
    WalkOut();
    const int xp = givenXP;
    ChangeStats(*context->store, [xp](Stats& s) { AddSaturating(s.xP, xp); });
    if (isTutorialCustmer) CallNextTutorialCustmers();
}

void CustmersScript::LeaveTip() {
    if (TipScript* t = GetComponentInParent<TipScript>()) {
        t->SetTipImage(givenTip, currentSeatNo);
        return;
    }
    platform::Log::Error("CustmersScript: seat " + std::to_string(currentSeatNo) +
                         " has no tip; its payment is lost and the seat stays taken");
}

void CustmersScript::WalkOut() {
    // Without an entrance the customer stays under its seat, already at the local origin, so the
    // next Walk step switches it off at once.
    if (StartPosition)
        node()->SetParent(StartPosition, true);
    else
        platform::Log::Error(
            "CustmersScript: no entrance to walk back to; the customer vanishes from its seat");
    Face(true);
    isMoveStart = true;
    // Drops whatever is still pending. If the level ended during the leave delay, two calls of
    // OnCustmerDestroy are queued, and the first to run cancels the other, so the customer pays
    // once. Stopping the routines keeps ReturnFromAttention from replacing the walk clip.
    CancelInvoke();
    StopAllRoutines();
    SetCustmerAnimation(kWalkClip, true, 1);
}

// While the tutorial lasts, each leaving customer calls one successor. If it has ended by then,
// the buttons are enabled and the two arrivals that CreatCustmers held back are queued.
void CustmersScript::CallNextTutorialCustmers() {
    if (!custmerManager) return;
    if (context->run->isInTutorial) {
        custmerManager->CreatNewCustmer();
        return;
    }
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>()) b->interactable = true;
    custmerManager->CreatCustmersAfterTutorial();
}

// --- helpers ---

void CustmersScript::SetSeatButton(bool on) {
    if (engine::Button* b = GetComponentInParent<engine::Button>()) b->interactable = on;
}

// Turning about the vertical axis mirrors the figure left to right.
void CustmersScript::Face(bool towardEntrance) {
    engine::Node* figure = sG ? sG->node() : node();
    // Taking the absolute value first makes repeated calls harmless: the figure does not flip back
    // when it is turned the same way twice.
    const float x = std::fabs(figure->localScale.x);
    figure->localScale.x = towardEntrance ? -x : x;
}

void CustmersScript::SetCustmerAnimation(const std::string& anim, bool loop, float speed) {
    if (sG) sG->PlayClip(anim, loop, speed);
}

// The clip name is taken by value because the routine still needs it after the wait, when the
// caller's string may be gone.
engine::Routine CustmersScript::SetCustmerAnimationWithWait(std::string anim, float time, bool loop,
                                                            float speed) {
    co_await engine::Wait(time);
    SetCustmerAnimation(anim, loop, speed);
}

// One voice per customer: a new clip replaces the one playing, the same clip is not restarted.
void CustmersScript::SetSounds(const engine::AudioClipPtr& clip, bool /*loop*/) {
    if (!clip || !myAudioSource) return;
    // Without this check, repeated requests would cut the clip off and start it again.
    if (myAudioSource->clip == clip && myAudioSource->isPlaying()) return;
    myAudioSource->clip = clip;
    myAudioSource->loop = false;
    myAudioSource->Play();
}

}  // namespace game
