#pragma once
#include <functional>
#include <string>

#include "data/GameData.h"
#include "engine/Audio.h"

namespace game {

// The few calls the kitchen and the waiter make into the level, the tutorial and the sound service.

// Play has begun (the level controller's instruction panel was closed).
bool GamePlayStarted();

// Tells the scene's tutorial about a step the player did; nothing when the scene has none.
void TellTutorial(const std::string& step);

// Plays `clip` once on `source`, unless it is missing or that clip is already playing.
void PlayKitchenSound(engine::AudioSource* source, const engine::AudioClipPtr& clip);

// The component's own sound player: the one on its node, or a new one.
engine::AudioSource* OwnSoundPlayer(engine::Node* node);

}  // namespace game
