/*
 * Builds the life seen through the level's windows: cars at the right and people passing at the
 * left. Everything that moves is made once, up front and switched off, and the handler components
 * are given the points and figures to work with. Cars are found under their road node, while
 * passers-by are listed in their handler and point back to it.
 */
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

// There are more passers-by than looks, so the looks repeat: passer 6 is a "man" again, like
// passer 0.
constexpr int kPassersBy = 16;
constexpr const char* kLooks[] = {"man", "woman", "boy", "girl", "older-person", "person"};
constexpr engine::Vec2 kFigure{56, 104};
// The window band of the left wall, clear of the counter.
constexpr float kStreetY = 345;
struct Spot {
    const char* order;
    float x;
};
constexpr Spot kSpots[] = {{"10", -880}, {"12", -820}, {"14", -760}};

// Cars crossing the right window one after another, each once.
constexpr const char* kCars[] = {"automobile", "taxi", "sport-utility-vehicle", "delivery-truck", "bus"};
// The road ends at 960, the canvas's right edge, so a car 72 wide is half outside when it arrives.
constexpr float kRoadY = 285, kRoadFrom = 700, kRoadTo = 960;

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
    // The start and end points lie 80 beyond the canvas's left edge at -960, so a figure 56 wide
    // is fully out of sight there. The way out runs 8 higher than the way in.
    handler->startPoint = kit::Child(street, "start", {-1040, kStreetY});
    handler->inPoint = kit::Child(street, "in", {-930, kStreetY});
    handler->outPoint = kit::Child(street, "out", {-930, kStreetY + 8});
    handler->endPoint = kit::Child(street, "end", {-1040, kStreetY + 8});
    for (const Spot& s : kSpots)
        handler->randomPointsAvalable.push_back(kit::Child(street, s.order, {s.x, kStreetY}));
    for (int i = 0; i < kPassersBy; ++i) {
        Node* n = kit::Child(street, "passer" + std::to_string(i), {-1040, kStreetY}, kFigure);
        auto* c = n->AddComponent<RandomCustmerScript>();
        c->handler = handler;
        // The picture is a child of the passer's node, so moving or turning the figure leaves the
        // passer's own position alone.
        engine::Image* figure = kit::Picture(n, "figure", Art::Icon(kLooks[i % std::size(kLooks)], kFigure));
        c->sG = figure->node()->AddComponent<engine::Skeleton>();
        c->figure = figure->node();
        n->SetActive(false);
        handler->r_Customers.push_back(c);
    }
}

}  // namespace game
