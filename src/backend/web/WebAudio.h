#pragma once
#include <string>
#include <unordered_set>

#include "engine/Backend.h"

namespace engine {

// The game's synthesized sounds through the page's WebAudio context: one buffer per clip, handed over
// at its first play, one source and gain per voice. The browser lets the context start only after a tap;
// until then voices keep their time silently. A paused voice resumes where it was.
class WebAudio : public AudioDevice {
public:
    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetPausedAll(bool paused) override;

private:
    std::unordered_set<std::string> sent_;  // clips whose samples the page has
    int next_ = 1;
};

}  // namespace engine
