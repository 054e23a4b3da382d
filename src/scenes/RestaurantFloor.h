#pragma once
#include <vector>

#include "engine/Audio.h"
#include "engine/ui/Image.h"

namespace engine {
class Node;
}

namespace game {

struct KitchenPlan;
struct RestaurantLayout;
class WaiterScript;
class TipScript;
class CustmersScript;
class ItemsProcessingScript;
class StorageLocationsScript;

// The restaurant's floor built from its kitchen plan and floor plan: background, walking loop, kitchen,
// waiter, seats and the customer pool (node paths in RestaurantScene.h). What the level's wiring and
// loading need is handed back.
struct RestaurantFloor {
    WaiterScript* waiter = nullptr;
    engine::Node* tick = nullptr;  // the tap marker
    std::vector<engine::Node*> seats;
    std::vector<TipScript*> tips;
    std::vector<CustmersScript*> pool;
    std::vector<ItemsProcessingScript*> stations;
    std::vector<StorageLocationsScript*> storage;
    std::vector<engine::Sprite> extraSprites;  // pictures swapped in later, prepared while loading
    std::vector<engine::AudioClipPtr> clips;   // every sound the floor plays

    // Builds the floor under `canvas`.
    static RestaurantFloor Build(engine::Node* canvas, const KitchenPlan& plan,
                                 const RestaurantLayout& layout);
};

}  // namespace game
