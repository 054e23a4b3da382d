#pragma once
#include "context/LevelRequest.h"
#include "context/LevelUpdatedItem.h"
#include "engine/Component.h"

namespace engine {
class Node;
}

namespace game {

class GameDataManager;
class GameManager;
class LevelContext;
class LevelEvents;

// A component of a running level that is told the level's context by the builder, before it wakes.
class LevelPart {
public:
    virtual ~LevelPart() = default;
    LevelContext* context = nullptr;

    // What it reports to: the level's controller; null outside a built level.
    LevelEvents* events() const;
};

// What one running level shares with its parts, made by the restaurant's builder on the scene's root;
// it goes with the scene.
class LevelContext : public engine::Component {
public:
    // The level as asked for; the boosters working now are the run's switches below.
    LevelRequest request;
    GameDataManager* store = nullptr;  // the save; never null in a built level
    // The run's switches that the runner, the ads and the map also read or set (the tutorial, the
    // level over, a video playing, the boosters working now); never null in a built level.
    GameManager* run = nullptr;
    LevelUpdatedItem upgradeBought;  // what an upgrade bought in this level shows on its win panel
    LevelEvents* events = nullptr;   // the level's controller, which hears what its parts report

    // Tells every level part under `root` (inactive ones too) of this context.
    void HandTo(engine::Node* root);
};

inline LevelEvents* LevelPart::events() const { return context ? context->events : nullptr; }

}  // namespace game
