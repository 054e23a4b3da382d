#pragma once
// Small builders for test scenes.
#include <functional>
#include <string>
#include <utility>

#include "engine/Audio.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"

namespace game {
class LevelContext;
}

namespace testutil {

// A clip of that name and length with no samples; the headless audio plays it for its length.
engine::AudioClipPtr Clip(const std::string& name, float seconds);

// A new child of `parent` carrying a new component C.
template <class C, class... Args>
C* Child(engine::Node* parent, const std::string& name, Args&&... args) {
    return parent->CreateChild(name)->AddComponent<C>(std::forward<Args>(args)...);
}

// A child switched off.
engine::Node* Hidden(engine::Node* parent, const std::string& name);
// A panel as the pop animation wants it: switched off, with the animated content as child 0.
engine::Node* Panel(engine::Node* parent, const std::string& name);

// The context a restaurant's builder gives a level, for a level scene a test builds by hand: the
// level GameManager names with its boosters, the store, GameManager's run switches and the scene's
// level controller as what its parts report to, handed to every level part under `root`. Call it once
// the scene's parts are made.
game::LevelContext* HandLevelContext(engine::Node* root);

// Whether a node, or a picture's node, is switched on in the hierarchy (a picture also enabled).
bool Shown(const engine::Node* n);
bool Shown(const engine::Image* image);

// Registers a scene built by `build`, loads it and returns its root.
engine::Node* LoadScene(const std::string& name, std::function<void(engine::Scene&)> build);

}  // namespace testutil
