/*
 * Small helpers through which kitchen components reach the level, the tutorial and their sound
 * player.
 */
#include "kitchen/KitchenLinks.h"

#include "context/LevelEvents.h"
#include "engine/Node.h"
#include "platform/Log.h"

namespace game {

bool GamePlayStarted(const LevelEvents* level) { return level && level->PlayStarted(); }

void TellTutorial(LevelEvents* level, const std::string& step) {
    if (level) level->TutorialStep(step);
}

void PlayKitchenSound(engine::AudioSource* source, const engine::AudioClipPtr& clip) {
    if (!clip || !source) return;
    // The same clip starts again once it has ended; a different clip replaces the one playing at
    // once.
    if (source->clip == clip && source->isPlaying()) return;
    source->clip = clip;
    source->loop = false;
    source->Play();
}

engine::AudioSource* OwnSoundPlayer(engine::Node* node) {
    if (auto* source = node->GetComponent<engine::AudioSource>()) return source;
    return node->AddComponent<engine::AudioSource>();
}

}  // namespace game
