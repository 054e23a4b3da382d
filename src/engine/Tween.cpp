#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/detail/Systems.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// A tween finishing within this much of its end time counts as finished, so that frame steps
// summed in floating point (3 x 0.1 s) land on a 0.3 s tween instead of one frame late.
constexpr double kFinishEpsilon = 1e-5;

enum class Property { Position, LocalPosition, Scale, Color, Call };

// Two tweens of the same channel on one node fight; the newer one wins.
int ChannelOf(Property p) {
    switch (p) {
        case Property::Position:
        case Property::LocalPosition:
            return 0;
        case Property::Scale:
            return 1;
        case Property::Color:
            return 2;
        case Property::Call:
            return -1;
    }
    return -1;
}

// The two clocks tweens run on: a tween started at a clock value ends `duration` later, as the
// component timers count.
struct Clocks {
    double game = 0;
    double real = 0;
};

Clocks Now() { return {Time::time, Time::realtimeSinceStartup}; }

}  // namespace

struct TweenState {
    Ref<Node> node;
    Property property = Property::Call;
    Vec3 fromVec, toVec;
    engine::Color fromColor, toColor;
    float duration = 0;
    float delay = 0;
    Ease ease = Tween::kDefaultEase;
    bool realtime = false;
    // Clock values at which the tween was created, on both clocks; the start is one of them plus the delay.
    double createdGame = 0;
    double createdReal = 0;
    bool started = false;
    bool finished = false;
    bool killed = false;
    unsigned long long serial = 0;
    std::function<void()> call;  // DelayedCall
    std::function<void()> onComplete;

    bool running() const { return !finished && !killed; }
    double startClock() const { return (realtime ? createdReal : createdGame) + delay; }
    double endClock() const { return startClock() + duration; }
};

namespace {

struct Registry {
    std::vector<std::shared_ptr<TweenState>> tweens;
    unsigned long long nextSerial = 0;
    // While a finished tween's OnComplete runs: the clock values at which it finished, so a tween
    // chained from the callback starts there and the rest of the frame is not lost.
    bool chaining = false;
    Clocks chainStart;
};

// Never destroyed: nodes freed during static destruction still unregister their tweens here.
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

Graphic* GraphicOf(Node* n) { return n ? n->GetComponent<Graphic>() : nullptr; }

void CaptureStart(TweenState& t, Node* n) {
    switch (t.property) {
        case Property::Position:
            t.fromVec = n->position();
            break;
        case Property::LocalPosition:
            t.fromVec = n->localPosition;
            break;
        case Property::Scale:
            t.fromVec = n->localScale;
            break;
        case Property::Color:
            if (auto* g = GraphicOf(n)) t.fromColor = g->color;
            break;
        case Property::Call:
            break;
    }
}

void Apply(const TweenState& t, Node* n, float k) {
    switch (t.property) {
        case Property::Position:
            n->SetPosition(Vec3::Lerp(t.fromVec, t.toVec, k));
            break;
        case Property::LocalPosition:
            n->localPosition = Vec3::Lerp(t.fromVec, t.toVec, k);
            break;
        case Property::Scale:
            n->localScale = Vec3::Lerp(t.fromVec, t.toVec, k);
            break;
        case Property::Color:
            if (auto* g = GraphicOf(n)) g->color = engine::Color::Lerp(t.fromColor, t.toColor, k);
            break;
        case Property::Call:
            break;
    }
}

// Exact end values, not a lerp at k = 1 that may miss them by a rounding step.
void ApplyEnd(const TweenState& t, Node* n) {
    switch (t.property) {
        case Property::Position:
            n->SetPosition(t.toVec);
            break;
        case Property::LocalPosition:
            n->localPosition = t.toVec;
            break;
        case Property::Scale:
            n->localScale = t.toVec;
            break;
        case Property::Color:
            if (auto* g = GraphicOf(n)) g->color = t.toColor;
            break;
        case Property::Call:
            break;
    }
}

// A starting tween takes over its channel from every older tween of the node.
void KillOlderOfChannel(const TweenState& t, Node* n) {
    int channel = ChannelOf(t.property);
    if (channel < 0) return;
    for (auto& other : registry().tweens)
        if (other.get() != &t && other->running() && other->serial < t.serial &&
            ChannelOf(other->property) == channel && other->node.get() == n)
            other->killed = true;
}

void Start(TweenState& t, Node* n) {
    t.started = true;
    KillOlderOfChannel(t, n);
    CaptureStart(t, n);
}

// Marks the tween done, lands it on its end and runs its callbacks with `endAt` as the chain start.
void Finish(const std::shared_ptr<TweenState>& t, Node* n, const Clocks* endAt) {
    if (!t->started) Start(*t, n);
    ApplyEnd(*t, n);
    t->finished = true;
    CallbackScope scope;  // callbacks are game code, also when a kill completes a tween
    Registry& r = registry();
    bool wasChaining = r.chaining;
    Clocks previous = r.chainStart;
    r.chaining = endAt != nullptr;
    if (endAt) r.chainStart = *endAt;
    if (t->call) t->call();
    if (t->onComplete) t->onComplete();
    r.chaining = wasChaining;
    r.chainStart = previous;
}

// Clock values on both clocks at which a tween ending at `end` (on its own clock) finished.
Clocks EndClocks(const TweenState& t, float gameDt, float realDt) {
    Clocks now = Now();
    double ownNow = t.realtime ? now.real : now.game;
    double ownDt = t.realtime ? realDt : gameDt;
    double leftover = std::max(0.0, ownNow - t.endClock());
    double fraction = ownDt > 0 ? std::min(1.0, leftover / ownDt) : 0.0;
    Clocks end;
    end.game = now.game - fraction * gameDt;
    end.real = now.real - fraction * realDt;
    if (t.realtime)
        end.real = std::min(now.real, t.endClock());
    else
        end.game = std::min(now.game, t.endClock());
    return end;
}

void StepOne(const std::shared_ptr<TweenState>& t, float gameDt, float realDt) {
    Node* n = t->node.get();
    if (!n || n->isDestroyed()) {
        t->killed = true;
        return;
    }
    double now = t->realtime ? Time::realtimeSinceStartup : Time::time;
    if (now < t->startClock()) return;
    if (!t->started) Start(*t, n);
    if (t->endClock() - now <= kFinishEpsilon || t->duration <= 0) {
        Clocks end = EndClocks(*t, gameDt, realDt);
        Finish(t, n, &end);
        return;
    }
    float k = static_cast<float>((now - t->startClock()) / t->duration);
    Apply(*t, n, Tween::Evaluate(t->ease, std::clamp(k, 0.0f, 1.0f)));
}

TweenHandle Create(Node* node, Property property, float seconds) {
    auto t = std::make_shared<TweenState>();
    Registry& r = registry();
    t->node = node;
    t->property = property;
    t->duration = std::max(0.0f, seconds);
    t->serial = ++r.nextSerial;
    const Clocks created = r.chaining ? r.chainStart : Now();
    t->createdGame = created.game;
    t->createdReal = created.real;
    if (!node) t->killed = true;
    r.tweens.push_back(t);
    return TweenHandle(t);
}

}  // namespace

