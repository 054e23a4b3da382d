/*
 * Checks the game's sounds as data, without playing them: the synthesized clips of Sounds, the
 * light clips of SoundArt that must agree with them in length, and the way Sequencer reads notes.
 * Sounds and SoundArt are used through static calls, so the tests set up no object of their own
 * and share whatever clips are still held. Where a name is unknown, a log capture is opened before
 * the call to catch its message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "art/Sequencer.h"
#include "art/SoundArt.h"
#include "art/Sounds.h"
#include "platform/Log.h"

namespace {

using game::Sounds;

double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

TEST(Sounds, EveryClipHasItsLengthAndIsHeard) {
    const auto names = Sounds::Names();
    // A set drops duplicates, so a name listed twice would make it smaller than the list.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto clip = Sounds::Get(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->sampleRate, Sounds::kSampleRate);
        ASSERT_FALSE(clip->samples.empty());
        EXPECT_FLOAT_EQ(clip->length, static_cast<float>(clip->samples.size()) / clip->sampleRate);
        // 800 is about 2.4% of the 16-bit peak, enough to tell a clip that can be heard from one
        // that is nearly silent.
        EXPECT_GT(Rms(clip->samples, 0, clip->samples.size()), 800);
    }
}

TEST(Sounds, TheGameNamesAreAllThere) {
    const char* names[] = {
        "buttonClick",     "spiningSound",    "spiningStopSound", "popUpSound",       "itemClickSound",
        "ItemBuySound",    "coinsAddSound",   "gemsAddSound",     "NoResourcesSound", "sparkelsSound",
        "starsAddSound",   "starsShowSound",  "addSupplies",      "useSupplies",      "IncreaseXP",
        "Happy",           "custmerArrive",   "orderPopup",       "custmerHappy0",    "custmerHappy1",
        "custmerSad0",     "custmerSad1",     "itemTap",          "itemPick",         "itemDeliver",
        "itemIntoStation", "itemIntoDustbin", "machineWorking",   "juicerWorking",    "cookerWorking",
        "sizzle",          "cookDone",        "burnDone",         "bg_map",           "bg_restorent1",
        "bg_restorent5",   "win_restorent3",  "fail_restorent4"};
    for (const char* n : names) EXPECT_TRUE(Sounds::Has(n)) << n;
    // Near misses: numbers just outside 1 to 5, no number, and a second digit that a check reading
    // just the first would let through.
    for (const char* n :
         {"bg_restorent0", "bg_restorent6", "bg_restorent", "win_restorent12", "nothing", ""}) {
        // A new capture for each name, so the message for one cannot satisfy the check for the
        // next.
        platform::LogCapture log;
        EXPECT_FALSE(Sounds::Has(n)) << n;
        EXPECT_EQ(Sounds::Get(n), nullptr) << n;
        EXPECT_TRUE(log.Contains("no sound named")) << n;
    }
}

// For example, win_restorent2 has 3 bars of 4 beats at tempo 150: 12 beats of 0.4 s make 4.8 s,
// and 0.6 s of silence brings it to 5.4 s. buttonClick is no tune and simply has a fixed length.
TEST(Sounds, TunesLastWholeBarsSoTheirLoopsKeepTime) {
    struct Case {
        const char* name;
        double seconds;
    };
    // bars x beats x 60 / tempo (+ the ending's silence for tunes played once)
    const Case cases[] = {{"bg_map", 8 * 4 * 60.0 / 112},
                          {"bg_restorent1", 8 * 4 * 60.0 / 126},
                          {"bg_restorent3", 8 * 3 * 60.0 / 104},
                          {"win_restorent2", 3 * 4 * 60.0 / 150 + 0.6},
                          {"fail_restorent5", 2 * 4 * 60.0 / 92 + 0.8},
                          {"buttonClick", 0.12}};
    for (const auto& c : cases) {
        auto clip = Sounds::Get(c.name);
        ASSERT_TRUE(clip) << c.name;
        // A clip holds a whole number of samples, so its length may miss the exact time by up to
        // one sample; the rest allows for float rounding.
        EXPECT_NEAR(clip->length, c.seconds, 1.0 / Sounds::kSampleRate + 1e-4) << c.name;
        EXPECT_EQ(Sounds::Length(c.name), clip->length) << c.name;  // known without making it
    }
    // A loop's notes that ring past its end come in again at its start: no gap at the seam.
    auto bg = Sounds::Get("bg_restorent2");
    // Just the first 200 samples are measured, so the check is on the seam itself and not on the
    // notes that follow.
    EXPECT_GT(Rms(bg->samples, 0, 200), 100);
}

TEST(SoundArt, CatalogueClipsKeepTheTimeOfTheirSamples) {
    // Scenes get light clips (a name and a length) in every build; the window plays the samples.
    for (auto name : game::SoundArt::Names()) {
        auto light = game::SoundArt::Clip(name);
        ASSERT_TRUE(light) << name;
        EXPECT_TRUE(light->samples.empty()) << name;
        EXPECT_EQ(light->length, Sounds::Get(name)->length) << name;
        EXPECT_EQ(game::SoundArt::Clip(name), light) << name;  // one clip object per name
    }
    // The loop has shown that SoundArt's names are known to Sounds; with no name repeated, equal
    // counts mean that none is left out.
    EXPECT_EQ(game::SoundArt::Names().size(), Sounds::Names().size());
    // Where Sounds::Get gives null for an unknown name, SoundArt::Clip still has to return a clip
    // that can be used.
    platform::LogCapture log;
    EXPECT_GT(game::SoundArt::Clip("not-a-sound")->length, 0);  // a blip stands in
    EXPECT_TRUE(log.Contains("no clip named"));
}

TEST(Sounds, SharedWhileHeldAndTheSameEveryTime) {
    auto a = Sounds::Get("gemsAddSound");
    EXPECT_EQ(Sounds::Get("gemsAddSound"), a);  // shared while held
    // A copy, to compare with the clip made after the cache is cleared. The first clip stays held
    // meanwhile, so the new one cannot land at its address and pass for the same object.
    const auto samples = a->samples;
    Sounds::ClearCache();
    auto b = Sounds::Get("gemsAddSound");
    EXPECT_NE(b, a);
    EXPECT_EQ(b->samples, samples);  // synthesis is deterministic
    // A weak pointer does not keep the clip alive, so it expires below only if the cache holds no
    // owning reference either.
    std::weak_ptr<const engine::AudioClip> left = b;
    a.reset();
    b.reset();
    EXPECT_TRUE(left.expired());  // nobody plays it: its samples are gone
}

TEST(Sequencer, ReadsNotesInTheKey) {
    game::TuneSpec major;
    major.root = 60;
    game::TuneSpec minor = major;
    minor.minor = true;
    struct Case {
        const game::TuneSpec* key;
        const char* token;
        bool note;
        int midi;
    };
    // With the root at 60, degree 5 of the major key is 7 semitones up, 67. Each + or - moves an
    // octave, so 3++ is 64 + 24 = 88 and 7- is 71 - 12 = 59, while b and # move one semitone. The
    // minor key lowers degrees 3 and 7 to 63 and 70. The last six tokens are not notes, among them
    // a degree above 7 and a note with a stray letter after it.
    const Case cases[] = {{&major, "1", true, 60},   {&major, "5", true, 67},  {&major, "1+", true, 72},
                          {&major, "7-", true, 59},  {&major, "b3", true, 63}, {&major, "#4", true, 66},
                          {&major, "3++", true, 88}, {&minor, "3", true, 63},  {&minor, "7", true, 70},
                          {&major, "_", false, 0},   {&major, ".", false, 0},  {&major, "8", false, 0},
                          {&major, "5x", false, 0},  {&major, "", false, 0}};
    for (const auto& c : cases) {
        int midi = 0;
        EXPECT_EQ(game::Sequencer::NoteOf(*c.key, c.token, midi), c.note) << c.token;
        if (c.note) {
            EXPECT_EQ(midi, c.midi) << c.token;
        }
    }
    // Bar lines only help the reader and are dropped, and runs of spaces or a final newline give
    // no empty tokens.
    EXPECT_EQ(game::Sequencer::Tokens("1 _ | 3 .  5+\n"),
              (std::vector<std::string>{"1", "_", "3", ".", "5+"}));
}

}  // namespace
