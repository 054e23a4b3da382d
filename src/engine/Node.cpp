/*
 * Keeps the node tree and turns changes in it into component lifecycle calls. Parents own their
 * children, and each node caches whether it and all its ancestors are active. SetActive and
 * SetParent note the old live state, change the tree, then let PropagateActive refresh the caches
 * and call Core::Activate or Core::Deactivate if the state flipped. Destroy works in two stages:
 * Kill marks and silences the subtree at once, and FlushDestroyQueue later calls OnDestroy and
 * frees it. Callbacks may change the tree themselves, so the loops work on collected lists and
 * test each entry again before using it.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/detail/Core.h"
#include "engine/detail/Systems.h"
#include "platform/Log.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
Vec3 Mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// A zero scale has no inverse; the result is 0 instead of an infinity that would spread through
// the transform.
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }
Vec3 SafeDiv(Vec3 a, Vec3 b) { return {SafeDiv(a.x, b.x), SafeDiv(a.y, b.y), SafeDiv(a.z, b.z)}; }

// The id tells the flush whether the node still exists before the pointer is followed.
struct QueuedNode {
    Node* node;
    ObjectId id;
};
std::vector<QueuedNode>& destroyQueue() {
    // Allocated once and not freed, so the queue stays usable while other statics are destroyed at
    // exit.
    static auto* q = new std::vector<QueuedNode>();
    return *q;
}
}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Tweens go first, while the node is still whole, then the children, then the node's own
    // components.
    detail::KillTweensOf(this);
    children_.clear();
    components_.clear();
}

// --- hierarchy ---

Node* Node::CreateChild(std::string name) {
    auto child = std::make_unique<Node>(std::move(name));
    Node* raw = child.get();
    raw->parent_ = this;
    raw->scene_ = scene_;
    // Copying the parent's cached state is enough: a new node is active itself and has no
    // components to wake.
    raw->activeInHierarchy_ = activeInHierarchy_;
    children_.push_back(std::move(child));
    return raw;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    // A null parent means the root of the node's current scene.
    if (!newParent) newParent = scene_ ? scene_->root() : nullptr;
    if (!newParent || newParent == parent_ || newParent == this) return;
    if (newParent->IsChildOf(this)) {
        platform::Log::Error("Node::SetParent: '" + name_ + "' cannot go under its own child");
        return;
    }
    if (!parent_) {
        platform::Log::Error("Node::SetParent: '" + name_ + "' is a scene root or owned by no node");
        return;
    }
    // Read before the move, because afterwards these values would be worked out through the new
    // parent.
    const Vec3 worldPos = position(), worldScale = lossyScale();
    const float worldRot = rotation();
    const bool was = IsLiveActive();

    auto owned = parent_->DetachChild(this);
    newParent->children_.push_back(std::move(owned));
    parent_ = newParent;
    if (scene_ != newParent->scene_) MoveToScene(newParent->scene_);
    if (worldPositionStays) {
        SetPosition(worldPos);
        // World rotations are sums along the chain, so a node at 90 degrees under a parent at 30
        // gets a local 60.
        localRotation = worldRot - parent_->rotation();
        localScale = SafeDiv(worldScale, parent_->lossyScale());
    }
    // A move between two live, active places runs no OnDisable or OnEnable, as the state before
    // and after is the same.
    PropagateActive(was);
}

Node* Node::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(i)].get();
}

// Each part between slashes names a direct child of the node found so far, and the first match
// that is not destroyed wins. An empty part fails the search, so "", "a//b" and "a/" all return
// null.
Node* Node::Find(std::string_view path) const {
    const Node* cur = this;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty()) return nullptr;
        const Node* next = nullptr;
        for (auto& ch : cur->children_)
            if (!ch->destroyed_ && ch->name_ == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        if (slash == std::string_view::npos) return const_cast<Node*>(next);
        cur = next;
        start = slash + 1;
    }
}

int Node::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sibs = parent_->children_;
    for (std::size_t i = 0; i < sibs.size(); ++i)
        if (sibs[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int i) {
    if (!parent_) return;
    auto& sibs = parent_->children_;
    const int from = GetSiblingIndex();
    const int to = std::clamp(i, 0, static_cast<int>(sibs.size()) - 1);
    if (from == to) return;
    auto first = sibs.begin();
    // Rotating shifts the nodes in between by one and keeps their order. In A B C D, moving index
    // 0 to 2 gives B C A D, and moving 3 to 1 gives A D B C.
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
}

void Node::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() - 1 : 0); }

void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

std::string Node::Path() const {
    std::vector<const std::string*> names;
    for (const Node* n = this; n; n = n->parent_) names.push_back(&n->name_);
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += **it;
    }
    return out;
}

Scene* Node::scene() const { return scene_; }

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

// Hands ownership to the caller; dropping the result frees the node and its subtree. Returns null
// if the node is not a direct child.
std::unique_ptr<Node> Node::DetachChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void Node::MoveToScene(Scene* s) {
    scene_ = s;
    for (auto& ch : children_) ch->MoveToScene(s);
}

// --- activity ---

void Node::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Must be read before the flag changes, or PropagateActive could not tell that anything
    // flipped.
    const bool was = IsLiveActive();
    activeSelf_ = value;
    PropagateActive(was);
}

bool Node::activeInHierarchy() const { return activeInHierarchy_; }

bool Node::InStaticLayer() const {
    for (const Node* n = this; n; n = n->parent())
        if (n->staticLayer_) return true;
    return false;
}

bool Node::IsLive() const { return scene_ && scene_->live_; }

bool Node::IsLiveActive() const { return activeInHierarchy_ && IsLive(); }

void Node::UpdateActiveCache() {
    const bool a = activeSelf_ && !destroyed_ && (parent_ ? parent_->activeInHierarchy_ : true);
    // A child's cache depends on this node only through this value, so if it is unchanged the
    // subtree below needs no visit.
    if (a == activeInHierarchy_) return;
    activeInHierarchy_ = a;
    for (auto& ch : children_) ch->UpdateActiveCache();
}

void Node::PropagateActive(bool wasActive) {
    // The whole subtree is refreshed before the first callback, so game code doesn't see a
    // half-updated tree.
    UpdateActiveCache();
    const bool now = IsLiveActive();
    if (now == wasActive) return;
    if (now)
        detail::Core::Activate(this);
    else
        detail::Core::Deactivate(this);
}

// --- transform ---

Vec3 Node::position() const {
    // Carries the point up through each ancestor: scale, rotate, then add the offset. A child at
    // (1, 0) under a root at (10, 0), turned 90 degrees with scale 2, becomes (2, 0), then (0, 2),
    // then (10, 2).
    Vec3 p = localPosition;
    for (const Node* n = parent_; n; n = n->parent_)
        p = n->localPosition + Rotate(Mul(n->localScale, p), n->localRotation);
    return p;
}

void Node::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    // Takes off the parent's offset, rotation and scale in that order. With a parent at (10, 0),
    // turned 90 degrees with scale 2, world (10, 2) becomes (0, 2), then (2, 0), then local (1,
    // 0).
    const Vec3 d = Rotate(world - parent_->position(), -parent_->rotation());
    localPosition = SafeDiv(d, parent_->lossyScale());
}

Vec3 Node::lossyScale() const {
    Vec3 s = localScale;
    for (const Node* n = parent_; n; n = n->parent_) s = Mul(s, n->localScale);
    return s;
}

float Node::rotation() const {
    float r = 0;
    for (const Node* n = this; n; n = n->parent_) r += n->localRotation;
    return r;
}

// --- components ---

bool Node::IsComponentDestroyed(const Component* c) { return c->destroyed_; }

void Node::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->node_ = this;
    components_.push_back(std::move(c));
    if (destroyed_) {
        raw->destroyed_ = true;  // a dying node never brings a component to life
        return;
    }
    // On an inactive node nothing runs yet; Activate wakes the component when the node comes on.
    if (IsLiveActive()) detail::Core::Reconcile(raw);
}

void Node::Destroy() {
    if (destroyed_) return;
    if (!parent_) {
        platform::Log::Error("Node::Destroy: '" + name_ + "' is a scene root or owned by no node; ignored");
        return;
    }
    // The subtree goes quiet now, but its memory stays until the queue is flushed, so code still
    // running inside it can return.
    detail::Core::Kill(this);
    detail::Core::QueueDestroy(this);
}

// --- lifecycle over subtrees ---
namespace detail {

void Core::CollectSubtree(Node* top, std::vector<ComponentEntry>& out, bool activeOnly) {
    // An inactive node ends the walk for its whole branch, since nothing below it can be active.
    if (activeOnly && !top->activeInHierarchy_) return;
    for (auto& c : top->components_) out.push_back({c.get(), c->instanceId()});
    for (auto& ch : top->children_) CollectSubtree(ch.get(), out, activeOnly);
}

bool Core::IsDestroyed(const Component* c) { return c->destroyed_; }

bool Core::ShouldBeOn(const Component* c) {
    return c->enabled_ && !c->destroyed_ && c->node_ && c->node_->IsLiveActive();
}

void Core::Reconcile(Component* c) {
    CallbackScope scope;
    if (!c->awoken_ && !c->destroyed_ && c->node_ && c->node_->IsLiveActive()) {
        // Set before the call, so a Reconcile reached from inside Awake doesn't run it a second
        // time.
        c->awoken_ = true;
        c->Awake();
    }
    // Asked after Awake, which may itself have disabled the component or destroyed its node.
    if (ShouldBeOn(c)) {
        if (c->awoken_ && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            c->OnEnable();
        }
    } else if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
}

void Core::Activate(Node* top) {
    std::vector<ComponentEntry> list;
    CollectSubtree(top, list, true);
    // Ids grow with every object made, so they give creation order.
    std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.id < b.id; });
    CallbackScope scope;
    // Two passes: the components in the list get Awake before the first OnEnable of this call, so
    // OnEnable can count on its neighbours being set up. Conditions are tested per entry because
    // an earlier callback may have switched a later one off.
    for (auto& e : list) {
        Component* c = e.get();
        if (!c || c->awoken_ || c->destroyed_ || !c->node_->IsLiveActive()) continue;
        c->awoken_ = true;
        c->Awake();
    }
    for (auto& e : list) {
        Component* c = e.get();
        if (!c || !c->awoken_ || c->enabledCalled_ || !ShouldBeOn(c)) continue;
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void Core::Deactivate(Node* top) {
    std::vector<ComponentEntry> list;
    // Takes inactive nodes too: the caches may already be off here, and an active-only walk would
    // then find nothing.
    CollectSubtree(top, list, false);
    CallbackScope scope;
    for (auto& e : list) {
        Component* c = e.get();
        if (!c || !c->enabledCalled_ || ShouldBeOn(c)) continue;
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    // Routines stop after the OnDisable calls, and only where the node is still off, as a callback
    // may have switched it on again.
    for (auto& e : list)
        if (Component* c = e.get(); c && !c->node_->IsLiveActive()) c->StopAllRoutines();
}

void Core::Kill(Node* top) {
    // Read before the marking below clears the active flag it depends on.
    const bool was = top->IsLiveActive();
    std::vector<Node*> stack{top};
    while (!stack.empty()) {
        Node* cur = stack.back();
        stack.pop_back();
        // The whole subtree is marked before any OnDisable runs, so a callback can't bring part of
        // it back to life.
        cur->destroyed_ = true;
        cur->activeInHierarchy_ = false;
        for (auto& ch : cur->children_) stack.push_back(ch.get());
    }
    if (was) Deactivate(top);
    std::vector<ComponentEntry> list;
    // Collected anew after Deactivate, so components that an OnDisable attached are covered as
    // well.
    CollectSubtree(top, list, false);
    for (auto& e : list) {
        Component* c = e.get();
        if (!c) continue;
        c->destroyed_ = true;
        CancelTimersOf(c);
        c->StopAllRoutines();
    }
}

void Core::CallOnDestroy(Node* top) {
    std::vector<ComponentEntry> list;
    CollectSubtree(top, list, false);
    CallbackScope scope;
    for (auto& e : list) {
        Component* c = e.get();
        // A component that never had Awake gets no OnDestroy, and the flag keeps it to one call.
        if (!c || !c->awoken_ || c->destroyCalled_) continue;
        c->destroyCalled_ = true;
        c->OnDestroy();
    }
}

void Core::QueueDestroy(Node* n) { destroyQueue().push_back({n, n->instanceId()}); }

void Core::FlushDestroyQueue() {
    auto& q = destroyQueue();
    // OnDestroy may destroy more; those join this same flush.
    for (std::size_t i = 0; i < q.size(); ++i) {
        // A copy, because an OnDestroy that queues another node may make the vector reallocate.
        const QueuedNode e = q[i];
        if (!Object::IsAlive(e.id)) continue;  // freed with an ancestor
        CallOnDestroy(e.node);
        // OnDestroy may have freed or detached this node, so both are tested again.
        if (!Object::IsAlive(e.id) || !e.node->parent_) continue;
        e.node->parent_->DetachChild(e.node).reset();
    }
    q.clear();
}

// Forgets the entries without calling OnDestroy or freeing the nodes.
void Core::ClearDestroyQueue() { destroyQueue().clear(); }

}  // namespace detail
}  // namespace engine
