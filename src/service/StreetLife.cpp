/*
 * Runs the street's decoration: passers-by, cars, timed showing and hiding, pulses, a follower and
 * a dragged backdrop. Activating a passer-by's node starts its visit; Update moves it toward
 * C_Pos, and Arrive reads the flags to choose the next leg: entry, spot, exit, end. The handler
 * activates the figures and lends out what they share, the free spots and the exit. A figure that
 * is refused either one stays where it is and asks again, and it gives its spot back once the exit
 * is granted.
 */
#include "service/StreetLife.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/PanelAnimationHandler.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Skeleton.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "platform/Log.h"

namespace game {

namespace {

// The whole name has to be a number: "12" gives 12, while "12a", an empty name or a number too
// large for int gives a warning and 0.
int SpotOrder(const engine::Node* spot) {
    const std::string& name = spot->name();
    int order = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), order);
    if (ec != std::errc() || end != name.data() + name.size()) {
        platform::Log::Warning("RandomCustmersHandler: spot \"" + name + "\" has no number for a name");
        return 0;
    }
    return order;
}

// Street life draws from its own stream, seeded from the game's seed, so passers-by and cars never
// shift the random numbers that play (seats, orders, offers) draws: replays stay exact either way.
int StreetRange(int minInclusive, int maxExclusive) {
    static std::uint64_t seededFrom = 0, state = 0;
    // The shifts below can never leave zero, so zero serves as the mark for a stream not yet
    // seeded. A changed game seed restarts the stream.
    if (state == 0 || seededFrom != engine::Random::seed()) {
        seededFrom = engine::Random::seed();
        state = seededFrom * 0x9E3779B97F4A7C15ull + 0x5851F42D4C957F2Dull;
    }
    // An empty range returns here without advancing the stream, which also keeps the modulo below
    // from dividing by zero.
    if (maxExclusive <= minInclusive) return minInclusive;
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    // The upper bound is left out: for (5, 9) the remainder is 0 to 3, so the result is 5 to 8.
    return minInclusive + static_cast<int>(state % static_cast<std::uint64_t>(maxExclusive - minInclusive));
}

// Whole units are enough: 3.2 and 3.9 match, but 2.9 and 3.0 do not.
bool SameTruncated(engine::Vec3 a, engine::Vec3 b) {
    return std::trunc(a.x) == std::trunc(b.x) && std::trunc(a.y) == std::trunc(b.y);
}

}  // namespace

// ---------------------------------------------------------------- passers-by, handler

void RandomCustmersHandler::Start() {
    for (RandomCustmerScript* c : r_Customers)
        if (c) c->handler = this;
    // The first figure comes from the first 15 entries, or from all when there are fewer. A null
    // entry drawn here simply shows nobody.
    const int first = std::min<int>(kFirstChoice, static_cast<int>(r_Customers.size()));
    if (first > 0) {
        if (RandomCustmerScript* c = r_Customers[StreetRange(0, first)]) c->node()->SetActive(true);
    }
    InvokeRepeating(&RandomCustmersHandler::ActiveRandomCustmer, kFirstComing, kComingPeriod);
}

// Half of the ticks show nobody, yet the turn passes on either way: three entries go 0, 1, 2, 0. A
// figure still on its visit is left alone.
void RandomCustmersHandler::ActiveRandomCustmer() {
    if (r_Customers.empty()) return;
    if (StreetRange(0, 2) == 1) {
        RandomCustmerScript* c = r_Customers[currentCustmerNo];
        if (c && !c->node()->activeSelf()) c->node()->SetActive(true);
    }
    currentCustmerNo = (currentCustmerNo + 1) % static_cast<int>(r_Customers.size());
}

// Taking the point out of the list is what reserves it, so the caller has to hand it back through
// LeaveRandomPoint. Null means that no spot is free.
engine::Node* RandomCustmersHandler::RequestForRandomPoint() {
    if (randomPointsAvalable.empty()) return nullptr;
    const int at = StreetRange(0, static_cast<int>(randomPointsAvalable.size()));
    engine::Node* point = randomPointsAvalable[at];
    randomPointsAvalable.erase(randomPointsAvalable.begin() + at);
    return point;
}

void RandomCustmersHandler::LeaveRandomPoint(engine::Node* point) {
    // A point listed twice could be lent to two figures at once.
    if (point && std::find(randomPointsAvalable.begin(), randomPointsAvalable.end(), point) ==
                     randomPointsAvalable.end())
        randomPointsAvalable.push_back(point);
}

// A granted request closes the exit for 3 seconds, which spaces out the figures that leave.
bool RandomCustmersHandler::RequestForOutPoint() {
    if (!isOutPointAvalable) return false;
    isOutPointAvalable = false;
    Invoke(&RandomCustmersHandler::FreeOutPoint, kOutPointSeconds);
    return true;
}

void RandomCustmersHandler::FreeOutPoint() { isOutPointAvalable = true; }

// ---------------------------------------------------------------- passers-by, each one

