#include "service/WaiterScript.h"

#include "service/PointScript.h"

namespace game {

void WaiterScript::Awake() {}
void WaiterScript::Start() {}
void WaiterScript::Update() {}
void WaiterScript::AddPointToList(PointScript*) {}
void WaiterScript::OnItemClick() {}
void WaiterScript::HideTick() {}
void WaiterScript::FindRoute() {}
void WaiterScript::FindRouteRecursive(int, engine::Node*, bool) {}
void WaiterScript::AddItemInRightLeftRouteLists() {}
void WaiterScript::ClearAllLists() {}
void WaiterScript::SetPosition(engine::Node*) {}
void WaiterScript::SetNextPosition(engine::Node*, bool) {}
void WaiterScript::walk() {}
void WaiterScript::WaiterIntrection() {}
void WaiterScript::HandleCustmer() {}
void WaiterScript::HandelMainFoodItem() {}
void WaiterScript::FoodProcessing() {}
void WaiterScript::HandelStorage() {}
void WaiterScript::UseDustbin() {}
void WaiterScript::UseEmptySpace() {}
void WaiterScript::SetAnimation() {}
void WaiterScript::SetItemImage(engine::Image*, const std::string&) {}
void WaiterScript::SetSounds(const engine::AudioClipPtr&) {}
PointScript* WaiterScript::CurrentPoint() const { return nullptr; }
void WaiterScript::TakeIntoHand(bool, const std::string&) {}
void WaiterScript::EmptyHand(bool) {}
bool WaiterScript::StationHandPhase(bool) { return false; }
void WaiterScript::StationTakeOut(bool) {}
void WaiterScript::ThrowFromHand(bool) {}
void WaiterScript::ShowCoffeeMarkers() {}
void WaiterScript::UpdateDrawOrder() {}
void WaiterScript::FaceToward(engine::Vec3) {}

}  // namespace game
