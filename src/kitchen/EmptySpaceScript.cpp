/*
 * Records the item's id even without an image; delivering clears the id and makes the image
 * transparent, leaving its sprite set.
 */
#include "kitchen/EmptySpaceScript.h"

namespace game {

void EmptySpaceScript::OnReciveItem(const std::string& id, const engine::Sprite& image) {
    currentItemId = id;
    if (!itemImage) return;
    itemImage->sprite = image;
    itemImage->color = engine::Color::White();
    itemImage->SetNativeSize();
}

void EmptySpaceScript::OnDeliverItem() {
    currentItemId.clear();
    if (itemImage) itemImage->color = engine::Color::Clear();
}

}  // namespace game
