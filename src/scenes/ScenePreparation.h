#pragma once
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace game {

// Every picture and sound a scene needs, made ready over its loading frames so that the loading bar
// follows the real work and nothing is rasterised or synthesized on its first frame on screen.
struct ScenePreparation {
    static constexpr std::size_t kChunk = 24;  // pictures a frame
    // The scene's own pictures, `extraPictures` (those code shows later) and `clips`, a chunk a frame;
    // only those not made ready earlier in this run.
    static void Queue(engine::Scene& scene, std::set<std::string> extraPictures,
                      const std::vector<engine::AudioClipPtr>& clips);
};

}  // namespace game
