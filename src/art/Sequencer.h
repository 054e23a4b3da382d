#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "art/Synth.h"

namespace game {

// A tune written as steps: a melody of scale degrees over one chord a bar, with bass, a soft
// arpeggio and drums made from the chords. Melody tokens, one per step, split by spaces and '|':
//   "5"  degree 5 of the key; "5+" an octave up, "5-" down (repeatable); "b3", "#4" altered
//   "_"  holds the note before; "." is a rest
// Drum tokens, one per step of one bar (repeated every bar): any of 'k' kick, 's' snare, 'h' hat,
// or "." for none ("kh" is a kick with a hat).
struct TuneSpec {
    enum class Bass { Root, RootFifth, Walking, None };
    int bpm = 120;
    int beatsPerBar = 4;
    int stepsPerBeat = 2;
    int root = 60;  // midi note of the key's first degree, in the melody's octave
    bool minor = false;
    std::vector<int> chords;  // degree of each bar's chord; the tune is this many bars long
    std::string melody;
    Waveform lead = Waveform::Square;
    float leadVolume = 0.32f;
    float leadVibrato = 0;
    Bass bass = Bass::Root;
    bool arpeggio = true;
    std::string drums;
    bool loop = true;  // tails past the end come back at the start, so the loop has no seam
    float tail = 0;    // seconds of silence added after a tune that does not loop
};

class Sequencer {
public:
    // Samples of the whole tune; its length is exactly the bars (plus the tail), so a loop keeps time.
    static std::vector<std::int16_t> Render(const TuneSpec& spec, int sampleRate, float peak = 0.6f);
    static float Seconds(const TuneSpec& spec);
    // The midi note of a melody token in the tune's key; false for a hold, a rest or a bad token.
    static bool NoteOf(const TuneSpec& spec, std::string_view token, int& midi);
    static std::vector<std::string> Tokens(std::string_view steps);
};

}  // namespace game
