/*
 * Finds the level parts by `dynamic_cast`, since `LevelPart` is not itself an engine component.
 */
#include "context/LevelContext.h"

#include "engine/Node.h"

namespace game {

void LevelContext::HandTo(engine::Node* root) {
    for (auto* c : root->GetComponentsInChildren<engine::Component>(true))
        if (auto* part = dynamic_cast<LevelPart*>(c)) part->context = this;
}

}  // namespace game
