/*
 * Builds a flight as one TweenSequence: the pops, the sound after the first pop, the move, then
 * the shrink. The steps hold the item through a Ref, because it may be destroyed while the
 * sequence runs.
 */
#include "engine/Flight.h"

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace engine {

void Flight::Launch(Node* item, Node* target) const {
    Launch(item, [to = Ref<Node>(target)](Node* n) { return to ? to->position() : n->position(); });
}

void Flight::Launch(Node* item, Vec3 target) const {
    Launch(item, [target](Node*) { return target; });
}

void Flight::Launch(Node* item, std::function<Vec3(Node* item)> target) const {
    if (!item) return;
    const Ref<Node> self(item);
    TweenSequence flight(item);
    for (std::size_t i = 0; i < pops.size(); ++i) {
        flight.Then([self, pop = pops[i]] { return Tween::Scale(self.get(), pop.scale, pop.seconds); });
        if (i == 0) flight.Call(afterFirstPop);
    }
    // The target and the duration are asked for inside the step, so a counter that moved during
    // the pops is still met.
    flight.Then([self, target = std::move(target), seconds = flySeconds] {
        Node* n = self.get();
        return n ? Tween::Move(n, target(n), seconds ? seconds() : 0) : TweenHandle();
    });
    flight.Then([self, seconds = shrinkSeconds] { return Tween::Scale(self.get(), {0, 0, 0}, seconds); });
    flight.Play();
}

}  // namespace engine
