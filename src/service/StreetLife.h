#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Singleton.h"

namespace engine {
class Node;
class Skeleton;
}  // namespace engine

namespace game {

class RandomCustmersHandler;

// One passer-by: walks in from the street, stands at a free spot for a while, walks out again.
class RandomCustmerScript : public engine::Component {
public:
    // --- scene values ---
    RandomCustmersHandler* handler = nullptr;
    engine::Skeleton* sG = nullptr;  // the figure, on a child
    engine::Node* figure = nullptr;  // turned to face a side

    // --- state ---
    engine::Node* C_Pos = nullptr;
    float dis = 0;  // units per second on this leg
    bool isMove = false, isMoveToRandomPoint = false, isMoveToInOutPoint = false, isMoveToEndPoint = false,
         isIn = false;

    void OnEnable() override;
    void Update() override;

    void RequestForOutPoint();
    void setatentionAnimation();
    void SetDistance();
    void Flip(bool isFlip);
    void SetCustmerAnimation(const std::string& anim, bool loop, float speed);

    engine::Node* spot() const { return spot_; }
    bool isStanding() const { return spot_ && !isMove; }

    static constexpr float kLegSeconds = 8;
    static constexpr float kAttentionPeriod = 3, kLeavePeriod = 3;
    static constexpr int kLeaveFirstMin = 4, kLeaveFirstMaxExclusive = 8;
    static constexpr const char* kWalk = "walk_01_01_01_01";
    static constexpr const char* kIdle = "idel_02";
    static constexpr const char* kAttention = "attention_06";

private:
    void Arrive();
    void WalkTo(engine::Node* target);
    void BackToIdle();
    engine::Node* spot_ = nullptr;
};

// Directs the passers-by of a scene: who comes in, the free spots, and the one exit.
class RandomCustmersHandler
    : public engine::SingletonComponent<RandomCustmersHandler, engine::SingletonLifetime::Scene> {
public:
    // --- scene values ---
    std::vector<RandomCustmerScript*> r_Customers;
    std::vector<engine::Node*> randomPointsAvalable;
    engine::Node *startPoint = nullptr, *inPoint = nullptr, *outPoint = nullptr, *endPoint = nullptr;

    void Start() override;

    void ActiveRandomCustmer();
    engine::Node* RequestForRandomPoint();
    void LeaveRandomPoint(engine::Node* point);
    bool RequestForOutPoint();
    void FreeOutPoint();

    bool isOutPointFree() const { return isOutPointAvalable; }

    static constexpr int kFirstChoice = 15;
    static constexpr float kFirstComing = 3, kComingPeriod = 5, kOutPointSeconds = 3;

private:
    bool isOutPointAvalable = true;
    int currentCustmerNo = 0;
};

// Cars appearing one after another, 5 to 8 s apart; child 0 is left alone.
class CarsOnScript : public engine::Component {
public:
    int a = 0;  // the last interval drawn
    int b = 0;  // scene value: the delay before the first car; then the accumulated delay
    std::vector<engine::Node*> cars;
    void Start() override;
    static constexpr int kMinGap = 5, kMaxGapExclusive = 9;

private:
    engine::Routine CarOn(float wait, int index);
};

// How a car crosses once shown: from `from` to `to` (local) in `seconds`.
class CarDrive : public engine::Component {
public:
    engine::Vec3 from, to;
    float seconds = 4;
    void OnEnable() override;
};

// Hides its object 4 s after it is shown.
class DestroyScript : public engine::Component {
public:
    void OnEnable() override;
    void HideObject();
    static constexpr float kSeconds = 4;
};

// Reveals the node's children one by one: one every `a` fixed ticks, or 0.2 s apart through childon().
class childOnScript : public engine::Component {
public:
    int a = 20;
    std::vector<engine::Node*> child;
    void Start() override;
    void FixedUpdate() override;
    void childon();
    static constexpr float kChainSeconds = 0.2f;

private:
    void ShowNext();
    std::size_t i = 0;
    int x = 0;
};

// A pulse: 0.1 larger in 0.5 s and back, for as long as the object is shown.
class scaleScript : public engine::Component {
public:
    void OnEnable() override;
    void Scale();
    static constexpr float kStep = 0.1f, kSeconds = 0.5f;

private:
    engine::Vec3 start_, end_;
};

// A 2D follow: the node moves toward its target's position each frame by the damping fraction.
// There is no camera rotation in a flat scene: the rotation damping turns the node's angle about the
// view axis toward the target's.
class Smooth : public engine::Component {
public:
    engine::Node* target = nullptr;
    float distance = 0;  // kept behind the target along x
    float height = 0;    // above the target
    float heightDamping = 2, rotationDamping = 3;
    void LateUpdate() override;
};

// A backdrop whose layers pan while the player drags, and its shop button that ignores drags.
class PositionScript : public engine::Component {
public:
    struct Layer {
        engine::Node* layerRect = nullptr;
        float layerDragSpeed = 1, layerMinDragX = 0, layerMaxDragX = 0;
    };
    std::vector<Layer> layers;
    std::function<void()> onStoreOpen;  // opens the upgrade shop on its first tab

    void Update() override;
    void OnShopClick(engine::Node* panel);
    bool isDragging() const { return isMoveing; }
    static constexpr float kDeadZone = 10;

private:
    float startX_ = 0;
    bool wasPressed_ = false;
    bool isMoveing = false;
};

}  // namespace game
