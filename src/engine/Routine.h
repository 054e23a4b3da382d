#pragma once
#include <functional>
#include <memory>

#include "engine/Coroutine.h"

namespace engine {

// What a suspended routine waits for; the engine's routine step checks it once a frame.
struct RoutineWait {
    enum class Kind { NextFrame, GameTime, RealTime, Until, Routine } kind = Kind::NextFrame;
    double until = 0;                            // GameTime / RealTime: the clock value to reach
    std::function<bool()> predicate;             // Until
    std::shared_ptr<struct RoutineState> child;  // Routine: a nested routine to finish first
    long long frame = 0;  // frame it began waiting in; a wait never ends in that same frame
};

struct RoutineState {
    co::coroutine_handle<> handle;
    RoutineWait wait;
    bool done = false;
    bool stopped = false;
    bool started = false;  // begun by StartRoutine or by a routine awaiting it
    bool nested = false;   // driven by the routine that awaits it, not by a component
    ~RoutineState();
};

// A C++20 coroutine run by the engine on behalf of a component:
//   engine::Routine Blink() { co_await engine::Wait(0.5f); ... }
//   StartRoutine(Blink());
// A routine stops when its owner is destroyed or its node is switched off.
class Routine {
public:
    struct promise_type {
        // Handed over to the Routine by get_return_object: the state owns the frame, so the
        // frame must not own its state too (that cycle would leak every routine).
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        RoutineState* self = nullptr;  // outlives the frame, see above
        Routine get_return_object();
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept;
        void return_void() {}
        void unhandled_exception();
    };
    Routine() = default;
    explicit Routine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    std::shared_ptr<RoutineState> state() const { return state_; }

    // co_await on a Routine runs it to its end before the caller goes on; one that ends
    // without waiting lets the caller go on in the same frame.
    bool await_ready() const noexcept { return !state_ || state_->done; }
    bool await_suspend(co::coroutine_handle<promise_type> caller);
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineState> state_;
};

// Awaitables. They only record what to wait for; the engine resumes the routine.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};
WaitAwaiter Wait(float gameSeconds);          // stands still while the game clock is stopped
WaitAwaiter WaitRealtime(float realSeconds);  // runs on while the game clock is stopped
WaitAwaiter NextFrame();
WaitAwaiter WaitUntil(std::function<bool()> predicate);

// Returned by StartRoutine; StopRoutine with it stops that routine only.
struct RoutineHandle {
    std::weak_ptr<RoutineState> state;
    bool running() const {
        auto s = state.lock();
        return s && !s->done && !s->stopped;
    }
};

}  // namespace engine
