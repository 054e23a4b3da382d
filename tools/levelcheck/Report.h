#pragma once
// The level report of levelcheck: one result per level (the runs that fit its clock and the runs that
// judge it), the line format the workers hand back, the README with a table per restaurant, the plots
// and the table of measured needs.
#include <cstdint>
#include <string>
#include <vector>

#include "app/LevelBot.h"

namespace levelcheck {

// The paces every level is judged at: a perfect player and players who react 0.7, 1.0 and 1.5 s
// after a move became possible.
constexpr int kPaces = 4;
constexpr float kPaceSeconds[kPaces] = {0.0f, app::LevelBot::kQuickReaction, app::LevelBot::kFairReaction,
                                        app::LevelBot::kCasualReaction};
constexpr const char* kPaceNames[kPaces] = {"perfect", "react 0.7", "react 1.0", "react 1.5"};
constexpr int kQuick = 1, kFair = 2, kCasual = 3;

struct RunResult {
    bool played = false;
    std::string error;
    bool ended = false;
    bool won = false;
    int stars = 0;
    bool allServed = false;
    double needed = 0;
    int served = 0;
    int angry = 0;
    bool burned = false;
    int coins = 0;
    int taps = 0;
    bool missionFailed = false;
    bool tutorial = false;  // the tutorial ran (a first play of a teaching level)
    bool tutorialFinished = false;
    std::vector<std::string> problems;
};

struct LevelResult {
    int restorent = 0;
    int level = 0;
    int custmers = 0;
    int dishes = 0;
    float clock = 0;
    int target = 0;
    std::string mission;
    int hurry = 0;
    bool isNew = false;
    bool isPeak = false;
    bool isRest = false;
    std::uint64_t content = 0;
    // On the fitting seeds, with a long clock and no mission: what the clock is sized from.
    std::vector<RunResult> fitPerfect, fitFair, fitCasual;
    // On the judged seeds, on the level's own clock with its mission, as on a first play.
    std::vector<RunResult> judged[kPaces];

    // The slowest fitting run's seconds at a perfect and at the fair pace; negative when one did not end.
    double FitNeed(bool fair) const;
    // No customer left angry and nothing burnt in the fitting runs at react 1.0 and 1.5.
    bool Calm() const;
    int Won(int pace) const;
    int ThreeStars(int pace) const;
    // Judged runs at `pace` whose tutorial ran but did not finish.
    int TutorialStuck(int pace) const;
    int Seeds() const { return static_cast<int>(judged[0].size()); }
    // Share of the clock a fair-pace player has left after serving everyone on the fitting seeds.
    double Margin() const;
};

// Worker lines: one describing the level, one per run.
std::string WriteLevelLine(const LevelResult& r);
// `kind`: 'f' a fitting run at perfect (pace 0), the fair or the casual pace, 'j' a judged run at `pace`.
std::string WriteRunLine(int restorent, int level, char kind, int pace, const RunResult& run);
// Adds the line to the results (by restaurant and level); false for a line it cannot read.
bool ReadLine(const std::string& line, std::vector<LevelResult>& results);

bool WriteReport(const std::vector<LevelResult>& results, const std::string& dir, double seconds, int workers,
                 std::string& error);
bool WriteNeeds(const std::vector<LevelResult>& results, const std::string& path, std::string& error);
// Per restaurant: the fairness figures at each pace.
std::string Summary(const std::vector<LevelResult>& results);

// One plot per restaurant; false (with a message) when it cannot be drawn or written.
bool WritePlot(const std::vector<LevelResult>& levels, const std::string& path, std::string& error);

}  // namespace levelcheck
