#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Backend.h"

namespace engine {

// A sound device that makes no sound but keeps time: a voice plays for its clip's length of real
// time (advanced by Update), a looping voice plays until stopped, and a global pause stops the clock
// of every voice. What was played is recorded for tests.
class HeadlessAudio : public AudioDevice {
public:
    struct PlayRecord {
        int voice = 0;
        std::string clip;
        float volume = 1;
        bool loop = false;
    };

    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    // True from Play until the clip's length has passed or Stop; false while the voice itself is
    // paused; a global pause keeps it true (the sound is held, not ended).
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetPausedAll(bool paused) override;
    void Update(float realDt) override;

    bool pausedAll() const { return pausedAll_; }
    const std::vector<PlayRecord>& played() const { return played_; }
    int PlayCount(const std::string& clip) const;
    bool IsClipPlaying(const std::string& clip) const;
    int playingCount() const;
    float VolumeOf(int voice) const;    // -1 for a voice that has ended
    float PositionOf(int voice) const;  // seconds into the clip; -1 for a voice that has ended
    void ClearRecords() { played_.clear(); }
    void Reset();

private:
    struct Voice {
        std::string clip;
        double length = 0;
        double position = 0;
        float volume = 1;
        bool loop = false;
        bool paused = false;
    };
    const Voice* Find(int voice) const;

    std::map<int, Voice> voices_;
    std::vector<PlayRecord> played_;
    int lastVoice_ = 0;  // voices are never reused, so a stale id never reaches a new sound
    bool pausedAll_ = false;
};

}  // namespace engine
