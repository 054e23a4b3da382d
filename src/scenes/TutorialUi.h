#pragma once

namespace engine {
class Node;
}

namespace game {

struct KitchenPlan;
class TutorialScript;

// The new-item tutorial's hand and instruction boxes over the restaurant's canvas, and its script for
// every level of the restaurant, derived from the kitchen plan. Paths: RestourentR/Canvas/tutorialHand,
// RestourentR/Canvas/tutorialTexts/<box>.
class TutorialUi {
public:
    static void Build(engine::Node* canvas, TutorialScript* tutorial, const KitchenPlan& plan, int levels);
};

}  // namespace game
