#include "scenes/MapSceneStandIn.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/Log.h"

namespace game {
namespace {
int loadCount = 0;
}  // namespace

void MapSceneStandIn::Build(engine::Scene& scene) {
    engine::Node* canvas = scene.root()->CreateChild("Canvas");
    canvas->CreateChild("MapSceneStandIn")->AddComponent<MapSceneStandIn>();
}

int MapSceneStandIn::loads() { return loadCount; }
void MapSceneStandIn::ResetLoads() { loadCount = 0; }

void MapSceneStandIn::Awake() {
    ++loadCount;
    platform::Log::Info("MapScene: loaded (the world map itself is not built yet)");
}

}  // namespace game
