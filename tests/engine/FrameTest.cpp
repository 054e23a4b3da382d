/*
 * Steps a headless engine by hand and checks what a frame does and in which order, from start-up
 * calls and fixed steps to scene switches, destruction and end-of-frame hooks. Components write to
 * a shared journal that set-up empties, so a test can compare whole lists of calls. Time moves in
 * two ways: Step takes the seconds it is given, while RunFrame measures them on a backend clock.
 * The engine and its clocks are global, so tests that loop over cases reset them before each case
 * builds its scene.
 */
#include <gtest/gtest.h>

#include <limits>

#include "backend/headless/HeadlessBackend.h"
#include "engine/EngineFixture.h"
#include "engine/Tween.h"

using namespace engine;

namespace enginetest {
namespace {

class Frame : public EngineTest {};

// Notes every step of the frame it takes part in.
struct Orderly : Recorder {
    // Per-frame notes are switched on, since the order of those calls is what the test compares.
    Orderly() : Recorder("o", true) {}
    // The base call goes first so that o:Start is noted ahead of the rest. Start runs before the
    // timer and tween stages, so the zero delays below come due in the same frame.
    void Start() override {
        Recorder::Start();
        InvokeRepeating(&Orderly::Tick, 0, 0.02f);
        StartRoutine(Loop());
        Tween::DelayedCall(node(), 0.0f, [] { Note("o:Tween"); });
    }
    void Tick() { Note("o:Timer"); }
    // Suspends before its first note, so starting it writes nothing and each resume writes one
    // line.
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            Note("o:Routine");
        }
    }
};

TEST_F(Frame, StepsComeInTheOrderTheLoopPromises) {
    SceneManager::Register("Next", [](Scene& s) { s.root()->CreateChild("n")->AddComponent<Recorder>("n"); });
    Node* root = LoadScene("First", [](Node& r) { r.CreateChild("o")->AddComponent<Orderly>(); });
    Node* victim = root->CreateChild("victim");
    victim->AddComponent<Recorder>("v");
    // Taken out of the scene so that its destruction in the second frame is its own and not part
    // of the scene unload.
    DontDestroyOnLoad(victim);
    Engine::Get().AddEndOfFrameHook([] { Note("hook"); });
    auto* o = root->Find("o")->GetComponent<Orderly>();

    // Both components are awake and enabled before either one starts. v keeps per-frame notes off,
    // so only o shows the stages.
    Step(0.02f);
    EXPECT_EQ(Journal(), (Lines{"o:Awake", "o:OnEnable", "v:Awake", "v:OnEnable", "o:Start", "v:Start",
                                "o:FixedUpdate", "o:Update", "o:Timer", "o:Tween", "o:LateUpdate", "hook"}))
        << "a routine that began this frame waits for the next";

    Journal().clear();
    // Both requests come in the middle of Update and are partly put off: v is disabled soon after
    // but destroyed near the end of the frame, and the scene switches only after LateUpdate.
    o->onUpdate = [victim] {
        victim->Destroy();
        SceneManager::LoadSceneAsync("Next");
    };
    // The routine now resumes between the updates and the timers. The old scene goes before n
    // wakes, v is destroyed after that, and the hook still comes last. n has no Start yet, because
    // the start stage of this frame is already over.
    Step(0.02f);
    EXPECT_EQ(Journal(),
              (Lines{"o:FixedUpdate", "o:Update", "v:OnDisable", "o:Routine", "o:Timer", "o:LateUpdate",
                     "o:OnDisable", "o:OnDestroy", "n:Awake", "n:OnEnable", "v:OnDestroy", "hook"}));
}

struct Fixed : Component {
    int fixedSteps = 0;
    // Time::deltaTime as FixedUpdate saw it: the fixed step, however long the frame is.
    float seenDelta = 0;
    void FixedUpdate() override {
        ++fixedSteps;
        seenDelta = Time::deltaTime;
    }
};

struct FixedCase {
    float frameDt;
    int frames;
    float timeScale;
    int expectedFixedSteps;
};

