/*
 * Renders a short tune, written as text patterns and a list of chords, into audio samples. The
 * patterns are split into tokens of one step each, scale degrees become note numbers, and the
 * chord, drum and melody passes add their tones to one shared Synth. The number of chords alone
 * fixes the length of the tune; a longer melody does not stretch it. Times are counted from the
 * step or bar index, so the passes stay aligned without knowing of each other.
 */
#include "art/Sequencer.h"

#include <array>
#include <cctype>

namespace game {
namespace {

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};

// Semitones above the key's root of scale degree `degree` (1-based; 8 is the octave, 0 the 7 below).
int DegreeOffset(const TuneSpec& spec, int degree) {
    const auto& scale = spec.minor ? kMinor : kMajor;
    int d = degree - 1;
    int octave = 0;
    // Brings d up to 0 or more first, since % keeps the sign of a negative number and would give a
    // bad index. In major, degree 9 has d = 8 and gives 2 + 12 = 14; degree 0 has d = -1, becomes
    // 6 one octave down and gives 11 - 12 = -1.
    while (d < 0) {
        d += 7;
        --octave;
    }
    octave += d / 7;
    return scale[static_cast<std::size_t>(d % 7)] + 12 * octave;
}

// At 120 beats a minute with 2 steps per beat, a step lasts 60 / 240 = 0.25 s.
float StepSeconds(const TuneSpec& spec) { return 60.0f / static_cast<float>(spec.bpm * spec.stepsPerBeat); }

// A looping tune gets no tail from Seconds, so its tones go through AddWrapped instead of Add.
void Place(Synth& s, const TuneSpec& spec, const Synth::Tone& t) {
    if (spec.loop)
        s.AddWrapped(t);
    else
        s.Add(t);
}

void Melody(Synth& s, const TuneSpec& spec) {
    const auto tokens = Sequencer::Tokens(spec.melody);
    const float step = StepSeconds(spec);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        int midi = 0;
        // Rests and "_" are not notes and are skipped here. Their time still passes, because a
        // start comes from the token's index.
        if (!Sequencer::NoteOf(spec, tokens[i], midi)) continue;
        std::size_t held = 1;
        while (i + held < tokens.size() && tokens[i + held] == "_") ++held;
        Synth::Tone t;
        t.start = static_cast<float>(i) * step;
        // In "1 _ _ 3" the first note is held for three steps and sounds for 2.7 of them, which
        // leaves a small gap before the next.
        t.length = static_cast<float>(held) * step * 0.9f;
        t.freq = Synth::NoteFrequency(midi);
        t.wave = spec.lead;
        t.duty = 0.3f;
        t.volume = spec.leadVolume;
        t.vibrato = spec.leadVibrato;
        // Buzzy leads are softened: a chime, not a drill, behind an hour of play.
        if (spec.lead == Waveform::Square || spec.lead == Waveform::Saw) t.lowpass = 3200;
        t.env = {0.01f, 0.12f, 0.55f, 0.12f};
        Place(s, spec, t);
    }
}

// One chord per bar, built by stacking degrees of the scale, so the scale decides whether it is
// major or minor. Degree 2 in a major key gives offsets 2, 5 and 9, a minor chord.
void Chords(Synth& s, const TuneSpec& spec) {
    const float step = StepSeconds(spec);
    const int stepsPerBar = spec.beatsPerBar * spec.stepsPerBeat;
    const float bar = step * static_cast<float>(stepsPerBar);
    const float beat = step * static_cast<float>(spec.stepsPerBeat);
    for (std::size_t b = 0; b < spec.chords.size(); ++b) {
        const int degree = spec.chords[b];
        const int root = spec.root + DegreeOffset(spec, degree);
        const int third = spec.root + DegreeOffset(spec, degree + 2);
        const int fifth = spec.root + DegreeOffset(spec, degree + 4);
        const int sixth = spec.root + DegreeOffset(spec, degree + 5);
        const float barStart = static_cast<float>(b) * bar;
        // The test for Bass::None is part of the loop condition, so that a tune without bass still
        // reaches the arpeggio below.
        for (int k = 0; k < spec.beatsPerBar && spec.bass != TuneSpec::Bass::None; ++k) {
            int note = root;
            if (spec.bass == TuneSpec::Bass::RootFifth && k % 2 == 1) note = fifth;
            // The walk takes one chord note per beat and starts again after four; a bar of three
            // beats stops at the fifth.
            if (spec.bass == TuneSpec::Bass::Walking)
                note = std::array<int, 4>{root, third, fifth, sixth}[k % 4];
            Synth::Tone t;
            t.start = barStart + static_cast<float>(k) * beat;
            t.length = beat * 0.7f;
            t.freq = Synth::NoteFrequency(note - 24);
            t.wave = Waveform::Triangle;
            t.volume = 0.42f;
            t.env = {0.005f, 0.1f, 0.7f, 0.06f};
            Place(s, spec, t);
        }
        if (!spec.arpeggio) continue;
        const std::array<int, 4> arp{root, third, fifth, third};
        for (int k = 0; k < stepsPerBar; ++k) {
            Synth::Tone t;
            t.start = barStart + static_cast<float>(k) * step;
            t.length = step * 0.5f;
            t.freq = Synth::NoteFrequency(arp[static_cast<std::size_t>(k) % arp.size()] - 12);
            t.wave = Waveform::Sine;
            t.volume = 0.12f;
            t.env = {0.004f, 0.06f, 0.4f, 0.08f};
            Place(s, spec, t);
        }
    }
}

