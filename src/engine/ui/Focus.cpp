/*
 * Moves a key-driven focus between tappable buttons and draws a ring around the focused node. The
 * functions in `focus` keep no state: they ask the hit test what a tap would reach or compare
 * positions, while FocusNavigator holds the focus, the ring and the press counts already handled.
 * Update looks at the pointer first, then the guide, drops a focus that can no longer be tapped,
 * plays the new key presses through Set, Step or a tap, and ends with PlaceRing. `inUse_` decides
 * whether the ring shows, so the focus itself outlasts a switch to the pointer.
 */
#include "engine/ui/Focus.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace focus {

// Null is a valid argument and gives false; Update relies on that when there is no guide.
bool Reachable(const Node* node) {
    if (!node || node->isDestroyed() || !node->activeInHierarchy()) return false;
    const Vec3 c = node->position();
    Component* h = Input::ClickHandlerAt({c.x, c.y});
    // The handler may sit on the node, on a picture inside it or on the button the node is a picture of.
    return h && h->node() && (h->node() == node || h->node()->IsChildOf(node) || node->IsChildOf(h->node()));
}

std::vector<Node*> Candidates() {
    std::vector<Node*> out;
    for (Button* b : FindObjectsOfType<Button>()) {
        Node* n = b->node();
        if (!b->enabled() || !b->interactable || !n->activeInHierarchy()) continue;
        const Vec3 c = n->position();
        // Stricter than Reachable: the handler hit must be this very button, so one whose centre
        // lies under another handler drops out.
        if (Input::ClickHandlerAt({c.x, c.y}) == b) out.push_back(n);
    }
    // Rows are as tall as a small button: what lies within that height reads left to right.
    constexpr float kRow = 40;
    std::stable_sort(out.begin(), out.end(), [](const Node* a, const Node* b) {
        const Vec3 pa = a->position(), pb = b->position();
        if (std::fabs(pa.y - pb.y) > kRow / 2) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return out;
}

Node* Nearest(const std::vector<Node*>& candidates, const Node* from, Vec2 direction) {
    // With no starting node the direction is ignored and the first candidate is taken.
    if (!from) return candidates.empty() ? nullptr : candidates.front();
    const Vec3 o = from->position();
    Node* best = nullptr;
    float bestScore = 0;
    for (Node* n : candidates) {
        if (n == from) continue;
        const Vec3 p = n->position();
        const Vec2 d{p.x - o.x, p.y - o.y};
        const float along = d.x * direction.x + d.y * direction.y;
        if (along <= 1) continue;
        // The sideways offset counts double in the score. Going right, a node at offset (100, 0)
        // scores 100 and beats one at (50, 40), which scores 50 + 2 * 40 = 130.
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Straight ahead wins over nearer but off to the side.
        const float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = n;
            bestScore = score;
        }
    }
    return best;
}

Node* PointedAt(const std::vector<Node*>& candidates, const Node* hand) {
    if (!hand || hand->isDestroyed() || !hand->activeInHierarchy()) return nullptr;
    const Vec3 h = hand->position();
    const float reach = std::fabs(hand->size.y * hand->lossyScale().y);
    Node* best = nullptr;
    float bestGap = 0;
    for (Node* n : candidates) {
        const Vec3 p = n->position(), s = n->lossyScale();
        const float halfW = std::fabs(n->size.x * s.x) / 2, halfH = std::fabs(n->size.y * s.y) / 2;
        if (std::fabs(h.x - p.x) > halfW) continue;
        const float gap = std::max(0.0f, h.y - (p.y + halfH));  // from the hand down to the node's top
        // A hand 100 tall at y 200 reaches a node centred at y 120 and 60 tall: its top is at 150,
        // so the gap is 50. A hand centred inside a node has gap 0.
        if (h.y < p.y - halfH || gap > reach) continue;
        if (!best || gap < bestGap) {
            best = n;
            bestGap = gap;
        }
    }
    return best;
}

}  // namespace focus

void FocusNavigator::OnEnable() {
    // Starting from the current counts keeps presses made before enabling from being replayed.
    for (std::size_t i = 0; i < std::size(kKeys); ++i) seen_[i] = Input::KeyPresses(kKeys[i]);
    seenPointer_ = Input::PointerPresses();
}

// The ring stands outside the navigator's own node: it goes when the navigator does.
void FocusNavigator::OnDisable() {
    if (Node* ring = ring_.get()) ring->SetActive(false);
}

Node* FocusNavigator::focused() const { return focused_.get(); }

void FocusNavigator::Set(Node* node) {
    focused_ = node;
    inUse_ = node != nullptr;
    PlaceRing();
}

