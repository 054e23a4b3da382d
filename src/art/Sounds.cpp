/*
 * Turns a sound name into a finished audio clip by synthesis, with no sample files involved. A
 * name is first tried as a tune, whose TuneSpec goes to the Sequencer, and then as an effect,
 * whose drawing function adds tones to a Synth. Get wraps this in a cache that does not own its
 * clips, so callers share one clip per name for as long as somebody holds it. Has, Length and
 * Names answer from the same tune rules and effect table without rendering anything, so a new
 * sound needs only an entry there.
 */
#include "art/Sounds.h"

#include <functional>
#include <map>
#include <memory>

#include "art/Sequencer.h"
#include "art/Synth.h"
#include "platform/Log.h"

namespace game {
namespace {

// Effects pass this peak to Synth::Finish, while tunes pass the lower one below to
// Sequencer::Render. The two are separate so that background music can be levelled against the
// effects without touching individual tone volumes.
constexpr float kEffectPeak = 0.8f;
constexpr float kMusicPeak = 0.55f;

using Tone = Synth::Tone;

// Base of the tone helpers. Start and length are in seconds from the beginning of the clip. Fields
// not set here, such as freqEnd, lowpass and vibrato, keep the defaults of Tone, and callers that
// need them change the returned tone before adding it.
Tone Note(float start, float length, float freq, Waveform wave, float volume, Envelope env = {}) {
    Tone t;
    t.start = start;
    t.length = length;
    t.freq = freq;
    t.wave = wave;
    t.volume = volume;
    t.env = env;
    return t;
}

// Builds a plain note at the starting pitch and then sets freqEnd, which is what makes the pitch
// move; from may lie above to for a falling sound.
Tone Slide(float start, float length, float from, float to, Waveform wave, float volume, Envelope env = {}) {
    Tone t = Note(start, length, from, wave, volume, env);
    t.freqEnd = to;
    return t;
}

// A noise tone has no pitch, so the frequency is passed as 0 and the lowpass value gives the hiss
// its colour: 900 for the dull rumble of machineWorking, 9000 for the bright crackles of sizzle.
Tone Hiss(float start, float length, float lowpass, float volume, Envelope env = {}) {
    Tone t = Note(start, length, 0, Waveform::Noise, volume, env);
    t.lowpass = lowpass;
    return t;
}

float Midi(int n) { return Synth::NoteFrequency(n); }

constexpr Envelope kPluck{0.002f, 0.08f, 0.3f, 0.1f};
constexpr Envelope kBell{0.002f, 0.3f, 0.25f, 0.35f};
constexpr Envelope kSoft{0.02f, 0.1f, 0.7f, 0.15f};
// For clicks: the tones using it last between 3 and 30 milliseconds. Sounds that none of these
// four shared envelopes suit spell out their own in the table.
constexpr Envelope kTick{0.001f, 0.01f, 0.2f, 0.02f};

// --- effects: each draws into a Synth of its own length ---

struct Effect {
    // Fixed before drawing, because the Synth is created with this length and Length reports it
    // without calling draw. Tones have to be placed to fit inside it, and changing it also changes
    // the timing seen by whoever waits for the clip to end.
    float seconds;
    std::function<void(Synth&)> draw;
};

// Adds two sines that start together: the note itself and a partial at 2.76 times its frequency
// with a quarter of the volume. The ratio is deliberately not a whole number, since a harmonic
// overtone would blend into the note instead of sounding metallic.
void Bell(Synth& s, float at, int midi, float volume, float length = 0.05f) {
    s.Add(Note(at, length, Midi(midi), Waveform::Sine, volume, kBell));
    s.Add(Note(at, length, Midi(midi) * 2.76f, Waveform::Sine, volume * 0.25f, kBell));
}

void Arpeggio(Synth& s, float at, const std::vector<int>& notes, float gap, Waveform wave, float volume) {
    for (std::size_t i = 0; i < notes.size(); ++i)
        s.Add(Note(at + gap * static_cast<float>(i), gap * 0.8f, Midi(notes[i]), wave, volume, kPluck));
}

// A small voice: a buzzy tone sliding in pitch, as a cartoon "mm-hm!" or "hmph".
void Voice(Synth& s, float at, float length, float from, float to, float volume) {
    // The direction of the slide carries the mood: the happy customer sounds rise, for instance
    // 300 to 620, and the sad ones fall, for instance 300 to 170. The filter and vibrato are set
    // on the tone before Add, as Slide has no parameters for them.
    Tone t = Slide(at, length, from, to, Waveform::Saw, volume, {0.02f, 0.05f, 0.8f, 0.08f});
    t.lowpass = 1800;
    t.vibrato = 0.02f;
    t.vibratoRate = 7;
    s.Add(t);
}

// The table is built on the first call and then kept for the whole run. The std::less<> comparator
// lets find and count take a string_view without building a string. Keys are matched exactly,
// including case and their unusual spellings, so renaming one here makes requests under the old
// name fail.
const std::map<std::string, Effect, std::less<>>& Effects() {
    static const std::map<std::string, Effect, std::less<>> effects = {
        // --- event sounds ---
        {"buttonClick",
         {0.12f,
          [](Synth& s) {
              s.Add(Slide(0, 0.03f, 900, 1400, Waveform::Square, 0.35f, kTick));
              s.Add(Hiss(0, 0.01f, 6000, 0.15f, kTick));
          }}},
        {"spiningSound",
         {3.0f,
          [](Synth& s) {
              // Clicks of the wheel's pegs, slowing down.
              float t = 0, gap = 0.05f;
              // Each gap is 3.5 percent longer than the last, so the clicks spread from 0.05 to
              // about 0.15 seconds apart. That gives 33 clicks, the last near 2.87; stopping at
              // 2.9 leaves it room before the clip ends at 3.0.
              while (t < 2.9f) {
                  s.Add(Note(t, 0.004f, 2200, Waveform::Square, 0.3f, kTick));
                  s.Add(Hiss(t, 0.004f, 7000, 0.12f, kTick));
                  t += gap;
                  gap *= 1.035f;
              }
          }}},
        {"spiningStopSound",
         {0.6f,
          [](Synth& s) {
              s.Add(Slide(0, 0.06f, 220, 90, Waveform::Sine, 0.6f, kPluck));
              Bell(s, 0.08f, 84, 0.4f, 0.1f);
          }}},
        {"popUpSound",
         {0.25f,
          [](Synth& s) {
              s.Add(Slide(0, 0.08f, 320, 980, Waveform::Sine, 0.6f, {0.002f, 0.05f, 0.6f, 0.08f}));
              s.Add(Slide(0.05f, 0.05f, 600, 1400, Waveform::Sine, 0.25f, kPluck));
          }}},
        {"itemClickSound",
         {0.08f, [](Synth& s) { s.Add(Note(0, 0.01f, 1600, Waveform::Triangle, 0.5f, kTick)); }}},
        {"ItemBuySound",
         {0.7f,
          [](Synth& s) {
              s.Add(Hiss(0, 0.04f, 3000, 0.25f, kPluck));
              Bell(s, 0.04f, 88, 0.45f);
              Bell(s, 0.16f, 93, 0.5f, 0.15f);
          }}},
        {"coinsAddSound",
         {0.5f,
          [](Synth& s) {
              s.Add(Note(0, 0.06f, Midi(83), Waveform::Square, 0.3f, kPluck));
              s.Add(Note(0.07f, 0.25f, Midi(88), Waveform::Square, 0.3f, kBell));
          }}},
        {"gemsAddSound",
         {0.8f,
          [](Synth& s) {
              Arpeggio(s, 0, {84, 88, 91, 96, 100}, 0.07f, Waveform::Sine, 0.45f);
              s.Echo(0.09f, 0.3f);
          }}},
        {"NoResourcesSound",
         {0.5f,
          [](Synth& s) {
              s.Add(Note(0, 0.12f, 196, Waveform::Square, 0.35f, kSoft));
              s.Add(Note(0.16f, 0.2f, 156, Waveform::Square, 0.35f, kSoft));
          }}},
        {"sparkelsSound",
         {1.0f,
          [](Synth& s) {
              const int notes[] = {96, 100, 103, 98, 105, 101, 108, 99};
              // The count of 8 has to match the notes array. Bells start every 0.08 seconds, the
              // last at 0.56, and the unordered pitches make it a glitter rather than a scale.
              for (int i = 0; i < 8; ++i) Bell(s, 0.08f * static_cast<float>(i), notes[i], 0.25f, 0.02f);
          }}},
        {"starsAddSound",
         {0.7f,
          [](Synth& s) {
              Arpeggio(s, 0, {72, 76, 79, 84}, 0.09f, Waveform::Triangle, 0.5f);
          }}},
        {"starsShowSound", {0.8f, [](Synth& s) { Bell(s, 0, 91, 0.55f, 0.2f); }}},
        {"addSupplies",
         {0.7f,
          [](Synth& s) {
              s.Add(Hiss(0, 0.15f, 2500, 0.3f, kSoft));
              Arpeggio(s, 0.12f, {79, 84, 88}, 0.08f, Waveform::Sine, 0.45f);
          }}},
        {"useSupplies",
         {0.6f,
          [](Synth& s) {
              s.Add(Hiss(0, 0.15f, 2500, 0.3f, kSoft));
              s.Add(Slide(0.1f, 0.25f, 660, 330, Waveform::Triangle, 0.45f, kSoft));
          }}},
        {"IncreaseXP",
         {0.7f,
          [](Synth& s) {
              Tone t = Slide(0, 0.5f, 300, 1200, Waveform::Triangle, 0.45f, kSoft);
              t.vibrato = 0.03f;
              t.vibratoRate = 12;
              s.Add(t);
          }}},
        {"Happy",
         {0.9f,
          [](Synth& s) {
              Arpeggio(s, 0, {72, 76, 79}, 0.1f, Waveform::Square, 0.3f);
              // Starts at 0.3, exactly where a fourth arpeggio note would fall after three steps
              // of 0.1, so the run leads straight into this longer final note.
              s.Add(Note(0.3f, 0.35f, Midi(84), Waveform::Square, 0.32f, kSoft));
          }}},
        // --- customers ---
        {"custmerArrive",
         {1.1f,
          [](Synth& s) {
              Bell(s, 0, 88, 0.5f, 0.1f);
              Bell(s, 0.28f, 84, 0.5f, 0.1f);
          }}},
        {"orderPopup",
         {0.3f,
          [](Synth& s) {
              s.Add(Slide(0, 0.06f, 500, 1100, Waveform::Sine, 0.55f, kPluck));
              s.Add(Note(0.08f, 0.08f, 1320, Waveform::Sine, 0.3f, kPluck));
          }}},
        {"custmerHappy0",
         {0.5f,
          [](Synth& s) {
              Voice(s, 0, 0.12f, 330, 380, 0.4f);
              Voice(s, 0.16f, 0.16f, 420, 560, 0.45f);
          }}},
        {"custmerHappy1", {0.5f, [](Synth& s) { Voice(s, 0, 0.3f, 300, 620, 0.45f); }}},
        {"custmerHappy2",
         {0.55f,
          [](Synth& s) {
              Voice(s, 0, 0.1f, 440, 500, 0.4f);
              Voice(s, 0.13f, 0.1f, 500, 560, 0.4f);
              Voice(s, 0.26f, 0.16f, 560, 700, 0.45f);
          }}},
        {"custmerSad0", {0.6f, [](Synth& s) { Voice(s, 0, 0.4f, 300, 170, 0.45f); }}},
        {"custmerSad1",
         {0.6f,
          [](Synth& s) {
              Voice(s, 0, 0.12f, 260, 250, 0.4f);
              Voice(s, 0.18f, 0.25f, 240, 150, 0.45f);
          }}},
        {"custmerSad2",
         {0.5f,
          [](Synth& s) {
              s.Add(Hiss(0, 0.1f, 1200, 0.25f, kSoft));
              Voice(s, 0.05f, 0.3f, 220, 140, 0.45f);
          }}},
        // --- waiter ---
        {"itemPick",
         {0.2f,
          [](Synth& s) {
              s.Add(Hiss(0, 0.05f, 4000, 0.25f, kPluck));
              s.Add(Slide(0.02f, 0.05f, 600, 900, Waveform::Triangle, 0.45f, kPluck));
          }}},
        {"itemDeliver",
         {0.45f,
          [](Synth& s) {
              Bell(s, 0, 86, 0.4f, 0.03f);
              Bell(s, 0.06f, 91, 0.35f, 0.03f);
          }}},
        {"itemIntoStation",
         {0.3f,
          [](Synth& s) {
              s.Add(Slide(0, 0.04f, 180, 90, Waveform::Sine, 0.6f, kPluck));
              Bell(s, 0.02f, 81, 0.2f, 0.02f);
          }}},
        {"itemIntoDustbin",
         {0.5f,
          [](Synth& s) {
              s.Add(Slide(0, 0.2f, 700, 150, Waveform::Triangle, 0.35f, kSoft));
              // The burst of noise begins at 0.2, when the falling slide above ends, and the low
              // thump follows just after. The three times belong together: lengthening the fall
              // alone would make the landing sound before the item is down.
              s.Add(Hiss(0.2f, 0.08f, 1500, 0.45f, kPluck));
              s.Add(Slide(0.22f, 0.05f, 120, 60, Waveform::Sine, 0.6f, kPluck));
          }}},
        {"itemTap",
         {0.08f,
          [](Synth& s) {
              s.Add(Note(0, 0.008f, 1200, Waveform::Sine, 0.5f, kTick));
              s.Add(Hiss(0, 0.005f, 5000, 0.15f, kTick));
          }}},
        // --- producers ---
        {"cookerWorking",
         {1.5f,
          [](Synth& s) {
              Tone hum = Note(0, 1.35f, 110, Waveform::Saw, 0.3f, {0.08f, 0.1f, 0.8f, 0.12f});
              hum.lowpass = 600;
              hum.vibrato = 0.04f;
              hum.vibratoRate = 9;
              s.Add(hum);
              // The bell rings at 1.35, the moment the hum's length runs out, and has the
              // remaining 0.15 seconds of the clip. Move both numbers together if the cooking time
              // changes.
              Bell(s, 1.35f, 84, 0.3f, 0.02f);
          }}},
        {"machineWorking",
         {1.6f,
          [](Synth& s) {
              s.Add(Hiss(0, 1.2f, 900, 0.3f, {0.1f, 0.1f, 0.8f, 0.2f}));
              // Nine bubbles start 0.13 seconds apart, from 0.1 to 1.14, within the 1.2 seconds of
              // the hiss. The i % 4 term cycles their starting pitch through 200, 237, 274 and
              // 311, so they do not sound identical, while each slides up to 420.
              for (int i = 0; i < 9; ++i)  // gurgles
                  s.Add(Slide(0.1f + 0.13f * static_cast<float>(i), 0.05f,
                              200 + 37.0f * static_cast<float>(i % 4), 420, Waveform::Sine, 0.3f, kPluck));
          }}},
        {"juicerWorking",
         {1.4f,
          [](Synth& s) {
              Tone whirr = Slide(0, 1.2f, 160, 240, Waveform::Square, 0.22f, {0.1f, 0.1f, 0.8f, 0.15f});
              whirr.lowpass = 900;
              whirr.vibrato = 0.05f;
              whirr.vibratoRate = 22;
              s.Add(whirr);
          }}},
        // --- stations ---
        {"sizzle",
         {2.0f,
          [](Synth& s) {
              s.Add(Hiss(0, 1.8f, 7000, 0.2f, {0.08f, 0.2f, 0.7f, 0.2f}));
              for (int i = 0; i < 28; ++i)  // crackles of the fat
                  s.Add(Hiss(0.05f + 0.067f * static_cast<float>((i * 7) % 28), 0.003f, 9000, 0.5f, kTick));
          }}},
        {"trayPick",
         {0.3f,
          [](Synth& s) {
              s.Add(Slide(0, 0.04f, 240, 120, Waveform::Sine, 0.5f, kPluck));
              s.Add(Hiss(0, 0.03f, 3000, 0.2f, kPluck));
          }}},
        {"cookDone",
         {0.8f,
          [](Synth& s) {
              Bell(s, 0, 93, 0.55f, 0.05f);
              Bell(s, 0.12f, 98, 0.4f, 0.05f);
          }}},
        {"burnDone",
         {1.0f,
          [](Synth& s) {
              // Three alarm beeps start at 0, 0.22 and 0.44. Each lasts 0.15, which leaves a short
              // silence between them, and the hiss runs underneath and beyond the last.
              for (int i = 0; i < 3; ++i)
                  s.Add(Note(0.22f * static_cast<float>(i), 0.15f, 233, Waveform::Square, 0.35f, kSoft));
              s.Add(Hiss(0, 0.9f, 2500, 0.25f, kSoft));
          }}},
    };
    return effects;
}

// --- music ---

struct Key {
    int root;
    int bpm;
};
// Restaurant r uses element r-1: breakfast cafe, burger grill, dessert bar, pretzel bakery, grand diner.
constexpr Key kKeys[] = {{67, 126}, {62, 136}, {65, 104}, {64, 116}, {70, 140}};
// Taken from the table so that RestaurantOf and Names follow it when a row is added. A sixth row
// would get its own key and tempo but the default melody of RestaurantTune. RestaurantOf reads a
// single digit, so this numbering works for at most nine rows.
constexpr int kRestaurants = static_cast<int>(std::size(kKeys));

// The melody has one bar, closed by a bar sign, for each of the eight chords, with eight entries
// in a bar. The two string literals join into one, which is why the first ends with its own bar
// sign. The drum pattern is a single bar of the same eight entries.
TuneSpec MapTune() {
    TuneSpec t;
    t.bpm = 112;
    t.root = 72;
    t.chords = {1, 6, 4, 5, 1, 6, 2, 5};
    t.melody =
        "5 _ 3 5 1+ _ 7 5 | 6 _ 5 3 1 _ 3 5 | 4 _ 6 1+ 2+ 1+ 6 4 | 5 _ _ 2 5 _ 7- 2 |"
        "3 5 1+ 5 3 5 1+ 2+ | 3+ _ 2+ 1+ 6 _ 1+ 6 | 4 6 2+ 6 4 6 1+ 7 | 5 _ 2 4 7 _ 5 .";
    t.lead = Waveform::Triangle;
    t.leadVolume = 0.4f;
    t.bass = TuneSpec::Bass::RootFifth;
    t.drums = "k . h . s . h h";
    return t;
}

// Expects r from 1 to kRestaurants: the table is indexed without a check, and RestaurantOf
// guarantees the range for calls through TuneFor. Root and tempo come from the table, the rest
// from the switch. Whatever a case does not set, such as the bass in cases 1 and 2, stays at the
// TuneSpec default.
TuneSpec RestaurantTune(int r) {
    TuneSpec t;
    const Key key = kKeys[r - 1];
    t.root = key.root;
    t.bpm = key.bpm;
    switch (r) {
        case 1:
            t.chords = {1, 4, 5, 1, 1, 4, 2, 5};
            t.melody =
                "1 3 5 3 1+ _ 5 3 | 4 6 1+ 6 4 _ 3 4 | 5 _ 7 5 2+ _ 7 5 | 1+ _ 5 3 1 _ . . |"
                "3 3 5 . 3 3 5 . | 6 5 4 3 4 _ 6 _ | 2 4 6 1+ 6 4 2 . | 5 _ 7 _ 2+ _ 7 .";
            t.lead = Waveform::Square;
            t.drums = "kh h sh h kh kh sh h";
            break;
        case 2:
            t.chords = {1, 4, 1, 5, 1, 4, 6, 5};
            t.melody =
                "1 . 1 3 4 . 3 1 | 4 . 4 6 1+ . 6 4 | 1 . 1 3 5 _ 3 1 | 5 . 5 7- 2 _ 5- . |"
                "1+ . 7 6 5 . 3 . | 4 6 1+ 6 4 . 3 4 | 6 . 5 . 3 . 1 3 | 2 _ 5- _ 7- _ 2 .";
            t.lead = Waveform::Saw;
            t.leadVolume = 0.26f;
            t.drums = "k h s h k k s h";
            break;
        case 3:
            // The only tune here that sets its beats per bar. Three beats mean six entries in
            // every melody bar and in the drum pattern, two to a beat, instead of the eight used
            // by the other tunes; the three have to be changed together.
            t.beatsPerBar = 3;
            t.chords = {1, 4, 5, 1, 1, 6, 2, 5};
            t.melody =
                "1 _ 3 _ 5 _ | 6 _ 5 _ 4 _ | 5 _ 2 _ 7- _ | 1 _ _ _ . . |"
                "3 _ 5 _ 1+ _ | 1+ _ 6 _ 3 _ | 2 _ 4 _ 6 _ | 5 _ 4 _ 2 _";
            t.lead = Waveform::Triangle;
            t.leadVolume = 0.45f;
            t.bass = TuneSpec::Bass::Root;
            t.drums = "k . h . h .";
            break;
        case 4:
            t.minor = true;
            t.chords = {1, 4, 5, 1, 6, 3, 7, 1};
            t.melody =
                "1 _ 3 5 1+ _ 5 3 | 4 _ 6 1+ 6 _ 4 6 | 5 _ 7 2+ 7 _ 5 4 | 3 _ 2 _ 1 _ . . |"
                "1+ _ 7 6 5 _ 3 5 | 6 _ 5 3 1 _ 3 5 | 7 _ 6 5 4 _ 2 4 | 1 _ 5- _ 1 _ . .";
            t.lead = Waveform::Square;
            t.leadVibrato = 0.008f;
            t.bass = TuneSpec::Bass::RootFifth;
            t.drums = "k . s . k k s .";
            break;
        default:
            t.chords = {1, 6, 2, 5, 1, 6, 2, 5};
            t.melody =
                "3 5 1+ 5 3 . 1 2 | 3 . 1+ . 6 5 3 . | 4 6 2+ 6 4 . 2 3 | 4 . 7 . 5 4 2 . |"
                "5 5 3 5 1+ . 5 . | 6 . 5 3 6 . 1+ . | 2+ 1+ 6 4 2 . 4 6 | 5 _ 7- _ 2 _ 5 .";
            t.lead = Waveform::Square;
            t.bass = TuneSpec::Bass::Walking;
            t.drums = "kh . h sh kh . h sh";
            break;
    }
    return t;
}

// Shares the restaurant's root, so the jingle follows its background tune in the same key, but
// plays at a fixed 150 bpm. It needs the same range of r as RestaurantTune. Looping is off and a
// tail is set, since it is played once and should ring out.
TuneSpec WinTune(int r) {
    TuneSpec t;
    t.root = kKeys[r - 1].root;
    t.bpm = 150;
    t.chords = {1, 5, 1};
    t.melody = "1 3 5 1+ 3 5 1+ _ | 7 _ 2+ _ 5+ _ 4+ 2+ | 3+ _ _ _ _ _ _ _";
    t.lead = Waveform::Square;
    t.leadVolume = 0.36f;
    t.drums = "k . s . k k s s";
    t.loop = false;
    t.tail = 0.6f;
    return t;
}

// Built like WinTune on the restaurant's root, but slow, minor, without arpeggio and with a single
// drum hit per bar. Two chords match the two melody bars.
TuneSpec FailTune(int r) {
    TuneSpec t;
    t.root = kKeys[r - 1].root;
    t.bpm = 92;
    t.minor = true;
    t.chords = {4, 1};
    t.melody = "5 _ 4 _ 3 _ 2 _ | 1 _ _ _ _ _ . .";
    t.lead = Waveform::Saw;
    t.leadVolume = 0.3f;
    t.leadVibrato = 0.012f;
    t.arpeggio = false;
    t.drums = "k . . . . . . .";
    t.loop = false;
    t.tail = 0.8f;
    return t;
}

// "bg_restorent3" -> 3, for a prefix and 1..5; 0 otherwise.
int RestaurantOf(std::string_view name, std::string_view prefix) {
    // Requires exactly one character after the prefix, so "bg_restorent12" is refused, and this
    // length test also makes name.back() valid. Any other character, or a digit past the table
    // such as 7, falls outside the range check below and gives 0, which the callers use as false.
    if (name.size() != prefix.size() + 1 || name.substr(0, prefix.size()) != prefix) return 0;
    const int r = name.back() - '0';
    return r >= 1 && r <= kRestaurants ? r : 0;
}

// Builds the full spec for a tune name and returns true; for any other name it returns false and
// leaves out untouched. Only the description is filled in, so Has and Length can call it without
// rendering audio.
bool TuneFor(std::string_view name, TuneSpec& out) {
    if (name == "bg_map") {
        out = MapTune();
        return true;
    }
    if (int r = RestaurantOf(name, "bg_restorent")) {
        out = RestaurantTune(r);
        return true;
    }
    if (int r = RestaurantOf(name, "win_restorent")) {
        out = WinTune(r);
        return true;
    }
    if (int r = RestaurantOf(name, "fail_restorent")) {
        out = FailTune(r);
        return true;
    }
    return false;
}

// Renders the whole clip before returning, so the cost falls on the caller of Get. Tunes are tried
// before effects, the same order as in Has and Length, so all three would agree if a name were in
// both. Returns null for an unknown name and leaves the warning to Get.
std::shared_ptr<engine::AudioClip> Make(std::string_view name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::string(name);
    clip->sampleRate = Sounds::kSampleRate;
    TuneSpec tune;
    if (TuneFor(name, tune)) {
        clip->samples = Sequencer::Render(tune, Sounds::kSampleRate, kMusicPeak);
    } else {
        auto it = Effects().find(name);
        if (it == Effects().end()) return nullptr;
        Synth s(it->second.seconds, Sounds::kSampleRate);
        it->second.draw(s);
        clip->samples = s.Finish(kEffectPeak);
    }
    // The length comes from the number of samples produced, not from the requested seconds, so it
    // is exact for what will be played.
    clip->length = static_cast<float>(clip->samples.size()) / static_cast<float>(clip->sampleRate);
    return clip;
}

// Held weakly: a clip's samples go once the last player of them (the sound device's copy) lets go.
std::map<std::string, std::weak_ptr<const engine::AudioClip>, std::less<>>& Cache() {
    // Allocated once and never deleted, so the map is still valid if something asks for a sound
    // while static objects are being destroyed at exit.
    static auto* cache = new std::map<std::string, std::weak_ptr<const engine::AudioClip>, std::less<>>();
    return *cache;
}

}  // namespace

// Returns the living clip if one exists, otherwise renders a new one. lock() both tests and takes
// ownership, so the clip cannot vanish between the check and the return. The caller has to keep
// the returned pointer: once the last holder drops it, the next call renders again and yields a
// different object.
engine::AudioClipPtr Sounds::Get(std::string_view name) {
    auto& cache = Cache();
    auto it = cache.find(name);
    if (it != cache.end())
        if (auto kept = it->second.lock()) return kept;
    engine::AudioClipPtr clip = Make(name);
    // Failures are not cached, so every request for an unknown name searches again and logs again.
    // Callers have to cope with a null result.
    if (!clip) {
        platform::Log::Warning("Sounds: no sound named \"" + std::string(name) + "\"");
        return nullptr;
    }
    // An entry found here has expired; its key is reused and only the weak pointer replaced. The
    // iterator from above is still valid because Make does not touch the cache.
    if (it != cache.end())
        it->second = clip;
    else
        cache.emplace(std::string(name), clip);
    return clip;
}

bool Sounds::Has(std::string_view name) {
    TuneSpec tune;
    return TuneFor(name, tune) || Effects().count(name) > 0;
}

// Built once. Effects come first in the map's key order, where capitals sort before small letters,
// then bg_map, then the background, win and fail tune of each restaurant in turn. The names made
// here must stay in step with the prefixes TuneFor accepts.
const std::vector<std::string>& Sounds::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (auto& [name, effect] : Effects()) out.push_back(name);
        out.push_back("bg_map");
        for (int r = 1; r <= kRestaurants; ++r)
            for (const char* prefix : {"bg_restorent", "win_restorent", "fail_restorent"})
                out.push_back(prefix + std::to_string(r));
        return out;
    }();
    return names;
}

float Sounds::Length(std::string_view name) {
    TuneSpec tune;
    float seconds = 0;
    if (TuneFor(name, tune)) {
        seconds = Sequencer::Seconds(tune);
    } else if (auto it = Effects().find(name); it != Effects().end()) {
        seconds = it->second.seconds;
    } else {
        return 0;
    }
    // Converts the seconds to a whole number of samples and back, the same form Make uses for
    // clip->length, so a length can be known before the clip exists. Returning the raw seconds
    // could differ by a fraction of a sample.
    return static_cast<float>(Synth::SampleCount(seconds, kSampleRate)) / static_cast<float>(kSampleRate);
}

// Forgets the weak pointers only; clips still held elsewhere stay alive and usable. A later Get
// for such a name creates a second clip, so pointers from before and after the call no longer
// compare equal.
void Sounds::ClearCache() { Cache().clear(); }

}  // namespace game
