/*
 * Does the bookkeeping of a sound device: Play hands out a rising voice id, logs the call and
 * enters a live voice, and Update moves the live voices on and drops those whose length has run
 * out. The control calls and queries look a voice up by its id, so one that has ended or was
 * stopped is simply absent: the controls then do nothing, and VolumeOf and PositionOf give -1. The
 * record of plays is separate and outlives the voices.
 */
#include "backend/headless/HeadlessAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio.h"

namespace engine {

namespace {

// Frame steps summed in floating point (3 x 0.1 s) end a 0.3 s clip on time, not a frame late.
constexpr double kEndEpsilon = 1e-5;

// A clip that gives no length of its own lasts as long as its samples.
float LengthOf(const AudioClip& clip) {
    if (clip.length > 0) return clip.length;
    if (clip.sampleRate > 0 && !clip.samples.empty())
        return static_cast<float>(clip.samples.size()) / static_cast<float>(clip.sampleRate);
    return 0;
}

}  // namespace

int HeadlessAudio::Play(const AudioClip& clip, float volume, bool loop) {
    int voice = ++lastVoice_;
    // Logged before the length is looked at, so even an empty clip, which becomes a live voice
    // only if it loops, counts in PlayCount.
    played_.push_back({voice, clip.name, volume, loop});
    float length = LengthOf(clip);
    // An empty clip that does not loop is over before anyone can ask.
    if (length > 0 || loop) voices_[voice] = Voice{clip.name, length, 0, volume, loop, false};
    return voice;
}

void HeadlessAudio::Stop(int voice) { voices_.erase(voice); }

void HeadlessAudio::Pause(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void HeadlessAudio::Resume(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

bool HeadlessAudio::IsPlaying(int voice) const {
    const Voice* v = Find(voice);
    return v && !v->paused;
}

void HeadlessAudio::SetVolume(int voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void HeadlessAudio::SetPausedAll(bool paused) { pausedAll_ = paused; }

void HeadlessAudio::Update(float realDt) {
    if (pausedAll_ || realDt <= 0) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused) v.position += realDt;
        if (v.loop) {
            // fmod keeps the overshoot, so a loop does not drift: at length 0.5, position 0.4 plus
            // a step of 0.2 gives 0.1. A looping voice without a length skips this, since fmod by
            // zero is NaN.
            if (v.length > 0) v.position = std::fmod(v.position, v.length);
            ++it;
        } else if (v.position >= v.length - kEndEpsilon) {
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

int HeadlessAudio::PlayCount(const std::string& clip) const {
    return static_cast<int>(std::count_if(played_.begin(), played_.end(),
                                          [&clip](const PlayRecord& r) { return r.clip == clip; }));
}

bool HeadlessAudio::IsClipPlaying(const std::string& clip) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&clip](const auto& e) { return e.second.clip == clip && !e.second.paused; });
}

int HeadlessAudio::playingCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const auto& e) { return !e.second.paused; }));
}

float HeadlessAudio::VolumeOf(int voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : -1.0f;
}

float HeadlessAudio::PositionOf(int voice) const {
    const Voice* v = Find(voice);
    return v ? static_cast<float>(v->position) : -1.0f;
}

// lastVoice_ is left alone, so ids handed out before a Reset never name a voice started after it.
void HeadlessAudio::Reset() {
    voices_.clear();
    played_.clear();
    pausedAll_ = false;
}

const HeadlessAudio::Voice* HeadlessAudio::Find(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace engine
