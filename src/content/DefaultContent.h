#pragma once
#include <cstdint>
#include <vector>

#include "data/GameData.h"

// The shipped defaults: five restaurants of sixty levels, their shops, the achievements and the
// starting balances, generated from the design tables in DefaultContent.cpp and the kitchen plans.
// The same seed every time, so the output is the same on every machine; tools/levelgen writes it to
// assets/GameData.json and a test checks that the committed file still equals it.

namespace game {

GameData GenerateDefaultGameData();

struct KitchenPlan;
// The saw-tooth: a rest on every teaching level and after every peak; a peak on every fifth level
// and before a teaching level.
bool IsRestLevel(const KitchenPlan& plan, int level);
bool IsPeakLevel(const KitchenPlan& plan, int level);

// A customer's patience in seconds at a level, before the comfort settings stretch it; the generator
// keeps each level's dishes within it.
int PatienceSeconds(int restorent, int level);

// Numbers the generator sizes levels with (kept here so the bot and the tests can read the same ones).
struct LevelSizing {
    static constexpr int kMinSeconds = 45;
    static constexpr int kMaxSeconds = 240;
    static constexpr double kSpare = 1.2;  // a careful player finishes with about a fifth of the clock left
    // Share of the clock left to a player who reacts in 1.0 s and serves everyone, and the share of it
    // that a perfect player uses.
    static constexpr double kMinMargin = 0.05;
    static constexpr double kMaxMargin = 0.45;
    static constexpr double kMinPerfectShare = 0.30;
    static constexpr double kMaxPerfectShare = 0.85;
    // No extra mission on a level with less margin than this.
    static constexpr double kMissionMargin = 0.20;
};

// Seconds the level-checking bot needed to serve every customer of one level (tools/levelcheck
// writes the table in LevelNeeds.inc; the generator sets the clocks from it). `content` ties the
// figures to the level they were measured on: a level whose content changed is sized by the model.
struct MeasuredNeed {
    int restorent = 0;
    int level = 0;
    std::uint64_t content = 0;
    float perfect = 0;   // no pause between taps
    float reacting = 0;  // each move 1.0 s after it became possible; the slowest of the fitting seeds
    // No customer left angry and nothing burnt in the fitting runs at 1.0 and 1.5 s.
    bool calm = false;
};
const std::vector<MeasuredNeed>& MeasuredNeeds();

// What a level's play depends on besides its clock: its customers (arrivals and orders) and the
// upgrades recommended up to it. `levels` are the restaurant's levels from the first one on.
std::uint64_t ContentFingerprint(const std::vector<Eprisode>& levels, int level);

// What the upgrade schedule counts on: a player who wins every level has at least its targetCoins.
struct Economy {
    static constexpr int kStartingCoins = 300;
    static constexpr int kStartingGems = 25;
    // A player reaching a later restaurant has spent most of the coins of the one before on its upgrades.
    static constexpr int kCoinsAtLaterOpening = 500;
};

}  // namespace game
