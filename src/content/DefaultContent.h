#pragma once
#include "data/GameData.h"

// The shipped defaults: five restaurants of sixty levels, their shops, the achievements and the
// starting balances, generated from the design tables in DefaultContent.cpp and the kitchen plans.
// The same seed every time, so the output is the same on every machine; tools/levelgen writes it to
// assets/GameData.json and a test checks that the committed file still equals it.

namespace game {

GameData GenerateDefaultGameData();

// Numbers the generator sizes levels with (kept here so the bot and the tests can read the same ones).
struct LevelSizing {
    static constexpr int kMinSeconds = 90;
    static constexpr int kMaxSeconds = 240;
    static constexpr double kSpare = 1.2;  // a careful player finishes with about a fifth of the clock left
};

// What the upgrade schedule counts on: a player who wins every level has at least its targetCoins.
struct Economy {
    static constexpr int kStartingCoins = 300;
    // A player reaching a later restaurant has spent most of the coins of the one before on its upgrades.
    static constexpr int kCoinsAtLaterOpening = 500;
};

}  // namespace game
