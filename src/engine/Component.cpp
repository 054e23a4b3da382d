#include "engine/Component.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/detail/Core.h"
#include "platform/Log.h"

namespace engine {
namespace {
// Clock values are sums of float frame steps; a hair of slack keeps a timer due at 0.1 from
// slipping a frame when the clock reads 0.09999999.
constexpr double kTimeSlack = 1e-6;
constexpr float kMinPeriod = 1e-5f;

struct Timer {
    Component* owner;
    ObjectId ownerId;
    Component::TimerKey key;
    std::function<void()> fn;
    double due;
    double period;  // < 0: once
    std::uint64_t seq;
    bool finished = false;
};

struct Scheduler {
    std::vector<std::unique_ptr<Timer>> timers;
    std::vector<Timer*> due;  // heap used by the step; kept to reuse its memory
    std::uint64_t lastSeq = 0;
};
Scheduler& scheduler() {
    static auto* s = new Scheduler();
    return *s;
}

// Earliest due first; equal times in the order they were set.
bool LaterThan(const Timer* a, const Timer* b) {
    return a->due > b->due || (a->due == b->due && a->seq > b->seq);
}

// The component whose routine list the routine step is walking; its list is pruned afterwards.
const Component* g_steppingRoutinesOf = nullptr;

void Prune(std::vector<std::shared_ptr<RoutineState>>& list) {
    std::erase_if(list, [](auto& r) { return r->done || r->stopped; });
}
}  // namespace

Component::~Component() {
    CancelTimers(nullptr);
    for (auto& r : routines_) r->stopped = true;
    routines_.clear();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (node_) detail::Core::Reconcile(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && node_ && node_->activeInHierarchy();
}

// --- timers ---

void Component::AddTimer(TimerKey key, std::function<void()> fn, float delay, float period) {
    if (destroyed_) return;  // a timer on a dying component would never fire
    if (period >= 0 && !(period >= kMinPeriod)) {
        platform::Log::Error("InvokeRepeating: the period must be more than 0; timer not set");
        return;
    }
    if (!(delay > 0)) delay = 0;
    auto& s = scheduler();
    s.timers.push_back(std::make_unique<Timer>(
        Timer{this, instanceId(), key, std::move(fn), Time::time + delay, period, ++s.lastSeq}));
}

void Component::CancelTimers(const TimerKey* key) {
    for (auto& t : scheduler().timers)
        if (t->ownerId == instanceId() && !t->finished && (!key || t->key == *key)) t->finished = true;
}

bool Component::HasTimer(const TimerKey* key) const {
    for (auto& t : scheduler().timers)
        if (t->ownerId == instanceId() && !t->finished && (!key || t->key == *key)) return true;
    return false;
}

namespace detail {

void Core::CancelTimersOf(Component* c) { c->CancelTimers(nullptr); }

double Core::NextTimerDue() {
    double next = std::numeric_limits<double>::infinity();
    if (!(Time::timeScale > 0)) return next;
    for (auto& t : scheduler().timers)
        if (!t->finished) next = std::min(next, std::max(0.0, (t->due - Time::time) / Time::timeScale));
    return next;
}

void Core::ClearTimers() {
    auto& s = scheduler();
    s.timers.clear();
    s.due.clear();
}

void Core::StepTimers() {
    auto& s = scheduler();
    if (Time::timeScale > 0) {
        const double now = Time::time + kTimeSlack;
        // Only timers set before the step; one set by a callback waits for the next frame.
        s.due.clear();
        for (auto& t : s.timers)
            if (!t->finished && t->due <= now) s.due.push_back(t.get());
        std::make_heap(s.due.begin(), s.due.end(), LaterThan);
        CallbackScope scope;
        while (!s.due.empty()) {
            std::pop_heap(s.due.begin(), s.due.end(), LaterThan);
            Timer* t = s.due.back();
            s.due.pop_back();
            if (t->finished) continue;
            if (!Object::IsAlive(t->ownerId) || t->owner->destroyed_) {
                t->finished = true;
                continue;
            }
            if (!t->owner->node_ || !t->owner->node_->IsLive()) continue;  // scene still loading
            const bool repeating = t->period >= 0;
            if (!repeating) t->finished = true;  // IsInvoking reads false inside its own call
            t->fn();
            if (repeating && !t->finished) {
                t->due += t->period;  // a long frame fires it once per elapsed period
                if (t->due <= now) {
                    s.due.push_back(t);
                    std::push_heap(s.due.begin(), s.due.end(), LaterThan);
                }
            }
        }
    }
    std::erase_if(s.timers, [](auto& t) { return t->finished; });
}

// --- frame walks ---

bool Core::IsAwoken(const Component* c) { return c->awoken_; }

void Core::RunStarts(const std::vector<ComponentEntry>& walk) {
    CallbackScope scope;
    for (auto& e : walk) {
        Component* c = e.get();
        if (!c || c->started_ || !c->enabledCalled_) continue;
        c->started_ = true;
        c->Start();
    }
}

void Core::CallStarted(const std::vector<ComponentEntry>& walk, void (Component::*method)()) {
    CallbackScope scope;
    for (auto& e : walk)
        if (Component* c = e.get(); c && c->started_ && c->enabledCalled_) (c->*method)();
}

// --- routines ---

void Core::StepRoutines(const std::vector<ComponentEntry>& walk) {
    CallbackScope scope;
    for (auto& e : walk) {
        Component* c = e.get();
        if (!c || c->routines_.empty()) continue;
        g_steppingRoutinesOf = c;
        // By index: a routine may start another on this component (it waits for the next frame).
        for (std::size_t i = 0; i < c->routines_.size(); ++i) {
            std::shared_ptr<RoutineState> r = c->routines_[i];  // keeps the frame while it runs
            AdvanceRoutine(*r);
        }
        g_steppingRoutinesOf = nullptr;
        if (Object::IsAlive(e.id)) Prune(c->routines_);
    }
}

namespace {
double RoutineDue(const RoutineState& s) {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (s.done || s.stopped) return kNever;
    switch (s.wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return 0;
        case RoutineWait::Kind::GameTime:
            return Time::timeScale > 0 ? std::max(0.0, (s.wait.until - Time::time) / Time::timeScale)
                                       : kNever;
        case RoutineWait::Kind::RealTime:
            return std::max(0.0, s.wait.until - Time::realtimeSinceStartup);
        case RoutineWait::Kind::Until:
            return kNever;
        case RoutineWait::Kind::Routine:
            // A routine started on its own is in its component's list; a nested one is driven from here.
            return s.wait.child && s.wait.child->nested ? RoutineDue(*s.wait.child) : kNever;
    }
    return 0;
}
}  // namespace

double Core::NextRoutineDue(const std::vector<ComponentEntry>& walk) {
    double next = std::numeric_limits<double>::infinity();
    for (auto& e : walk)
        if (Component* c = e.get())
            for (auto& r : c->routines_) next = std::min(next, RoutineDue(*r));
    return next;
}

}  // namespace detail

RoutineHandle Component::StartRoutine(Routine r) {
    std::shared_ptr<RoutineState> s = r.state();
    if (!s) return {};
    if (s->started) {
        platform::Log::Warning("StartRoutine: that routine is already running");
        return {};
    }
    if (destroyed_ || !node_ || !node_->activeInHierarchy()) {
        platform::Log::Warning("StartRoutine: '" + (node_ ? node_->name() : std::string("?")) +
                               "' is inactive; routine not started");
        return {};
    }
    s->started = true;
    routines_.push_back(s);
    detail::Core::ResumeRoutine(*s);  // runs at once up to its first wait
    if (s->done && g_steppingRoutinesOf != this) Prune(routines_);
    return RoutineHandle{s};
}

void Component::StopRoutine(const RoutineHandle& h) {
    auto s = h.state.lock();
    if (!s) return;
    s->stopped = true;
    if (g_steppingRoutinesOf != this) Prune(routines_);
}

void Component::StopAllRoutines() {
    if (routines_.empty()) return;
    for (auto& r : routines_) r->stopped = true;
    if (g_steppingRoutinesOf != this) Prune(routines_);
}

}  // namespace engine
