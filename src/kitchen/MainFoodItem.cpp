#include "kitchen/MainFoodItem.h"

namespace game {

void MainFoodItem::Awake() {}
void MainFoodItem::Start() {}
void MainFoodItem::Update() {}
void MainFoodItem::StartWorking() {}
void MainFoodItem::StartManual() {}
void MainFoodItem::StartManualforAuto() {}
void MainFoodItem::SetCookingTime() {}
void MainFoodItem::Timer() {}
void MainFoodItem::MoveToPoint() {}
void MainFoodItem::OnItemDeliver() {}
void MainFoodItem::SetPour(float) {}
void MainFoodItem::SendDirectToProceesing() {}
void MainFoodItem::SetSounds(const engine::AudioClipPtr&, bool) {}
void MainFoodItem::ShowWorking() {}
void MainFoodItem::HideWorking() {}
void MainFoodItem::Bounce() {}

}  // namespace game
