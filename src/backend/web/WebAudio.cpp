/*
 * Forwards playback to the page's audio script, which is given clips by name and voices by number.
 * Play hands over a clip's samples the first time its name is seen and then starts a new voice;
 * the other per-voice methods pass that number back.
 */
#include "backend/web/WebAudio.h"

#include <emscripten.h>

#include "engine/Artwork.h"
#include "engine/Audio.h"

// clang-format off
EM_JS(void, sz_audio_clip, (const char* name, const short* samples, int count, int rate), {
    Module.szAudio.clip(UTF8ToString(name), HEAP16.subarray(samples >> 1, (samples >> 1) + count), rate);
});
EM_JS(void, sz_audio_play, (int voice, const char* name, double length, double volume, int loop), {
    Module.szAudio.play(voice, UTF8ToString(name), length, volume, loop);
});
EM_JS(void, sz_audio_voice, (int voice, int what, double value), { Module.szAudio.voice(voice, what, value); });
EM_JS(int, sz_audio_playing, (int voice), { return Module.szAudio.playing(voice) ? 1 : 0; });
EM_JS(void, sz_audio_pause_all, (int paused), { Module.szAudio.pauseAll(paused); });
// clang-format on

namespace engine {
namespace {
// These values cross to the page as plain ints, so their order must agree with the script.
enum What { kStop, kPause, kResume, kVolume };
}

int WebAudio::Play(const AudioClip& clip, float volume, bool loop) {
    // The name is noted even when no samples are found, so the lookup runs once per name.
    if (sent_.insert(clip.name).second) {
        // A clip the game synthesizes comes without samples: the artwork makes them.
        AudioClipPtr made;
        const Artwork* art = Artwork::Current();
        if (clip.samples.empty() && art) made = art->Samples(clip.name);
        // c may refer into made, which has to stay alive until the samples have been handed over.
        const AudioClip& c = made ? *made : clip;
        if (!c.samples.empty())
            sz_audio_clip(clip.name.c_str(), c.samples.data(), static_cast<int>(c.samples.size()),
                          c.sampleRate);
    }
    const int voice = next_++;
    sz_audio_play(voice, clip.name.c_str(), clip.length, volume, loop);
    return voice;
}

void WebAudio::Stop(int voice) { sz_audio_voice(voice, kStop, 0); }
void WebAudio::Pause(int voice) { sz_audio_voice(voice, kPause, 0); }
void WebAudio::Resume(int voice) { sz_audio_voice(voice, kResume, 0); }
// Voice numbers start at 1, so 0 or less is answered without asking the page.
bool WebAudio::IsPlaying(int voice) const { return voice > 0 && sz_audio_playing(voice); }
void WebAudio::SetVolume(int voice, float volume) { sz_audio_voice(voice, kVolume, volume); }
void WebAudio::SetPausedAll(bool paused) { sz_audio_pause_all(paused); }

}  // namespace engine
