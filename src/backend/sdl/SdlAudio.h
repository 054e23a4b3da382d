#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "backend/headless/HeadlessAudio.h"
#include "engine/Audio.h"

struct Mix_Chunk;

namespace engine {

// The sound device of the window game, on SDL2_mixer: each voice plays on a mixer channel, the clip's
// 16-bit mono samples played as they are where the device runs at their rate, else converted once. A clip
// that comes with a name and a length only (the catalogue's) plays the samples synthesized for its name.
// Whether a voice is playing follows the same clock as the headless device (its clip's length of real time,
// paused with it), so the game behaves alike with a sound card, with SDL_AUDIODRIVER=dummy, or with no sound
// at all.
class SdlAudio : public HeadlessAudio {
public:
    // openDevice false: no device at all, voices only keep time.
    explicit SdlAudio(bool openDevice = true);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // False when no audio device could be opened: voices still keep time, silently.
    bool open() const { return open_; }

    int Play(const AudioClip& clip, float volume, bool loop) override;
    // Makes the clip's samples and converts them now, so that its first play does not wait.
    void Prepare(const AudioClip& clip);
    // Whether the samples of that clip, or of the one synthesized for its name, are kept.
    bool Holds(const AudioClip& clip) const;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetPausedAll(bool paused) override;
    void Update(float realDt) override;
    // A new scene is up: lets go of the samples of clips not played or made ready since the one before.
    void SceneChanged();
    std::size_t chunkBytes() const { return chunkBytes_; }

    int channelsInUse() const { return static_cast<int>(voices_.size()); }
    int deviceRate() const { return rate_; }
    static constexpr int kMixRate = 22050;  // the rate the game's sounds are made at
    static constexpr std::size_t kChunkBudgetBytes = 16u << 20;
    static constexpr int kMaxChannels = 256;

private:
    struct Chunk {
        std::string key;
        AudioClipPtr clip;               // samples played in place
        std::vector<std::uint8_t> data;  // or converted ones
        std::size_t bytes = 0;
        Mix_Chunk* chunk = nullptr;
        unsigned scene = 0;  // the scene count when it was last played or made ready
    };
    struct Voice {
        int channel = -1;
        bool paused = false;
    };
    // `shared` is the clip when it is shared (its samples can be played in place), else empty.
    Mix_Chunk* ChunkFor(const AudioClip& clip, const AudioClipPtr& shared);
    bool Playing(Mix_Chunk* chunk) const;
    // The clip itself when it has samples, else the synthesized clip of its name (held in `keep`).
    static const AudioClip* WithSamples(const AudioClip& clip, AudioClipPtr& keep);
    void Release(int voice, bool halt);
    void TrimChunks();

    bool open_ = false;
    int rate_ = 0;
    std::uint16_t format_ = 0;
    int channels_ = 0;
    int mixChannels_ = 32;
    std::map<int, Voice> voices_;      // voices holding a mixer channel
    std::map<int, int> channelVoice_;  // channel -> the voice that last took it
    std::list<Chunk> chunks_;          // most recently used first
    std::size_t chunkBytes_ = 0;
    unsigned scene_ = 0;
};

}  // namespace engine