void RandomCustmerScript::OnEnable() {
    if (!handler) handler = RandomCustmersHandler::Instance();
    if (!handler || !handler->startPoint || !handler->inPoint) return;
    // This comes before WalkTo, which measures the leg from the current position.
    node()->SetPosition(handler->startPoint->position());
    spot_ = nullptr;
    // Still true from an earlier visit; left so, the entry would be taken for the exit.
    isIn = false;
    isMoveToInOutPoint = true;
    isMoveToRandomPoint = isMoveToEndPoint = false;
    Flip(true);
    SetCustmerAnimation(kWalk, true, 1);
    WalkTo(handler->inPoint);
}

// C_Pos is set before SetDistance, which measures to it. With a null target Update stands still.
void RandomCustmerScript::WalkTo(engine::Node* target) {
    C_Pos = target;
    SetDistance();
    isMove = true;
}

// Every leg takes the same time, whatever its length.
void RandomCustmerScript::SetDistance() {
    if (!C_Pos) return;
    const engine::Vec3 d = C_Pos->position() - node()->position();
    // A leg of 1600 units gives 200 units per second, so it takes 8 seconds.
    dis = std::sqrt(d.x * d.x + d.y * d.y) / kLegSeconds;
}

void RandomCustmerScript::Update() {
    if (!isMove || !C_Pos) return;
    const engine::Vec3 here = node()->position(), there = C_Pos->position();
    const engine::Vec3 d = there - here;
    const float left = std::sqrt(d.x * d.x + d.y * d.y);
    const float step = dis * engine::Time::deltaTime;
    // The last step lands on the target itself instead of passing it: with 3 units left and a step
    // of 4, the figure is put there. This also avoids dividing by a zero distance.
    node()->SetPosition(left <= step || left == 0 ? there : here + d * (step / left));
    if (SameTruncated(node()->position(), there)) Arrive();
}

void RandomCustmerScript::Arrive() {
    if (!handler) return;
    // isMoveToInOutPoint serves both the way in and the way out; isIn tells them apart.
    if (isMoveToInOutPoint && !isIn) {  // at the entry
        engine::Node* spot = handler->RequestForRandomPoint();
        if (!spot) return;  // waits here; asks again next frame
        spot_ = spot;
        isIn = true;
        isMoveToInOutPoint = false;
        isMoveToRandomPoint = true;
        // A spot named "3" gives its figure the order 7.
        node()->sortingOrder = SpotOrder(spot) + 4;
        WalkTo(spot);
        return;
    }
    if (isMoveToRandomPoint) {  // at its spot
        isMove = false;
        isMoveToRandomPoint = false;
        Flip(StreetRange(0, 2) == 1);
        SetCustmerAnimation(kIdle, true, 1);
        InvokeRepeating(&RandomCustmerScript::setatentionAnimation, kAttentionPeriod, kAttentionPeriod);
        // The first request comes after 4 to 7 whole seconds, then one every 3 seconds until the
        // handler grants the exit.
        InvokeRepeating(&RandomCustmerScript::RequestForOutPoint,
                        static_cast<float>(StreetRange(kLeaveFirstMin, kLeaveFirstMaxExclusive)),
                        kLeavePeriod);
        return;
    }
    if (isMoveToInOutPoint && isIn) {  // at the exit
        isMoveToInOutPoint = false;
        isMoveToEndPoint = true;
        node()->sortingOrder = 1;
        WalkTo(handler->endPoint);
        return;
    }
    if (isMoveToEndPoint) {
        isMove = false;
        isMoveToEndPoint = false;
        // An inactive node can be picked again by ActiveRandomCustmer.
        node()->SetActive(false);
    }
}

// The figure is back to idle after 2 seconds, before the next call at 3.
void RandomCustmerScript::setatentionAnimation() {
    SetCustmerAnimation(kAttention, false, 1);
    Invoke(&RandomCustmerScript::BackToIdle, 2);
}

void RandomCustmerScript::BackToIdle() { SetCustmerAnimation(kIdle, true, 1); }

void RandomCustmerScript::RequestForOutPoint() {
    if (!handler || !handler->RequestForOutPoint()) return;  // tried again at the next tick
    // Stops this repeating request and the attention timers; a pending BackToIdle would otherwise
    // replace the walk clip on the way out.
    CancelInvoke();
    // The spot is free from this moment, so a figure waiting at the entry can head for it while
    // this one walks off.
    handler->LeaveRandomPoint(spot_);
    spot_ = nullptr;
    Flip(false);
    SetCustmerAnimation(kWalk, true, 1);
    isMoveToInOutPoint = true;
    WalkTo(handler->outPoint);
}

// Turning about the vertical axis mirrors a flat figure.
void RandomCustmerScript::Flip(bool isFlip) {
    engine::Node* n = figure ? figure : node();
    // The absolute value makes a repeated call harmless: flipping a scale of -1 with true leaves
    // it at -1.
    const float x = std::fabs(n->localScale.x);
    n->localScale.x = isFlip ? -x : x;
}

void RandomCustmerScript::SetCustmerAnimation(const std::string& anim, bool loop, float speed) {
    if (sG) sG->PlayClip(anim, loop, speed);
}

// ---------------------------------------------------------------- cars

