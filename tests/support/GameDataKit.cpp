/*
 * Builds game data trees in memory and changes the save through the running store.
 * PlayableGameData fills in the tree that EmptyGameData sizes, and FinishTutorial goes through
 * ChangeSave.
 */
#include "support/GameDataKit.h"

#include <gtest/gtest.h>

#include "data/GameDataManager.h"

namespace testutil {

game::GameData EmptyGameData() {
    game::GameData data;
    data.restorent.resize(5);
    for (auto& r : data.restorent) r.eprisode.resize(60);
    return data;
}

game::GameData PlayableGameData() {
    game::GameData data = EmptyGameData();
    for (auto& r : data.restorent) {
        for (auto& e : r.eprisode) {
            e.eprisodeTime = 90;
            e.targetCoins = 100;
            e.custmer.resize(3);
        }
    }
    return data;
}

game::GameData SavedGameData() {
    game::GameDataManager* store = game::GameDataManager::Instance();
    store->LoadJson();
    return store->data;
}

void ChangeSave(const std::function<void(game::GameData&)>& change) {
    game::GameDataManager* store = game::GameDataManager::Instance();
    // A failed assertion leaves only this helper; the calling test runs on.
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Change(change)) << "the changed save was not written";
}

void FinishTutorial(int restaurant, int level) {
    ChangeSave([&](game::GameData& data) {
        // Restaurants and levels count from 1, so level 1 is index 0; at() throws for numbers
        // outside the tree.
        data.restorent.at(restaurant - 1).eprisode.at(level - 1).isTutorialCompleted = true;
    });
}

}  // namespace testutil
