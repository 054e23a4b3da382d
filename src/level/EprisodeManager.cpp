#include "level/EprisodeManager.h"

namespace game {

EprisodeManager* EprisodeManager::instance = nullptr;

EprisodeManager* EprisodeManager::Instance() { return instance; }
void EprisodeManager::EarnCoins(int) {}
void EprisodeManager::OnLevelCheck(bool, bool, const std::string&) {}
void EprisodeManager::ItemBurn() {}
void EprisodeManager::CustomerAngery() {}
void EprisodeManager::ThrowItemInBin() {}
void EprisodeManager::setBoostersImages() {}
void EprisodeManager::CheckStoreUpdateComplete() {}
void EprisodeManager::ShowHideInstructions(bool) {}
void EprisodeManager::OnStoreSkip() {}
void EprisodeManager::OnPause() {}
void EprisodeManager::OnResume() {}
void EprisodeManager::OnMenuBtnPressed() {}
void EprisodeManager::OnShopCrosssBtnClick() {}
void EprisodeManager::OnShopInstructionPanelClose() {}
void EprisodeManager::OnStorePanelClose(engine::Node*) {}
void EprisodeManager::OnStorePanelOn(engine::Node*) {}
void EprisodeManager::PanelOnOffAnimation(engine::Node*, bool) {}
void EprisodeManager::Timer() {}
void EprisodeManager::ShowRewardedVideoPanel(const std::string&, RewardedVideoType) {}
void EprisodeManager::SetTimeScale() {}
void EprisodeManager::OnEprisodeCompleteandFailed(const std::string&, bool, bool) {}
void EprisodeManager::LoadScene(const std::string&) {}
void EprisodeManager::Awake() {}
void EprisodeManager::Start() {}
void EprisodeManager::Update() {}
void EprisodeManager::OnDestroy() {}
void EprisodeManager::OnApplicationPause(bool) {}
void EprisodeManager::PauseGameClock() {}
void EprisodeManager::ShowTimer() {}

}  // namespace game
