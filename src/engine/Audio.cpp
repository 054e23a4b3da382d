/*
 * Plays clips on the backend's audio device and keeps the voice numbers it returns, so that a
 * source can later stop, pause or resume them. A source has one main voice for its clip and a list
 * of one-shot voices. Play, OnDisable and OnDestroy all go through Stop, which ends both kinds.
 * The listener's global pause is a separate flag that leaves each source's own paused state alone.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/detail/Systems.h"
#include "platform/Log.h"

namespace engine {

namespace {

bool g_paused = false;

// No backend or no sound device: nothing plays and nothing fails.
AudioDevice* Device() { return Engine::Get().audio(); }

}  // namespace

// --- listener ---

void AudioListener::SetPause(bool paused) {
    // Stored even without a device, so pause() still reports the last request.
    g_paused = paused;
    if (auto* device = Device()) device->SetPausedAll(paused);
}

bool AudioListener::pause() { return g_paused; }

// --- source ---

float AudioSource::EffectiveVolume(float scale) const {
    // A volume of 0.4 at scale 2 gives 0.8; 0.8 at scale 2 would be 1.6 and is held at 1.
    return mute ? 0.0f : std::clamp(volume * scale, 0.0f, 1.0f);
}

void AudioSource::Play() {
    // Runs before the checks, so a Play that is then refused still silences the old clip and the
    // one-shots and clears the pause.
    Stop();
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        platform::Log::Warning("AudioSource: cannot play \"" + clip->name + "\" on a disabled source");
        return;
    }
    AudioDevice* device = Device();
    if (!device) return;
    voice_ = device->Play(*clip, EffectiveVolume(), loop);
}

void AudioSource::Stop() {
    AudioDevice* device = Device();
    if (device) {
        if (voice_) device->Stop(voice_);
        for (int v : oneShots_) device->Stop(v);
    }
    // Forgotten even when there is no device, so an old voice number is not used later.
    voice_ = 0;
    paused_ = false;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    AudioDevice* device = Device();
    if (!device) return;
    if (voice_) device->Pause(voice_);
    for (int v : oneShots_) device->Pause(v);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    AudioDevice* device = Device();
    if (!device) return;
    if (voice_) device->Resume(voice_);
    for (int v : oneShots_) device->Resume(v);
}

// A paused source is not playing; a global pause leaves it playing, only silent.
bool AudioSource::isPlaying() const {
    if (!voice_ || paused_) return false;
    AudioDevice* device = Device();
    return device && device->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) return;
    if (!isActiveAndEnabled()) {
        platform::Log::Warning("AudioSource: cannot play \"" + oneShot->name + "\" on a disabled source");
        return;
    }
    AudioDevice* device = Device();
    if (!device) return;
    if (!paused_) PruneOneShots();  // a paused one-shot is kept for UnPause
    // Voice 0 means nothing started, so it is not kept.
    if (int v = device->Play(*oneShot, EffectiveVolume(volumeScale), false)) oneShots_.push_back(v);
}

void AudioSource::SetVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    AudioDevice* device = Device();
    // Reaches the main voice only; one-shots already sounding keep the volume they started with.
    if (device && voice_) device->SetVolume(voice_, EffectiveVolume());
}

void AudioSource::PruneOneShots() {
    AudioDevice* device = Device();
    std::erase_if(oneShots_, [device](int v) { return !device || !device->IsPlaying(v); });
}

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

namespace detail {
void ResetAudio() { g_paused = false; }
}  // namespace detail

}  // namespace engine
