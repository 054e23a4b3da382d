#pragma once
#include <string>

#include "engine/Component.h"
#include "map/LevelStart.h"

namespace engine {
class Scene;
class Text;
}  // namespace engine

namespace game {

class LeaderboardPanel;

// "MapScene" until the world map is built (a later issue): a plain hub, not the map. It has no
// restaurants, level buttons, level popup, shop or supplies timer; it shows the player's coins, gems
// and supplies, plays restaurant 1 at its newest open level, honours a level's restart request and
// opens the leaderboard, so that a level can be reached, left and reached again.
//
// Node paths (stable: tests and runner scripts use them):
//   MapScene/Canvas/title, subtitle, coinsText, gemsText, suppliesText, levelText, playBtn,
//     messageText (the reason a start was refused; off until then), leaderboardBtn,
//   MapScene/Canvas/leaderboard (stays on) /panel/content/title, row0..row4/{rank,name,score},
//     emptyText, closeBtn
class MapSceneStandIn : public engine::Component {
public:
    static void Build(engine::Scene& scene);
    static constexpr const char* kSceneName = "MapScene";
    static constexpr int kRestaurant = 1;
    static constexpr int kLeaderboardRows = 5;

    // How often the hub was switched in during this run.
    static int loads();
    static void ResetLoads();

    // --- scene references ---
    engine::Text* coinsText = nullptr;
    engine::Text* gemsText = nullptr;
    engine::Text* suppliesText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* messageText = nullptr;
    LeaderboardPanel* leaderboard = nullptr;

    void Awake() override;
    void Start() override;

    // Button handlers.
    void OnPlayBtnClicked();
    void OnLeaderboardBtnClicked();

    void SetHeader();
    // The newest open level of restaurant 1, from the save as it stands.
    int NewestOpenLevel() const;
    // One level start; when refused, the hub says why (quietly while a level is loading).
    LevelStart::Result StartLevel(int restaurant, int level);

private:
    void PlayOnRestart();
    void ShowMessage(const std::string& text);
};

}  // namespace game
