#pragma once
#include <functional>
#include <string>

#include "data/GameData.h"
#include "engine/Audio.h"

namespace game {

class LevelEvents;

// The few calls the kitchen and the waiter make into the level, the tutorial and the sound service.

// Play has begun in `level` (its instruction panel was closed); false without a level.
bool GamePlayStarted(const LevelEvents* level);

// Tells the level's tutorial about a step the player did; nothing without a level or a tutorial.
void TellTutorial(LevelEvents* level, const std::string& step);

// Plays `clip` once on `source`, unless it is missing or that clip is already playing.
void PlayKitchenSound(engine::AudioSource* source, const engine::AudioClipPtr& clip);

// The component's own sound player: the one on its node, or a new one.
engine::AudioSource* OwnSoundPlayer(engine::Node* node);

}  // namespace game
