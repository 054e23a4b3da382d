/*
 * Builds what hand-made test scenes share: clips, switched-off nodes and panels, and the level
 * context handed to the parts under a root. HandLevelContext takes the level from GameManager, so
 * the restaurant and level must be chosen before it runs. LoadScene registers a builder, loads it
 * by name and returns the active scene's root.
 */
#include "support/SceneKit.h"

#include <memory>

#include "context/LevelContext.h"
#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "level/EprisodeManager.h"
#include "map/LevelStart.h"

namespace testutil {

game::LevelContext* HandLevelContext(engine::Node* root) {
    game::GameManager& run = *game::GameManager::Instance();
    auto* context = root->AddComponent<game::LevelContext>();
    context->request = game::LevelStart::RequestFor(run.CurrentRestorent, run.CurrentLevel);
    // A scene that makes its own store has it under its root, not yet awake; one without gets one.
    context->store = game::GameDataManager::Instance();
    // Looked up under `root` before a store is made, so the scene's own store wins and no second
    // one appears.
    if (!context->store) context->store = root->GetComponentInChildren<game::GameDataManager>(true);
    if (!context->store)
        context->store = root->CreateChild("GameDataManager")->AddComponent<game::GameDataManager>();
    context->run = &run;
    context->events = root->GetComponentInChildren<game::EprisodeManager>(true);
    // Comes last, so the parts receive a context whose request, store, run and events are already
    // filled in.
    context->HandTo(root);
    return context;
}

engine::AudioClipPtr Clip(const std::string& name, float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->length = seconds;
    return clip;
}

engine::Node* Hidden(engine::Node* parent, const std::string& name) {
    engine::Node* n = parent->CreateChild(name);
    n->SetActive(false);
    return n;
}

engine::Node* Panel(engine::Node* parent, const std::string& name) {
    engine::Node* panel = parent->CreateChild(name);
    panel->CreateChild("content");
    panel->SetActive(false);
    return panel;
}

bool Shown(const engine::Node* n) { return n && n->activeInHierarchy(); }

bool Shown(const engine::Image* image) {
    return image && image->enabled() && image->node()->activeInHierarchy();
}

engine::Node* LoadScene(const std::string& name, std::function<void(engine::Scene&)> build) {
    engine::SceneManager::Register(name, std::move(build));
    engine::SceneManager::LoadScene(name);
    return engine::SceneManager::GetActiveScene()->root();
}

}  // namespace testutil
