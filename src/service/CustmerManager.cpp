/*
 * Feeds the level's customer list into the scene: each timed arrival takes the next list entry, a
 * random free seat and a random free pool object. Start has to run before any arrival, because it
 * loads the list and fills both free lists, which hold indexes into seats and Custmers.
 * CreateCustmer takes an index out of each list, and FreeSeat and FreeCustmer put them back after
 * a delay. The two return independently: the pool object's delay starts when the customer leaves,
 * the seat's when OnTipCollect is called. Each departure lowers the remaining count, and at zero
 * the level events are told.
 */
#include "service/CustmerManager.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "context/LevelEvents.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Random.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"
#include "service/CustmersScript.h"

namespace game {

namespace {

constexpr float kFirstArrival = 1.0f;
constexpr float kSecondArrival = 3.0f;
constexpr float kThirdArrival = 6.0f;
constexpr float kNextArrival = 3.5f;
constexpr float kCustmerReturnDelay = 5.0f;
// Shorter than kNextArrival, so when a seat's return and the next arrival start together, the seat
// is free 1.5 s before it is needed.
constexpr float kSeatReturnDelay = 2.0f;

std::vector<int> Sequence(std::size_t count) {
    std::vector<int> out(count);
    std::iota(out.begin(), out.end(), 0);
    return out;
}

// Takes a uniformly random entry out of a list whose order does not matter.
int TakeRandom(std::vector<int>& list) {
    // The list must not be empty; CreateCustmer checks both lists before it draws from either.
    const int at = engine::Random::Range(0, static_cast<int>(list.size()));
    const int value = list[at];
    list.erase(list.begin() + at);
    return value;
}

}  // namespace

void CustmerManager::Awake() {
    if (isOwnImagesUse) items = BuildItemPictureTable(foodItems, "CustmerManager");
}

void CustmerManager::Start() {
    LoadLevelCustmers();
    totalCustmers = static_cast<int>(JsonCustmers.size());
    remainingCustmers = totalCustmers;
    ShowRemainingCustmers();
    // The free lists hold indexes, not pointers: three seats give 0, 1, 2.
    AvalableSeatNo = Sequence(seats.size());
    AvalableCustmers = Sequence(Custmers.size());
    for (CustmersScript* c : Custmers) {
        if (!c) continue;
        c->custmerManager = this;
        c->node()->SetActive(false);
    }
    CheckPoolSize();
}

void CustmerManager::LoadLevelCustmers() {
    const LevelRequest& run = context->request;
    const GameData& data = context->store->data;
    // Restaurant and level count from 1, the vectors from 0: level 1 of restaurant 2 is
    // restorent[1].eprisode[0]. Out of range, the customer list stays empty, totalCustmers becomes
    // 0 and CreateCustmer turns arrivals away.
    const int r = run.restaurant - 1;
    const int l = run.level - 1;
    if (r < 0 || r >= static_cast<int>(data.restorent.size()) || l < 0 ||
        l >= static_cast<int>(data.restorent[r].eprisode.size())) {
        platform::Log::Error("CustmerManager: no level " + std::to_string(run.level) + " in restaurant " +
                             std::to_string(run.restaurant) + " of the save; no customers will come");
        JsonCustmers.clear();
        HurryCustomerCount = 0;
        return;
    }
    const Eprisode& level = data.restorent[r].eprisode[l];
    JsonCustmers = level.custmer;
    HurryCustomerCount = level.HurryCustomerCount;
}

// Seated customers plus those that left in the last 5 s all hold a pool object. A seat's cycle
// (tip collected, 3.5 s to the next arrival, then at least the 1 s order and the 1 s happy pause)
// is longer than 5 s, so two objects per seat are always enough.
void CustmerManager::CheckPoolSize() const {
    // Three seats need six objects. A smaller pool only brings a warning, and the level still
    // runs.
    const std::size_t needed = 2 * seats.size();
    if (Custmers.size() < needed)
        platform::Log::Warning("CustmerManager: " + std::to_string(Custmers.size()) +
                               " pooled customers for " + std::to_string(seats.size()) +
                               " seats; arrivals will be lost when fewer than " + std::to_string(needed) +
                               " are free");
}

void CustmerManager::ShowRemainingCustmers() {
    if (custmerCountText) custmerCountText->text = std::to_string(remainingCustmers);
}

// In the tutorial only the first arrival is queued; the following ones are requested by the
// tutorial customers as they leave.
void CustmerManager::CreatCustmers() {
    Invoke(&CustmerManager::CreateCustmer, kFirstArrival);
    if (context->run->isInTutorial) return;
    Invoke(&CustmerManager::CreateCustmer, kSecondArrival);
    Invoke(&CustmerManager::CreateCustmer, kThirdArrival);
}

void CustmerManager::CreatCustmersAfterTutorial() {
    Invoke(&CustmerManager::CreateCustmer, kSecondArrival);
    Invoke(&CustmerManager::CreateCustmer, kThirdArrival);
}

void CustmerManager::CreatNewCustmer() { Invoke(&CustmerManager::CreateCustmer, kNextArrival); }

// An arrival dropped for want of a seat or pool object does not advance currentCustmer, so the
// next arrival brings in the same list entry.
void CustmerManager::CreateCustmer() {
    if (context->run->isGameComplete || currentCustmer >= totalCustmers) return;
    if (AvalableSeatNo.empty()) {
        platform::Log::Info("CustmerManager: no free seat, arrival " + std::to_string(currentCustmer + 1) +
                            " dropped");
        return;
    }
    if (AvalableCustmers.empty()) {
        platform::Log::Warning("CustmerManager: no free pooled customer, arrival " +
                               std::to_string(currentCustmer + 1) + " dropped");
        return;
    }
    const int s = TakeRandom(AvalableSeatNo);
    const int a = TakeRandom(AvalableCustmers);
    SeatCustmer(a, s);
}

void CustmerManager::SeatCustmer(int a, int s) {
    CustmersScript* c = Custmers[a];
    engine::Node* seat = seats[s];
    if (!c || !seat) {
        platform::Log::Error("CustmerManager: pool entry " + std::to_string(a) + " or seat " +
                             std::to_string(s) + " is missing in the scene");
        return;
    }
    engine::Node* spot = seat->Find("CustmerPosition");
    if (!spot) {
        platform::Log::Error("CustmerManager: seat " + std::to_string(s) + " has no CustmerPosition");
        spot = seat;
    }
    c->custmerID = a;
    c->custmerManager = this;
    // The customer walks to the local origin of its parent, so this parent is its destination.
    c->node()->SetParent(spot, true);
    c->currentSeatNo = s;
    // Only the first customer of the list can be in a hurry, and only if the level's count is
    // above zero.
    c->isHurryCustomer = HurryCustomerCount > 0 && currentCustmer == 0;
    if (c->isHurryCustomer) --HurryCustomerCount;
    c->node()->SetActive(true);
    // The seat number must be set by now, because SetValues derives the sorting order from it.
    c->SetValues(JsonCustmers[currentCustmer]);
    ++currentCustmer;
}

void CustmerManager::onCustmerDestroy(int custmerId) {
    --remainingCustmers;
    ShowRemainingCustmers();
    // The delay runs on the manager because the leaving customer stops its own routines, and it
    // gives the customer time to walk out before its object is used again.
    StartRoutine(ReturnCustmerLater(custmerId));
    if (remainingCustmers > 0) return;
    if (LevelEvents* level = events()) level->EveryCustomerGone();
}

void CustmerManager::OnTipCollect(int seatNo) { StartRoutine(ReturnSeatLater(seatNo)); }

engine::Routine CustmerManager::ReturnCustmerLater(int custmerId) {
    co_await engine::Wait(kCustmerReturnDelay);
    FreeCustmer(custmerId);
}

engine::Routine CustmerManager::ReturnSeatLater(int seatNo) {
    co_await engine::Wait(kSeatReturnDelay);
    FreeSeat(seatNo);
}

// A number handed back twice would put two customers on one seat or in one object.
void CustmerManager::FreeCustmer(int custmerId) {
    if (std::find(AvalableCustmers.begin(), AvalableCustmers.end(), custmerId) != AvalableCustmers.end()) {
        platform::Log::Error("CustmerManager: pooled customer " + std::to_string(custmerId) + " freed twice");
        return;
    }
    AvalableCustmers.push_back(custmerId);
}

void CustmerManager::FreeSeat(int seatNo) {
    if (std::find(AvalableSeatNo.begin(), AvalableSeatNo.end(), seatNo) != AvalableSeatNo.end()) {
        platform::Log::Error("CustmerManager: seat " + std::to_string(seatNo) + " freed twice");
        return;
    }
    AvalableSeatNo.push_back(seatNo);
}

}  // namespace game
