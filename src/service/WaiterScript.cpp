/*
 * Walks the waiter to queued points and exchanges items there. AddPointToList fills pointsToGo;
 * Update takes the front entry, FindRoute picks the shortest way around the four corners, and walk
 * follows it frame by frame. At the end WaiterIntrection runs the handler for the point's type,
 * shows a refusal if nothing changed, and removes the entry. The entry stays at the front until
 * then, because the handlers find their point through CurrentPoint, and isOnTheWay keeps Update
 * from starting another trip meanwhile.
 */
#include "service/WaiterScript.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "context/Feedback.h"
#include "context/LevelEvents.h"
#include "context/LocationScript.h"
#include "context/PointScript.h"
#include "data/Counters.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Time.h"
#include "kitchen/EmptySpaceScript.h"
#include "kitchen/ItemsProcessingScript.h"
#include "kitchen/KitchenLinks.h"
#include "kitchen/MainFoodItem.h"
#include "kitchen/StorageLocationsScript.h"
#include "platform/Log.h"
#include "service/CustmersScript.h"
#include "services/SoundManager.h"

namespace game {

namespace {

// Loses against every real length and stays infinite when more legs are added.
constexpr float kNoRoute = std::numeric_limits<float>::infinity();

// Rows and columns are compared on whole units, truncated toward zero.
bool SameRow(engine::Vec3 a, engine::Vec3 b) { return std::trunc(a.y) == std::trunc(b.y); }
bool SameColumn(engine::Vec3 a, engine::Vec3 b) { return std::trunc(a.x) == std::trunc(b.x); }
bool SameSpot(engine::Vec3 a, engine::Vec3 b) { return SameRow(a, b) && SameColumn(a, b); }
// Depth is left out: only x and y count.
float Distance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Going left the next corner is k + 1, going right k - 1, around the loop.
int NextCorner(int k, bool isRight) { return isRight ? (k + 3) % 4 : (k + 1) % 4; }

const char* ClipFor(bool walking, bool rightHolds, bool leftHolds) {
    if (rightHolds && leftHolds) return walking ? "walk_two_hand_upp" : "stand_two_handdd";
    if (rightHolds) return walking ? "walk_one_hand_RR" : "stand_one_hand_RR";
    if (leftHolds) return walking ? "walk_one_hand_LL" : "stand_one_hand_LL";
    return walking ? "walk_011" : "idel_01";
}

}  // namespace

// ---------------------------------------------------------------- set-up

void WaiterScript::Awake() {
    items = BuildItemPictureTable(foodItems, "WaiterScript");
    myRect = node();
    myCanves = node();
}

void WaiterScript::Start() {
    myCanves->sortingOrder = kCorner0RowOrder;
    const float volume = SoundManager::EventChannelVolume();
    if (myAudio.audioSource) myAudio.audioSource->volume = volume;
    if (myAudio.audioSourceForItemClick) myAudio.audioSourceForItemClick->volume = volume;
    // The field itself is multiplied, so a speed of 200 stays at 600 from here on.
    if (context->run->isWaiterBoostActive) moveSpeed *= 3;
    if (moveSpeed <= 0)
        platform::Log::Error("WaiterScript: moveSpeed is not positive; the waiter cannot walk");
    SetAnimation();
}

// ---------------------------------------------------------------- queue

void WaiterScript::AddPointToList(PointScript* pS) {
    if (!GamePlayStarted(events()) || !pS) return;
    // One tick is shared by all points: it moves to the latest one queued.
    if (tick) {
        tick->SetParent(pS->node());
        tick->localPosition = {};
        tick->SetActive(true);
    }
    // Without the restart, the timer of the previous tap would hide the tick too early.
    CancelInvoke(&WaiterScript::HideTick);
    Invoke(&WaiterScript::HideTick, kTickSeconds);
    // A point may be queued more than once; each entry gets its own visit.
    pointsToGo.emplace_back(pS);
    OnItemClick();
    pS->PlayItemAnimation();
}

bool WaiterScript::TakeBackLast() {
    // The entry being walked to cannot be taken back. With one entry under way nothing is removed;
    // with three, the third goes.
    const std::size_t started = isOnTheWay ? 1 : 0;
    if (pointsToGo.size() <= started) return false;
    // Read before the entry is removed; it is null if the point has left the scene.
    PointScript* point = pointsToGo.back().get();
    pointsToGo.pop_back();
    // The tick may already sit on another point, and then it stays.
    if (tick && point && tick->parent() == point->node()) {
        CancelInvoke(&WaiterScript::HideTick);
        HideTick();
    }
    return true;
}

void WaiterScript::OnItemClick() {
    auto* click = myAudio.audioSourceForItemClick;
    if (click && !click->isPlaying()) click->Play();
}

void WaiterScript::HideTick() {
    if (tick) tick->SetActive(false);
}

void WaiterScript::Update() {
    if (!pointsToGo.empty() && !isOnTheWay) {
        isOnTheWay = true;
        FindRoute();
        if (MinimumRoute.empty()) {
            // Nowhere to stand (logged): the point leaves the queue without an exchange.
            pointsToGo.erase(pointsToGo.begin());
            isOnTheWay = false;
            return;
        }
        iswalk = true;
        SetAnimation();
    }
    if (iswalk) walk();
}

// Null stands both for an empty queue and for a point that has left the scene; in the second case
// the entry is still there and has to be erased by the caller.
PointScript* WaiterScript::CurrentPoint() const {
    return pointsToGo.empty() ? nullptr : pointsToGo.front().get();
}

// ---------------------------------------------------------------- route choice

void WaiterScript::FindRoute() {
    // Cleared before the early returns, so that Update finds MinimumRoute empty when no way was
    // found.
    ClearAllLists();
    PointScript* point = CurrentPoint();
    if (!point) return;  // gone from the scene
    for (engine::Node* spot : point->LocationPoints)
        if (spot) SetPosition(spot);
    // Both lists grow together in SetPosition, so testing one is enough.
    if (routeLeft.empty()) {
        platform::Log::Error("WaiterScript: point \"" + point->node()->name() + "\" has no standing spot");
        return;
    }
    AddItemInRightLeftRouteLists();
}

void WaiterScript::ClearAllLists() {
    routeLeft.clear();
    routeRight.clear();
    MinimumRoute.clear();
}

void WaiterScript::SetPosition(engine::Node* spot) {
    // building_ is scratch space that the next call overwrites, so each result is copied into its
    // list first. Equal indexes in the two lists mean the same spot.
    SetNextPosition(spot, false);
    routeLeft.push_back(building_);
    SetNextPosition(spot, true);
    routeRight.push_back(building_);
}

void WaiterScript::SetNextPosition(engine::Node* spot, bool isRight) {
    building_ = Route{{spot}, 0};
    auto* loc = spot->GetComponent<LocationScript>();
    int k0 = loc ? (isRight ? loc->rightCorner : loc->leftCorner) : -1;
    // The range is tested before the array is read; -1 stands for a spot without a LocationScript.
    // The route is still kept, with infinite length, so that the two lists stay in step.
    if (k0 < 0 || k0 > 3 || !cornners[k0]) {
        platform::Log::Error("WaiterScript: standing spot \"" + spot->Path() + "\" has no valid corner");
        building_.routedis = kNoRoute;
        return;
    }
    engine::Vec3 s = spot->position();
    engine::Vec3 w = node()->position();
    engine::Vec3 c = cornners[k0]->position();
    // Straight along the side both stand on: the top or bottom row, or the left or right column.
    const bool sameSide = SameRow(w, s) || (SameColumn(w, s) && SameColumn(c, s));
    // Take a row with the spot at x 100 and the waiter at 300. With the corner at 500, 400 >= 200
    // and the way is straight, 200 long. With the corner at 0, 100 < 200 and the route goes by the
    // corners.
    if (Distance(c, s) >= Distance(s, w) && sameSide) {
        building_.routedis = Distance(s, w);
        return;
    }
    // The leg from the spot to its first corner; the corner search adds the rest.
    building_.routedis = Distance(c, s);
    FindRouteRecursive(k0, spot, isRight);
}

// Follows the corners from k until the waiter lies on the side from C[k] to the next corner.
void WaiterScript::FindRouteRecursive(int i, engine::Node* spot, bool isRight) {
    engine::Vec3 w = node()->position();
    int k = i;
    // The corners repeat around the loop, so the limit ends the search when the waiter is on none
    // of the sides.
    for (int visited = 0; visited < kMaxCornersPerRoute; ++visited) {
        // From corner 0 the next is 3 going right and 1 going left.
        int n = NextCorner(k, isRight);
        if (!cornners[k] || !cornners[n]) break;
        engine::Vec3 ck = cornners[k]->position();
        engine::Vec3 cn = cornners[n]->position();
        // Only the coordinate that a side keeps constant is tested. For a side from (0, 0) to
        // (500, 0) that is y: a waiter at (200, 0) is on it, one at (500, 300) is not.
        bool rowSide = !SameRow(ck, cn) || SameRow(w, ck);
        bool columnSide = !SameColumn(ck, cn) || SameColumn(w, ck);
        // Added before the test, since this corner is passed even when the waiter is on the side
        // that starts here. The last corner added is the first one reached.
        building_.route.push_back(cornners[k]);
        if (rowSide && columnSide) {
            // With 100 from spot to corner, a full side of 500 and 200 from the last corner to the
            // waiter, the route is 800 long.
            building_.routedis += Distance(ck, w);
            return;
        }
        building_.routedis += Distance(ck, cn);
        k = n;
    }
    platform::Log::Error("WaiterScript: the waiter is on no side of the walking loop (going to \"" +
                         spot->Path() + "\")");
    // The other direction wins if it has a real length; the corners gathered so far stay in the
    // route.
    building_.routedis = kNoRoute;
}

void WaiterScript::AddItemInRightLeftRouteLists() {
    // Keeps the shorter direction for each spot. On equal lengths, and when both are infinite, the
    // right-hand route is taken.
    for (size_t i = 0; i < routeLeft.size(); ++i)
        MinimumRoute.push_back(routeLeft[i].routedis < routeRight[i].routedis ? routeLeft[i] : routeRight[i]);
    // On equal lengths the later spot wins.
    while (MinimumRoute.size() > 1) {
        // Lengths 300, 200 and 250 lose the first entry, then the last, leaving 200.
        if (MinimumRoute[0].routedis < MinimumRoute[1].routedis)
            MinimumRoute.erase(MinimumRoute.begin() + 1);
        else
            MinimumRoute.erase(MinimumRoute.begin());
    }
    Route& chosen = MinimumRoute.front();
    // An infinite route is left only when no spot had a usable one, since any finite length beats
    // it.
    if (std::isinf(chosen.routedis)) {
        // A scene error was logged; walking straight to the spot keeps the game going.
        chosen.route.resize(1);
        chosen.routedis = Distance(chosen.route.front()->position(), node()->position());
    }
}

// ---------------------------------------------------------------- walking

void WaiterScript::walk() {
    std::vector<engine::Node*>* route = MinimumRoute.empty() ? nullptr : &MinimumRoute.front().route;
    if (route && !route->empty()) {
        engine::Vec3 pos = node()->position();
        engine::Vec3 target = route->back()->position();
        // The waiter keeps its own depth, so no part of the step is spent on z.
        target.z = pos.z;
        node()->SetPosition(engine::Vec3::MoveTowards(pos, target, moveSpeed * engine::Time::deltaTime));
        FaceToward(target);
        UpdateDrawOrder();
        // Compared on whole units, the same measure the route search uses for rows and columns.
        // The waiter may turn a corner by less than a unit early.
        if (SameSpot(node()->position(), target)) route->pop_back();
        // At most one stop is finished per frame; what is left of the step is not carried over to
        // the next leg.
        if (!route->empty()) return;
    }
    // Cleared before SetAnimation, which picks a standing clip from it.
    iswalk = false;
    SetAnimation();
    WaiterIntrection();
}

void WaiterScript::FaceToward(engine::Vec3 target) {
    engine::Node* figure = sG ? sG->node()->parent() : nullptr;
    if (!figure) return;
    // On a way straight up or down x is equal and the last facing stays.
    float x = node()->position().x;
    // The figure is drawn facing left; a mirrored x scale turns it about the vertical axis.
    if (target.x < x)
        figure->localScale.x = std::fabs(figure->localScale.x);
    else if (target.x > x)
        figure->localScale.x = -std::fabs(figure->localScale.x);
}

// Only the rows of corners 0 and 1 set the order; between them the last value stays.
void WaiterScript::UpdateDrawOrder() {
    engine::Vec3 pos = node()->position();
    if (cornners[0] && SameRow(pos, cornners[0]->position()))
        myCanves->sortingOrder = kCorner0RowOrder;
    else if (cornners[1] && SameRow(pos, cornners[1]->position()))
        myCanves->sortingOrder = kCorner1RowOrder;
}

// ---------------------------------------------------------------- arrival

void WaiterScript::WaiterIntrection() {
    PointScript* point = CurrentPoint();
    if (point) {
        // Taken before the handler runs; the comparison below is the only sign of whether the
        // visit did anything. Coming to the dustbin with empty hands therefore counts as a refusal
        // too.
        const ExchangeState before = Exchange(point);
        switch (point->pointType) {
            case PointType::Custmer:
                HandleCustmer();
                break;
            case PointType::MainFoodItem:
                HandelMainFoodItem();
                break;
            case PointType::FoodProcesingStation:
                FoodProcessing();
                break;
            case PointType::Storage:
                HandelStorage();
                break;
            case PointType::Dustbin:
                UseDustbin();
                break;
            case PointType::EmptySpace:
                UseEmptySpace();
                break;
        }
        if (Exchange(point) == before) ShowRefusal(point);
    }
    ShowCoffeeMarkers();
    if (point) point->PlayItemAnimation();
    // The hands may have changed, and the clip depends on them.
    SetAnimation();
    // Removed last, because the handlers above read the front entry.
    if (!pointsToGo.empty()) pointsToGo.erase(pointsToGo.begin());
    isOnTheWay = false;
}

// What an exchange at the point can change: the hands, and what a station holds.
WaiterScript::ExchangeState WaiterScript::Exchange(PointScript* point) const {
    auto* station = point->GetComponent<ItemsProcessingScript>();
    return {rightHandItemId, leftHandItemId, station && station->isHasItem};
}

// Nothing changed hands: the mark goes over the customer who turned the dish down, or the point; at
// a station it says why.
void WaiterScript::ShowRefusal(PointScript* point) {
    if (!refusalMark) return;
    engine::Node* at = point->node();
    // If no customer is found at the point any more, the mark goes over the point itself.
    if (point->pointType == PointType::Custmer)
        if (auto* custmer = point->node()->GetComponentInChildren<CustmersScript>()) at = custmer->node();
    RefusalMark::Why why = RefusalMark::Why::Unsaid;
    if (auto* station = point->GetComponent<ItemsProcessingScript>();
        station && point->pointType == PointType::FoodProcesingStation) {
        // An empty station counts as not ready whatever its flag says, and so ends at NotTaken.
        const bool ready = station->isHasItem && station->isItemReadyToNextProcess;
        if (station->isHasItem && !ready)
            why = RefusalMark::Why::StillCooking;
        else if (ready && station->isSingleServed && !isRightHandFree && !isLeftHandFree)
            why = RefusalMark::Why::HandsFull;
        else
            why = RefusalMark::Why::NotTaken;
    }
    refusalMark->Show(at->position(), point, why);
}

void WaiterScript::ShowCoffeeMarkers() {
    auto mark = [](engine::Image* image, const std::string& id) {
        // The first child of a hand's picture is the marker; it is hidden again for any other item
        // and for an empty hand.
        if (image && image->node()->childCount() > 0) image->node()->GetChild(0)->SetActive(id == "coffee");
    };
    mark(RightHandItemImage, rightHandItemId);
    mark(LeftHandItemImage, leftHandItemId);
}

// ---------------------------------------------------------------- hands

void WaiterScript::TakeIntoHand(bool right, const std::string& id) {
    (right ? rightHandItemId : leftHandItemId) = id;
    (right ? isRightHandFree : isLeftHandFree) = false;
    // Id, flag and picture change together, as the clips and handlers rely on their agreement. The
    // former id is overwritten, so a caller that still needs it has to use or copy it first.
    SetItemImage(right ? RightHandItemImage : LeftHandItemImage, id);
}

void WaiterScript::EmptyHand(bool right) {
    (right ? rightHandItemId : leftHandItemId).clear();
    (right ? isRightHandFree : isLeftHandFree) = true;
    SetItemImage(right ? RightHandItemImage : LeftHandItemImage, "");
}

// ---------------------------------------------------------------- exchanges

void WaiterScript::HandleCustmer() {
    auto* custmer = CurrentPoint()->node()->GetComponentInChildren<CustmersScript>();
    if (!custmer) return;
    // The right hand goes first, and one visit can serve both.
    for (bool right : {true, false}) {
        if (right ? isRightHandFree : isLeftHandFree) continue;
        const std::string id = right ? rightHandItemId : leftHandItemId;
        // The count before and after the call shows whether the dish was accepted: 2 open orders
        // falling to 1 means yes, still 2 means no.
        const auto open = std::count(custmer->orders.begin(), custmer->orders.end(), id);
        if (open == 0) continue;
        auto picture = items.find(id);
        custmer->OnOrderComplete(id, picture != items.end() ? picture->second : engine::Sprite{});
        // A customer that is no longer waiting turns the dish down; it stays in the hand.
        if (std::count(custmer->orders.begin(), custmer->orders.end(), id) >= open) continue;
        EmptyHand(right);
        SetSounds(myAudio.itemDeleverSound);
    }
}

void WaiterScript::HandelMainFoodItem() {
    auto* producer = CurrentPoint()->GetComponent<MainFoodItem>();
    if (!producer || !producer->isreadyToNextProcess || !producer->isAvalable || producer->isDirectSend)
        return;
    if (isRightHandFree)
        TakeIntoHand(true, producer->ItemId);
    else if (isLeftHandFree)
        TakeIntoHand(false, producer->ItemId);
    else
        return;
    // Reached only with the item in a hand; with both hands full the producer keeps it.
    producer->OnItemDeliver();
    SetSounds(myAudio.itemPickSound);
}

void WaiterScript::FoodProcessing() {
    auto* station = CurrentPoint()->GetComponent<ItemsProcessingScript>();
    // A station that is not unlocked at this upgrade level takes part in nothing.
    if (!station || !station->isunlocked) return;
    // One hand at most gives something per visit: the left is tried only if the right is empty or
    // its item was not taken.
    bool handled = !isRightHandFree && StationHandPhase(true);
    if (!handled && !isLeftHandFree) StationHandPhase(false);
    // Both calls look at the station afresh, so the second takes an item only if one is still
    // ready after the first.
    StationTakeOut(true);
    StationTakeOut(false);
    // A station that is not single served starts again as soon as it is empty, without an item
    // from a hand; -1 goes in place of an index.
    if (!station->isSingleServed && !station->isHasItem) {
        station->OnItemRecive(-1);
        SetSounds(myAudio.itemDeleverForProccesingSound);
    }
}

// Offers the hand's item to the station: put in, swap, or gain the adder's product.
bool WaiterScript::StationHandPhase(bool right) {
    auto* station = CurrentPoint()->GetComponent<ItemsProcessingScript>();
    const std::string held = right ? rightHandItemId : leftHandItemId;
    int index = -1;
    // CheckIntrection also fills in the index, which OnItemRecive needs to know what was put in.
    if (!station->isHasItem && station->CheckIntrection(held, index)) {
        EmptyHand(right);
        station->OnItemRecive(index);
        SetSounds(myAudio.itemDeleverForProccesingSound);
        return true;
    }
    if (station->isHasItem && station->isItemReadyToNextProcess && station->CheckIntrection(held, index)) {
        if (station->isSingleServed) {
            // The finished item is read before OnItemDeliver, and the station gives it up before
            // it receives the new one. The held item passes on through its index alone.
            TakeIntoHand(right, station->CurrntItemID);
            station->OnItemDeliver();
            station->OnItemRecive(index);
        } else {
            // The product's id is the two ids joined: holding "a" at a station whose AddId is "b"
            // leaves "ab" in the same hand.
            TakeIntoHand(right, held + station->AddId);
            station->OnItemDeliver();
        }
        SetSounds(myAudio.itemPickSound);
        return true;
    }
    return false;
}

void WaiterScript::StationTakeOut(bool right) {
    auto* station = CurrentPoint()->GetComponent<ItemsProcessingScript>();
    if (!(right ? isRightHandFree : isLeftHandFree)) return;
    // What a station that is not single served holds can be gained only by offering it a fitting
    // item, in StationHandPhase.
    if (!station->isHasItem || !station->isItemReadyToNextProcess || !station->isSingleServed) return;
    TakeIntoHand(right, station->CurrntItemID);
    station->OnItemDeliver();
    SetSounds(myAudio.itemPickSound);
}

void WaiterScript::HandelStorage() {
    auto* spot = CurrentPoint()->GetComponent<StorageLocationsScript>();
    if (!spot || !spot->isunlocked || spot->isfree) return;
    if (isRightHandFree)
        TakeIntoHand(true, spot->currentItemID);
    else if (isLeftHandFree)
        TakeIntoHand(false, spot->currentItemID);
    else
        return;
    SetSounds(myAudio.itemPickSound);
    // Called after the hand has taken the id, and not at all when both hands are full.
    spot->OnItemDeliver();
}

void WaiterScript::UseDustbin() {
    // One item per visit, from the right hand first; holding two takes two visits.
    if (!isRightHandFree)
        ThrowFromHand(true);
    else if (!isLeftHandFree)
        ThrowFromHand(false);
}

void WaiterScript::ThrowFromHand(bool right) {
    // The controller may end the level and save: it is told before the count is changed.
    if (LevelEvents* level = events()) level->ItemThrownAway();
    SetSounds(myAudio.itemThrowInDustbinSound);
    EmptyHand(right);
    // A count already at its maximum stays there instead of wrapping around.
    context->store->Change([](GameData& data) { AddSaturating(data.playerData.stats.itemsInBin, 1); });
    if (context->run->isInTutorial) TellTutorial(events(), "dustbin");
}

void WaiterScript::UseEmptySpace() {
    auto* space = CurrentPoint()->GetComponent<EmptySpaceScript>();
    if (!space) return;
    // A missing picture is logged and replaced by an empty one; the item is still put down.
    auto pictureOf = [this](const std::string& id) {
        auto it = items.find(id);
        if (it != items.end()) return it->second;
        platform::Log::Warning("WaiterScript: no picture for item \"" + id + "\"");
        return engine::Sprite{};
    };
    if (!space->currentItemId.empty()) {
        // A copy, because in the swap below the space gives up this item and receives another
        // before the hand takes it.
        const std::string stored = space->currentItemId;
        if (isRightHandFree) {
            TakeIntoHand(true, stored);
            space->OnDeliverItem();
        } else if (isLeftHandFree) {
            TakeIntoHand(false, stored);
            space->OnDeliverItem();
        } else {
            // With both hands full, the right hand's item changes places with the stored one. The
            // space is emptied first, and the hand's id is passed on before TakeIntoHand
            // overwrites it.
            space->OnDeliverItem();
            space->OnReciveItem(rightHandItemId, pictureOf(rightHandItemId));
            TakeIntoHand(true, stored);
        }
        SetSounds(myAudio.itemPickSound);
        return;
    }
    bool right = !isRightHandFree;
    // Nothing lies here and nothing is held, so the visit does nothing.
    if (!right && isLeftHandFree) return;
    const std::string id = right ? rightHandItemId : leftHandItemId;
    space->OnReciveItem(id, pictureOf(id));
    EmptyHand(right);
    // The tutorial hears only of items put down here, not of those picked up or swapped.
    if (context->run->isInTutorial) TellTutorial(events(), "emptySpace");
    SetSounds(myAudio.itemDeleverForProccesingSound);
}

// ---------------------------------------------------------------- looks and sounds

void WaiterScript::SetAnimation() {
    animName = ClipFor(iswalk, !isRightHandFree, !isLeftHandFree);
    speed = iswalk ? 2.0f : 1.0f;
    // Playing the same clip again would restart it. The name is enough to compare, since walking
    // and standing clips differ and the speed follows from that.
    if (!sG || animName == lastAnim) return;
    sG->PlayClip(animName, true, speed);
    lastAnim = animName;
}

void WaiterScript::SetItemImage(engine::Image* image, const std::string& id) {
    SetItemPicture(image, id, items);
}

void WaiterScript::SetSounds(const engine::AudioClipPtr& clip) {
    // The exchange sounds share this player; the tap sound has its own.
    PlayKitchenSound(myAudio.audioSource, clip);
}

}  // namespace game
