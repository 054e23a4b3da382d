#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "context/MapControls.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "map/LevelScript.h"
#include "map/MapLevel.h"

namespace engine {
class Button;
struct AsyncOperation;
}  // namespace engine

namespace game {

class ShopHandler;
struct Eprisode;
struct GameData;

// The world map: the header, the restaurants opened by stars, the level buttons opened one after
// another, the level info popup and the level start, the supplies shop and the map's tutorials.
class MapSelectionScript : public engine::Component, public MapControls {
public:
    static constexpr const char* kSceneName = "MapScene";
    static constexpr const char* kDecorSceneName = "CustomizationStore";
    static constexpr float kTutorialDelay = 0.61f;
    static constexpr const char* kGameStartKey = "GameStart";

    // --- scene references ---
    Header header;
    std::vector<engine::Node*> BilBoards, constractionSite;  // element k: restaurant index k + 1
    std::vector<engine::Node*> levelsParent;                 // per restaurant index
    std::vector<ShopHandler*> shops;                         // per restaurant index
    std::vector<LevelScript*> Ls;                            // map order
    std::vector<engine::Node*> loadingPanel;                 // per restaurant index
    std::vector<engine::Image*> FillBar;                     // per restaurant index
    engine::Node* levelinfo = nullptr;
    LevelInfoItems levelInfoItems;
    engine::Node* tutorialImage = nullptr;
    engine::Text* timerText = nullptr;
    engine::Text* supplyFinishTimerText = nullptr;  // the same countdown on the out-of-supplies panel
    engine::Node* supplyFinishPanle = nullptr;
    engine::Node* supplyBuyPanle = nullptr;
    engine::Node* NotEnought = nullptr;
    std::vector<engine::Node*> Bag;
    engine::Node* position1 = nullptr;
    engine::Node* position2 = nullptr;
    engine::Node* customizationDailouge = nullptr;
    engine::Node* customizationBtn = nullptr;
    engine::ScrollRect* scrollBar = nullptr;
    engine::Node* NewRestorentDailoge = nullptr;
    engine::Text* lockedNote = nullptr;  // what a tap on a locked level hears, over the map
    // The way out of the game (the exit button and its dialog): no tutorial lock reaches them.
    std::vector<engine::Node*> quitPath;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // --- the map ---
    void WorkAfterStart();
    // The save as it stands: open restaurants, billboards, the decor button, header, levels and marker.
    void ShowSavedMap();
    void SetHeader() override;
    void SetLevelLockAndStar();
    void SetStars(int levelno, int restorent);
    void setForRestart();
    void ButtonSetForTutorial() override;
    void OnCompleteTutorial() override;
    engine::Node* TutorialImage() override { return tutorialImage; }
    bool BusyForTutorial() const override;
    void ShowPanle(engine::Node* panel);
    void HidePanel(engine::Node* panel);
    // The panel a level start refused for too few supplies opens.
    void ShowOutOfSupplies() { ShowPanle(supplyFinishPanle); }
    // Loads a scene behind the current restaurant's loading panel; false when a load already runs
    // or the scene does not exist.
    bool LevelStart(const std::string& sceneName);
    // Shows the current restaurant's loading panel over `load`, whose progress fills its bar.
    void ShowLoading(std::shared_ptr<engine::AsyncOperation> load);
    void ShowRewardedVideo();
    void clickOnShowLeaderBoad();
    void OnExitPanelYesBtnClicked();
    void OnCustomizationBtnClick();
    // The decor scene can be loaded (it is built by its own builder, not part of the map).
    static bool DecorSceneExists();

    // --- the level popup ---
    void OnLevelClick(engine::Node* level);
    void OnLevelsPanelPlayBtnClicked();
    void OnLevelsPanelStoreBtnClicked();
    void ClickOnPlayBtn();
    void BuySupplyies(int jemsUse);
    void HideCustmizationPanel(engine::Node* panel);
    void StoreIndigaterOff();
    void StartTutorial();
    void ShowTutorial();
    void ShowTutorialForStoreBtn();
    // A tap on a locked level: a short note over it says which level opens it.
    void OnLockedLevelTap(engine::Node* level);
    static constexpr float kLockedNoteSeconds = 1.6f;

    // Supplies an offer of `jemsUse` gems buys; 0 for a price not offered.
    static int SuppliesFor(int jemsUse);
    // The popup's mission line for a level's extra mission.
    static const char* ExtraMissionText(int mission);
    // "mm:ss" of whole seconds.
    static std::string Clock(int seconds);

    int lastLevelUnlocked = 0;
    bool isFirstLevel = false;

private:
    // The same, from a save already read (entering the map reads it once, not once per part).
    void ShowMap(const GameData& data);
    void ShowHeader(const GameData& data);
    void ShowLevels(const GameData& data);
    engine::Routine startAnimation(int i, float wait);
    void SetAnimation(engine::Node* n, bool on);
    // The tutorial lock's buttons clickable again and no longer answered by the hand.
    void FreeLockedButtons();
    void NudgeHand();
    void HideLockedNote();
    void OnRewardedVideoComplete();
    ShopHandler* CurrentShop() const;

    std::vector<engine::Button*> b;                        // what the tutorial lock switched off
    std::vector<std::pair<engine::Button*, int>> nudges_;  // the hand's answers to taps, by listener
    static constexpr float kNudge = 1.25f;  // how far the hand grows when a locked button is tapped
    std::shared_ptr<engine::AsyncOperation> async;
    unsigned long long videoListener_ = 0;
};

}  // namespace game
