#pragma once
#include "engine/Component.h"

namespace game {

class EprisodeManager;

// The level clock and the game clock's speed: the seconds left on the level, one tick a second
// once play has begun, the pause panel's stop and resume. A part of the level controller, on its
// node; the controller schedules the tick.
class LevelClock : public engine::Component {
public:
    EprisodeManager* level = nullptr;  // its HUD, its end and its second chance

    // Sets the clock to `seconds` (the level's time, whole seconds) and shows it.
    void Set(int seconds);
    // One tick: a second less (not in the tutorial), or the time is up.
    void Tick();
    // The second chance gave time back: half the level's time.
    void GiveHalfBack() { remainingTime = eprisodeTime / 2; }

    // The pause button: the game clock stops once the panel's pop has finished.
    void Pause();
    void Resume();
    // The game clock's speed while the level plays: 1, or the slower speed chosen in settings.
    static float PlaySpeed();

    int EprisodeTime() const { return eprisodeTime; }
    int RemainingTime() const { return remainingTime; }
    // Played with relaxed mode or a slower speed at any moment: its stars are relaxed stars.
    bool EasedRules() const { return easedRules; }

private:
    void PauseGameClock();

    int eprisodeTime = 0;
    int remainingTime = 0;
    bool easedRules = false;
};

}  // namespace game
