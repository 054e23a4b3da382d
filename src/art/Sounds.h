#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"

namespace game {

// Every sound of the game, synthesized in code the first time it is asked for and kept after that,
// so no sound file is shipped. Scene builders take their clips from here by name:
//
//   event sounds, named after the fields of the sound service's event list: "buttonClick",
//     "spiningSound", "spiningStopSound", "popUpSound", "itemClickSound", "ItemBuySound",
//     "coinsAddSound", "gemsAddSound", "NoResourcesSound", "sparkelsSound", "starsAddSound",
//     "starsShowSound", "addSupplies", "useSupplies", "IncreaseXP", "Happy"
//   customers: "newcustmer", "orderpopup", "happy0".."happy2", "sad0".."sad2"
//   waiter: "itemPickSound", "itemDeleverSound", "itemDeleverForProccesingSound",
//     "itemThrowInDustbinSound", "itemTapSound" (its second channel, taps on items)
//   producers: "workingSound", "workingSound_coffee", "workingSound_juice"
//   stations: "CookingSound", "CookingSound_add", "CookCompleteSound", "burnCompleteSound"
//   music: "MapSelectionBgSound", and for restaurant r = 1..5 "BgSound<r>" (loops),
//     "WinSound<r>" and "FailSound<r>" (played once)
//
// Loudness is set inside the clips (music quieter than effects); the volume settings apply on top.
class Sounds {
public:
    // The clip of that name, made on first use; nullptr (and a logged message) for an unknown name.
    static engine::AudioClipPtr Get(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
    // Makes every clip now (a loading screen can spread this over frames with Get instead).
    static void PrepareAll();
    static void ClearCache();
    static constexpr int kSampleRate = 22050;
    static constexpr int kRestaurants = 5;
};

}  // namespace game
