#pragma once
// A small restaurant for the customer, spawner and tip tests: a level controller, a spawner with
// its seats and pool, one tip per seat, and a save in a temporary folder.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/HeadlessTest.h"

namespace engine {
class Node;
class Skeleton;
}  // namespace engine

namespace game {
class CustmerManager;
class CustmersScript;
class PointScript;
class TutorialScript;
class WaiterScript;
class EprisodeManager;
class TipScript;
}  // namespace game

namespace svc_test {

struct SceneLayout {
    int seats = 3;
    int pool = 6;
    // Distance from the entrance to every seat (layout units); 0 seats a customer on its first frame.
    float walk = 0;
    int coins = 6;  // coin pictures under each tip
    // A waiter standing on the seats' spot, whose pictures the bubbles use instead of the spawner's.
    bool waiter = false;
    // A tutorial in the scene; the level is marked as one that introduces an item.
    bool tutorial = false;
};

// Food items of the fixture restaurant: upgradeable cookable egg at level 2, plain bread,
// upgradeable cheese at level 1, plain coffee, cookable fries.
std::vector<game::FoodItems> FixtureFoodItems();
game::Custmer Visit(std::vector<game::Order> orders);

class CustmerScene : public testutil::HeadlessTest {
protected:
    static constexpr float kFrame = 0.01f;

    CustmerScene() : HeadlessTest({.tag = "service"}) {}
    void SetUp() override;

    // The level played: restaurant `restorent`, level `level`, with these customers.
    void SetLevel(int restorent, int level, std::vector<game::Custmer> custmers, int hurry = 0);
    void Build(SceneLayout layout = {});
    // Closes the instruction panel: the spawner and the level clock start.
    void Play();

    void Step(float seconds);
    // Steps frames until `done` holds; returns the seconds it took, or -1 after `limit` seconds.
    float StepUntil(const std::function<bool()>& done, float limit = 300);

    // The statistics as the save file holds them now.
    game::Stats SavedStats();
    // Delivers every open entry of a customer, as the waiter would, one after the other.
    void ServeAll(game::CustmersScript* c);
    // Steps until a visible customer has placed its order and returns it; null (and a failed check)
    // when none has within the step limit.
    game::CustmersScript* FirstPlaced();
    // The customer sitting on `seat`, if any.
    game::CustmersScript* SeatedOn(int seat) const;
    std::vector<game::CustmersScript*> Visible() const;
    const std::string& Clip(game::CustmersScript* c) const;

    game::GameData data;
    int restorent = 1, level = 1;

    game::EprisodeManager* ctrl = nullptr;
    game::CustmerManager* spawner = nullptr;
    std::vector<game::CustmersScript*> pool;
    std::vector<game::TipScript*> tips;
    std::vector<engine::Node*> seatPoints;
    std::vector<game::PointScript*> routePoints;
    game::WaiterScript* waiter = nullptr;
    game::TutorialScript* tutorial = nullptr;
    engine::Node* entrance = nullptr;
    engine::Node* coinCounter = nullptr;
    engine::Text* countText = nullptr;
    engine::Text* coinsText = nullptr;
};

// Sprites of the fixture.
extern const engine::Sprite kSmallTip;
extern const engine::Sprite kBigTip;

}  // namespace svc_test
