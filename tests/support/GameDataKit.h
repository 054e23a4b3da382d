#pragma once
// Game data trees for tests that run the store.
#include <functional>

#include "data/GameData.h"

namespace testutil {

// Five restaurants of sixty levels each, every value at its default.
game::GameData EmptyGameData();
// The same with every level playable: ninety seconds, a hundred coins to earn, three customers.
game::GameData PlayableGameData();
// What the save file holds now, read back through the store of the running scene.
game::GameData SavedGameData();
// Changes the running store's save through its one way of changing it; fails the test when it is not
// written.
void ChangeSave(const std::function<void(game::GameData&)>& change);
// Marks a level's new-item tutorial finished in the running store's save, as after a first play, for
// tests of a level itself.
void FinishTutorial(int restaurant, int level);

}  // namespace testutil
