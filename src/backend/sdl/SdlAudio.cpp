/*
 * Plays clips through SDL_mixer while the headless base class keeps the voice numbers and their
 * timing. Play looks up or builds a device-format chunk, starts it on a channel and links voice
 * and channel in two maps, which Release undoes on Stop or once Update sees the voice's time run
 * out. Chunks sit in a list ordered by last use, shortened by a byte budget and at scene changes.
 * Overrides call the base first, so voices behave alike when no device is open.
 */
#include "backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Artwork.h"
#include "engine/Audio.h"
#include "platform/Log.h"

namespace engine {
namespace {

// Out-of-range volumes are clamped before scaling to the mixer's 0 to 128: 0.7 gives 89.6, rounded
// to 90.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Sample contents are not part of the key: clips equal in name, sample count and rate share one
// chunk. A clip "hit" of 11025 samples at 22050 becomes "hit", the separator, then "11025,22050".
std::string KeyOf(const AudioClip& clip) {
    return clip.name + '\x1f' + std::to_string(clip.samples.size()) + ',' + std::to_string(clip.sampleRate);
}

}  // namespace

SdlAudio::SdlAudio(bool openDevice) {
    if (!openDevice) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        platform::Log::Warning(std::string("SdlAudio: no sound (") + SDL_GetError() +
                               "); the game runs silent");
        return;
    }
    // At the rate and in the one channel the sounds are made in, their samples play as they are.
    if (Mix_OpenAudio(kMixRate, AUDIO_S16SYS, 1, 512) != 0) {
        platform::Log::Warning(std::string("SdlAudio: no sound device (") + Mix_GetError() +
                               "); the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // The device may have opened with another rate or channel count than requested; ChunkFor
    // converts to what is read back here.
    Mix_QuerySpec(&rate_, &format_, &channels_);
    mixChannels_ = Mix_AllocateChannels(mixChannels_);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    // Channels must stop before the chunks go, since the mixer reads sample memory that the list
    // entries hold.
    Mix_HaltChannel(-1);
    for (auto& c : chunks_) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns a chunk owned by the cache, or null when the clip has no samples or cannot be converted.
// A hit moves to the front and is stamped with the current scene.
Mix_Chunk* SdlAudio::ChunkFor(const AudioClip& clip, const AudioClipPtr& shared) {
    if (clip.samples.empty() || clip.sampleRate <= 0) return nullptr;
    const std::string key = KeyOf(clip);
    for (auto it = chunks_.begin(); it != chunks_.end(); ++it)
        if (it->key == key) {
            it->scene = scene_;
            chunks_.splice(chunks_.begin(), chunks_, it);
            return chunks_.front().chunk;
        }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format_, static_cast<Uint8>(channels_),
                          rate_) < 0) {
        platform::Log::Warning("SdlAudio: cannot convert \"" + clip.name + "\": " + SDL_GetError());
        return nullptr;
    }
    Chunk c;
    c.key = key;
    c.scene = scene_;
    const auto* raw = reinterpret_cast<const std::uint8_t*>(clip.samples.data());
    const std::size_t bytes = clip.samples.size() * sizeof(std::int16_t);
    // Playing in place needs shared ownership of this very clip; otherwise the samples are copied,
    // as the caller's clip may not outlive the sound.
    if (!cvt.needed && shared.get() == &clip) {
        c.clip = shared;  // played where they are: the mixer reads the clip's own samples
    } else {
        cvt.len = static_cast<int>(bytes);
        // SDL converts inside the buffer, so it needs room for the largest intermediate size: 1000
        // bytes with a len_mult of 4 take 4000, cut to len_cvt afterwards.
        c.data.resize(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
        std::copy_n(raw, bytes, c.data.begin());
        if (cvt.needed) {
            cvt.buf = c.data.data();
            if (SDL_ConvertAudio(&cvt) != 0) {
                platform::Log::Warning("SdlAudio: cannot convert \"" + clip.name + "\": " + SDL_GetError());
                return nullptr;
            }
            c.data.resize(static_cast<std::size_t>(cvt.len_cvt));
        }
        raw = c.data.data();
    }
    c.bytes = c.clip ? bytes : c.data.size();
    // The mixer only reads these bytes.
    c.chunk = Mix_QuickLoad_RAW(const_cast<std::uint8_t*>(raw), static_cast<Uint32>(c.bytes));
    if (!c.chunk) return nullptr;
    chunkBytes_ += c.bytes;
    // Moving the entry keeps the vector's heap block, so the pointer given to the mixer stays
    // valid.
    chunks_.push_front(std::move(c));
    // Trimming stops short of the front entry, so the new chunk survives even if it alone exceeds
    // the budget.
    TrimChunks();
    return chunks_.front().chunk;
}

void SdlAudio::SceneChanged() {
    // What the scene before last used goes; the last scene's clips include what was made ready, while
    // it was still up, for the one that has just come.
    ++scene_;
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        // A chunk stamped 4 stays when the count reaches 5 and goes at 6, unless a voice is still
        // playing it.
        if (it->scene + 1 >= scene_ || Playing(it->chunk)) {
            ++it;
            continue;
        }
        chunkBytes_ -= it->bytes;
        Mix_FreeChunk(it->chunk);
        it = chunks_.erase(it);
    }
}

bool SdlAudio::Playing(Mix_Chunk* chunk) const {
    for (auto& [voice, v] : voices_)
        if (Mix_GetChunk(v.channel) == chunk && Mix_Playing(v.channel)) return true;
    return false;
}

void SdlAudio::TrimChunks() {
    // Oldest first, never one that a channel is playing.
    for (auto it = chunks_.end(); chunkBytes_ > kChunkBudgetBytes && it != std::next(chunks_.begin());) {
        --it;
        if (Playing(it->chunk)) continue;
        chunkBytes_ -= it->bytes;
        Mix_FreeChunk(it->chunk);
        // erase returns the following entry, so the next decrement lands on the one before the
        // removed chunk.
        it = chunks_.erase(it);
    }
}

// The result may point into what `keep` holds, so `keep` must outlive its use.
const AudioClip* SdlAudio::WithSamples(const AudioClip& clip, AudioClipPtr& keep) {
    const Artwork* art = Artwork::Current();
    if (!clip.samples.empty() || !art) return &clip;
    keep = art->Samples(clip.name);
    return keep ? keep.get() : &clip;
}

void SdlAudio::Prepare(const AudioClip& clip) {
    if (!open_) return;
    AudioClipPtr keep;
    ChunkFor(*WithSamples(clip, keep), keep);
}

bool SdlAudio::Holds(const AudioClip& clip) const {
    // The separator ends the prefix, so a clip "hit" without samples does not match a stored
    // "hit2".
    const std::string exact = KeyOf(clip), named = clip.name + '\x1f';
    for (const Chunk& c : chunks_)
        if (clip.samples.empty() ? c.key.compare(0, named.size(), named) == 0 : c.key == exact) return true;
    return false;
}

int SdlAudio::Play(const AudioClip& clip, float volume, bool loop) {
    // The voice number comes from the base and is returned even when no channel can be had, so
    // callers can still stop or time it.
    const int voice = HeadlessAudio::Play(clip, volume, loop);
    if (!open_) return voice;
    AudioClipPtr keep;
    Mix_Chunk* chunk = ChunkFor(*WithSamples(clip, keep), keep);
    if (!chunk) return voice;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && mixChannels_ < kMaxChannels) {  // every channel busy: make more
        // Channels double on demand: 32, 64, 128, then the limit of 256.
        mixChannels_ = Mix_AllocateChannels(std::min(kMaxChannels, mixChannels_ * 2));
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) {
        platform::Log::Warning("SdlAudio: no free channel for \"" + clip.name + "\"");
        return voice;
    }
    // A channel freed by a sound that ended on its own may still be marked as an older voice's.
    if (auto old = channelVoice_.find(channel); old != channelVoice_.end()) voices_.erase(old->second);
    channelVoice_[channel] = voice;
    voices_[voice] = Voice{channel, false};
    Mix_Volume(channel, MixVolume(volume));
    // Its own paused flag stays false, so SetPausedAll(false) starts it.
    if (pausedAll()) Mix_Pause(channel);
    return voice;
}

