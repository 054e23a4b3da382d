#pragma once
#include <cstdint>
#include <vector>

namespace game {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Attack, decay to the sustain level, hold, release; in seconds.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.08f;
    float sustain = 0.6f;
    float release = 0.08f;
};

// One sound drawn from a few oscillators and envelopes into a float buffer, then turned into
// 16-bit samples. Everything is deterministic: the same calls give the same samples.
class Synth {
public:
    struct Tone {
        float start = 0;      // seconds
        float length = 0.1f;  // seconds the note is held; the release comes after it
        float freq = 440;     // Hz at the start
        float freqEnd = 0;    // Hz at the end of the hold (0: no slide)
        Waveform wave = Waveform::Sine;
        Envelope env;
        float volume = 0.5f;
        float vibrato = 0;      // depth as a fraction of the frequency
        float vibratoRate = 5;  // Hz
        float duty = 0.5f;      // pulse width of the square
        float lowpass = 0;      // Hz; 0: no filter (noise is the one that needs it)
    };

    Synth(float seconds, int sampleRate);
    void Add(const Tone& tone);
    // Adds the tone's samples that fall past the end at the start again, so a loop has no seam.
    void AddWrapped(const Tone& tone);
    // A short echo of everything so far (delay in seconds, feedback gain).
    void Echo(float delay, float gain);
    // The samples scaled so the loudest one reaches `peak` (0..1); silence stays silence.
    std::vector<std::int16_t> Finish(float peak) const;
    int sampleRate() const { return rate_; }
    std::size_t size() const { return buf_.size(); }

    static float NoteFrequency(int midiNote);
    // How many samples `seconds` of sound take; every sound's length is this count over the rate.
    static std::size_t SampleCount(float seconds, int sampleRate);

private:
    void Render(const Tone& t, bool wrap);
    std::vector<float> buf_;
    int rate_;
    std::uint32_t noise_ = 0x1234567u;
};

}  // namespace game
