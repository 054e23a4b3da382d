#pragma once
#include <array>
#include <string>
#include <vector>

#include "context/ItemPictures.h"
#include "context/ItemsSprites.h"
#include "context/LevelContext.h"
#include "context/WaiterLink.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Skeleton.h"
#include "engine/ui/Image.h"
#include "service/MyAudio.h"
#include "service/Route.h"

namespace game {

class PointScript;
class RefusalMark;

// The player's hands: serves the queue of tapped points along the four-cornered walking loop.
class WaiterScript : public engine::Component, public LevelPart, public WaiterLink {
public:
    // --- scene values ---
    float moveSpeed = 0;                      // world units per second
    std::array<engine::Node*, 4> cornners{};  // corners 0..3 around the loop
    bool isRightHandFree = true;
    bool isLeftHandFree = true;
    std::string rightHandItemId;
    std::string leftHandItemId;
    engine::Image* RightHandItemImage = nullptr;  // first child: the marker shown while holding "coffee"
    engine::Image* LeftHandItemImage = nullptr;
    engine::Node* tick = nullptr;  // the tap marker
    std::vector<ItemsSprites> foodItems;
    RefusalMark* refusalMark = nullptr;  // shown where an exchange did nothing; none in a bare scene
    ItemPictureTable items;              // built from foodItems in Awake; shared with customers and stations
    engine::Skeleton* sG = nullptr;      // its parent node turns to face the walking direction
    MyAudio myAudio;
    std::string animName;
    std::string lastAnim;
    float speed = 1;

    static constexpr int kMaxCornersPerRoute = 4;
    static constexpr float kTickSeconds = 0.4f;
    static constexpr int kCorner0RowOrder = 10;
    static constexpr int kCorner1RowOrder = 20;

    void Awake() override;
    void Start() override;
    void Update() override;

    void AddPointToList(PointScript* pS);
    // Drops the last tapped point the waiter has not set off for, and its tap marker; false when every
    // queued point is under way (or none is queued).
    bool TakeBackLast();
    void OnItemClick() override;
    const ItemPictureTable& ItemPictures() const override { return items; }
    void HideTick();

    void FindRoute();
    void FindRouteRecursive(int i, engine::Node* spot, bool isRight);
    void AddItemInRightLeftRouteLists();
    void ClearAllLists();
    void SetPosition(engine::Node* spot);
    void SetNextPosition(engine::Node* spot, bool isRight);

    void walk();
    void WaiterIntrection();
    void HandleCustmer();
    void HandelMainFoodItem();
    void FoodProcessing();
    void HandelStorage();
    void UseDustbin();
    void UseEmptySpace();

    void SetAnimation();
    void SetItemImage(engine::Image* image, const std::string& id);
    void SetSounds(const engine::AudioClipPtr& clip);

    // Read-outs for the tutorial, the runner and tests.
    int queuedPoints() const { return static_cast<int>(pointsToGo.size()); }
    bool onTheWay() const { return isOnTheWay; }
    bool walking() const { return iswalk; }
    const std::vector<Route>& chosenRoute() const { return MinimumRoute; }

private:
    PointScript* CurrentPoint() const;
    void TakeIntoHand(bool right, const std::string& id);
    void EmptyHand(bool right);
    bool StationHandPhase(bool right);
    void StationTakeOut(bool right);
    void ThrowFromHand(bool right);
    void ShowCoffeeMarkers();
    void UpdateDrawOrder();
    void FaceToward(engine::Vec3 target);

    engine::Node* myCanves = nullptr;  // the waiter's draw-order layer
    engine::Node* myRect = nullptr;
    std::vector<engine::Ref<PointScript>> pointsToGo;
    struct ExchangeState {
        std::string right, left;
        bool stationHolds = false;
        bool operator==(const ExchangeState&) const = default;
    };
    ExchangeState Exchange(PointScript* point) const;
    void ShowRefusal(PointScript* point);
    bool isOnTheWay = false;
    bool iswalk = false;
    std::vector<Route> routeLeft;
    std::vector<Route> routeRight;
    std::vector<Route> MinimumRoute;
    Route building_;  // the candidate the corner walk is extending
};

}  // namespace game