// Game time is frame length times scale, and what one frame leaves over counts towards the next.
// Two frames of 0.05 s make 0.1 s and so 5 steps of 0.02 s, though neither holds a whole number of
// them. At half speed 0.04 s gives 0.02 s, one step a frame.
TEST_F(Frame, FixedUpdateRunsOncePerFixedStepOfGameTime) {
    const FixedCase cases[] = {
        {0.02f, 5, 1, 5},                       // one per frame
        {0.01f, 6, 1, 3},                       // every other frame
        {0.05f, 2, 1, 5},                       // 0.1 s in two frames
        {0.1f, 1, 1, 5},                        // five in one long frame
        {0.04f, 5, 0.5f, 5}, {0.02f, 5, 0, 0},  // the game clock stands
    };
    for (const auto& c : cases) {
        // Gives the case a fresh clock and a time scale of 1, so nothing carries over from the
        // case before.
        Engine::Get().Reset();
        Node* root = LoadScene("S", [](Node& r) { r.CreateChild("f")->AddComponent<Fixed>(); });
        auto* f = root->Find("f")->GetComponent<Fixed>();
        Time::timeScale = c.timeScale;
        for (int i = 0; i < c.frames; ++i) Step(c.frameDt);
        EXPECT_EQ(f->fixedSteps, c.expectedFixedSteps) << "dt " << c.frameDt << " scale " << c.timeScale;
        // With no fixed step run, seenDelta still holds its initial 0 and there is nothing to
        // compare.
        if (c.expectedFixedSteps) {
            EXPECT_FLOAT_EQ(f->seenDelta, 0.02f);
        }
    }
}

// Game and real time part ways here. 0.25 + 3 puts both at 3.25; at scale 0 the next 0.5 s moves
// only real time, to 3.75; at scale 2 another 0.5 s adds 1 to game time, giving 4.25.
TEST_F(Frame, StepTakesExactlyTheStepGivenAndTimeScaleOnlyMovesGameTime) {
    Step(0.25f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.25f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.25f);
    EXPECT_EQ(Time::frameCount, 1);
    Step(3.0f);  // no clamp in the headless stepper
    EXPECT_DOUBLE_EQ(Time::time, 3.25);

    Time::timeScale = 0;
    Step(0.5f);
    EXPECT_EQ(Time::deltaTime, 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.5f);
    EXPECT_DOUBLE_EQ(Time::time, 3.25);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup, 3.75);

    Time::timeScale = 2;
    Step(0.5f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 1.0f);
    EXPECT_DOUBLE_EQ(Time::time, 4.25);
}

// 1 s in frames of 0.25 s takes 4. 0.3 s is no multiple, so the remainder costs a frame of its own
// and the count goes from 4 to 6.
TEST_F(Frame, StepForStepsWholeFrames) {
    Engine::Get().StepFor(1.0f, 0.25f);
    EXPECT_EQ(Time::frameCount, 4);
    Engine::Get().StepFor(0.3f, 0.25f);
    EXPECT_EQ(Time::frameCount, 6);
}

// The gap of 5 s is cut to 0.1 s on both clocks, where Step would take it whole. Each of the three
// calls presents a frame, the first one with its zero delta included.
TEST_F(Frame, RunFrameReadsTheBackendClockAndClampsAStall) {
    HeadlessBackend backend;
    Engine::Get().SetBackend(&backend);
    Engine::Get().RunFrame();
    EXPECT_EQ(Time::deltaTime, 0.0f) << "no earlier frame to measure from";
    backend.Advance(0.05);
    Engine::Get().RunFrame();
    EXPECT_NEAR(Time::deltaTime, 0.05f, 1e-6);
    backend.Advance(5.0);
    Engine::Get().RunFrame();
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.1f);
    EXPECT_EQ(backend.framesPresented(), 3);
    // The engine holds the address of a local, so it has to let go before that object leaves
    // scope.
    Engine::Get().SetBackend(nullptr);
}

TEST_F(Frame, WindowCloseQuitsThroughTheComponents) {
    HeadlessBackend backend;
    Engine::Get().SetBackend(&backend);
    LoadScene("S", [](Node& r) { r.CreateChild("n")->AddComponent<Recorder>("n"); });
    // Takes effect in the next RunFrame. n:Quit stays the last entry, so no OnDisable or OnDestroy
    // follows it in that frame.
    backend.RequestQuit();
    Engine::Get().RunFrame();
    EXPECT_TRUE(Engine::Get().quitRequested());
    EXPECT_EQ(Journal().back(), "n:Quit");
    Engine::Get().SetBackend(nullptr);
}

