/*
 * Checks the timers that components set on themselves with Invoke and InvokeRepeating, which run
 * on game time. Make places Clock components in one shared scene, a test sets timers on them, and
 * each Step advances the clock by a chosen frame length and fires what has come due. The calls
 * land in the shared Journal, whose order is the order of firing.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "platform/Log.h"

using namespace engine;

namespace enginetest {
namespace {

// Notes "<tag>:<method>" for every timer call.
struct Clock : Component {
    explicit Clock(std::string t) : tag(std::move(t)) {}
    void Ding() { Note(tag + ":Ding"); }
    void Dong() { Note(tag + ":Dong"); }
    void Tick() {
        ++ticks;
        Note(tag + ":Tick");
        // The hook runs after the count has gone up, so it sees the number of the current tick and
        // can cancel on exactly the third.
        if (onTick) onTick();
    }
    std::string tag;
    int ticks = 0;
    std::function<void()> onTick;
};

class Scheduler : public EngineTest {
protected:
    Clock* Make(const std::string& tag) {
        Node* root = SceneManager::GetActiveScene() ? SceneManager::GetActiveScene()->root()
                                                    : LoadScene("S", [](Node&) {});
        return root->CreateChild(tag)->AddComponent<Clock>(tag);
    }
};

TEST_F(Scheduler, InvokeFiresOnceAfterItsDelayOfGameTime) {
    Clock* c = Make("c");
    c->Invoke(&Clock::Ding, 0.5f);
    EXPECT_TRUE(c->IsInvoking(&Clock::Ding));
    EXPECT_FALSE(c->IsInvoking(&Clock::Dong));
    for (int i = 0; i < 4; ++i) Step(0.1f);
    EXPECT_TRUE(Journal().empty());
    Step(0.1f);
    EXPECT_EQ(Journal(), Lines{"c:Ding"});
    EXPECT_FALSE(c->IsInvoking());
    Engine::Get().StepFor(2, 0.1f);
    EXPECT_EQ(Journal().size(), 1u);
}

struct RepeatCase {
    float delay, period, frameDt, runFor;
    // The count is the whole periods that fit after the delay, plus the first call: 3.0 - 0.5
    // leaves two full periods of 1.0, so 3 ticks.
    int expectedTicks;
};

TEST_F(Scheduler, InvokeRepeatingFiresOncePerElapsedPeriodEvenInLongFrames) {
    const RepeatCase cases[] = {
        {0.5f, 1.0f, 0.1f, 3.0f, 3},      // 0.5, 1.5, 2.5
        {0.02f, 0.02f, 0.02f, 1.0f, 50},  // the kitchen tick, one per frame
        {0.02f, 0.02f, 0.1f, 1.0f, 50},   // five per long frame
        {0.0f, 0.25f, 1.0f, 1.0f, 5},     // 0, .25, .5, .75 and 1 all in one frame
    };
    for (const auto& rc : cases) {
        Engine::Get().Reset();
        Clock* c = Make("c");
        c->InvokeRepeating(&Clock::Tick, rc.delay, rc.period);
        Engine::Get().StepFor(rc.runFor, rc.frameDt);
        EXPECT_EQ(c->ticks, rc.expectedTicks) << "period " << rc.period << " frame " << rc.frameDt;
    }
}

TEST_F(Scheduler, DueTimersOfALongFrameFireInDueOrderAcrossComponents) {
    Clock* a = Make("a");
    Clock* b = Make("b");
    a->Invoke(&Clock::Ding, 0.3f);
    b->Invoke(&Clock::Ding, 0.1f);
    a->InvokeRepeating(&Clock::Tick, 0.25f, 0.25f);
    b->Invoke(&Clock::Dong, 0.5f);  // same time as a's second tick, set later: after it
    Step(0.6f);
    // Due at 0.1, 0.25, 0.3, 0.5 and 0.5, which is neither the order they were set in nor grouped
    // by component.
    EXPECT_EQ(Journal(), (Lines{"b:Ding", "a:Tick", "a:Ding", "a:Tick", "b:Dong"}));
}

TEST_F(Scheduler, CancelInvokeByMethodLeavesTheOthers) {
    Clock* a = Make("a");
    Clock* b = Make("b");
    a->InvokeRepeating(&Clock::Tick, 0.1f, 0.1f);
    a->Invoke(&Clock::Ding, 0.1f);
    b->InvokeRepeating(&Clock::Tick, 0.1f, 0.1f);
    a->CancelInvoke(&Clock::Tick);
    EXPECT_FALSE(a->IsInvoking(&Clock::Tick));
    EXPECT_TRUE(a->IsInvoking(&Clock::Ding));
    EXPECT_TRUE(b->IsInvoking(&Clock::Tick)) << "the same method of another component";
    Step(0.1f);
    EXPECT_EQ(Journal(), (Lines{"a:Ding", "b:Tick"}));

    b->Invoke(&Clock::Dong, 1);
    b->CancelInvoke();
    EXPECT_FALSE(b->IsInvoking());
    Step(2);
    EXPECT_EQ(Journal().size(), 2u);
}

TEST_F(Scheduler, ATimerMayCancelItselfOrSetAnotherInsideItsCall) {
    Clock* c = Make("c");
    c->onTick = [c] {
        if (c->ticks == 3) c->CancelInvoke(&Clock::Tick);
        c->Invoke(&Clock::Ding, 0);
        EXPECT_TRUE(c->IsInvoking(&Clock::Ding));
    };
    c->InvokeRepeating(&Clock::Tick, 0.1f, 0.1f);
    Step(1.0f);  // ten periods due, cancelled on the third
    EXPECT_EQ(c->ticks, 3);
    EXPECT_EQ(enginetest::JournalOf(":Ding").size(), 0u) << "set during the timer step: next frame";
    Step(0.01f);
    // Each of the three ticks set its own Ding: a second Invoke of the same method adds a call and
    // does not replace the waiting one.
    EXPECT_EQ(enginetest::JournalOf(":Ding").size(), 3u);
}

TEST_F(Scheduler, TimersRunOnWhileDisabledOrInactiveAndDieWithTheComponent) {
    Clock* off = Make("off");
    Clock* hidden = Make("hidden");
    Clock* gone = Make("gone");
    for (Clock* c : {off, hidden, gone}) c->InvokeRepeating(&Clock::Tick, 0.1f, 0.1f);
    off->SetEnabled(false);
    hidden->node()->SetActive(false);
    gone->node()->Destroy();
    // Destroy drops the timers at once, without waiting for a frame.
    EXPECT_FALSE(gone->IsInvoking());
    Step(0.1f);
    EXPECT_EQ(off->ticks, 1);
    EXPECT_EQ(hidden->ticks, 1);
    Step(0.1f);
    EXPECT_EQ(Journal(), (Lines{"off:Tick", "hidden:Tick", "off:Tick", "hidden:Tick"}));
}

TEST_F(Scheduler, DestroyedByAnEarlierTimerInTheSameStepDoesNotFire) {
    Clock* a = Make("a");
    Clock* b = Make("b");
    a->onTick = [b] { b->node()->Destroy(); };
    a->Invoke(&Clock::Tick, 0.1f);
    b->Invoke(&Clock::Ding, 0.2f);
    // Both timers are due within this one frame, so the scheduler must notice that b is gone after
    // a's call at 0.1 and before b's turn at 0.2.
    Step(0.5f);
    EXPECT_EQ(Journal(), Lines{"a:Tick"});
}

TEST_F(Scheduler, NothingFiresWhileTheGameClockStands) {
    Clock* c = Make("c");
    c->InvokeRepeating(&Clock::Tick, 0.1f, 0.1f);
    c->Invoke(&Clock::Ding, 0);
    Time::timeScale = 0;
    Engine::Get().StepFor(2, 0.1f);
    EXPECT_TRUE(Journal().empty());
    Time::timeScale = 1;
    Step(0.1f);
    // Even the zero delay did not fire while the clock stood. Once it runs, Ding, due at 0, goes
    // before Tick, due at 0.1.
    EXPECT_EQ(Journal(), (Lines{"c:Ding", "c:Tick"}));
}

TEST_F(Scheduler, ARepeatingTimerWithoutAPeriodIsRefusedWithAMessage) {
    Clock* c = Make("c");
    platform::LogCapture log;
    c->InvokeRepeating(&Clock::Tick, 0, 0);
    // A long frame fires once per elapsed period, so a zero period would never use the frame up;
    // the timer is refused and not stored.
    EXPECT_FALSE(c->IsInvoking());
    EXPECT_TRUE(log.Contains("InvokeRepeating"));
    Step(0.1f);  // and nothing loops forever
    EXPECT_EQ(c->ticks, 0);
}

struct Base : Component {
    virtual void Act() { Note("base"); }
    void Other() { Note("other"); }
};
struct Derived : Base {
    void Act() override { Note("derived"); }
};

TEST_F(Scheduler, KeysTellMethodsApartAndVirtualCallsReachTheOverride) {
    Node* root = LoadScene("S", [](Node&) {});
    auto* d = root->CreateChild("d")->AddComponent<Derived>();
    // Both methods are named through Base: the cancel must hit Other alone, and the virtual Act
    // must still end in Derived.
    d->Invoke(&Base::Act, 0.1f);
    d->Invoke(&Base::Other, 0.1f);
    d->CancelInvoke(&Base::Other);
    Step(0.1f);
    EXPECT_EQ(Journal(), Lines{"derived"});
}

}  // namespace
}  // namespace enginetest
