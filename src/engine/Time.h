#pragma once

namespace engine {

// Game time (scaled, stops at timeScale 0) and real time are separate clocks.
class Time {
public:
    static float deltaTime;          // game seconds of this frame
    static float unscaledDeltaTime;  // real seconds of this frame
    static float timeScale;          // 0 stops game time; 1 runs it
    static double time;              // game seconds since start
    static double realtimeSinceStartup;
    static float fixedDeltaTime;  // 0.02 game seconds
    static long long frameCount;
    static void Reset();
};

}  // namespace engine
