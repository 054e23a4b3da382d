#include "engine/Engine.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/detail/Core.h"
#include "engine/detail/Systems.h"
#include "platform/Log.h"

// One frame, in this order (keep it):
//   1. input and taps (the backend feeds engine::Input)
//   2. Start for components that are on and have not started
//   3. FixedUpdate, zero or more times: one per 0.02 s of game time gathered
//   4. Update
//   5. routines
//   6. timers, in due-time order across all components
//   7. tweens
//   8. LateUpdate
//   9. a pending scene: one preparation step, or the switch once prepared
//  10. the destroy queue: OnDestroy, then freed
//  11. end-of-frame hooks
//  12. draw
// Steps 2-8 walk one snapshot of the loaded scenes taken after input: what is added during the
// frame waits for the next one, what is destroyed is skipped.

namespace engine {
namespace {
constexpr float kMaxWindowFrame = 0.1f;  // a stall must not turn into a jump of the game
constexpr double kTimeSlack = 1e-6;

int g_callbackDepth = 0;

struct FrameState {
    std::vector<detail::ComponentEntry> walk;
    std::vector<Scene*> scenes;
};
FrameState& frame() {
    static auto* f = new FrameState();
    return *f;
}

// Every component of the loaded scenes that has woken and is not being destroyed.
template <class Fn>
void ForEachAwoken(Fn fn) {
    auto& f = frame();
    std::vector<detail::ComponentEntry> all;
    detail::Core::LoadedScenes(f.scenes);
    for (Scene* s : f.scenes) detail::Core::CollectSubtree(s->root(), all, false);
    CallbackScope scope;
    for (auto& e : all)
        if (Component* c = e.get(); c && detail::Core::IsAwoken(c) && !detail::Core::IsDestroyed(c)) fn(c);
}
}  // namespace

CallbackScope::CallbackScope() { ++g_callbackDepth; }
CallbackScope::~CallbackScope() { --g_callbackDepth; }
bool CallbackScope::active() { return g_callbackDepth > 0; }

Engine& Engine::Get() {
    static auto* e = new Engine();  // outlives every static that may still hold scenes at exit
    return *e;
}

void Engine::SetBackend(Backend* backend) {
    backend_ = backend;
    lastRealSeconds_ = -1;
}

AudioDevice* Engine::audio() const { return backend_ ? &backend_->audio() : nullptr; }

void Engine::Step(float dt) {
    if (inFrame_) {
        platform::Log::Error("Engine::Step: called during a frame; ignored");
        return;
    }
    Frame(dt);
}

void Engine::StepFor(float seconds, float frameDt) {
    if (!(frameDt > 0)) {
        platform::Log::Error("Engine::StepFor: the frame step must be more than 0");
        return;
    }
    for (double elapsed = 0; elapsed + kTimeSlack < seconds; elapsed += frameDt) Step(frameDt);
}

void Engine::RunFrame() {
    if (!backend_) {
        platform::Log::Error("Engine::RunFrame: no backend set");
        return;
    }
    const double now = backend_->RealSeconds();
    const double dt = lastRealSeconds_ < 0 ? 0.0 : now - lastRealSeconds_;
    lastRealSeconds_ = now;
    Step(static_cast<float>(std::clamp(dt, 0.0, static_cast<double>(kMaxWindowFrame))));
    if (backend_ && backend_->quitRequested() && !quit_) Quit();
}

namespace {
void TakeSnapshot() {
    auto& f = frame();
    f.walk.clear();
    detail::Core::LoadedScenes(f.scenes);
    for (Scene* s : f.scenes) detail::Core::CollectSubtree(s->root(), f.walk, true);
}
}  // namespace

double Engine::IdleSeconds() const {
    if (detail::Core::SceneLoading()) return 0;
    double next = std::min(detail::Core::NextTimerDue(), detail::NextTweenDue());
    if (next <= 0) return 0;
    std::vector<detail::ComponentEntry> walk;
    std::vector<Scene*> scenes;
    detail::Core::LoadedScenes(scenes);
    for (Scene* s : scenes) detail::Core::CollectSubtree(s->root(), walk, true);
    return std::min(next, detail::Core::NextRoutineDue(walk));
}

void Engine::Frame(float realDt) {
    inFrame_ = true;
    if (resumeFrame_ || !(realDt > 0)) realDt = 0;
    resumeFrame_ = false;
    const float scale = Time::timeScale > 0 ? Time::timeScale : 0;
    ++Time::frameCount;
    Time::unscaledDeltaTime = realDt;
    Time::deltaTime = realDt * scale;
    Time::realtimeSinceStartup += realDt;
    Time::time += Time::deltaTime;
    fixedAccumulator_ += Time::deltaTime;

    if (backend_) {  // 1
        CallbackScope scope;
        backend_->PollEvents();
    }
    TakeSnapshot();
    detail::Core::RunStarts(frame().walk);  // 2

    const double fixedStep = Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : 0.02;
    while (fixedAccumulator_ + kTimeSlack >= fixedStep) {  // 3
        fixedAccumulator_ -= fixedStep;
        const float frameDelta = Time::deltaTime;
        Time::deltaTime = static_cast<float>(fixedStep);  // as FixedUpdate code expects
        detail::Core::CallStarted(frame().walk, &Component::FixedUpdate);
        Time::deltaTime = frameDelta;
    }

    detail::Core::CallStarted(frame().walk, &Component::Update);  // 4
    detail::Core::StepRoutines(frame().walk);                     // 5
    detail::Core::StepTimers();                                   // 6
    {                                                             // 7
        CallbackScope scope;
        detail::StepTweens(Time::deltaTime, Time::unscaledDeltaTime);
    }
    detail::Core::CallStarted(frame().walk, &Component::LateUpdate);  // 8
    frame().walk.clear();               // the switch below may free what it points at
    detail::Core::StepSceneLoading();   // 9
    detail::Core::FlushDestroyQueue();  // 10
    detail::Core::FlushUnloadedScenes();
    RunEndOfFrameHooks();  // 11
    if (backend_) {        // 12
        backend_->audio().Update(realDt);
        detail::Core::LoadedScenes(frame().scenes);
        backend_->Present(frame().scenes);
    }
    inFrame_ = false;
}

void Engine::RunEndOfFrameHooks() {
    CallbackScope scope;
    // By index over the count at the start: a hook added now runs from the next frame.
    const std::size_t n = endOfFrameHooks_.size();
    for (std::size_t i = 0; i < n && i < endOfFrameHooks_.size(); ++i) {
        auto hook = endOfFrameHooks_[i];  // a copy: adding a hook may move the list
        if (hook) hook();
    }
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == appPaused_) return;
    appPaused_ = paused;
    if (!paused) resumeFrame_ = true;
    ForEachAwoken([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::Quit() {
    quit_ = true;
    ForEachAwoken([](Component* c) { c->OnApplicationQuit(); });
    RunEndOfFrameHooks();
}

void Engine::AddEndOfFrameHook(std::function<void()> hook) {
    if (hook) endOfFrameHooks_.push_back(std::move(hook));
}

void Engine::Reset() {
    if (inFrame_ || CallbackScope::active()) {
        platform::Log::Error("Engine::Reset: called during a frame; ignored");
        return;
    }
    detail::Core::ResetScenes();
    detail::Core::ClearDestroyQueue();
    detail::Core::ClearTimers();
    detail::ResetTweens();
    detail::ResetInput();
    detail::ResetAudio();
    endOfFrameHooks_.clear();
    frame().walk.clear();
    Time::Reset();
    fixedAccumulator_ = 0;
    lastRealSeconds_ = -1;
    appPaused_ = false;
    resumeFrame_ = false;
    quit_ = false;
}

}  // namespace engine
