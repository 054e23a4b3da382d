/*
 * Checks the tweens that move, scale or tint a Node over time. A test starts one through Tween,
 * shapes it by chaining calls on the returned TweenHandle, then drives it with the fixture's Step,
 * which takes a frame length and a number of frames. Values are read back from the node or its
 * component, and completion callbacks set local counters or flags. The rules covered include what
 * happens when a node dies, when tweens collide on one property and when game time stands still.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HeadlessSceneFixture.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

class TweenTest : public HeadlessSceneFixture {};

// Every property tween: halfway at half time (linear), exactly on target at the end, one completion.
struct PropertyCase {
    std::string name;
    std::function<TweenHandle(Node*)> start;
    std::function<Vec3(Node*)> read;
    Vec3 halfway, end;
};

TEST_F(TweenTest, PropertiesReachHalfwayAndLandExactlyOnTarget) {
    const std::vector<PropertyCase> cases = {
        {"MoveLocal",
         [](Node* n) {
             return Tween::MoveLocal(n, {100, -50, 0}, 1.0f);
         },
         [](Node* n) { return n->localPosition; },
         {50, -25, 0},
         {100, -50, 0}},
        {"Move (world, under a moved parent)",
         [](Node* n) {
             // The parent sits at x 200 and n at its origin, so the world path runs from 200 to
             // 300 and passes 250 halfway.
             return Tween::Move(n, {300, 0, 0}, 1.0f);
         },
         [](Node* n) { return n->position(); },
         {250, 0, 0},
         {300, 0, 0}},
        {"Scale",
         [](Node* n) {
             return Tween::Scale(n, {3, 3, 3}, 1.0f);
         },
         [](Node* n) { return n->localScale; },
         {2, 2, 2},
         {3, 3, 3}},
        {"Color of an Image",
         [](Node* n) {
             return Tween::Color(n, {0, 0.5f, 1, 0}, 1.0f);
         },
         [](Node* n) {
             auto c = n->GetComponent<Image>()->color;
             // Vec3 has no room for a fourth channel, so blue and alpha are added. From opaque
             // white, halfway gives blue 1 plus alpha 0.5, which is 1.5; the end gives 1 plus 0.
             return Vec3{c.r, c.g, c.b + c.a};
         },
         {0.5f, 0.75f, 1.5f},
         {0, 0.5f, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Make("parent", {200, 0, 0});
        Node* n = Make("n", {}, {}, parent);
        n->AddComponent<Image>();
        int completed = 0;
        c.start(n).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
        Step(0.1f, 5);
        ExpectNear(c.read(n), c.halfway);
        Step(0.1f, 5);
        EXPECT_EQ(c.read(n), c.end);  // exact, not near
        EXPECT_EQ(completed, 1);
        Step(0.1f, 3);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(Tween::ActiveCount(n), 0);
        parent->Destroy();
        Step(0.01f);
    }
}

TEST_F(TweenTest, ColourTweenDrivesAText) {
    Node* n = Make("label");
    auto* text = n->AddComponent<Text>();
    Tween::Color(n, {1, 0, 0, 1}, 0.2f);
    Step(0.1f, 2);
    EXPECT_EQ(text->color, (engine::Color{1, 0, 0, 1}));
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    EXPECT_EQ(Tween::kDefaultEase, Ease::OutQuad);
    Node* n = Make("n");
    n->localScale = {0, 0, 0};
    Tween::Scale(n, {1, 1, 1}, 1.0f);
    Step(0.25f, 2);
    EXPECT_NEAR(n->localScale.x, 0.75f, 1e-5f);  // 1 - (1 - 0.5)^2
}

TEST_F(TweenTest, EasesStartAtZeroEndAtOneAndShapeTheMiddle) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    // The Back eases leave the 0 to 1 range: at half time OutBack is about 0.0877 past the target
    // and InBack the same amount below the start. Only the progress is clamped, not the result.
    const std::vector<Case> cases = {
        {Ease::Linear, 0.5f},        {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},     {Ease::OutCubic, 0.875f},    {Ease::InOutSine, 0.5f},
        {Ease::OutBack, 1.0876975f}, {Ease::InBack, -0.0876975f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_FLOAT_EQ(Tween::Evaluate(c.ease, 0), 0);
        EXPECT_FLOAT_EQ(Tween::Evaluate(c.ease, 1), 1);
        EXPECT_NEAR(Tween::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
        EXPECT_FLOAT_EQ(Tween::Evaluate(c.ease, 2), 1);  // clamped
    }
}

// A chain started from OnComplete gets the rest of the frame: 0.3 s + 0.3 s takes 0.6 s, not 0.6 s
// plus a frame per link.
TEST_F(TweenTest, ChainedTweenKeepsTheLeftoverOfTheFrame) {
    Node* n = Make("n");
    n->localScale = {0, 0, 0};
    bool secondDone = false;
    Tween::Scale(n, {3, 3, 3}, 0.3f).SetEase(Ease::Linear).OnComplete([&] {
        Tween::Scale(n, {6, 6, 6}, 0.3f).SetEase(Ease::Linear).OnComplete([&] { secondDone = true; });
    });
    Step(0.25f);
    EXPECT_NEAR(n->localScale.x, 2.5f, 1e-4f);
    Step(0.25f);  // 0.5 s: the second tween is 0.2 s in
    // The first tween ends at 0.3 s, in the middle of this frame, and the remaining 0.2 s goes to
    // the second: 3 + 3 * 2/3 = 5. Dropping the leftover would show 3 here.
    EXPECT_NEAR(n->localScale.x, 3 + 3 * (0.2f / 0.3f), 1e-4f);
    EXPECT_FALSE(secondDone);
    Step(0.1f);  // 0.6 s
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(n->localScale, (Vec3{6, 6, 6}));
}

TEST_F(TweenTest, ChainOfSixFrameStepsEndsOnTheSixthFrame) {
    for (float dt : {0.1f, 1.0f / 60.0f, 0.05f}) {
        SCOPED_TRACE(dt);
        Node* n = Make("n");
        double doneAt = -1;
        double clock = 0;
        Tween::Scale(n, {2, 2, 2}, 0.3f).OnComplete([&] {
            Tween::Scale(n, {1, 1, 1}, 0.3f).OnComplete([&] { doneAt = clock; });
        });
        while (doneAt < 0 && clock < 2) {
            clock += dt;  // the time at the end of the frame being stepped
            Step(dt);
        }
        // Half a frame of tolerance is too little to hide an extra frame, so rounding in the sum
        // of the frame times must not push the end to a later one.
        EXPECT_NEAR(doneAt, 0.6, dt / 2);
        n->Destroy();
        Step(0.001f);
    }
}

TEST_F(TweenTest, GameTweensStandStillAtTimeScaleZeroRealtimeOnesRunOn) {
    Node* game = Make("game");
    Node* real = Make("real");
    bool realDone = false;
    Tween::MoveLocal(game, {100, 0, 0}, 0.5f);
    Tween::MoveLocal(real, {100, 0, 0}, 0.5f).Realtime().OnComplete([&] { realDone = true; });
    Time::timeScale = 0;
    Step(0.1f, 10);
    EXPECT_EQ(game->localPosition, (Vec3{0, 0, 0}));
    EXPECT_EQ(real->localPosition, (Vec3{100, 0, 0}));
    EXPECT_TRUE(realDone);
    Time::timeScale = 1;
    // None of the second spent at scale zero counts: the game tween covers its whole 0.5 s here.
    Step(0.1f, 5);
    EXPECT_EQ(game->localPosition, (Vec3{100, 0, 0}));
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsTakenWhenItBegins) {
    Node* n = Make("n");
    Tween::MoveLocal(n, {100, 0, 0}, 1.0f).SetEase(Ease::Linear).Delay(0.5f);
    Step(0.1f, 4);
    EXPECT_EQ(n->localPosition, (Vec3{0, 0, 0}));
    n->localPosition = {50, 0, 0};  // moved during the delay
    Step(0.1f, 6);                  // 1.0 s: half of the tween after the 0.5 s delay
    // Half of the way from 50 to 100. Had the start been taken when the tween was created, this
    // would read 50.
    EXPECT_NEAR(n->localPosition.x, 75.0f, 1e-3f);
    Step(0.1f, 5);
    EXPECT_EQ(n->localPosition, (Vec3{100, 0, 0}));
}

TEST_F(TweenTest, TweensDieWithTheirNode) {
    Node* n = Make("n");
    Node* child = Make("child", {}, {}, n);
    int completions = 0;
    TweenHandle own = Tween::Scale(n, {2, 2, 2}, 0.5f).OnComplete([&] { ++completions; });
    Tween::MoveLocal(child, {5, 0, 0}, 0.5f).OnComplete([&] { ++completions; });
    Tween::DelayedCall(n, 0.2f, [&] { ++completions; });
    Step(0.1f);
    // All three callbacks are still waiting at 0.1 s: the node's tween, its child's and the
    // delayed call. None may run later, since the things they refer to may be gone.
    n->Destroy();
    Step(0.1f, 10);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(own.active());
    own.Kill(true);  // harmless on a dead tween
    own.SetEase(Ease::Linear).OnComplete([] {});
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
    Node* n = Make("n");
    int completions = 0;
    TweenHandle h = Tween::MoveLocal(n, {100, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Step(0.1f, 2);
    Vec3 midway = n->localPosition;
    h.Kill();
    Step(0.1f, 10);
    EXPECT_EQ(n->localPosition, midway);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(h.active());

    TweenHandle done = Tween::MoveLocal(n, {7, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Step(0.1f);
    // Kill(true) jumps to the target and calls OnComplete inside the call, with no further frame,
    // whereas the plain Kill above leaves the value where it was and calls nothing.
    done.Kill(true);
    EXPECT_EQ(n->localPosition, (Vec3{7, 0, 0}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillOfANodeSparesItsChildren) {
    Node* n = Make("n");
    Node* child = Make("child", {}, {}, n);
    Tween::Scale(n, {2, 2, 2}, 1.0f);
    Tween::Scale(child, {2, 2, 2}, 1.0f);
    Step(0.1f);
    Tween::Kill(n, true);
    EXPECT_EQ(n->localScale, (Vec3{2, 2, 2}));
    EXPECT_EQ(Tween::ActiveCount(n), 0);
    EXPECT_EQ(Tween::ActiveCount(child), 1);
}

TEST_F(TweenTest, NewerTweenOfTheSamePropertyWins) {
    Node* n = Make("n");
    bool olderDone = false, newerDone = false;
    Tween::Scale(n, {5, 5, 5}, 1.0f).OnComplete([&] { olderDone = true; });
    Tween::MoveLocal(n, {10, 0, 0}, 1.0f);  // another property lives on
    Step(0.1f);
    Tween::Scale(n, {2, 2, 2}, 0.5f).OnComplete([&] { newerDone = true; });
    // Long enough for the older tween to have ended too, had it lived. Its OnComplete is dropped
    // when it is replaced, so a step chained to it would not run.
    Step(0.1f, 12);
    EXPECT_EQ(n->localScale, (Vec3{2, 2, 2}));
    EXPECT_EQ(n->localPosition, (Vec3{10, 0, 0}));
    EXPECT_FALSE(olderDone);
    EXPECT_TRUE(newerDone);
}

TEST_F(TweenTest, MoveAndMoveLocalAreOneProperty) {
    Node* n = Make("n");
    Tween::MoveLocal(n, {10, 0, 0}, 1.0f);
    Tween::Move(n, {-10, 0, 0}, 1.0f);
    Step(0.1f, 12);
    // Both write the node's position, so the later call replaces the earlier one; nothing offsets
    // n here, so world and local values agree.
    EXPECT_EQ(n->localPosition, (Vec3{-10, 0, 0}));
}

TEST_F(TweenTest, DelayedCallFiresOnceOnGameTime) {
    Node* n = Make("n");
    int calls = 0;
    Tween::DelayedCall(n, 0.5f, [&] { ++calls; });
    Step(0.1f, 4);
    EXPECT_EQ(calls, 0);
    Time::timeScale = 0;
    Step(0.1f, 5);
    EXPECT_EQ(calls, 0);
    Time::timeScale = 1;
    // The 0.4 s waited before the stop is kept, so one more frame of 0.1 s reaches 0.5 s.
    Step(0.1f);
    EXPECT_EQ(calls, 1);
    Step(0.1f, 5);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, NullNodeGivesADeadHandle) {
    TweenHandle h = Tween::Scale(nullptr, {2, 2, 2}, 1.0f);
    EXPECT_FALSE(h.active());
    bool called = false;
    // The callback is dropped, not called early or late; a caller must not count on it when the
    // node may be null.
    Tween::DelayedCall(nullptr, 0.1f, [&] { called = true; });
    Step(0.1f, 3);
    EXPECT_FALSE(called);
}

TEST_F(TweenTest, CallbackMayDestroyItsOwnNode) {
    Node* n = Make("n");
    Node* other = Make("other");
    bool otherDone = false;
    // The callback removes n while the tweens are being advanced and n's own Scale is still
    // running; the tween on other must still be carried to its end.
    Tween::DelayedCall(n, 0.1f, [n] { n->Destroy(); });
    Tween::Scale(n, {2, 2, 2}, 0.3f);
    Tween::Scale(other, {2, 2, 2}, 0.3f).OnComplete([&] { otherDone = true; });
    Step(0.1f, 4);
    EXPECT_TRUE(otherDone);
}

namespace {

// Starts a tween and a timer of the same length from its first Update.
class TweenAndTimer : public Component {
public:
    void Update() override {
        // Update runs each frame, so without the guard a new tween and timer would be started
        // every time.
        if (started) return;
        started = true;
        Tween::Scale(node(), {2, 2, 2}, 0.3f).OnComplete([this] { tweenFrame = Time::frameCount; });
        Invoke(&TweenAndTimer::Mark, 0.3f);
    }
    void Mark() { timerFrame = Time::frameCount; }
    bool started = false;
    long long tweenFrame = -1, timerFrame = -1;
};

}  // namespace

TEST_F(TweenTest, TweenStartedDuringAFrameEndsWithATimerOfTheSameLength) {
    auto* c = Make("n")->AddComponent<TweenAndTimer>();
    Step(0.05f, 12);
    // Without this check two callbacks that never ran would pass as equal, both being -1.
    EXPECT_GT(c->tweenFrame, 0);
    EXPECT_EQ(c->tweenFrame, c->timerFrame);
}
