/*
 * Holds the clocks as shared static state; Reset repeats the initial values, so the two lists have
 * to be changed together.
 */
#include "engine/Time.h"

namespace engine {

float Time::deltaTime = 0;
float Time::unscaledDeltaTime = 0;
float Time::timeScale = 1;
double Time::time = 0;
double Time::realtimeSinceStartup = 0;
float Time::fixedDeltaTime = 0.02f;
long long Time::frameCount = 0;

void Time::Reset() {
    deltaTime = 0;
    unscaledDeltaTime = 0;
    timeScale = 1;
    time = 0;
    realtimeSinceStartup = 0;
    fixedDeltaTime = 0.02f;
    frameCount = 0;
}

}  // namespace engine
