#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/PanelAnimationHandler.h"
#include "engine/ui/Text.h"
#include "services/SoundManager.h"

namespace game::level_widgets {

// The level's parts fill widgets the builder may have left out; a missing one is skipped.

inline void SetText(engine::Text* t, const std::string& value) {
    if (t) t->text = value;
}

inline void SetShown(engine::Node* n, bool shown) {
    if (n) n->SetActive(shown);
}

inline void SetShown(engine::Component* c, bool shown) {
    if (c) c->node()->SetActive(shown);
}

// Shown or hidden with the panels' pop (their child 0).
inline void PanelOnOff(engine::Node* panel, bool isOn) {
    if (panel) engine::PanelAnimationHandler::PanelOnOff(panel, isOn, 0);
}

inline void PlayEventSound(engine::AudioClipPtr EventSounds::*clip) {
    if (auto* sound = SoundManager::Instance()) sound->SetEventSound(sound->eventSounds.*clip, false);
}

}  // namespace game::level_widgets
