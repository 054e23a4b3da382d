#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"

namespace game {

// The samples of every sound of the game, synthesized in code when they are asked for and shared while
// anyone holds them (the sound device keeps what the scene plays), so no sound file is shipped. SoundArt is
// the catalogue the scenes take their clips from (names and lengths only, so headless runs stay fast); the
// window build plays the samples made here for the same names:
//
//   event sounds, named after the fields of the sound service's event list: "buttonClick",
//     "spiningSound", "spiningStopSound", "popUpSound", "itemClickSound", "ItemBuySound",
//     "coinsAddSound", "gemsAddSound", "NoResourcesSound", "sparkelsSound", "starsAddSound",
//     "starsShowSound", "addSupplies", "useSupplies", "IncreaseXP", "Happy"
//   customers: "custmerArrive", "orderPopup", "custmerHappy0".."2", "custmerSad0".."2"
//   waiter: "itemTap", "itemPick", "itemDeliver", "itemIntoStation", "itemIntoDustbin"
//   kitchen: "machineWorking", "juicerWorking", "cookerWorking", "trayPick", "sizzle", "cookDone",
//     "burnDone"
//   music: "bg_map", and for restaurant r = 1..5 "bg_restorent<r>" (loops), "win_restorent<r>" and
//     "fail_restorent<r>" (played once)
//
// Loudness is set inside the clips (music quieter than effects); the volume settings apply on top.
class Sounds {
public:
    // The clip of that name with its samples, made unless a holder still has it; nullptr (logged) for an
    // unknown name.
    static engine::AudioClipPtr Get(std::string_view name);
    // Its exact length in seconds, known without making it; 0 for an unknown name.
    static float Length(std::string_view name);
    static bool Has(std::string_view name);
    static const std::vector<std::string>& Names();
    static void ClearCache();
    static constexpr int kSampleRate = 22050;
};

}  // namespace game
