/*
 * Creates the shared state of a routine, records what it waits for when it suspends, and resumes
 * it once that has come. An awaiter writes a RoutineWait into the state; AdvanceRoutine later
 * tests it and calls ResumeRoutine, which runs the coroutine to its next suspension or its end. An
 * awaited routine is started inside await_suspend and from then on advanced through its caller's
 * wait.
 */
#include "engine/Routine.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/detail/Core.h"
#include "platform/Log.h"

namespace engine {
namespace {
constexpr double kTimeSlack = 1e-6;  // see the scheduler: clocks are sums of float steps

WaitAwaiter MakeWait(RoutineWait::Kind kind, double until) {
    WaitAwaiter a;
    a.wait.kind = kind;
    a.wait.until = until;
    return a;
}
// Negative and NaN durations both become 0.
double NonNegative(float s) { return s > 0 ? s : 0; }

bool HasCome(const RoutineWait& w) {
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameTime:
            return Time::time + kTimeSlack >= w.until;
        case RoutineWait::Kind::RealTime:
            return Time::realtimeSinceStartup + kTimeSlack >= w.until;
        case RoutineWait::Kind::Until:
            // An empty predicate counts as fulfilled, since calling it would throw.
            return !w.predicate || w.predicate();
        case RoutineWait::Kind::Routine:
            return true;
    }
    return true;
}
}  // namespace

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

Routine Routine::promise_type::get_return_object() {
    // Taken before the move below empties the shared pointer.
    self = state.get();
    state->handle = co::coroutine_handle<promise_type>::from_promise(*this);
    return Routine(std::move(state));
}

co::suspend_always Routine::promise_type::final_suspend() noexcept {
    // The coroutine stays suspended at its end, so its handle remains valid until RoutineState
    // destroys it.
    self->done = true;
    return {};
}

void Routine::promise_type::unhandled_exception() {
    platform::Log::Error("Routine: ended by an exception");
    // The exception goes no further: a routine awaiting this one sees it as done and carries on.
    self->done = true;
}

bool Routine::await_suspend(co::coroutine_handle<promise_type> caller) {
    std::shared_ptr<RoutineState> child = state_;
    if (!child->started) {
        child->started = true;
        child->nested = true;
        detail::Core::ResumeRoutine(*child);
    }
    if (child->done || child->stopped) return false;  // the caller goes straight on
    RoutineWait& w = caller.promise().self->wait;
    // Clears the clock value or predicate left from the caller's previous wait.
    w = RoutineWait{};
    w.kind = RoutineWait::Kind::Routine;
    w.child = std::move(child);
    w.frame = Time::frameCount;
    return true;
}

void WaitAwaiter::await_suspend(co::coroutine_handle<Routine::promise_type> h) {
    RoutineState* s = h.promise().self;
    s->wait = std::move(wait);
    s->wait.frame = Time::frameCount;
}

WaitAwaiter Wait(float gameSeconds) {
    return MakeWait(RoutineWait::Kind::GameTime, Time::time + NonNegative(gameSeconds));
}

WaitAwaiter WaitRealtime(float realSeconds) {
    return MakeWait(RoutineWait::Kind::RealTime, Time::realtimeSinceStartup + NonNegative(realSeconds));
}

WaitAwaiter NextFrame() { return MakeWait(RoutineWait::Kind::NextFrame, 0); }

WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    WaitAwaiter a = MakeWait(RoutineWait::Kind::Until, 0);
    a.wait.predicate = std::move(predicate);
    return a;
}

namespace detail {

void Core::ResumeRoutine(RoutineState& s) {
    // A coroutine at its final suspension must not be resumed, hence the check of the handle too.
    if (s.done || s.stopped || !s.handle || s.handle.done()) return;
    CallbackScope scope;
    s.handle.resume();
}

bool Core::AdvanceRoutine(RoutineState& s) {
    if (s.done || s.stopped) return true;
    if (s.wait.kind == RoutineWait::Kind::Routine) {
        std::shared_ptr<RoutineState> child = s.wait.child;  // resuming s overwrites its wait
        if (child && !child->done && !child->stopped) {
            // Innermost first, so when a nested routine ends here its caller goes on in the same
            // call. A child that is not nested is only watched for its end.
            if (child->nested) AdvanceRoutine(*child);
            if (!child->done && !child->stopped) return false;
        }
        s.wait.child.reset();
    } else if (s.wait.frame >= Time::frameCount || !HasCome(s.wait)) {
        // A wait begun in frame 100 is first tested in frame 101, so even Wait(0) takes a frame.
        return false;
    }
    ResumeRoutine(s);
    return s.done || s.stopped;
}

}  // namespace detail
}  // namespace engine
