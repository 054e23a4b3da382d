/*
 * Checks coroutine routines: when they resume, how they nest and when their frames are freed.
 * StartRoutine runs a body at once up to its first wait; later each Step resumes those whose wait
 * is over, and the journal shows the order. A routine can end by itself, be stopped through its
 * handle or its component, or die with its node or the engine. FrameProbe locals count the bodies
 * still held, and the fixture expects none after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/EngineFixture.h"
#include "platform/Log.h"

using namespace engine;

namespace enginetest {
namespace {

// Counts live coroutine frames: a routine holds one as a local, so a freed frame shows.
struct FrameProbe {
    static inline int alive = 0;
    // The count goes up when the body reaches the probe's declaration, not when the Routine object
    // is made.
    FrameProbe() { ++alive; }
    ~FrameProbe() { --alive; }
    FrameProbe(const FrameProbe&) = delete;
    FrameProbe& operator=(const FrameProbe&) = delete;
};

struct Runner : Component {
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }

    Routine Steps() {
        FrameProbe probe;
        Note("begin");
        co_await NextFrame();
        Note("frame");
        co_await Wait(1.0f);
        Note("waited");
    }
    // The tag is taken by value so that it is copied into the coroutine frame. A reference would
    // point at a temporary that is gone by the first resume.
    Routine Forever(std::string tag) {
        FrameProbe probe;
        for (;;) {
            co_await NextFrame();
            Note(tag);
        }
    }
    Routine Child(float seconds) {
        Note("child begin");
        co_await Wait(seconds);
        Note("child end");
    }
    Routine Instant() {
        Note("instant");
        co_return;
    }
    Routine Parent() {
        FrameProbe probe;
        co_await Instant();
        Note("after instant");
        co_await Child(0.5f);
        Note("after child");
    }
    Routine RealWait() {
        co_await WaitRealtime(1.0f);
        Note("real");
    }
    // The frame keeps only the pointer, so the flag must outlive the routine.
    Routine Until(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        Note("until");
    }
};

class Routines : public EngineTest {
protected:
    Runner* Make(const std::string& name = "r") {
        // Loads a scene on the first call only; later calls add nodes to the active one. The
        // Runner joins a live scene, so routines can be started on it right away.
        Node* root = SceneManager::GetActiveScene() ? SceneManager::GetActiveScene()->root()
                                                    : LoadScene("S", [](Node&) {});
        return root->CreateChild(name)->AddComponent<Runner>();
    }
    void SetUp() override {
        EngineTest::SetUp();
        // The counter is static, so a frame leaked in one test would otherwise count in the next.
        FrameProbe::alive = 0;
    }
    void TearDown() override {
        EngineTest::TearDown();
        EXPECT_EQ(FrameProbe::alive, 0) << "a coroutine frame outlived the engine";
    }
};

TEST_F(Routines, RunsAtOnceToItsFirstWaitThenOnFrameAndGameTime) {
    Runner* r = Make();
    RoutineHandle h = r->StartRoutine(r->Steps());
    EXPECT_EQ(Journal(), Lines{"begin"});
    EXPECT_TRUE(h.running());
    // The first Step ends NextFrame and begins the one-second wait. After the second Step 0.5 s of
    // it has passed, and after the third the full 1.0 s.
    Step(0.5f);
    EXPECT_EQ(Journal().back(), "frame");
    Step(0.5f);
    EXPECT_EQ(Journal().back(), "frame");
    Step(0.5f);
    EXPECT_EQ(Journal().back(), "waited");
    EXPECT_FALSE(h.running());
    EXPECT_EQ(FrameProbe::alive, 0) << "an ended routine frees its frame";
}

TEST_F(Routines, ARoutineStartedInUpdateWaitsForTheNextFrame) {
    Runner* r = Make();
    Step();
    // The new routine reaches its first wait inside this Update and must not be resumed in the
    // same frame. Clearing onUpdate keeps it to one start and stays last, because it destroys the
    // closure holding r.
    r->onUpdate = [r] {
        r->StartRoutine(r->Forever("tick"));
        r->onUpdate = nullptr;
    };
    Step();
    EXPECT_TRUE(Journal().empty());
    Step();
    EXPECT_EQ(Journal(), Lines{"tick"});
}

TEST_F(Routines, GameWaitsStandStillAtTimeScaleZeroRealWaitsRunOn) {
    Runner* r = Make();
    r->StartRoutine(r->Child(1.0f));
    r->StartRoutine(r->RealWait());
    Time::timeScale = 0;
    // Two real seconds in steps of 0.25 s finish the realtime wait but add nothing to game time,
    // so the child still needs a full second once the scale is back at 1.
    Engine::Get().StepFor(2, 0.25f);
    EXPECT_EQ(Journal(), (Lines{"child begin", "real"}));
    Time::timeScale = 1;
    Engine::Get().StepFor(1, 0.25f);
    EXPECT_EQ(Journal().back(), "child end");
}

TEST_F(Routines, WaitUntilChecksItsConditionOncePerFrame) {
    Runner* r = Make();
    bool flag = true;  // true already: still waits for the next routine step
    r->StartRoutine(r->Until(&flag));
    EXPECT_TRUE(Journal().empty());
    Step();
    EXPECT_EQ(Journal(), Lines{"until"});

    flag = false;
    r->StartRoutine(r->Until(&flag));
    Engine::Get().StepFor(1);
    EXPECT_EQ(Journal().size(), 1u);
    flag = true;
    Step();
    EXPECT_EQ(Journal().back(), "until");
}

TEST_F(Routines, AwaitedRoutineRunsToItsEndFirstAndOneThatEndsAtOnceDoesNotCostAFrame) {
    Runner* r = Make();
    // Instant ends without waiting, so the parent goes straight on into Child within this call.
    // Child's 0.5 s are then up after two steps of 0.25 s.
    r->StartRoutine(r->Parent());
    EXPECT_EQ(Journal(), (Lines{"instant", "after instant", "child begin"}));
    Step(0.25f);
    EXPECT_EQ(Journal().back(), "child begin");
    Step(0.25f);
    EXPECT_EQ(Journal(), (Lines{"instant", "after instant", "child begin", "child end", "after child"}))
        << "the parent goes on in the frame its child ends";
}

TEST_F(Routines, StopRoutineStopsThatOneStopAllStopsTheRest) {
    Runner* r = Make();
    RoutineHandle a = r->StartRoutine(r->Forever("a"));
    RoutineHandle b = r->StartRoutine(r->Forever("b"));
    RoutineHandle c = r->StartRoutine(r->Forever("c"));
    Step();
    r->StopRoutine(b);
    EXPECT_FALSE(b.running());
    // The frame is freed inside StopRoutine, without waiting for a Step.
    EXPECT_EQ(FrameProbe::alive, 2);
    Step();
    EXPECT_EQ(Journal(), (Lines{"a", "b", "c", "a", "c"}));
    r->StopAllRoutines();
    EXPECT_FALSE(a.running());
    EXPECT_FALSE(c.running());
    EXPECT_EQ(FrameProbe::alive, 0);
    Step();
    EXPECT_EQ(Journal().size(), 5u);
}

TEST_F(Routines, ARoutineStoppedByAnotherInTheSameStepDoesNotResume) {
    Runner* r = Make();
    RoutineHandle victim;
    struct Killer {
        // A static function with parameters, since those are copied into the frame; captures of a
        // coroutine lambda stay in the closure, which may be gone at the next resume.
        static Routine Run(Runner* owner, RoutineHandle* target) {
            co_await NextFrame();
            owner->StopRoutine(*target);
            Note("killed");
        }
    };
    // The victim's handle is still empty here. That works because the killer reads it only after
    // its NextFrame, when the next line has filled it. Started first, the killer also resumes
    // first, while the victim is due in the same step.
    r->StartRoutine(Killer::Run(r, &victim));
    victim = r->StartRoutine(r->Forever("victim"));
    Step();
    EXPECT_EQ(Journal(), Lines{"killed"});
}

struct DeathCase {
    const char* what;
    std::function<void(Runner*)> end;
    // False means the routines are expected to go on: disabling a component stops its Update but
    // not its routines.
    bool stopsRoutines;
};

TEST_F(Routines, StopAndFreeTheirFramesWhenTheNodeGoesOffOrTheOwnerIsDestroyed) {
    const DeathCase cases[] = {
        {"node deactivated", [](Runner* r) { r->node()->SetActive(false); }, true},
        {"parent deactivated", [](Runner* r) { r->node()->parent()->SetActive(false); }, true},
        {"node destroyed", [](Runner* r) { r->node()->Destroy(); }, true},
        {"component disabled", [](Runner* r) { r->SetEnabled(false); }, false},
    };
    for (const auto& dc : cases) {
        Engine::Get().Reset();
        Journal().clear();
        Node* root = LoadScene(
            "S", [](Node& s) { s.CreateChild("holder")->CreateChild("r")->AddComponent<Runner>(); });
        auto* r = root->Find("holder/r")->GetComponent<Runner>();
        RoutineHandle h = r->StartRoutine(r->Forever("tick"));
        // Covers a routine suspended inside another. The two steps add up to 0.2 s, less than
        // Child's 0.5 s, so it cannot end by itself, and a surviving pair counts as two probes:
        // this one and Forever's.
        RoutineHandle nested = r->StartRoutine(r->Parent());
        Step(0.1f);
        dc.end(r);
        EXPECT_EQ(h.running(), !dc.stopsRoutines) << dc.what;
        EXPECT_EQ(FrameProbe::alive, dc.stopsRoutines ? 0 : 2) << dc.what;
        Step(0.1f);
        // The first Step gives one tick in each case; the second adds another only where the
        // routines survive.
        EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "tick"), dc.stopsRoutines ? 1 : 2)
            << dc.what;
        (void)nested;
    }
}

TEST_F(Routines, ARoutineMaySwitchOffItsOwnNode) {
    Runner* r = Make();
    struct Self {
        static Routine HideSelf(Runner* owner) {
            FrameProbe probe;
            co_await NextFrame();
            // Destroying a coroutine that is not suspended is undefined behaviour, so the stop can
            // only free this frame once the body reaches its next wait. The line after that wait
            // never runs.
            owner->node()->SetActive(false);
            Note("still running to its wait");
            co_await NextFrame();
            Note("never");
        }
    };
    r->StartRoutine(Self::HideSelf(r));
    Step();
    Step();
    EXPECT_EQ(Journal(), Lines{"still running to its wait"});
    EXPECT_EQ(FrameProbe::alive, 0);
}

TEST_F(Routines, StartOnAnInactiveNodeIsRefusedAndTheFrameFreed) {
    Runner* r = Make();
    r->node()->SetActive(false);
    platform::LogCapture log;
    // The refusal comes before the body is entered, so "begin" is not noted, and the returned
    // handle can still be asked.
    RoutineHandle h = r->StartRoutine(r->Steps());
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(log.Contains("inactive"));
    EXPECT_EQ(FrameProbe::alive, 0);
}

TEST_F(Routines, ANeverStartedRoutineFreesItsFrame) {
    // Calling Steps() only creates the Routine; its body waits for StartRoutine, so nothing
    // reaches the journal.
    Runner* r = Make();
    { Routine unused = r->Steps(); }
    EXPECT_EQ(FrameProbe::alive, 0);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Routines, ResetFreesRunningRoutines) {
    Runner* r = Make();
    r->StartRoutine(r->Forever("a"));
    r->StartRoutine(r->Parent());
    // Both routines are in the middle of a wait, one of them inside a nested routine, and Reset
    // must release them before it returns.
    Engine::Get().Reset();
    EXPECT_EQ(FrameProbe::alive, 0);
}

}  // namespace
}  // namespace enginetest
