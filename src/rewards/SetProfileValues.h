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

// One row of the achievement list, as the profile's builder made it; any part may be missing.
struct AchievementRowUi {
    engine::Node* row = nullptr;
    engine::Text* title = nullptr;
    engine::Image* picture = nullptr;
    engine::Node* decoration = nullptr;
    engine::Text* reward = nullptr;
    engine::Node* gemStart = nullptr;  // where the gems fly from
    engine::Node* bar = nullptr;
    engine::Image* fill = nullptr;
    engine::Text* barLabel = nullptr;
    engine::Node* collect = nullptr;  // the collect button's node
    engine::Node* done = nullptr;     // the completion mark
};

// The profile: nine lifetime statistics and the staged achievements with their collect buttons,
// the badges on the stats button and the tab, and the tutorial to the first collection.
// Built by BuildProfilePanel (scenes/ProfilePanel.h); the rows' titles come from the achievement table.
class SetProfileValues : public engine::Component {
public:
    // --- scene references and values ---
    engine::Text *customer_served = nullptr, *coins_earned = nullptr, *gems_earned = nullptr,
                 *levels_tried = nullptr, *levels_failed = nullptr, *angry_customers = nullptr,
                 *items_burned = nullptr, *items_trashed = nullptr, *customer_likes = nullptr;
    std::vector<AchievementRowUi> achievements;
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
    // The profile closes: a running guide puts its hand and lock away and leads again on the next visit.
    void OnProfileClosed();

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
    // Points the hand at `target` after `time`, just above it so that its label stays readable.
    engine::Routine ShowTutorial(float time, engine::Vec3 scale, engine::Node* target, engine::Button* btn);
    // Starts ShowTutorial for the target's own button; a hand still on its way elsewhere is called off.
    void PointAt(float time, engine::Vec3 scale, engine::Node* target);
    engine::Routine startAnimation(int achievementNo, int i, float wait);
    engine::Routine waitForAnim(int achievementNo);
    const AchievementRowUi* Row(int row) const;
    std::string RowTitle(int row) const;

    bool isinTutorial = false;
    bool pointedThisPass_ = false;
    engine::RoutineHandle pointing_;
    std::vector<bool> collecting_;  // a row between its collect tap and the stage moving on
};

}  // namespace game
