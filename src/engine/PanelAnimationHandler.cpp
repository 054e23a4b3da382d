/*
 * Runs a two-step scale pop on one child of a panel, switching the panel itself on before the pop
 * or off after it. Both public entry points go through Animate and differ only in the clock its
 * tweens run on. The second tween starts from the completion callback of the first, and a hide
 * ends in FinishHide. The callbacks hold Ref handles, so a panel or child freed in mid-animation
 * is skipped.
 */
#include "engine/PanelAnimationHandler.h"

#include <string>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "platform/Log.h"

namespace engine {

std::function<void()> PanelAnimationHandler::popUpSound;
bool PanelAnimationHandler::reducedMotion = false;

namespace {

constexpr float kSmall = 0.6f;
constexpr float kBig = 1.2f;
constexpr float kNormal = 1.0f;

Vec3 Uniform(float s) { return {s, s, s}; }

void FinishHide(const Ref<Node>& panel, const Ref<Node>& child) {
    if (Node* p = panel.get()) p->SetActive(false);
    // Reset only after the panel is off, so the jump from 0.6 to 1.0 does not show.
    if (Node* c = child.get()) c->localScale = Uniform(kNormal);
}

// The latest call wins: the child's running tweens (and with them a pending switch-off of an
// earlier hide) are killed first, so a show during a hide leaves the panel on.
void Animate(Node* panel, bool isOn, int child, bool realtime) {
    if (!panel) return;
    Node* target = panel->GetChild(child);
    if (!target) {
        platform::Log::Warning("PanelAnimationHandler: " + panel->name() + " has no child " +
                               std::to_string(child) + " to animate");
        // With nothing to scale, the panel still reaches the requested state, without sound or
        // tween.
        panel->SetActive(isOn);
        return;
    }
    Tween::Kill(target);
    if (PanelAnimationHandler::reducedMotion) {
        if (PanelAnimationHandler::popUpSound) PanelAnimationHandler::popUpSound();
        // A tween killed above may have left the child at an in-between scale.
        target->localScale = Uniform(kNormal);
        panel->SetActive(isOn);
        return;
    }
    if (isOn) {
        target->localScale = Uniform(kSmall);
        panel->SetActive(true);
    }
    if (PanelAnimationHandler::popUpSound) PanelAnimationHandler::popUpSound();
    Ref<Node> panelRef(panel), childRef(target);
    const float step = PanelAnimationHandler::kStepSeconds;
    Tween::Scale(target, Uniform(kBig), step).Realtime(realtime).OnComplete([=] {
        Node* c = childRef.get();
        if (!c) return;
        auto settle = Tween::Scale(c, Uniform(isOn ? kNormal : kSmall), step).Realtime(realtime);
        if (!isOn) settle.OnComplete([panelRef, childRef] { FinishHide(panelRef, childRef); });
    });
}

}  // namespace

void PanelAnimationHandler::PanelOnOff(Node* panel, bool isOn, int child) {
    Animate(panel, isOn, child, false);
}

void PanelAnimationHandler::PanelOnOffRealtime(Node* panel, bool isOn, int child) {
    Animate(panel, isOn, child, true);
}

}  // namespace engine
