#pragma once
#include <string>
#include <vector>

#include "boosters/Boost.h"
#include "context/MapControls.h"
#include "data/Boosts.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

struct GameData;
class GameDataManager;
class GameManager;

// The booster buttons of the world map's level panel: shows what the player owns, switches boosters
// on for the next level (they are charged when that level starts), sells them for gems and points
// the guiding hand at a booster the first time it shows.
class BoosterManager : public engine::Component {
public:
    // --- scene values ---
    std::vector<Boost*> boostButtons;
    engine::Node* boosterBuyDialouge = nullptr;
    engine::Text* price = nullptr;
    // Stands where the row will be while no booster is open yet: "Boosters open at level N".
    engine::Text* comingText = nullptr;
    engine::Image* boosterImage = nullptr;
    MapControls* mSS = nullptr;
    GameDataManager* store = nullptr;  // the save; never null in a built map
    GameManager* run = nullptr;        // holds the switches LevelStart puts in the next level's request

    // --- state ---
    Boosts currentBoosterClicked = Boosts::None;

    static constexpr float kHandDelay = 0.61f;
    static constexpr const char* kLastUnlockBoostKey = "LastUnlockBoost";

    // The level panel opened: nothing is switched on yet.
    void OnEnable() override;

    void SetValues();
    void ClickOnBoostBtn(Boost* booster);
    void ShowBuyDialouge(const engine::Sprite& boostImage, const std::string& boostName);
    void ClickOnBuyBtn();

    // Grants from elsewhere in the game; each a reload-modify-save of the stock.
    static void AddBooster(GameDataManager& store, Boosts boostType, int amount);
    static void AddAllBoosters(GameDataManager& store, int amount);
    // The gem price of one booster, from the remote values.
    static int Price(Boosts boost);

private:
    engine::Routine ShowTutorial(int index);
    static bool BuyOne(GameData& data, Boosts boost, int cost);
};

}  // namespace game
