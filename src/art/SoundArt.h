#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"

namespace game {

// The sound catalogue: every clip the scenes hand to components, by name and length. One clip object
// per name for the whole run, so "is that clip already playing" compares the same pointer everywhere.
// The clips carry names and exact lengths only, the same in headless runs and in the window, so both
// keep the same time; the window's sound device plays the samples Sounds synthesizes for the name.
class SoundArt {
public:
    // The clip of a catalogue name; a name outside the catalogue gets a short clip and a logged warning.
    static engine::AudioClipPtr Clip(std::string_view name);
    static bool Has(std::string_view name);
    static float Length(std::string_view name);  // 0 outside the catalogue
    // Every name of the catalogue, in table order.
    static std::vector<std::string_view> Names();

    // The restaurant's tunes, "bg_restorent<r>", "win_restorent<r>", "fail_restorent<r>".
    static std::string TuneName(std::string_view mode, int restorent);
};

}  // namespace game
