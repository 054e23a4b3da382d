#pragma once
#include <functional>
#include <memory>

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

}  // namespace engine
