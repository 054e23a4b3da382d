/*
 * Holds one product at a time until it is taken, with isfree as the sign that another may be put
 * in.
 */
#include "kitchen/StorageLocationsScript.h"

#include <algorithm>

#include "context/Feedback.h"
#include "context/PointScript.h"

namespace game {

void StorageLocationsScript::Awake() { items = BuildItemPictureTable(foodItems, "StorageLocationsScript"); }

bool StorageLocationsScript::DealsWith(const std::string& id) const {
    return std::find(DealWithIds.begin(), DealWithIds.end(), id) != DealWithIds.end();
}

// Nothing is checked here: the caller must have tested isfree, isunlocked and DealsWith first, or
// a held product is overwritten.
void StorageLocationsScript::OnItemRecive(const std::string& Id) {
    currentItemID = Id;
    SetItemImage(itemImage, Id);
    isfree = false;
    if (hint) hint->Offer(GetComponent<PointScript>());
}

void StorageLocationsScript::OnItemDeliver() {
    currentItemID.clear();
    SetItemImage(itemImage, currentItemID);
    isfree = true;
}

void StorageLocationsScript::SetItemImage(engine::Image* image, const std::string& id) {
    SetItemPicture(image, id, items);
}

}  // namespace game
