#include "data/GameManager.h"

namespace game {

GameManager* GameManager::instance = nullptr;

GameManager* GameManager::Instance() {
    if (instance == nullptr) instance = new GameManager();  // lives until the app ends
    return instance;
}

void GameManager::ResetForNewRun() { *Instance() = GameManager(); }

}  // namespace game
