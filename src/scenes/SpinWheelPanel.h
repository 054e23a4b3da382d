#pragma once
#include <functional>

namespace engine {
class Node;
}

namespace game {

class MapControls;
class SpinWheel;

// The daily wheel's panel on `parent` (the map's canvas): the controller, the panel with the wheel
// of eight segments, its pointer, the spin, video and close buttons, the countdown and the prize
// dialog. `outside` carries the countdown shown outside the panel (the map's wheel button); `map`
// lends the header refresh, and closing the panel calls `startTutorial` (the map's first-level
// tutorial). Each may be null on a test fixture.
//
// Node paths under `parent`:
//   SpinWheel                                        the controller
//   dailySpin/content/title, pointer, wheel (turns about z)/segment0..7/{picture, caption},
//     spinBtn, watchVideoBtn, timer/Timer, closeBtn,
//     claimRewardDialogue/{claimRewardImage, rewardText, claimBtn}
// and under `outside`: wheelTimer/TimerText
SpinWheel* BuildSpinWheel(engine::Node* parent, engine::Node* outside, MapControls* map,
                          std::function<void()> startTutorial = {});

}  // namespace game
