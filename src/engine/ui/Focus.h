#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Object.h"

namespace engine {

class Button;

// Focus for keys and pads over the buttons a player can tap now: active, interactable buttons that a
// tap at their centre reaches, so an open panel's dimmer leaves only the panel's own buttons.
namespace focus {
// In reading order: the top row first, left to right within a row.
std::vector<Node*> Candidates();
// Whether a tap at the node's centre reaches a handler on the node, inside it or above it.
bool Reachable(const Node* node);
// From `from` (null: none yet) the nearest candidate that lies in `direction` (canvas units, y up).
Node* Nearest(const std::vector<Node*>& candidates, const Node* from, Vec2 direction);
// The candidate a hand pointing down shows: the one under the hand's centre, else the nearest one right
// below it, no further down than the hand is tall; null when the hand is hidden or points at none.
Node* PointedAt(const std::vector<Node*>& candidates, const Node* hand);
}  // namespace focus

// Put on a scene's canvas: arrows move the focus (unless a list on top scrolls with them), Next and
// Previous step it, Confirm taps the focused node through the hit test, as a finger would. The ring
// around the focused node is drawn on top of the scene; it shows only while keys or a pad are in use.
class FocusNavigator : public Component {
public:
    // The nodes Next and Previous step through when any of them is reachable (a level's points);
    // otherwise they step through the candidates in reading order.
    std::function<std::vector<Node*>()> sequence;
    // What a guide points at (a tutorial's hand): the focus jumps there when it moves.
    std::function<Node*()> guide;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    Node* focused() const;
    // Focus on `node` (null clears it); the ring shows.
    void Set(Node* node);
    static constexpr float kRingThickness = 6;
    static constexpr float kRingMargin = 8;

private:
    void Step(int delta);
    void PlaceRing();
    static constexpr Key kKeys[] = {Key::Left, Key::Right,    Key::Up,     Key::Down,
                                    Key::Next, Key::Previous, Key::Confirm};
    unsigned seen_[std::size(kKeys)] = {};
    unsigned seenPointer_ = 0;
    Ref<Node> focused_;
    Ref<Node> ring_;
    Ref<Node> lastGuide_;
    bool inUse_ = false;  // keys moved the focus since the last touch of the pointer
};

}  // namespace engine