// --- handle ---

TweenHandle& TweenHandle::SetEase(Ease e) {
    if (s_) s_->ease = e;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (s_) s_->onComplete = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::Realtime(bool value) {
    if (s_ && !s_->started) s_->realtime = value;
    return *this;
}

TweenHandle& TweenHandle::Delay(float seconds) {
    if (s_ && !s_->started) s_->delay = std::max(0.0f, seconds);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (!s_ || !s_->running()) return;
    Node* n = s_->node.get();
    if (complete && n && !n->isDestroyed())
        Finish(s_, n, nullptr);
    else
        s_->killed = true;
}

bool TweenHandle::active() const { return s_ && s_->running() && s_->node.get() != nullptr; }

// --- sequence ---

struct TweenSequence::Plan {
    struct Entry {
        std::vector<Step> tweens;  // Then (one) or Together (several)
        float wait = 0;            // Delay
        std::function<void()> call;
    };
    Ref<Node> owner;
    std::vector<Entry> entries;
};

// Runs the entries from `i` until one takes time; its end runs the rest.
void TweenSequence::RunFrom(const std::shared_ptr<Plan>& plan, std::size_t i) {
    for (; i < plan->entries.size(); ++i) {
        Plan::Entry& e = plan->entries[i];
        if (e.call) {
            e.call();
            continue;
        }
        auto next = [plan, i] { RunFrom(plan, i + 1); };
        if (e.tweens.empty()) {
            Tween::DelayedCall(plan->owner.get(), e.wait, next);
            return;
        }
        auto left = std::make_shared<std::size_t>(e.tweens.size());
        for (Step& step : e.tweens) {
            TweenHandle h = step();
            if (!h.s_) continue;  // no tween: the sequence cannot go on past this step
            auto own = std::move(h.s_->onComplete);
            h.s_->onComplete = [own = std::move(own), left, next] {
                if (own) own();
                if (--*left == 0) next();
            };
        }
        return;
    }
}

TweenSequence::TweenSequence(Node* owner) : plan_(std::make_shared<Plan>()) { plan_->owner = owner; }

TweenSequence& TweenSequence::Then(Step step) { return Together({std::move(step)}); }

TweenSequence& TweenSequence::Together(std::vector<Step> steps) {
    if (!steps.empty()) plan_->entries.push_back({std::move(steps), 0, {}});
    return *this;
}

TweenSequence& TweenSequence::Delay(float seconds) {
    plan_->entries.push_back({{}, seconds, {}});
    return *this;
}

TweenSequence& TweenSequence::Call(std::function<void()> fn) {
    if (fn) plan_->entries.push_back({{}, 0, std::move(fn)});
    return *this;
}

void TweenSequence::Play() { RunFrom(plan_, 0); }

// --- factory ---

TweenHandle Tween::Move(Node* node, Vec3 worldTarget, float seconds) {
    TweenHandle h = Create(node, Property::Position, seconds);
    if (node) registry().tweens.back()->toVec = worldTarget;
    return h;
}

TweenHandle Tween::MoveLocal(Node* node, Vec3 localTarget, float seconds) {
    TweenHandle h = Create(node, Property::LocalPosition, seconds);
    if (node) registry().tweens.back()->toVec = localTarget;
    return h;
}

TweenHandle Tween::Scale(Node* node, Vec3 target, float seconds) {
    TweenHandle h = Create(node, Property::Scale, seconds);
    if (node) registry().tweens.back()->toVec = target;
    return h;
}

TweenHandle Tween::Color(Node* node, engine::Color target, float seconds) {
    TweenHandle h = Create(node, Property::Color, seconds);
    if (node) registry().tweens.back()->toColor = target;
    return h;
}

TweenHandle Tween::DelayedCall(Node* node, float seconds, std::function<void()> fn) {
    TweenHandle h = Create(node, Property::Call, seconds);
    registry().tweens.back()->call = std::move(fn);
    return h;
}

void Tween::Kill(Node* node, bool complete) {
    if (!node) return;
    // Snapshot: completing one tween may start others on the same node, which must live on.
    std::vector<std::shared_ptr<TweenState>> mine;
    for (auto& t : registry().tweens)
        if (t->running() && t->node.get() == node) mine.push_back(t);
    for (auto& t : mine) TweenHandle(t).Kill(complete);
}

int Tween::ActiveCount(const Node* node) {
    int count = 0;
    for (auto& t : registry().tweens)
        if (t->running() && node && t->node.get() == node) ++count;
    return count;
}

float Tween::Evaluate(Ease e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float kBack = 1.70158f;
    constexpr float kPi = 3.14159265358979f;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + u * u * ((kBack + 1) * u + kBack);
        }
        case Ease::InBack:
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutSine:
            return 0.5f * (1 - std::cos(kPi * t));
    }
    return t;
}

