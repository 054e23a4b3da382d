#pragma once
#include "engine/Audio.h"

namespace game {

// The waiter's sound players and clips.
struct MyAudio {
    engine::AudioSource* audioSource = nullptr;
    engine::AudioSource* audioSourceForItemClick = nullptr;  // carries its own clip: the tap sound
    engine::AudioClipPtr itemPickSound;
    engine::AudioClipPtr itemDeleverSound;
    engine::AudioClipPtr itemDeleverForProccesingSound;
    engine::AudioClipPtr itemThrowInDustbinSound;
};

}  // namespace game
