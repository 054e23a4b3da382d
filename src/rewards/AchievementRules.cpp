/*
 * Runs the stage logic of an achievement on the saved record itself: no_collection is 1 while a
 * reached stage waits to be collected, collect_achive is 1 once all stages are done. Evaluate sets
 * the waiting mark and builds the row to show; Collect clears it, hands back the reward and moves
 * to the next stage. Both repair the stage index first, because they then index stage_targets with
 * it. Saving and paying are left to the caller.
 */
#include "rewards/AchievementRules.h"

#include <algorithm>

#include "content/Achievements.h"
#include "data/Counters.h"
#include "platform/Log.h"

namespace game {
namespace {

// A stage index the stages do not have: a complete-looking list is taken as complete, a negative
// index as the first stage.
void Repair(Achievement& a) {
    const int stages = static_cast<int>(a.stage_targets.size());
    if (a.stage < 0) {
        platform::Log::Warning("Achievements: '" + a.name + "' had stage " + std::to_string(a.stage) +
                               "; read as 0");
        a.stage = 0;
    }
    // An empty stage list ends here too, as 0 >= 0. A record still not complete after this has a
    // stage that is a valid index.
    if (a.collect_achive == 0 && a.stage >= stages) {
        platform::Log::Warning("Achievements: '" + a.name + "' is past its " + std::to_string(stages) +
                               " stages; shown as complete");
        a.collect_achive = 1;
        a.no_collection = 0;
    }
}

}  // namespace

int AchievementRules::Count() { return static_cast<int>(AchievementDesigns().size()); }

int AchievementRules::WatchedValue(const Stats& s, int index) {
    const auto& designs = AchievementDesigns();
    return index >= 0 && index < static_cast<int>(designs.size()) ? designs[index].watched(s) : 0;
}

std::string AchievementRules::Title(const std::string& left, int target, const std::string& right) {
    // With "Serve", 50 and "guests" this gives "Serve 50 guests"; with a target of 1, "Serve
    // guests".
    return target > 1 ? left + " " + std::to_string(target) + " " + right : left + " " + right;
}

AchievementRow AchievementRules::Evaluate(Achievement& a, int value, const std::string& left,
                                          const std::string& right) {
    Repair(a);
    AchievementRow row;
    if (a.collect_achive == 1) {
        row.complete = true;
        a.no_collection = 0;
        // A finished record's stage may lie past the end, so the title takes the last target
        // instead of indexing by stage.
        row.title = Title(left, a.stage_targets.empty() ? 0 : a.stage_targets.back().target, right);
        return row;
    }
    const Stage_targets& stage = a.stage_targets[a.stage];
    // The mark is set here but not taken back if the value later drops, so a stage once reached
    // can still be collected.
    if (value >= stage.target) a.no_collection = 1;
    row.waiting = a.no_collection == 1;
    row.target = stage.target;
    row.reward = stage.reward;
    row.shown = std::min(value, stage.target);
    // A value of 20 for a target of 50 fills 0.4; a value of 70 is shown as 50 and fills 1. A
    // target of 0 or less counts as full, which avoids dividing by zero.
    row.fill = stage.target > 0 ? std::clamp(static_cast<float>(row.shown) / stage.target, 0.0f, 1.0f) : 1.0f;
    row.barText = std::to_string(row.shown) + " / " + std::to_string(stage.target);
    row.title = Title(left, stage.target, right);
    return row;
}

bool AchievementRules::Collect(Achievement& a, int& reward, bool& nowComplete) {
    Repair(a);
    reward = 0;
    nowComplete = false;
    if (a.collect_achive == 1 || a.no_collection != 1) return false;
    const int stages = static_cast<int>(a.stage_targets.size());
    reward = a.stage_targets[a.stage].reward;
    // With three stages, collecting at stage 2 completes the record and leaves stage at 3; Repair
    // accepts that because collect_achive is already 1.
    if (a.stage + 1 == stages) {
        a.collect_achive = 1;
        nowComplete = true;
    }
    a.no_collection = 0;
    AddSaturating(a.stage, 1);
    return true;
}

int AchievementRules::WaitingCount(const std::vector<Achievement>& list) {
    int count = 0;
    // Entries beyond the table have no row, so they must not add to the badge.
    const int n = std::min<int>(Count(), static_cast<int>(list.size()));
    for (int i = 0; i < n; ++i)
        if (list[i].no_collection == 1) ++count;
    return count;
}

}  // namespace game
