#pragma once

namespace engine {

// The rhythm of a frame loop, kept alike by the window game and the page: a frame that changed nothing
// on screen is followed by a sleep until input, the next due timer or tween, or the heartbeat.
struct FramePacing {
    // The heartbeat for what has no due time (Update, routines waiting for a condition).
    static constexpr double kMaxIdleWait = 0.5;
    // After input the frames run on for this long: what a tap sets off may show only a frame later.
    static constexpr double kAwakeAfterInput = 0.5;
    static constexpr double kFramePeriod = 1.0 / 60;
    // A longer stall is cut, so it does not turn into a jump of the game; the time chosen to sleep is not.
    static constexpr double kMaxStep = 0.1;
};

}  // namespace engine
