#pragma once
#include "engine/Component.h"
#include "engine/Singleton.h"

namespace engine {
class Node;
}

namespace game {

// A small strip at the top of the screen, over every scene, while the game cannot save progress
// (a read-only or full disk): the player learns of it before a session is lost, and it goes away by
// itself after the next save that works. It never takes a tap.
class SaveHealthBanner : public engine::SingletonComponent<SaveHealthBanner> {
public:
    // Adds the banner under `parent` (a root of the first scene); it then lives across scenes.
    static SaveHealthBanner* Create(engine::Node* parent);

    engine::Node* strip = nullptr;  // shown while saves fail

    void Update() override;

    static constexpr const char* kText = "YOUR PROGRESS CANNOT BE SAVED RIGHT NOW";
};

}  // namespace game
