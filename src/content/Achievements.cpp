/*
 * Defines the achievements and works out their progress from the save's statistics. Each row
 * carries a small function that reads one figure out of Stats, so progress is computed on demand
 * and not counted here. Coins and gems are kept as a total and a current balance: spent is the
 * difference between them, earned is the total less the starting balance, and neither is allowed
 * below zero.
 */
#include "content/Achievements.h"

#include <algorithm>

#include "content/DefaultContent.h"
#include "platform/Log.h"

namespace game {
namespace {

// An older save's totals left out the starting balance: nothing spent rather than a negative count.
int Spent(int total, int current) {
    // A total of 700 with 500 in hand means 200 spent; a total of 300 with 500 in hand falls
    // through to 0. The static flag limits the warning to one per run, since the figure can be
    // asked for many times.
    if (total >= current) return total - current;
    static bool told = false;
    if (!told) {
        told = true;
        platform::Log::Warning("Achievements: the save holds less earned than owned; spent reads as 0");
    }
    return 0;
}

}  // namespace

// With a starting balance of 500, a total of 700 would count as 200 earned, and a total of 400 as
// 0 instead of -100.
int CoinsEarned(const Stats& s) { return std::max(0, s.TotalCoins - Economy::kStartingCoins); }

int GemsEarned(const Stats& s) { return std::max(0, s.TotalJems - Economy::kStartingGems); }

const std::vector<AchievementDesign>& AchievementDesigns() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. Inserting or moving a row would pair the records of existing saves with the wrong
    // achievement; a new one belongs at the end. The lambdas capture nothing, which lets them
    // convert to the plain function pointer watched. "Coins earned" also takes inAppCoins off, so
    // 1500 earned with 500 of those counts as 1000.
    static const std::vector<AchievementDesign> designs = {
        {"Customers served",
         "customers_served",
         {{10, 2}, {100, 5}, {500, 10}, {2000, 25}},
         "Serve",
         "customers",
         "bust-in-silhouette",
         [](const Stats& s) { return s.custmersServed; }},
        {"Lucky spinner",
         "wheel_spins",
         {{1, 1}, {5, 3}, {20, 5}, {50, 10}},
         "Take",
         "wheel spins",
         "ferris-wheel",
         [](const Stats& s) { return s.spinWheelCount; }},
        {"Orders delivered",
         "orders_delivered",
         {{25, 2}, {250, 5}, {1000, 10}, {5000, 25}},
         "Deliver",
         "orders",
         "fork-and-knife-with-plate",
         [](const Stats& s) { return s.orderDlivers; }},
        {"Upgrades bought",
         "upgrades_bought",
         {{1, 2}, {5, 4}, {15, 8}, {40, 15}, {80, 30}},
         "Make",
         "upgrades",
         "up-arrow",
         [](const Stats& s) { return s.UpdateCount; }},
        {"Coins spent",
         "coins_spent",
         {{500, 2}, {5000, 5}, {25000, 10}, {100000, 25}},
         "Spend",
         "coins",
         "money-with-wings",
         [](const Stats& s) { return Spent(s.TotalCoins, s.currentCoins); }},
        {"Gems spent",
         "gems_spent",
         {{10, 2}, {50, 5}, {150, 10}},
         "Spend",
         "gems",
         "gem-stone",
         [](const Stats& s) { return Spent(s.TotalJems, s.currentJems); }},
        {"Items thrown away",
         "items_trashed",
         {{5, 1}, {25, 3}, {100, 6}},
         "Throw away",
         "items",
         "wastebasket",
         [](const Stats& s) { return s.itemsInBin; }},
        {"Items burned",
         "items_burned",
         {{5, 1}, {25, 3}, {100, 6}},
         "Burn",
         "items",
         "fire",
         [](const Stats& s) { return s.burnItems; }},
        {"Coins earned",
         "coins_earned",
         {{1000, 2}, {10000, 5}, {50000, 10}, {200000, 25}},
         "Earn",
         "coins in play",
         "money-bag",
         [](const Stats& s) { return std::max(0, CoinsEarned(s) - s.inAppCoins); }},
        {"Restaurant legend",
         "customers_legend",
         {{250, 3}, {1500, 8}, {5000, 15}, {10000, 30}},
         "Welcome",
         "guests",
         "smiling-face-with-smiling-eyes",
         [](const Stats& s) { return s.custmersServed; }},
        {"Star collector",
         "stars_collected",
         {{30, 3}, {90, 5}, {180, 10}, {450, 20}, {900, 40}},
         "Collect",
         "stars",
         "star",
         [](const Stats& s) { return s.totalStars; }},
        {"Supplies used",
         "supplies_used",
         {{100, 2}, {500, 5}, {2000, 10}, {5000, 20}},
         "Use",
         "supplies",
         "leafy-green",
         [](const Stats& s) { return s.suppliesUse; }},
        {"Tough crowd",
         "angry_customers",
         {{5, 1}, {25, 3}, {100, 6}},
         "Meet",
         "angry customers",
         "angry-face",
         [](const Stats& s) { return s.angryCustmers; }},
    };
    return designs;
}

}  // namespace game
