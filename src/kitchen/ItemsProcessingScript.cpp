#include "kitchen/ItemsProcessingScript.h"

namespace game {

void ItemsProcessingScript::Awake() {}
void ItemsProcessingScript::Start() {}
bool ItemsProcessingScript::CheckIntrection(const std::string&, int& itemIdIndex) const {
    itemIdIndex = -1;
    return false;
}
void ItemsProcessingScript::OnItemRecive(int) {}
void ItemsProcessingScript::OnItemDeliver() {}
void ItemsProcessingScript::SetCookingTime() {}
void ItemsProcessingScript::SetItemImage(engine::Image*, const std::string&) {}
void ItemsProcessingScript::SetTimerspecsAndStartTimer(float, const engine::Sprite&, const engine::Sprite&) {}
bool ItemsProcessingScript::CheckStoragePlace() { return false; }
engine::Routine ItemsProcessingScript::WaitForProcess() { co_return; }
engine::Routine ItemsProcessingScript::itemBurn(int) { co_return; }
void ItemsProcessingScript::BarTick() {}
void ItemsProcessingScript::RetryStoragePlace() {}
void ItemsProcessingScript::BurnHop() {}
void ItemsProcessingScript::StartBurnPhase() {}
float ItemsProcessingScript::ProcessingSeconds() const { return 0; }
void ItemsProcessingScript::PlaySound(const engine::AudioClipPtr&) {}
const ItemPictureTable& ItemsProcessingScript::PictureTable() const { return items; }
void ItemsProcessingScript::TellChef() {}

}  // namespace game