// The pattern repeats by its own length across the whole tune and does not restart at a bar: six
// tokens against bars of eight steps drift. Letters in one token add up, so "kh" places two tones
// on the same step.
void Drums(Synth& s, const TuneSpec& spec) {
    const auto pattern = Sequencer::Tokens(spec.drums);
    // Without this, the remainder below would divide by zero.
    if (pattern.empty()) return;
    const float step = StepSeconds(spec);
    const std::size_t steps =
        spec.chords.size() * static_cast<std::size_t>(spec.beatsPerBar * spec.stepsPerBeat);
    for (std::size_t i = 0; i < steps; ++i) {
        const std::string& hit = pattern[i % pattern.size()];
        const float at = static_cast<float>(i) * step;
        if (hit.find('k') != std::string::npos) {
            Synth::Tone t;
            t.start = at;
            t.length = 0.02f;
            t.freq = 150;
            t.freqEnd = 45;
            t.env = {0.001f, 0.05f, 0.6f, 0.12f};
            t.volume = 0.75f;
            Place(s, spec, t);
        }
        if (hit.find('s') != std::string::npos) {
            Synth::Tone t;
            t.start = at;
            t.length = 0.02f;
            t.wave = Waveform::Noise;
            t.lowpass = 5000;
            t.env = {0.001f, 0.04f, 0.3f, 0.12f};
            t.volume = 0.32f;
            Place(s, spec, t);
        }
        if (hit.find('h') != std::string::npos) {
            Synth::Tone t;
            t.start = at;
            t.length = 0.005f;
            t.wave = Waveform::Noise;
            t.env = {0.001f, 0.01f, 0.2f, 0.03f};
            t.volume = 0.1f;
            Place(s, spec, t);
        }
    }
}

}  // namespace

// A "|" separates tokens just as a space does, so bar lines are there for the reader and take no
// time.
std::vector<std::string> Sequencer::Tokens(std::string_view steps) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : steps) {
        if (std::isspace(static_cast<unsigned char>(c)) || c == '|') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// Reads an optional "b" or "#", a degree from 1 to 7, then any number of "+" or "-" for octaves.
// In major with root 60, "b3+" is 60 + 4 - 1 + 12 = 75. When the result is false, `midi` is left
// untouched.
bool Sequencer::NoteOf(const TuneSpec& spec, std::string_view token, int& midi) {
    int shift = 0;
    if (!token.empty() && (token[0] == 'b' || token[0] == '#')) {
        shift = token[0] == 'b' ? -1 : 1;
        token.remove_prefix(1);
    }
    if (token.empty() || token[0] < '1' || token[0] > '7') return false;
    const int degree = token[0] - '0';
    int octave = 0;
    for (char c : token.substr(1)) {
        if (c == '+')
            ++octave;
        else if (c == '-')
            --octave;
        else
            return false;
    }
    midi = spec.root + DegreeOffset(spec, degree) + shift + 12 * octave;
    return true;
}

// Four chords of four beats at 120 beats a minute last 8 s. A looping tune gets no tail, since
// extra silence would break the beat where the end meets the start.
float Sequencer::Seconds(const TuneSpec& spec) {
    const float bars = static_cast<float>(spec.chords.size() * static_cast<std::size_t>(spec.beatsPerBar));
    return bars * 60.0f / static_cast<float>(spec.bpm) + (spec.loop ? 0 : spec.tail);
}

std::vector<std::int16_t> Sequencer::Render(const TuneSpec& spec, int sampleRate, float peak) {
    Synth s(Seconds(spec), sampleRate);
    Chords(s, spec);
    Drums(s, spec);
    Melody(s, spec);
    // Comes after the three passes because it takes the finished mix and the peak level for the
    // whole tune.
    return s.Finish(peak);
}

}  // namespace game
