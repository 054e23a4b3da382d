/*
 * Plays the same pop-up sound on enable and on disable, provided isSound is set and a SoundManager
 * exists.
 */
#include "services/CheckDialougeOnScript.h"

#include "services/SoundManager.h"

namespace game {

void CheckDialougeOnScript::OnEnable() { PlayPopUp(); }
void CheckDialougeOnScript::OnDisable() { PlayPopUp(); }

void CheckDialougeOnScript::PlayPopUp() const {
    if (!isSound) return;
    if (auto* sound = SoundManager::Instance()) sound->SetEventSound(sound->eventSounds.popUpSound, false);
}

}  // namespace game