// b is disabled and still gets both calls, as pausing ignores the enabled state. The step after
// resuming counts as zero on both clocks whatever length it is given, and the one after that
// counts in full.
TEST_F(Frame, PauseAndResumeReachEveryComponentAndTheFrameAfterResumeIsZero) {
    Node* root = LoadScene("S", [](Node& r) {
        r.CreateChild("a")->AddComponent<Recorder>("a");
        r.CreateChild("b")->AddComponent<Recorder>("b")->SetEnabled(false);
    });
    Journal().clear();
    Engine::Get().SetApplicationPaused(true);
    Engine::Get().SetApplicationPaused(true);  // already paused: nothing more
    EXPECT_EQ(Journal(), (Lines{"a:Pause", "b:Pause"}));
    EXPECT_TRUE(Engine::Get().applicationPaused());

    Engine::Get().SetApplicationPaused(false);
    EXPECT_EQ(Journal().back(), "b:Resume");
    Step(0.5f);
    EXPECT_EQ(Time::deltaTime, 0.0f);
    EXPECT_EQ(Time::unscaledDeltaTime, 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.5f);
    (void)root;
}

// Quit runs the hooks itself, without a further frame, and after the components, so a hook can
// still store what a component changed in OnApplicationQuit.
TEST_F(Frame, QuitTellsEveryComponentThenRunsTheHooksOnce) {
    LoadScene("S", [](Node& r) { r.CreateChild("a")->AddComponent<Recorder>("a"); });
    Engine::Get().AddEndOfFrameHook([] { Note("save prefs"); });
    Journal().clear();
    Engine::Get().Quit();
    EXPECT_EQ(Journal(), (Lines{"a:Quit", "save prefs"}));
    EXPECT_TRUE(Engine::Get().quitRequested());
}

// The first frame adds the inner hook and then sets inner to -1; had the new hook run at once,
// inner would already be 0. In the second frame the outer hook sees -1 and does nothing, and the
// inner one raises it to 0.
TEST_F(Frame, HookAddedByAHookRunsFromTheNextFrame) {
    int inner = 0;
    Engine::Get().AddEndOfFrameHook([&] {
        if (inner == 0) Engine::Get().AddEndOfFrameHook([&] { ++inner; });
        if (inner == 0) inner = -1;
    });
    Step();
    EXPECT_EQ(inner, -1);
    Step();
    EXPECT_EQ(inner, 0);
}

