#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

// The guided tutorial of a level that introduces new items: one per restaurant scene.
// For now it only keeps what it is told (the play start and every report) so the rest of the
// level can talk to it; the guidance itself (hand, texts, button locks) is not built yet, and
// nothing switches GameManager::isInTutorial on yet.
class TutorialScript : public engine::Component {
public:
    // The scene's tutorial, looked up on first use; null when the scene has none.
    static TutorialScript* Instance();

    // Play has begun (called by the level controller while the tutorial runs).
    void StartTutorial();
    // The player did something the tutorial may be waiting for: a producer or station name,
    // "custmer", "dustbin" or "emptySpace".
    void CheckTutorial(const std::string& name);

    // What it was told, in order.
    bool isStarted() const { return started; }
    const std::vector<std::string>& reports() const { return reported; }

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Ref<TutorialScript> instance;
    bool started = false;
    std::vector<std::string> reported;
};

}  // namespace game
