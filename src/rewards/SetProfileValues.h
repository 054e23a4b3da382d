#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "rewards/AchievementRules.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The map's pointing hand and button lock, as the achievement tutorial uses them.
struct MapTutorialHooks {
    engine::Node* tutorialImage = nullptr;            // the hand
    std::function<void(engine::Button*)> lockAllBut;  // every button locked but this one
    std::function<void()> unlock;
    std::function<bool()> busy;  // the map shows something first: the tutorial waits for a later visit
    std::function<void()> refreshHeader;  // the map's counters, after gems were paid
};

// The profile: nine lifetime statistics and the staged achievements with their collect buttons,
// the badges on the stats button and the tab, and the tutorial to the first collection.
// Built by BuildProfilePanel (scenes/ProfilePanel.h).
//
// A row's children by position: 1 title, 2 picture, 3 decoration, 4 reward label, 5 start of the
// gem flight, 6 progress bar (its child 0 the fill, child 1 the label), 7 collect button,
// 8 completion mark.
class SetProfileValues : public engine::Component {
public:
    // --- scene references and values ---
    engine::Text *customer_served = nullptr, *coins_earned = nullptr, *gems_earned = nullptr,
                 *levels_tried = nullptr, *levels_failed = nullptr, *angry_customers = nullptr,
                 *items_burned = nullptr, *items_trashed = nullptr, *customer_likes = nullptr;
    std::vector<engine::Node*> achievements;
    std::vector<std::string> leftTargetText, rightTargetText;
    engine::Sprite trophyImage;
    engine::Text* diamondText = nullptr;
    std::vector<engine::Node*> gems;
    engine::Node* position2 = nullptr;
    engine::Text* notificationText = nullptr;
    engine::Text* notificationInDialogueText = nullptr;
    engine::Node* StatsButton = nullptr;
    MapTutorialHooks mSS;

    void Start() override;

    // Button handlers.
    void ClickOnStatusBtn();
    void ClickOnPanelStatusBtn();
    void btnCollectReward(int achievementNo);

    void SetAchivement();
    void updateNotificationText();
    bool isInTutorial() const { return isinTutorial; }

    static constexpr const char* kTutorialKey = "AchivmentTutourial";
    // A player who has been led to a collection before: the start of the runner and the tests, whose
    // map buttons must not be locked by the tutorial. Only on a fresh install.
    static void AsIfTutorialDone();

private:
    engine::Routine Fill();
    void SetStatistics();
    void DrawRows(const std::vector<AchievementRow>& shown, int rows);
    void showBarFillingValue(int index, const AchievementRow& row);
    void CheckingAchievementCollectionNo(int achievementNo);
    void hideExtraThings(int achievementNo);
    // Points the hand at `target` after `time` (just above it, or on it when not `above`).
    engine::Routine ShowTutorial(float time, engine::Vec3 scale, engine::Node* target, engine::Button* btn,
                                 bool above = true);
    // Starts ShowTutorial for the target's own button; a hand still on its way elsewhere is called off.
    void PointAt(float time, engine::Vec3 scale, engine::Node* target, bool above = true);
    engine::Routine startAnimation(int achievementNo, int i, float wait);
    engine::Routine waitForAnim(int achievementNo);
    engine::Node* RowChild(int row, int child) const;
    std::string RowTitle(int row) const;
    std::string Side(const std::vector<std::string>& halves, int row) const;

    bool isinTutorial = false;
    bool pointedThisPass_ = false;
    engine::RoutineHandle pointing_;
    std::vector<bool> collecting_;  // a row between its collect tap and the stage moving on
};

}  // namespace game
