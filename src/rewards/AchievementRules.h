#pragma once
#include <string>
#include <vector>

#include "data/GameData.h"

namespace game {

// What one row of the achievement list shows.
struct AchievementRow {
    bool complete = false;  // trophy and completion mark, nothing else
    bool waiting = false;   // the collect button is shown
    int target = 0;
    int reward = 0;
    int shown = 0;      // the value on the bar, never above the target
    float fill = 0;     // 0..1
    std::string title;  // "left target right", or "left right" for a target of 1
    std::string barText;
};

// The staged achievements that do not need a scene: which statistic a row watches and what it
// shows, from the achievement table (content/Achievements.h). A list shorter than the rows or a
// stage index out of range is read as the nearest valid state (logged), never past an array.
struct AchievementRules {
    // The rows of the table.
    static int Count();
    // The statistic the achievement at `index` watches; 0 outside the table.
    static int WatchedValue(const Stats& stats, int index);
    // Updates no_collection for a reached stage; the caller saves.
    static AchievementRow Evaluate(Achievement& a, int value, const std::string& left,
                                   const std::string& right);
    static std::string Title(const std::string& left, int target, const std::string& right);
    // Moves a waiting achievement on by one stage. False (nothing changed) when it was not waiting,
    // so a stage is paid once however often its button is tapped.
    static bool Collect(Achievement& a, int& reward, bool& nowComplete);
    // Waiting rows among the first Count().
    static int WaitingCount(const std::vector<Achievement>& list);
};

}  // namespace game
