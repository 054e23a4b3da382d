#pragma once
#include <functional>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Node;

// An item that pops through a few scales where it stands, flies to a target and shrinks to nothing
// there (coins to a coin counter, gems to the gem count, supply bags to the bags). An item destroyed
// on the way ends its flight quietly.
struct Flight {
    struct Pop {
        Vec3 scale;
        float seconds;
    };
    std::vector<Pop> pops;
    // How long the flight takes, asked when the item leaves: a setting may change while it pops.
    std::function<float()> flySeconds;
    float shrinkSeconds = 0;
    std::function<void()> afterFirstPop;  // its sound

    // To where `target` is when the item leaves; to where the item stands if the target is gone.
    void Launch(Node* item, Node* target) const;
    void Launch(Node* item, Vec3 target) const;

private:
    void Launch(Node* item, std::function<Vec3(Node* item)> target) const;
};

}  // namespace engine