void FocusNavigator::Step(int delta) {
    std::vector<Node*> order;
    if (sequence)
        for (Node* n : sequence())
            if (focus::Reachable(n)) order.push_back(n);
    if (order.empty()) order = focus::Candidates();
    if (order.empty()) return;
    const auto at = std::find(order.begin(), order.end(), focused_.get());
    const int size = static_cast<int>(order.size());
    // A focus outside the order enters at the first node going forward, at the last going back.
    // Adding `size` keeps the index positive: from 0 of 3 with delta -1, (-1 + 3) % 3 gives 2.
    int i = at == order.end() ? (delta > 0 ? 0 : size - 1)
                              : ((static_cast<int>(at - order.begin()) + delta) % size + size) % size;
    Set(order[static_cast<std::size_t>(i)]);
}

void FocusNavigator::Update() {
    if (Input::PointerPresses() != seenPointer_) {
        seenPointer_ = Input::PointerPresses();
        inUse_ = false;  // a finger or the mouse took over
    }
    // Compared with the last guide, so an unchanged one does not pull the focus back after the
    // player has moved it away.
    if (Node* g = guide ? guide() : nullptr; g != lastGuide_.get()) {
        lastGuide_ = g;
        if (g && inUse_) focused_ = g;
    }
    Node* current = focused_.get();
    if (current && !focus::Reachable(current)) focused_ = current = nullptr;

    bool arrowsScroll = false;
    for (ScrollRect* s : FindObjectsOfType<ScrollRect>())
        if (s->TakesArrowKeys()) arrowsScroll = true;
    static constexpr Vec2 kDirections[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        const unsigned presses = Input::KeyPresses(kKeys[i]);
        // Two presses since the last frame give two moves. The loop runs until the counts are
        // equal, so a wrapped counter works too.
        for (; seen_[i] != presses; ++seen_[i]) {
            const Key key = kKeys[i];
            if (i < 4) {
                // `continue` still advances `seen_`, so arrows spent on scrolling do not move the
                // focus later.
                if (arrowsScroll) continue;
                Node* next = focus::Nearest(focus::Candidates(), focused_.get(), kDirections[i]);
                // With nothing in that direction the focus stays, but Set still brings the ring
                // back after pointer use.
                Set(next ? next : focused_.get());
            } else if (key == Key::Next || key == Key::Previous) {
                Step(key == Key::Next ? 1 : -1);
            } else if (Node* n = focused_.get(); n && focus::Reachable(n)) {
                inUse_ = true;
                Input::Tap(n);
            } else {
                // Nothing focused yet: the first press shows where the focus is.
                Node* g = lastGuide_.get();
                Set(focus::Reachable(g) ? g : focus::Nearest(focus::Candidates(), nullptr, {}));
            }
        }
    }
    PlaceRing();
}

// Four bars around the focused node's rectangle, in canvas units; made the first time keys are used.
void FocusNavigator::PlaceRing() {
    Node* target = focused_.get();
    const bool show = inUse_ && target && target->activeInHierarchy();
    Node* ring = ring_.get();
    if (!show) {
        if (ring) ring->SetActive(false);
        return;
    }
    if (!ring) {
        // At the scene's root, over every canvas and panel of the scene.
        Scene* scene = node()->scene();
        ring = (scene ? scene->root() : node())->CreateChild("focusRing");
        ring->sortingOrder = 1 << 20;
        for (const char* side : {"top", "bottom", "left", "right"}) {
            auto* bar = ring->CreateChild(side)->AddComponent<Image>();
            bar->color = Color{1.0f, 0.85f, 0.2f, 1.0f};
            // Otherwise the ring, drawn on top, could catch the hit tests that Candidates and
            // Reachable depend on.
            bar->raycastTarget = false;
        }
        ring_ = ring;
    }
    ring->SetActive(true);
    const Vec3 c = target->position();
    ring->SetPosition(c);
    const Vec3 s = target->lossyScale();
    const Vec3 own = ring->lossyScale();
    // Sizes below are divided by the ring's own scale to keep margin and thickness in canvas
    // units; a zero scale counts as 1 to avoid dividing by zero. A target 200 wide needs 216 with
    // margins, so a ring at scale 2 gets a local width of 108.
    const float sx = own.x != 0 ? std::fabs(own.x) : 1, sy = own.y != 0 ? std::fabs(own.y) : 1;
    const float w = (std::fabs(target->size.x * s.x) + 2 * kRingMargin) / sx;
    const float h = (std::fabs(target->size.y * s.y) + 2 * kRingMargin) / sy;
    const float tx = kRingThickness / sx, ty = kRingThickness / sy;
    struct Bar {
        Vec3 at;
        Vec2 size;
    };
    // Same order as the side names above, since the bars are fetched by index. Bars are centred on
    // the edges, and the extra thickness in their length fills the corners.
    const Bar bars[] = {{{0, h / 2, 0}, {w + tx, ty}},
                        {{0, -h / 2, 0}, {w + tx, ty}},
                        {{-w / 2, 0, 0}, {tx, h + ty}},
                        {{w / 2, 0, 0}, {tx, h + ty}}};
    for (int i = 0; i < 4; ++i) {
        Node* bar = ring->GetChild(i);
        bar->localPosition = bars[i].at;
        bar->size = bars[i].size;
    }
}

}  // namespace engine
