#pragma once
#include <functional>
#include <vector>

#include "engine/Backend.h"

namespace engine {

// The frame loop. One frame, in this order:
//   input and taps -> Start for components that have not started -> FixedUpdate steps
//   -> Update -> routines -> timers -> tweens -> LateUpdate -> a pending scene switch
//   -> the destroy queue -> end-of-frame hooks -> draw.
class Engine {
public:
    static Engine& Get();

    void SetBackend(Backend* backend);  // not owned
    Backend* backend() const { return backend_; }
    AudioDevice* audio() const;

    // Headless stepper: one frame of exactly dt seconds of real time (game time = dt * timeScale).
    void Step(float dt);
    // Steps whole frames of frameDt until `seconds` have passed.
    void StepFor(float seconds, float frameDt = 1.0f / 60.0f);
    // Window loop: one frame timed by the backend clock, clamped to 0.1 s.
    void RunFrame();

    // Real seconds a window may wait before the next frame with no timer, tween, routine or scene load
    // coming due late; 0 when one needs the very next frame. Update and routines waiting for a
    // condition have no due time: a caller that waits longer than a frame polls them at its own pace.
    double IdleSeconds() const;

    // App focus lost / regained: OnApplicationPause on every component; the frame after a resume has a zero
    // step.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return appPaused_; }
    void Quit();  // OnApplicationQuit, then the end-of-frame hooks run once more
    bool quitRequested() const { return quit_; }

    // Called at the end of every frame (for example to write changed preferences).
    void AddEndOfFrameHook(std::function<void()> hook);

    // Frees every scene, timer, routine, tween and hook; clocks back to zero. Tests call it between cases.
    void Reset();

private:
    void Frame(float realDt);
    void RunEndOfFrameHooks();

    Backend* backend_ = nullptr;
    bool inFrame_ = false;
    bool appPaused_ = false;
    bool resumeFrame_ = false;
    bool quit_ = false;
    double lastRealSeconds_ = -1;
    double fixedAccumulator_ = 0;
    std::vector<std::function<void()>> endOfFrameHooks_;
};

// Held by engine code while it calls into game code (lifecycle, timers, taps, tween callbacks),
// so a scene that a callback switches away from is freed only after the callback has returned.
class CallbackScope {
public:
    CallbackScope();
    ~CallbackScope();
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;
    static bool active();
};

}  // namespace engine
