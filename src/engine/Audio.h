#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

// A sound: its name, its length in seconds and, when a backend plays real sound, its samples.
struct AudioClip {
    std::string name;
    float length = 0;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;  // mono; may be empty in headless runs
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Global switches over every source.
class AudioListener {
public:
    static void SetPause(bool paused);
    static bool pause();
};

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    // Fire-and-forget on its own voice; does not change `clip`.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    void SetVolume(float v);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float EffectiveVolume(float scale = 1) const;
    void PruneOneShots();
    int voice_ = 0;
    bool paused_ = false;
    std::vector<int> oneShots_;  // voices of PlayOneShot, stopped and paused with the source
};

}  // namespace engine