TEST_F(Frame, ResetFreesEverythingAndCallsOnDestroy) {
    Node* root = LoadScene("S", [](Node& r) { r.CreateChild("a")->AddComponent<Recorder>("a"); });
    Node* kept = root->CreateChild("kept");
    kept->AddComponent<Recorder>("kept");
    DontDestroyOnLoad(kept);
    // A Ref turns false once its node is freed, so it can be asked after the reset where a plain
    // pointer could not.
    Ref<Node> a = root->Find("a");
    int hookCalls = 0;
    Engine::Get().AddEndOfFrameHook([&] { ++hookCalls; });
    Time::timeScale = 0.5f;
    Step(1);
    Journal().clear();

    // The active scene is torn down before the kept nodes. The hook ran once, in Step(1); the
    // count staying at 1 shows that Reset neither calls hooks nor keeps them.
    Engine::Get().Reset();
    EXPECT_EQ(enginetest::JournalOf(":OnDestroy"), (Lines{"a:OnDestroy", "kept:OnDestroy"}));
    EXPECT_FALSE(a);
    EXPECT_EQ(SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(Time::time, 0.0);
    EXPECT_EQ(Time::frameCount, 0);
    EXPECT_EQ(Time::timeScale, 1.0f);
    Step();
    EXPECT_EQ(hookCalls, 1);
}

// A nested Step that was obeyed would call Update again and recurse without end, and a nested
// Reset would free the component whose callback is running. The counts of 2 show that only the
// outer steps took place.
TEST_F(Frame, StepOrResetFromInsideAFrameIsRefused) {
    Node* root = LoadScene("S", [](Node& r) { r.CreateChild("a")->AddComponent<Recorder>("a"); });
    auto* a = root->Find("a")->GetComponent<Recorder>();
    a->onUpdate = [] {
        Engine::Get().Step(1);
        Engine::Get().Reset();
    };
    Step(0.1f);
    Step(0.1f);
    EXPECT_EQ(Time::frameCount, 2);
    EXPECT_EQ(a->updates, 2);
}

// Waits on the clocks and on a condition, as game code does.
struct Waiter : Component {
    // Stays false in the idle cases, so the routine waiting on it has no time at which it comes
    // due.
    bool go = false;
    Routine OnGameClock(float s) { co_await Wait(s); }
    Routine OnRealClock(float s) { co_await WaitRealtime(s); }
    Routine OnCondition() {
        co_await WaitUntil([this] { return go; });
    }
    Routine EveryFrame() {
        for (;;) co_await NextFrame();
    }
    // Empty because only its due time counts: IdleSeconds is asked before any frame could call it.
    void Ding() {}
};

// How long a window may sleep with nothing on screen changing: until the first thing that comes due.
TEST_F(Frame, IdleLastsUntilTheNextTimerTweenOrRoutineIsDue) {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        // Arms the waiter once the scene is loaded and the time scale is set.
        std::function<void(Waiter&)> set;
        float timeScale;
        double idle;
    };
    const Case cases[] = {
        {"nothing at all", [](Waiter&) {}, 1, kNever},
        {"a timer in 2 s", [](Waiter& w) { w.Invoke(&Waiter::Ding, 2); }, 1, 2},
        {"a timer in 2 game s at half speed", [](Waiter& w) { w.Invoke(&Waiter::Ding, 2); }, 0.5f, 4},
        {"a timer while the game clock stands", [](Waiter& w) { w.Invoke(&Waiter::Ding, 2); }, 0, kNever},
        {"a routine waiting 3 s", [](Waiter& w) { w.StartRoutine(w.OnGameClock(3)); }, 1, 3},
        {"a routine waiting 3 real s, clock stopped", [](Waiter& w) { w.StartRoutine(w.OnRealClock(3)); }, 0,
         3},
        {"a routine waiting for a condition", [](Waiter& w) { w.StartRoutine(w.OnCondition()); }, 1, kNever},
        {"a routine every frame", [](Waiter& w) { w.StartRoutine(w.EveryFrame()); }, 1, 0},
        {"a moving tween",
         [](Waiter& w) {
             // A tween in motion changes the picture each frame, so there is no time to sleep.
             Tween::MoveLocal(w.node(), {5, 0, 0}, 1);
         },
         1, 0},
        {"a tween starting in 1 s",
         [](Waiter& w) {
             // Nothing moves during the delay, so the wait lasts until the tween begins.
             Tween::MoveLocal(w.node(), {5, 0, 0}, 1).Delay(1);
         },
         1, 1},
        {"a delayed call in 1.5 s", [](Waiter& w) { Tween::DelayedCall(w.node(), 1.5f, [] {}); }, 1, 1.5},
        {"a paused tween",
         [](Waiter& w) {
             Tween::MoveLocal(w.node(), {5, 0, 0}, 1);
         },
         0, kNever},
        {"a real-time tween, clock stopped",
         [](Waiter& w) {
             Tween::MoveLocal(w.node(), {5, 0, 0}, 1).Realtime();
         },
         0, 0},
        {"the earliest of two",
         [](Waiter& w) {
             // The timer is due in 2 s and the routine in 0.5 s; the smaller one wins.
             w.Invoke(&Waiter::Ding, 2);
             w.StartRoutine(w.OnGameClock(0.5f));
         },
         1, 0.5},
    };
    for (const Case& c : cases) {
        Engine::Get().Reset();
        Node* root = LoadScene("Idle", [](Node& r) { r.CreateChild("w")->AddComponent<Waiter>(); });
        Time::timeScale = c.timeScale;
        c.set(*root->Find("w")->GetComponent<Waiter>());
        const double idle = Engine::Get().IdleSeconds();
        // Infinity minus infinity is not a number, so the endless cases are compared for equality
        // and not by distance.
        if (c.idle == kNever)
            EXPECT_EQ(idle, kNever) << c.what;
        else
            EXPECT_NEAR(idle, c.idle, 1e-4) << c.what;
    }
    Time::timeScale = 1;
}

// The switch happens inside a frame, so a window that slept here would hold up the load.
TEST_F(Frame, ASceneBeingLoadedNeedsEveryFrame) {
    LoadScene("Here", [](Node&) {});
    SceneManager::Register("There", [](Scene&) {});
    SceneManager::LoadSceneAsync("There");
    EXPECT_EQ(Engine::Get().IdleSeconds(), 0);
}

}  // namespace
}  // namespace enginetest
