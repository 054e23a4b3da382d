#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "HeadlessSceneFixture.h"
#include "engine/Flight.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"

using namespace engine;

class TweenSequenceTest : public HeadlessSceneFixture {};

namespace {

struct Frame {
    Vec3 scale, position;
    float alpha;
    bool done;
    bool operator==(const Frame&) const = default;
};

// Grow, wait, then move and fade together, then a call: 0.3 + 0.25 + 0.4 s.
constexpr double kSequenceSeconds = 0.95;

void PlaySequence(Node* n, bool& done) {
    TweenSequence(n)
        .Then([n] {
            return Tween::Scale(n, {2, 2, 2}, 0.3f).SetEase(Ease::Linear);
        })
        .Delay(0.25f)
        .Together({[n] {
                       return Tween::MoveLocal(n, n->localPosition + Vec3{100, 0, 0}, 0.2f);
                   },
                   [n] {
                       return Tween::Color(n, {1, 1, 1, 0}, 0.4f);
                   }})
        .Call([&done] { done = true; })
        .Play();
}

// The same steps as callbacks nested by hand.
void PlayNested(Node* n, bool& done) {
    Tween::Scale(n, {2, 2, 2}, 0.3f).SetEase(Ease::Linear).OnComplete([n, &done] {
        Tween::DelayedCall(n, 0.25f, [n, &done] {
            Tween::MoveLocal(n, n->localPosition + Vec3{100, 0, 0}, 0.2f);
            Tween::Color(n, {1, 1, 1, 0}, 0.4f).OnComplete([&done] { done = true; });
        });
    });
}

}  // namespace

// On any frame step the sequence ends on the first frame at or past the sum of its steps, and every
// frame shows what the callbacks nested by hand show.
TEST_F(TweenSequenceTest, KeepsItsTimeOnEveryFrameStepAsNestedCallbacksDo) {
    for (float dt : {1.0f / 60, 1.0f / 30, 0.05f, 0.1f, 0.3f, 0.35f, 1.0f}) {
        SCOPED_TRACE(dt);
        Node* a = Make("sequence", {10, 0, 0});
        Node* b = Make("nested", {10, 0, 0});
        a->AddComponent<Image>();
        b->AddComponent<Image>();
        bool aDone = false, bDone = false;
        PlaySequence(a, aDone);
        PlayNested(b, bDone);
        auto frame = [](Node* n, bool done) {
            return Frame{n->localScale, n->localPosition, n->GetComponent<Image>()->color.a, done};
        };
        int frames = 0;
        while (!aDone && frames < 200) {
            Step(dt);
            ++frames;
            ASSERT_EQ(frame(a, aDone), frame(b, bDone)) << "frame " << frames;
        }
        EXPECT_EQ(frames, static_cast<int>(std::ceil(kSequenceSeconds / dt - 1e-4)));
        EXPECT_EQ(a->localScale, (Vec3{2, 2, 2}));
        EXPECT_EQ(a->localPosition, (Vec3{110, 0, 0}));  // the move started from where the grow left it
        a->Destroy();
        b->Destroy();
        Step(0.001f);
    }
}

TEST_F(TweenSequenceTest, TogetherGoesOnWhenTheLastOfItsStepsEndsAndKeepsTheirOwnCallbacks) {
    Node* n = Make("n");
    std::vector<std::string> seen;
    TweenSequence(n)
        .Together(
            {[&] {
                 return Tween::Scale(n, {2, 2, 2}, 0.1f).OnComplete([&] { seen.push_back("short"); });
             },
             [&] {
                 return Tween::MoveLocal(n, {5, 0, 0}, 0.4f).OnComplete([&] { seen.push_back("long"); });
             }})
        .Call([&] { seen.push_back("next"); })
        .Play();
    Step(0.1f, 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"short"}));
    Step(0.1f);
    EXPECT_EQ(seen, (std::vector<std::string>{"short", "long", "next"}));
}

// What ends a sequence early: its node destroyed on the way, the owner of a wait gone, a step that
// makes no tween. Nothing after that runs.
TEST_F(TweenSequenceTest, EndsQuietlyWhereAStepCannotRun) {
    struct Case {
        std::string name;
        std::function<void(Node* n, TweenSequence& s)> build;
        std::function<void(Node* n)> midway;
    };
    const std::vector<Case> cases = {
        {"node destroyed during a step",
         [](Node* n, TweenSequence& s) { s.Then([n] {
                                             return Tween::Scale(n, {2, 2, 2}, 0.3f);
                                         }); },
         [](Node* n) { n->Destroy(); }},
        {"owner of a wait destroyed", [](Node*, TweenSequence& s) { s.Delay(0.3f); },
         [](Node* n) { n->Destroy(); }},
        {"a step without a tween", [](Node*, TweenSequence& s) { s.Then([] { return TweenHandle(); }); },
         [](Node*) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Make("n");
        int after = 0;
        TweenSequence s(n);
        c.build(n, s);
        s.Call([&] { ++after; }).Play();
        Step(0.1f);
        c.midway(n);
        Step(0.1f, 5);
        EXPECT_EQ(after, 0);
    }
}

TEST_F(TweenSequenceTest, CallsBeforeTheFirstTimedStepRunAtPlay) {
    Node* n = Make("n");
    int calls = 0;
    TweenSequence(n).Call([&] { ++calls; }).Call([&] { ++calls; }).Delay(0.2f).Call([&] { ++calls; }).Play();
    EXPECT_EQ(calls, 2);
    Step(0.1f, 2);
    EXPECT_EQ(calls, 3);
}

// Pops where it stands, flies to the target where it is when the item leaves (for as long as it says
// then), shrinks to nothing.
TEST_F(TweenSequenceTest, FlightGoesToWhereTheTargetIsWhenItLeaves) {
    struct Case {
        std::string name;
        bool destroyTarget;
        Vec3 lands;
    };
    for (const Case& c : std::vector<Case>{{"target moved during the pops", false, {300, 40, 0}},
                                           {"target destroyed during the pops", true, {10, 0, 0}}}) {
        SCOPED_TRACE(c.name);
        Node* item = Make("item", {10, 0, 0});
        Node* target = Make("target", {200, 0, 0});
        int sounds = 0;
        float flySeconds = 0.2f;  // changed before the item leaves: the flight takes the new one
        const Flight flight{
            {{{2, 2, 2}, 0.1f}, {{1, 1, 1}, 0.1f}}, [&] { return flySeconds; }, 0.1f, [&] { ++sounds; }};
        flight.Launch(item, target);
        flySeconds = 0.5f;
        if (c.destroyTarget)
            target->Destroy();
        else
            target->localPosition = {300, 40, 0};
        Step(0.1f);
        EXPECT_EQ(item->localScale, (Vec3{2, 2, 2}));
        EXPECT_EQ(sounds, 1);
        Step(0.1f, 6);  // the second pop and the flight
        EXPECT_EQ(item->position(), c.lands);
        EXPECT_NEAR(item->localScale.x, 1, 1e-4f);  // the shrink has only begun
        Step(0.1f);
        EXPECT_EQ(item->localScale, (Vec3{0, 0, 0}));
        EXPECT_EQ(sounds, 1);
        EXPECT_EQ(Tween::ActiveCount(item), 0);
        item->Destroy();
        if (!c.destroyTarget) target->Destroy();
        Step(0.001f);
    }
}
