#pragma once

namespace engine {
class Node;
}

namespace game {

// What the world map's controller lends the panels on the map: its guiding hand, the tutorial lock
// of its buttons and the header with the player's currencies.
class MapControls {
public:
    virtual ~MapControls() = default;
    // Every button of the map unclickable (the caller then frees the one the hand points at).
    virtual void ButtonSetForTutorial() = 0;
    // Every button locked by ButtonSetForTutorial clickable again.
    virtual void OnCompleteTutorial() = 0;
    // Redraws the header from a reloaded save.
    virtual void SetHeader() = 0;
    // The map's guiding hand.
    virtual engine::Node* TutorialImage() = 0;
    // True while the map has something of its own to show first (a restart's popup, an open panel):
    // a tutorial that would lock the buttons waits for a later visit.
    virtual bool BusyForTutorial() const { return false; }
};

}  // namespace game