// --- frame loop hooks ---

namespace detail {

void StepTweens(float gameDt, float realDt) {
    Registry& r = registry();
    // By index: tweens chained from a callback join this same step with the rest of the frame.
    for (std::size_t i = 0; i < r.tweens.size(); ++i) {
        std::shared_ptr<TweenState> t = r.tweens[i];
        if (t->running()) StepOne(t, gameDt, realDt);
    }
    std::erase_if(r.tweens, [](const auto& t) { return !t->running(); });
}

double NextTweenDue() {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& t : registry().tweens) {
        if (!t->running()) continue;
        // A delayed call does nothing until its end; any other tween changes something from its start.
        const double due = t->property == Property::Call ? t->endClock() : t->startClock();
        if (t->realtime) {
            next = std::min(next, std::max(0.0, due - Time::realtimeSinceStartup));
        } else if (Time::timeScale > 0) {
            next = std::min(next, std::max(0.0, (due - Time::time) / Time::timeScale));
        }
    }
    return next;
}

void KillTweensOf(Node* node) {
    for (auto& t : registry().tweens)
        if (t->node.get() == node) t->killed = true;
}

void ResetTweens() {
    Registry& r = registry();
    // Move out first: freeing a callback may free captures that ask the registry about tweens.
    auto old = std::move(r.tweens);
    r.tweens.clear();
    for (auto& t : old) t->killed = true;
    old.clear();
    r.chaining = false;
    r.chainStart = {};
}

}  // namespace detail

}  // namespace engine
