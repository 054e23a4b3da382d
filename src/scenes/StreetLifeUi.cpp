#include "scenes/StreetLifeUi.h"

#include <iterator>
#include <string>

#include "engine/Node.h"
#include "engine/Skeleton.h"
#include "scenes/SceneKit.h"
#include "service/StreetLife.h"

namespace game {

namespace {

using engine::Node;

constexpr int kPassersBy = 16;
constexpr const char* kLooks[] = {"man", "woman", "boy", "girl", "older-person", "person"};
constexpr engine::Vec2 kFigure{56, 104};
// The pavement in the window of the left wall, clear of the counter. The passers-by wait for a spot
// and step out beyond the window's left edge, so that those standing in it never stand in one another.
constexpr float kStreetY = 345;
constexpr float kStreetEdge = -1000, kStreetEnd = -1040;
struct Spot {
    const char* order;
    float x;
};
constexpr Spot kSpots[] = {{"10", -900}, {"12", -830}, {"14", -760}};

// Cars crossing the window one after another, each once, on the road behind the pavement.
constexpr const char* kCars[] = {"automobile", "taxi", "sport-utility-vehicle", "delivery-truck", "bus"};
constexpr float kRoadY = 310, kRoadFrom = -745, kRoadTo = -1010;

void Cars(Node* canvas) {
    Node* road = kit::Child(canvas, "cars");
    kit::Child(road, "car0");  // left alone by CarsOnScript
    int i = 1;
    for (const char* look : kCars) {
        Node* car = kit::Icon(road, "car" + std::to_string(i++), {kRoadFrom, kRoadY}, 72, look)->node();
        auto* drive = car->AddComponent<CarDrive>();
        drive->from = {kRoadFrom, kRoadY, 0};
        drive->to = {kRoadTo, kRoadY, 0};
        // The drive takes its length from DestroyScript, so the two times stay equal if that
        // constant changes.
        drive->seconds = DestroyScript::kSeconds;
        car->AddComponent<DestroyScript>();
        car->SetActive(false);
    }
    road->AddComponent<CarsOnScript>()->b = 2;  // the first car soon after the level opens
}

}  // namespace

void StreetLifeUi::Build(Node* canvas) {
    Cars(canvas);
    Node* street = kit::Child(canvas, "street");
    auto* handler = street->AddComponent<RandomCustmersHandler>();
    handler->startPoint = kit::Child(street, "start", {kStreetEnd, kStreetY});
    handler->inPoint = kit::Child(street, "in", {kStreetEdge, kStreetY});
    handler->outPoint = kit::Child(street, "out", {kStreetEdge, kStreetY + 8});
    handler->endPoint = kit::Child(street, "end", {kStreetEnd, kStreetY + 8});
    for (const Spot& s : kSpots)
        handler->randomPointsAvalable.push_back(kit::Child(street, s.order, {s.x, kStreetY}));
    for (int i = 0; i < kPassersBy; ++i) {
        Node* n = kit::Child(street, "passer" + std::to_string(i), {kStreetEnd, kStreetY}, kFigure);
        auto* c = n->AddComponent<RandomCustmerScript>();
        c->handler = handler;
        engine::Image* figure = kit::Picture(n, "figure", Art::Icon(kLooks[i % std::size(kLooks)], kFigure));
        c->sG = figure->node()->AddComponent<engine::Skeleton>();
        c->sG->SetSkin("passerby" + std::to_string(i));  // each in clothes of their own
        c->figure = figure->node();
        n->SetActive(false);
        handler->r_Customers.push_back(c);
    }
}

}  // namespace game
