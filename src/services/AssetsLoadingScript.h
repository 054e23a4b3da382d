#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Image;
class Text;
struct AsyncOperation;
}  // namespace engine

namespace game {

// The loading screen's tip and fill bar while the world map loads behind it.
class AssetsLoadingScript : public engine::Component {
public:
    std::vector<std::string> Instructions;
    engine::Text* ShowText = nullptr;
    engine::Image* FillBar = nullptr;
    std::string sceneToLoad = "MapScene";

    void Start() override;
    void Update() override;

    // Starts the load once; the consent step calls it when the player has answered.
    void StartLoading();

private:
    engine::Routine Loading();

    static constexpr float kWait = 2.0f;         // before the load starts
    static constexpr float kWaitShare = 0.3f;    // of the bar, filled over that wait
    static constexpr float kGlidePerSecond = 6;  // how fast the bar closes on its value
    bool started_ = false;
    float waited_ = 0;
    std::shared_ptr<engine::AsyncOperation> async;
};

}  // namespace game
