#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Node;
}

namespace game {

class EprisodeManager;

// The rating prompt that Next opens after some wins: "do you like the game?", then the store's rating
// page (which earns gems) or the feedback mail; every answer leads back to the map. A part of the
// level controller, on its node.
class RatingPrompt : public engine::Component {
public:
    EprisodeManager* level = nullptr;  // its panels and the way back to the map

    // Levels after which Next opens the prompt: 3, 10, 17, ... 59.
    static bool IsRatingLevel(int level);

    // Opens the first panel over the win panel; once per level.
    void Open();
    void OnLike();
    void OnFeedBack();
    void OnRateUs();
    void OnNotNow(int panel);  // 1 on the first panel, 2 on the second
    void GiveRateReward();
    // Hides `PanelOff`, then shows `PanelOn` a second later.
    engine::Routine waitForPanelOn(engine::Node* PanelOn, engine::Node* PanelOff);

private:
    int rateCount = 0;
    bool isOpen = false;
};

}  // namespace game
