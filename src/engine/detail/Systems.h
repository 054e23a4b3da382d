#pragma once
// Hooks between the frame loop (Engine.cpp) and the systems it steps.
#include "engine/Math.h"

namespace engine {
class Node;
namespace detail {

// Tween.cpp
void StepTweens(float gameDt, float realDt);
void KillTweensOf(Node* node);  // the node is being freed
void ResetTweens();
// Real seconds until a tween next needs a frame: 0 while one is running, infinity when none waits.
double NextTweenDue();

// Input.cpp
void ResetInput();

// Audio.cpp
void ResetAudio();

}  // namespace detail
}  // namespace engine