void SdlAudio::Release(int voice, bool halt) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    const int channel = it->second.channel;
    // The channel is halted and unlinked only while it still belongs to this voice, so a newer
    // sound on it is left alone.
    if (auto owner = channelVoice_.find(channel); owner != channelVoice_.end() && owner->second == voice) {
        if (halt) Mix_HaltChannel(channel);
        channelVoice_.erase(owner);
    }
    voices_.erase(it);
}

void SdlAudio::Stop(int voice) {
    HeadlessAudio::Stop(voice);
    Release(voice, true);
}

void SdlAudio::Pause(int voice) {
    HeadlessAudio::Pause(voice);
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.paused = true;
        Mix_Pause(it->second.channel);
    }
}

void SdlAudio::Resume(int voice) {
    HeadlessAudio::Resume(voice);
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.paused = false;
        // During a global pause only the flag is cleared; the channel resumes when that pause
        // ends.
        if (!pausedAll()) Mix_Resume(it->second.channel);
    }
}

void SdlAudio::SetVolume(int voice, float volume) {
    HeadlessAudio::SetVolume(voice, volume);
    if (auto it = voices_.find(voice); it != voices_.end()) Mix_Volume(it->second.channel, MixVolume(volume));
}

void SdlAudio::SetPausedAll(bool paused) {
    HeadlessAudio::SetPausedAll(paused);
    for (auto& [voice, v] : voices_) {
        if (paused)
            Mix_Pause(v.channel);
        else if (!v.paused)
            Mix_Resume(v.channel);
    }
}

void SdlAudio::Update(float realDt) {
    HeadlessAudio::Update(realDt);
    // Voices whose time is up let their channel go; the mixer plays out the last buffered moment.
    std::vector<int> ended;
    // Ended voices are gathered first because Release erases from the map being walked.
    for (auto& [voice, v] : voices_)
        if (VolumeOf(voice) < 0) ended.push_back(voice);
    for (int voice : ended) Release(voice, false);
}

}  // namespace engine
