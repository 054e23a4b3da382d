/*
 * Mixes tones into a float buffer whose size is fixed at construction, then turns it into 16-bit
 * samples. Add and AddWrapped share Render, which works out pitch, waveform, filter and envelope
 * for each sample and sums the result into the buffer. Echo then works on that mix and Finish
 * scales a copy of it, so the order is notes, echo, Finish.
 */
#include "art/Synth.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr double kTau = 6.28318530717958647692;

// Attack and decay towards the sustain level, ignoring the release.
float HeldLevel(const Envelope& e, float t) {
    if (t < 0) return 0;
    if (t < e.attack) return t / e.attack;
    if (t < e.attack + e.decay) return 1 - (1 - e.sustain) * (t - e.attack) / e.decay;
    return e.sustain;
}

// `released` is the level when the note let go, so a short note releases from where it got to.
float EnvelopeAt(const Envelope& e, float t, float hold, float released) {
    if (t < hold) return HeldLevel(e, t);
    // The floor keeps a release of 0 from dividing by zero.
    const float r = (t - hold) / std::max(e.release, 1e-4f);
    return r >= 1 ? 0 : released * (1 - r);
}

}  // namespace

Synth::Synth(float seconds, int sampleRate)
    : buf_(SampleCount(seconds, sampleRate), 0.0f), rate_(sampleRate) {}

std::size_t Synth::SampleCount(float seconds, int sampleRate) {
    // Rounds to the nearest sample; a negative time gives an empty buffer.
    return static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate) + 0.5f);
}

float Synth::NoteFrequency(int midiNote) {
    return 440.0f * static_cast<float>(std::pow(2.0, (midiNote - 69) / 12.0));
}

void Synth::Add(const Tone& tone) { Render(tone, false); }
void Synth::AddWrapped(const Tone& tone) { Render(tone, true); }

void Synth::Render(const Tone& t, bool wrap) {
    if (buf_.empty()) return;
    const double dt = 1.0 / rate_;
    const float total = t.length + t.env.release;
    const long first = static_cast<long>(std::lround(t.start * rate_));
    const long count = static_cast<long>(std::ceil(total * rate_));
    const long n = static_cast<long>(buf_.size());
    // Summed step by step instead of taken as f * time, so a sliding or wavering pitch runs on
    // without jumps.
    double phase = 0;
    float low = 0;
    const float released = HeldLevel(t.env, t.length);
    // One-pole low-pass: 1800 Hz at 22050 samples a second gives about 0.40, and 1 passes the wave
    // unchanged.
    const float alpha = t.lowpass > 0 ? static_cast<float>(1 - std::exp(-kTau * t.lowpass * dt)) : 1.0f;
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        if (at >= n) {
            if (!wrap) break;
            // What runs past the end comes in again at the start, so the last notes of a loop ring
            // across the seam.
            at %= n;
        }
        if (at < 0) continue;
        const float time = static_cast<float>(i * dt);
        float f = t.freq;
        if (t.freqEnd > 0 && t.length > 0)
            f = t.freq + (t.freqEnd - t.freq) * std::min(1.0f, time / t.length);
        if (t.vibrato > 0) f *= 1 + t.vibrato * static_cast<float>(std::sin(kTau * t.vibratoRate * time));
        phase += f * dt;
        phase -= std::floor(phase);
        float v = 0;
        switch (t.wave) {
            case Waveform::Sine:
                v = static_cast<float>(std::sin(kTau * phase));
                break;
            case Waveform::Square:
                v = phase < t.duty ? 0.8f : -0.8f;
                break;
            case Waveform::Triangle:
                v = static_cast<float>(4 * std::fabs(phase - 0.5) - 1);
                break;
            case Waveform::Saw:
                v = static_cast<float>(2 * phase - 1) * 0.8f;
                break;
            case Waveform::Noise:
                // noise_ carries on from note to note, so two hisses in one clip differ. The shift
                // drops the low bits, which repeat soonest in such a generator.
                noise_ = noise_ * 1664525u + 1013904223u;
                v = static_cast<float>(noise_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
                break;
        }
        low += alpha * (v - low);
        buf_[static_cast<std::size_t>(at)] += low * EnvelopeAt(t.env, time, t.length, released) * t.volume;
    }
}

void Synth::Echo(float delay, float gain) {
    const std::size_t d = static_cast<std::size_t>(delay * static_cast<float>(rate_));
    if (d == 0) return;
    // Reads samples that already hold echo, so the repeats continue: a gain of 0.3 gives 0.3,
    // 0.09, 0.027.
    for (std::size_t i = d; i < buf_.size(); ++i) buf_[i] += buf_[i - d] * gain;
}

std::vector<std::int16_t> Synth::Finish(float peak) const {
    float loudest = 0;
    for (float v : buf_) loudest = std::max(loudest, std::fabs(v));
    std::vector<std::int16_t> out(buf_.size(), 0);
    // Silence has no loudest sample to divide by and stays all zeros.
    if (loudest <= 0) return out;
    const float scale = std::clamp(peak, 0.0f, 1.0f) * 32767.0f / loudest;
    for (std::size_t i = 0; i < buf_.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(buf_[i] * scale, -32767.0f, 32767.0f)));
    return out;
}

}  // namespace game
