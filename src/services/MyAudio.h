#pragma once
#include "engine/Audio.h"

namespace game {

// The waiter's sound record: its channels and clips, set in the scene.
struct MyAudio {
    engine::AudioSource* audioSource = nullptr;              // the waiter's channel
    engine::AudioSource* audioSourceForItemClick = nullptr;  // taps on items
    engine::AudioClipPtr itemPickSound;
    engine::AudioClipPtr itemDeleverSound;
    engine::AudioClipPtr itemDeleverForProccesingSound;
    engine::AudioClipPtr itemThrowInDustbinSound;
};

}  // namespace game
