#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Node;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, InBack, OutCubic, InOutSine };

struct TweenState;

// A running tween. Chain settings right after creating it:
//   Tween::Scale(panel, {1.2f,1.2f,1.2f}, 0.3f).OnComplete([]{...});
// The tween belongs to its node and is killed with it. When a tween starts (after its delay) it
// takes its property over from the older tweens of the node (Move and MoveLocal are one property).
// A tween chained from OnComplete starts where the finished one ended, not at the next frame.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenState> s) : s_(std::move(s)) {}
    TweenHandle& SetEase(Ease e);
    TweenHandle& OnComplete(std::function<void()> fn);
    TweenHandle& Realtime(bool value = true);  // runs on real time, on while the game clock stands
    TweenHandle& Delay(float seconds);
    void Kill(bool complete = false);
    bool active() const;

private:
    friend class TweenSequence;
    std::shared_ptr<TweenState> s_;
};

class Tween {
public:
    static constexpr Ease kDefaultEase = Ease::OutQuad;
    static TweenHandle Move(Node* node, Vec3 worldTarget, float seconds);
    static TweenHandle MoveLocal(Node* node, Vec3 localTarget, float seconds);
    static TweenHandle Scale(Node* node, Vec3 target, float seconds);
    // Colour of the node's Image or Text.
    static TweenHandle Color(Node* node, engine::Color target, float seconds);
    // A plain timed callback owned by the node (a delayed call that dies with the node).
    static TweenHandle DelayedCall(Node* node, float seconds, std::function<void()> fn);
    // Stops every tween of the node (not of its children); complete=true jumps to the end values.
    static void Kill(Node* node, bool complete = false);
    static int ActiveCount(const Node* node);
    static float Evaluate(Ease e, float t);
};

// Steps played one after another: each starts where the one before ended, with the rest of that
// frame, so a sequence ends at the sum of its steps on any frame step. A step's tweens are made when
// its turn comes, so they take their start values then. A tween that dies on the way (its node
// destroyed) ends the sequence quietly.
//   TweenSequence(panel)
//       .Then([=] { return Tween::Scale(panel, {1.1f, 1.1f, 1.1f}, 0.3f); })
//       .Call([] { PlaySound(); })
//       .Together({[=] { return Tween::Move(panel, to, 0.5f); }, [=] { return Tween::Color(panel, c, 1); }})
//       .Delay(0.2f)
//       .Play();
class TweenSequence {
public:
    using Step = std::function<TweenHandle()>;
    // `owner` holds the waits of Delay, so they die with it.
    explicit TweenSequence(Node* owner);
    TweenSequence& Then(Step step);
    // The steps start at once; the sequence goes on when the last of them ends.
    TweenSequence& Together(std::vector<Step> steps);
    TweenSequence& Delay(float seconds);
    // A plain call between steps (a sound, a flag); it takes no time.
    TweenSequence& Call(std::function<void()> fn);
    // Starts the first step now (or, from a finished tween's OnComplete, where that tween ended).
    void Play();

private:
    struct Plan;
    static void RunFrom(const std::shared_ptr<Plan>& plan, std::size_t i);
    std::shared_ptr<Plan> plan_;
};

}  // namespace engine