void CarsOnScript::Start() {
    cars.clear();
    for (int k = 0; k < node()->childCount(); ++k) cars.push_back(node()->GetChild(k));
    for (int k = 1; k < static_cast<int>(cars.size()); ++k) {
        a = StreetRange(kMinGap, kMaxGapExclusive);
        // The delays add up because the routines all start counting now. With b at 2 and gaps of
        // 5, 8 and 6, cars 1, 2 and 3 appear after 7, 15 and 21 seconds.
        b += a;
        StartRoutine(CarOn(static_cast<float>(b), k));
    }
}

engine::Routine CarsOnScript::CarOn(float wait, int index) {
    co_await engine::Wait(wait);
    // The index points into the list filled by Start, which has to keep its entries until the last
    // wait ends.
    cars[index]->SetActive(true);
}

void CarDrive::OnEnable() {
    // Put back to the start first, so a car shown again repeats the whole crossing.
    node()->localPosition = from;
    engine::Tween::MoveLocal(node(), to, seconds).SetEase(engine::Ease::Linear);
}

// ---------------------------------------------------------------- small behaviours

void DestroyScript::OnEnable() {
    // A timer left from an earlier showing would hide the object too soon.
    CancelInvoke(&DestroyScript::HideObject);
    Invoke(&DestroyScript::HideObject, kSeconds);
}

void DestroyScript::HideObject() { node()->SetActive(false); }

void childOnScript::Start() {
    child.clear();
    for (int k = 0; k < node()->childCount(); ++k) child.push_back(node()->GetChild(k));
}

void childOnScript::FixedUpdate() {
    // With a at 20, a child appears on ticks 0, 20, 40 and so on.
    if (x == 0 && i < child.size()) ShowNext();
    // The lower bound of 1 avoids a modulo by zero; a of 0 or less shows one child per tick.
    x = (x + 1) % std::max(1, a);
}

void childOnScript::ShowNext() {
    if (i < child.size()) child[i++]->SetActive(true);
}

// Shares its index with FixedUpdate, so when both run no child is skipped and the list is finished
// sooner.
void childOnScript::childon() {
    ShowNext();
    if (i < child.size()) Invoke(&childOnScript::childon, kChainSeconds);
}

void scaleScript::OnEnable() {
    start_ = node()->localScale;
    // The step is added, not multiplied: a scale of 1 grows to 1.1 and a scale of 2 to 2.1.
    end_ = start_ + engine::Vec3{kStep, kStep, kStep};
    Scale();
}

void scaleScript::Scale() {
    engine::Node* n = node();
    const engine::Vec3 back = start_;
    // The last step runs about a second later, so it tests this reference before starting the next
    // pulse.
    engine::Ref<scaleScript> self(this);
    engine::TweenSequence(n)
        .Then([n, out = end_] { return engine::Tween::Scale(n, out, kSeconds); })
        .Then([n, back] { return engine::Tween::Scale(n, back, kSeconds); })
        .Call([self] {
            if (self) self->Scale();
        })
        .Play();
}

void Smooth::LateUpdate() {
    if (!target) return;
    const float dt = engine::Time::deltaTime;
    float turn = target->rotation() - node()->rotation();
    // A difference of 350 degrees becomes -10.
    turn = std::remainder(turn, 360.0f);  // the shorter way round
    // The cap at 1 stops a long frame from turning past the target: damping 3 over 0.5 s would
    // give 1.5.
    node()->localRotation += turn * std::min(1.0f, rotationDamping * dt);
    const engine::Vec3 here = node()->position(), goal = target->position();
    const float y = here.y + (goal.y + height - here.y) * std::min(1.0f, heightDamping * dt);
    // Only the height is eased; x follows at once and the node keeps its own z.
    node()->SetPosition({goal.x - distance, y, here.z});
}

// ---------------------------------------------------------------- panning backdrop

void PositionScript::Update() {
    const bool pressed = engine::Input::pointerPressed();
    const float x = engine::Input::pointerPosition().x;
    if (pressed && !wasPressed_) {
        startX_ = x;
        isMoveing = false;
    }
    wasPressed_ = pressed;
    // isMoveing keeps its value after the release, so OnShopClick can still tell a drag from a
    // tap.
    if (!pressed) return;
    const float d = x - startX_;
    if (d >= -kDeadZone && d <= kDeadZone) {
        isMoveing = false;
        return;
    }
    isMoveing = true;
    for (Layer& layer : layers) {
        if (!layer.layerRect) continue;
        engine::Vec3 p = layer.layerRect->localPosition;
        // d is measured from where the press began, not from the last frame. Holding the pointer
        // 30 units away at speed 0.1 shifts the layer by 3 each frame until it meets a limit. The
        // minimum must not exceed the maximum.
        p.x = std::clamp(p.x + d * layer.layerDragSpeed, layer.layerMinDragX, layer.layerMaxDragX);
        layer.layerRect->localPosition = p;
    }
}

void PositionScript::OnShopClick(engine::Node* panel) {
    if (isMoveing) return;
    engine::PanelAnimationHandler::PanelOnOff(panel, true);
    if (onStoreOpen) onStoreOpen();
}

}  // namespace game
