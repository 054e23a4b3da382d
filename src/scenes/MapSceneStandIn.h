#pragma once
#include "engine/Component.h"

namespace engine {
class Scene;
}

namespace game {

// What "MapScene" is until the world map is built (a later issue): a scene of that name with a
// Canvas and this component, which only counts that the map was loaded, so the way back from a
// level can be followed and tested. It has no header, restaurants, level buttons or popup.
class MapSceneStandIn : public engine::Component {
public:
    static void Build(engine::Scene& scene);
    static constexpr const char* kSceneName = "MapScene";

    // How often the stand-in was switched in during this run.
    static int loads();
    static void ResetLoads();

    void Awake() override;
};

}  // namespace game
